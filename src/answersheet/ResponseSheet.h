#pragma once
#include "shell/ClientRecord.h"

#include <QObject>
#include <QString>
#include <stdexcept>
#include <vector>

class Recordset;

// One grid of the answer-entry window: the items of one kind, in question-bank order.
struct ResponseGrid {
    int kind = 0;
    std::vector<int> items;
};

// The table "English" cannot lay out the grids: it must hold each item 1..140 exactly once.
class BankLayoutError : public std::runtime_error {
public:
    explicit BankLayoutError(const QString& problem);
    const QString& Problem() const { return problem_; }

private:
    QString problem_;
};

// Groups the rows of "English" into grids, one per kind, in the order the kinds first occur;
// every item of a kind lands in that kind's grid in the order of the rows. Throws
// BankLayoutError (and PlatformError when the bank or the table cannot be read).
std::vector<ResponseGrid> LayoutResponseGrids(Recordset& english);
std::vector<ResponseGrid> LayoutResponseGrids(const QString& bankPath);

// The top row (rows count from 1) that brings `row` into view in a grid showing
// `visibleRows` rows from `top`; `top` itself when the row already shows. Near the end of
// the grid its last rows fill the view; elsewhere the row above the current one goes to the
// top, so the next rows stay in sight while typing down the sheet.
int ScrollTopFor(int row, int rowCount, int top, int visibleRows);

// The answers of one client while they are entered from a paper sheet, and the entry cursor:
// the active grid and the current row of every grid (kept while the cursor is elsewhere). The
// windows only draw it and pass it the keys; every keystroke is applied here at once, in the
// order it came, so nothing typed can be lost or land on the wrong item.
class ResponseSheet : public QObject {
    Q_OBJECT
public:
    static constexpr int ItemCount = ClientRecord::ItemCount;

    // How a key moved the cursor.
    enum class Move {
        Refused,    // beep: not an allowed key here, or no row beyond this one; nothing changed
        Ignored,    // a key the grid does not use (Left, Right); nothing changed, no beep
        SameGrid,   // the current row of the active grid changed
        OtherGrid,  // the active grid changed: the window moves the focus to it
        StoredAtEnd // typed on the last row of the last grid: stored, the row stays, beep
    };

    // A row's mark: the answer column holding the "X" (0: none). A stored code that has no
    // column in its grid (a "4" on a True/False item, or a character that is no code) is not
    // dropped: the row is flagged `invalid`, and `shown` is what its answer cells display
    // (the digit itself, "?" for anything else) until staff type a valid code over it.
    struct Mark {
        int column = 0;
        bool invalid = false;
        QChar shown;
    };

    // `answers` is the Answers field, character n for item n (padded with blanks to 140).
    ResponseSheet(std::vector<ResponseGrid> grids, const QString& answers,
                  QObject* parent = nullptr);

    int GridCount() const { return int(grids_.size()); }
    const ResponseGrid& Grid(int grid) const { return grids_.at(size_t(grid)); }
    int RowCount(int grid) const { return int(Grid(grid).items.size()); }
    int ItemAt(int grid, int row) const { return Grid(grid).items.at(size_t(row - 1)); }

    int ActiveGrid() const { return active_; }
    int CurrentRow(int grid) const { return rows_.at(size_t(grid)); }
    bool GridHasFocus() const { return focused_; }
    // The cyan row: the current row of the active grid while a grid has the focus.
    bool IsHighlighted(int grid, int row) const {
        return focused_ && grid == active_ && row == CurrentRow(grid);
    }

    QChar AnswerOf(int item) const { return answers_.at(item - 1); }
    QString Answers() const { return answers_; } // 140 characters, item 1 first
    Mark MarkAt(int grid, int row) const;

    // The focus reached grid `grid` (Tab, a click, or the window after OtherGrid): it becomes
    // the active grid, at its current row.
    void FocusGrid(int grid);
    // The focus left grid `grid`; its current row is kept for its return.
    void LeaveGrid(int grid);
    // A click on a row.
    void SelectRow(int grid, int row);

    // A character typed while the active grid has the focus.
    Move Type(QChar typed);
    Move Down();
    Move Up();

signals:
    // The row's mark or highlight changed: views redraw it.
    void RowChanged(int grid, int row);

private:
    void MoveTo(int grid, int row);
    std::vector<ResponseGrid> grids_;
    QString answers_;
    std::vector<int> rows_;
    int active_ = 0;
    bool focused_ = false;
};
