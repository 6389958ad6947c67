#pragma once
#include <QString>
#include <memory>

// The scanner as the station sees it. One real implementation (SANE) comes with the scanning
// work; until then the station has no scanner source.
class ScannerSource {
public:
    enum class Availability { Ready, NoSource, Error };
    struct Probe {
        Availability availability = Availability::NoSource;
        QString message; // for Error: what went wrong
    };
    virtual ~ScannerSource() = default;
    // Checked when the entry-method window loads: is there a scanner to offer?
    virtual Probe Check() = 0;
};

std::unique_ptr<ScannerSource> MakeScannerSource();
