#pragma once
// Helpers shared by the tests: temporary folders, data disks and a prompt service that
// plays the user's part.
#include "shell/ProgramState.h"
#include "shell/PromptService.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <vector>

// Stands in for the person at the keyboard in logic tests (no window exists there): answers
// questions from a queue and records every question asked.
class ScriptedPrompts : public PromptService {
public:
    struct Asked {
        QString title;
        QString text;
        Buttons buttons;
    };
    Answer Ask(const QString& title, const QString& text, Buttons buttons, Icon icon) override;
    void Beep() override { ++beeps; }

    ScriptedPrompts& Then(Answer a) {
        answers.push_back(a);
        return *this;
    }
    std::deque<Answer> answers;
    std::vector<Asked> asked;
    int beeps = 0;
    bool unexpected = false; // a question came with no answer queued (Ok/No/Cancel given)
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// A data disk in a fresh temporary folder with `records` clients named "CLIENT n".
struct TempDisk {
    explicit TempDisk(int records = 0, QChar variant = QLatin1Char('A'));
    QTemporaryDir dir;
    QString path;
    QString serial;
    QString ClientFile() const;
};

// A complete, plausible record for client n.
ClientRecord SampleRecord(int n);

// A small tmpfs mounted on a temporary folder, to test a full disk and a write-protected one
// for real (root ignores file modes, so a read-only mount is the honest test). Needs root;
// Available() is false elsewhere, and the test skips, or fails under QOR_REQUIRE_SERVICES=1.
class MountedDisk {
public:
    explicit MountedDisk(int sizeKiB);
    ~MountedDisk();
    bool Available() const { return mounted_; }
    const QString& Path() const { return path_; }
    bool SetReadOnly(bool readOnly);

private:
    QTemporaryDir dir_;
    QString path_;
    int sizeKiB_;
    bool mounted_ = false;
};
bool ServicesRequired(); // QOR_REQUIRE_SERVICES=1

QString SourceDir();   // the repository
QString StationDir();  // build/station
QString FixturesDir(); // tests/fixtures
