// The report file as the printer reads it (any bytes: a file left by an older station, a
// damaged one), and typed dates: sheets must fit their page, dates must never crash.
#include "shell/CommonRules.h"
#include "shell/ReportPaging.h"

#include <QDate>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double page = 806.0, font = 13.0;
    for (const ReportSheet& sheet : ReportPaging::Layout(text, 13.0, font, page)) {
        const double used = sheet.lines.size() > 1 ? (sheet.lines.size() - 1) * sheet.lineSpacing + font : font;
        if (used > page + 1e-6 || sheet.lineSpacing < 0) std::abort();
    }
    QString t = text.left(40);
    const bool ok = NormalizeDateOrN(t);
    if (!ok && !t.isEmpty()) std::abort();
    (void)YearsSince(text.left(40), QDate(2026, 12, 12));
    return 0;
}
