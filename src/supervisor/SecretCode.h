#pragma once
#include <QString>
#include <functional>
#include <optional>

class PromptService;

// The supervisor's secret code: one letter built into the station, typed in either case. It
// guards the reports and closes an on-screen test, so a client cannot reach the main menu.
inline constexpr char kSecretCodeLetter = 'Q';

bool IsSecretCode(const QString& typed);

// What the secret-code input box shows (a password box of at most 8 characters).
namespace SecretCodeTexts {
extern const QString Caption;
extern const QString HelpMessage;
inline constexpr int InputLength = 8;
extern const QString IncorrectTitle;
extern const QString IncorrectText;
} // namespace SecretCodeTexts

// Asks until the right code is typed (true) or the box is cancelled (false); a wrong code says
// "Incorrect password.  Please try again." and asks again, without limit. `askInput` shows the
// input box once and returns what was typed, or nothing when it was cancelled.
bool AskSecretCode(PromptService& prompts,
                   const std::function<std::optional<QString>()>& askInput);
