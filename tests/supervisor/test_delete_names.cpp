// Delete Names and the obscuring routine, on a real data disk in a temporary folder.
#include "support/TestSupport.h"

#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/Win1252.h"
#include "supervisor/DeleteNames.h"

#include <QFile>
#include <gtest/gtest.h>

using A = PromptService::Answer;

// The rule traced: 'A' (65, odd) becomes 'D' (68), 'B' (66, even) becomes 'I' (73), '1' (49)
// becomes '4' and '2' (50) becomes '9'.
TEST(ObscureText, ShiftsOddByThreeEvenBySevenAndKeepsSpaces) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"AB 12", "DI 49"},
        {"ANN", "DUU"},
        {" ANN  B ", " DUU  I "},        // spaces inside and after stay spaces
        {"000-00-0000", "77707707777"}, // '0' 48 even -> '7', '-' 45 odd -> '0'
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ObscureBytes(c.in), QByteArray(c.out)) << c.in;
}

TEST(ObscureText, EveryCodeStaysOneWindows1252CharacterAndOverflowWrapsToCapitals) {
    for (int c = 0; c <= 255; ++c) {
        if (c == ' ') continue;
        const QByteArray in(1, char(c));
        // The cast to unsigned char keeps codes from 128 up positive where char is signed, so they
        // compare with shifted.
        const int out = static_cast<unsigned char>(ObscureBytes(in).at(0));
        const int shifted = c + (c % 2 ? 3 : 7);
        if (shifted <= 255) {
            EXPECT_EQ(out, shifted) << c;
        } else {
            // 250, 252, 253, 254, 255: wrapped into 'A'..'F', printable, never a space.
            EXPECT_EQ(out, 'A' + shifted - 256) << c;
            const QString text = Win1252::Decode(QByteArray(1, char(out)));
            EXPECT_TRUE(text.at(0).isLetter()) << c;
        }
    }
    // 249 and 251 still fit: ü and þ.
    EXPECT_EQ(ObscureBytes("\xF9\xFB"), QByteArray("\xFC\xFE"));
    EXPECT_EQ(ObscureBytes("\xFA\xFC\xFD\xFE\xFF"), QByteArray("BDAFC"));
    // The text form agrees with the byte form.
    EXPECT_EQ(ObscureText(QStringLiteral("JOSÉ ÿ")), Win1252::Decode(ObscureBytes(Win1252::Encode(QStringLiteral("JOSÉ ÿ")))));
}

namespace {

// A station with an accepted data disk of `records` sample clients.
struct DiskStation {
    // StartDiskSerial is set to the accepted disk's serial; the foreign-disk test rewrites the TID
    // so the disk in the drive no longer matches it.
    explicit DiskStation(int records) : disk(records) {
        ScriptedPrompts quiet;
        state = ProgramState::ForStation(station.path());
        EXPECT_TRUE(AcceptDataDisk(state, disk.path, quiet));
        state.StartDiskSerial = disk.serial;
        EXPECT_EQ(state.RecordCount, records);
    }
    void Store(int slot, const ClientRecord& r) {
        state.ClientTable.at(size_t(slot)) = r;
        PutClientRecord(state, slot);
    }
    // Records are 259 bytes, one after another from slot 1, so slot 3 is bytes 518 to 776 of the
    // file.
    QByteArray Record(int slot) const { return ReadBytes(disk.ClientFile()).mid((slot - 1) * 259, 259); }
    QTemporaryDir station;
    TempDisk disk;
    ProgramState state;
};

} // namespace

TEST(DeleteNames, ObscuresOnlyUnflaggedRecordsOnceAndKeepsEveryOtherByte) {
    DiskStation s(3);
    ClientRecord ann = SampleRecord(1);
    // The double space checks that spaces inside a name stay spaces, and the DLNumber "N" (78,
    // even) should become "U".
    ann.Set(Field::Name, QStringLiteral("ANN  LEE"));
    ann.Set(Field::DLNumber, QStringLiteral("N"));
    s.Store(1, ann);
    ClientRecord done = SampleRecord(2);
    done.Set(Field::Name, QStringLiteral("ALREADY"));
    // A NamesDeleted flag of "1" marks a record as already obscured, so record 2 must come through
    // untouched.
    done.Set(Field::NamesDeleted, QStringLiteral("1"));
    s.Store(2, done);
    const QByteArray before1 = s.Record(1), before2 = s.Record(2), before3 = s.Record(3);

    ScriptedPrompts prompts;
    // The answers are Yes to the warning and Ok to the completion message, in the order the
    // prompts are asked.
    prompts.Then(A::Yes).Then(A::Ok);
    DeleteNamesResult r = DeleteNames(s.state, prompts);
    EXPECT_FALSE(prompts.unexpected);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].title, "WARNING!");
    EXPECT_EQ(prompts.asked[0].buttons, PromptService::Buttons::YesNo);
    EXPECT_EQ(prompts.asked[1].text, "Process complete. Press Enter to continue.");
    EXPECT_TRUE(r.completed);
    // The two obscured records are 1 and 3; record 2 is skipped for its flag.
    EXPECT_EQ(r.obscured, 2);
    EXPECT_EQ(s.state.CurrentNamesDeleted, 1);

    const QByteArray after1 = s.Record(1);
    // Name is 25 bytes: the 8 obscured characters plus 17 padding spaces, which stay spaces.
    EXPECT_EQ(after1.left(25), QByteArray("DUU  SHH") + QByteArray(17, ' '));
    EXPECT_EQ(after1.mid(42, 11), ObscureBytes(before1.mid(42, 11)));
    EXPECT_EQ(after1.mid(53, 14), QByteArray("U") + QByteArray(13, ' '));
    EXPECT_EQ(after1.at(258), '1');
    // Everything outside Name, SSN, DLNumber and the flag is unchanged byte for byte.
    auto outside = [](const QByteArray& r) { return r.mid(25, 17) + r.mid(67, 191); };
    EXPECT_EQ(outside(after1), outside(before1));
    EXPECT_EQ(outside(s.Record(3)), outside(before3));
    EXPECT_EQ(s.Record(3).at(258), '1');
    EXPECT_EQ(s.Record(2), before2); // flag was "1": untouched
    // The table mirrors the file.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.state.ClientTable.at(size_t(n)).Bytes(), s.Record(n)) << n;

    // A second run obscures nothing a second time.
    const QByteArray file = ReadBytes(s.disk.ClientFile());
    ScriptedPrompts again;
    again.Then(A::Yes).Then(A::Ok);
    EXPECT_EQ(DeleteNames(s.state, again).obscured, 0);
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), file);
}

TEST(DeleteNames, NoOrAForeignDiskChangesNothing) {
    DiskStation s(2);
    const QByteArray file = ReadBytes(s.disk.ClientFile());

    ScriptedPrompts no;
    no.Then(A::No);
    EXPECT_FALSE(DeleteNames(s.state, no).ran);
    EXPECT_EQ(no.asked.size(), 1u);

    // Another disk in the drive: a TID with another serial.
    WriteBytes(s.disk.path + "/TID", "QOR-II\nZZZZZ\nA\n");
    ScriptedPrompts swapped;
    swapped.Then(A::Yes).Then(A::Ok).Then(A::Ok);
    EXPECT_FALSE(DeleteNames(s.state, swapped).ran);
    ASSERT_EQ(swapped.asked.size(), 3u);
    EXPECT_EQ(swapped.asked[2].title, "Data Disk Not Found");
    EXPECT_EQ(ReadBytes(s.disk.ClientFile()), file);
    EXPECT_EQ(s.state.ClientTable.at(1).Trimmed(Field::Name), "CLIENT 1");
}

TEST(DeleteNames, AWriteProtectedDiskStopsWithAMessageAndTheTableStillMirrorsTheFile) {
    MountedDisk mount(256);
    if (!mount.Available()) {
        if (ServicesRequired()) FAIL() << "needs root to mount a tmpfs";
        GTEST_SKIP() << "needs root to mount a tmpfs";
    }
    const QString path = mount.Path() + "/disk";
    InitDataDisk(path, QLatin1Char('A'));
    WriteBytes(path + "/DATA401.QOR", SampleRecord(1).Bytes() + SampleRecord(2).Bytes());
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    ScriptedPrompts quiet;
    ASSERT_TRUE(AcceptDataDisk(state, path, quiet));
    state.StartDiskSerial = ReadDiskSerial(state, quiet);
    // The disk is made read-only only after acceptance, so the first record write in DeleteNames
    // fails.
    ASSERT_TRUE(mount.SetReadOnly(true));
    const QByteArray file = ReadBytes(path + "/DATA401.QOR");

    ScriptedPrompts prompts;
    prompts.Then(A::Yes).Then(A::Ok);
    DeleteNamesResult r = DeleteNames(state, prompts);
    // The mount is made writable again straight after the call, before any ASSERT can end the
    // test.
    mount.SetReadOnly(false);
    EXPECT_FALSE(r.completed);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(prompts.asked[1].text.contains("client 1 could not be written")) << prompts.asked[1].text.toStdString();
    EXPECT_EQ(ReadBytes(path + "/DATA401.QOR"), file);
    // Client 1's table record still equals the file's first 259 bytes, so the table was not left
    // obscured when its write failed.
    EXPECT_EQ(state.ClientTable.at(1).Bytes(), file.left(259));
}
