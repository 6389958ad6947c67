// The scan-information window driven by keystrokes, offscreen.
#include "scan/frmScanInfo.h"
#include "shell/ProgramState.h"
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Opens the real frmScanInfo offscreen and finds its controls by object name. Members are built in
// declaration order, so state and prompts must stay above window, which takes references to them,
// and the lookups must stay below it.
struct ScanInfoWindow {
    ProgramState state;
    WindowPrompts prompts;
    frmScanInfo window{state, prompts};
    QLineEdit* name = window.findChild<QLineEdit*>("txtName");
    QLineEdit* licence = window.findChild<QLineEdit*>("txtDLNumber");
    QPushButton* ok = window.findChild<QPushButton*>("cmdMenuChoice_0");
    QLabel* msg = window.findChild<QLabel*>("MsgPanel");
    ScanInfoWindow() {
        window.show();
        QApplication::processEvents();
    }
    // Sends each character as one key click on w, after converting it to Latin-1.
    void Type(QWidget* w, const QString& text) {
        for (QChar c : text) QTest::keyClick(w, c.toLatin1());
    }
};
} // namespace

// Enter moves from name to licence, and Tab from the licence lands on the OK button. There the
// help text changes to the confirmation prompt.
TEST(frmScanInfo, EnterMovesThroughTheFieldsAndAccepts) {
    ScanInfoWindow w;
    EXPECT_EQ(w.window.windowTitle(), "Scan Information");
    ASSERT_EQ(QApplication::focusWidget(), w.name);
    EXPECT_EQ(w.msg->text(), "Type client's name (up to 25 characters) or N for not available, then press Enter.");
    w.Type(w.name, QStringLiteral("Pat Doe"));
    QTest::keyClick(w.name, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.licence);
    w.Type(w.licence, QStringLiteral("D1234"));
    QTest::keyClick(w.licence, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.ok);
    EXPECT_EQ(w.msg->text(), "If information is correct press Enter or press Tab to change an entry.");
    QTest::keyClick(w.ok, Qt::Key_X); // discarded
    EXPECT_TRUE(w.window.isVisible());
    QTest::keyClick(w.ok, Qt::Key_Return);
    EXPECT_FALSE(w.window.isVisible());
    // Accepting hides the window and sets StepAccepted. Valid entries raise no prompt at all.
    EXPECT_TRUE(w.state.StepAccepted);
    EXPECT_EQ(w.window.Name(), "Pat Doe");
    EXPECT_EQ(w.window.DLNumber(), "D1234");
    EXPECT_TRUE(w.prompts.AskedSoFar().empty());
}

TEST(frmScanInfo, EmptyFieldsAreRefusedAndLimitsHold) {
    ScanInfoWindow w;
    // The answer is queued before the keystroke that raises the error box, so the box can be
    // answered when it appears.
    w.prompts.QueueAnswer(PromptService::Answer::Ok);
    QTest::keyClick(w.name, Qt::Key_Return);
    ASSERT_EQ(w.prompts.AskedSoFar().size(), 1u);
    EXPECT_EQ(w.prompts.AskedSoFar()[0].text, "Enter client's name. Press Enter to continue.");
    EXPECT_EQ(w.prompts.AskedSoFar()[0].icon, PromptService::Icon::Error);
    EXPECT_EQ(w.prompts.BeepCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.name);
    // 26 characters typed into a 25-character field: the last one is dropped.
    w.Type(w.name, QString(26, QLatin1Char('a')));
    EXPECT_EQ(w.name->text().size(), 25);
    QTest::keyClick(w.name, Qt::Key_Return);
    w.prompts.QueueAnswer(PromptService::Answer::Ok);
    QTest::keyClick(w.licence, Qt::Key_Return);
    EXPECT_EQ(w.prompts.AskedSoFar().back().text, "Enter client's driver's license number. Press Enter to continue.");
    EXPECT_EQ(QApplication::focusWidget(), w.licence);
    // Likewise the licence keeps 14 of 15 typed digits.
    w.Type(w.licence, QString(15, QLatin1Char('9')));
    EXPECT_EQ(w.licence->text().size(), 14);
}

TEST(frmScanInfo, CancelInputAndEscapeReportNotAccepted) {
    // Both ways out, the Cancel button and Escape, must hide the window and clear StepAccepted.
    for (bool escape : {false, true}) {
        ScanInfoWindow w;
        // Preset to true, so the test shows that leaving the window clears the flag rather than
        // just leaving it unset.
        w.state.StepAccepted = true;
        if (escape) {
            QTest::keyClick(w.name, Qt::Key_Escape);
        } else {
            auto* cancel = w.window.findChild<QPushButton*>("cmdMenuChoice_1");
            cancel->setFocus();
            QTest::keyClick(cancel, Qt::Key_Return);
        }
        EXPECT_FALSE(w.window.isVisible());
        EXPECT_FALSE(w.state.StepAccepted);
    }
}
