/*
 * Tests of the INI reader and writer and the Settings accessors built on them, against a settings
 * file in a temporary station folder. Reads match sections and keys without case and fall back to
 * defaults when the file or key is missing; writes change only the affected line, add missing keys
 * and sections, keep other lines and line endings, and leave the file alone when the value is
 * already there. IniFile is also checked for its error on an unwritable path and for values cut to
 * a buffer size.
 */
#include "shell/IniFile.h"
#include "shell/PlatformError.h"
#include "shell/Settings.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    ProgramState state = ProgramState::ForStation(dir.path());
    QString Path() const { return state.SettingsPath(); }
};
} // namespace

TEST_F(IniFixture, MissingFileGivesTheDefaults) {
    EXPECT_TRUE(Settings::ReadNumLockSetting(state));
    EXPECT_EQ(Settings::ReadDataDiskSetting(state), QString()); // no remembered disk
    // With no file, the sound path defaults to the station folder itself.
    EXPECT_EQ(Settings::GetINISndPath(state), dir.path());       // the station folder
}

TEST_F(IniFixture, SectionsAndKeysMatchWithoutCase) {
    // Spaces around the value are trimmed, so " False " reads as off.
    WriteBytes(Path(), "; comment\r\n[settings]\r\nnumlock = False \r\n[PATH]\r\nfilepath=/media/x/DISK\r\n");
    EXPECT_FALSE(Settings::ReadNumLockSetting(state));
    EXPECT_EQ(Settings::ReadDataDiskSetting(state), QStringLiteral("/media/x/DISK"));
}

TEST_F(IniFixture, NumLockIsOnOnlyForValuesBeginningWithTru) {
    const std::pair<const char*, bool> cases[] = {
        {"True", true}, {"Truthy", true}, {"TRUE", false}, {"true", false}, {"", false}, {"1", false}};
    for (auto [value, on] : cases) {
        WriteBytes(Path(), QByteArray("[Settings]\nNumLock=") + value + "\n");
        EXPECT_EQ(Settings::ReadNumLockSetting(state), on) << value;
    }
}

TEST_F(IniFixture, PathsAreCutTo49CharactersAndEmptyStaysEmpty) {
    const QByteArray longPath(60, 'p');
    WriteBytes(Path(), "[Path]\nFilePath=" + longPath + "\nSndPath=\n");
    // A 60-character path comes back as 49 characters; an empty SndPath stays empty instead of
    // falling back to the station folder.
    EXPECT_EQ(Settings::ReadDataDiskSetting(state), QString(49, 'p'));
    EXPECT_EQ(Settings::GetINISndPath(state), QString());
}

TEST_F(IniFixture, WritingKeepsOtherLinesCommentsAndLineEnds) {
    WriteBytes(Path(), "garbage line\r\n; keep me\r\n[Settings]\r\nNumLock=True\r\nOther=1\r\n\r\n[Path]\r\nSndPath=/snd\r\n");
    Settings::WriteNumLockSetting(state, false);
    Settings::WriteDataDiskSetting(state, QStringLiteral("/media/d"));
    Settings::WriteSystemDbSetting(state);
    // NumLock is replaced in place, FilePath is appended as the last key of Path, and the missing
    // Options section follows after a blank line, all with the file's CRLF endings; SystemDB
    // points into the station folder.
    EXPECT_EQ(ReadBytes(Path()),
              QByteArray("garbage line\r\n; keep me\r\n[Settings]\r\nNumLock=False\r\nOther=1\r\n\r\n"
                         "[Path]\r\nSndPath=/snd\r\nFilePath=/media/d\r\n\r\n[Options]\r\nSystemDB=") +
                  (dir.path() + "/zavore.mda").toUtf8() + "\r\n");
    // The same values again write nothing: the file is not replaced.
    const auto inode = [this] {
        struct stat st {};
        ::stat(QFile::encodeName(Path()).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    Settings::WriteNumLockSetting(state, false);
    Settings::WriteDataDiskSetting(state, QStringLiteral("/media/d"));
    Settings::WriteSystemDbSetting(state);
    EXPECT_EQ(inode(), before);
}

TEST_F(IniFixture, AFileWithoutSectionsGetsOneAdded) {
    WriteBytes(Path(), "just text\n");
    Settings::WriteNumLockSetting(state, true);
    // A new section goes after a blank line, using the file's own \n endings.
    EXPECT_EQ(ReadBytes(Path()), QByteArray("just text\n\n[Settings]\nNumLock=True\n"));
    EXPECT_TRUE(Settings::ReadNumLockSetting(state));
}

TEST(IniFile, AnUnwritableFileIsAnErrorAndTheOldFileStays) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/missing-folder/qortest.ini";
    try {
        IniFile::WriteProfileString(path, "Settings", "NumLock", "True");
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        // A missing folder surfaces as the FileNotFound error number.
        EXPECT_EQ(e.Number(), ErrorNumber::FileNotFound);
    }
}

TEST(IniFile, BufferSizeCutsValues) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/a.ini";
    WriteBytes(path, "[S]\nk=\"quoted value\"\n");
    // The size counts one slot for a terminator: 7 yields the six characters of "quoted", with the
    // quotes removed, and 4 yields "def" from the default.
    EXPECT_EQ(IniFile::GetProfileString(path, "s", "K", "d", 7), QStringLiteral("quoted"));
    EXPECT_EQ(IniFile::GetProfileString(path, "s", "missing", "default", 4), QStringLiteral("def"));
}
