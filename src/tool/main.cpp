// qortool: the command-line companion of the station, for office administrators, scripts and
// tests. `qortool --help` lists the commands.
#include "tool/ToolCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Lists each registered command, its name padded to 8 columns, followed by its summary.
void PrintOverview() {
    std::printf("usage: qortool COMMAND [ARGS...]\n\ncommands:\n");
    for (const ToolCommand& c : ToolRegistry::All()) std::printf("  %-8s %s\n", c.name, c.summary);
    std::printf("\n`qortool COMMAND --help` tells more.\n");
}
} // namespace

int main(int argc, char** argv) {
    // No command at all exits with 2, a usage error. An explicit --help or -h prints the same list
    // and exits 0.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        PrintOverview();
        return argc < 2 ? 2 : 0;
    }
    const ToolCommand* command = nullptr;
    // Linear search by exact name. No break follows a match, so if two registrations shared a name
    // the later one would win.
    for (const ToolCommand& c : ToolRegistry::All())
        if (!std::strcmp(c.name, argv[1])) command = &c;
    if (!command) {
        std::fprintf(stderr, "qortool: unknown command '%s' (see qortool --help)\n", argv[1]);
        return 2;
    }
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui) {
        // Offscreen is set only when QT_QPA_PLATFORM is empty, so a caller can still pick a
        // platform. GUI commands can then run without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Read from the application after it exists. mid(2) drops the program path and the command
    // name.
    QStringList args = QCoreApplication::arguments().mid(2);
    // --help or -h anywhere among the command's arguments prints its usage and exits 0 before the
    // command runs.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::printf("%s\n", command->usage);
        return 0;
    }
    return command->run(args);
}
