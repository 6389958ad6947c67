/*
 * Plays sound files through a PulseAudio server on a background thread. Play opens and checks a
 * file with libsndfile on the caller's thread, then hands it over as the single pending file under
 * the mutex and bumps generation_. Stop drops any pending file and also bumps generation_. The
 * worker waits for a pending file, streams it in short chunks, and abandons it as soon as
 * generation_ moves on, so only the newest request is heard. Available separately probes the
 * server for a real output sink.
 */
#include "administration/AudioPlayer.h"

#include "shell/PlatformError.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/context.h>
#include <pulse/simple.h>
#include <sndfile.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Asks the sound server, without starting one, whether it has a sink other than "auto_null".
bool ServerHasRealSink() {
    // Each call builds and frees its own mainloop and context, keeping nothing between calls.
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "qortest");
    bool found = false;
    bool listed = false;
    // PA_CONTEXT_NOAUTOSPAWN keeps the probe from starting a server.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        struct Probe {
            bool* found;
            bool* listed;
        } probe{&found, &listed};
        pa_operation* op = nullptr;
        // At most about two seconds: a server that does not answer counts as none.
        for (int i = 0; i < 400 && !listed; ++i) {
            // A zero timeout keeps each iteration from blocking. The usleep paces the loop, and a
            // failed or terminated context ends it.
            if (pa_mainloop_iterate(loop, 0, nullptr) < 0) break;
            const pa_context_state_t st = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(st)) break;
            // The sink list is requested only once, when the context first becomes ready.
            if (st == PA_CONTEXT_READY && !op) {
                op = pa_context_get_sink_info_list(
                    context,
                    [](pa_context*, const pa_sink_info* info, int eol, void* data) {
                        auto* p = static_cast<Probe*>(data);
                        // The callback runs once per sink, then once more with eol set. Any sink
                        // not named "auto_null" counts as real.
                        if (eol) {
                            *p->listed = true;
                            return;
                        }
                        if (info && QByteArray(info->name) != "auto_null") *p->found = true;
                    },
                    &probe);
                if (!op) break;
            }
            if (!listed) usleep(5000);
        }
        if (op) {
            // An unfinished listing is cancelled before the operation is released, so the callback
            // no longer touches the stack-held probe.
            if (!listed) pa_operation_cancel(op);
            pa_operation_unref(op);
        }
        pa_context_disconnect(context);
    }
    if (context) pa_context_unref(context);
    pa_mainloop_free(loop);
    // A real sink counts only if the listing also finished. On a timeout the result is false even
    // if a sink was seen.
    return found && listed;
}

class PulseAudioPlayer : public AudioPlayer {
public:
    // worker_ is declared last, so the mutex, the condition variable and the fields it reads
    // already exist when the thread starts.
    PulseAudioPlayer() : worker_([this] { Run(); }) {}
    ~PulseAudioPlayer() override {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            // Bumping the generation also breaks the worker out of a file it is playing, so join
            // does not wait for the file to end.
            ++generation_;
        }
        wake_.notify_all();
        worker_.join();
        // A file Play handed over that the worker never took is closed here.
        if (pending_) sf_close(pending_);
    }

    bool Available() override { return ServerHasRealSink(); }

    void Play(const QString& path) override {
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file) {
            // errno is read at once, before QFile::exists can change it.
            const int err = errno;
            if (!QFile::exists(path)) throw PlatformError(ErrorNumber::FileNotFound, QStringLiteral("File not found"));
            if (err == EACCES || err == EPERM)
                throw PlatformError(ErrorNumber::PathFileAccess, QStringLiteral("Path/File access error"));
            throw PlatformError(kSoundFileUnplayable,
                                QStringLiteral("The file %1 cannot be played: %2")
                                    .arg(path, QString::fromUtf8(sf_strerror(nullptr))));
        }
        // Only 1..8 channels and 1000..192000 Hz are accepted. For example, 44100 Hz stereo
        // passes.
        if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.samplerate > 192000) {
            sf_close(file);
            throw PlatformError(kSoundFileUnplayable, QStringLiteral("The file %1 cannot be played").arg(path));
        }
        {
            std::lock_guard lock(mutex_);
            // An earlier file the worker has not yet taken is closed and replaced by the new one.
            if (pending_) sf_close(pending_);
            pending_ = file;
            pendingInfo_ = info;
            ++generation_;
            // playing_ is set at once, so Playing reports true before the worker starts.
            playing_ = true;
        }
        wake_.notify_all();
    }

    void Stop() override {
        {
            std::lock_guard lock(mutex_);
            if (pending_) sf_close(pending_);
            pending_ = nullptr;
            ++generation_;
            playing_ = false;
        }
        wake_.notify_all();
    }

    bool Playing() const override { return playing_; }

private:
    // The worker: takes the newest file, plays it in chunks of about 20 ms, and drops what
    // the server still holds as soon as a newer request (a file or a stop) arrives.
    void Run() {
        pa_simple* stream = nullptr;
        pa_sample_spec streamSpec{};
        std::vector<short> chunk;
        for (;;) {
            SNDFILE* file = nullptr;
            SF_INFO info{};
            unsigned generation;
            {
                std::unique_lock lock(mutex_);
                // The worker sleeps until a file is pending or quit_ is set.
                wake_.wait(lock, [&] { return quit_ || pending_; });
                if (quit_) break;
                file = pending_;
                info = pendingInfo_;
                pending_ = nullptr;
                // The generation is recorded so that a later Play or Stop can be detected
                // mid-file.
                generation = generation_;
            }
            // Samples are always requested as signed 16-bit little-endian, matching the shorts
            // read from the file.
            const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(info.samplerate), uint8_t(info.channels)};
            // An open stream is reused while the sample format matches, and reopened when it
            // changes.
            if (stream && !pa_sample_spec_equal(&spec, &streamSpec)) {
                pa_simple_free(stream);
                stream = nullptr;
            }
            if (!stream) {
                // A short server-side buffer, so a flush silences the stream at once.
                pa_buffer_attr attr;
                attr.maxlength = uint32_t(-1);
                // The target buffer is 60 ms of audio at this format.
                attr.tlength = uint32_t(pa_usec_to_bytes(60000, &spec));
                attr.prebuf = uint32_t(-1);
                attr.minreq = uint32_t(-1);
                attr.fragsize = uint32_t(-1);
                int error = 0;
                stream = pa_simple_new(nullptr, "qortest", PA_STREAM_PLAYBACK, nullptr, "spoken question",
                                       &spec, nullptr, &attr, &error);
                // If pa_simple_new fails, stream stays null: this file is skipped silently and the
                // next one tries again.
                streamSpec = spec;
            }
            bool interrupted = false;
            if (stream) {
                // samplerate / 50 is 20 ms of frames. For example, 44100 Hz gives 882 frames. The
                // max guards against 0.
                const sf_count_t frames = std::max(1, info.samplerate / 50);
                chunk.resize(size_t(frames * info.channels));
                for (;;) {
                    // generation_ is atomic, so it is checked before each chunk without taking the
                    // lock.
                    if (generation_ != generation) {
                        interrupted = true;
                        break;
                    }
                    const sf_count_t got = sf_readf_short(file, chunk.data(), frames);
                    if (got <= 0) break;
                    int error = 0;
                    if (pa_simple_write(stream, chunk.data(), size_t(got * info.channels) * sizeof(short), &error) < 0) {
                        // The server went away: this file stays silent, the next one reconnects.
                        pa_simple_free(stream);
                        stream = nullptr;
                        break;
                    }
                }
                if (stream) {
                    int error = 0;
                    // An interrupted file is flushed to silence it at once. A finished one is
                    // drained, and a failed drain drops the stream.
                    if (interrupted) pa_simple_flush(stream, &error);
                    else if (pa_simple_drain(stream, &error) < 0) {
                        pa_simple_free(stream);
                        stream = nullptr;
                    }
                }
            }
            sf_close(file);
            std::lock_guard lock(mutex_);
            // playing_ is only cleared if no newer Play or Stop arrived, since such a request has
            // already set it.
            if (generation_ == generation) playing_ = false;
        }
        if (stream) pa_simple_free(stream);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    SNDFILE* pending_ = nullptr;
    SF_INFO pendingInfo_{};
    std::atomic<unsigned> generation_{0};
    std::atomic<bool> playing_{false};
    bool quit_ = false;
    std::thread worker_;
};

} // namespace

// Each call creates a new player with its own worker thread.
std::unique_ptr<AudioPlayer> MakeStationAudioPlayer() { return std::make_unique<PulseAudioPlayer>(); }
