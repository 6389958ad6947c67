/*
 * Plays optional spoken recordings from one language's sound folder through the AudioPlayer, and
 * reports only unexpected playback errors through the PromptService. The folder is fixed at
 * construction, and PrepareAudio decides whether sound is on. PlayRecording then stops whatever is
 * playing before it starts the named file, so one recording sounds at a time.
 */
#include "administration/Recordings.h"

#include "shell/PlatformError.h"

#include <QFileInfo>

Recordings::Recordings(AudioPlayer& player, PromptService& prompts, const QString& soundRoot,
                       const QString& language)
    : player_(player), prompts_(prompts), folder_(SoundFolder(soundRoot, language)) {}

QString Recordings::SoundFolder(const QString& soundRoot, const QString& language) {
    QString root = soundRoot;
    while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root + QStringLiteral("/QORTEST/sound/") + language + QLatin1Char('/');
}

QString Recordings::InstructionName(int section) { return QStringLiteral("Inst%1.wav").arg(section); }

QString Recordings::FileName(const QString& bankValue) { return bankValue.trimmed() + QStringLiteral(".wav"); }

void Recordings::PrepareAudio() {
    soundOn_ = true;
    if (!player_.Available()) soundOn_ = false;
}

void Recordings::PlayRecording(const QString& name) {
    if (!soundOn_) return;
    // Stopping comes before the checks, so a request for an empty name or a missing file still
    // silences the previous recording.
    StopRecording();
    if (name.isEmpty()) return;
    const QString path = (folder_ + name).trimmed();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return;
    try {
        player_.Play(path);
    } catch (const PlatformError& e) {
        switch (e.Number()) {
        case ErrorNumber::BadFileName:
        case ErrorNumber::FileNotFound:
        case ErrorNumber::DeviceIO:
        case 68: // device unavailable
        case ErrorNumber::PathFileAccess:
        case ErrorNumber::PathNotFound:
            return;
        default:
            prompts_.Show(QStringLiteral("Sound Error"),
                          QStringLiteral("Error %1:%2").arg(e.Number()).arg(e.Description()),
                          PromptService::Icon::Error);
        }
    }
}

void Recordings::StopRecording() { player_.Stop(); }
