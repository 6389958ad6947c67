/*
 * Checks a typed entry against the station's built-in code letter, ignoring case. It also repeats
 * the caller's input step until the code matches or the box is cancelled, showing an error prompt
 * after each wrong try.
 */
#include "supervisor/SecretCode.h"

#include "shell/PromptService.h"

namespace SecretCodeTexts {
const QString Caption = QStringLiteral("Enter Secret Code");
const QString HelpMessage = QStringLiteral(
    "Enter the secret code to continue.  For security, asterisks (*) will show as you type.");
const QString IncorrectTitle = QStringLiteral("Incorrect Password");
const QString IncorrectText = QStringLiteral("Incorrect password.  Please try again.");
} // namespace SecretCodeTexts

bool IsSecretCode(const QString& typed) {
    // Only the entry is upper-cased, so the letter constant must stay upper case; any entry longer
    // than one character never matches.
    return typed.toUpper() == QString(QLatin1Char(kSecretCodeLetter));
}

bool AskSecretCode(PromptService& prompts,
                   const std::function<std::optional<QString>()>& askInput) {
    for (;;) {
        const std::optional<QString> typed = askInput();
        if (!typed) return false;
        if (IsSecretCode(*typed)) return true;
        prompts.Show(SecretCodeTexts::IncorrectTitle, SecretCodeTexts::IncorrectText,
                     PromptService::Icon::Error);
    }
}
