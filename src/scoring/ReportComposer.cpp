/*
 * Composes the whole plain-text report as one string, with '\n' after each line and a line holding
 * a form feed at each page break. Composer builds the current line in line_ with Sp, At and Put,
 * and End appends it to out_. lineCount_ is a separate tally that sections raise by hand, and
 * EnsureRoom, StartPage and PrintFooter measure it against 58-line pages. Full writes the header
 * sections and then either the invalid-test pages or the scale paragraphs, with the classification
 * after scale 1, significant items, section 3, signature and responses. It then adds the optional
 * summary and client pages. The free functions at the end supply the classification tests the
 * sections share.
 */
#include "scoring/ReportComposer.h"

#include "scoring/Classification.h"
#include "scoring/ScoringFiles.h"
#include "scoring/ScoringMath.h"
#include "shell/Publisher.h"

#include <algorithm>

using ScoringMath::IsBetween;
using ScoringMath::Val;

// The returned lines are the publisher line from PublisherFor, a fixed edition notice and the
// rights line, used by PrintFooter.
PublisherLines FooterLinesFor(QChar variant) {
    // The same identity the main window and the about window show for this disk.
    const PublisherIdentity& who = PublisherFor(variant);
    return {QStringLiteral("       ") + who.name + QStringLiteral(", ") + who.address,
            QStringLiteral("     QOR-II, 2nd edition (c) 1996, 2004. Scored with the sample norms of 2026."),
            QStringLiteral("ALL RIGHTS RESERVED.")};
}

QString SummaryNotice() {
    return QStringLiteral("Confidential: valid only with the full QOR-II report of this client.");
}

namespace {

// This is the page length as measured by lineCount_, not by the number of End calls.
constexpr int kPageLines = 58;

// A negative count gives an empty string, so padding computed from a field that is too long adds
// nothing.
QString Spaces(qsizetype n) { return QString(std::max<qsizetype>(n, 0), QLatin1Char(' ')); }
// A number as the report prints it: a leading space in place of a plus sign.
QString Num(int n) { return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n); }

// Composes one report. LineCount changes only where the layout counts a line, never by
// itself; the page rules depend on exactly those counts.
class Composer {
public:
    explicit Composer(const ReportInput& in)
        : in_(in), r_(in.result), t_(in.texts), name_(in.client.Trimmed(Field::Name)) {}

    QString Full();

private:
    // Line building. "After n spaces": Sp(n) at the start of a line. "At column n": At(n),
    // which moves to the next physical line when the line already reaches that column.
    Composer& Sp(int n) { line_ += Spaces(n); return *this; }
    // Columns are 1-based. For example, with 10 characters on the line, At(28) adds 17 spaces so
    // the next text starts at column 28. If the line already reaches the column, End() ends it
    // first and padding starts from column 1, and lineCount_ is not raised for the extra line.
    Composer& At(int column) {
        if (line_.size() >= column) End();
        line_ += Spaces(column - 1 - line_.size());
        return *this;
    }
    Composer& Put(const QString& text) { line_ += text; return *this; }
    void End() {
        out_ += line_;
        out_ += QLatin1Char('\n');
        line_.clear();
    }
    void Empty() { End(); }
    // The form feed is written as a line of its own, so it takes one line of the new page's count.
    void FormFeed() {
        line_ = QChar(12);
        End();
    }

    void StartPage();
    // A new page starts without a footer on the old one.
    void EnsureRoom(int n) {
        if (lineCount_ + n > kPageLines) StartPage();
    }
    void PrintFooter(int mode);

    void Title();
    void ClientBlock();
    void Notice();
    void Profile();
    void DsmStatement();
    void PriorHistory(bool fullForm);
    void ScaleParagraph(int s);
    void ClassificationParagraph();
    void SignificantItems();
    void SectionThree();
    void SignatureBlock();
    void Responses();
    void Summary();
    void ClientReport();
    QString InvalidReport();

    QString RiskCategory() const;
    QString SectionThreeAnswer(int item) const;
    QStringList Paragraph(const char* file, const QString& heading) const { return in_.paragraphs(file, heading); }
    const QString& ScaleName(int s) const { return t_.ScaleNames[size_t(s)]; }

    const ReportInput& in_;
    const ScoreResult& r_;
    const ReportTexts& t_;
    QString name_;
    QString out_;
    QString line_;
    int lineCount_ = 1;
    int pageNumber_ = 1;
};

// The header shows only the last digit of the page number (page 12 shows "-2-"); the count
// restarts at 2 for the form-feed line and the header.
void Composer::StartPage() {
    pageNumber_ += 1;
    FormFeed();
    Sp(7).Put(QStringLiteral("NAME: ") + name_);
    At(41).Put(QLatin1Char('-') + QString::number(pageNumber_ % 10) + QLatin1Char('-'));
    At(66).Put(QStringLiteral("QOR-II REPORT"));
    End();
    lineCount_ = 2;
}

void Composer::PrintFooter(int mode) {
    const int target = mode == 1 ? 57 : (lineCount_ >= 55 ? 55 : 54);
    while (lineCount_ < target) {
        Empty();
        ++lineCount_;
    }
    const PublisherLines lines = FooterLinesFor(in_.options.PublisherVariant);
    while (lineCount_ < kPageLines) {
        Put(lines.publisher).End();
        ++lineCount_;
        Put(lines.notice).End();
        ++lineCount_;
        if (lineCount_ < 57) {
            Empty();
            ++lineCount_;
        }
        Sp(32).Put(lines.rights).End();
        ++lineCount_;
    }
}

void Composer::Title() {
    Empty();
    At(28).Put(QStringLiteral("VARDANIA QORVANE-II")).End();
    At(28).Put(QStringLiteral("*********************************")).End();
    At(35).Put(QStringLiteral("CONFIDENTIAL REPORT")).End();
    Empty();
    Empty();
    lineCount_ += 5;
}

QString Composer::RiskCategory() const { return DuiRiskCategory(r_); }

// Each coded field is turned into a number with Val and then into a name with NameOf. Marital
// status is padded by 13 minus its length; for example "SINGLE" gets 7 spaces, so names of up to
// 13 characters end at the same column.
void Composer::ClientBlock() {
    const ClientRecord& c = in_.client;
    const QString marital = ReportTexts::NameOf(t_.MaritalNames, int(Val(c.Trimmed(Field::Marital))));
    const QString testDate = c.Trimmed(Field::TestDate);
    const QString dob = c.Trimmed(Field::DOB);
    Sp(7).Put(QStringLiteral("NAME: ") + name_);
    At(40).Put(QStringLiteral("AGE: ") + c.Trimmed(Field::Age));
    At(50).Put(Spaces(13 - marital.size()) + QStringLiteral("MARITAL STATUS: ") + marital).End();
    Sp(7).Put(QStringLiteral("RACE: ") + ReportTexts::NameOf(t_.RaceNames, int(Val(c.Trimmed(Field::Race)))));
    At(40).Put(QStringLiteral("SEX: ") + ReportTexts::NameOf(t_.GenderNames, int(Val(c.Trimmed(Field::Gender)))));
    At(55).Put(Spaces(10 - testDate.size()) + QStringLiteral("TODAY'S DATE: ") + testDate).End();
    Sp(7).Put(QStringLiteral("DATE OF BIRTH: ") + (dob == QLatin1String("N") ? QStringLiteral("N/A") : dob)).End();
    At(8).Put(QStringLiteral("EDUCATION (HIGHEST GRADE): ") +
              ReportTexts::NameOf(t_.EducationNames, int(Val(c.Trimmed(Field::Education)))))
        .End();
    Sp(7).Put(QStringLiteral("DRIVER'S LICENSE NUMBER: ") + c.Trimmed(Field::DLNumber));
    At(59).Put(QStringLiteral("---CLASSIFICATION---")).End();
    Sp(7).Put(QStringLiteral("SOCIAL SECURITY NUMBER : ") + c.Trimmed(Field::SSN));
    At(61).Put(RiskCategory()).End();
    At(38).Put(QStringLiteral("* * * * *")).End();
    lineCount_ += 8;
    // The extra blank line on an invalid test is counted as well.
    if (InvalidTest(r_)) {
        Empty();
        lineCount_ += 1;
    }
}

void Composer::Notice() {
    Sp(7).Put(QStringLiteral("QOR-II results  are  confidential  and  should  be  considered  working")).End();
    Sp(7).Put(QStringLiteral("hypotheses. No diagnosis or decision should be based solely upon QOR-II")).End();
    Sp(7).Put(QStringLiteral("results. The QOR-II is to be used in conjunction with experienced staff")).End();
    Sp(7).Put(QStringLiteral("judgment.")).End();
    Empty();
    lineCount_ += 5;
}

// Each scale row draws b + 1 stars followed by the last 40 - b characters of the 41-character
// ruler, with b = p * 10 / 25. For example, p = 75 gives b = 30, so 31 stars then 10 ruler
// characters. A scale with 5 or more omitted items prints "**" and a notice instead.
void Composer::Profile() {
    static const QString kRuler = QStringLiteral("-...............-...........-.......-...-");
    static const QString kDivider = QStringLiteral("-") + Spaces(15) + QStringLiteral("-") + Spaces(11) +
                                    QStringLiteral("-") + Spaces(7) + QStringLiteral("-") + Spaces(3) + QStringLiteral("-");
    static const QString kEdge = QStringLiteral("+---------------+-----------+-------+---+");
    bool notScored = false;
    Sp(7).Put(QStringLiteral("MEASURES") + Spaces(12) + QStringLiteral("%ile") + Spaces(6) +
              QStringLiteral("                QOR-II PROFILE"))
        .End();
    Sp(7).Put(QStringLiteral("--------") + Spaces(12) + QStringLiteral("----") + Spaces(6) + kEdge).End();
    Sp(37).Put(QStringLiteral("-   LOW RISK    -  MEDIUM   -PROBLEM-MAX-")).End();
    Sp(37).Put(kDivider).End();
    for (int s = 1; s <= 5; ++s) {
        const int p = std::clamp(r_.Percentile[s], 0, 99);
        Sp(7).Put(ScaleName(s));
        // Single-digit percentiles start one column later, so with Num's leading space every value
        // ends at column 30.
        At(p < 10 ? 29 : 28);
        if (r_.OmittedCount[s] < 5) {
            Put(Num(p));
            // The star marks either a truthfulness percentile of 90 or more, which flags every
            // scale, or a score raised by history.
            if (r_.Percentile[1] >= 90 || r_.RaisedByHistory[s] == 1) Put(QStringLiteral("*"));
            const int b = (p * 10) / 25;
            At(38).Put(QString(b + 1, QLatin1Char('*')) + kRuler.right(40 - b));
        } else {
            notScored = true;
            Put(QStringLiteral(" **"));
            At(38).Put(QStringLiteral("Scale not scored, insufficient answers"));
        }
        End();
        Sp(37).Put(s == 5 ? kEdge : kDivider).End();
    }
    const bool inaccurate = r_.Percentile[1] >= 90;
    Sp(7);
    if (notScored) Put(QStringLiteral("** Too many omitted items"));
    else if (inaccurate) Put(QStringLiteral("* These test results"));
    At(38).Put(QStringLiteral("0") + Spaces(15) + QStringLiteral("40") + Spaces(10) + QStringLiteral("70") + Spaces(6) +
               QStringLiteral("90 100"))
        .End();
    const QString title = QStringLiteral("----------- PERCENTILE SCORES -----------");
    if (notScored) {
        Sp(7).Put(QStringLiteral("   to score this scale")).At(38).Put(title).End();
    } else if (inaccurate) {
        Sp(7).Put(QStringLiteral("  are inaccurate")).At(38).Put(title).End();
    } else {
        if (r_.RaisedByHistory[2] == 1 || r_.RaisedByHistory[3] == 1 || r_.RaisedByHistory[4] == 1)
            Sp(7).Put(QStringLiteral("* Minimum Scale Score")).End();
        At(38).Put(title).End();
    }
    Empty();
    lineCount_ += (5 - 1) * 2 + 9;
}

// The dependent wording follows SubstanceDependent, so a past diagnosis on item 84 counts as well;
// only that branch raises the count by 7, the others by 5.
void Composer::DsmStatement() {
    QStringList lines;
    int counted = 5;
    if (SubstanceDependent(r_)) {
        lines = {QStringLiteral("According to DSM-IV screening criteria, as represented herein (p. 2), "),
                 QStringLiteral("this person meets the substance dependency criterion. In contrast, the"),
                 QStringLiteral("Alcohol Scale and Drugs Scale measure the severity of alcohol and"),
                 QStringLiteral("other drug abuse problems.")};
        counted = 7;
    } else if (r_.AbuseMet) {
        lines = {QStringLiteral("According to DSM-IV screening criteria, as represented herein, (p. 2),"),
                 QStringLiteral("this person meets the substance abuse disorder criterion. In contrast,"),
                 QStringLiteral("the Alcohol Scale and Drugs Scale measure the severity of alcohol and"),
                 QStringLiteral("other drug abuse problems.")};
    } else {
        lines = {QStringLiteral("According to DSM-IV screening criterion, as represented herein (p. 2),"),
                 QStringLiteral("this person does not meet the classification criteria for a substance"),
                 QStringLiteral("abuse or dependency disorder. However, the Alcohol and Drugs Scales"),
                 QStringLiteral("measure the severity of substance abuse problems.")};
    }
    // The block is centred on column 42 by its first line; for example, a 70-character line starts
    // at column 7.
    const int column = 42 - int(lines[0].size()) / 2;
    Empty();
    for (const QString& l : lines) At(column).Put(l).End();
    Empty();
    Empty();
    lineCount_ += counted;
}

void Composer::PriorHistory(bool fullForm) {
    std::array<QString, 10> value;
    for (int k = 1; k <= 9; ++k) {
        const QString& v = r_.CourtValue[k];
        // Court values of "-1" print as N/A, and single characters get a leading space so that
        // they align at column 66.
        value[k] = v == QLatin1String("-1") ? QStringLiteral("N/A") : v.size() == 1 ? QLatin1Char(' ') + v : v;
    }
    // The first four rows are replaced by the prior counts, right-justified to two characters,
    // with -1 shown as N/A.
    for (int k = 1; k <= 4; ++k)
        value[k] = r_.PriorCount[k] == -1 ? QStringLiteral("N/A") : QString::number(r_.PriorCount[k]).rightJustified(2);
    QString bac;
    // -100 and -200 are the stored codes for a BAC that is not available or refused. Otherwise the
    // staff value is used when it is numerically above 0, and the court value when it is not.
    if (r_.BacHundredths == -100) bac = QStringLiteral("N/A");
    else if (r_.BacHundredths == -200) bac = QStringLiteral("Refused");
    else bac = Val(r_.StaffValue[2]) > 0 ? r_.StaffValue[2] : r_.CourtValue[11];
    const QString& date = r_.CourtValue[10];
    // The full form prints a two-line header and the short summary form prints one line, yet the
    // count is always raised by 14.
    if (fullForm) {
        At(21).Put(QStringLiteral("PRIOR HISTORY: DEFENDANT/STAFF(*) PROVIDED")).End();
        At(21).Put(QStringLiteral("----- -------- ------------------ --------")).End();
    } else {
        At(27).Put(QStringLiteral("--------- -------- -----------")).End();
    }
    Sp(7).Put(QStringLiteral("Date of this arrest: ") +
              (date.startsWith(QLatin1Char('N')) ? QStringLiteral("N/A") : date));
    At(50).Put(QStringLiteral("BAC this arrest: ") + bac + r_.StaffMark[0]).End();
    Sp(7).Put(QStringLiteral("Number of Prior")).At(61).Put(QStringLiteral("Last 10 Years")).End();
    static const char* const kLabels[] = {
        "DUI convictions.....................................", "Court ordered supervisions for DUI..................",
        "Reckless driving convictions reduced from DUI.......", "Statutory summary suspensions (not DUI).............",
        "Moving violations...................................", "At fault accidents..................................",
        "Alcohol-related (not DUI) arrests...................", "Drug-related (not DUI) arrests......................",
        "Total number of arrests in lifetime................."};
    for (int k = 1; k <= 9; ++k) {
        Sp(12).Put(QLatin1String(kLabels[k - 1]));
        At(66).Put(value[k] + (k == 1 ? r_.StaffMark[1] : QString())).End();
    }
    Empty();
    lineCount_ += 14;
}

// The stored paragraph is picked by the risk range name, with ranges 2 and 4 split by percentile.
// For example, p = 60 in range 2 gives "MEDIUM-HIGH". The heading line itself is not counted.
void Composer::ScaleParagraph(int s) {
    const int p = r_.Percentile[s];
    const int range = RiskRange(p);
    QString heading = t_.RangeNames[size_t(range)];
    if (range == 2) heading = p <= 55 ? QStringLiteral("MEDIUM-LOW") : QStringLiteral("MEDIUM-HIGH");
    if (range == 4) heading = p <= 94 ? QStringLiteral("MAXIMUM-LOW") : QStringLiteral("MAXIMUM-HIGH");
    Sp(7).Put(ScaleName(s) + QStringLiteral(" SCALE: ") + t_.RangeLabels[size_t(range)] + QStringLiteral(" RISK RANGE"));
    At(61).Put(QStringLiteral("RISK PERCENTILE:") + QString::number(p)).End();
    const QStringList lines = Paragraph(ScoringFiles::ReportParagraphs[s], heading);
    // Scales other than Alcohol and Drugs are printed as stored, with a new page once the count
    // reaches 57.
    if (s != 2 && s != 4) {
        for (const QString& l : lines) {
            Sp(8).Put(l).End();
            if (++lineCount_ >= 57) StartPage();
        }
        return;
    }
    // The Alcohol and Drugs paragraphs are joined into one text so that the added sentence can be
    // re-cut with them at width 70.
    QString text;
    for (const QString& l : lines) text += l + QLatin1Char(' ');
    const QString scale = s == 2 ? QStringLiteral("Alcohol") : QStringLiteral("Drugs");
    // A low score (0 to 39) with dependency met adds an inquiry note, and a high score (70 to 100)
    // without dependency adds a risk note; scores from 40 to 69 add nothing.
    if (IsBetween(p, 0, 39) && r_.DependencyMet)
        text += QStringLiteral(" Check if this person is a recovering substance (alcohol and/or drugs) ") +
                QStringLiteral("abuser. If the Truthfulness Scale score is below the 90th percentile and the ") +
                QStringLiteral("person is not recovering, then they meet the DSM-IV criteria for dependency.") +
                QStringLiteral(" The low ") + scale +
                QStringLiteral(" Scale score represents an area of inquiry that could be explored in interview.");
    else if (IsBetween(p, 70, 100) && !r_.DependencyMet)
        text += QStringLiteral(" Although this person does not meet the DSM-IV dependency criteria, their ") +
                QStringLiteral("scale score indicates that the person does represent a substance use risk. ") +
                QStringLiteral("The severity of this client's ") + scale +
                QStringLiteral(" Scale score is an area of inquiry that should be explored in interview. ") +
                QStringLiteral("The severity of this person's score reflects problematic substance use.");
    for (const QString& l : ParagraphLayout::CutScaleParagraph(text)) {
        Sp(8).Put(l).End();
        if (++lineCount_ >= kPageLines) StartPage();
    }
}

// Omission lines are fixed and counted as 4 with the blank line. Otherwise each cut line starts at
// column 7, and continuation lines, which carry a leading space, start at column 8.
void Composer::ClassificationParagraph() {
    if (r_.OmissionFound) {
        for (const QString& l : Classification::OmissionLines()) At(7).Put(l).End();
        Empty();
        lineCount_ += 4;
        return;
    }
    for (const QString& l : Classification::CutIntoLines(Classification::ParagraphText(r_))) {
        At(7).Put(l).End();
        if (++lineCount_ > 57) StartPage();
    }
    // The trailing blank line is written only if it still fits the page.
    if (lineCount_ < kPageLines) {
        Empty();
        ++lineCount_;
    }
}

void Composer::SignificantItems() {
    std::array<QStringList, 3> list; // Alcohol, Drugs, Driving
    // Slots 1 to 10 list Alcohol items, 11 to 20 Drugs items and 21 to 34 Driving items; a key
    // outside 1 to 140 leaves its slot unused.
    for (int j = 1; j <= 34; ++j) {
        const int block = j <= 10 ? 0 : j <= 20 ? 1 : 2;
        const int item = in_.tables.SignificantKeys[size_t(j)];
        if (!IsBetween(item, 1, 140)) continue;
        // Driving items numbered 90 or above count only for answer code 4; every other item counts
        // when it scored points.
        const bool significant = block == 2 && item >= 90 ? r_.ItemAnswer[item] == 4 : r_.ItemPoints[item] > 0;
        if (significant) list[block].append(t_.SignificantLines[size_t(j)]);
    }
    const auto& f = r_.ReasonFlags;
    using R = ScoreResult;
    // Each column gets at most one reason line, taken in priority order; for example, a BAC reason
    // hides the DUI and arrest reasons.
    if (f[R::BacReason] || f[R::DuiAlcohol] || f[R::AlcoholArrests]) {
        list[0].append(f[R::BacReason]    ? QStringLiteral("** Score influenced by BAC")
                       : f[R::DuiAlcohol] ? QStringLiteral("** Score influenced by DUI's")
                                          : QStringLiteral("** Score due to alcohol arrests"));
        if (r_.BacHundredths == -200) list[0].append(QStringLiteral("** Refused BAC test"));
    }
    if (f[R::DrugArrests]) list[1].append(QStringLiteral("** Score due to drug arrests"));
    else if (f[R::DrugTreatment]) list[1].append(QStringLiteral("** Score due to drug treatment"));
    if (f[R::DuiDriving]) list[2].append(QStringLiteral("** Score influenced by DUI's"));
    else if (f[R::MovingViolations]) list[2].append(QStringLiteral("** Score due to moving violations"));
    else if (f[R::Accidents]) list[2].append(QStringLiteral("** Score due to # of accidents"));
    // An empty column gets the five-line default text, so rows is at least 5.
    for (QStringList& l : list)
        if (l.isEmpty())
            l = QStringList{QStringLiteral("No significant items were reported"),
                            QStringLiteral("for this scale.  Review items  119"),
                            QStringLiteral("through 140 below even though they"),
                            QStringLiteral("reflect  the  client's  subjective"), QStringLiteral("opinion.")};

    const int rows = int(std::max(list[0].size(), list[1].size()));
    // Room is checked for the two-column part only; the Driving list below breaks pages line by
    // line.
    EnsureRoom(5 + rows);
    Sp(7).Put(QStringLiteral("SIGNIFICANT ITEMS:  The following self-report responses represent areas")).End();
    Sp(7).Put(QStringLiteral("that may help in understanding the respondent's situation and status.")).End();
    Empty();
    lineCount_ += 3;
    const QString& alcohol = ScaleName(2);
    const QString& drugs = ScaleName(4);
    const QString& driving = ScaleName(3);
    Sp(7).Put(alcohol).At(44).Put(drugs).End();
    Sp(7).Put(QString(alcohol.size(), QLatin1Char('-'))).At(44).Put(QString(drugs.size(), QLatin1Char('-'))).End();
    for (int row = 0; row < rows; ++row) {
        Sp(7).Put(list[0].value(row)).At(44).Put(list[1].value(row)).End();
        if (++lineCount_ >= kPageLines) StartPage();
    }
    Empty();
    Sp(7).Put(driving).End();
    Sp(7).Put(QString(driving.size(), QLatin1Char('-'))).End();
    for (const QString& entry : list[2]) {
        Sp(7).Put(entry).End();
        if (++lineCount_ >= kPageLines) StartPage();
    }
}

QString Composer::SectionThreeAnswer(int item) const {
    const int code = r_.ItemAnswer[item];
    const QString number = QString::number(item).right(3);
    if (code == 0) return number + QStringLiteral(". No response given");
    // The table has four lines per item starting at item 119. For example, item 119 with code 1
    // gives index 1, and item 140 with code 4 gives index 88.
    if (IsBetween(code, 1, 4)) return t_.SectionThreeLines[size_t((item - 119) * 4 + code)];
    return number + QStringLiteral(". Invalid response (") + QString::number(code) + QLatin1Char(')');
}

void Composer::SectionThree() {
    Sp(7).Put(QStringLiteral("SECTION 3: Answers to multiple choice items are printed below:")).End();
    Sp(7).Put(QString(62, QLatin1Char('-'))).End();
    lineCount_ += 2;
    for (int j = 1; j <= 11; ++j) {
        // Items 119 to 129 are printed on the left and 130 to 140 on the right, eleven rows in
        // all.
        Sp(7).Put(SectionThreeAnswer(118 + j)).At(44).Put(SectionThreeAnswer(129 + j)).End();
        if (++lineCount_ >= 57) StartPage();
    }
    // The blank line is skipped right after a page break (count 2) and when the page is full.
    if (IsBetween(lineCount_, 3, 57)) Empty();
}

void Composer::SignatureBlock() {
    Sp(7).Put(QStringLiteral("OBSERVATIONS AND RECOMMENDATIONS:_____________________________________")).End();
    // Each pass writes a blank line and a rule and counts 2, until the count reaches 44, or 46
    // from page 3 on. The signature lines after the loop are not counted.
    const int limit = pageNumber_ >= 3 ? 46 : 44;
    while (lineCount_ < limit) {
        Empty();
        Sp(7).Put(QString(70, QLatin1Char('_'))).End();
        lineCount_ += 2;
    }
    Empty();
    Sp(7).Put(QStringLiteral("______________________________    ____________")).End();
    Sp(7).Put(QStringLiteral("    STAFF MEMBER SIGNATURE            DATE"));
    At(60).Put(QStringLiteral("(QOR-II TEST #") + Num(in_.recordNumber) + QLatin1Char(')')).End();
}

void Composer::Responses() {
    At(35).Put(QStringLiteral("QOR-II RESPONSES")).End();
    At(35).Put(QStringLiteral("----------------")).End();
    // Items 1 to 84 print T, F or 0 for codes 1, 2 and anything else; later items print their
    // numeric code. Two spaces follow every tenth item.
    auto answers = [this](int first, int last) {
        QString s;
        for (int item = first; item <= last; ++item) {
            const int code = r_.ItemAnswer[item];
            if (item <= 84) s += code == 1 ? QLatin1Char('T') : code == 2 ? QLatin1Char('F') : QLatin1Char('0');
            else s += QString::number(code);
            if (item % 10 == 0) s += QStringLiteral("  ");
        }
        return s;
    };
    Sp(7).Put(QStringLiteral("  1- 50  ") + answers(1, 50)).End();
    Sp(7).Put(QStringLiteral(" 51-100  ") + answers(51, 100)).End();
    Sp(7).Put(QStringLiteral("101-140  ") + answers(101, 140)).End();
    // The extra blank line is decided from the count before this block's 3 lines are added.
    const bool extra = lineCount_ < 55;
    Empty();
    lineCount_ += 3;
    if (extra) Empty();
}

// The summary starts its page with its own form feed rather than StartPage, so pageNumber_ keeps
// the main report's value, and SignatureBlock's limit depends on how many pages that report used.
void Composer::Summary() {
    FormFeed();
    lineCount_ = 1;
    At(27).Put(QStringLiteral("VARDANIA QOR-II ONE PAGE SUMMARY")).End();
    At(27).Put(QStringLiteral("********************************")).End();
    Empty();
    ClientBlock();
    Notice();
    Profile();
    auto centred = [this](const QString& text) { At(42 - int(text.size()) / 2).Put(text).End(); };
    if (InvalidTest(r_)) {
        Empty();
    } else {
        if (SubstanceDependent(r_))
            centred(QStringLiteral("*** Substance (Dependency/Abuse) Classification: ") + QStringLiteral("substance dependent"));
        else if (r_.AbuseMet)
            centred(QStringLiteral("*** Substance (Dependency/Abuse) Classification: ") + QStringLiteral("substance abuse"));
        else {
            centred(QStringLiteral("According to DSM-IV criteria as represented herein, this"));
            centred(QStringLiteral("person does not meet the criteria of dependency or abuse."));
        }
        Empty();
    }
    PriorHistory(false);
    Empty();
    SignatureBlock();
    if (lineCount_ < kPageLines) At(6).Put(SummaryNotice()).End();
}

// The client page is written without updating lineCount_ and without page breaks. Each scale gets
// either a skipped-questions line or its client paragraph; for the truthfulness scale, range 4 is
// split by InvalidTest.
void Composer::ClientReport() {
    const ClientRecord& c = in_.client;
    FormFeed();
    lineCount_ = 1;
    const QString gender = ReportTexts::NameOf(t_.GenderNames, int(Val(c.Trimmed(Field::Gender))));
    const QString testDate = c.Trimmed(Field::TestDate);
    At(22).Put(QStringLiteral("QOR-II CLIENT REPORT (CONFIDENTIAL REPORT)")).End();
    At(22).Put(QString(42, QLatin1Char('*'))).End();
    Sp(7).Put(QStringLiteral("NAME: ") + name_);
    At(40).Put(QStringLiteral("AGE: ") + c.Trimmed(Field::Age));
    At(49).Put(QStringLiteral("SEX: ") + gender);
    At(63).Put(Spaces(10 - testDate.size()) + QStringLiteral("DATE: ") + testDate).End();
    Sp(7).Put(QStringLiteral("DRIVER'S LICENSE NUMBER: ") + c.Trimmed(Field::DLNumber));
    At(49).Put(QStringLiteral("SOCIAL SECURITY NUMBER: ") + c.Trimmed(Field::SSN)).End();
    Sp(7).Put(QStringLiteral("EDUCATION (HIGHEST GRADE): ") +
              ReportTexts::NameOf(t_.EducationNames, int(Val(c.Trimmed(Field::Education)))))
        .End();
    for (const char* l : {"THE VARDANIA DUI EVALUATION PROCESS HAS SEVERAL  COMPONENTS:  DEFENDANT",
                          "INTERVIEW, DRIVING RECORD, DUI ARREST, BAC LEVEL, TEST DATA, PRIOR DUIs",
                          "AND COLLATERAL INTERVIEW (OPTIONAL). RECOMMENDATIONS ARE BASED  ON  ALL",
                          "OF THESE COMPONENTS BY LICENSED DUI PROGRAM STAFF."})
        Sp(7).Put(QLatin1String(l)).End();
    Empty();
    for (int s = 1; s <= 5; ++s) {
        if (r_.OmittedCount[s] >= 5) {
            Sp(7).Put(ScaleName(s) + QStringLiteral(": Scale inaccurate because you skipped too many questions.")).End();
            continue;
        }
        const int range = RiskRange(r_.Percentile[s]);
        QString heading = t_.RangeNames[size_t(range)];
        if (s == 1 && range == 4)
            heading = InvalidTest(r_) ? QStringLiteral("MAXIMUM-HIGH") : QStringLiteral("MAXIMUM-LOW");
        for (const QString& l : Paragraph(ScoringFiles::ClientParagraphs[s], heading)) Sp(7).Put(l).End();
    }
    Empty();
    for (const char* l : {"DEFENDANT VERIFICATION: THE INFORMATION I PROVIDED IS TRUE AND CORRECT.",
                          "I READ THE INFORMATION IN THIS REPORT AND THE RECOMMENDATIONS WERE  EX-",
                          "PLAINED. IF I REQUEST A COPY OF THIS  SUMMARY  REPORT,  I  ACCEPT  FULL",
                          "RESPONSIBILITY FOR ITS FUTURE CONTROL."})
        Sp(7).Put(QLatin1String(l)).End();
    Empty();
    Sp(7).Put(QStringLiteral("__________________________________     _______________")).End();
    Sp(7).Put(QStringLiteral("      Defendant's Signature                  Date")).End();
}

// After the prior history, an extra page holds only a header, blank lines and the footer. The next
// page carries the invalid-test text from INVAL.TXT, the signature and the responses.
QString Composer::InvalidReport() {
    Empty();
    EnsureRoom(10);
    PriorHistory(true);
    StartPage();
    PrintFooter(2);
    StartPage();
    for (const QString& l : Paragraph(ScoringFiles::InvalidText, QString())) Sp(7).Put(l).End();
    Empty();
    SignatureBlock();
    Responses();
    PrintFooter(1);
    return out_;
}

QString Composer::Full() {
    Title();
    ClientBlock();
    Notice();
    Profile();
    if (InvalidTest(r_)) {
        InvalidReport();
    } else {
        DsmStatement();
        // Each EnsureRoom before a section moves the section to a new page when the counted lines
        // would not fit.
        EnsureRoom(10);
        PriorHistory(true);
        StartPage();
        Empty();
        Sp(8).Put(QStringLiteral("* * SUMMARY PARAGRAPHS EXPLAINING CLIENT'S ATTAINED SCALE SCORES * *")).End();
        Sp(8).Put(QStringLiteral("    ------------------------------------------------------------    ")).End();
        Empty();
        lineCount_ += 4;
        for (int s = 1; s <= 5; ++s) {
            if (r_.OmittedCount[s] >= 5) {
                Sp(7).Put(ScaleName(s)).End();
                Empty();
                Sp(8).Put(QStringLiteral("This scale is  inaccurate and  not scorable  because the  respondent")).End();
                Sp(8).Put(QStringLiteral("omitted or skipped an excessive number of items.")).End();
                if (lineCount_ <= 54) Empty();
            } else if (s == 1 && r_.RawScore[1] == 99) {
                Sp(7).Put(ScaleName(s) + QStringLiteral(" SCALE: ")).End();
                Sp(8).Put(QStringLiteral("The Truthfulness Scale is inaccurate because there were an excessive")).End();
                Sp(8).Put(QStringLiteral("number of True responses in Section 1.")).End();
                if (lineCount_ <= 54) Empty();
            } else {
                ScaleParagraph(s);
                if (lineCount_ > 2 && lineCount_ < kPageLines) Empty();
            }
            if (s == 1) {
                EnsureRoom(4);
                ClassificationParagraph();
                // After the classification, if fewer than 7 lines remain on the page, the footer
                // is written (only when the count is under 57) and a new page starts.
                if (lineCount_ + 7 > kPageLines) {
                    if (lineCount_ < 57) PrintFooter(1);
                    StartPage();
                }
            }
            EnsureRoom(2);
        }
        EnsureRoom(7);
        SignificantItems();
        Empty();
        EnsureRoom(11);
        SectionThree();
        EnsureRoom(8);
        SignatureBlock();
        EnsureRoom(5);
        Responses();
        if (lineCount_ < kPageLines) PrintFooter(2);
    }
    if (in_.options.SummaryPage) Summary();
    if (in_.options.ClientPage) ClientReport();
    return out_;
}

} // namespace

// An invalid test needs a truthfulness percentile of 95 or more; from 90 the profile already marks
// the results as inaccurate.
bool InvalidTest(const ScoreResult& r) { return r.Percentile[1] >= 95; }

// A past diagnosis (item 84 answered 1) counts as dependent even when the dependency criteria are
// not met.
bool SubstanceDependent(const ScoreResult& r) { return r.ItemAnswer[84] == 1 || r.DependencyMet; }

// The first matching rule wins, and the leading spaces belong to the returned text. For example,
// one suspension with a BAC of 12 gives SIGNIFICANT RISK. MODERATE needs exactly zero DUIs and a
// BAC from 15 to 19, so a BAC coded -100 with no priors and no abuse gives MINIMAL RISK.
QString DuiRiskCategory(const ScoreResult& r) {
    const int suspensions = r.PriorCount[4], duis = r.PriorDuiTotal, bac = r.BacHundredths;
    if (suspensions >= 2 || duis >= 2 || SubstanceDependent(r)) return QStringLiteral("   HIGH RISK");
    if (suspensions == 1 || duis == 1 || bac >= 20 || (r.AbuseMet && !r.DependencyMet))
        return QStringLiteral("SIGNIFICANT RISK");
    if (suspensions <= 0 && duis == 0 && IsBetween(bac, 15, 19) && !r.AbuseMet && !r.DependencyMet)
        return QStringLiteral(" MODERATE RISK");
    return QStringLiteral("  MINIMAL RISK");
}

// Each call uses a fresh Composer, so page and line counts start over.
QString ComposeReport(const ReportInput& input) { return Composer(input).Full(); }
