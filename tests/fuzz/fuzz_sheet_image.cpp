// A scanned sheet against arbitrary bytes: decoding (PNG, BMP, PNM ...), preparation,
// registration and reading of all 180 layout rows must never crash or hang. The first bytes
// also bend the layout rows, as a damaged question bank would.
#include "scan/MarkImage.h"
#include "scan/ScanLayout.h"
#include "scan/SheetReader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace {
std::vector<ScanItemRow> Layout() {
    std::vector<ScanItemRow> rows;
    QFile f(QStringLiteral(QOR_SOURCE_DIR "/data/bank/ScanItem.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return rows;
    bool header = true;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (header) { header = false; continue; }
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 9) continue;
        ScanItemRow r;
        r.LocationName = c[0];
        r.r = c[1].toFloat();
        r.theta = c[2].toFloat();
        r.DimY = c[5].toInt();
        r.dimx = c[6].toInt();
        r.dy = c[7].toFloat();
        r.dx = c[8].toFloat();
        rows.push_back(r);
    }
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<ScanItemRow> layout = Layout();
    QImageReader::setAllocationLimit(64);
    std::vector<ScanItemRow> rows = layout;
    if (size >= 8 && !rows.empty()) {
        // Bytes 0-7: one row's distance, angle and bubble counts taken from the input.
        const size_t which = data[0] % rows.size();
        float r;
        std::memcpy(&r, data + 1, sizeof r);
        rows[which].r = r;
        rows[which].theta = float(int8_t(data[5]));
        rows[which].DimY = int8_t(data[6]) * 100;
        rows[which].dimx = int8_t(data[7]) * 100;
    }
    const QImage image = QImage::fromData(data, int(size));
    if (image.width() > 2000 || image.height() > 3000) return 0;
    const MarkImage marks = MarkImage::Prepare(image);
    SheetReading s = ReadSheet(marks, rows, {}, QDate(2026, 1, 1));
    (void)s.Doubtful();
    return 0;
}
