// qortool disk init|list: preparing and inspecting data disks.
#include "scoring/ScoreAndPrint.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/PlatformError.h"
#include "tool/ToolCommand.h"

#include <QFileInfo>

namespace {

// Positional()[0] is "init", so exactly one folder must follow it. Without --variant, the variant
// is kFirstPublisherVariant.
int DiskInit(const ToolArgs& args) {
    if (args.Positional().size() != 2) return ToolFail("disk", QStringLiteral("init needs one folder"));
    const QString variant = args.Value(QStringLiteral("variant")).value_or(QString(QLatin1Char(kFirstPublisherVariant)));
    // Accepts one printable ASCII character from 0x21 to 0x7E. A space and non-ASCII letters are
    // rejected, while digits and punctuation pass.
    if (variant.size() != 1 || variant[0].unicode() < 0x21 || variant[0].unicode() > 0x7E)
        return ToolFail("disk", QStringLiteral("--variant takes one letter"));
    try {
        // InitDataDisk returns the new disk's serial number, which is then printed.
        const QString serial = InitDataDisk(args.Positional()[1], variant[0]);
        ToolPrint(QStringLiteral("data disk %1 made in %2\n").arg(serial, args.Positional()[1]));
        return 0;
    } catch (const PlatformError& e) {
        return ToolFail("disk", e.Description());
    }
}

int DiskList(const ToolArgs& args) {
    if (args.Positional().size() != 2) return ToolFail("disk", QStringLiteral("list needs one folder"));
    const QString dir = args.Positional()[1];
    if (!QFileInfo(dir).isDir()) return ToolFail("disk", QStringLiteral("%1 is not a folder").arg(dir));
    ProgramState state;
    try {
        // Failures arrive here as ReportError, not PlatformError. Any other exception leaves this
        // function.
        state = LoadStationClient(QString(), dir, 0);
    } catch (const ReportError& e) {
        return ToolFail("disk", e.Message());
    }
    // Client records are numbered from 1 to RecordCount, and ClientTable is indexed by that
    // number.
    for (int n = 1; n <= state.RecordCount; ++n) {
        const ClientRecord& r = state.ClientTable[size_t(n)];
        ToolPrint(QStringLiteral("%1\t%2\t%3\t%4\n")
                      .arg(n)
                      .arg(r.Get(Field::Name), r.Get(Field::TestDate), r.Get(Field::NamesDeleted)));
    }
    return 0;
}

// A demo disk: a few clearly fictional clients (names begin with "DEMO", Social Security
// numbers in the never-issued 000 area) with plausible answers, for trying the station out.
int DiskDemo(const ToolArgs& args) {
    if (args.Positional().size() != 2) return ToolFail("disk", QStringLiteral("demo needs one folder"));
    static const char* const kNames[] = {"DEMO Alex Rivera", "DEMO Jordan Lee", "DEMO María Peña",
                                         "DEMO Sam Okafor", "DEMO Chris Novak"};
    try {
        InitDataDisk(args.Positional()[1], QLatin1Char(kFirstPublisherVariant));
        ProgramState state;
        state.DataDiskPath = args.Positional()[1];
        // The client file is looked up only after InitDataDisk has created the disk.
        state.ClientFilePath = FindDiskFile(state.DataDiskPath, QLatin1String(kClientFileName));
        // A fixed seed makes every demo disk hold the same counts and answers.
        quint32 seed = 20261;
        // A linear congruential step. The result is taken from the state's bits above 16, reduced
        // to the range 0..n-1, so n must be positive.
        auto next = [&seed](int n) { seed = seed * 1103515245u + 12345u; return int((seed >> 16) % quint32(n)); };
        for (int n = 1; n <= 5; ++n) {
            ClientRecord& r = state.ClientTable[size_t(n)];
            r.Set(Field::Name, QString::fromUtf8(kNames[n - 1]));
            // For n=1 the birth date is "03/11/1965" and the age is 61. For n=5 they are
            // "07/15/1985" and 41.
            r.Set(Field::DOB, QStringLiteral("%1/%2/19%3").arg(n + 2, 2, 10, QLatin1Char('0')).arg(10 + n).arg(60 + 5 * n));
            r.Set(Field::Age, QString::number(2026 - (1960 + 5 * n)));
            // Gender alternates 2, 1, 2, 1, 2 across the five clients.
            r.Set(Field::Gender, QString::number(1 + n % 2));
            r.Set(Field::Race, QString::number(n % 5));
            r.Set(Field::Marital, QString::number(1 + n % 4));
            r.Set(Field::Education, QString::number(1 + n % 5));
            r.Set(Field::SSN, QStringLiteral("000-00-%1").arg(n, 4, 10, QLatin1Char('0')));
            r.Set(Field::DLNumber, QStringLiteral("DEMO%1").arg(n, 6, 10, QLatin1Char('0')));
            r.Set(Field::TestDate, QStringLiteral("12/0%1/2026").arg(n));
            const Field counts[] = {Field::PriorDUI, Field::COSupervision, Field::Reckless, Field::SSSuspend,
                                    Field::MViolations, Field::Accidents, Field::AlcoholArrests, Field::DrugArrests};
            // Each count falls between 0 and n, so later clients can have higher counts.
            for (Field f : counts) r.Set(f, QString::number(next(n + 1)));
            // TotalArrests is always "0", whatever the other counts are.
            r.Set(Field::TotalArrests, QStringLiteral("0"));
            r.Set(Field::DateOfPresentArrest, QStringLiteral("11/%1/2026").arg(10 + n));
            // BAC runs from ".11" for n=1 up to ".23" for n=5.
            r.Set(Field::BAC, QStringLiteral(".%1").arg(8 + 3 * n, 2, 10, QLatin1Char('0')));
            r.Set(Field::StPriorDUI, r.Get(Field::PriorDUI));
            r.Set(Field::StBAC, r.Get(Field::BAC));
            QString answers;
            for (int item = 1; item <= 140; ++item)
                answers.append(QChar('1' + next(item <= 84 ? 2 : 4)));
            r.Set(Field::Answers, answers);
            r.Set(Field::Reserved257, QStringLiteral("0"));
            r.Set(Field::NamesDeleted, QStringLiteral("0"));
            // Each record is written as soon as it is filled.
            PutClientRecord(state, n);
        }
        ToolPrint(QStringLiteral("demo data disk with 5 fictional clients made in %1\n").arg(state.DataDiskPath));
        return 0;
    } catch (const PlatformError& e) {
        return ToolFail("disk", e.Description());
    }
}

int RunDisk(const QStringList& argv) {
    ToolArgs args(argv, {QStringLiteral("variant")}, {});
    if (!args.Ok()) return ToolFail("disk", args.Error());
    // With no positional words, value(0) gives an empty string, which falls through to the error.
    // --variant is parsed for every subcommand, but only init reads it.
    const QString sub = args.Positional().value(0);
    if (sub == QLatin1String("init")) return DiskInit(args);
    if (sub == QLatin1String("list")) return DiskList(args);
    if (sub == QLatin1String("demo")) return DiskDemo(args);
    return ToolFail("disk", QStringLiteral("say init or list (see qortool disk --help)"));
}

} // namespace

// Registers "disk" during static initialisation. The usage text is the output for --help.
QORTOOL_COMMAND(disk, "disk", "prepare a data disk (init) or list its clients (list)",
                "usage: qortool disk init DIR [--variant C]\n"
                "       qortool disk list DIR\n"
                "       qortool disk demo DIR\n\n"
                "init  makes DIR a new data disk: a TID file with a fresh serial number and an\n"
                "      empty client file. Refuses a folder that already holds a data disk.\n"
                "      --variant: the publisher letter (A, the default, or another).\n"
                "list  prints one line per client: record number, name as stored, test date and\n"
                "      the names-deleted flag, separated by tabs.\n"
                "demo  makes DIR a data disk holding five fictional clients, for trying the station.",
                RunDisk);
