#include "intake/FieldRule.h"

#include "shell/Win1252.h"

QString UnstorableTextMessage(const QString& text) {
    const qsizetype at = Win1252::FirstUnencodable(text);
    if (at < 0) return {};
    // Show the whole character, not half of a surrogate pair.
    const int length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    return QStringLiteral("The character \"%1\" cannot be stored on the data disk. Please type the "
                          "entry without it. Press Enter to continue.")
        .arg(text.mid(at, length));
}
