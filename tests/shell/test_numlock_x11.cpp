// NumLock held by the main menu's timer, read back through XKB on a real X server (Xvfb,
// QOR_TEST_DISPLAY, started by scripts/test).
#include "shell/NumLock.h"
#include "shell/Settings.h"
#include "shell/WindowPrompts.h"
#include "shell/frmMainMenu.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

static bool g_x11 = false;

TEST(NumLock, HeldOnAndHeldOffThroughXkb) {
    if (!g_x11) {
        if (ServicesRequired()) FAIL() << "QOR_TEST_DISPLAY is not set: Xvfb was not started";
        GTEST_SKIP() << "no X server (QOR_TEST_DISPLAY)";
    }
    TempDisk disk(1);
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    Settings::WriteDataDiskSetting(state, disk.path);
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    frmMainMenu menu(state, prompts);
    menu.EndProgram = [] {};
    ASSERT_TRUE(SetKeyboardNumLock(false));
    ASSERT_TRUE(menu.Load());
    EXPECT_EQ(KeyboardNumLock(), std::optional<bool>(true)); // on from the start
    // Somebody switches it off: the timer turns it back on within a second.
    ASSERT_TRUE(SetKeyboardNumLock(false));
    EXPECT_EQ(KeyboardNumLock(), std::optional<bool>(false));
    EXPECT_TRUE(QTest::qWaitFor([] { return KeyboardNumLock() == std::optional<bool>(true); }, 2500));
    // The option off: it is held off.
    menu.mnuOptionsNumLock()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return KeyboardNumLock() == std::optional<bool>(false); }, 2500));
    ASSERT_TRUE(SetKeyboardNumLock(true));
    EXPECT_TRUE(QTest::qWaitFor([] { return KeyboardNumLock() == std::optional<bool>(false); }, 2500));
    EXPECT_EQ(Settings::ReadNumLockSetting(state), false);
    EXPECT_EQ(prompts.UnansweredCount(), 0);
}

int main(int argc, char** argv) {
    const QByteArray display = qgetenv("QOR_TEST_DISPLAY");
    g_x11 = !display.isEmpty();
    if (g_x11) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
