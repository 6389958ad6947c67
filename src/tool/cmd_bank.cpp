// qortool bank build: the question bank from its text sources (the build runs this).
#include "shell/BankBuilder.h"
#include "shell/PlatformError.h"
#include "tool/ToolCommand.h"

namespace {
// No options are accepted, and there must be exactly three positional words, the first being
// "build". A PlatformError from the builder becomes a one-line stderr message and exit code 2.
// Other exceptions are not caught here.
int RunBank(const QStringList& argv) {
    ToolArgs args(argv, {}, {});
    if (!args.Ok()) return ToolFail("bank", args.Error());
    if (args.Positional().size() != 3 || args.Positional()[0] != QLatin1String("build"))
        return ToolFail("bank", QStringLiteral("usage: qortool bank build SOURCE_DIR OUT.db"));
    try {
        BankBuilder::Build(args.Positional()[1], args.Positional()[2]);
        return 0;
    } catch (const PlatformError& e) {
        return ToolFail("bank", e.Description());
    }
}
} // namespace

// The first argument only names the static flag. The command registers itself while static objects
// are initialised.
QORTOOL_COMMAND(bank, "bank", "build the question bank from its text sources",
                "usage: qortool bank build SOURCE_DIR OUT.db\n\n"
                "Reads SOURCE_DIR/schema.sql and one <Table>.tsv per table and writes the\n"
                "SQLite question bank OUT.db (see docs/data-formats.md).",
                RunBank);
