// The scan procedure from the name window to the review chain, with the real SANE pnm device,
// the real bank copied into a temporary station folder, and a scripted user. The windows are a
// recording stand-in here (the window tests drive the real ones).
#include "SaneTestConfig.h"
#include "ScanTestSupport.h"
#include "scan/ScanProcedure.h"
#include "shell/IniFile.h"
#include "shell/ProgramState.h"

#include <gtest/gtest.h>

namespace {
struct RecordingWindows : ScanWindows {
    ProgramState* state = nullptr;
    bool acceptInfo = true, acceptClient = true, acceptCourt = true;
    int infoShown = 0, clientShown = 0, courtShown = 0, answersShown = 0;
    // Captures the review data and the edit-mode flags at the moment the identification review
    // opens, because the procedure clears ScanEditMode before Run returns.
    bool scanEditModeInReview = false;
    ScanReview seen;
    bool ScanInformation(QString& name, QString& licence) override {
        ++infoShown;
        name = QStringLiteral("Pat Doe");
        licence = QStringLiteral("D123-4567");
        return acceptInfo;
    }
    bool ReviewClientInfo(const ScanReview& r) override {
        ++clientShown;
        seen = r;
        scanEditModeInReview = state->ScanEditMode && !state->EditMode;
        // Makes a current new client numbered one past the existing records (3 here) with an
        // answer field of 140 zeros. The answers the procedure stores can then be checked in
        // ClientTable[3].
        if (acceptClient) { // as the identification window does for a new client
            state->CurrentClient = int16_t(state->RecordCount + 1);
            state->Current().Set(Field::Answers, QString(140, QLatin1Char('0')));
        }
        return acceptClient;
    }
    bool ReviewCourtHistory(const ScanReview&) override { ++courtShown; return acceptCourt; }
    void ReviewAnswers(const ScanReview&) override { ++answersShown; }
};

// A temporary station folder with a copy of the bank and two records already counted, so a new
// client becomes number 3.
struct Station {
    QTemporaryDir dir;
    ProgramState state;
    Station() {
        QFile::copy(QDir(StationDir()).filePath(QStringLiteral("qor2.db")), dir.filePath(QStringLiteral("qor2.db")));
        state = ProgramState::ForStation(dir.path());
        state.RecordCount = 2;
    }
    // Path of raw.bmp, the raw copy of the last acquired image that the procedure keeps in the
    // station folder.
    QString Raw() const { return state.StationFile(QStringLiteral("raw.bmp")); }
};

// Writes a sheet marked with values as a PPM in dir. omitReference leaves out the reference box so
// registration fails.
QString SheetPpm(const QTemporaryDir& dir, const char* name, const SheetValues& values, bool omitReference = false) {
    SyntheticSheetSpec spec;
    MarkValues(spec, values);
    spec.omitReferenceBox = omitReference;
    const QString path = dir.filePath(QLatin1String(name));
    MakeSyntheticSheet(StationRows(), spec).save(path, "PPM");
    return path;
}

std::unique_ptr<ScannerSource> Pnm(const QString& file) {
    EnsureSaneConfig();
    return MakeSaneScanner({QStringLiteral("pnm:0"), {{QStringLiteral("filename"), file}}});
}
} // namespace

TEST(ScanProcedure, ScansReadsReviewsAndStoresTheAnswers) {
    Station st;
    auto scanner = Pnm(SheetPpm(st.dir, "a.ppm", SampleValues()));
    ScriptedPrompts prompts;
    prompts.Then(PromptService::Answer::Ok);
    RecordingWindows windows;
    windows.state = &st.state;
    // The reading date is passed in, so the age derived from the marked birth date is fixed at 65.
    ScanProcedure(st.state, prompts, *scanner, windows).Run(QDate(2026, 3, 1));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, "QOR Test Scan");
    // The prompt text joins its two lines with a bare carriage return.
    EXPECT_EQ(prompts.asked[0].text, "Insert answer sheet for Pat Doe\r(face down, top first) into scanner.");
    EXPECT_EQ(windows.seen.name, "Pat Doe");
    EXPECT_EQ(windows.seen.licence, "D123-4567");
    EXPECT_EQ(windows.seen.reading.SSN, "123-45-6789");
    EXPECT_EQ(windows.seen.reading.Age, "65");
    // The review ran with scan edit mode set and ordinary edit mode off. After Run, scan edit mode
    // is cleared again.
    EXPECT_TRUE(windows.scanEditModeInReview);
    EXPECT_EQ(windows.answersShown, 1);
    EXPECT_EQ(st.state.ClientTable[3].Trimmed(Field::Answers), SampleValues().answers);
    EXPECT_FALSE(st.state.ScanEditMode);
    // The raw copy is saved at the scanned frame size.
    EXPECT_EQ(QImage(st.Raw()).size(), QSize(850, 1400));
}

TEST(ScanProcedure, CancelledStepsEndTheScanQuietly) {
    Station st;
    const QString file = SheetPpm(st.dir, "a.ppm", SampleValues());
    // Each case cancels one step. scans says whether acquisition happened (raw.bmp written), and
    // courts how often the court-history review appears.
    struct Case { const char* what; bool info; PromptService::Answer insert; bool client; int scans, courts; } cases[] = {
        {"name window cancelled", false, PromptService::Answer::Ok, true, 0, 0},
        {"insert-sheet box cancelled", true, PromptService::Answer::Cancel, true, 0, 0},
        {"identification review cancelled", true, PromptService::Answer::Ok, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's raw.bmp so its presence reflects only this run.
        QFile::remove(st.Raw());
        auto scanner = Pnm(file);
        ScriptedPrompts prompts;
        prompts.Then(c.insert);
        RecordingWindows windows;
        windows.state = &st.state;
        windows.acceptInfo = c.info;
        windows.acceptClient = c.client;
        ScanProcedure(st.state, prompts, *scanner, windows).Run();
        EXPECT_EQ(QFile::exists(st.Raw()), c.scans == 1); // the scanner was not touched
        EXPECT_EQ(windows.courtShown, c.courts);
        EXPECT_EQ(windows.answersShown, 0);
        // The insert-sheet box appears only after the name window is accepted.
        EXPECT_EQ(prompts.asked.size(), c.info ? 1u : 0u);
    }
}

// The test backend ends its read with a cancel status, so acquisition fails with 20080. The
// procedure shows that as a Twain Error, then still reads the null image, which has no anchor.
// That makes three prompts in all.
TEST(ScanProcedure, ScannerFailureShowsTwainErrorThenTheRegistrationMessage) {
    Station st;
    EnsureSaneConfig();
    auto scanner = MakeSaneScanner({QStringLiteral("test:0"),
                                    {{QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_CANCELLED")}}});
    ScriptedPrompts prompts;
    prompts.Then(PromptService::Answer::Ok);
    RecordingWindows windows;
    windows.state = &st.state;
    ScanProcedure(st.state, prompts, *scanner, windows).Run();
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].title, "Twain Error");
    EXPECT_EQ(prompts.asked[1].text, "Error '20080, Twain Canceled by user or unknown causes.");
    EXPECT_EQ(prompts.asked[2].title, "Scan Error");
    EXPECT_EQ(prompts.asked[2].text, "Anchor Box not found\rAborting scan.");
    EXPECT_EQ(windows.clientShown, 0);
}

// The first run reads a good sheet but cancels at the client review. The second sheet lacks its
// reference box and stops before any review.
TEST(ScanProcedure, SheetWithoutReferenceBoxIsRefusedAndRawImageIsTheLastScan) {
    Station st;
    SheetValues other = SampleValues();
    other.ssn = QStringLiteral("987654321");
    const QString first = SheetPpm(st.dir, "a.ppm", SampleValues());
    const QString second = SheetPpm(st.dir, "b.ppm", other, /*omitReference=*/true);
    for (const QString& file : {first, second}) {
        auto scanner = Pnm(file);
        ScriptedPrompts prompts;
        prompts.Then(PromptService::Answer::Ok);
        RecordingWindows windows;
        windows.state = &st.state;
        // Cancelling the review keeps the first scan from storing a client.
        windows.acceptClient = false;
        ScanProcedure(st.state, prompts, *scanner, windows).Run();
        if (file == second) {
            ASSERT_EQ(prompts.asked.size(), 2u);
            EXPECT_EQ(prompts.asked[1].text, "Reference Box not found\rAborting scan.");
            EXPECT_EQ(windows.clientShown, 0);
        }
    }
    // Two scans in a row leave the second sheet's raw.bmp.
    EXPECT_EQ(QImage(st.Raw()).convertToFormat(QImage::Format_RGB888), QImage(second).convertToFormat(QImage::Format_RGB888));
}

// With ScanFolder set, the station scanner draws pages from that folder, newest first. A page that
// was read is found afterwards under read/. When no page is left, acquisition fails with 20006.
TEST(FolderScanner, TakesTheNewestPageOnceAndSaysWhenNoneWaits) {
    Station st;
    QTemporaryDir inbox;
    IniFile::WriteProfileString(st.state.SettingsPath(), "Options", "ScanFolder", inbox.path());
    auto scanner = MakeStationScanner(st.state);
    EXPECT_EQ(scanner->Check().availability, ScannerSource::Availability::Ready);
    SheetValues older = SampleValues();
    older.ssn = QStringLiteral("111111111");
    SheetPpm(inbox, "OLD.PPM", older); // scanners that save in capitals are read too
    SyntheticSheetSpec spec;
    MarkValues(spec, SampleValues());
    ASSERT_TRUE(MakeSyntheticSheet(StationRows(), spec).save(inbox.filePath("new.png")));
    {
        QFile f(inbox.filePath("new.png"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Sets the modification time 5 seconds ahead so new.png is strictly newer than OLD.PPM,
        // whatever the file system's timestamp resolution.
        f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    }
    ScriptedPrompts prompts;
    prompts.Then(PromptService::Answer::Ok);
    RecordingWindows windows;
    windows.state = &st.state;
    ScanProcedure(st.state, prompts, *scanner, windows).Run();
    // The SSN shows which page was taken: the older page would read 111-11-1111.
    EXPECT_EQ(windows.seen.reading.SSN, "123-45-6789");
    EXPECT_TRUE(QFile::exists(inbox.filePath("read/new.png")));
    // The older page is next; then nothing is waiting.
    EXPECT_EQ(scanner->Acquire().errorNumber, 0);
    const auto none = scanner->Acquire();
    EXPECT_EQ(none.errorNumber, 20006);
    EXPECT_EQ(TwainErrorMessage(none.errorNumber), "Error '20006, File not present - abort.");
}

// Without the bank the reading fails after the scan. The message starts with the bank's error
// number and a carriage return.
TEST(ScanProcedure, MissingQuestionBankEndsTheScanWithItsError) {
    Station st;
    QFile::remove(st.state.QuestionBankPath);
    auto scanner = Pnm(SheetPpm(st.dir, "a.ppm", SampleValues()));
    ScriptedPrompts prompts;
    prompts.Then(PromptService::Answer::Ok);
    RecordingWindows windows;
    windows.state = &st.state;
    ScanProcedure(st.state, prompts, *scanner, windows).Run();
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].title, "Scan Error");
    EXPECT_TRUE(prompts.asked[1].text.startsWith("Question bank error 3024\r")) << prompts.asked[1].text.toStdString();
    EXPECT_EQ(windows.clientShown, 0);
    EXPECT_TRUE(QFile::exists(st.Raw())); // the raw copy was kept before reading
}
