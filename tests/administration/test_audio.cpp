#include "AdminFixtures.h"
#include "administration/Recordings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// A mono 22,050 Hz 16-bit tone, as the synthesised recordings are.
void WriteTone(const QString& path, double seconds, double hz) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<short> samples(size_t(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = short(12000 * std::sin(2 * M_PI * hz * double(i) / 22050));
    sf_write_short(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
}

} // namespace

// The rules of what is played and what is reported, with the device stood in for.
TEST(Recordings, PlaysOnlyWhatExistsAndReportsOnlyRealErrors) {
    QTemporaryDir root;
    const QString folder = Recordings::SoundFolder(root.path(), "English");
    QDir().mkpath(folder);
    WriteBytes(folder + "E001Q.wav", "x");
    ListeningPlayer player;
    ScriptedPrompts prompts;
    Recordings rec(player, prompts, root.path(), "English");
    rec.PrepareAudio();
    ASSERT_TRUE(rec.SoundOn());

    rec.PlayRecording(Recordings::FileName("  E001Q  ")); // blanks around the bank value
    rec.PlayRecording(Recordings::FileName(""));          // ".wav": not there
    rec.PlayRecording("Missing.wav");
    EXPECT_EQ(player.Names(), QStringList({"E001Q.wav"}));
    EXPECT_EQ(player.stops, 3); // each request stops the one before

    for (int silent : {52, 53, 57, 68, 75, 76}) {
        player.failWith = PlatformError(silent, "quiet");
        rec.PlayRecording("E001Q.wav");
    }
    EXPECT_TRUE(prompts.asked.empty());
    player.failWith = PlatformError(kSoundFileUnplayable, "The file cannot be played");
    rec.PlayRecording("E001Q.wav");
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "Sound Error");
    EXPECT_EQ(prompts.asked[0].text, "Error 264:The file cannot be played");

    player.available = false;
    player.failWith.reset();
    rec.PrepareAudio();
    rec.PlayRecording("E001Q.wav");
    EXPECT_EQ(player.played.size(), 1u);
}

TEST(StationAudioPlayer, NoSoundServerMeansSoundOff) {
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/qortest-no-server");
    auto player = MakeStationAudioPlayer();
    EXPECT_FALSE(player->Available());
    qputenv("PULSE_SERVER", saved);
    if (saved.isEmpty()) qunsetenv("PULSE_SERVER");
}

TEST(StationAudioPlayer, DamagedFileIsReported) {
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/bad.wav", "RIFF....WAVEjunk");
    auto player = MakeStationAudioPlayer();
    try {
        player->Play(dir.path() + "/bad.wav");
        ADD_FAILURE() << "a damaged file played";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Number(), kSoundFileUnplayable);
    }
    EXPECT_THROW(player->Play(dir.path() + "/none.wav"), PlatformError);
}

// The 10 ms blocks of a 22,050 Hz mono capture that carry sound.
static int LoudBlocks(const QByteArray& captured) {
    const auto* samples = reinterpret_cast<const short*>(captured.constData());
    const int blocks = int(captured.size() / 2 / 220);
    int loud = 0;
    for (int b = 0; b < blocks; ++b) {
        int peak = 0;
        for (int i = 0; i < 220; ++i) peak = std::max(peak, std::abs(int(samples[b * 220 + i])));
        if (peak > 2000) ++loud;
    }
    return loud;
}

// Real sound through the null sink of the test sound server, captured from its monitor.
TEST(StationAudioPlayer, PlaysAndASecondRecordingStopsTheFirst) {
    if (qEnvironmentVariableIsEmpty("QOR_PULSE_MONITOR")) {
        if (ServicesRequired()) FAIL() << "no sound server (QOR_PULSE_MONITOR unset)";
        GTEST_SKIP() << "no sound server; start it with scripts/services.sh";
    }
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString folder = Recordings::SoundFolder(root, "English");
    QDir().mkpath(folder);
    WriteTone(folder + "Long.wav", 3.0, 440);
    WriteTone(folder + "Short.wav", 0.4, 880);
    auto player = MakeStationAudioPlayer();
    ScriptedPrompts prompts;
    Recordings rec(*player, prompts, root, "English");
    rec.PrepareAudio();
    ASSERT_TRUE(rec.SoundOn()) << "the null sink must count as a real output";

    QProcess parec;
    parec.start("parec", {"-d", qEnvironmentVariable("QOR_PULSE_MONITOR"), "--format=s16le", "--rate=22050",
                          "--channels=1", "--latency-msec=20"});
    ASSERT_TRUE(parec.waitForStarted());
    // The monitor of an idle null sink misses its first seconds, more on a busy machine: play
    // a short tone until the capture hears it, then measure from silence.
    // The capture is read all along, so the pipe never fills and stalls it.
    auto capture = [&parec](int ms) {
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            parec.waitForReadyRead(20);
            bytes += parec.readAllStandardOutput();
        }
        return bytes;
    };
    bool primed = false;
    for (int attempt = 0; attempt < 20 && !primed; ++attempt) {
        rec.PlayRecording("Short.wav");
        primed = LoudBlocks(capture(700)) > 0;
    }
    ASSERT_TRUE(primed) << "the sink's monitor never carried sound";
    (void)capture(500);

    Recordings missing(*player, prompts, root, "Klingon"); // no such folder: nothing plays
    missing.PrepareAudio();
    missing.PlayRecording("Long.wav");
    EXPECT_FALSE(player->Playing());

    rec.PlayRecording("Long.wav");
    QByteArray captured = capture(500);
    rec.PlayRecording("Short.wav");
    captured += capture(2500);
    EXPECT_FALSE(player->Playing());
    parec.terminate();
    parec.waitForFinished(3000);
    captured += parec.readAllStandardOutput();
    EXPECT_TRUE(prompts.asked.empty());

    const int loud = LoudBlocks(captured);
    // 0.5 s of the long tone and 0.4 s of the short one; the long one never resumes.
    EXPECT_GT(loud, 60) << "no sound reached the sink";
    EXPECT_LT(loud, 140) << "the first recording went on after the second started";
}

// A sound server with no card offers only its stand-in sink "Dummy Output" (auto_null): that
// is no place to play to, so sound is off. A private server is started for this.
TEST(StationAudioPlayer, DummyOutputCountsAsNoOutput) {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) {
        if (ServicesRequired()) FAIL() << "pulseaudio is missing (scripts/setup installs it)";
        GTEST_SKIP() << "pulseaudio is not installed";
    }
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/xdg");
    QDir().mkpath(dir.path() + "/home");
    QFile::setPermissions(dir.path() + "/xdg", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = dir.path() + "/native";
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/xdg");
    env.insert("HOME", dir.path() + "/home");
    server.setProcessEnvironment(env);
    server.start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                                "--load=module-always-sink",
                                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    ASSERT_TRUE(server.waitForStarted());
    for (int i = 0; i < 100 && !QFile::exists(socket); ++i) QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(socket)) << server.readAllStandardError().toStdString();
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
    auto player = MakeStationAudioPlayer();
    EXPECT_FALSE(player->Available());
    qputenv("PULSE_SERVER", saved);
    if (saved.isEmpty()) qunsetenv("PULSE_SERVER");
    server.terminate();
    server.waitForFinished(3000);
}
