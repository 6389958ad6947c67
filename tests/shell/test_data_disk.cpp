/*
 * Tests of choosing and accepting a data disk: SelectDataDisk starts from the remembered setting
 * or asks through prompts and a drive chooser, AcceptDataDisk decides by the TID marker file,
 * loads the client file and checks the disk can be written, and InitDataDisk makes a fresh disk.
 * The Station fixture bundles a temporary station folder, its ProgramState, prompts that answer
 * from a queue and record what was asked, and a queue of chooser results. Each test checks the
 * returned DiskSelection, the loaded state, the prompt texts, and files left on the disk.
 */
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using Answer = PromptService::Answer;

namespace {
struct Station {
    Station() { state = ProgramState::ForStation(stationDir.path()); }
    QTemporaryDir stationDir;
    ProgramState state;
    ScriptedPrompts prompts;
    QStringList chosen; // what the drive-selection window will return, in order
    // Each call takes the next queued path; once the queue is drained it returns an empty string.
    std::function<QString()> Chooser() {
        return [this] { return chosen.isEmpty() ? QString() : chosen.takeFirst(); };
    }
};
} // namespace

TEST(SelectDataDisk, StartUpAcceptsTheRememberedDisk) {
    TempDisk disk(3, 'B');
    Station s;
    Settings::WriteDataDiskSetting(s.state, disk.path);
    // True marks start-up; a good remembered disk is accepted without asking anything, and its
    // record count, serial and variant letter are loaded.
    EXPECT_EQ(SelectDataDisk(s.state, true, s.prompts, s.Chooser()), DiskSelection::Accepted);
    EXPECT_EQ(s.state.RecordCount, 3);
    EXPECT_EQ(s.state.StartDiskSerial, disk.serial);
    EXPECT_EQ(s.state.PublisherVariant, QChar('B'));
    EXPECT_TRUE(s.prompts.asked.empty());
    // The write check must leave no probe file behind on the disk.
    EXPECT_FALSE(QFile::exists(disk.path + "/checkWriteTest"));
}

TEST(SelectDataDisk, StartUpWithoutADiskAnsweredNoEndsTheProgram) {
    Station s;
    Settings::WriteDataDiskSetting(s.state, "/nonexistent/usb");
    // The single prompt, offering another drive, is answered No.
    s.prompts.Then(Answer::No);
    EXPECT_EQ(SelectDataDisk(s.state, true, s.prompts, s.Chooser()), DiskSelection::EndProgram);
    ASSERT_EQ(s.prompts.asked.size(), 1u);
    EXPECT_EQ(s.prompts.asked[0].text,
              QStringLiteral("No test information found on drive /nonexistent/usb, would you like to try another drive?"));
}

TEST(SelectDataDisk, StartUpWithNoRememberedDiskAsksThenTakesTheChosenOne) {
    TempDisk disk(1);
    Station s;
    // Yes to trying a drive, then the chooser gives the disk; the accepted choice is saved as the
    // new setting.
    s.prompts.Then(Answer::Yes);
    s.chosen << disk.path;
    EXPECT_EQ(SelectDataDisk(s.state, true, s.prompts, s.Chooser()), DiskSelection::Accepted);
    EXPECT_EQ(Settings::ReadDataDiskSetting(s.state), disk.path);
}

TEST(AcceptDataDisk, TheMarkerDecides) {
    const std::pair<const char*, bool> cases[] = {
        {"QOR-II \nABCDE\nA\n", true},  {"  QOR-II\r\nABCDE\r\n", true}, {"qor-ii\nABCDE\nA\n", false},
        {"", false},                    {"QOR-II\n", false} /* no serial */};
    // Each case gets a fresh disk and station, so the recorded prompts belong to that case alone;
    // a rejected marker gives exactly one error box.
    for (auto [tid, accepted] : cases) {
        TempDisk disk(0);
        WriteBytes(disk.path + "/TID", tid);
        Station s;
        EXPECT_EQ(AcceptDataDisk(s.state, disk.path, s.prompts), accepted) << tid;
        if (!accepted) {
            ASSERT_EQ(s.prompts.asked.size(), 1u);
            EXPECT_EQ(s.prompts.asked[0].title, QStringLiteral("Data Disk Error"));
            EXPECT_EQ(s.prompts.asked[0].text, QStringLiteral("This is not a Vardania Qorvane II data disk."));
        }
        EXPECT_FALSE(QFile::exists(disk.path + "/checkWriteTest"));
    }
}

TEST(AcceptDataDisk, FilesAreFoundWhateverTheirCase) {
    TempDisk disk(2);
    // Lower-case names must still be found; a leftover upper-case probe file is removed, leaving
    // only the two files under their own names.
    QFile::rename(disk.path + "/TID", disk.path + "/tid");
    QFile::rename(disk.ClientFile(), disk.path + "/data401.qor");
    WriteBytes(disk.path + "/CHECKWRITETEST", "old\n");
    Station s;
    EXPECT_TRUE(AcceptDataDisk(s.state, disk.path, s.prompts));
    EXPECT_EQ(s.state.RecordCount, 2);
    EXPECT_EQ(QDir(disk.path).entryList(QDir::Files), QStringList({"data401.qor", "tid"}));
}

TEST(SelectDataDisk, AForeignDiskFromTheMenuFallsBackToThePreviousOne) {
    TempDisk good(2), foreign(5);
    WriteBytes(foreign.path + "/TID", "qor-ii\nXXXXX\n");
    Station s;
    Settings::WriteDataDiskSetting(s.state, good.path);
    // Accepting the good disk first gives the later failed choice something to fall back to.
    ASSERT_EQ(SelectDataDisk(s.state, true, s.prompts, s.Chooser()), DiskSelection::Accepted);
    s.chosen << foreign.path;
    // Ok dismisses the not-a-data-disk error and No declines the retry; path, record count and
    // setting stay on the good disk.
    s.prompts.Then(Answer::Ok).Then(Answer::No); // not a data disk; try again? No
    EXPECT_EQ(SelectDataDisk(s.state, false, s.prompts, s.Chooser()), DiskSelection::KeptPrevious);
    EXPECT_EQ(s.prompts.asked.back().text, QStringLiteral("Drive select unsuccessful, would you like to try again?"));
    EXPECT_EQ(s.state.DataDiskPath, good.path);
    EXPECT_EQ(s.state.RecordCount, 2);
    EXPECT_EQ(Settings::ReadDataDiskSetting(s.state), good.path);
}

TEST(SelectDataDisk, ADamagedClientFileIsNamedAndNotTouched) {
    TempDisk disk(0);
    // A client file of arbitrary bytes that cannot be loaded.
    WriteBytes(disk.ClientFile(), QByteArray(300, 'z'));
    Station s;
    s.chosen << disk.path;
    // Yes to choosing a drive, Ok to the error naming the file, No to trying again; the file's
    // bytes must come through unchanged.
    s.prompts.Then(Answer::Yes).Then(Answer::Ok).Then(Answer::No);
    EXPECT_EQ(SelectDataDisk(s.state, true, s.prompts, s.Chooser()), DiskSelection::EndProgram);
    ASSERT_GE(s.prompts.asked.size(), 2u);
    EXPECT_TRUE(s.prompts.asked[1].text.contains("DATA401.QOR"));
    EXPECT_EQ(ReadBytes(disk.ClientFile()), QByteArray(300, 'z'));
}

TEST(SelectDataDisk, AWriteProtectedDiskAsksAndRetriesTheAcceptance) {
    // Mounting needs root, so the test skips without it unless ServicesRequired demands the
    // services, in which case it fails.
    MountedDisk mounted(64);
    if (!mounted.Available()) {
        if (ServicesRequired()) FAIL() << "cannot mount a test disk";
        GTEST_SKIP() << "needs root to mount a test disk";
    }
    InitDataDisk(mounted.Path(), 'A');
    ASSERT_TRUE(mounted.SetReadOnly(true));
    Station s;
    Settings::WriteDataDiskSetting(s.state, mounted.Path());
    // First "write protected": OK after making it writable; the acceptance then succeeds.
    struct UnprotectOnAsk : ScriptedPrompts {
        MountedDisk* disk;
        Answer Ask(const QString& t, const QString& x, Buttons b, Icon i) override {
            disk->SetReadOnly(false);
            return ScriptedPrompts::Ask(t, x, b, i);
        }
    } prompts;
    prompts.disk = &mounted;
    prompts.Then(Answer::Ok);
    EXPECT_EQ(SelectDataDisk(s.state, true, prompts, s.Chooser()), DiskSelection::Accepted);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              QStringLiteral("Data disk write protected!\r\rSet the data disk to writable and replace in drive."));

    // Cancel at start-up ends the program.
    ASSERT_TRUE(mounted.SetReadOnly(true));
    Station t;
    Settings::WriteDataDiskSetting(t.state, mounted.Path());
    // Cancel on the write-protected box at start-up ends the program instead of retrying.
    t.prompts.Then(Answer::Cancel);
    EXPECT_EQ(SelectDataDisk(t.state, true, t.prompts, t.Chooser()), DiskSelection::EndProgram);
}

TEST(InitDataDisk, MakesAFreshDiskAndRefusesAnExistingOne) {
    QTemporaryDir dir;
    // Two fresh disks get different five-character serials and an empty client file; initializing
    // an existing disk again throws.
    const QString a = InitDataDisk(dir.path() + "/a", 'A');
    const QString b = InitDataDisk(dir.path() + "/b", 'A');
    EXPECT_EQ(a.size(), 5);
    EXPECT_NE(a, b);
    EXPECT_EQ(ReadBytes(dir.path() + "/a/DATA401.QOR"), QByteArray());
    EXPECT_THROW(InitDataDisk(dir.path() + "/a", 'A'), PlatformError);
}
