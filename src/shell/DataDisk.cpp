/*
 * Finds, checks and creates data-disk folders. SelectDataDisk takes a candidate folder (the saved
 * setting on the first start-up try, otherwise the drive-selection window) and probes it for a TID
 * file. It then hands the folder to AcceptDataDisk, which loads the client table, checks the TID
 * identity, and writes and removes a test file. On success the folder is saved in the settings and
 * its serial is stored in StartDiskSerial; otherwise fallBack decides between ending the program
 * and re-accepting the previous disk. InitDataDisk builds a new disk, and FindDiskFile resolves
 * every name on a disk without regard to case.
 */
#include "shell/DataDisk.h"

#include "shell/ClientFile.h"
#include "shell/PlatformError.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <unistd.h>

namespace DataDiskMessages {
const QString DataDiskErrorTitle = QStringLiteral("Data Disk Error");
QString NoTestInformation(const QString& candidate) {
    return QStringLiteral("No test information found on drive ") + candidate +
           QStringLiteral(", would you like to try another drive?");
}
const QString SelectUnsuccessful =
    QStringLiteral("Drive select unsuccessful, would you like to try again?");
const QString WriteProtected = QStringLiteral("Data disk write protected!") + "\r\r" +
                               QStringLiteral("Set the data disk to writable and replace in drive.");
const QString NotADataDisk =
    QStringLiteral("This is not a ") + QStringLiteral("Vardania Qorvane II") + QStringLiteral(" data disk.");
const QString ReloadFailed = QStringLiteral("Reload of original data disk failed, aborting Program");
} // namespace DataDiskMessages

using namespace DataDiskMessages;
using Icon = PromptService::Icon;
using Buttons = PromptService::Buttons;
using Answer = PromptService::Answer;

QString FindDiskFile(const QString& dir, const QString& name) {
    QDir d(dir);
    const QString exact = d.filePath(name);
    // The exact name is tried first, so the folder is listed only when that fails; the listing
    // includes hidden and system files.
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(e);
    return exact;
}

DiskIdentity ParseDiskIdentity(const QByteArray& text) {
    QString t = QString::fromLatin1(text);
    // CR LF and lone CR both become LF, and a missing line reads as empty through value(). For
    // example, "QOR-II\r\nABCDE\r\nB" gives marker QOR-II, serial ABCDE and variant 'B'.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = t.split(QLatin1Char('\n'));
    DiskIdentity id;
    id.marker = lines.value(0).trimmed();
    id.serial = lines.value(1).trimmed();
    const QString v = lines.value(2).trimmed();
    if (!v.isEmpty()) id.variant = v.front();
    return id;
}

namespace {

QByteArray ReadFileOrThrow(const QString& path) {
    QByteArray name = QFile::encodeName(path);
    FILE* f = std::fopen(name.constData(), "rb");
    if (!f) throw PlatformError::FromErrno(errno, path);
    QByteArray bytes;
    char buffer[4096];
    size_t n;
    // The size check runs before each append, so reading stops after the first block that brings
    // the total to 64 KiB or more.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() < 65536)
        bytes.append(buffer, qsizetype(n));
    std::fclose(f);
    return bytes;
}

void WriteTest(const QString& dir) {
    const QString existing = FindDiskFile(dir, QLatin1String(kWriteTestFileName));
    // A leftover test file under any case is removed first, so the new file does not end up beside
    // it under another name.
    if (QFileInfo::exists(existing) && ::unlink(QFile::encodeName(existing).constData()) != 0)
        throw PlatformError::FromErrno(errno, existing);
    const QString path = QDir(dir).filePath(QLatin1String(kWriteTestFileName));
    const QByteArray name = QFile::encodeName(path);
    FILE* f = std::fopen(name.constData(), "wb");
    if (!f) throw PlatformError::FromErrno(errno, path);
    bool ok = std::fputs("test\n", f) >= 0;
    // errno is saved before fclose can overwrite it. A close failure counts only when the write
    // itself succeeded, so the first error is the one reported; the test file is removed whatever
    // the outcome.
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    ::unlink(name.constData());
    if (!ok) throw PlatformError::FromErrno(err, path);
}

// The disk folder itself must be there; a missing folder is a drive without a disk.
void RequireFolder(const QString& path) {
    // An empty candidate (chooseDrive returns one when nothing was changed) is reported as
    // path-not-found, the same as a missing folder.
    if (path.isEmpty()) throw PlatformError(ErrorNumber::PathNotFound, ErrorNumberDescription(ErrorNumber::PathNotFound));
    if (!QFileInfo(path).isDir())
        throw PlatformError(ErrorNumber::PathNotFound,
                            QStringLiteral("Path not found (%1)").arg(path));
}

} // namespace

bool AcceptDataDisk(ProgramState& state, const QString& path, PromptService& prompts) {
    bool result = true;
    RequireFolder(path);
    const QString previousDisk = state.DataDiskPath;
    const QString previousFile = state.ClientFilePath;
    // LoadClientTable takes only the state, so the candidate's paths are put into it before the
    // call; the previous paths are kept for restoring.
    state.DataDiskPath = path;
    state.ClientFilePath = FindDiskFile(path, QLatin1String(kClientFileName));
    try {
        LoadClientTable(state);
    } catch (const ClientFileDamaged& e) {
        // A damaged file is refused with its own message; it is never rewritten.
        prompts.Show(DataDiskErrorTitle, e.Description(), Icon::Error);
        state.DataDiskPath = previousDisk;
        state.ClientFilePath = previousFile;
        return false;
    }
    const QString tidPath = FindDiskFile(path, QLatin1String(kTidFileName));
    DiskIdentity id;
    // Without a TID the identity stays empty and fails the marker check below, which gives the
    // not-a-data-disk message instead of an exception.
    if (QFileInfo::exists(tidPath)) id = ParseDiskIdentity(ReadFileOrThrow(tidPath));
    if (id.marker != QLatin1String(kDiskMarker) || id.serial.isEmpty()) {
        prompts.Show(DataDiskErrorTitle, NotADataDisk, Icon::Error);
        result = false;
    }
    // The write test runs even for a refused disk, so a write-protected disk throws here whatever
    // its identity. The variant is stored either way.
    WriteTest(path);
    state.PublisherVariant = id.variant;
    return result;
}

QString ReadDiskSerial(const ProgramState& state, PromptService& prompts) {
    for (;;) {
        try {
            const QString tidPath = FindDiskFile(state.DataDiskPath, QLatin1String(kTidFileName));
            return ParseDiskIdentity(ReadFileOrThrow(tidPath)).serial;
        } catch (const PlatformError& e) {
            // These errors mean no disk is present and return an empty serial without a prompt.
            // Any other error offers Retry, which repeats the whole read.
            if (e.Number() == ErrorNumber::DiskNotReady || e.Number() == ErrorNumber::FileNotFound ||
                e.Number() == ErrorNumber::PathNotFound)
                return QString(); // no disk in the drive
            const QString text = QStringLiteral("Error %1 - %2").arg(e.Number()).arg(e.Description());
            if (prompts.Ask(QStringLiteral("Disk Serial Number Error"), text, Buttons::RetryCancel,
                            Icon::Error) != Answer::Retry)
                return QString();
        }
    }
}

DiskSelection SelectDataDisk(ProgramState& state, bool startUp, PromptService& prompts,
                             const std::function<QString()>& chooseDrive) {
    const QString previous = state.DataDiskPath;
    bool firstAttempt = true;

    // Every way out short of acceptance goes through here. At start-up the program ends; from the
    // menu the previous disk is accepted again. An empty previous path, a refusal or a thrown
    // error ends the program after the reload-failed message.
    auto fallBack = [&]() -> DiskSelection {
        if (startUp) return DiskSelection::EndProgram;
        try {
            if (!previous.isEmpty() && AcceptDataDisk(state, previous, prompts))
                return DiskSelection::KeptPrevious;
        } catch (const PlatformError&) {
        }
        prompts.Show(QString(), ReloadFailed);
        return DiskSelection::EndProgram;
    };

    for (;;) {
        QString candidate;
        // Only the first start-up attempt uses the saved setting; every later attempt asks through
        // chooseDrive.
        if (startUp && firstAttempt)
            candidate = Settings::ReadDataDiskSetting(state);
        else
            candidate = chooseDrive();
        firstAttempt = false;

        // Does the candidate hold test information?
        try {
            RequireFolder(candidate);
            const QString tid = FindDiskFile(candidate, QLatin1String(kTidFileName));
            (void)ReadFileOrThrow(tid);
        } catch (const PlatformError& e) {
            if (IsMissingMediaError(e.Number())) {
                if (prompts.Ask(QString(), NoTestInformation(candidate), Buttons::YesNo,
                                Icon::Question) == Answer::Yes)
                    continue;
                return fallBack();
            }
            // Permission denied on the probe falls through to the acceptance loop below, which has
            // its own write-protected prompt.
            if (e.Number() != ErrorNumber::PermissionDenied) {
                prompts.Show(QString(), QStringLiteral("Error %1:%2").arg(e.Number()).arg(e.Description()));
                return fallBack();
            }
        }

        bool accepted = false;
        for (;;) {
            try {
                // Ok on the write-protected prompt repeats AcceptDataDisk on the same candidate.
                // Yes to the try-another question only leaves this loop with accepted still false,
                // so the selection-unsuccessful question follows before a new choice.
                accepted = AcceptDataDisk(state, candidate, prompts);
                break;
            } catch (const PlatformError& e) {
                if (e.Number() == ErrorNumber::PermissionDenied) {
                    if (prompts.Ask(DataDiskErrorTitle, WriteProtected, Buttons::OkCancel,
                                    Icon::Error) == Answer::Ok)
                        continue; // the whole acceptance again
                    return fallBack();
                }
                if (IsMissingMediaError(e.Number())) {
                    if (prompts.Ask(QString(), NoTestInformation(candidate), Buttons::YesNo,
                                    Icon::Question) == Answer::Yes)
                        break;
                    return fallBack();
                }
                prompts.Show(QString(), QStringLiteral("Error %1:%2").arg(e.Number()).arg(e.Description()));
                return fallBack();
            }
        }
        if (!accepted) {
            if (prompts.Ask(QString(), SelectUnsuccessful, Buttons::YesNo, Icon::Question) ==
                Answer::Yes)
                continue;
            return fallBack();
        }
        try {
            Settings::WriteDataDiskSetting(state, candidate);
        } catch (const PlatformError& e) {
            // The disk is good; only remembering it failed. Say so and go on.
            prompts.Show(QStringLiteral("Settings Error"),
                         QStringLiteral("The data disk could not be remembered in the settings file: ") +
                             e.Description(),
                         Icon::Warning);
        }
        // The serial is read only after acceptance; it is empty when the disk has gone or the user
        // cancelled the retry.
        state.StartDiskSerial = ReadDiskSerial(state, prompts);
        return DiskSelection::Accepted;
    }
}

QString InitDataDisk(const QString& dir, QChar variant) {
    // mkpath can fail without setting errno, so EACCES is used in that case.
    if (!QDir().mkpath(dir)) throw PlatformError::FromErrno(errno ? errno : EACCES, dir);
    // Either file under any case counts as an existing disk, so a folder holding only a client
    // file is refused too.
    if (QFileInfo::exists(FindDiskFile(dir, QLatin1String(kTidFileName))) ||
        QFileInfo::exists(FindDiskFile(dir, QLatin1String(kClientFileName))))
        throw PlatformError(ErrorNumber::PathFileAccess,
                            QStringLiteral("%1 already holds a data disk").arg(dir));
    // The alphabet has 32 characters and bounded(32) gives 0 to 31, so the terminating zero is
    // never picked; five picks make the serial.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString serial;
    for (int i = 0; i < 5; ++i)
        serial.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(int(sizeof kAlphabet - 1))]));
    const QByteArray tid = QByteArray(kDiskMarker) + "\n" + serial.toLatin1() + "\n" +
                           QString(variant).toLatin1() + "\n";
    const QString clientPath = QDir(dir).filePath(QLatin1String(kClientFileName));
    QFile client(clientPath);
    // NewOnly makes the open fail if the file appeared after the check above, so an existing
    // client file is never truncated.
    if (!client.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw PlatformError::FromErrno(EACCES, clientPath);
    client.close();
    QFile t(QDir(dir).filePath(QLatin1String(kTidFileName)));
    // A short write or a failed flush is reported the same way as a failed open.
    if (!t.open(QIODevice::WriteOnly | QIODevice::NewOnly) || t.write(tid) != tid.size() || !t.flush())
        throw PlatformError::FromErrno(EACCES, t.fileName());
    return serial;
}
