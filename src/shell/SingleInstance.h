#pragma once
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One station per station folder and user. The first start holds a lock file and listens on
// a local socket; a later start finds the lock held, asks the first to restore and raise its
// main window, and ends without showing a window of its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& stationDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only station running; false after the running one was asked to
    // show itself (this one should then end).
    bool Claim();

    QString ServerName() const { return name_; }

signals:
    void RaiseRequested();

private:
    bool AskRunningToRaise();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};
