// The clip renderer without a thread of its own: the game loop gives it a slice of each frame.
#include <chrono>

#include "platform/audio/ClipRenderer.h"

void ClipRenderer::RenderFor(double seconds) {
    if (worker.joinable()) return;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    do {
        if (!slice && !StartSlice()) return;
        if (slice && !slice->rendering.Step()) FinishSlice();
    } while (Clock::now() < deadline);
}

bool ClipRenderer::StartSlice() {
    while (!queue.empty()) {
        Job job = std::move(queue.front());
        queue.pop_front();
        if (job.clip.expired()) continue;  // nobody holds the clip any more
        Result stored{job.clip, {}, {}, {}};
        if (ReadStored(job, stored)) {
            done.push_back(std::move(stored));
            return true;
        }
        slice = std::make_unique<Slice>(std::move(job));
        slice->result.message = std::move(stored.message);
        busy = true;
        return true;
    }
    return false;
}

void ClipRenderer::FinishSlice() {
    slice->result.samples = slice->rendering.Take();
    Store(slice->job, slice->result);
    done.push_back(std::move(slice->result));
    slice.reset();
    busy = false;
}
