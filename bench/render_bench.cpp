// Frame cost of the software renderer: 2,000 sprites from one atlas drawn to an offscreen
// 1280x720 target under the dummy video driver. At scale 1 a figure covers about 130x150 window
// pixels, so 2,000 of them paint the screen over forty times (fill-bound); at scale 0.25 the cost
// per sprite shows. Each iteration is one frame, so the time column is milliseconds a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/app/Script.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Capture.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UISystem.h"

namespace {
void DrawSprites(benchmark::State& state, float scale, bool turned) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::SetEcho(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    {
        Engine engine;
        engine.SetAssetDir(HARVOK_ASSET_DIR);
        SpriteLibrary::Main().EnsureLoaded(engine.AssetDir());
        GameObject* camera = engine.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->localPosition = {0, 1.2f};
        camera->AddComponent<Camera>();
        const char* names[] = {"test_figure", "test_heart", "test_spark"};
        Random::Seed(1);
        for (int i = 0; i < 2000; ++i) {
            GameObject* object = engine.CreateObject("Sprite");
            object->localPosition = {Random::Range(-4.5f, 4.5f), Random::Range(-1.5f, 3.9f)};
            object->localScale = {scale, scale};
            if (turned) {
                object->localRotation = Random::Range(0.0f, 360.0f);
                object->localScale.x *= i % 2 ? -1.0f : 1.0f;
            }
            auto* r = object->AddComponent<SpriteRenderer>();
            r->SetSprite(names[i % 3]);
            r->sortingOrder = i % 5;
        }
        Renderer renderer;
        renderer.SetTarget(target);
        for (auto _ : state) {
            renderer.DrawWorld();
            renderer.EndFrame();
            SDL_RenderPresent(target);
        }
        state.counters["sprites_drawn"] = renderer.DrawnSprites();
        state.counters["filled_pixels"] = static_cast<double>(renderer.FilledPixels());
        renderer.ReleaseTarget();
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    SpriteLibrary::Main().Clear();
}

// The game's own scenes drawn to an offscreen 1280x720 target after two seconds of play; the
// counters say how many window areas of pixels the last frame filled.
void BM_ScenePixels(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    Screen::SetSize(1280, 720);
    {
        BenchGame game(static_cast<int>(state.range(0)), target);
        for (int i = 0; i < 120; ++i) game.Step();
        for (auto _ : state) game.Step();
        Renderer* renderer = game.engine.GetSystem<Renderer>();
        double filled = static_cast<double>(renderer->FilledPixels());
        state.counters["filled_pixels"] = filled;
        state.counters["window_areas"] = filled / (1280.0 * 720.0);
        renderer->ReleaseTarget();
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    SpriteLibrary::Main().Clear();
}

// Each scene played through its tour in bench/tours (every panel and screen it has, opened by the
// script) at a window size, drawn offscreen: the pixels of the frame that filled the most, and the
// median frame's, in window areas. With HARVOK_TOUR_SHOTS=DIR the tour's pictures are written there.
void WorstFrame(benchmark::State& state, int scene, const std::string& tourName) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    Screen::SetSize(width, height);
    const char* shots = std::getenv("HARVOK_TOUR_SHOTS");
    std::vector<uint64_t> frames;
    long worstFrame = 0;
    for (auto _ : state) {
        frames.clear();
        BenchGame game(scene, target);
        Script tour;
        tour.Load(std::string(HARVOK_BENCH_DIR) + "/tours/" + tourName + ".txt");
        std::vector<std::string> captures;
        Script::Actions actions;
        actions.capture = [&](const std::string& path) { captures.push_back(path); };
        actions.elementCentre = [](const std::string& path) { return UISystem::ElementCentre(path); };
        Renderer* renderer = game.engine.GetSystem<Renderer>();
        if (std::getenv("HARVOK_PIXELS")) renderer->KeepBreakdown();
        for (long frame = 0; frame <= std::max(tour.LastFrame(), 599L); ++frame) {
            tour.Apply(frame, actions);
            game.Step();
            frames.push_back(renderer->FilledPixels());
            if (frames.back() >= frames[static_cast<size_t>(worstFrame)] || frame == 0) worstFrame = frame;
            for (const auto& path : captures)
                if (shots) Capture::SavePng(renderer->ReadPixels(), std::string(shots) + "/" + path);
            captures.clear();
        }
        for (const auto& [source, pixels] : renderer->WorstFrameBreakdown())
            std::fprintf(stderr, "%9llu  %s\n", static_cast<unsigned long long>(pixels), source.c_str());
        renderer->ReleaseTarget();
    }
    const double area = static_cast<double>(width) * height;
    auto sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["worst_window_areas"] = static_cast<double>(sorted.back()) / area;
    state.counters["median_window_areas"] = static_cast<double>(sorted[sorted.size() / 2]) / area;
    state.counters["worst_frame"] = static_cast<double>(worstFrame);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
    SpriteLibrary::Main().Clear();
}

void BM_SceneWorstFrame(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    WorstFrame(state, scene, "scene" + std::to_string(scene));
}

// The bonus game played (tours/scene3-play.txt): the line swiped over the ragdoll, a full wave and
// the last boss.
void BM_BonusPlayWorstFrame(benchmark::State& state) { WorstFrame(state, 3, "scene3-play"); }

void BM_TwoThousandSprites(benchmark::State& state) { DrawSprites(state, 1, false); }
void BM_TwoThousandTurnedMirroredSprites(benchmark::State& state) { DrawSprites(state, 1, true); }
void BM_TwoThousandSmallSprites(benchmark::State& state) { DrawSprites(state, 0.25f, false); }
}  // namespace

BENCHMARK(BM_TwoThousandSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandTurnedMirroredSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandSmallSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePixels)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
// Every scene at the common window shapes: 16:9 at two sizes, 4:3, a wide phone and a tall one.
BENCHMARK(BM_SceneWorstFrame)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int sizes[][2] = {{1280, 720}, {800, 600}, {1920, 1080}, {2400, 1080}, {720, 1280}};
        for (int scene = 0; scene <= 3; ++scene)
            for (const auto& size : sizes) b->Args({scene, size[0], size[1]});
    })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BonusPlayWorstFrame)
    ->Args({3, 1280, 720})
    ->Args({3, 2400, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
