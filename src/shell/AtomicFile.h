#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file whole: the new bytes go to a temporary file beside it, are flushed to the
// medium, and the temporary file is renamed over the old one. A failure at any point (a full
// or write-protected disk, a pulled stick) leaves the old file as it was and throws
// PlatformError; the temporary file is removed.
namespace AtomicFile {

// `mode`: the permissions of the new file less the process's umask (0600 for files only the
// station's user may read; by default the umask alone decides, so an office that starts the
// station with umask 002 keeps its files writable by the station's group).
void Write(const QString& path, const QByteArray& bytes, int mode = 0666);

// For fault-injection tests only: called before each write(2) of `length` bytes at `offset`
// of the new file; it returns how many of them reach the disk. Fewer than `length` makes
// the write stop there and fail as a full disk does.
using WriteGate = std::function<qint64(qint64 offset, qint64 length)>;
void SetWriteGateForTesting(WriteGate gate);

} // namespace AtomicFile
