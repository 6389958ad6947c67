#pragma once
#include <QString>
#include <stdexcept>

// The station's messages are keyed by the run-time error numbers of the original platform
// (52 bad file name, 53 file not found, 57 device I/O error, 61 disk full, 70 permission
// denied, 71 disk not ready, 76 path not found) and of its database engine (3024 file not
// found, 3044 invalid path, 3051 file cannot be opened). errno values and SQLite results are
// mapped onto them in one place, here, so every message table applies unchanged.
namespace ErrorNumber {
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int DbFileNotFound = 3024;
constexpr int DbInvalidPath = 3044;
constexpr int DbCannotOpen = 3051;
constexpr int DbOther = 3000;
} // namespace ErrorNumber

class PlatformError : public std::runtime_error {
public:
    PlatformError(int number, QString description);
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

    // The error for a failed file operation, from errno (taken at the call).
    static PlatformError FromErrno(int err, const QString& path);

private:
    int number_;
    QString description_;
};

// The numbers the data-disk messages treat as "the disk or file is not there".
bool IsMissingMediaError(int number);
QString ErrorNumberDescription(int number);
