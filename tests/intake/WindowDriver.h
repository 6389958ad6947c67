#pragma once
// Plays the staff member at the keyboard of the intake windows.
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

// Types into whatever has the focus in `window`, key by key as staff do. Braced names are
// keys: {Enter} {Tab} {Backtab} {Backspace} {Esc} {Down} {Up} {F4}.
void Type(QWidget* window, const QString& keys);

// Shows a window as the top one and waits until it has the keyboard.
void ShowActive(QWidget* window);

// Answers modal windows as they open: each step waits until a window with the given object
// name is the active modal window, then acts on it. Steps may open further modal windows.
// Gives up (and fails the test) when a step has waited 20 seconds.
class ModalScript {
public:
    ModalScript();
    ModalScript& Then(const QString& window, std::function<void(QWidget*)> act);
    bool Finished() const { return steps_.empty(); }

private:
    void Tick();
    struct Step {
        QString window;
        std::function<void(QWidget*)> act;
    };
    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer waiting_;
};

// Acts on modal windows as they come up, each opened from inside the one before. Every step
// waits on a timer of its own, armed before the step before acts: a timer does not fire again
// while its own handler runs, so one shared timer (as in ModalScript) would never see the
// nested windows. A step waits `waitMs` for its window (as long as a client may take, for a
// window that comes after a whole test), then fails the test and closes what is up.
class NestedModals {
public:
    NestedModals& Then(const QString& window, std::function<void(QWidget*)> act, int waitMs = 20000);
    void Start() { Arm(); }
    bool Finished() const { return steps_.empty() && !failed_; }

private:
    void Arm();
    struct Step {
        QString window;
        std::function<void(QWidget*)> act;
        int waitMs;
    };
    std::deque<Step> steps_;
    bool failed_ = false;
};
