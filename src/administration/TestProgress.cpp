/*
 * Stores an on-screen test's progress in a small line-based file and keeps that file current from
 * a background thread. Save writes a magic line and seven key=value lines, with strings and the
 * record hex-encoded and the answers as 140 digits; Load reads them back and rejects anything
 * incomplete. ProgressWriter holds at most one pending state under a mutex: Save replaces it and
 * the worker writes it outside the lock. Flush, Remove and the destructor coordinate with the
 * worker through the wake and idle conditions.
 */
#include "administration/TestProgress.h"

#include "shell/AtomicFile.h"
#include "shell/PlatformError.h"

#include <QFile>
#include <stdexcept>

QString TestProgress::AnswerString() const {
    QString s;
    s.reserve(kItemCount);
    // Each answer becomes one digit, its value modulo 10 kept non-negative: 3 gives '3', 12 gives
    // '2', -1 gives '9'.
    for (int i = 1; i <= kItemCount; ++i) s.append(QChar(u'0' + (answers[size_t(i)] % 10 + 10) % 10));
    return s;
}

namespace TestProgressFile {

namespace {
constexpr const char* kMagic = "QOR-II test in progress 1";
}

QString PathIn(const QString& stationDir) { return stationDir + QLatin1Char('/') + QLatin1String(kFileName); }

void Save(const QString& path, const TestProgress& p) {
    QByteArray out;
    out += kMagic;
    out += "\nslot=" + QByteArray::number(p.slot);
    out += "\nrecordCount=" + QByteArray::number(p.recordCount);
    // Hex keeps any newline or '=' in the text from breaking the line format.
    out += "\ndisk=" + p.diskSerial.toUtf8().toHex();
    out += "\nlanguage=" + p.language.toUtf8().toHex();
    out += "\nitem=" + QByteArray::number(p.currentItem);
    out += "\nanswers=" + p.AnswerString().toLatin1();
    out += "\nrecord=" + p.record.Bytes().toHex();
    out += "\n";
    AtomicFile::Write(path, out, 0600);
}

std::optional<TestProgress> Load(const QString& path) {
    QFile f(path);
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) throw PlatformError(ErrorNumber::PathFileAccess, f.errorString());
    // Lines without '=' and unknown keys are skipped, which also covers the empty piece after the
    // final newline.
    const QList<QByteArray> lines = f.readAll().split('\n');
    auto bad = [&] { return std::runtime_error("not a progress file: " + path.toStdString()); };
    if (lines.isEmpty() || lines[0] != kMagic) throw bad();
    TestProgress p;
    int seen = 0;
    for (const QByteArray& line : lines.mid(1)) {
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        bool ok = true;
        if (key == "slot") p.slot = value.toInt(&ok);
        else if (key == "recordCount") p.recordCount = value.toInt(&ok);
        else if (key == "disk") p.diskSerial = QString::fromUtf8(QByteArray::fromHex(value));
        else if (key == "language") p.language = QString::fromUtf8(QByteArray::fromHex(value));
        else if (key == "item") p.currentItem = value.toInt(&ok);
        else if (key == "answers") {
            // There must be exactly 140 characters, each a digit 0..9; the first bad one ends the
            // scan and the file is rejected.
            ok = value.size() == kItemCount;
            for (int i = 0; ok && i < kItemCount; ++i) {
                ok = value[i] >= '0' && value[i] <= '9';
                p.answers[size_t(i + 1)] = value[i] - '0';
            }
        } else if (key == "record") {
            const QByteArray bytes = QByteArray::fromHex(value);
            // A decoded record of any other size is rejected rather than loaded partly.
            ok = bytes.size() == ClientRecord::Size;
            if (ok) p.record = ClientRecord::FromBytes(bytes);
        } else continue;
        if (!ok) throw bad();
        ++seen;
    }
    // Seven recognised lines are needed. currentItem may be 141, meaning every answer is given but
    // not yet stored.
    if (seen != 7 || p.slot < 1 || p.currentItem < 1 || p.currentItem > kItemCount + 1 || p.language.isEmpty())
        throw bad();
    return p;
}

void Remove(const QString& path) { QFile::remove(path); }

} // namespace TestProgressFile

#include <condition_variable>
#include <mutex>
#include <thread>

struct ProgressWriter::State {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<TestProgress> pending;
    bool busy = false;
    bool quit = false;
    std::thread worker;
};

ProgressWriter::ProgressWriter(QString path) : path_(std::move(path)), s_(std::make_unique<State>()) {
    s_->worker = std::thread([this] {
        std::unique_lock lock(s_->mutex);
        for (;;) {
            // The worker sleeps until a state is pending or quit is set. On quit it still writes a
            // pending state before leaving, which is how the destructor finishes the last write.
            s_->wake.wait(lock, [this] { return s_->quit || s_->pending; });
            if (!s_->pending) break; // quit with nothing left to write
            const TestProgress p = std::move(*s_->pending);
            s_->pending.reset();
            // Taking the state and setting busy happen in one locked step, so Flush sees pending
            // or busy for the whole of a write.
            s_->busy = true;
            lock.unlock();
            try {
                TestProgressFile::Save(path_, p);
            } catch (const PlatformError&) {
                // The station folder cannot be written: the test goes on without its safety copy.
            }
            lock.lock();
            s_->busy = false;
            s_->idle.notify_all();
        }
    });
}

ProgressWriter::~ProgressWriter() {
    {
        std::lock_guard lock(s_->mutex);
        s_->quit = true;
    }
    s_->wake.notify_all();
    s_->worker.join();
}

void ProgressWriter::Save(const TestProgress& progress) {
    {
        std::lock_guard lock(s_->mutex);
        // A newer state replaces one the worker has not yet taken, so only the newest is written.
        s_->pending = progress;
    }
    s_->wake.notify_all();
}

void ProgressWriter::Flush() {
    std::unique_lock lock(s_->mutex);
    s_->idle.wait(lock, [this] { return !s_->pending && !s_->busy; });
}

void ProgressWriter::Remove() {
    std::unique_lock lock(s_->mutex);
    s_->pending.reset();
    // Waiting out a write already under way keeps that write from recreating the file after it is
    // removed.
    s_->idle.wait(lock, [this] { return !s_->busy; });
    TestProgressFile::Remove(path_);
}
