// A station in the middle of an on-screen test, for the crash test: it takes the test of a new
// client up to a given item by keys, says so on stdout, and waits to be killed.
//   admin_station_child STATION DISK SERIAL BANK ITEM
#include "AdminFixtures.h"
#include "administration/frmPresentQA.h"
#include "shell/ClientFile.h"
#include "shell/WindowPrompts.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) return 2;
    ProgramState state = ProgramState::ForStation(args[1]);
    state.SoundRootPath = args[1];
    state.DataDiskPath = args[2];
    state.ClientFilePath = args[2] + "/DATA401.QOR";
    state.StartDiskSerial = args[3];
    LoadClientTable(state);
    state.CurrentClient = int16_t(state.RecordCount + 1);
    state.Current() = SampleRecord(state.CurrentClient);
    state.Current().Set(Field::Answers, QString(140, QLatin1Char('0')));
    state.StepAccepted = true;
    WindowPrompts prompts;
    for (int i = 0; i < 3; ++i) prompts.QueueAnswer(PromptService::Answer::Ok);
    ListeningPlayer player;
    frmPresentQA window(state, prompts, player, LoadTestItems(args[4], "English"), "English");
    window.show();
    QApplication::processEvents();
    const int stopAt = args[5].toInt();
    auto* instructions = window.findChild<QGroupBox*>("fraInstructions");
    while (window.Course().CurrentItem() < stopAt || instructions->isVisible()) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return 3;
        if (!instructions->isVisible() && focus->objectName() == "txtQuestion") QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    window.Course().FlushProgress();
    std::printf("at %d\n", window.Course().CurrentItem());
    std::fflush(stdout);
    return app.exec(); // until killed
}
