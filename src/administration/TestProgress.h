#pragma once
#include "administration/TestItems.h"
#include "shell/ClientRecord.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

// Where an on-screen test stands, kept in the station folder after every answer so that a
// crash or power cut in the middle of a half-hour test loses nothing. A completed or abandoned
// test removes it. It holds a client's identification and answers: only the station's user may
// read it.
struct TestProgress {
    int slot = 0;                 // the client's slot in the client table
    int recordCount = 0;          // RecordCount when the test began
    QString diskSerial;           // the data disk the client belongs to
    QString language;
    int currentItem = 1;          // the item on screen; 141 = all answered, not yet stored
    ClientRecord record;          // the client's record in memory
    std::array<int, kItemCount + 1> answers{}; // ItemAnswers, index 1..140

    // The answers as the record's Answers field holds them.
    QString AnswerString() const;
};

namespace TestProgressFile {

inline constexpr const char* kFileName = "test-in-progress.qor";

QString PathIn(const QString& stationDir);
// Written atomically with mode 0600. Throws PlatformError.
void Save(const QString& path, const TestProgress& progress);
// Nothing when there is no file; throws PlatformError when it cannot be read and
// std::runtime_error when it is not a progress file.
std::optional<TestProgress> Load(const QString& path);
void Remove(const QString& path);

} // namespace TestProgressFile

// Keeps the progress file from a worker thread, so the flush to the medium after every answer
// never holds up the next item on screen. The newest state wins; at most the answer given in
// the last moment before a crash can be lost.
class ProgressWriter {
public:
    explicit ProgressWriter(QString path);
    ~ProgressWriter(); // finishes the pending write
    ProgressWriter(const ProgressWriter&) = delete;
    ProgressWriter& operator=(const ProgressWriter&) = delete;

    void Save(const TestProgress& progress);
    // Drops any pending write and removes the file, before returning.
    void Remove();
    // Returns once everything asked for is on the medium.
    void Flush();
    const QString& Path() const { return path_; }

private:
    struct State;
    QString path_;
    std::unique_ptr<State> s_;
};
