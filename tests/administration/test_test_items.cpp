/*
 * Checks how the item bank is read. SectionOfItem places an item number in a section from a table
 * of section ends. LoadItemKinds reads the kind of each item. BankLanguages lists a bank's
 * languages, and LoadTestItems reads a language's items. Banks that cannot be used are checked for
 * the message of the BankProblem they throw. The banks are made by FixtureBank or built by
 * BankBuilder::Build from a fixture folder.
 */
#include "AdminFixtures.h"
#include "administration/TestItems.h"
#include "shell/BankBuilder.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Sections, BoundsAreInclusive) {
    // ends[s] is the last item of section s, with 0 in place 0. An item falls in section s when
    // ends[s-1] < item <= ends[s]. For example, 85 is above 84 and at most 118, so it is in
    // section 2. Items 0 and 141 fall in no section and give 0.
    const std::array<int, 4> ends{0, 84, 118, 140};
    const std::pair<int, int> cases[] = {{1, 1}, {84, 1}, {85, 2}, {118, 2}, {119, 3}, {140, 3}, {0, 0}, {141, 0}};
    for (auto [item, section] : cases) EXPECT_EQ(SectionOfItem(item, ends), section) << item;
}

TEST(ItemKinds, ReadFromTheEnglishTable) {
    FixtureBank bank({"Spanish", "English"});
    const auto kinds = LoadItemKinds(bank.path);
    // The kinds come from the English table even when Spanish is listed first.
    EXPECT_EQ(kinds[1], 0);
    EXPECT_EQ(kinds[84], 0);
    EXPECT_EQ(kinds[85], 3);
    EXPECT_EQ(kinds[140], 2);
}

TEST(Bank, LanguagesComeInCollectionOrderAndSpelledExactly) {
    EXPECT_EQ(BankLanguages(FixtureBank({"Spanish", "English"}).path), QStringList({"Spanish", "English"}));
    EXPECT_EQ(BankLanguages(FixtureBank({"Spanish"}).path), QStringList({"Spanish"}));
    QTemporaryDir dir;
    BankBuilder::Build(FixturesDir() + "/administration/lowercase-bank", dir.path() + "/qor2.db");
    // Languages spelled in lowercase in the fixture are not matched, so the list comes back empty.
    EXPECT_TRUE(BankLanguages(dir.path() + "/qor2.db").isEmpty());
}

TEST(Bank, ItemsKeepHiddenChoicesInTheirPlace) {
    FixtureBank bank;
    const auto items = LoadTestItems(bank.path, "English");
    ASSERT_EQ(items.size(), 140u);
    // The vector is zero-based: items[0] is item 1 and items[119] is item 120.
    EXPECT_EQ(items[0].ChoiceCount(), 2);
    EXPECT_EQ(items[0].choices[1], "False");
    const BankItem& item120 = items[119];
    EXPECT_EQ(item120.id, 120);
    // Offered and choiceAudio are indexed by choice. Hidden choice 2 keeps its place, so choice 3
    // keeps index 3 and its recording number 4.
    EXPECT_TRUE(item120.offered[1]);
    EXPECT_FALSE(item120.offered[2]);
    EXPECT_TRUE(item120.offered[3]);
    EXPECT_EQ(item120.choiceAudio[3], FixtureChoiceAudio("English", 120, 4));
    EXPECT_EQ(items[90].ChoiceCount(), 4);
}

// Every bank the test cannot be given from gives one orderly message that names the problem.
TEST(Bank, ProblemsAreNamed) {
    struct Case {
        const char* name;
        std::function<QString(QTemporaryDir&)> make;
        const char* language;
        const char* expected;
    };
    auto built = [](const char* fixture) {
        return [fixture](QTemporaryDir& d) {
            BankBuilder::Build(FixturesDir() + "/administration/" + fixture, d.path() + "/qor2.db");
            return d.path() + "/qor2.db";
        };
    };
    std::vector<std::unique_ptr<FixtureBank>> keep;
    // Generated banks are held in keep, so their files last until the loop below has checked them.
    auto generated = [&keep](std::function<void(const QString&, QStringList&)> edit) {
        return [&keep, edit](QTemporaryDir&) {
            keep.push_back(std::make_unique<FixtureBank>(QStringList{"English"}, edit));
            return keep.back()->path;
        };
    };
    const Case cases[] = {
        {"missing", [](QTemporaryDir& d) { return d.path() + "/qor2.db"; }, "English", "is missing"},
        {"damaged",
         [](QTemporaryDir& d) {
             // 4096 bytes of 'x' are not a database, which must be reported as damaged.
             WriteBytes(d.path() + "/qor2.db", QByteArray(4096, 'x'));
             return d.path() + "/qor2.db";
         },
         "English", "is damaged"},
        {"three rows", built("short-bank"), "English", "number 3 instead of 140"},
        {"no language table", built("lowercase-bank"), "English", "has no table of items in English"},
        {"slot caption with no table", built("lowercase-bank"), "One", "has no table of items in One"},
        {"141 rows", generated([](const QString&, QStringList& rows) { rows << rows.last(); }), "English",
         "number 141 instead of 140"},
        {"out of order",
         generated([](const QString&, QStringList& rows) { rows.swapItemsAt(9, 10); }), "English",
         "row 10 holds item 11"},
    };
    // Each case must throw a BankProblem whose text contains the expected phrase. Returning items
    // counts as a failure.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = c.make(dir);
        try {
            LoadTestItems(path, c.language);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const BankProblem& e) {
            EXPECT_TRUE(e.Text().contains(c.expected)) << c.name << ": " << e.Text().toStdString();
        }
    }
    QTemporaryDir dir;
    // BankLanguages on a missing file throws BankProblem as well.
    EXPECT_THROW(BankLanguages(dir.path() + "/qor2.db"), BankProblem);
}
