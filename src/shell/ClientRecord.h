#pragma once
#include <QByteArray>
#include <QString>
#include <array>

// One client: a 259-byte fixed-width record of Windows-1252 text, kept byte for byte so that
// every field the station does not touch (and every byte a field does not change) survives.
// Fields are left-aligned, space-filled, cut to their width, with no terminator.
enum class Field {
    Name, DOB, Age, Gender, Race, Marital, Education, SSN, DLNumber, TestDate,
    PriorDUI, COSupervision, Reckless, SSSuspend, MViolations, Accidents, AlcoholArrests,
    DrugArrests, TotalArrests, DateOfPresentArrest, BAC, StPriorDUI, StBAC, Answers,
    Reserved257, NamesDeleted
};

struct FieldSpec {
    Field field;
    const char* name;
    int offset;
    int width;
};

const std::array<FieldSpec, 26>& RecordLayout();
const FieldSpec& SpecOf(Field field);

class ClientRecord {
public:
    static constexpr int Size = 259;
    static constexpr int ItemCount = 140;

    ClientRecord(); // all spaces
    static ClientRecord FromBytes(const QByteArray& bytes); // exactly Size bytes
    void Assign(const char* bytes);                          // Size bytes at `bytes`

    QByteArray Bytes() const;
    QString Get(Field field) const;     // as stored, spaces included
    QString Trimmed(Field field) const; // what readers use
    // Stores text cut to the field's width and filled with spaces. Characters that
    // Windows-1252 cannot hold become '?': windows refuse such text before it gets here.
    void Set(Field field, const QString& text);

    // Answer of item 1..140, one character.
    QChar Answer(int item) const;
    void SetAnswer(int item, QChar code);

    void Clear(); // every field to spaces
    bool IsBlank() const;
    bool operator==(const ClientRecord& other) const { return bytes_ == other.bytes_; }

private:
    std::array<char, Size> bytes_;
};
