/*
 * Builds the station's numbered errors. The constructor makes the what() text from the number and
 * the description and also keeps both apart. ErrorNumberDescription gives the fixed text for each
 * number. FromErrno maps a C errno onto those numbers, and IsMissingMediaError picks the numbers
 * that mean absent media.
 */
#include "shell/PlatformError.h"

#include <cerrno>
#include <cstring>

// what() reads "Error <number>: <description>", for example "Error 53: File not found (...)";
// Number() and Description() give the parts without that prefix.
PlatformError::PlatformError(int number, QString description)
    : std::runtime_error(QStringLiteral("Error %1: %2").arg(number).arg(description).toStdString()),
      number_(number), description_(std::move(description)) {}

QString ErrorNumberDescription(int number) {
    switch (number) {
    case ErrorNumber::BadFileName: return QStringLiteral("Bad file name or number");
    case ErrorNumber::FileNotFound: return QStringLiteral("File not found");
    case ErrorNumber::DeviceIO: return QStringLiteral("Device I/O error");
    case ErrorNumber::DiskFull: return QStringLiteral("Disk full");
    case ErrorNumber::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrorNumber::DiskNotReady: return QStringLiteral("Disk not ready");
    case ErrorNumber::PathFileAccess: return QStringLiteral("Path/File access error");
    case ErrorNumber::PathNotFound: return QStringLiteral("Path not found");
    case ErrorNumber::DbFileNotFound: return QStringLiteral("Could not find file");
    case ErrorNumber::DbInvalidPath: return QStringLiteral("Not a valid path");
    case ErrorNumber::DbCannotOpen: return QStringLiteral("Could not open file");
    // Numbers without their own text fall back to this generic text, DbOther among them.
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

PlatformError PlatformError::FromErrno(int err, const QString& path) {
    int number;
    switch (err) {
    case ENOENT: number = ErrorNumber::FileNotFound; break;
    case ENOTDIR: number = ErrorNumber::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: number = ErrorNumber::PermissionDenied; break;
    case EIO: number = ErrorNumber::DeviceIO; break;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE: number = ErrorNumber::DiskNotReady; break;
    case ENOSPC:
    case EDQUOT: number = ErrorNumber::DiskFull; break;
    case ENAMETOOLONG:
    case EINVAL: number = ErrorNumber::BadFileName; break;
    // Any other errno becomes PathFileAccess (75).
    default: number = ErrorNumber::PathFileAccess; break;
    }
    // Example: ENOENT on /mnt/d/x gives number 53 and the description "File not found (/mnt/d/x:
    // <strerror text>)"; strerror is decoded in the local 8-bit encoding.
    return PlatformError(number, QStringLiteral("%1 (%2: %3)")
                                     .arg(ErrorNumberDescription(number), path,
                                          QString::fromLocal8Bit(std::strerror(err))));
}

// DiskFull, PermissionDenied, PathFileAccess, DbOther and every unlisted number answer false.
bool IsMissingMediaError(int number) {
    switch (number) {
    case ErrorNumber::BadFileName:
    case ErrorNumber::FileNotFound:
    case ErrorNumber::DeviceIO:
    case ErrorNumber::DiskNotReady:
    case ErrorNumber::PathNotFound:
    case ErrorNumber::DbInvalidPath:
    case ErrorNumber::DbCannotOpen:
    case ErrorNumber::DbFileNotFound: return true;
    default: return false;
    }
}
