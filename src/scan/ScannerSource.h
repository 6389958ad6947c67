#pragma once
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The scanner as the station sees it. The real one is SANE: one page, 100 dpi, 8-bit colour,
// an 8.5 x 14 inch frame. Failures come back as the imaging layer's error numbers (20000 and
// up), so the station's "Twain Error" table applies to them unchanged.
class ScannerSource {
public:
    enum class Availability { Ready, NoSource, Error };
    struct Probe {
        Availability availability = Availability::NoSource;
        QString message; // for Error: what went wrong
    };
    struct Acquisition {
        QImage image;        // null when nothing was acquired
        int errorNumber = 0; // 0 when the page came through
        QString detail;      // the scanner's own words, for the developer
    };
    virtual ~ScannerSource() = default;
    // Checked when the entry-method window loads: is there a scanner to offer?
    virtual Probe Check() = 0;
    // Acquires one page. Blocks until the page is in (run it with AcquireInWorker from a window).
    virtual Acquisition Acquire() = 0;
};

// SANE with its first device, or the named one, and backend options set before each scan
// (name, value), e.g. {"filename", "/abs/page.ppm"} for the pnm test device.
struct SaneSettings {
    QString device;
    std::vector<std::pair<QString, QString>> options;
};
std::unique_ptr<ScannerSource> MakeSaneScanner(SaneSettings settings = {});
// The station's scanner source: SANE's first device.
std::unique_ptr<ScannerSource> MakeScannerSource();

// For offices whose scanner saves its pages as files: the newest image (PNG, BMP, PNM, TIFF,
// JPEG or PDF) in `folder` is the page. Ready when the folder exists. A page once taken is moved
// into the folder's "read" subfolder, so the last client's sheet is never read again; with no
// page waiting the acquisition fails with 20006 "File not present - abort".
std::unique_ptr<ScannerSource> MakeFolderScanner(const QString& folder);

struct ProgramState;
// The scanner of a station: the folder named by "ScanFolder" in the [Options] section of
// qortest.ini when it is set, SANE otherwise.
std::unique_ptr<ScannerSource> MakeStationScanner(const ProgramState& state);

// The text of an imaging error number ("Twain Canceled by user or unknown causes" for 20080),
// empty for a number the table does not list.
QString ImagingErrorText(int number);
// "Error '20080, Twain Canceled by user or unknown causes." as the "Twain Error" box says it.
QString TwainErrorMessage(int number);

// Runs source.Acquire() on a worker thread; `wait` is called about every 20 ms until it is done
// (a window keeps its event loop turning there).
ScannerSource::Acquisition AcquireInWorker(ScannerSource& source, const std::function<void()>& wait);
