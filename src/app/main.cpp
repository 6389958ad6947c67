// qortest: the windowed station. It takes no arguments of its own; the station folder is the
// folder that holds this executable.
#include "shell/ProgramState.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qortest"));
    QApplication::setApplicationDisplayName(QStringLiteral("QOR-II"));
    ProgramState state = ProgramState::ForStation(QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMainMenu"));
    window.setWindowTitle(QStringLiteral("QOR-II"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
