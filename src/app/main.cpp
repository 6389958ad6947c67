// qortest: the windowed station. It takes no arguments of its own; the station folder is the
// folder that holds this executable.
#include "administration/OnScreenTest.h"
#include "intake/IntakeMenuLinks.h"
#include "intake/StationIntakeChain.h"
#include "shell/ProgramState.h"
#include "shell/SingleInstance.h"
#include "shell/WindowPrompts.h"
#include "shell/frmMainMenu.h"
#include "supervisor/SecretCodePrompt.h"
#include "supervisor/frmSupervisorOptions.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qortest"));
    QApplication::setApplicationDisplayName(QStringLiteral("QOR-II"));
    ProgramState state = ProgramState::ForStation(QCoreApplication::applicationDirPath());

    // One station per station folder: a second start raises the first and ends here.
    SingleInstance instance(state.StationDir);
    if (!instance.Claim()) return 0;

    WindowPrompts prompts;
    frmMainMenu menu(state, prompts);
    QObject::connect(&instance, &SingleInstance::RaiseRequested, &menu, &frmMainMenu::RestoreAndRaise);
    // The windows of the other parts are wired in here.
    ConnectIntake(menu, state, prompts, StationIntakeChain(state, prompts));
    menu.ShowSupervisorOptions = [&] {
        frmSupervisorOptions w(state, prompts, &menu);
        w.exec();
    };
    if (!menu.Load()) return 0;
    // An on-screen test cut off by a crash or power cut is offered to staff, behind the code.
    if (OfferInterruptedTest(state, prompts, &menu, [&] { return AskSecretCode(prompts, &menu); }))
        menu.Activate();
    return app.exec();
}
