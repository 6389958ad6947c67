// The program whose start-up bench/startup.sh times: with --bare a Qt application that only
// opens an empty window; with --station DIR the station's own start-up (single instance,
// settings, data disk, splash, main menu with its client list). Either quits as soon as its
// window is up and the event loop is idle. --make-disk DIR writes a data disk of 51 clients.
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/SingleInstance.h"
#include "shell/WindowPrompts.h"
#include "shell/frmMainMenu.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

static int MakeDisk(const QString& dir) {
    InitDataDisk(dir, QLatin1Char('A'));
    ProgramState state;
    state.DataDiskPath = dir;
    state.ClientFilePath = FindDiskFile(dir, QLatin1String(kClientFileName));
    for (int n = 1; n <= ProgramState::MaxClients; ++n) {
        ClientRecord& r = state.ClientTable[size_t(n)];
        r.Set(Field::Name, QStringLiteral("BENCH CLIENT %1").arg(n));
        r.Set(Field::Answers, QString(140, QLatin1Char('1')));
        PutClientRecord(state, n);
    }
    return 0;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--make-disk")) return MakeDisk(args[2]);
    if (args.size() == 2 && args[1] == QLatin1String("--bare")) {
        QMainWindow window;
        window.resize(733, 506);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    if (args.size() != 3 || args[1] != QLatin1String("--station")) {
        std::fprintf(stderr, "usage: startup_probe --bare | --station DIR | --make-disk DIR\n");
        return 2;
    }
    ProgramState state = ProgramState::ForStation(args[2]);
    SingleInstance instance(state.StationDir);
    if (!instance.Claim()) return 1;
    WindowPrompts prompts;
    prompts.NeverShowBoxes();
    frmMainMenu menu(state, prompts);
    if (!menu.Load() || state.RecordCount != ProgramState::MaxClients) return 1;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
