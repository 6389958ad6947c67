#pragma once
#include <QByteArray>
#include <QString>

// The client file is Windows-1252 text, so disks written by the Windows station read here and
// ours read there. Bytes with no character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// decode to the C1 control of the same value, so every byte survives a round trip.
namespace Win1252 {

QString Decode(const QByteArray& bytes);
// Characters outside the code page become '?'; call CanEncode first where that matters.
QByteArray Encode(const QString& text);
bool CanEncode(const QString& text);
// Index of the first character that the code page cannot hold, or -1.
qsizetype FirstUnencodable(const QString& text);

} // namespace Win1252
