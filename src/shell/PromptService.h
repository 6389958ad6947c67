#pragma once
#include <QString>

// Every message box, question, beep and wait cursor of the station goes through this, so the
// logic can ask its questions without a widget and tests can answer them.
class PromptService {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~PromptService() = default;

    // Texts may hold "\r" (and "\r\n") line breaks as the station's messages are written.
    virtual Answer Ask(const QString& title, const QString& text, Buttons buttons, Icon icon) = 0;
    virtual void Beep() = 0;
    // The wait cursor while long work runs.
    virtual void SetBusy(bool busy) { (void)busy; }

    void Show(const QString& title, const QString& text, Icon icon = Icon::None) {
        Ask(title, text, Buttons::Ok, icon);
    }
};

// Shows the wait cursor for the life of the object.
class BusyScope {
public:
    explicit BusyScope(PromptService& prompts) : prompts_(prompts) { prompts_.SetBusy(true); }
    ~BusyScope() { prompts_.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    PromptService& prompts_;
};
