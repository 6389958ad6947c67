#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ScannerSource;

// The windows after identification and court history belong to other parts of the station.
// Each chain step is reached through one of these hooks, set by whoever owns that window; an
// empty hook means the window is not there yet, and the chain stops cleanly before it (the new
// client's unwritten slot is blanked again). Every hook runs its window modally and reports
// through ProgramState::StepAccepted, as the intake windows do.
struct IntakeChain {
    // The languages of the question bank, in the order the language window shows them (its
    // LanguageCount is the size; the first is taken without asking when there is only one).
    std::function<QStringList()> Languages;
    // frmSelectLanguage: the language chosen, or nothing when the client chose none.
    std::function<std::optional<QString>(QWidget* parent)> SelectLanguage;
    // frmPresentQA in that language: the on-screen test. StepAccepted true afterwards (test
    // done or abandoned as the presentation decides) makes the chain ask for the secret code.
    std::function<void(QWidget* parent, const QString& language)> PresentTest;
    // frmNewEntry for CurrentClient: the response grid (paper answer sheet, and edits).
    std::function<void(QWidget* parent)> NewEntry;
    // The scan procedure with its own review chain (name and licence, acquisition, reading,
    // identification, court history and response-grid review).
    std::function<void(QWidget* parent)> ScanAnswerSheet;
    // The scanner the entry-method window asks at load; MakeScannerSource when empty.
    std::function<std::unique_ptr<ScannerSource>()> MakeScanner;
    // The supervisor's secret code after an on-screen test; the station's own prompt when empty.
    std::function<bool(QWidget* parent)> AskSecretCode;
};
