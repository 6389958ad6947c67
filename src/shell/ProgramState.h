#pragma once
#include "shell/ClientRecord.h"

#include <QString>
#include <array>
#include <cstdint>

// What the whole station shares while it runs: the station folder and its files, the accepted
// data disk and its client table, and the flags the step windows pass along. Windows get it
// by reference; tests build a fresh one. Only the user-interface thread touches it.
struct ProgramState {
    static constexpr int MaxClients = 51;

    // The station folder: the folder that holds the qortest executable.
    QString StationDir;
    QString QuestionBankPath; // StationDir/qor2.db
    QString SoundRootPath;    // root of the recorded voice files
    bool NumLockAlwaysOn = true;

    // The data disk and its client file.
    QString DataDiskPath;
    QString ClientFilePath;
    QString StartDiskSerial;
    QChar PublisherVariant;
    std::array<ClientRecord, MaxClients + 1> ClientTable{}; // slot 0 is never a client
    int16_t RecordCount = 0;
    int16_t CurrentClient = 0;
    int16_t CurrentNamesDeleted = 0;

    // Step windows report completion here; the opener resets it before each step.
    bool StepAccepted = false;
    bool EditMode = false;
    bool ScanEditMode = false;

    // Section ends of the test: section k holds items SectionEnd[k-1]+1 .. SectionEnd[k].
    std::array<int, 4> SectionEnd{0, 84, 118, 140};

    QString SettingsPath() const { return StationDir + QStringLiteral("/qortest.ini"); }
    QString StationFile(const QString& name) const { return StationDir + QLatin1Char('/') + name; }
    ClientRecord& Current() { return ClientTable.at(size_t(CurrentClient)); }
    const ClientRecord& Current() const { return ClientTable.at(size_t(CurrentClient)); }

    // Fills the paths that follow from the station folder.
    static ProgramState ForStation(const QString& stationDir);
};
