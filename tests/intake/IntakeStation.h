#pragma once
// A station whose data disk (a real temporary folder with a real client file) was accepted
// the way start-up accepts it.
#include "shell/ClientFile.h"
#include "shell/DataDisk.h"
#include "support/TestSupport.h"

struct IntakeStation {
    explicit IntakeStation(int records) : disk(records) {
        state.StationDir = stationDir.path();
        state.DataDiskPath = disk.path;
        state.ClientFilePath = disk.ClientFile();
        LoadClientTable(state);
        ScriptedPrompts quiet;
        state.StartDiskSerial = ReadDiskSerial(state, quiet);
    }
    QByteArray FileBytes() const { return ReadBytes(disk.ClientFile()); }

    TempDisk disk;
    QTemporaryDir stationDir;
    ProgramState state;
    ScriptedPrompts prompts;
};
