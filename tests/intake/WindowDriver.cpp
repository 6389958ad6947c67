/*
 * Drives Qt windows from tests as a keyboard user would. Type turns a string of characters and
 * braced key names into key events for the focused widget, and ShowActive raises a window and
 * waits for it to take the keyboard. ModalScript and NestedModals answer modal windows opened by
 * the code under test. Each polls every 5 ms for an active modal window whose object name matches
 * its front step, then runs that step's action on it.
 */
#include "WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <memory>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Picks the event target: the application focus widget if it lies in this window, else the
// window's last focused child, else the window itself.
QWidget* FocusIn(QWidget* window) {
    QWidget* f = QApplication::focusWidget();
    if (f && f->window() == window) return f;
    return window->focusWidget() ? window->focusWidget() : window;
}
} // namespace

// For example, "n{Enter}" sends Key_N with text "n", then Key_Return.
void Type(QWidget* window, const QString& keys) {
    static const std::pair<const char*, Qt::Key> named[] = {
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},   {"Backtab", Qt::Key_Backtab},
        {"Backspace", Qt::Key_Backspace}, {"Esc", Qt::Key_Escape}, {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},        {"F4", Qt::Key_F4}};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // An unknown braced name fails the test through EXPECT, but typing carries on after it.
        if (keys[i] == QLatin1Char('{')) {
            const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
            const QString name = keys.mid(i + 1, end - i - 1);
            bool found = false;
            for (auto [n, key] : named)
                if (name == QLatin1String(n)) {
                    QTest::keyClick(FocusIn(window), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                    found = true;
                }
            EXPECT_TRUE(found) << name.toStdString();
            // Jumps to the closing brace; the loop's increment then steps past it.
            i = end;
            continue;
        }
        const QChar c = keys[i];
        // The key code comes from the upper-cased character while the text keeps its case, so 'n'
        // and 'N' both arrive as Key_N with different text.
        QTest::sendKeyEvent(QTest::Click, FocusIn(window), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    }
}

void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

ModalScript::ModalScript() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    waiting_.start();
}

ModalScript& ModalScript::Then(const QString& window, std::function<void(QWidget*)> act) {
    steps_.push_back({window, std::move(act)});
    return *this;
}

void ModalScript::Tick() {
    if (steps_.empty()) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() != steps_.front().window ||
        !modal->isActiveWindow()) {
        // After 20 seconds without a match, drop every step and close up to ten stacked dialogs
        // with done(0), so the blocked test can return.
        if (waiting_.elapsed() > 20000) {
            ADD_FAILURE() << "no window " << steps_.front().window.toStdString() << " came up";
            steps_.clear();
            for (int i = 0; i < 10; ++i)
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->done(0);
        }
        return;
    }
    auto step = std::make_shared<Step>(std::move(steps_.front()));
    steps_.pop_front();
    // Restarting the clock gives each step its own 20 seconds.
    waiting_.restart();
    // Acting may open further modal windows and wait in them: act outside this timer's own
    // handler, so that it keeps ticking for the next step meanwhile.
    QPointer<QWidget> target = modal;
    // QPointer skips the action if the window is destroyed before the deferred call runs.
    QTimer::singleShot(0, [step, target] {
        if (target) step->act(target);
    });
}

NestedModals& NestedModals::Then(const QString& window, std::function<void(QWidget*)> act, int waitMs) {
    steps_.push_back({window, std::move(act), waitMs});
    return *this;
}

// Each step gets its own heap timer and clock, and the handler frees both on either outcome.
void NestedModals::Arm() {
    if (steps_.empty()) return;
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this, timer, clock] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool ready = modal && modal->isVisible() && modal->isActiveWindow() &&
                           modal->objectName() == steps_.front().window;
        if (!ready) {
            if (clock->elapsed() < steps_.front().waitMs) return;
            ADD_FAILURE() << "no window " << steps_.front().window.toStdString();
            // failed_ keeps Finished false even though the steps are cleared.
            failed_ = true;
            steps_.clear();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->done(0);
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (!ready) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // The next step's timer is armed before acting, because act may block in the new window's
        // modal loop. Arm does nothing when no steps remain.
        Arm();
        step.act(modal);
    });
    timer->start();
}
