#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3;

// The question bank qor2.db (SQLite): tables "English" and "Spanish" of items and ScanItem,
// the answer-sheet layout. Errors throw PlatformError with the database numbers 3024 (file
// not found), 3044 (invalid path), 3051 (cannot be opened) or 3000 for any other.

// A snapshot of a table's rows in stored order with a cursor: before-first, on a row, or
// past the end, as the windows walk it.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<std::vector<QVariant>> rows,
              std::vector<qint64> rowIds);

    int RowCount() const { return int(rows_.size()); }
    void MoveFirst() { position_ = 0; }
    void MoveNext() { if (position_ < RowCount()) ++position_; }
    void MovePrevious() { if (position_ >= 0) --position_; }
    bool BOF() const { return position_ < 0 || rows_.empty(); }
    bool EOF_() const { return position_ >= RowCount(); }
    int Position() const { return position_; }

    // The field of the current row by name, matched without regard to case. A Null field gives
    // a null QVariant (isNull()); an unknown name or no current row throws PlatformError.
    QVariant Field(const QString& name) const;
    bool HasField(const QString& name) const;
    // Text of the field, empty for Null.
    QString Text(const QString& name) const { return Field(name).toString(); }
    qint64 RowId() const;

private:
    int ColumnIndex(const QString& name) const;
    QStringList columns_;
    std::vector<std::vector<QVariant>> rows_;
    std::vector<qint64> rowIds_;
    int position_ = 0;
};

class QuestionBank {
public:
    // Opens the bank; readOnly false is needed only to write ScanItem positions.
    explicit QuestionBank(const QString& path, bool readOnly = true);
    ~QuestionBank();
    QuestionBank(const QuestionBank&) = delete;
    QuestionBank& operator=(const QuestionBank&) = delete;

    // Table names in the order they were created ("collection order").
    QStringList TableNames() const;
    // Every row of the table in stored order ("Select * from [table]").
    Recordset OpenTable(const QString& table) const;
    // Stores X and y of one ScanItem row (by its RowId) at once.
    void UpdateScanItemXY(qint64 rowId, int x, int y);
    // Groups the updates of one scan into one write: 180 separate commits take seconds.
    void BeginTransaction();
    void CommitTransaction();

    const QString& Path() const { return path_; }

private:
    [[noreturn]] void Fail(const QString& what) const;
    QString path_;
    sqlite3* db_ = nullptr;
};
