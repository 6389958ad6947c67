#include "scan/ScannerSource.h"

namespace {
class NoScanner : public ScannerSource {
public:
    Probe Check() override { return {}; }
};
} // namespace

std::unique_ptr<ScannerSource> MakeScannerSource() { return std::make_unique<NoScanner>(); }
