#include "scan/SheetScan.h"

#include "shell/PlatformError.h"
#include "shell/QuestionBank.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
QImage LoadPdfPage(const QString& path, QString* error) {
    // poppler's pdftoppm renders the first page; Qt has no PDF reader of its own here.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        if (error) *error = QStringLiteral("reading a PDF needs pdftoppm (poppler-utils)");
        return {};
    }
    QTemporaryDir dir;
    QProcess p;
    p.start(tool, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                   QStringLiteral("-png"), path, dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error) *error = QStringLiteral("%1 is not a readable PDF").arg(path);
        return {};
    }
    QImage page(dir.filePath(QStringLiteral("page.png")));
    if (page.isNull() && error) *error = QStringLiteral("%1 is not a readable PDF").arg(path);
    return page;
}
} // namespace

QImage LoadSheetImage(const QString& path, QString* error) {
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("%1: file not found").arg(path);
        return {};
    }
    QImage image;
    QImageReader reader(path);
    reader.setAutoTransform(false);
    // A hostile file may declare an enormous size; a legal page even at 600 dpi is far below this.
    QImageReader::setAllocationLimit(512);
    QFile probe(path);
    const bool pdf = probe.open(QIODevice::ReadOnly) && probe.read(5) == "%PDF-";
    probe.close();
    if (pdf) {
        image = LoadPdfPage(path, error);
        if (image.isNull()) return {};
    } else if (!reader.read(&image)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, reader.errorString());
        return {};
    }
    if (image.width() > 935) image = image.scaledToWidth(850, Qt::SmoothTransformation);
    return image;
}

SheetReading ReadSheetWithBank(const QImage& scan, const QString& bankPath, QDate today) {
    QuestionBank bank(bankPath, /*readOnly=*/false);
    std::vector<ScanItemRow> rows = LoadScanItems(bank);
    const MarkImage image = MarkImage::Prepare(scan);
    bank.BeginTransaction();
    SheetReading reading = ReadSheet(image, rows, [&](const ScanItemRow& row, int x, int y) {
        // A bank that cannot be written (a read-only install) must not cost the sheet its
        // marks: the position computed is used either way.
        try {
            bank.UpdateScanItemXY(row.rowId, x, y);
        } catch (const PlatformError&) {
        }
    }, today);
    try {
        bank.CommitTransaction();
    } catch (const PlatformError&) {
        // The positions are a record of the last scan; the reading itself stands.
    }
    return reading;
}
