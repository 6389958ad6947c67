/*
 * Lays out the grids from the question bank's "English" table and keeps the answers and the cursor
 * that the entry window edits. LayoutResponseGrids checks the rows and groups the items by kind.
 * ResponseSheet then owns those grids, a 140-character answer string and one current row per grid.
 * Each change of cursor or answer emits RowChanged for every row whose look changed, so models
 * redraw only those rows.
 */
#include "answersheet/ResponseSheet.h"

#include "answersheet/ItemKind.h"
#include "shell/QuestionBank.h"

#include <algorithm>

BankLayoutError::BankLayoutError(const QString& problem)
    : std::runtime_error(problem.toStdString()), problem_(problem) {}

std::vector<ResponseGrid> LayoutResponseGrids(Recordset& english) {
    constexpr int items = ResponseSheet::ItemCount;
    std::vector<ResponseGrid> grids;
    // Indexed by item number, so slot 0 stays unused.
    std::vector<bool> seen(items + 1, false);
    int rowNumber = 0;
    for (english.MoveFirst(); !english.EOF_(); english.MoveNext()) {
        ++rowNumber;
        bool ok = false;
        const int item = english.Field(QStringLiteral("ID")).toInt(&ok);
        if (!ok || item < 1 || item > items)
            throw BankLayoutError(
                QStringLiteral("Row %1 of the table \"English\" has no item number from 1 to 140.")
                    .arg(rowNumber));
        if (seen[size_t(item)])
            throw BankLayoutError(
                QStringLiteral("Item %1 appears twice in the table \"English\".").arg(item));
        seen[size_t(item)] = true;
        const int kind = ItemKind::FromAnswer2(english.Text(QStringLiteral("Answer2")));
        auto grid = std::find_if(grids.begin(), grids.end(),
                                 [kind](const ResponseGrid& g) { return g.kind == kind; });
        if (grid == grids.end()) grid = grids.insert(grids.end(), ResponseGrid{kind, {}});
        grid->items.push_back(item);
    }
    // With every ID distinct and within 1..140, a count of exactly 140 rows means each item
    // appears once.
    if (rowNumber != items)
        throw BankLayoutError(
            QStringLiteral("The table \"English\" holds %1 items; the answer sheet has 140.")
                .arg(rowNumber));
    return grids;
}

std::vector<ResponseGrid> LayoutResponseGrids(const QString& bankPath) {
    QuestionBank bank(bankPath);
    // The table is looked up first so that a missing one is reported as a BankLayoutError.
    if (!bank.TableNames().contains(QStringLiteral("English")))
        throw BankLayoutError(QStringLiteral("The question bank has no table \"English\"."));
    Recordset english = bank.OpenTable(QStringLiteral("English"));
    return LayoutResponseGrids(english);
}

int ScrollTopFor(int row, int rowCount, int top, int visibleRows) {
    if (row >= top && row < top + visibleRows) return top;
    // Near the end the last rows fill the view: row 28 of 30 with 8 visible gives 23, showing rows
    // 23..30. Elsewhere, row 10 of 30 from top 1 gives 10 - 1 = 9.
    if (rowCount - row < visibleRows - 1) return std::max(1, rowCount - visibleRows + 1);
    return std::max(1, row - 1);
}

ResponseSheet::ResponseSheet(std::vector<ResponseGrid> grids, const QString& answers,
                             QObject* parent)
    : QObject(parent), grids_(std::move(grids)),
      answers_(answers.left(ItemCount).leftJustified(ItemCount, QLatin1Char(' '))),
      rows_(grids_.size(), 1) {}

ResponseSheet::Mark ResponseSheet::MarkAt(int grid, int row) const {
    const QChar code = AnswerOf(ItemAt(grid, row));
    // A blank is not '0' and no kind accepts it, so a blank answer shows as an invalid "?" row.
    if (code == QLatin1Char('0')) return {};
    if (ItemKind::Accepts(Grid(grid).kind, code)) return {code.digitValue(), false, QChar()};
    return {0, true, code.isDigit() ? code : QLatin1Char('?')};
}

void ResponseSheet::FocusGrid(int grid) {
    if (grid < 0 || grid >= GridCount()) return;
    const int before = active_;
    const bool wasFocused = focused_;
    active_ = grid;
    focused_ = true;
    // Redraws the row of the grid that lost the highlight, then the new active row.
    if (wasFocused && before != grid) emit RowChanged(before, CurrentRow(before));
    emit RowChanged(grid, CurrentRow(grid));
}

void ResponseSheet::LeaveGrid(int grid) {
    if (grid != active_ || !focused_) return;
    focused_ = false;
    emit RowChanged(grid, CurrentRow(grid));
}

void ResponseSheet::SelectRow(int grid, int row) {
    if (grid < 0 || grid >= GridCount() || row < 1 || row > RowCount(grid)) return;
    MoveTo(grid, row);
    // MoveTo emitted before the focus flag was set, so the emit below redraws the row with its
    // highlight.
    focused_ = true;
    emit RowChanged(grid, row);
}

void ResponseSheet::MoveTo(int grid, int row) {
    const int oldGrid = active_;
    const int oldRow = CurrentRow(oldGrid);
    active_ = grid;
    rows_[size_t(grid)] = row;
    // The old row goes first so it loses the cyan; after a typed answer this also redraws the mark
    // just stored.
    emit RowChanged(oldGrid, oldRow);
    emit RowChanged(grid, row);
}

ResponseSheet::Move ResponseSheet::Type(QChar typed) {
    if (grids_.empty() || !ItemKind::Accepts(Grid(active_).kind, typed)) return Move::Refused;
    // Items count from 1 and the string from 0.
    answers_[ItemAt(active_, CurrentRow(active_)) - 1] = typed;
    const Move move = Down();
    if (move != Move::Refused) return move;
    emit RowChanged(active_, CurrentRow(active_)); // the last row of all shows its new mark
    return Move::StoredAtEnd;
}

ResponseSheet::Move ResponseSheet::Down() {
    if (grids_.empty()) return Move::Refused;
    const int grid = active_;
    const int row = CurrentRow(grid);
    if (row < RowCount(grid)) {
        MoveTo(grid, row + 1);
        return Move::SameGrid;
    }
    // Past its last row the cursor moves to row 1 of the next grid; Up mirrors this onto the
    // previous grid's last row.
    if (grid + 1 < GridCount()) {
        MoveTo(grid + 1, 1);
        return Move::OtherGrid;
    }
    return Move::Refused;
}

ResponseSheet::Move ResponseSheet::Up() {
    if (grids_.empty()) return Move::Refused;
    const int grid = active_;
    const int row = CurrentRow(grid);
    if (row > 1) {
        MoveTo(grid, row - 1);
        return Move::SameGrid;
    }
    if (grid > 0) {
        MoveTo(grid - 1, RowCount(grid - 1));
        return Move::OtherGrid;
    }
    return Move::Refused;
}
