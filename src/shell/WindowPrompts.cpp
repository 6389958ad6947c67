/*
 * Implements PromptService with QMessageBox, QApplication's beep and its override cursor. Ask
 * first records the question, then answers from the queue, then from the never-show default, and
 * only then shows a modal box. SetBusy keeps a nesting count, so only the outermost call sets or
 * restores the wait cursor.
 */
#include "shell/WindowPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

QString WindowPrompts::DisplayText(const QString& text) {
    QString t = text;
    // \r\n is replaced first, so a Windows line end becomes one break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

PromptService::Answer WindowPrompts::Ask(const QString& title, const QString& text,
                                         Buttons buttons, Icon icon) {
    // The question is recorded before any answer is chosen, so queued and default answers also
    // appear in AskedSoFar.
    asked_.push_back({title, text, buttons, icon});
    if (!queued_.empty()) {
        Answer a = queued_.front();
        queued_.pop_front();
        return a;
    }
    if (neverShow_) {
        ++unanswered_;
        return buttons == Buttons::Ok ? Answer::Ok
               : (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::No
                                                                                  : Answer::Cancel;
    }
    // QPointer turns null if the asking window is destroyed while the box runs.
    const QPointer<QWidget> asker = QApplication::activeWindow();
    QMessageBox box(asker);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(DisplayText(text));
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // While the wait cursor shows, a question still gets the normal pointer.
    const bool busy = busyDepth_ > 0;
    // Override cursors stack, so one restore here and one set after the box bring the stack back
    // to its former depth.
    if (busy) QApplication::restoreOverrideCursor();
    const int result = box.exec();
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    // A closed message box leaves no window active: the window that asked takes the keys back.
    if (asker && asker->isVisible()) asker->activateWindow();
    switch (result) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    // Any other result counts as Ok for an Ok-only box and as Cancel otherwise.
    default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

void WindowPrompts::Beep() {
    ++beeps_;
    QApplication::beep();
}

void WindowPrompts::SetBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
    }
}
