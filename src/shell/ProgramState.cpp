/*
 * Builds a state whose question bank and sound root derive from stationDir.
 */
#include "shell/ProgramState.h"

ProgramState ProgramState::ForStation(const QString& stationDir) {
    ProgramState s;
    s.StationDir = stationDir;
    s.QuestionBankPath = s.StationFile(QStringLiteral("qor2.db"));
    s.SoundRootPath = stationDir;
    return s;
}
