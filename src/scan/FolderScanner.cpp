/*
 * Provides a ScannerSource that takes sheet images from a folder instead of a device. It reports
 * Ready only while the folder exists. Each Acquire loads the most recently modified image file and
 * then moves it into a read subfolder, even if it failed to load. MakeStationScanner uses such a
 * folder when the settings name one, and otherwise falls back to MakeScannerSource.
 */
#include "scan/ScannerSource.h"
#include "scan/SheetScan.h"
#include "shell/IniFile.h"
#include "shell/ProgramState.h"

#include <QDir>
#include <QFileInfo>

namespace {
class FolderScanner : public ScannerSource {
public:
    explicit FolderScanner(QString folder) : folder_(std::move(folder)) {}

    Probe Check() override {
        if (QFileInfo(folder_).isDir()) return {Availability::Ready, {}};
        return {Availability::NoSource, {}};
    }

    Acquisition Acquire() override {
        Acquisition result;
        QDir dir(folder_);
        const QFileInfoList pages = dir.entryInfoList(
            {"*.png", "*.bmp", "*.ppm", "*.pnm", "*.pgm", "*.tif", "*.tiff", "*.jpg", "*.jpeg", "*.pdf"}, // any case
            QDir::Files, QDir::Time);
        if (pages.isEmpty()) {
            result.errorNumber = 20006; // File not present - abort
            return result;
        }
        const QFileInfo page = pages.front();
        QString error;
        result.image = LoadSheetImage(page.filePath(), &error);
        // A file that fails to load is still moved below, so it is not offered again on the next
        // scan.
        if (result.image.isNull()) {
            result.errorNumber = 20009; // Invalid file format
            result.detail = error;
        }
        // Taken once: a later scan must not read this client's sheet again.
        dir.mkpath(QStringLiteral("read"));
        const QString target = dir.filePath(QStringLiteral("read/") + page.fileName());
        // QFile::rename does not overwrite an existing file, so any earlier file of the same name
        // is removed first.
        QFile::remove(target);
        QFile::rename(page.filePath(), target);
        return result;
    }

private:
    QString folder_;
};
} // namespace

std::unique_ptr<ScannerSource> MakeFolderScanner(const QString& folder) {
    return std::make_unique<FolderScanner>(folder);
}

std::unique_ptr<ScannerSource> MakeStationScanner(const ProgramState& state) {
    const auto folder = IniFile::ReadValue(state.SettingsPath(), QStringLiteral("Options"), QStringLiteral("ScanFolder"));
    // A missing or empty ScanFolder setting falls back to the default scanner source.
    if (folder && !folder->isEmpty()) return MakeFolderScanner(*folder);
    return MakeScannerSource();
}
