// Dates, ages and ranges as every window checks them, and how report text is cut into sheets.
#include "shell/CommonRules.h"
#include "shell/PlatformError.h"
#include "shell/ReportPaging.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(CommonRules, NormalizeDateOrN) {
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    const Case cases[] = {
        {"n", true, "N"},          {"N", true, "N"},
        {"12/31/1999", true, "12/31/1999"}, {"1/2/2003", true, "1/2/2003"},
        {"02/29/2000", true, "02/29/2000"}, {"02/29/1900", false, ""},
        {"02/30/2001", false, ""},  {"13/01/2001", false, ""},
        {"12-31-1999", true, "12-31-1999"}, {"12/31-1999", false, ""},
        {"NA", false, ""},          {"", false, ""},
        {"12/31/99", false, ""},    {" 01/05/2010 ", true, " 01/05/2010 "},
    };
    for (const Case& c : cases) {
        QString t = QString::fromLatin1(c.in);
        EXPECT_EQ(NormalizeDateOrN(t), c.ok) << c.in;
        EXPECT_EQ(t, QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(CommonRules, YearsSinceCountsCalendarYears) {
    const QDate today(2026, 12, 12);
    EXPECT_EQ(YearsSince(QStringLiteral("12/31/1980"), today), QStringLiteral("46")); // year difference only
    EXPECT_EQ(YearsSince(QStringLiteral("01/01/2026"), today), QStringLiteral("0"));
    EXPECT_EQ(YearsSince(QStringLiteral("N"), today), QStringLiteral("N"));
    EXPECT_EQ(YearsSince(QStringLiteral("02/30/1980"), today), QStringLiteral("N"));
}

TEST(CommonRules, IsBetweenIsInclusive) {
    EXPECT_TRUE(IsBetween(1, 1, 5));
    EXPECT_TRUE(IsBetween(5, 1, 5));
    EXPECT_FALSE(IsBetween(0, 1, 5));
    EXPECT_FALSE(IsBetween(6, 1, 5));
    EXPECT_TRUE(IsBetween(-32768, -32768, 32767));
    static_assert(Twips::ToPixels(1440) == 96 && Twips::FromPixels(96) == 1440);
}

TEST(ReportPaging, PiecesFollowFormFeeds) {
    // The report file writes a form feed alone on a line before each new page.
    const QString text = QStringLiteral("a\nb\n\f\nc\n\f\nd");
    const QStringList pieces = ReportPaging::Pieces(text);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(ReportPaging::Lines(pieces[0]), (QStringList{"a", "b"}));
    EXPECT_EQ(ReportPaging::Lines(pieces[1]), (QStringList{"", "c"}));
    EXPECT_EQ(ReportPaging::Lines(pieces[2]), (QStringList{"", "d"}));
    EXPECT_EQ(ReportPaging::Pieces(QStringLiteral("one\ntwo")).size(), 1);
    // A form feed at the very end feeds no blank sheet.
    EXPECT_EQ(ReportPaging::Pieces(QStringLiteral("a\n\f\n")).size(), 1);
    // Trailing spaces are part of the line.
    EXPECT_EQ(ReportPaging::Lines(QStringLiteral("x  \r\ny")), (QStringList{"x  ", "y"}));
}

TEST(ReportPaging, LongPieceIsSqueezedOntoOneSheet) {
    // 13 units per line, page 806: 61 lines fit at the natural spacing, 80 do not.
    EXPECT_DOUBLE_EQ(ReportPaging::FitSpacing(61, 13.0, 13.0, 806.0), 13.0);
    const double s = ReportPaging::FitSpacing(80, 13.0, 13.0, 806.0);
    EXPECT_LT(s, 13.0);
    EXPECT_LE(79 * s + 13.0, 806.0 + 1e-9);
    EXPECT_GT(79 * s + 13.0, 806.0 - 1e-6); // reduced just enough
    const auto sheets = ReportPaging::Layout(QStringLiteral("a\n\f\nb"), 13.0, 13.0, 806.0);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_DOUBLE_EQ(sheets[1].lineSpacing, 13.0);
}

TEST(ReportPaging, ReadReportFileDropsTheLastCharacter) {
    QTemporaryDir station;
    ProgramState state = ProgramState::ForStation(station.path());
    EXPECT_THROW(ReadReportFile(state), PlatformError);
    WriteBytes(state.StationFile(kReportFileName), "Caf\xc3\xa9\nend\n");
    EXPECT_EQ(ReadReportFile(state), QStringLiteral("Caf\u00e9\nend"));
    WriteBytes(state.StationFile(kReportFileName), "Caf\xe9\n"); // an older station's file
    EXPECT_EQ(ReadReportFile(state), QStringLiteral("Caf\u00e9"));
}
