#pragma once
#include "administration/AudioPlayer.h"
#include "shell/PromptService.h"

#include <QString>

// The spoken side of the presentation: the sound folder of one language and the rules for
// what is played and what is reported. Recordings are optional; when they are missing the
// test runs the same, silently.
class Recordings {
public:
    // soundRoot: the "SndPath" setting; the files are in soundRoot/QORTEST/sound/<language>/.
    Recordings(AudioPlayer& player, PromptService& prompts, const QString& soundRoot, const QString& language);

    static QString SoundFolder(const QString& soundRoot, const QString& language);
    // "Inst0.wav".."Inst3.wav" (section 0 = general instructions).
    static QString InstructionName(int section);
    // The file name of a recording from its bank value: the trimmed value + ".wav".
    static QString FileName(const QString& bankValue);

    // Turns sound off for the rest of the presentation when no real output exists.
    void PrepareAudio();
    bool SoundOn() const { return soundOn_; }

    // Plays the named file from the sound folder. Missing files, and the errors of a missing
    // or unusable device, pass silently; any other error shows "Sound Error". The test goes on.
    void PlayRecording(const QString& name);
    void StopRecording();

private:
    AudioPlayer& player_;
    PromptService& prompts_;
    QString folder_;
    bool soundOn_ = true;
};
