#pragma once
#include <QString>
#include <optional>

// What a field's accept step (Enter or Tab) decided. A refusal always beeps and shows
// `message` with the stop icon; the focus stays in the field.
struct Acceptance {
    bool accepted = true;
    QString text;    // what the field shows afterwards (normalised, or emptied on refusal)
    QString title;   // message box title; empty for the station's untitled boxes
    QString message; // empty when accepted

    static Acceptance Ok(QString text) { return {true, std::move(text), {}, {}}; }
    static Acceptance Refused(QString text, QString message, QString title = {}) {
        return {false, std::move(text), std::move(title), std::move(message)};
    }
};

// What a typed key (a character, or Backspace) does to a field before the field sees it.
struct KeyOutcome {
    bool take = true;          // false: the key is discarded
    bool clearField = false;   // the field is emptied
    std::optional<int> cutTo;  // the text is cut to this many characters
    bool beep = false;
    QString message;           // shown with the stop icon when not empty

    static KeyOutcome Take() { return {}; }
};

// Backspace as a typed character (its code, as the key handlers see it).
inline constexpr char16_t kBackspace = 8;

// A message naming the first character of `text` that the client file cannot hold, or empty
// when every character can be stored. Nothing is ever silently replaced on the disk.
QString UnstorableTextMessage(const QString& text);
