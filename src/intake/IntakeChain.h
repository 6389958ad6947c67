#pragma once
#include <functional>
#include <memory>

class QWidget;
class ScannerSource;

// The windows after identification and court history belong to other parts of the station.
// Each chain step is reached through one of these hooks, set by whoever owns that window; an
// empty hook means the window is not there yet, and the chain stops cleanly before it (the new
// client's unwritten slot is blanked again). Every hook runs its window modally and reports
// through ProgramState::StepAccepted, as the intake windows do.
struct IntakeChain {
    // The on-screen part of "Administer Test to Client": the language (asked only when the
    // question bank has two), the "begin the test" box and the test itself (frmSelectLanguage,
    // frmPresentQA). `beforeBegin` runs just before that box: the entry-method window hides its
    // frame and shows its continue prompt there. Returns StepAccepted as the test left it: true
    // after a completed or abandoned test, and the chain then asks for the secret code until it
    // is given; false when no test was given.
    std::function<bool(QWidget* parent, const std::function<void()>& beforeBegin)> OnScreenTest;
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
