#pragma once
#include "shell/PromptService.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

// The prompt service of the running station: message boxes, the beep and the wait cursor.
// Tests give it answers in advance (QueueAnswer) instead of racing the event loop: a queued
// answer is taken by the next question without showing a box, and every question asked is
// recorded.
class WindowPrompts : public PromptService {
public:
    struct Asked {
        QString title;
        QString text;
        Buttons buttons;
        Icon icon;
    };

    Answer Ask(const QString& title, const QString& text, Buttons buttons, Icon icon) override;
    void Beep() override;
    void SetBusy(bool busy) override;

    // Testing: answers for the next questions, in order. With none queued, a box is shown.
    void QueueAnswer(Answer answer) { queued_.push_back(answer); }
    const std::vector<Asked>& AskedSoFar() const { return asked_; }
    int BeepCount() const { return beeps_; }
    void ClearRecord() { asked_.clear(); beeps_ = 0; }
    // Testing: with no answer queued, answer at once (Ok, No or Cancel) instead of showing a
    // box that nobody would close, and count it, so an unexpected question fails a test
    // instead of hanging it.
    void NeverShowBoxes(bool on = true) { neverShow_ = on; }
    int UnansweredCount() const { return unanswered_; }

    // "\r\n" and "\r" as the messages are written, as line breaks on screen.
    static QString DisplayText(const QString& text);

private:
    std::deque<Answer> queued_;
    std::vector<Asked> asked_;
    int beeps_ = 0;
    int busyDepth_ = 0;
    bool neverShow_ = false;
    int unanswered_ = 0;
};
