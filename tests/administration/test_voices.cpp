/*
 * Checks the recording script built from a fixture bank, and the qortool "voices" command that
 * renders it. The first test reads the English script and checks file names, texts and the total
 * count. The second copies a Spanish bank into a temporary station as qor2.db and runs the tool
 * twice: once with no synthesiser reachable, and once for real when espeak-ng is installed. It
 * then inspects the WAV files the real run produced.
 */
#include "AdminFixtures.h"
#include "administration/Recordings.h"
#include "administration/VoiceScript.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(VoiceScript, EveryRecordingOnceWithItsText) {
    FixtureBank bank({"English"});
    const auto lines = VoiceScript(bank.path, "English");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].fileName, "Inst0.wav");
    EXPECT_TRUE(lines[0].text.startsWith("General Instructions\n\nMany"));
    // Returns an empty string for a file name that has no script line, which is what the E120A3
    // check below relies on.
    auto find = [&](const QString& name) {
        for (const VoiceLine& l : lines)
            if (l.fileName == name) return l.text;
        return QString();
    };
    EXPECT_EQ(find("E085A4.wav"), "Very Often");
    EXPECT_TRUE(find("E120Q.wav").startsWith("Statement number 120"));
    EXPECT_TRUE(find("E120A3.wav").isEmpty()); // not offered, never played
    // 4 instructions, 140 statements, 84*2 + 34*4 + 21*4 + 3 choices.
    EXPECT_EQ(lines.size(), size_t(4 + 140 + 168 + 136 + 84 + 3));
    EXPECT_EQ(SynthesiserVoice("Spanish"), "es");
    EXPECT_EQ(SynthesiserVoice("English"), "en-us");
}

TEST(QortoolVoices, MakesPlayableRecordingsOrSaysWhatIsMissing) {
    FixtureBank bank({"Spanish"});
    QTemporaryDir station;
    ASSERT_TRUE(QFile::copy(bank.path, station.path() + "/qor2.db"));
    const QString tool = StationDir() + "/qortool";

    QProcess noSynth;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With PATH pointing nowhere, espeak-ng cannot be found, so the command must exit nonzero and
    // name the missing program.
    env.insert("PATH", "/nonexistent");
    noSynth.setProcessEnvironment(env);
    noSynth.start(tool, {"voices", "--station", station.path()});
    ASSERT_TRUE(noSynth.waitForFinished(30000));
    EXPECT_NE(noSynth.exitCode(), 0);
    EXPECT_TRUE(noSynth.readAllStandardError().contains("espeak-ng is not installed"));

    // Stations where ServicesRequired() holds treat a missing espeak-ng as a failure; elsewhere
    // the real run is skipped.
    if (QStandardPaths::findExecutable("espeak-ng").isEmpty()) {
        if (ServicesRequired()) FAIL() << "espeak-ng is missing (scripts/setup installs it)";
        GTEST_SKIP() << "espeak-ng is not installed";
    }
    QProcess run;
    run.start(tool, {"voices", "--station", station.path()});
    ASSERT_TRUE(run.waitForFinished(240000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // 535 is the script total counted above (4 + 140 + 168 + 136 + 84 + 3), so the progress line
    // must reach every recording.
    EXPECT_TRUE(run.readAllStandardError().contains("] 535/535"));
    const QString folder = Recordings::SoundFolder(station.path(), "Spanish");
    for (const char* name : {"Inst0.wav", "Inst3.wav", "S001Q.wav", "S001A2.wav", "S120A4.wav"}) {
        // A RIFF WAVE file starts with "RIFF", a four-byte size and "WAVE", so the first 12 bytes
        // tell a playable file from a broken one.
        const QByteArray head = ReadBytes(folder + name).left(12);
        EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("WAVE")) << name;
    }
    EXPECT_FALSE(QFile::exists(folder + "S120A3.wav"));
    // No *.part file may be left in the sound folder after a successful run.
    EXPECT_TRUE(QDir(folder).entryList({"*.part"}).isEmpty());
}
