/*
 * Builds the list of recordings a language needs, pairing each wave file name with the text it
 * should speak. The four instruction screens come first, then each item's statement and offered
 * choices in bank order.
 */
#include "administration/VoiceScript.h"

#include "administration/PresentationTexts.h"
#include "administration/Recordings.h"
#include "administration/TestItems.h"

#include <QSet>

std::vector<VoiceLine> VoiceScript(const QString& bankPath, const QString& language) {
    const bool spanish = PresentationTexts::IsSpanish(language);
    std::vector<VoiceLine> lines;
    QSet<QString> seen;
    auto add = [&](const QString& fileName, const QString& text) {
        // A blank name (".wav") is never played from the bank's point of view: skip it.
        if (fileName == QLatin1String(".wav") || text.trimmed().isEmpty() || seen.contains(fileName)) return;
        seen.insert(fileName);
        QString spoken = text;
        // Windows line breaks become a plain "\n".
        spoken.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines.push_back({fileName, spoken});
    };
    for (int s = 0; s <= 3; ++s) add(Recordings::InstructionName(s), PresentationTexts::Instructions(s, spanish));
    for (const BankItem& item : LoadTestItems(bankPath, language)) {
        add(Recordings::FileName(item.questionAudio), item.question);
        for (int c = 0; c < kMaxChoices; ++c)
            if (item.offered[size_t(c)]) add(Recordings::FileName(item.choiceAudio[size_t(c)]), item.choices[size_t(c)]);
    }
    return lines;
}

QString SynthesiserVoice(const QString& language) {
    return PresentationTexts::IsSpanish(language) ? QStringLiteral("es") : QStringLiteral("en-us");
}
