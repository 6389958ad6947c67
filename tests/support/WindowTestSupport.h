#pragma once
// Helpers for window tests (header-only; the window tests link the widgets).
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `steps` on the modal window of type W once exec() has put it up and it is active.
// A window the steps leave open is closed with a test failure, so no test hangs on a modal.
template <class W>
void WhenModalUp(std::function<void(W*)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr) << "no modal window of the expected kind";
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        steps(w);
        if (w->isVisible()) {
            ADD_FAILURE() << "the modal window is still open";
            w->QDialog::done(QDialog::Rejected);
        }
    });
}
