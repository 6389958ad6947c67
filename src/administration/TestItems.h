#pragma once
#include "shell/ClientRecord.h"
#include "shell/PlatformError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <stdexcept>
#include <vector>

// The inventory as the administration sees it: 140 items in three sections, each answered by
// a code 1..5 (the position of the chosen choice; 0 = no answer), read from one language
// table of the question bank.

inline constexpr int kItemCount = ClientRecord::ItemCount;
inline constexpr int kSectionCount = 3;
inline constexpr int kMaxChoices = 5;

// Section 1..3 of item 1..140 given SectionEnd (0, 84, 118, 140); 0 outside.
int SectionOfItem(int item, const std::array<int, 4>& sectionEnd);

// A choice is offered when its value is not Null and holds at least one character.
bool ChoiceOffered(const QVariant& value);

// One row of a language table.
struct BankItem {
    int id = 0;
    QString question;      // TestQuestion
    QString questionAudio; // QuestionAudio, as stored
    std::array<QString, kMaxChoices> choices;
    std::array<bool, kMaxChoices> offered{};
    std::array<QString, kMaxChoices> choiceAudio; // ChoiceAudio1..5, as stored; offered only
    int ChoiceCount() const;
};

// The bank is missing, damaged, or not one the test can be given from. `what` names the
// problem in words staff can pass on.
class BankProblem : public std::runtime_error {
public:
    explicit BankProblem(const QString& what)
        : std::runtime_error(what.toStdString()), text_(what) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Language tables of the bank ("English", "Spanish", exact spelling) in collection order.
// Throws BankProblem when the bank cannot be opened or read.
QStringList BankLanguages(const QString& bankPath);

// Every item of one language table, checked: exactly 140 rows with IDs 1..140 in order. Throws BankProblem naming the fault.
std::vector<BankItem> LoadTestItems(const QString& bankPath, const QString& language);

// ItemKind of items 1..140 (index 0 unused) from the table "English".
std::array<int, kItemCount + 1> LoadItemKinds(const QString& bankPath);
