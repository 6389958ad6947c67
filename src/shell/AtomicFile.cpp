#include "shell/AtomicFile.h"

#include "shell/PlatformError.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {
namespace {
WriteGate& Gate() {
    static WriteGate gate;
    return gate;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = bytes.size() - done;
        if (Gate()) {
            qint64 allowed = Gate()(done, chunk);
            if (allowed < chunk) {
                // A partial write, as a disk that fills up mid-write gives, then the failure.
                if (allowed > 0) (void)!::write(fd, bytes.constData() + done, size_t(allowed));
                errno = ENOSPC;
                return false;
            }
        }
        ssize_t n = ::write(fd, bytes.constData() + done, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}
} // namespace

void SetWriteGateForTesting(WriteGate gate) { Gate() = std::move(gate); }

void Write(const QString& path, const QByteArray& bytes, int mode) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".tmp~";
    // A temporary file left by a crash may belong to another user of the station or carry
    // other permissions: it is removed, and the new one is made afresh (never through a link).
    ::unlink(temp.constData());
    int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd < 0) throw PlatformError::FromErrno(errno, path);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        throw PlatformError::FromErrno(err, path);
    }
    // Make the rename itself durable.
    QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace AtomicFile
