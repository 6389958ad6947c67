#pragma once
// Shared by the answer-sheet tests: the fixture bank (items of all six kinds) built into a
// real qor2.db, and a station whose data disk holds a few clients.
#include "shell/BankBuilder.h"
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "shell/ProgramState.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

// Grids of the fixture bank, in order: kind 0 (78 items), 1 (6), 3 (34), 2 (12), 4 (5), 5 (5).
inline QString FixtureBankSource() {
    return FixturesDir() + QStringLiteral("/answersheet/bank");
}

struct AnswerSheetStation {
    explicit AnswerSheetStation(int records = 2) : disk(records) {
        state = ProgramState::ForStation(stationDir.path());
        BankBuilder::Build(FixtureBankSource(), state.QuestionBankPath);
        state.DataDiskPath = disk.path;
        state.ClientFilePath = disk.ClientFile();
        LoadClientTable(state);
        ScriptedPrompts quiet;
        state.StartDiskSerial = ReadDiskSerial(state, quiet);
    }
    // A new client in the slot after the last record, as the identification step leaves it.
    void StartNewClient() {
        state.CurrentClient = int16_t(state.RecordCount + 1);
        ClientRecord& r = state.Current();
        r = SampleRecord(state.CurrentClient);
        r.Set(Field::Answers, QString(140, QLatin1Char('0')));
        state.EditMode = false;
    }
    QTemporaryDir stationDir;
    TempDisk disk;
    ProgramState state;
};
