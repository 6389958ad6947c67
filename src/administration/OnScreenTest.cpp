/*
 * Runs the on-screen stage of client intake and the resumption, at start-up, of a test cut off
 * part-way, between the question bank, the language window and frmPresentQA. RunOnScreenTest
 * checks every language table with CheckedLanguages, asks for a language only when there are two
 * or more, shows the begin box, then PresentTest loads the items and Present opens the window
 * modally. OfferInterruptedTest reads the saved TestProgress, checks its disk serial and that a
 * slot is free, and after the secret code puts the saved record into the next slot and presents
 * from the saved point. state.StepAccepted carries each step's outcome back to the callers.
 */
#include "administration/OnScreenTest.h"

#include "administration/TestItems.h"
#include "administration/TestProgress.h"
#include "administration/frmPresentQA.h"
#include "administration/frmSelectLanguage.h"
#include "shell/ClientFile.h"

#include <QFileInfo>

namespace {

// One title for every bank problem, so the start-of-test check and the item load look the same to
// staff.
const QString kBankErrorTitle = QStringLiteral("Question Bank Error");

void ShowBankProblem(PromptService& prompts, const QString& problem) {
    prompts.Show(kBankErrorTitle,
                 problem + QStringLiteral("\r\rThe test cannot be given until the question bank is repaired or "
                                          "reinstalled. Nothing has been written to the data disk."),
                 PromptService::Icon::Error);
}

// The window keeps a reference to *player, so `own` must hold a station player made here until
// exec returns; a caller's player is used as given. The result is StepAccepted as frmPresentQA
// leaves it.
bool Present(ProgramState& state, PromptService& prompts, QWidget* parent, AudioPlayer* player,
             std::vector<BankItem> items, const QString& language, std::optional<TestProgress> resume) {
    std::unique_ptr<AudioPlayer> own;
    if (!player) {
        own = MakeStationAudioPlayer();
        player = own.get();
    }
    frmPresentQA window(state, prompts, *player, std::move(items), language, std::move(resume), parent);
    window.showMaximized();
    // Modal: control comes back only once the test window has closed.
    window.exec();
    return state.StepAccepted;
}

} // namespace

// Loads the items of every language before any client begins, so a damaged table is found here
// rather than part-way through a test. Any BankProblem is shown once and yields an empty list,
// which callers take as no test.
QStringList CheckedLanguages(const ProgramState& state, PromptService& prompts) {
    try {
        const QStringList languages = BankLanguages(state.QuestionBankPath);
        if (languages.isEmpty())
            throw BankProblem(QStringLiteral("The question bank %1 has no table of items in English or Spanish.")
                                  .arg(state.QuestionBankPath));
        // Checked before the client starts: a test must not stop half-way for a bad bank.
        for (const QString& language : languages) LoadTestItems(state.QuestionBankPath, language);
        return languages;
    } catch (const BankProblem& e) {
        ShowBankProblem(prompts, e.Text());
        return {};
    }
}

std::optional<QString> AskLanguage(ProgramState& state, QWidget* parent) {
    frmSelectLanguage select(state, parent);
    try {
        // Called only for its check; a BankProblem is swallowed, and the window then offers what
        // it can.
        select.LanguageCount();
    } catch (const BankProblem&) {
        // Checked just before by CheckedLanguages: the bank changed under us; no language then.
    }
    // Cleared so that only the window's own acceptance can make StepAccepted true; a cancel leaves
    // it false and gives nullopt.
    state.StepAccepted = false;
    select.exec();
    if (!state.StepAccepted) return std::nullopt;
    return select.Language();
}

bool PresentTest(ProgramState& state, PromptService& prompts, QWidget* parent, const QString& language,
                 AudioPlayer* player) {
    std::vector<BankItem> items;
    try {
        items = LoadTestItems(state.QuestionBankPath, language);
    } catch (const BankProblem& e) {
        ShowBankProblem(prompts, e.Text());
        // A failed load clears a new client, so nothing of it reaches the data disk.
        ForgetNewClient(state);
        state.StepAccepted = false;
        return false;
    }
    // Set before presenting; the window may turn it false, and Present returns what it leaves.
    state.StepAccepted = true;
    return Present(state, prompts, parent, player, std::move(items), language, std::nullopt);
}

bool RunOnScreenTest(ProgramState& state, PromptService& prompts, QWidget* parent,
                     const std::function<void()>& beforeBegin, AudioPlayer* player) {
    const QStringList languages = CheckedLanguages(state, prompts);
    if (languages.isEmpty()) {
        ForgetNewClient(state);
        state.StepAccepted = false;
        return false;
    }
    // With a single language the window is never shown.
    QString language = languages.first();
    if (languages.size() >= 2) {
        const std::optional<QString> chosen = AskLanguage(state, parent);
        // A cancelled choice returns false with StepAccepted already false from AskLanguage.
        if (!chosen) return false;
        language = *chosen;
    }
    if (beforeBegin) beforeBegin();
    prompts.Show(QStringLiteral("QOR-II"), QStringLiteral("Press the Enter key to begin the test."));
    return PresentTest(state, prompts, parent, language, player);
}

bool OfferInterruptedTest(ProgramState& state, PromptService& prompts, QWidget* parent,
                          const std::function<bool()>& askSecretCode, AudioPlayer* player) {
    using A = PromptService::Answer;
    using B = PromptService::Buttons;
    using I = PromptService::Icon;
    const QString title = QStringLiteral("Interrupted Test");
    const QString path = TestProgressFile::PathIn(state.StationDir);
    std::optional<TestProgress> progress;
    try {
        // An empty optional means there is nothing to resume; a throw means the file is there but
        // unreadable.
        progress = TestProgressFile::Load(path);
    } catch (const std::exception&) {
        prompts.Show(title,
                     QStringLiteral("The saved state of an interrupted test (%1) cannot be read; it is set aside "
                                    "as %1.damaged.")
                         .arg(path),
                     I::Warning);
        // QFile::rename does not overwrite an existing target, so an older .damaged copy is
        // removed first.
        QFile::remove(path + QStringLiteral(".damaged"));
        QFile::rename(path, path + QStringLiteral(".damaged"));
        return false;
    }
    if (!progress) return false;
    const QString name = progress->record.Trimmed(Field::Name);
    // Answers are counted from index 1; a zero means unanswered. Example: {x, 2, 0, 1} gives 2
    // answered.
    const int answered = int(std::count_if(progress->answers.begin() + 1, progress->answers.end(),
                                           [](int a) { return a != 0; }));
    if (progress->diskSerial != state.StartDiskSerial) {
        prompts.Show(title,
                     QStringLiteral("The on-screen test of %1 was interrupted on another data disk (serial %2). "
                                    "Start the station with that disk to resume it.")
                         .arg(name, progress->diskSerial),
                     I::Information);
        return false;
    }
    // The resumed client always goes after the last stored record; with RecordCount 50 it takes
    // slot 51, if MaxClients allows.
    const int slot = state.RecordCount + 1;
    if (slot > ProgramState::MaxClients) {
        prompts.Show(title,
                     QStringLiteral("The on-screen test of %1 was interrupted, but this data disk is now full; "
                                    "it cannot be resumed on it.")
                         .arg(name),
                     I::Warning);
        return false;
    }
    // A currentItem past kItemCount means every item was answered but the record was not yet
    // stored.
    const QString where = progress->currentItem > kItemCount
                              ? QStringLiteral("after all %1 items were answered, before they were stored").arg(kItemCount)
                              : QStringLiteral("at item %1 of %2 (%3 answered)").arg(progress->currentItem).arg(kItemCount).arg(answered);
    const A choice = prompts.Ask(title,
                                 QStringLiteral("The on-screen test of %1 was interrupted %2.\r\r"
                                                "Resume it now? The supervisor's secret code is required.")
                                     .arg(name, where),
                                 B::YesNo, I::Question);
    // Declining to resume asks a second question; only Yes there removes the file, so otherwise it
    // is offered again on the next start.
    if (choice != A::Yes) {
        if (prompts.Ask(title, QStringLiteral("Discard the interrupted test of %1? Its answers will be lost.").arg(name),
                        B::YesNo, I::Warning) == A::Yes)
            TestProgressFile::Remove(path);
        return false;
    }
    // A refused code leaves the progress file in place.
    if (!askSecretCode()) return false;
    std::vector<BankItem> items;
    try {
        items = LoadTestItems(state.QuestionBankPath, progress->language);
    } catch (const BankProblem& e) {
        ShowBankProblem(prompts, e.Text());
        return false;
    }
    // The saved record fills the new slot before presenting, so the window continues the same
    // client.
    state.EditMode = false;
    state.CurrentClient = int16_t(slot);
    state.Current() = progress->record;
    state.StepAccepted = true;
    // Once the test ends with StepAccepted true, the secret code is asked for until given; the
    // function returns true either way.
    if (Present(state, prompts, parent, player, std::move(items), progress->language, progress))
        while (!askSecretCode()) {
        }
    return true;
}
