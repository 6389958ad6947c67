#pragma once
#include <QString>

// Every text the client sees during the on-screen test, in English and in Spanish. The
// language is Spanish when the upper-cased language name is "SPANISH"; anything else is English.
namespace PresentationTexts {

bool IsSpanish(const QString& language);

// The instruction screen of section 0 (general) .. 3; lines separated by "\r\n".
QString Instructions(int section, bool spanish);

QString WindowCaption(bool spanish);
QString InstructionsPrompt(bool spanish);  // while the instructions have the focus
QString FirstQuestionPrompt(bool spanish); // instructions dismissed, question box focused
QString QuestionPrompt(bool spanish);      // question box focused
QString AnswerPrompt(bool spanish, bool soundOn);
QString SectionNoteTitle(bool spanish);
QString SectionNoteText(bool spanish);
QString CompletionTitle(bool spanish);
QString CompletionText(bool spanish);

} // namespace PresentationTexts
