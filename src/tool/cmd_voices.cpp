// qortool voices: makes the spoken instructions, statements and choices of every language of
// the question bank with the espeak-ng speech synthesiser.
#include "administration/Recordings.h"
#include "administration/TestItems.h"
#include "administration/VoiceScript.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "tool/ToolCommand.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

namespace {

// Redraws a 40-cell bar on stderr. The leading \r returns to the line start, so each call
// overwrites the last one. A newline follows only when done reaches total.
void ShowProgress(int done, int total) {
    const int width = 40;
    // Integer share of 40 cells: done 3 of total 8 gives 3*40/8 = 15 '#' and 25 spaces. A total of
    // 0 draws a full bar instead of dividing by zero.
    const int filled = total ? done * width / total : width;
    std::fprintf(stderr, "\r[%s%s] %d/%d", QByteArray(filled, '#').constData(),
                 QByteArray(width - filled, ' ').constData(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

// Works in two passes. First every language of the bank is turned into jobs and its sound folder
// is made. Then each job is synthesised in turn. Any failure returns at once through ToolFail;
// recordings finished before it stay in place.
int RunVoices(const QStringList& rawArgs) {
    const ToolArgs args(rawArgs, {QStringLiteral("station")}, {QStringLiteral("quiet")});
    if (!args.Ok()) return ToolFail("voices", args.Error());
    if (!args.Positional().isEmpty()) return ToolFail("voices", QStringLiteral("takes no arguments"));
    // Searched on PATH. The command refuses to run without the synthesiser instead of writing
    // nothing.
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty())
        return ToolFail("voices", QStringLiteral("espeak-ng is not installed, so no recordings were made "
                                                 "(install the Debian package espeak-ng). The test still "
                                                 "runs, without spoken questions."));
    const ProgramState state = ProgramState::ForStation(args.StationDir());
    // The sound root comes from the station's settings. The recording folders and the closing
    // summary are both built from it.
    const QString soundRoot = Settings::GetINISndPath(state);
    // One recording: the target folder, the espeak-ng voice for its language and the line to
    // speak. Gathering them all first means a BankProblem ends the command before espeak-ng is
    // started even once.
    struct Job {
        QString folder;
        QString voice;
        VoiceLine line;
    };
    std::vector<Job> jobs;
    try {
        for (const QString& language : BankLanguages(state.QuestionBankPath)) {
            const QString folder = Recordings::SoundFolder(soundRoot, language);
            // mkpath also succeeds when the folder already exists, so a rerun is not refused.
            if (!QDir().mkpath(folder)) return ToolFail("voices", QStringLiteral("cannot make the folder %1").arg(folder));
            for (const VoiceLine& line : VoiceScript(state.QuestionBankPath, language))
                jobs.push_back({folder, SynthesiserVoice(language), line});
        }
    } catch (const BankProblem& e) {
        return ToolFail("voices", e.Text());
    }
    // An empty job list means nothing would be synthesised, so the command fails instead of
    // reporting zero recordings.
    if (jobs.empty()) return ToolFail("voices", QStringLiteral("the question bank has no English or Spanish table"));
    const bool quiet = args.Flag(QStringLiteral("quiet"));
    int done = 0;
    for (const Job& job : jobs) {
        // Written beside the final name and renamed, so an interrupted run leaves no half file.
        const QString target = job.folder + job.line.fileName;
        const QString temp = target + QStringLiteral(".part");
        QProcess synth;
        // -v picks the voice, -w writes the WAV to the .part file, and --stdin makes espeak-ng
        // read the text from standard input.
        synth.start(espeak, {QStringLiteral("-v"), job.voice, QStringLiteral("-w"), temp, QStringLiteral("--stdin")});
        if (!synth.waitForStarted())
            return ToolFail("voices", QStringLiteral("espeak-ng could not be started: %1").arg(synth.errorString()));
        synth.write(job.line.text.toUtf8());
        // Closing the write channel signals end of input. Without it espeak-ng keeps waiting for
        // more text, and the 60-second wait below runs out.
        synth.closeWriteChannel();
        // Failure is a timeout after 60000 ms, a crash or a non-zero exit code. Any of them
        // deletes the partial file and reports espeak-ng's stderr.
        if (!synth.waitForFinished(60000) || synth.exitStatus() != QProcess::NormalExit || synth.exitCode() != 0) {
            QFile::remove(temp);
            return ToolFail("voices", QStringLiteral("espeak-ng failed on %1: %2")
                                          .arg(target, QString::fromLocal8Bit(synth.readAllStandardError()).trimmed()));
        }
        // QFile::rename does not overwrite an existing file, so the previous recording is removed
        // first.
        QFile::remove(target);
        if (!QFile::rename(temp, target)) return ToolFail("voices", QStringLiteral("cannot write %1").arg(target));
        ++done;
        if (!quiet) ShowProgress(done, int(jobs.size()));
    }
    // The summary names the QORTEST/sound folder under the sound root, where the language
    // subfolders live.
    ToolPrint(QStringLiteral("%1 recordings made under %2\n").arg(done).arg(soundRoot + QStringLiteral("/QORTEST/sound")));
    return 0;
}

} // namespace

QORTOOL_COMMAND(voices, "voices", "make the spoken instructions, statements and choices (espeak-ng)",
                "usage: qortool voices [--station DIR] [--quiet]\n\n"
                "Synthesises with espeak-ng every recording the on-screen test plays, for each language\n"
                "table of the station's question bank, into <SndPath>/QORTEST/sound/<Language>/\n"
                "(SndPath defaults to the station folder). Existing recordings are replaced.\n"
                "A progress bar is shown on stderr unless --quiet is given.",
                RunVoices);
