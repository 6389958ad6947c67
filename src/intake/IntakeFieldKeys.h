#pragma once
#include "intake/FieldRule.h"
#include "shell/PromptService.h"

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The typing side of the intake forms' fields, which the keyboard-window kit leaves to each
// form: typed keys go through the form's rules, Tab accepts the field as Enter does, and
// leaving a field is reported. Enter itself comes from the kit (EnterInField).
class FieldKeyFilter : public QObject {
    Q_OBJECT
public:
    using KeyRule = std::function<KeyOutcome(QWidget* field, QChar key)>;
    using FieldAction = std::function<void(QWidget* field)>;

    FieldKeyFilter(QObject* parent, PromptService& prompts, KeyRule rule, FieldAction accept,
                   FieldAction leave);
    void Watch(QWidget* field);
    // The form is going away: its fields' last events (focus moving while the window hides)
    // must not reach the form's rules any more.
    void Stop();

signals:
    // A key emptied the field (a list drops open then).
    void FieldCleared(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PromptService& prompts_;
    KeyRule rule_;
    FieldAction accept_;
    FieldAction leave_;
    bool stopped_ = false;
};

// The text of a line edit or an editable list, and setting it.
QString FieldText(const QWidget* field);
void SetFieldText(QWidget* field, const QString& text);

// Shows the field's text as the accept step left it; a refusal beeps, shows its message with
// the stop icon and keeps the focus in the field. Returns whether the value was accepted.
bool ApplyAcceptance(PromptService& prompts, QWidget* field, const Acceptance& acceptance);
