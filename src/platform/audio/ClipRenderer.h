#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/ChipSynth.h"
#include "platform/audio/MappedSamples.h"

class AudioClip;

// Makes the synthesised clips' samples on one worker thread while the game plays: one clip at a
// time, so that only one clip's scratch buffers exist at once, in the order they were asked for (a
// clip wanted now goes first). A clip stored in the cache folder is read instead of rendered, and
// one rendered is stored there; either is then mapped from its file rather than held. The results are handed over on
// the game loop, the only place where clips change; the worker logs nothing itself.
class ClipRenderer {
public:
    struct Job {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const ChipSynth::Score> score;
        std::string file;  // where the rendering is kept between launches; empty for nowhere
    };
    struct Result {
        std::weak_ptr<AudioClip> clip;
        std::vector<int16_t> samples;           // the samples made, unless they could be stored:
        std::shared_ptr<MappedSamples> stored;  // then the stored file's, mapped
        std::string message;                    // for the log: a stored file that was damaged or could not be written
    };

    ClipRenderer();
    // Stops the clip under way at its next note; the ones still queued are dropped.
    ~ClipRenderer();
    ClipRenderer(const ClipRenderer&) = delete;
    ClipRenderer& operator=(const ClipRenderer&) = delete;

    // Queues a clip; first puts it ahead of the others (or moves it there when already queued).
    void Ask(Job job, bool first = false);
    // The clips finished since the last call.
    std::vector<Result> Collect();
    // Nothing queued or under way.
    bool Idle() const;

private:
    void Work();
    Result Make(const Job& job) const;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Result> done;
    bool busy = false, stopping = false;
    std::atomic<bool> abandon{false};  // read by the rendering, outside the lock
    std::thread worker;
};
