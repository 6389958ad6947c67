/*
 * Reads the SQLite question bank into Recordset snapshots and writes ScanItem positions back. The
 * constructor checks the folder, then the file, then whether the file reads as a database, so each
 * failure gets its own database number. Later SQLite failures go through Fail, which throws
 * DbOther with SQLite's message. OpenTable copies a whole table into vectors with its rowids, so a
 * Recordset holds no statement or connection. Updates can be grouped between BeginTransaction and
 * CommitTransaction.
 */
#include "shell/QuestionBank.h"

#include "shell/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

Recordset::Recordset(QStringList columns, std::vector<std::vector<QVariant>> rows,
                     std::vector<qint64> rowIds)
    : columns_(std::move(columns)), rows_(std::move(rows)), rowIds_(std::move(rowIds)) {}

// Linear, case-insensitive search; the first matching column wins, so duplicate names resolve to
// the leftmost, and -1 means absent.
int Recordset::ColumnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Recordset::HasField(const QString& name) const { return ColumnIndex(name) >= 0; }

QVariant Recordset::Field(const QString& name) const {
    const int column = ColumnIndex(name);
    // The name is checked before the cursor, so an unknown field throws even on an empty set.
    if (column < 0)
        throw PlatformError(3265, QStringLiteral("Item not found in this collection (field %1)").arg(name));
    // position_ starts at 0, so a non-empty set is on its first row without MoveFirst;
    // MovePrevious from 0 gives -1 (BOF), and MoveNext stops at RowCount (EOF).
    if (BOF() || EOF_())
        throw PlatformError(3021, QStringLiteral("No current record"));
    return rows_[size_t(position_)][size_t(column)];
}

qint64 Recordset::RowId() const {
    if (BOF() || EOF_()) throw PlatformError(3021, QStringLiteral("No current record"));
    // rowIds_ runs parallel to rows_, one id per row.
    return rowIds_[size_t(position_)];
}

QuestionBank::QuestionBank(const QString& path, bool readOnly) : path_(path) {
    const QFileInfo info(path);
    // A missing folder gives DbInvalidPath even though the file is then missing too.
    if (!info.absoluteDir().exists())
        throw PlatformError(ErrorNumber::DbInvalidPath,
                            QStringLiteral("'%1' is not a valid path").arg(path));
    if (!info.exists())
        throw PlatformError(ErrorNumber::DbFileNotFound,
                            QStringLiteral("Could not find file '%1'").arg(path));
    // Neither flag includes SQLITE_OPEN_CREATE, so a file gone after the exists check fails here
    // rather than being created empty.
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message is read from the handle before it is closed, because closing discards it.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw PlatformError(ErrorNumber::DbCannotOpen,
                            QStringLiteral("Could not open file '%1': %2").arg(path, message));
    }
    // Waits up to 2000 ms on a locked database before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // A file that is not a database fails at its first read; find that out now.
    char* error = nullptr;
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        throw PlatformError(ErrorNumber::DbCannotOpen,
                            QStringLiteral("Could not open file '%1': %2").arg(path, message));
    }
}

QuestionBank::~QuestionBank() {
    if (db_) sqlite3_close(db_);
}

// Uses the message of the last failed call on db_; being noreturn, callers need no path after it.
void QuestionBank::Fail(const QString& what) const {
    throw PlatformError(ErrorNumber::DbOther,
                        QStringLiteral("%1 in %2: %3").arg(what, path_, QString::fromUtf8(sqlite3_errmsg(db_))));
}

QStringList QuestionBank::TableNames() const {
    sqlite3_stmt* st = nullptr;
    // SQLite's own sqlite_ tables are left out, and ordering by the rowid of sqlite_master gives
    // creation order.
    if (sqlite3_prepare_v2(db_,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite_%' ORDER BY rowid",
                           -1, &st, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Cannot list tables"));
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

Recordset QuestionBank::OpenTable(const QString& table) const {
    QString quoted = table;
    // Doubling embedded quotes keeps the name one quoted identifier, so table a"b is read as
    // "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // rowid is result column 0 and goes into ids; columns and rows hold only the table's own
    // columns, taken from index 1.
    const QByteArray sql = ("SELECT rowid, * FROM \"" + quoted + "\" ORDER BY rowid").toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Cannot open table %1").arg(table));
    QStringList columns;
    const int n = sqlite3_column_count(st);
    for (int i = 1; i < n; ++i) columns << QString::fromUtf8(sqlite3_column_name(st, i));
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> ids;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(st, 0));
        std::vector<QVariant> row;
        row.reserve(size_t(n - 1));
        for (int i = 1; i < n; ++i) {
            // Values are typed per cell, not per column: integers become qlonglong, reals double,
            // NULL a null QVariant, and text and blobs UTF-8 text of their byte length.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL: row.emplace_back(); break;
            case SQLITE_INTEGER: row.emplace_back(qlonglong(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st, i)); break;
            default:
                row.emplace_back(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                    sqlite3_column_bytes(st, i)));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    // A step that ends in an error throws instead of returning a partial table.
    if (rc != SQLITE_DONE) Fail(QStringLiteral("Cannot read table %1").arg(table));
    return Recordset(columns, std::move(rows), std::move(ids));
}

void QuestionBank::UpdateScanItemXY(qint64 rowId, int x, int y) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "UPDATE ScanItem SET X = ?1, y = ?2 WHERE rowid = ?3", -1, &st,
                           nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Cannot update ScanItem"));
    sqlite3_bind_int(st, 1, x);
    sqlite3_bind_int(st, 2, y);
    // An unknown rowId updates no row and still succeeds.
    sqlite3_bind_int64(st, 3, rowId);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) Fail(QStringLiteral("Cannot update ScanItem"));
}

void QuestionBank::BeginTransaction() {
    // BEGIN inside an open transaction fails, so Begin and Commit must alternate.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(QStringLiteral("Cannot begin"));
}

void QuestionBank::CommitTransaction() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(QStringLiteral("Cannot commit"));
}
