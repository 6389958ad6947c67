#pragma once
#include <QChar>
#include <QString>

// The answer kind of an item, decided from the second choice of its row in the table
// "English". The paper answer sheet groups the items by kind, and the kind decides which
// answer codes an item can take:
//   0 True/False, 1 Yes/No, 2 four numbered choices, 3 Rare/Never..Very Often (four),
//   4 True..False (five), 5 Very Often..Very Often (five).
namespace ItemKind {
constexpr int TrueFalse = 0;
constexpr int YesNo = 1;
constexpr int FourNumbered = 2;
constexpr int Frequency = 3;
constexpr int FiveTrueFalse = 4;
constexpr int FiveOften = 5;
constexpr int Count = 6;

// Tested in this order on the first five characters of Answer2 (exact comparison): "False" 0,
// "Somet" 3, "Mostl" 4, "Often" 5; the whole value "No" 1; anything else (Null too) 2.
int FromAnswer2(const QString& answer2);

// The highest answer code (and answer column) of the kind: 2, 4 or 5.
int HighestCode(int kind);

// "0" .. HighestCode(kind) are accepted; anything else is refused.
bool Accepts(int kind, QChar typed);

// The key legend shown on the prompt line while a grid of the kind has the focus.
QString Legend(int kind);
} // namespace ItemKind
