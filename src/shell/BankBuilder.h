#pragma once
#include <QString>

// Builds the question bank qor2.db from its text sources, so the bank is reviewed like code:
//   schema.sql     the CREATE TABLE statements, in the order the tables are to be listed;
//   <Table>.tsv    the rows of each table: a header line of column names, then one line per
//                  row, fields separated by tabs. "\N" is Null; "\t", "\n" and "\\" escape a
//                  tab, a line break and a backslash. Lines beginning with "#" are comments.
// Rows are stored in the order of the file. A table without a .tsv stays empty.
// Throws PlatformError naming the file and line of any fault; the output is then not written.
namespace BankBuilder {

void Build(const QString& sourceDir, const QString& outputPath);

} // namespace BankBuilder
