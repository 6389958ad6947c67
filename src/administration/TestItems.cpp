/*
 * Reads and checks the question bank's language tables, turning each row into a BankItem and each
 * platform read failure into a BankProblem that staff can pass on. LoadTestItems checks the row
 * count, the required fields and the order of IDs before it builds any item. BankLanguages and
 * LoadItemKinds open the bank the same way and rethrow errors through the same helper.
 * SectionOfItem and ChoiceOffered are the small rules that the loader and other code share.
 */
#include "administration/TestItems.h"

#include "answersheet/ItemKind.h"
#include "shell/QuestionBank.h"

int SectionOfItem(int item, const std::array<int, 4>& sectionEnd) {
    // Section k holds the items after sectionEnd[k-1] up to sectionEnd[k]; with (0, 84, 118, 140),
    // item 85 gives k = 2 and item 141 falls through to 0.
    for (int k = 1; k <= kSectionCount; ++k)
        if (item >= sectionEnd[size_t(k - 1)] + 1 && item <= sectionEnd[size_t(k)]) return k;
    return 0;
}

bool ChoiceOffered(const QVariant& value) {
    // Only emptiness is tested, so a value made only of spaces counts as offered.
    return !value.isNull() && !value.toString().isEmpty();
}

int BankItem::ChoiceCount() const {
    int n = 0;
    for (bool o : offered) n += o ? 1 : 0;
    return n;
}

namespace {

QString BankName(const QString& path) { return QStringLiteral("The question bank %1").arg(path); }

// Maps the database error number to one of three messages and never returns, so callers need no
// value after their catch.
[[noreturn]] void Rethrow(const QString& path, const PlatformError& e) {
    switch (e.Number()) {
    case ErrorNumber::DbFileNotFound:
    case ErrorNumber::DbInvalidPath:
        throw BankProblem(BankName(path) + QStringLiteral(" is missing."));
    case ErrorNumber::DbCannotOpen:
        throw BankProblem(BankName(path) + QStringLiteral(" is damaged and cannot be read."));
    default:
        throw BankProblem(BankName(path) + QStringLiteral(" cannot be read: ") + e.Description());
    }
}

} // namespace

QStringList BankLanguages(const QString& bankPath) {
    try {
        const QuestionBank bank(bankPath);
        QStringList found;
        // Keeps the order the bank reports and only the two exact names, so "english" or any other
        // table is ignored.
        for (const QString& name : bank.TableNames())
            if (name == QLatin1String("English") || name == QLatin1String("Spanish")) found << name;
        return found;
    } catch (const PlatformError& e) {
        Rethrow(bankPath, e);
    }
}

std::vector<BankItem> LoadTestItems(const QString& bankPath, const QString& language) {
    Recordset rows;
    try {
        const QuestionBank bank(bankPath);
        // The table is looked for before it is opened, so a missing language gets a message naming
        // it rather than a platform error.
        if (!bank.TableNames().contains(language))
            throw BankProblem(BankName(bankPath) + QStringLiteral(" has no table of items in %1.")
                                  .arg(language.isEmpty() ? QStringLiteral("any language") : language));
        rows = bank.OpenTable(language);
    } catch (const PlatformError& e) {
        Rethrow(bankPath, e);
    }
    const QString table = QStringLiteral("The %1 items of the question bank").arg(language);
    // The checks run in order: row count, then every field, then the ID of each row. The first
    // failure throws, and no partial list is returned.
    if (rows.RowCount() != kItemCount)
        throw BankProblem(table + QStringLiteral(" number %1 instead of %2.").arg(rows.RowCount()).arg(kItemCount));
    static const char* const kFields[] = {"ID", "TestQuestion", "QuestionAudio", "ANSWER1", "ANSWER2",
                                          "ANSWER3", "ANSWER4", "ANSWER5", "ChoiceAudio1", "ChoiceAudio2",
                                          "ChoiceAudio3", "ChoiceAudio4", "ChoiceAudio5"};
    for (const char* f : kFields)
        if (!rows.HasField(QLatin1String(f)))
            throw BankProblem(table + QStringLiteral(" have no field %1.").arg(QLatin1String(f)));
    std::vector<BankItem> items;
    items.reserve(kItemCount);
    rows.MoveFirst();
    for (int n = 1; n <= kItemCount; ++n, rows.MoveNext()) {
        BankItem item;
        bool numeric = false;
        item.id = rows.Field(QStringLiteral("ID")).toInt(&numeric);
        // A non-numeric ID fails here too, and the message quotes the raw ID text, e.g. row 3
        // holding 4 reads "row 3 holds item 4 instead of item 3".
        if (!numeric || item.id != n)
            throw BankProblem(table + QStringLiteral(" are out of order: row %1 holds item %2 instead of item %1.")
                                  .arg(n)
                                  .arg(rows.Text(QStringLiteral("ID"))));
        item.question = rows.Text(QStringLiteral("TestQuestion"));
        item.questionAudio = rows.Text(QStringLiteral("QuestionAudio"));
        for (int c = 0; c < kMaxChoices; ++c) {
            const QVariant v = rows.Field(QStringLiteral("ANSWER%1").arg(c + 1));
            // The first two choices are always shown, whatever they hold.
            item.offered[size_t(c)] = c < 2 || ChoiceOffered(v);
            // A choice that is not offered keeps empty text and an empty audio name.
            if (!item.offered[size_t(c)]) continue;
            item.choices[size_t(c)] = v.toString();
            item.choiceAudio[size_t(c)] = rows.Text(QStringLiteral("ChoiceAudio%1").arg(c + 1));
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::array<int, kItemCount + 1> LoadItemKinds(const QString& bankPath) {
    std::array<int, kItemCount + 1> kinds{};
    // Only English is read, so the kinds come from the English second choice whatever language is
    // given; index 0 stays 0.
    for (const BankItem& item : LoadTestItems(bankPath, QStringLiteral("English")))
        kinds[size_t(item.id)] = ItemKind::FromAnswer2(item.choices[1]);
    return kinds;
}
