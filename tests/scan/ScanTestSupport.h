#pragma once
// Shared by the scanning tests: the station's layout rows and a sheet of known values.
#include "support/TestSupport.h"
#include "scan/ScanLayout.h"
#include "scan/SyntheticSheet.h"
#include "shell/QuestionBank.h"

#include <QDir>

inline std::vector<ScanItemRow> StationRows() {
    QuestionBank bank(QDir(StationDir()).filePath(QStringLiteral("qor2.db")));
    return LoadScanItems(bank);
}

// A plausible client: every field marked once.
inline SheetValues SampleValues() {
    SheetValues v;
    v.ssn = QStringLiteral("123456789");
    v.dob = QStringLiteral("031561");
    v.bac = QStringLiteral("N12");
    v.arrest = QStringLiteral("041509");
    v.gender = QStringLiteral("2");
    v.race = QStringLiteral("7");
    v.education = QStringLiteral("3");
    v.marital = QStringLiteral("5");
    v.counts = QStringLiteral("10203040");
    v.staffBac = QStringLiteral("N09");
    v.staffPriorDui = QStringLiteral("1");
    QString answers;
    for (int i = 1; i <= 140; ++i) answers += QString::number(i <= 84 ? 1 + i % 2 : 1 + i % 4);
    v.answers = answers;
    return v;
}
