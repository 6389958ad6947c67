#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

namespace {
constexpr char kRaise[] = "raise\n";
}

SingleInstance::SingleInstance(const QString& stationDir, QObject* parent) : QObject(parent) {
    // The socket name comes from the user id and the station folder ($USER may be unset).
    const QString folder = QFileInfo(stationDir).canonicalFilePath().isEmpty()
                               ? QDir::cleanPath(stationDir)
                               : QFileInfo(stationDir).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    name_ = QStringLiteral("qortest-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("raise")) emit RaiseRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance() { server_.close(); }

bool SingleInstance::Claim() {
    lock_ = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0); // a lock whose owner died is taken over at once
    if (lock_->tryLock(0)) {
        // A socket file left by a killed station is replaced.
        QLocalServer::removeServer(name_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(name_);
        return true;
    }
    AskRunningToRaise();
    return false;
}

bool SingleInstance::AskRunningToRaise() {
    // The running station may still be starting (its socket not yet open): try for a while.
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(500)) {
            socket.write(kRaise);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(500);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}
