/*
 * Tests of the fixed-width client record: its field layout covers the whole record with no gaps,
 * each field stores and returns text at exactly its width, text is cut or space-padded with no
 * terminator, accented letters are stored as single Windows-1252 bytes, and answers take one
 * character per item. The Win1252 codec is checked alongside, for a round trip of all 256 byte
 * values and for finding characters it cannot encode.
 */
#include "shell/ClientRecord.h"
#include "shell/Win1252.h"

#include <gtest/gtest.h>

// Adding up the widths in layout order must reproduce each field's offset, so fields are listed in
// order and touch; a final total equal to Size means no byte is left without a field.
TEST(ClientRecord, LayoutCoversAllBytesInOrder) {
    int offset = 0;
    for (const FieldSpec& s : RecordLayout()) {
        EXPECT_EQ(s.offset, offset) << s.name;
        offset += s.width;
    }
    EXPECT_EQ(offset, ClientRecord::Size);
}

TEST(ClientRecord, EveryFieldRoundTripsAtItsWidth) {
    ClientRecord r;
    for (const FieldSpec& s : RecordLayout()) {
        QString full;
        // The letter depends on offset plus position, so neighbouring fields get different text
        // and a field read from a shifted offset shows up as a mismatch.
        for (int i = 0; i < s.width; ++i) full.append(QChar('A' + (i + s.offset) % 26));
        r.Set(s.field, full);
    }
    // Going through Bytes and FromBytes checks the stored form, not only the in-memory setter.
    const ClientRecord back = ClientRecord::FromBytes(r.Bytes());
    for (const FieldSpec& s : RecordLayout()) {
        QString expected;
        for (int i = 0; i < s.width; ++i) expected.append(QChar('A' + (i + s.offset) % 26));
        EXPECT_EQ(back.Get(s.field), expected) << s.name;
    }
}

TEST(ClientRecord, NamesAreCutAndPaddedWithoutTerminator) {
    ClientRecord r;
    // The name field is 25 wide: 25 letters fill it and byte 25 is already the next field, still a
    // space.
    r.Set(Field::Name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")); // 25
    EXPECT_EQ(r.Bytes().left(26), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY "));
    r.Set(Field::Name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")); // 26: cut
    EXPECT_EQ(r.Get(Field::Name), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(r.Bytes().at(25), ' '); // DOB untouched
    r.Set(Field::Name, QStringLiteral("ANN"));
    // Get returns the padded field and Trimmed drops the padding.
    EXPECT_EQ(r.Get(Field::Name), QStringLiteral("ANN") + QString(22, ' '));
    EXPECT_EQ(r.Trimmed(Field::Name), QStringLiteral("ANN"));
}

TEST(ClientRecord, AccentedLettersAreWindows1252Bytes) {
    ClientRecord r;
    r.Set(Field::Name, QStringLiteral("José Muñoz Œ€"));
    const QByteArray b = r.Bytes();
    // Each character is one byte, so offsets equal character positions: "José" puts é at 3, "
    // Muñoz" puts ñ at 7, Œ and € follow at 11 and 12.
    EXPECT_EQ(uchar(b[3]), 0xE9);  // é
    EXPECT_EQ(uchar(b[7]), 0xF1);  // ñ
    EXPECT_EQ(uchar(b[11]), 0x8C); // Œ
    EXPECT_EQ(uchar(b[12]), 0x80); // €
    EXPECT_EQ(ClientRecord::FromBytes(b).Trimmed(Field::Name), QStringLiteral("José Muñoz Œ€"));
}

TEST(Win1252, EveryByteSurvivesARoundTripAndForeignTextIsFound) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // Decoding then encoding every byte value from 0 to 255 must give back the same 256 bytes.
    EXPECT_EQ(Win1252::Encode(Win1252::Decode(all)), all);
    EXPECT_TRUE(Win1252::CanEncode(QStringLiteral("Peña ÀÿŸ…")));
    // The result is the index of the first character outside the codepage: A is 0, b is 1, Ł is 2.
    EXPECT_EQ(Win1252::FirstUnencodable(QStringLiteral("Ab\u0141c")), 2); // Ł
    EXPECT_FALSE(Win1252::CanEncode(QStringLiteral("王")));
}

TEST(ClientRecord, AnswersAreOneCharacterPerItem) {
    ClientRecord r;
    r.Set(Field::Answers, QString(140, '0'));
    r.SetAnswer(1, '3');
    r.SetAnswer(140, '5');
    // Item 1 lands at byte 117 and item 140 at byte 256 (117 + 139), so item n is byte 116 + n.
    EXPECT_EQ(r.Bytes().at(117), '3');
    EXPECT_EQ(r.Bytes().at(256), '5');
    EXPECT_EQ(r.Answer(140), QChar('5'));
}
