#pragma once
#include "supervisor/SecretCode.h"

class QWidget;

// The supervisor's secret code, asked with the station's password input box until it is
// given (true) or the box is cancelled (false).
bool AskSecretCode(PromptService& prompts, QWidget* parent);
