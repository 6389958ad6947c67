#pragma once
#include <QString>
#include <vector>

// What the station's recordings say: one entry per wave file of a language's sound folder (the
// four instruction screens, every statement and every offered choice), for making them with a
// speech synthesiser. A name used by several rows is spoken once, with its first text.
struct VoiceLine {
    QString fileName; // e.g. "Inst0.wav", "E001Q.wav"
    QString text;
};

// Throws BankProblem when the table cannot be read.
std::vector<VoiceLine> VoiceScript(const QString& bankPath, const QString& language);

// The espeak-ng voice of a language table: "es" for Spanish, "en-us" otherwise.
QString SynthesiserVoice(const QString& language);
