/*
 * Builds a SQLite database from a source directory. schema.sql is executed first; then, inside one
 * transaction, each table it created is filled from its .tsv file, taken in sqlite_master rowid
 * order. The work happens in a file named outputPath plus ".building", which is renamed onto
 * outputPath only when the build finishes. Any failure closes and deletes that file and rethrows,
 * as PlatformError with DbOther naming the file and, for rows, the line.
 */
#include "shell/BankBuilder.h"

#include "shell/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace BankBuilder {
namespace {

[[noreturn]] void Fail(const QString& message) {
    throw PlatformError(ErrorNumber::DbOther, message);
}

// A backslash takes the next character: t gives a tab, n gives a line break, and anything else is
// kept as it is. So "\\" gives one backslash and "\x" gives x, while a backslash at the end of the
// field stays.
QString Unescape(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
            QChar c = field[++i];
            out.append(c == QLatin1Char('t') ? QChar('\t') : c == QLatin1Char('n') ? QChar('\n') : c);
        } else {
            out.append(field[i]);
        }
    }
    return out;
}

// Owns the connection and closes it on destruction, so a throw leaks nothing. Build sets db to
// null after closing it itself, so it is not closed twice.
struct Db {
    sqlite3* db = nullptr;
    ~Db() {
        if (db) sqlite3_close(db);
    }
    // sqlite3_exec runs every statement in the string, so the whole schema goes through one call;
    // SQLite's message is freed before Fail throws.
    void Exec(const QString& sql, const QString& where) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            QString message = QString::fromUtf8(error ? error : "unknown error");
            sqlite3_free(error);
            Fail(QStringLiteral("%1: %2").arg(where, message));
        }
    }
};

QStringList TablesInOrder(sqlite3* db) {
    QStringList names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

// The first line that is neither empty nor a comment is the header. It prepares an INSERT with
// quoted column names and numbered parameters: the header "Id<TAB>Text" for table Item gives
// INSERT INTO "Item" ("Id","Text") VALUES (?1,?2). Each later line must have as many fields as the
// header.
void LoadRows(Db& db, const QString& table, const QString& tsvPath) {
    QFile f(tsvPath);
    if (!f.open(QIODevice::ReadOnly)) Fail(QStringLiteral("%1: cannot be read").arg(tsvPath));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QStringList header;
    sqlite3_stmt* insert = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Line numbers count every line of the file from 1, skipped lines included.
        const QString where = QStringLiteral("%1:%2").arg(tsvPath).arg(i + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (header.isEmpty()) {
            header = fields;
            QStringList quoted, marks;
            for (int c = 0; c < header.size(); ++c) {
                quoted << QLatin1Char('"') + header[c] + QLatin1Char('"');
                marks << QStringLiteral("?%1").arg(c + 1);
            }
            const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                       .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                       .toUtf8();
            if (sqlite3_prepare_v2(db.db, sql.constData(), -1, &insert, nullptr) != SQLITE_OK)
                Fail(QStringLiteral("%1: %2").arg(where, QString::fromUtf8(sqlite3_errmsg(db.db))));
            continue;
        }
        if (fields.size() != header.size()) {
            sqlite3_finalize(insert);
            Fail(QStringLiteral("%1: %2 fields where the header names %3")
                     .arg(where)
                     .arg(fields.size())
                     .arg(header.size()));
        }
        sqlite3_reset(insert);
        for (int c = 0; c < fields.size(); ++c) {
            // Only a field that is exactly \N becomes Null; inside a longer field the pair
            // unescapes to N.
            if (fields[c] == QLatin1String("\\N")) {
                sqlite3_bind_null(insert, c + 1);
            } else {
                const QByteArray value = Unescape(fields[c]).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because value is destroyed at the
                // end of this iteration.
                sqlite3_bind_text(insert, c + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(db.db));
            sqlite3_finalize(insert);
            Fail(QStringLiteral("%1: %2").arg(where, message));
        }
    }
    sqlite3_finalize(insert);
}

} // namespace

void Build(const QString& sourceDir, const QString& outputPath) {
    const QDir source(sourceDir);
    QFile schemaFile(source.filePath(QStringLiteral("schema.sql")));
    if (!schemaFile.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1: cannot be read").arg(schemaFile.fileName()));
    const QString schema = QString::fromUtf8(schemaFile.readAll());

    const QString temp = outputPath + QStringLiteral(".building");
    // A file left by an interrupted build is removed, so sqlite3_open starts on an empty database.
    QFile::remove(temp);
    Db db;
    if (sqlite3_open(QFile::encodeName(temp).constData(), &db.db) != SQLITE_OK)
        Fail(QStringLiteral("%1: cannot be created").arg(temp));
    try {
        db.Exec(schema, schemaFile.fileName());
        db.Exec(QStringLiteral("BEGIN"), temp);
        for (const QString& table : TablesInOrder(db.db)) {
            const QString tsv = source.filePath(table + QStringLiteral(".tsv"));
            if (QFileInfo::exists(tsv)) LoadRows(db, table, tsv);
        }
        db.Exec(QStringLiteral("COMMIT"), temp);
    } catch (...) {
        sqlite3_close(db.db);
        db.db = nullptr;
        QFile::remove(temp);
        throw;
    }
    sqlite3_close(db.db);
    db.db = nullptr;
    // The old output is removed first because QFile::rename does not replace an existing file.
    QFile::remove(outputPath);
    if (!QFile::rename(temp, outputPath))
        Fail(QStringLiteral("%1: cannot be written").arg(outputPath));
}

} // namespace BankBuilder
