/*
 * Feeds the station's password input box to the generic secret-code loop, building a fresh box for
 * every try.
 */
#include "supervisor/SecretCodePrompt.h"

#include "shell/frmMyInputBox.h"

bool AskSecretCode(PromptService& prompts, QWidget* parent) {
    return AskSecretCode(prompts, [&]() -> std::optional<QString> {
        frmMyInputBox box(prompts, parent);
        box.InputLength = SecretCodeTexts::InputLength;
        box.HelpMessage = SecretCodeTexts::HelpMessage;
        box.setWindowTitle(SecretCodeTexts::Caption);
        box.PasswordInput = true;
        box.exec();
        // Cancelling ends the loop with false; any other entry is handed back for checking.
        if (box.Cancelled) return std::nullopt;
        return box.InputValue;
    });
}
