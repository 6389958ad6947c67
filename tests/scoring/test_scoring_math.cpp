/*
 * Checks the ScoringMath helpers against tables of inputs. Val reads the leading number of a text,
 * ToInt rounds halves to even and clamps to the 16-bit range, and Hundredths turns a value into
 * whole hundredths.
 */
#include "scoring/ScoringMath.h"

#include <gtest/gtest.h>

using namespace ScoringMath;

// Val skips leading blanks and stops at the first character that cannot continue a number. So
// "1.2.3" gives 1.2, "1e3" gives 1 because no exponent is read, and a lone sign or point gives 0.
TEST(ScoringMath, ValTakesTheLeadingNumber) {
    const struct { const char* text; double value; } cases[] = {
        {"12", 12}, {"  7abc", 7}, {"N", 0}, {"", 0}, {"R", 0}, {"-1", -1}, {".08", 0.08},
        {"0.29", 0.29}, {"1.2.3", 1.2}, {"+5", 5}, {"1 2", 1}, {"-", 0}, {".", 0}, {"1e3", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Out-of-range values clamp rather than wrap: 1e9 gives 32767 and -1e9 gives -32768.
TEST(ScoringMath, ToIntRoundsHalvesToEven) {
    const struct { double in; int out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {1e9, 32767}, {-1e9, -32768},
    };
    for (const auto& c : cases) EXPECT_EQ(ToInt(c.in), c.out) << c.in;
}

TEST(ScoringMath, HundredthsRoundToSinglePrecisionFirst) {
    // Without the single-precision step 0.29 gives 28; multiplying in single precision
    // would give 52 for .53 and 58 for .59.
    const struct { const char* text; int out; } cases[] = {
        {"0.29", 29}, {".53", 53}, {".59", 59}, {".08", 8}, {".2", 20}, {"-1", -100}, {"-2", -200}, {"", 0}, {".155", 15},
    };
    // Each text goes through Val first, so "" gives 0 and ".155" gives 15.
    for (const auto& c : cases) EXPECT_EQ(Hundredths(Val(QString::fromLatin1(c.text))), c.out) << c.text;
}
