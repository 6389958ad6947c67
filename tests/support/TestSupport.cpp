/*
 * Implements the shared test helpers: a prompt service that replays queued answers and logs each
 * question, whole-file byte reading and writing, sample client records and temporary data disks
 * built from them, and a size-limited tmpfs mount for full-disk and write-protect tests. TempDisk
 * lets InitDataDisk prepare the folder, then fills its client file from SampleRecord through
 * WriteBytes.
 */
#include "support/TestSupport.h"

#include "shell/ClientFile.h"
#include "shell/DataDisk.h"

#include <QFile>
#include <sys/mount.h>
#include <gtest/gtest.h>

PromptService::Answer ScriptedPrompts::Ask(const QString& title, const QString& text,
                                           Buttons buttons, Icon) {
    // Each question is logged before it is answered, so a test can check what was asked even after
    // the queued answers run out.
    asked.push_back({title, text, buttons});
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the queue empty, the flag is set and the least committal answer is given: Ok for an Ok
    // box, No for Yes/No choices, Cancel otherwise.
    unexpected = true;
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::No;
    default: return Answer::Cancel;
    }
}

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) ADD_FAILURE() << "cannot write " << path.toStdString();
    f.write(bytes);
}

ClientRecord SampleRecord(int n) {
    ClientRecord r;
    r.Set(Field::Name, QStringLiteral("CLIENT %1").arg(n));
    r.Set(Field::DOB, QStringLiteral("01/02/1970"));
    r.Set(Field::Age, QStringLiteral("40"));
    r.Set(Field::Gender, QStringLiteral("1"));
    r.Set(Field::Race, QStringLiteral("1"));
    r.Set(Field::Marital, QStringLiteral("1"));
    r.Set(Field::Education, QStringLiteral("2"));
    // The number is zero-padded to four digits, so client 7 gets 000-00-0007.
    r.Set(Field::SSN, QStringLiteral("000-00-%1").arg(n, 4, 10, QLatin1Char('0')));
    r.Set(Field::DLNumber, QStringLiteral("N"));
    r.Set(Field::TestDate, QStringLiteral("12/01/2026"));
    for (Field f : {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend,
                    Field::MViolations, Field::Accidents, Field::AlcoholArrests, Field::DrugArrests,
                    Field::TotalArrests, Field::StPriorDUI})
        r.Set(f, QStringLiteral("0"));
    r.Set(Field::DateOfPresentArrest, QStringLiteral("11/20/2026"));
    r.Set(Field::BAC, QStringLiteral(".12"));
    r.Set(Field::StBAC, QStringLiteral(".12"));
    r.Set(Field::Answers, QString(140, QLatin1Char('1')));
    r.Set(Field::Reserved257, QStringLiteral("0"));
    r.Set(Field::NamesDeleted, QStringLiteral("0"));
    return r;
}

TempDisk::TempDisk(int records, QChar variant) {
    path = dir.path() + QStringLiteral("/disk");
    serial = InitDataDisk(path, variant);
    QByteArray bytes;
    // Records are joined back to back; with records 0 the client file is written empty.
    for (int n = 1; n <= records; ++n) bytes += SampleRecord(n).Bytes();
    WriteBytes(ClientFile(), bytes);
}

QString TempDisk::ClientFile() const { return path + QStringLiteral("/DATA401.QOR"); }

QString SourceDir() { return QStringLiteral(QOR_SOURCE_DIR); }
QString StationDir() { return QStringLiteral(QOR_STATION_DIR); }
QString FixturesDir() { return QStringLiteral(QOR_FIXTURES_DIR); }

MountedDisk::MountedDisk(int sizeKiB) : path_(dir_.path()), sizeKiB_(sizeKiB) {
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k";
    // Mounting needs root; on failure mounted_ stays false, and Available() reports that.
    mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options.constData()) == 0;
}

MountedDisk::~MountedDisk() {
    // MNT_DETACH unmounts lazily, so a file still open there does not keep the mount in place.
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

bool MountedDisk::SetReadOnly(bool readOnly) {
    // A remount replaces the mount options, so the size must be given again.
    const QByteArray options = "size=" + QByteArray::number(sizeKiB_) + "k";
    return ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                   MS_REMOUNT | (readOnly ? MS_RDONLY : 0), options.constData()) == 0;
}

bool ServicesRequired() { return qgetenv("QOR_REQUIRE_SERVICES") == "1"; }
