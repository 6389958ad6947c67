#pragma once
#include <QString>
#include <memory>

// Plays one WAV file at a time, asynchronously, with stop. Starting a file stops the one
// before. Only the user-interface thread calls it.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Whether a real sound output exists now (a sound server with a sink other than its
    // stand-in "Dummy Output"). Asked once per presentation.
    virtual bool Available() = 0;
    // Starts playing the file and returns at once. Throws PlatformError when the file cannot be
    // opened (53 missing, 75 not readable, 264 not a wave file it can play).
    virtual void Play(const QString& path) = 0;
    // Stops and forgets the current file; the sound ends within about 50 ms.
    virtual void Stop() = 0;
    // Whether a file is still sounding (for tests and the benchmark).
    virtual bool Playing() const = 0;
};

// The station's player: libsndfile reads the file, the PulseAudio simple API plays it from a
// worker thread.
std::unique_ptr<AudioPlayer> MakeStationAudioPlayer();

// The error number of a file that is there but not a wave file the player can play.
inline constexpr int kSoundFileUnplayable = 264;
