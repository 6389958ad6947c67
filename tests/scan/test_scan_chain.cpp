// End to end: a filled sheet fed through SANE's pnm device, read, reviewed in the real
// identification, court-history and response-grid windows by keystrokes, saved, and the record
// on disk byte for byte. Doubtful fields are shown to staff.
#include "SaneTestConfig.h"
#include "ScanTestSupport.h"
#include "intake/IntakeStation.h"
#include "intake/WindowDriver.h"
#include "intake/frmClientInfo.h"
#include "intake/frmCourtHistory.h"
#include "scan/ScanChain.h"
#include "shell/KeyboardKit.h"
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// An intake station that starts with two records, so one saved scan makes RecordCount 3. The
// station's question bank is copied into its own folder, so the chain works on a private copy.
struct ScanStation : IntakeStation {
    ScanStation() : IntakeStation(2) {
        state.QuestionBankPath = stationDir.filePath("qor2.db");
        QFile::copy(QDir(StationDir()).filePath("qor2.db"), state.QuestionBankPath);
    }
    // Draws the sheet from spec and saves it as page.ppm in the station folder, replacing any
    // earlier page. It returns a pnm device that delivers that page.
    std::unique_ptr<ScannerSource> Scanner(const SyntheticSheetSpec& spec) {
        const QString page = stationDir.filePath("page.ppm");
        MakeSyntheticSheet(StationRows(), spec).save(page, "PPM");
        EnsureSaneConfig();
        return MakeSaneScanner({"pnm:0", {{"filename", page}}});
    }
    // Records every prompt shown, so the tests can count and inspect them, and hands back the
    // answers queued beforehand.
    WindowPrompts prompts;
};

// Accepts a window the way a user does: focus the first menu button, then press Enter.
void PressOk(QWidget* window) {
    KeyboardKit::Of(window)->MenuChoice(0)->setFocus();
    Type(window, "{Enter}");
}
} // namespace

TEST(ScanChain, ScannedSheetIsReviewedAndSavedByteForByte) {
    ScanStation st;
    SyntheticSheetSpec spec;
    MarkValues(spec, SampleValues());
    spec.rotation = 0.7;
    spec.noise = 10;
    auto scanner = st.Scanner(spec);
    st.prompts.QueueAnswer(PromptService::Answer::Ok); // "QOR Test Scan": the sheet is in
    // The script answers each modal window in the order it opens. Finished() below checks that
    // every step ran.
    ModalScript script;
    // Name and Enter, licence and Enter, then Enter again on the focused OK button.
    script.Then("frmScanInfo", [](QWidget* w) { Type(w, "Pat Doe{Enter}D1234{Enter}{Enter}"); })
        .Then("frmClientInfo", [&](QWidget* w) {
            auto* info = static_cast<frmClientInfo*>(w);
            EXPECT_EQ(static_cast<QLineEdit*>(info->FieldWidget(IdField::SSN))->text(), "123-45-6789");
            EXPECT_FALSE(info->FieldWidget(IdField::SSN)->property("scanDoubtful").toBool());
            info->FieldWidget(IdField::Dob)->setFocus(); // left empty by the scan: typed from the sheet
            Type(w, "03/15/1961{Enter}");
            PressOk(w);
        })
        .Then("frmCourtHistory", [](QWidget* w) { PressOk(w); })
        .Then("frmNewEntry", [](QWidget* w) { PressOk(w); });
    // Runs the whole chain: insert box, scan, read, then the scripted review windows and the save.
    RunScanAnswerSheet(st.state, st.prompts, nullptr, scanner.get());
    EXPECT_TRUE(script.Finished());
    // The two starting records plus the new client.
    ASSERT_EQ(st.state.RecordCount, 3);

    ClientRecord expected;
    const QDate today = QDate::currentDate();
    // The eight counts marked as 10203040 land in order in PriorDUI through DrugArrests as 1, 0,
    // 2, 0, 3, 0, 4, 0. The sheet's N12 becomes .12, and the staff's N09 becomes .09.
    const std::pair<Field, QString> fields[] = {
        {Field::Name, "Pat Doe"}, {Field::DOB, "03/15/1961"}, {Field::Age, QString::number(today.year() - 1961)},
        {Field::Gender, "2"}, {Field::Race, "7"}, {Field::Marital, "5"}, {Field::Education, "3"},
        {Field::SSN, "123-45-6789"}, {Field::DLNumber, "D1234"}, {Field::TestDate, today.toString("MM/dd/yyyy")},
        {Field::PriorDUI, "1"}, {Field::COSupervision, "0"}, {Field::Reckless, "2"}, {Field::SSSuspend, "0"},
        {Field::MViolations, "3"}, {Field::Accidents, "0"}, {Field::AlcoholArrests, "4"}, {Field::DrugArrests, "0"},
        {Field::TotalArrests, "0"}, {Field::DateOfPresentArrest, "04/15/1909"}, {Field::BAC, ".12"},
        {Field::StPriorDUI, "1"}, {Field::StBAC, ".09"}, {Field::Answers, SampleValues().answers},
        {Field::Reserved257, "0"}, {Field::NamesDeleted, "0"}};
    for (const auto& [field, text] : fields) expected.Set(field, text);
    const QByteArray disk = st.FileBytes();
    // The file grew by exactly one fixed-size record. The record starting at offset 2 × Size is
    // compared byte for byte with the one built from the expected fields.
    ASSERT_EQ(disk.size(), 3 * ClientRecord::Size);
    EXPECT_EQ(disk.mid(2 * ClientRecord::Size).toStdString(), expected.Bytes().toStdString());
    EXPECT_EQ(st.prompts.AskedSoFar().size(), 1u); // a clean sheet raises no doubt
}

TEST(ScanChain, DoubtfulFieldsAreColouredAndNamed) {
    ScanStation st;
    SyntheticSheetSpec spec;
    SheetValues v = SampleValues();
    MarkValues(spec, v);
    // Each extra mark is {row, bubble, darkness}. Together they make SSN, court item 2 and answer
    // item 7 doubtful on an otherwise clean sheet.
    spec.marks.push_back({ScanLayout::SsnFirst + 4, 9, 200});     // SSN: a second mark in column 5
    spec.marks.push_back({ScanLayout::CountFirst + 1, 5, 200});   // court item 2: two marks
    spec.marks.push_back({ScanLayout::AnswerFirst + 6, 0, 126});  // item 7: a faint second mark
    auto scanner = st.Scanner(spec);
    st.prompts.QueueAnswer(PromptService::Answer::Ok);
    st.prompts.QueueAnswer(PromptService::Answer::Ok); // the review prompt of each window
    st.prompts.QueueAnswer(PromptService::Answer::Ok);
    ModalScript script;
    script.Then("frmScanInfo", [](QWidget* w) { Type(w, "Pat Doe{Enter}D1234{Enter}{Enter}"); })
        .Then("frmClientInfo", [](QWidget* w) {
            auto* info = static_cast<frmClientInfo*>(w);
            // The doubt is shown two ways: a widget property and the doubt colour on the field's
            // base. Gender, which was marked once, carries no flag.
            EXPECT_TRUE(info->FieldWidget(IdField::SSN)->property("scanDoubtful").toBool());
            EXPECT_EQ(info->FieldWidget(IdField::SSN)->palette().color(QPalette::Base), ScanDoubts::Colour());
            EXPECT_FALSE(info->FieldWidget(IdField::Gender)->property("scanDoubtful").toBool());
            // Closing the window cancels the identification review.
            w->close();
        })
        .Then("frmScanInfo", [](QWidget*) {}); // not reached: cancelling the review ends the scan
    RunScanAnswerSheet(st.state, st.prompts, nullptr, scanner.get());
    // asked[0] is the insert-sheet box. asked[1] is the review prompt, which names the doubtful
    // fields by their on-screen labels.
    const auto& asked = st.prompts.AskedSoFar();
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Scan Review");
    EXPECT_TRUE(asked[1].text.contains("Social Security #")) << asked[1].text.toStdString();
    // The cancelled review leaves both the record count and the file at the two starting records.
    EXPECT_EQ(st.state.RecordCount, 2);
    EXPECT_EQ(st.FileBytes().size(), 2 * ClientRecord::Size);
}
