// From the key press that answers an item to the next item painted (offscreen), including the
// recording that the question box starts and the progress file written after the answer; the
// median over the items of one whole test. With a sound server (PULSE_SERVER) the recordings
// really play; without one, sound is off and the figure leaves playback out (counter "sound").
#include "administration/Recordings.h"
#include "administration/frmPresentQA.h"
#include "shell/BankBuilder.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <sndfile.h>

namespace {

// Creates or truncates the file and writes the text as UTF-8; QFile closes it when it leaves
// scope.
void WriteText(const QString& path, const QString& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

// Half a second of a 440 Hz sine, mono 16-bit WAV at 22050 Hz: 22050 / 2 = 11025 samples.
void WriteTone(const QString& path) {
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<short> s(22050 / 2);
    // Peak 8000 of the 32767 a short allows; sample 0 is 0.
    for (size_t i = 0; i < s.size(); ++i) s[i] = short(8000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
    sf_write_short(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
}

// A station with a 140-item English bank, its recordings, and a data disk.
struct BenchStation {
    QTemporaryDir dir;
    ProgramState state;
    BenchStation() {
        const QString src = dir.path() + "/src";
        QDir().mkpath(src);
        // One English table whose 13 columns match the TSV header below, in the same order.
        WriteText(src + "/schema.sql",
                  "CREATE TABLE English (ID INTEGER, TestQuestion TEXT, QuestionAudio TEXT, ANSWER1 TEXT, ANSWER2 TEXT, "
                  "ANSWER3 TEXT, ANSWER4 TEXT, ANSWER5 TEXT, ChoiceAudio1 TEXT, ChoiceAudio2 TEXT, ChoiceAudio3 TEXT, "
                  "ChoiceAudio4 TEXT, ChoiceAudio5 TEXT);\n");
        QString tsv = "ID\tTestQuestion\tQuestionAudio\tANSWER1\tANSWER2\tANSWER3\tANSWER4\tANSWER5\tChoiceAudio1\t"
                      "ChoiceAudio2\tChoiceAudio3\tChoiceAudio4\tChoiceAudio5\n";
        // ForStation supplies QuestionBankPath, which Build fills below.
        state = ProgramState::ForStation(dir.path());
        state.SoundRootPath = dir.path();
        const QString sound = Recordings::SoundFolder(dir.path(), "English");
        QDir().mkpath(sound);
        // Four instruction recordings, numbers 0 to 3.
        for (int s = 0; s <= 3; ++s) WriteTone(sound + Recordings::InstructionName(s));
        for (int n = 1; n <= 140; ++n) {
            // Items 1 to 84 are two-choice (True/False); 85 to 140 have four choices.
            const bool tf = n <= 84;
            tsv += QStringLiteral("%1\tI have often felt that statement number %1 describes my situation quite well.\tQ%1\t")
                       .arg(n);
            tsv += tf ? "True\tFalse\t\\N\t\\N\t\\N\t" : "Rare or Never\tSometimes\tOften\tVery Often\t\\N\t";
            // Each row keeps 13 columns. Example: n=3 ends "A3_1 A3_2 \N \N \N"; n=90 ends "A90_1
            // A90_2 A90_3 A90_4 \N".
            tsv += QStringLiteral("A%1_1\tA%1_2\t%2\n").arg(n).arg(tf ? "\\N\t\\N\t\\N" : QStringLiteral("A%1_3\tA%1_4\t\\N").arg(n));
            WriteTone(sound + QStringLiteral("Q%1.wav").arg(n));
            // One recording per choice the item has: 2 or 4.
            for (int c = 1; c <= (tf ? 2 : 4); ++c) WriteTone(sound + QStringLiteral("A%1_%2.wav").arg(n).arg(c));
        }
        WriteText(src + "/English.tsv", tsv);
        BankBuilder::Build(src, state.QuestionBankPath);
        state.DataDiskPath = dir.path() + "/disk";
        // The serial InitDataDisk returns becomes StartDiskSerial, the disk the test's progress
        // belongs to.
        state.StartDiskSerial = InitDataDisk(state.DataDiskPath, QLatin1Char('A'));
        state.ClientFilePath = state.DataDiskPath + "/DATA401.QOR";
        LoadClientTable(state);
        state.CurrentClient = 1;
        state.Current().Set(Field::Name, "BENCH CLIENT");
        // Slot 1 is the client under test, with 140 unanswered ('0') items.
        state.Current().Set(Field::Answers, QString(140, QLatin1Char('0')));
    }
};

void BM_AnswerToNextItemPainted(benchmark::State& st) {
    BenchStation station;
    WindowPrompts prompts;
    // Three OK answers wait for any message boxes the window raises, so none waits for a person.
    for (int i = 0; i < 3; ++i) prompts.QueueAnswer(PromptService::Answer::Ok);
    auto player = MakeStationAudioPlayer();
    frmPresentQA window(station.state, prompts, *player, LoadTestItems(station.state.QuestionBankPath, "English"),
                       "English");
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    // The instructions frame is shown before the items; Return is pressed until it hides.
    auto* instructions = window.findChild<QGroupBox*>("fraInstructions");
    std::vector<double> ms;
    for (auto _ : st) {
        while (instructions->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A test that ended leaves no next item to time, so the run stops.
        if (window.Course().Result() != Presentation::Outcome::Running) {
            st.SkipWithError("the test ended early");
            break;
        }
        // Untimed: with focus on the question text, Down is sent first, so the timed part holds
        // only the Return that answers.
        if (QApplication::focusWidget()->objectName() == "txtQuestion")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Work left over from the last item runs before the timer starts.
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Forces the paint of the item the answer brought up, so it falls inside the timed span.
        window.repaint(); // the next item on screen
        QApplication::processEvents();
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        st.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    std::sort(ms.begin(), ms.end());
    // Median by sorted index: with 139 times, ms[69], the 70th smallest.
    if (!ms.empty()) st.counters["median_ms"] = ms[ms.size() / 2];
    // 1 when the presentation found a real sound output, so the figure includes playback.
    st.counters["sound"] = window.Course().Sound().SoundOn() ? 1 : 0;
}

} // namespace

// Items 1..139: each answer leads to the next item (the 140th ends the test).
BENCHMARK(BM_AnswerToNextItemPainted)->UseManualTime()->Iterations(139)->Unit(benchmark::kMillisecond);
