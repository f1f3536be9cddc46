#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/ChipSynth.h"
#include "platform/audio/MappedSamples.h"

class AudioClip;

// Makes the synthesised clips' samples while the game plays: on one worker thread, or where there
// are no threads (the browser build) on the game loop, a slice of each frame. One clip at a time,
// so that only one clip's scratch buffers exist at once, in the order they were asked for (a clip
// wanted now goes first). A clip stored in the cache folder is read instead of rendered, and one
// rendered is stored there; either is then mapped from its file rather than held. The results are
// handed over on the game loop, the only place where clips change; the worker logs nothing itself.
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

    enum class Thread { Worker, Caller };
#ifdef __EMSCRIPTEN__
    static constexpr Thread defaultThread = Thread::Caller;
#else
    static constexpr Thread defaultThread = Thread::Worker;
#endif
    // The time a frame gives to making clips on the caller's thread.
    static constexpr double sliceSeconds = 0.004;

    explicit ClipRenderer(Thread thread = defaultThread);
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
    // On the caller's thread: works on the queued clips for about this long, a note at a time
    // (at least one step). With a worker thread: nothing.
    void RenderFor(double seconds);

private:
    // A clip under way on the caller's thread.
    struct Slice {
        Job job;
        Result result;
        ChipSynth::Rendering rendering;
        explicit Slice(Job j) : job(std::move(j)), result{job.clip, {}, {}, {}}, rendering(*job.score) {}
    };

    void Work();
    Result Make(const Job& job) const;
    // The rendering kept between launches, when there is one whole.
    static bool ReadStored(const Job& job, Result& result);
    static void Store(const Job& job, Result& result);
    // On the caller's thread: starts the next clip; false when nothing is queued.
    bool StartSlice();
    void FinishSlice();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Result> done;
    bool busy = false, stopping = false;
    std::atomic<bool> abandon{false};  // read by the rendering, outside the lock
    std::unique_ptr<Slice> slice;      // the clip under way on the caller's thread
    std::thread worker;
};
