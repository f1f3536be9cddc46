// A bare SDL2 + Box2D loop to measure the game against: it opens the same 1280x720 window, packs
// the same sprite sheets into one texture, draws the same number of sprites (the arcade background
// behind the rest, all blended, as a plain loop would) and steps the same number of bodies.
//
//   bare_loop ASSET_DIR [--frames N] [--sprites N] [--bodies N] [--empty] [--headless]
//
// --empty presents one cleared frame and quits (start-up of an empty window); --headless opens
// nothing and only steps the bodies. A window also opens the audio device the game opens (44100 Hz,
// 16-bit stereo) once its first frame is shown, as the game does, and plays silence on it.
// On stderr: the time to the first presented frame and the pixels each frame filled, in the
// game's own words, so that one parser reads both.
#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
// Set before main runs, so the reported start-up time includes argument parsing, body creation,
// SDL start-up and loading the sheets.
const auto processStart = std::chrono::steady_clock::now();

double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

// The first frame's line, with the system's monotonic clock, so that a launcher measures from exec.
void ReportFirstFrame() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "harvok: first frame presented after %.1f ms (monotonic %lld ns)\n", MillisecondsSinceStart(),
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

long long SumKilobytes(const char* file, std::initializer_list<const char*> keys) {
    std::ifstream in(file);
    if (!in) return -1;
    long long total = 0;
    for (std::string line; std::getline(in, line);)
        for (const char* key : keys)
            if (line.rfind(key, 0) == 0) total += std::atoll(line.c_str() + std::strlen(key));
    return total;
}

// The same memory line as the game's: the pages written by this run alone, and the peak resident set.
void ReportMemory() {
    std::fprintf(stderr, "harvok: memory: private dirty %lld KiB, peak RSS %lld KiB\n",
                 SumKilobytes("/proc/self/smaps_rollup", {"Private_Dirty:"}),
                 SumKilobytes("/proc/self/status", {"VmHWM:"}));
}

struct Options {
    std::string assets;
    int frames = 300;
    int sprites = 19;
    int bodies = 19;
    bool empty = false;
    bool headless = false;
};

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA
    SDL_Rect place{};
};

// Six digits get full opacity, so "#102030" becomes 0x102030ff, while eight digits already carry
// alpha and are kept as they are. "transparent" and text too short to hold a colour give 0, a
// fully clear pixel.
uint32_t ParseColour(const std::string& text) {
    if (text == "transparent" || text.size() < 7) return 0;
    uint32_t v = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    return text.size() >= 9 ? v : (v << 8) | 0xff;
}

// Only the first character of a key counts, and an entry already in the map is overwritten. That
// lets a second call lay a sprite's own colours over those of its sheet.
void ReadPalette(const nlohmann::json& j, std::map<char, uint32_t>& palette) {
    for (const auto& [key, value] : j.items())
        if (!key.empty() && value.is_string()) palette[key[0]] = ParseColour(value.get<std::string>());
}

std::map<std::string, Picture> LoadSheets(const std::string& dir) {
    std::map<std::string, Picture> pictures;
    for (const auto& file : std::filesystem::directory_iterator(dir + "/sprites")) {
        if (file.path().extension() != ".json") continue;
        // With exceptions turned off, malformed JSON yields a discarded value, which the is_object
        // test below then skips.
        nlohmann::json sheet = nlohmann::json::parse(std::ifstream(file.path()), nullptr, false);
        if (!sheet.is_object() || !sheet.contains("sprites")) continue;
        std::map<char, uint32_t> palette{{'.', 0}};
        if (sheet.contains("palette")) ReadPalette(sheet["palette"], palette);
        for (const auto& [name, data] : sheet["sprites"].items()) {
            // A copy for each sprite, so that its overrides don't leak into the next one.
            auto own = palette;
            if (data.contains("palette")) ReadPalette(data["palette"], own);
            Picture p;
            // Rows may differ in length: the longest sets the width, and the zero fill leaves
            // shorter ones clear on the right.
            for (const auto& row : data["rows"]) p.w = std::max(p.w, static_cast<int>(row.get<std::string>().size()));
            p.h = static_cast<int>(data["rows"].size());
            p.rgba.assign(static_cast<size_t>(p.w * p.h), 0);
            for (int y = 0; y < p.h; ++y) {
                std::string row = data["rows"][y].get<std::string>();
                for (size_t x = 0; x < row.size(); ++x) p.rgba[y * p.w + x] = own.contains(row[x]) ? own[row[x]] : 0;
            }
            pictures[name] = std::move(p);
        }
    }
    return pictures;
}

// Shelves, tallest first, into a texture 2048 wide.
SDL_Texture* Pack(SDL_Renderer* renderer, std::map<std::string, Picture>& pictures) {
    // Pointers into the map stay valid because its nodes don't move, so each place is written
    // straight into the caller's pictures.
    std::vector<Picture*> order;
    for (auto& [name, p] : pictures) order.push_back(&p);
    std::sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) { return a->h > b->h; });
    const int width = 2048;
    int x = 0, y = 0, shelf = 0;
    for (Picture* p : order) {
        // A picture that would cross the right edge opens a new shelf: at x = 2000 a width of 60
        // reaches 2060, past 2048, so x returns to 0 and y drops by the height of the full shelf.
        if (x + p->w > width) x = 0, y += shelf, shelf = 0;
        p->place = {x, y, p->w, p->h};
        // One clear pixel is left between neighbours, and the line below does the same between
        // shelves.
        x += p->w + 1;
        shelf = std::max(shelf, p->h + 1);
    }
    // The last shelf has not been added to y yet.
    int height = y + shelf;
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0);
    for (const Picture* p : order)
        for (int row = 0; row < p->h; ++row)
            std::copy_n(&p->rgba[row * p->w], p->w, &pixels[(p->place.y + row) * width + p->place.x]);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // The pitch is in bytes, 2048 * 4 = 8192. RGBA8888 is a packed format with red in the top byte
    // of the 32-bit value, which matches 0xRRGGBBAA on either byte order.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value it reads, so the loop doesn't take the number for an argument
        // of its own. A missing or non-numeric value gives 0.
        auto next = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (a == "--frames")
            o.frames = next();
        else if (a == "--sprites")
            o.sprites = next();
        else if (a == "--bodies")
            o.bodies = next();
        else if (a == "--empty")
            o.empty = true;
        else if (a == "--headless")
            o.headless = true;
        else
            o.assets = a;
    }
    return o;
}

// The floor's top lies at y = -0.5. Boxes 0.4 wide stand 0.5 apart in rows of 19, so they start
// without touching: body 20 is second in the second row, at (-4, 2).
std::vector<b2Body*> MakeBodies(b2World& world, int count) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(20, 0.5f, {0, -1}, 0);
    ground->CreateFixture(&floor, 0);
    std::vector<b2Body*> bodies;
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {-4.5f + 0.5f * static_cast<float>(i % 19), 1.0f + static_cast<float>(i / 19)};
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.2f, 0.2f);
        body->CreateFixture(&box, 1);
        bodies.push_back(body);
    }
    return bodies;
}

// The same device the game opens, fed silence.
SDL_AudioDeviceID OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int len) { std::memset(stream, 0, static_cast<size_t>(len)); };
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device) SDL_PauseAudioDevice(device, 0);
    return device;
}

// Takes a copy because it sorts. With an even count the median is the upper of the two middle
// values: index 150 of 300.
void ReportPixels(std::vector<uint64_t> frames) {
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    std::fprintf(stderr, "harvok: filled pixels a frame: median %llu, max %llu over %zu frames\n",
                 static_cast<unsigned long long>(frames[frames.size() / 2]),
                 static_cast<unsigned long long>(frames.back()), frames.size());
}
}  // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    b2World world({0, -9.81f});
    std::vector<b2Body*> bodies = MakeBodies(world, o.bodies);
    if (o.headless) {
        for (int f = 0; f < o.frames; ++f) world.Step(0.02f, 8, 3);
        ReportMemory();
        return 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    if (o.empty) {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        ReportFirstFrame();
        return 0;
    }
    auto pictures = LoadSheets(o.assets);
    SDL_Texture* atlas = Pack(renderer, pictures);
    std::vector<const Picture*> shown;
    const char* names[] = {"bg_classic_01", "player_idle_0", "target_idle_0", "ground_shadow", "animbg_classic_0"};
    for (int i = 0; i < o.sprites; ++i)
        if (auto it = pictures.find(names[std::min(i, 4)]); it != pictures.end()) shown.push_back(&it->second);
    const float scale = 720.0f / 4.8f / 24.0f;  // window pixels per sprite pixel, as the arcade camera sees them
    std::vector<uint64_t> filled;
    bool presented = false;
    SDL_AudioDeviceID audio = 0;
    for (int f = 0; f < o.frames; ++f) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) f = o.frames;
        world.Step(0.02f, 8, 3);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        uint64_t pixels = 1280 * 720;
        for (size_t i = 0; i < shown.size(); ++i) {
            const Picture* p = shown[i];
            SDL_Rect d;
            if (i == 0) {
                d = {0, 0, 1280, 720};
            } else {
                b2Vec2 at = bodies.empty() ? b2Vec2{0, 0} : bodies[i % bodies.size()]->GetPosition();
                d = {640 + static_cast<int>(at.x * 150), 600 - static_cast<int>(at.y * 150),
                     static_cast<int>(static_cast<float>(p->w) * scale),
                     static_cast<int>(static_cast<float>(p->h) * scale)};
            }
            SDL_RenderCopy(renderer, atlas, &p->place, &d);
            SDL_Rect screen{0, 0, 1280, 720}, inside;
            if (SDL_IntersectRect(&d, &screen, &inside)) pixels += static_cast<uint64_t>(inside.w * inside.h);
        }
        SDL_RenderPresent(renderer);
        filled.push_back(pixels);
        if (!presented) {
            ReportFirstFrame();
            audio = OpenAudio();
        }
        presented = true;
    }
    ReportPixels(filled);
    ReportMemory();
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
