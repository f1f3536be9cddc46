/*
 * Makes the samples of queued clips on a worker thread, from a stored file if one can be mapped
 * and with the synthesiser otherwise. Ask queues jobs, Work takes them from the front, and Collect
 * hands over the results finished since its last call. The mutex guards the queue, the results and
 * the busy flag, but is released while a clip is made.
 */
#include "platform/audio/ClipRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/audio/RenderedClipFile.h"

ClipRenderer::ClipRenderer(Thread thread) {
    if (thread == Thread::Worker) worker = std::thread([this] { Work(); });
}

ClipRenderer::~ClipRenderer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Makes RenderUnless give up after its current step, so the join below need not wait for a
        // whole sound.
        abandon = true;
        queue.clear();
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
}

void ClipRenderer::Ask(Job job, bool first) {
    {
        std::lock_guard lock(mutex);
        // Compares ownership, which works for expired clips too.
        auto same = [&](const Job& j) { return !j.clip.owner_before(job.clip) && !job.clip.owner_before(j.clip); };
        auto queued = std::find_if(queue.begin(), queue.end(), same);
        if (queued != queue.end()) {
            // A repeated request keeps its place unless it is urgent; then it moves to the front.
            if (!first) return;
            queue.erase(queued);
        }
        if (first)
            queue.push_front(std::move(job));
        else
            queue.push_back(std::move(job));
    }
    wake.notify_one();
}

std::vector<ClipRenderer::Result> ClipRenderer::Collect() {
    std::lock_guard lock(mutex);
    return std::exchange(done, {});
}

bool ClipRenderer::Idle() const {
    std::lock_guard lock(mutex);
    return queue.empty() && !busy;
}

void ClipRenderer::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        if (job.clip.expired()) continue;  // nobody holds the clip any more
        busy = true;
        lock.unlock();
        Result result = Make(job);
        lock.lock();
        busy = false;
        // An abandoned rendering may be empty, so it is not handed out.
        if (!abandon) done.push_back(std::move(result));
    }
}

ClipRenderer::Result ClipRenderer::Make(const Job& job) const {
    Result result{job.clip, {}, {}, {}};
    if (ReadStored(job, result)) return result;
    result.samples = ChipSynth::RenderUnless(*job.score, abandon);
    if (abandon) return result;
    Store(job, result);
    return result;
}

bool ClipRenderer::ReadStored(const Job& job, Result& result) {
    if (job.file.empty()) return false;
    std::string error;
    if ((result.stored = RenderedClipFile::Map(job.file, ChipSynth::FrameCount(*job.score), error))) return true;
    if (!error.empty()) result.message = "the stored sound " + job.file + " is damaged (" + error + "); making it anew";
    return false;
}

void ClipRenderer::Store(const Job& job, Result& result) {
    std::string error;
    if (job.file.empty()) return;
    if (!RenderedClipFile::Write(job.file, result.samples, error)) {
        result.message += (result.message.empty() ? "" : "; ") + error;
    } else if ((result.stored = RenderedClipFile::Map(job.file, ChipSynth::FrameCount(*job.score), error))) {
        // The mapped file replaces the samples in memory; if writing or mapping fails, the result
        // keeps them.
        result.samples = std::vector<int16_t>();
    }
}
