/*
 * Maps each Field to a fixed byte range of a 259-byte record and reads and writes those ranges as
 * Windows-1252 text. RecordLayout is the one table of offsets and widths, and SpecOf looks a field
 * up in it by enum value. Every accessor of ClientRecord goes through SpecOf, so bytes outside the
 * addressed range are never touched. Records come in through FromBytes or Assign and go out
 * through Bytes unchanged, byte for byte.
 */
#include "shell/ClientRecord.h"

#include "shell/Win1252.h"

#include <algorithm>
#include <cassert>

const std::array<FieldSpec, 26>& RecordLayout() {
    // Entries must stay in the order of the Field enum, because SpecOf indexes by the enum's
    // value. The ranges tile the record without gaps: Answers runs 140 bytes from 117 to 256, and
    // the two one-byte fields at 257 and 258 end it at 259, which is Size.
    static const std::array<FieldSpec, 26> layout = {{
        {Field::Name, "Name", 0, 25},
        {Field::DOB, "DOB", 25, 10},
        {Field::Age, "Age", 35, 3},
        {Field::Gender, "Gender", 38, 1},
        {Field::Race, "Race", 39, 1},
        {Field::Marital, "Marital", 40, 1},
        {Field::Education, "Education", 41, 1},
        {Field::SSN, "SSN", 42, 11},
        {Field::DLNumber, "DLNumber", 53, 14},
        {Field::TestDate, "TestDate", 67, 10},
        {Field::PriorDUI, "PriorDUI", 77, 2},
        {Field::COSupervision, "COSupervision", 79, 2},
        {Field::Reckless, "Reckless", 81, 2},
        {Field::SSSuspend, "SSSuspend", 83, 2},
        {Field::MViolations, "MViolations", 85, 2},
        {Field::Accidents, "Accidents", 87, 2},
        {Field::AlcoholArrests, "AlcoholArrests", 89, 2},
        {Field::DrugArrests, "DrugArrests", 91, 2},
        {Field::TotalArrests, "TotalArrests", 93, 2},
        {Field::DateOfPresentArrest, "DateOfPresentArrest", 95, 10},
        {Field::BAC, "BAC", 105, 5},
        {Field::StPriorDUI, "StPriorDUI", 110, 2},
        {Field::StBAC, "StBAC", 112, 5},
        {Field::Answers, "Answers", 117, 140},
        {Field::Reserved257, "Reserved257", 257, 1},
        {Field::NamesDeleted, "NamesDeleted", 258, 1},
    }};
    return layout;
}

const FieldSpec& SpecOf(Field field) { return RecordLayout()[static_cast<size_t>(field)]; }

ClientRecord::ClientRecord() { bytes_.fill(' '); }

ClientRecord ClientRecord::FromBytes(const QByteArray& bytes) {
    assert(bytes.size() == Size);
    ClientRecord r;
    // The copy is capped at Size, so with asserts off a short input leaves the remaining bytes as
    // spaces and a long one is cut.
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), Size), r.bytes_.begin());
    return r;
}

void ClientRecord::Assign(const char* bytes) { std::copy_n(bytes, Size, bytes_.begin()); }

QByteArray ClientRecord::Bytes() const { return QByteArray(bytes_.data(), Size); }

QString ClientRecord::Get(Field field) const {
    const FieldSpec& s = SpecOf(field);
    return Win1252::Decode(QByteArray(bytes_.data() + s.offset, s.width));
}

QString ClientRecord::Trimmed(Field field) const { return Get(field).trimmed(); }

void ClientRecord::Set(Field field, const QString& text) {
    const FieldSpec& s = SpecOf(field);
    QByteArray encoded = Win1252::Encode(text.left(s.width));
    // The whole range is blanked first, so shorter text leaves no old characters behind. For
    // example, "Smith" in Name fills bytes 0 to 4 and spaces 5 to 24.
    std::fill_n(bytes_.begin() + s.offset, s.width, ' ');
    std::copy_n(encoded.constData(), std::min<qsizetype>(encoded.size(), s.width),
                bytes_.begin() + s.offset);
}

QChar ClientRecord::Answer(int item) const {
    assert(item >= 1 && item <= ItemCount);
    // Item 1 is byte 117 and item 140 is byte 256; each answer is one byte read as Latin-1.
    return QChar::fromLatin1(bytes_[SpecOf(Field::Answers).offset + item - 1]);
}

void ClientRecord::SetAnswer(int item, QChar code) {
    assert(item >= 1 && item <= ItemCount);
    bytes_[SpecOf(Field::Answers).offset + item - 1] = code.toLatin1();
}

void ClientRecord::Clear() { bytes_.fill(' '); }

bool ClientRecord::IsBlank() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](char c) { return c == ' '; });
}
