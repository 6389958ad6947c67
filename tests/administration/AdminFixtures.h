#pragma once
// Question banks for the administration tests, built with BankBuilder from tab-separated
// sources written here: 140 plausible items per language (items 1-84 True/False, 85-118 rated
// on four choices, 119-140 numbered; item 120 has ANSWER3 Null and ANSWER4 filled).
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include "shell/PlatformError.h"

struct FixtureBank {
    // `languages`: the language tables, in collection order. `editRows` may change the data
    // rows of a table (one string per row, tab-separated) before it is built.
    explicit FixtureBank(const QStringList& languages = {"English", "Spanish"},
                         const std::function<void(const QString& table, QStringList& rows)>& editRows = {});
    QTemporaryDir dir;
    QString path; // the qor2.db
};

// The recording base names the fixture uses: "<L>NNNQ" and "<L>NNNA<c>" with L = E or S.
QString FixtureQuestionAudio(const QString& language, int item);
QString FixtureChoiceAudio(const QString& language, int item, int choice);

#include "administration/AudioPlayer.h"
#include "shell/ProgramState.h"

#include <vector>

// Stands in for the sound device where the test is about which file is asked for, not about
// sound (the real player is tested against a real sound server in test_audio).
class ListeningPlayer : public AudioPlayer {
public:
    bool Available() override { return available; }
    void Play(const QString& path) override {
        if (failWith) throw *failWith;
        played.push_back(path);
        playing = true;
    }
    void Stop() override {
        ++stops;
        playing = false;
    }
    bool Playing() const override { return playing; }
    QStringList Names() const; // file names of `played`, in order
    bool available = true;
    std::optional<PlatformError> failWith;
    std::vector<QString> played;
    int stops = 0;
    bool playing = false;
};

// A sound folder holding an (empty) file for every recording of a fixture language.
void MakeFixtureSoundFolder(const QString& soundRoot, const QString& language);

// A station on a real temporary data disk with two clients, and a new client in slot 3.
struct NewClientStation {
    NewClientStation();
    QTemporaryDir station;
    QString diskDir;
    QString serial;
    ProgramState state;
    QTemporaryDir diskHolder;
    QByteArray ClientFileBytes() const;
};
