/*
 * Passes the intake fields' keys and focus changes through a form's rule and actions, and reads or
 * writes a field's text whether it is a line edit or an editable combo box. Watch installs the
 * filter on each field and Stop turns it off for good; ApplyAcceptance shows an accept step's
 * result in the field.
 */
#include "intake/IntakeFieldKeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

FieldKeyFilter::FieldKeyFilter(QObject* parent, PromptService& prompts, KeyRule rule,
                               FieldAction accept, FieldAction leave)
    : QObject(parent), prompts_(prompts), rule_(std::move(rule)), accept_(std::move(accept)),
      leave_(std::move(leave)) {}

void FieldKeyFilter::Watch(QWidget* field) { field->installEventFilter(this); }

void FieldKeyFilter::Stop() { stopped_ = true; }

bool FieldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // After Stop, every event passes through untouched, so no rule or action runs while the form
    // is torn down.
    if (stopped_) return false;
    auto* field = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut) {
        if (leave_) leave_(field);
        // Leaving a field is reported but not consumed, so the widget still handles its own focus
        // change.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Tab is taken as the accept step and swallowed, so Qt's own focus move does not run; where
    // focus goes is up to the accept action.
    if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        accept_(field);
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QChar typed;
    // Backspace reaches the rule as the kBackspace marker, so a full field can still allow it.
    if (key->key() == Qt::Key_Backspace) typed = QChar(kBackspace);
    else if (!key->text().isEmpty() && key->text()[0].isPrint()) typed = key->text()[0];
    else return false; // arrows, Home, End, Delete: the field's own editing
    // The outcome's steps run in this order: clear, cut, beep, message, then FieldCleared, so a
    // list opened by that signal already shows its empty text.
    const KeyOutcome o = rule_(field, typed);
    if (o.clearField) SetFieldText(field, {});
    if (o.cutTo) SetFieldText(field, FieldText(field).left(*o.cutTo));
    if (o.beep) prompts_.Beep();
    if (!o.message.isEmpty()) prompts_.Show({}, o.message, PromptService::Icon::Error);
    if (o.clearField) emit FieldCleared(field);
    // Returning true swallows the key; a key the rule takes goes on to the widget.
    return !o.take;
}

QString FieldText(const QWidget* field) {
    if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
    // Any other kind of widget reads as empty text.
    return {};
}

void SetFieldText(QWidget* field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        // Text is written only when it differs, so an unchanged value keeps the cursor and
        // selection.
        if (edit->text() != text) edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        if (combo->currentText() != text) combo->setEditText(text);
    }
}

bool ApplyAcceptance(PromptService& prompts, QWidget* field, const Acceptance& acceptance) {
    SetFieldText(field, acceptance.text);
    // An accepted value only updates the shown text; the caller decides where focus goes next.
    if (acceptance.accepted) return true;
    prompts.Beep();
    prompts.Show(acceptance.title, acceptance.message, PromptService::Icon::Error);
    // The window is activated again so that focus can land in the field after the message.
    field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    return false;
}
