/*
 * Checks the answer-sheet entry path from item kinds to saved records. ItemKind turns an item's
 * second-choice text into a kind, and the kind fixes which digits an item accepts.
 * LayoutResponseGrids groups the 140 items of a bank's "English" table into one grid per kind.
 * ResponseSheet holds the 140-character answer string and one current row per grid, moving between
 * grids as keys are typed. ResponseGridModel draws one grid straight from that sheet.
 * AnswerSheetSteps prepares answers for the grid and saves or cancels them against a station's
 * client file and disk.
 */
#include "AnswerSheetFixtures.h"
#include "answersheet/AnswerSheetSteps.h"
#include "answersheet/ItemKind.h"
#include "answersheet/ResponseGridModel.h"
#include "answersheet/ResponseSheet.h"
#include "shell/QuestionBank.h"

#include <gtest/gtest.h>

namespace {

using Move = ResponseSheet::Move;

// The temporary directory and the bank built in it are removed when this returns, so the grids are
// fully read from the bank before then.
std::vector<ResponseGrid> FixtureGrids() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/qor2.db";
    BankBuilder::Build(FixtureBankSource(), path);
    return LayoutResponseGrids(path);
}

// Rows of a table "English": item numbers and their second choices.
Recordset English(const std::vector<std::pair<QVariant, QString>>& rows) {
    // Values go into the columns "ID" and "ANSWER2" in the order given; any QVariant, including a
    // null one, can stand as an ID.
    std::vector<std::vector<QVariant>> data;
    std::vector<qint64> ids;
    for (const auto& [id, answer2] : rows) {
        data.push_back({id, answer2});
        // Row ids count 1, 2, 3... in input order, whatever the ID column holds, so a duplicated
        // or missing ID shows only in the data.
        ids.push_back(qint64(ids.size() + 1));
    }
    return Recordset({"ID", "ANSWER2"}, data, ids);
}

// Items 1..count, each with the second choice "False", which maps to kind 0 in the ItemKind cases
// below.
std::vector<std::pair<QVariant, QString>> TrueFalseItems(int count) {
    std::vector<std::pair<QVariant, QString>> rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back({n, "False"});
    return rows;
}

} // namespace

// Per these cases, "False", "Somet", "Mostl" and "Often" are matched case-sensitively on the first
// five characters, so longer text still matches. "No" matches only whole. Anything else, including
// lowercase, digits and an empty string, falls to kind 2.
TEST(ItemKind, SecondChoiceDecidesTheKindInTheTestedOrder) {
    const std::vector<std::pair<QString, int>> cases = {
        {"False", 0},       {"False statement", 0}, {"false", 2},  {"Sometimes", 3},
        {"Mostly True", 4}, {"Often", 5},           {"Often!", 5}, {"No", 1},
        {"No ", 2},         {"Not at all", 2},      {"2", 2},      {"", 2},
        {"Somet", 3},       {"Mostl", 4},
    };
    for (const auto& [answer2, kind] : cases)
        EXPECT_EQ(ItemKind::FromAnswer2(answer2), kind) << answer2.toStdString();
}

// "False " still matches on its first five characters, while "Fals" has only four and falls to
// kind 2, as does lowercase "no".
TEST(ItemKind, EdgesOfTheFiveCharacterRule) {
    const std::pair<const char*, int> cases[] = {
        {"False", 0}, {"False ", 0}, {"Sometimes", 3}, {"Mostly True", 4}, {"Often", 5}, {"No", 1},
        {"No ", 2},   {"no", 2},     {"2", 2},         {"false", 2},       {"", 2},     {"Fals", 2}};
    for (auto [answer2, kind] : cases) EXPECT_EQ(ItemKind::FromAnswer2(answer2), kind) << answer2;
}

TEST(ItemKind, AcceptedDigitsFollowTheKind) {
    const QString typed = "0123456 a";
    // Kinds 0 and 1 take 0-2, kinds 2 and 3 take 0-4, kinds 4 and 5 take 0-5. No kind takes '6', a
    // space or a letter.
    const QString accepted[6] = {"012", "012", "01234", "01234", "012345", "012345"};
    for (int kind = 0; kind < ItemKind::Count; ++kind)
        for (QChar c : typed)
            EXPECT_EQ(ItemKind::Accepts(kind, c), accepted[kind].contains(c))
                << "kind " << kind << " '" << c.toLatin1() << "'";
    // The legend is compared character for character, including the double space before "3=3".
    EXPECT_EQ(ItemKind::Legend(2), "0=No answer, 1=1, 2=2,  3=3, 4=4, Tab=Next grid");
}

TEST(LayoutResponseGrids, GroupsItemsByKindInTheOrderKindsFirstOccur) {
    const auto grids = FixtureGrids();
    // The six sizes add up to 78+6+34+12+5+5 = 140, so every item lands in exactly one grid.
    ASSERT_EQ(grids.size(), 6u);
    const int kinds[] = {0, 1, 3, 2, 4, 5};
    const size_t sizes[] = {78, 6, 34, 12, 5, 5};
    for (size_t g = 0; g < 6; ++g) {
        EXPECT_EQ(grids[g].kind, kinds[g]);
        EXPECT_EQ(grids[g].items.size(), sizes[g]);
    }
    // Item 5 is the first kind-1 item, so it opens grid 1 and grid 0's fifth entry is item 6.
    EXPECT_EQ(grids[0].items[4], 6); // item 5 went to the Yes/No grid
    EXPECT_EQ(grids[1].items, (std::vector<int>{5, 40, 81, 82, 83, 84}));
    EXPECT_EQ(grids[5].items.back(), 140);
}

TEST(LayoutResponseGrids, TheStationsBankGivesThreeGridsThatMatchTheSections) {
    const auto grids = LayoutResponseGrids(StationDir() + "/qor2.db");
    // 84+34+22 = 140, and the first items 1, 85 and 119 are the section starts used by the
    // verification tests.
    ASSERT_EQ(grids.size(), 3u);
    const int kinds[] = {ItemKind::TrueFalse, ItemKind::Frequency, ItemKind::FourNumbered};
    const int first[] = {1, 85, 119};
    const size_t sizes[] = {84, 34, 22};
    for (size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(grids[g].kind, kinds[g]);
        EXPECT_EQ(grids[g].items.front(), first[g]);
        EXPECT_EQ(grids[g].items.size(), sizes[g]);
    }
}

TEST(LayoutResponseGrids, RefusesATableThatIsNotTheWholeSheet) {
    auto missingOne = TrueFalseItems(139);
    auto twice = TrueFalseItems(140);
    // Item 140 is replaced by a second item 3, so this case has both a duplicate and a gap.
    twice[139].first = 3;
    auto outOfRange = TrueFalseItems(140);
    // Item 10 is replaced by 141, one past the 140-item sheet.
    outOfRange[9].first = 141;
    auto notANumber = TrueFalseItems(140);
    notANumber[0].first = QVariant();
    for (const auto* rows : {&missingOne, &twice, &outOfRange, &notANumber}) {
        Recordset rs = English(*rows);
        EXPECT_THROW(LayoutResponseGrids(rs), BankLayoutError);
    }
    Recordset whole = English(TrueFalseItems(140));
    // The same layout with IDs 1..140 complete and unique is accepted as a single True/False grid.
    EXPECT_EQ(LayoutResponseGrids(whole).size(), 1u);

    QTemporaryDir dir; // a bank without the table "English", and no bank at all
    // The schema creates only a table "Spanish", so the built bank opens but has no "English"
    // table.
    WriteBytes(dir.path() + "/schema.sql", "CREATE TABLE Spanish (ID INTEGER, ANSWER2 TEXT);\n");
    BankBuilder::Build(dir.path(), dir.path() + "/qor2.db");
    EXPECT_THROW(LayoutResponseGrids(dir.path() + "/qor2.db"), BankLayoutError);
    // A missing table is a BankLayoutError, while a file that does not exist is a PlatformError.
    EXPECT_THROW(LayoutResponseGrids(dir.path() + "/none.db"), PlatformError);
}

// With 17 visible rows, a row already in [top, top+16] keeps the top. Otherwise the new top is
// row-1, clamped to between 1 and rowCount-16. For example, row 18 from top 1 gives 17, and row 70
// gives 69, clamped to 78-16 = 62.
TEST(ScrollTopFor, KeepsAVisibleRowAndOtherwiseFollowsTheTypingDown) {
    struct Case {
        int row, rowCount, top, expected;
    };
    const Case cases[] = {
        {5, 78, 1, 1},                   // visible: no scroll
        {17, 78, 1, 1},                  // last visible row
        {18, 78, 1, 17},                 // one below: the row above it goes to the top
        {1, 78, 30, 1},                  // row 1 from far below: row 1 on top
        {10, 78, 30, 9},                 // above the view
        {63, 78, 1, 62},                 // 15 rows follow: the last 17 rows
        {62, 78, 1, 61},                 // 16 rows follow: the row above it on top
        {70, 78, 1, 62},                 // fewer than 16 follow: the last 17 rows
        {78, 78, 1, 62}, {12, 12, 1, 1}, // a grid shorter than the view never scrolls
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollTopFor(c.row, c.rowCount, c.top, 17), c.expected) << "row " << c.row;
}

namespace {
struct Sheet : ::testing::Test {
    // Every item starts as '0' (no answer), and grid 0 is focused so that it is the active grid
    // and shows its current row.
    Sheet() : sheet(FixtureGrids(), QString(140, QLatin1Char('0'))) { sheet.FocusGrid(0); }
    // Moves returned by Type are ignored here; each test checks the ones it cares about.
    void TypeAll(const QString& keys) {
        for (QChar c : keys)
            sheet.Type(c);
    }
    ResponseSheet sheet;
};
} // namespace

TEST_F(Sheet, TypedDigitsLandOnTheItemsOfTheirRowsAndAdvance) {
    TypeAll("12121");
    // "12121" fills items 1-4 and then 6, because item 5 lives in grid 1. Items 5 and 7 keep '0',
    // which gives "1212010".
    EXPECT_EQ(sheet.Answers().left(7), "1212010"); // item 5 is in another grid
    EXPECT_EQ(sheet.CurrentRow(0), 6);
    // A mark's column equals the digit typed on its row.
    EXPECT_EQ(sheet.MarkAt(0, 1).column, 1);
    EXPECT_EQ(sheet.MarkAt(0, 2).column, 2);
    EXPECT_EQ(sheet.Type('3'), Move::Refused); // True/False takes 0..2
    EXPECT_EQ(sheet.Type('x'), Move::Refused);
    // Refused keys neither store nor advance.
    EXPECT_EQ(sheet.CurrentRow(0), 6);
    sheet.Up();
    EXPECT_EQ(sheet.MarkAt(0, 5).column, 1);
    EXPECT_EQ(sheet.Type('0'), Move::SameGrid); // "0" takes the mark away
    EXPECT_EQ(sheet.MarkAt(0, 5).column, 0);
    // AnswerOf takes a 1-based item number, and row 5 of grid 0 holds item 6.
    EXPECT_EQ(sheet.AnswerOf(6), '0');
}

TEST_F(Sheet, TheLastRowOfAGridLeadsToTheNextAndTheLastOfAllStays) {
    // Keys on rows 1-77 stay in grid 0. Only the key on the last row, 78, moves to the next grid.
    for (int row = 1; row < 78; ++row)
        ASSERT_EQ(sheet.Type('1'), Move::SameGrid);
    EXPECT_EQ(sheet.Type('2'), Move::OtherGrid);
    EXPECT_EQ(sheet.ActiveGrid(), 1);
    EXPECT_EQ(sheet.CurrentRow(1), 1);
    EXPECT_EQ(sheet.CurrentRow(0), 78); // kept for a return
    // Grid 0 leaves out items 5, 40 and 81-84, so its 78th row is item 80.
    EXPECT_EQ(sheet.AnswerOf(80), '2');
    EXPECT_TRUE(sheet.IsHighlighted(1, 1));
    EXPECT_FALSE(sheet.IsHighlighted(0, 78));

    // Up from row 1 of a grid moves to the row the earlier grid kept, not to its row 1.
    EXPECT_EQ(sheet.Up(), Move::OtherGrid); // row 1 back to the last row of the grid before
    EXPECT_EQ(sheet.ActiveGrid(), 0);
    EXPECT_EQ(sheet.CurrentRow(0), 78);
    EXPECT_EQ(sheet.Down(), Move::OtherGrid);

    // through the other grids to the very end
    TypeAll(QString(6, '1') + QString(34, '4') + QString(12, '3') + QString(5, '5'));
    // The keys fill grid 1 (6 items), grid 2 (34, digits up to 4), grid 3 (12) and grid 4 (5),
    // ending on row 1 of grid 5.
    EXPECT_EQ(sheet.ActiveGrid(), 5);
    for (int row = 1; row < 5; ++row)
        sheet.Type('5');
    // The key on the last row of the last grid is stored but has nowhere to advance, so the row
    // stays at 5.
    EXPECT_EQ(sheet.Type('4'), Move::StoredAtEnd);
    EXPECT_EQ(sheet.CurrentRow(5), 5);
    EXPECT_EQ(sheet.AnswerOf(140), '4');
    EXPECT_EQ(sheet.Down(), Move::Refused);
    // Every one of the 140 items now holds a nonzero code.
    EXPECT_EQ(sheet.Answers().count('0'), 0);
}

TEST_F(Sheet, UpOnTheFirstRowOfTheFirstGridIsRefused) {
    EXPECT_EQ(sheet.Up(), Move::Refused);
    // The refused move leaves the row unchanged.
    EXPECT_EQ(sheet.CurrentRow(0), 1);
}

TEST_F(Sheet, FocusKeepsEveryGridsRowAndOnlyTheFocusedGridShowsItsRow) {
    TypeAll("111");
    // Leaving a grid hides its highlight but keeps its current row (4 after three keys).
    sheet.LeaveGrid(0);
    EXPECT_FALSE(sheet.IsHighlighted(0, 4));
    sheet.FocusGrid(2); // Tab to a later grid: its own row
    EXPECT_TRUE(sheet.IsHighlighted(2, 1));
    sheet.Down();
    sheet.LeaveGrid(2);
    sheet.FocusGrid(0);
    EXPECT_TRUE(sheet.IsHighlighted(0, 4));
    // Grid 2 kept the row Down moved it to while it was focused.
    EXPECT_EQ(sheet.CurrentRow(2), 2);
    sheet.LeaveGrid(2); // a late focus-out of a grid no longer active changes nothing
    EXPECT_TRUE(sheet.IsHighlighted(0, 4));
}

// Stored codes that have no column in their grid are kept and flagged, not cleared.
TEST(ResponseSheetMarks, ACodeWithoutAColumnIsFlaggedAndSavedUnlessRetyped) {
    QString answers(140, QLatin1Char('0'));
    answers[0] = '4'; // True/False item: no column 4
    answers[1] = '2';
    answers[2] = ' ';   // not a code at all
    answers[130] = '5'; // item 131, five choices: column 5
    // Item 119 is in grid 3, whose kind takes 0-4, so '5' has no column there.
    answers[118] = '5'; // item 119, four numbered choices
    ResponseSheet sheet(FixtureGrids(), answers);
    sheet.FocusGrid(0);
    const auto first = sheet.MarkAt(0, 1);
    EXPECT_TRUE(first.invalid);
    EXPECT_EQ(first.shown, '4');
    EXPECT_EQ(sheet.MarkAt(0, 2).column, 2);
    EXPECT_EQ(sheet.MarkAt(0, 3).shown, '?');
    // Item 131 is in grid 4, whose kind takes 0-5, so '5' is a valid column there.
    EXPECT_EQ(sheet.MarkAt(4, 1).column, 5);
    EXPECT_TRUE(sheet.MarkAt(3, 1).invalid);
    EXPECT_EQ(sheet.Answers(), answers); // nothing dropped by showing it

    // The model reads the sheet each time it is asked, so later keys show in it without rebuilding
    // it.
    ResponseGridModel model(sheet, 0);
    sheet.Down(); // row 1 is drawn as a normal row again
    // The flagged code is drawn as its own text in the first answer column.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "4");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::BackgroundRole).value<QColor>(),
              ResponseGridModel::InvalidBackground);
    sheet.Up();
    // Retyping a valid digit on the flagged row replaces the code and clears the flag.
    sheet.Type('1');
    EXPECT_FALSE(sheet.MarkAt(0, 1).invalid);
    // A valid mark is drawn as "X" in the column equal to its code.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "X");
}

TEST(ResponseGridModel, DrawsTheSheetAndRedrawsTheRowsAKeyChanged) {
    QString answers(140, QLatin1Char('0'));
    answers[84] = '3'; // item 85, first of the Rare/Never grid
    ResponseSheet sheet(FixtureGrids(), answers);
    ResponseGridModel grid0(sheet, 0), grid2(sheet, 2);
    // Column 0 is "Num" and column n shows code n, so a kind taking 0-2 has 3 columns and one
    // taking 0-4 has 5; code 0 has no column.
    EXPECT_EQ(grid0.columnCount(), 3);
    EXPECT_EQ(grid2.columnCount(), 5);
    EXPECT_EQ(grid2.rowCount(), 34);
    EXPECT_EQ(grid2.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Num");
    EXPECT_EQ(grid2.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "4");
    EXPECT_EQ(grid2.data(grid2.index(0, 0), Qt::DisplayRole).toString(), "85.");
    EXPECT_EQ(grid2.data(grid2.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_EQ(grid2.data(grid2.index(0, 3), Qt::DisplayRole).toString(), "X");
    // A marked cell is drawn on green, and a cell with no mark is drawn empty.
    EXPECT_EQ(grid2.data(grid2.index(0, 3), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(grid2.data(grid2.index(0, 2), Qt::DisplayRole).toString(), "");

    // Connected before FocusGrid, so focus changes are recorded as well as keys.
    std::vector<std::pair<int, int>> changed; // rows given to dataChanged
    QObject::connect(&grid0, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         changed.push_back({from.row(), to.row()});
                     });
    sheet.FocusGrid(0);
    // Answer cells of the focused row are cyan, while its Num cell stays white.
    EXPECT_EQ(grid0.data(grid0.index(0, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(0, 255, 255));
    EXPECT_EQ(grid0.data(grid0.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    sheet.Type('2');
    EXPECT_EQ(grid0.data(grid0.index(0, 2), Qt::DisplayRole).toString(), "X");
    EXPECT_EQ(grid0.data(grid0.index(1, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(0, 255, 255));
    // Each dataChanged covers a single row, and typing on row 1 touches only that row and row 2.
    EXPECT_GE(changed.size(), 2u);
    for (const auto& [from, to] : changed)
        EXPECT_TRUE(from == to && to <= 1); // rows 1 and 2 only
}

TEST(AnswerSheetSteps, ScannedAnswersEndingInBlanksWarnAndReadAsNoAnswer) {
    // 130 answers followed by 10 blanks, as a scan that stopped early would leave them.
    const QString scanned = QString(130, '1') + QString(10, ' ');
    const auto fromScan = AnswerSheetSteps::AnswersForGrid(scanned, true);
    EXPECT_TRUE(fromScan.scanWarning);
    EXPECT_EQ(fromScan.answers, QString(130, '1') + QString(10, '0'));
    // A full scan without blanks gives no warning.
    EXPECT_FALSE(AnswerSheetSteps::AnswersForGrid(QString(140, '1'), true).scanWarning);
    const auto typed = AnswerSheetSteps::AnswersForGrid(scanned, false);
    EXPECT_FALSE(typed.scanWarning);
    // Typed answers are passed through as they are, blanks included.
    EXPECT_EQ(typed.answers, scanned);
}

TEST(AnswerSheetSteps, SaveWritesTheAnswersAfterTheDiskCheck) {
    // The station starts with two records; StartNewClient adds a third, which becomes the current
    // one.
    AnswerSheetStation station(2);
    station.StartNewClient();
    ScriptedPrompts prompts;
    const QString answers = QString(70, '1') + QString(70, '2');
    EXPECT_EQ(AnswerSheetSteps::SaveResponses(station.state, prompts, answers),
              AnswerSheetSteps::WriteOutcome::Written);
    EXPECT_EQ(station.state.RecordCount, 3);
    const QByteArray file = ReadBytes(station.disk.ClientFile());
    // Three records filling 3*259 bytes shows that each record takes 259 bytes on disk.
    ASSERT_EQ(file.size(), 3 * 259);
    EXPECT_EQ(file.mid(2 * 259, 259), station.state.Current().Bytes());
    // Within a record, the 140 answer characters start at byte 117.
    EXPECT_EQ(file.mid(2 * 259 + 117, 140), answers.toLatin1());
    // A write that succeeds asks nothing.
    EXPECT_TRUE(prompts.asked.empty());
}

TEST(AnswerSheetSteps, ADiskThatIsNoLongerTheSameGetsNothing) {
    AnswerSheetStation station(2);
    station.state.CurrentClient = 1;
    const QByteArray before = ReadBytes(station.disk.ClientFile());
    // A serial that differs from the disk's own makes the save treat the disk as a different one.
    station.state.StartDiskSerial = "OTHER";
    ScriptedPrompts prompts;
    EXPECT_EQ(AnswerSheetSteps::SaveResponses(station.state, prompts, QString(140, '2')),
              AnswerSheetSteps::WriteOutcome::DiskRejected);
    EXPECT_EQ(ReadBytes(station.disk.ClientFile()), before);
    ASSERT_EQ(prompts.asked.size(), 2u);
    // Of the two prompts, only the second is checked: the disk-not-found notice.
    EXPECT_EQ(prompts.asked[1].title, "Data Disk Not Found");
}

TEST(AnswerSheetSteps, AFailedWriteIsReportedRetriedAndOtherwiseUndoneInMemory) {
    MountedDisk mount(64);
    if (!mount.Available()) {
        // When ServicesRequired is set, a missing mount is a failure instead of a skip.
        if (ServicesRequired()) FAIL() << "a tmpfs mount is needed";
        GTEST_SKIP() << "needs root to mount a read-only disk";
    }
    AnswerSheetStation station(1);
    const QString diskPath = mount.Path() + "/disk";
    InitDataDisk(diskPath, 'A');
    WriteBytes(diskPath + "/DATA401.QOR", SampleRecord(1).Bytes());
    station.state.DataDiskPath = diskPath;
    station.state.ClientFilePath = diskPath + "/DATA401.QOR";
    LoadClientTable(station.state);
    ScriptedPrompts quiet;
    // Reading the serial from the mounted disk makes the disk check pass, so the failure comes
    // from the read-only write alone.
    station.state.StartDiskSerial = ReadDiskSerial(station.state, quiet);
    const ClientRecord before = station.state.Current();
    ASSERT_TRUE(mount.SetReadOnly(true));

    ScriptedPrompts prompts;
    // The first failure is answered with Retry, which fails again, and the second with Cancel,
    // which gives two prompts in all.
    prompts.Then(PromptService::Answer::Retry).Then(PromptService::Answer::Cancel);
    EXPECT_EQ(AnswerSheetSteps::SaveResponses(station.state, prompts, QString(140, '2')),
              AnswerSheetSteps::WriteOutcome::Failed);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].title, AnswerSheetSteps::WriteFailedTitle);
    // After the cancelled write, the in-memory record is back as it was before the save.
    EXPECT_EQ(station.state.Current(), before);

    // Retry after the disk was made writable again succeeds.
    struct Unlock : PromptService {
        MountedDisk& m;
        explicit Unlock(MountedDisk& mm) : m(mm) {}
        // Called when the first write fails: it makes the disk writable before answering Retry, so
        // the retried write succeeds.
        Answer Ask(const QString&, const QString&, Buttons, Icon) override {
            m.SetReadOnly(false);
            return Answer::Retry;
        }
        void Beep() override {}
    } unlock(mount);
    EXPECT_EQ(AnswerSheetSteps::SaveResponses(station.state, unlock, QString(140, '2')),
              AnswerSheetSteps::WriteOutcome::Written);
    // Record 1 is the only record, so its answers sit at bytes 117-256 of the file.
    EXPECT_EQ(ReadBytes(station.state.ClientFilePath).mid(117, 140), QByteArray(140, '2'));
}

TEST(AnswerSheetSteps, CancelForgetsANewClientButNotAnExistingOne) {
    AnswerSheetStation station(2);
    // With two records present, the new client takes slot 3.
    station.StartNewClient();
    station.state.StepAccepted = true;
    AnswerSheetSteps::CancelResponses(station.state);
    EXPECT_FALSE(station.state.StepAccepted);
    EXPECT_EQ(station.state.CurrentClient, 1);
    // Cancelling a new client clears its slot and sets the current client back to 1.
    EXPECT_TRUE(station.state.ClientTable[3].IsBlank());

    station.state.CurrentClient = 2;
    station.state.EditMode = true;
    const ClientRecord before = station.state.Current();
    // For an existing client in edit mode, cancel keeps the client and its record and only leaves
    // edit mode.
    AnswerSheetSteps::CancelResponses(station.state);
    EXPECT_EQ(station.state.CurrentClient, 2);
    EXPECT_EQ(station.state.Current(), before);
    EXPECT_FALSE(station.state.EditMode);
}
