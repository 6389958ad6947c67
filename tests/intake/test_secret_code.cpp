/*
 * Tests AskSecretCode's retry loop with TypedCodes in place of the input box. Each call hands out
 * the next scripted entry and counts showings. A wrong code adds an Incorrect Password prompt and
 * the box is shown again. A cancel (nullopt) returns false with no further prompt, and the right
 * code returns true.
 */
#include "supervisor/SecretCode.h"

#include "support/TestSupport.h"

#include <deque>
#include <gtest/gtest.h>

namespace {
// The input box as the supervisor fills it: each entry is one showing (nullopt = Cancel Input).
struct TypedCodes {
    std::deque<std::optional<QString>> entries;
    int shown = 0;
    // Returns the next scripted entry and removes it, so each showing takes one entry in order.
    std::optional<QString> operator()() {
        ++shown;
        auto e = entries.front();
        entries.pop_front();
        return e;
    }
};
} // namespace

TEST(SecretCode, WrongCodesAskAgainUntilTheRightOneInEitherCase) {
    ScriptedPrompts prompts;
    // "q " with a trailing space counts as wrong, so the box is shown three times and two prompts
    // are recorded.
    TypedCodes box{{QStringLiteral("x"), QStringLiteral("q "), QStringLiteral("q")}};
    EXPECT_TRUE(AskSecretCode(prompts, std::ref(box)));
    EXPECT_EQ(box.shown, 3);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Incorrect Password"));
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("Incorrect password.  Please try again."));
}

TEST(SecretCode, CancelGivesUpSilently) {
    ScriptedPrompts prompts;
    TypedCodes box{{QStringLiteral("wrong"), std::nullopt}};
    EXPECT_FALSE(AskSecretCode(prompts, std::ref(box)));
    EXPECT_EQ(prompts.asked.size(), 1u);
    // Upper-case "Q" is also accepted.
    EXPECT_TRUE(IsSecretCode(QStringLiteral("Q")));
}
