/*
 * Turns JSON sheets of character rows into RGBA pictures and packs them into one atlas image. A
 * folder goes through EnsureLoaded, LoadSheetFile and LoadSheet to ReadSprite, which checks a
 * sprite, paints its pixels from the palette and stores it in the sprites map. Storing a sprite or
 * clearing the library raises the generation and marks the atlas dirty; packing waits until Atlas
 * is called. Atlas positions and the white texel therefore match the loaded sprites only after a
 * call to Atlas that follows the last load.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/AssetName.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
// Gap left to the right of and below each picture in the atlas, so that neighbours never touch.
constexpr int atlasPadding = 1;
// A sprite's pixels are kept whole in memory and in the atlas.
constexpr size_t maxSide = 2048;

// "#rrggbb", "#rrggbbaa" or "transparent" as 0xRRGGBBAA.
bool ParseColour(const std::string& text, uint32_t& out) {
    if (text == "transparent") {
        out = 0;
        return true;
    }
    // The lengths count the '#': 7 for six digits, 9 for eight.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Checked before std::stoul, which would throw on text without digits and would accept a sign
    // or stop quietly at a bad character.
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
    uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    // Six digits get a full alpha appended: "#1a1c2c" becomes 0x1a1c2cff.
    out = text.size() == 7 ? (value << 8) | 0xff : value;
    return true;
}

// Reads palette entries into the table, warning about bad ones.
void ReadPalette(const nlohmann::json& data, std::map<char, uint32_t>& palette, const std::string& where) {
    if (!data.is_object()) {
        Log::Warning(where + ": 'palette' should map single characters to colours");
        return;
    }
    // A bad entry is skipped with a warning and the rest still count. A good one replaces an entry
    // already in the table, which is how a sprite's palette overrides its sheet's.
    for (const auto& [key, value] : data.items()) {
        uint32_t colour = 0;
        // The size is in bytes, so a character that takes several bytes in UTF-8 is refused as a
        // key.
        if (key.size() != 1) {
            Log::Warning(where + ": palette key '" + key + "' should be one character");
        } else if (!value.is_string() || !ParseColour(value.get<std::string>(), colour)) {
            Log::Warning(where + ": palette entry '" + key +
                         "' should be \"#rrggbb\", \"#rrggbbaa\" or \"transparent\"");
        } else {
            palette[key[0]] = colour;
        }
    }
}

// The largest rectangle of fully opaque pixels: row by row, the height of the opaque run ending at
// each column, and for each column the widest stretch of columns at least that high.
SpriteDef::Solid LargestSolidRect(const SpriteDef& def) {
    SpriteDef::Solid best;
    std::vector<int> heights(static_cast<size_t>(def.width) + 1, 0);  // a zero past the end closes every stretch
    std::vector<int> rising;                                          // columns of rising height
    for (int y = 0; y < def.height; ++y) {
        for (int x = 0; x < def.width; ++x)
            heights[x] = def.rgba[(static_cast<size_t>(y) * def.width + x) * 4 + 3] == 255 ? heights[x] + 1 : 0;
        // The column past the end is still on the stack from the row before.
        rising.clear();
        for (int x = 0; x <= def.width; ++x) {
            // A column no higher than the ones on the stack ends their stretches. With heights 2,
            // 3 and the closing 0, column 1 gives 3 x 1 = 3, then column 0 gives 2 x 2 = 4 and
            // wins.
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int h = heights[rising.back()];
                rising.pop_back();
                // What remains on the stack below the popped column is lower than it, so the
                // stretch starts just after that one, or at 0 when none remains.
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (h * (x - left) > best.w * best.h) best = {left, y - h + 1, x - left, h};
            }
            rising.push_back(x);
        }
    }
    return best;
}

// Starts with the bounds inside out and widens them at each pixel whose alpha is not 0. x1 still
// at -1 means no such pixel, which gives the empty rectangle. Inked pixels at (2,1) and (4,3) give
// x 2, y 1, width 3, height 3.
SpriteDef::Solid InkedRect(const SpriteDef& def) {
    int x0 = def.width, y0 = def.height, x1 = -1, y1 = -1;
    for (int y = 0; y < def.height; ++y)
        for (int x = 0; x < def.width; ++x)
            if (def.rgba[(static_cast<size_t>(y) * def.width + x) * 4 + 3] != 0)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The smallest power of two that is not below v: 65 gives 128, 64 stays 64, and anything up to 1
// gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}
}  // namespace

SpriteLibrary& SpriteLibrary::Main() {
    static SpriteLibrary library;
    return library;
}

// Another folder than the loaded one replaces everything, including sprites added directly through
// LoadSheet. The folder is marked as loaded before it is looked at, so a missing one is not
// searched for again at each call.
void SpriteLibrary::EnsureLoaded(const std::string& assetDir) {
    if (dirLoaded && loadedDir == assetDir) return;
    Clear();
    dirLoaded = true;
    loadedDir = assetDir;
    fs::path folder = fs::path(assetDir) / "sprites";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Since the first sprite of a name wins, sorting makes the
    // same file win on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) LoadSheetFile(file.string());
}

bool SpriteLibrary::LoadSheetFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open the sprite sheet " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The parser throws on malformed text. Catching it here lets EnsureLoaded go on with the next
    // file.
    try {
        return LoadSheet(nlohmann::json::parse(text.str()), path);
    } catch (const nlohmann::json::exception& e) {
        Log::Warning(path + ": not valid JSON (" + e.what() + ")");
        return false;
    }
}

// Returns false if any sprite was refused, yet the good ones of the sheet stay loaded.
bool SpriteLibrary::LoadSheet(const nlohmann::json& sheet, const std::string& source) {
    if (!sheet.is_object() || !sheet.contains("sprites") || !sheet["sprites"].is_object()) {
        Log::Warning(source + ": a sprite sheet needs an object 'sprites'");
        return false;
    }
    // '.' is transparent without being declared; a palette may still give it another colour.
    std::map<char, uint32_t> palette{{'.', 0u}};
    if (auto it = sheet.find("palette"); it != sheet.end()) ReadPalette(*it, palette, source);
    float pixelsPerUnit = 16;
    if (auto it = sheet.find("pixelsPerUnit"); it != sheet.end()) {
        float value = 0;
        if (ReadNumber(*it, value).empty() && value > 0)
            pixelsPerUnit = value;
        else
            Log::Warning(source + ": 'pixelsPerUnit' should be a positive number");
    }
    bool ok = true;
    // ReadSprite stands before the && so that it still runs after an earlier sprite has failed.
    for (const auto& [name, data] : sheet["sprites"].items())
        ok = ReadSprite(name, data, palette, pixelsPerUnit, source + ": sprite '" + name + "'") && ok;
    return ok;
}

// Builds the definition apart and puts it into the map only at the end, so a refused sprite leaves
// the library as it was. The first sprite loaded under a name keeps it until Clear.
bool SpriteLibrary::ReadSprite(const std::string& name, const nlohmann::json& data,
                               const std::map<char, uint32_t>& sheetPalette, float pixelsPerUnit,
                               const std::string& where) {
    if (std::string problem = AssetName::Problem(name, "sprite"); !problem.empty()) {
        Log::Warning(where + ": " + problem + "; skipped");
        return false;
    }
    if (sprites.contains(name)) {
        Log::Warning(where + ": a sprite of that name is already loaded; this one is skipped");
        return false;
    }
    if (!data.is_object() || !data.contains("rows") || !data["rows"].is_array() || data["rows"].empty()) {
        Log::Warning(where + ": needs a non-empty list 'rows'");
        return false;
    }
    // A copy, so that the sprite's own entries do not leak into the other sprites of the sheet.
    auto palette = sheetPalette;
    if (auto it = data.find("palette"); it != data.end()) ReadPalette(*it, palette, where);
    auto def = std::make_unique<SpriteDef>();
    def->name = name;
    def->pixelsPerUnit = pixelsPerUnit;
    if (auto it = data.find("pixelsPerUnit"); it != data.end()) {
        float value = 0;
        if (ReadNumber(*it, value).empty() && value > 0) def->pixelsPerUnit = value;
    }
    if (auto it = data.find("pivot"); it != data.end()) {
        float pivot[2];
        if (ReadNumbers(*it, pivot, 2).empty())
            def->pivot = {pivot[0], pivot[1]};
        else
            Log::Warning(where + ": 'pivot' should be a list of 2 numbers");
    }
    const auto& rows = data["rows"];
    size_t width = 0;
    // The longest row sets the width. A row that is not a string counts as an empty one.
    for (const auto& row : rows) width = std::max(width, row.is_string() ? row.get<std::string>().size() : 0);
    // Tested before the pixels are allocated, which limits one picture to 2048 x 2048 x 4 bytes,
    // 16 MiB.
    if (width > maxSide || rows.size() > maxSide) {
        Log::Warning(where + ": larger than " + std::to_string(maxSide) + " pixels a side; skipped");
        return false;
    }
    def->width = static_cast<int>(width);
    def->height = static_cast<int>(rows.size());
    // All zero is transparent, so short rows and unknown characters need no painting of their own.
    def->rgba.assign(width * rows.size() * 4, 0);
    std::set<char> unknown;
    bool ragged = false;
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string row = rows[y].is_string() ? rows[y].get<std::string>() : std::string();
        ragged = ragged || row.size() != width;
        for (size_t x = 0; x < row.size(); ++x) {
            auto it = palette.find(row[x]);
            if (it == palette.end()) {
                unknown.insert(row[x]);
                continue;
            }
            uint8_t* p = &def->rgba[(y * width + x) * 4];
            // The colour is split from its high byte down: 0x1a1c2cff is stored as 1a, 1c, 2c, ff.
            p[0] = static_cast<uint8_t>(it->second >> 24);
            p[1] = static_cast<uint8_t>(it->second >> 16);
            p[2] = static_cast<uint8_t>(it->second >> 8);
            p[3] = static_cast<uint8_t>(it->second);
        }
    }
    if (ragged) Log::Warning(where + ": rows differ in length; short rows are padded with transparent pixels");
    if (!unknown.empty())
        Log::Warning(where + ": characters not in the palette are drawn transparent: '" +
                     std::string(unknown.begin(), unknown.end()) + "'");
    // Without this return, the opacity loop below would have nothing to test and would leave an
    // empty picture marked opaque.
    if (width == 0) {
        Log::Warning(where + ": has no pixels");
        return false;
    }
    def->opaque = true;
    for (size_t i = 3; i < def->rgba.size(); i += 4) def->opaque = def->opaque && def->rgba[i] == 255;
    def->plain = def->opaque;
    // Compares each byte with the same channel of the first pixel: byte 9 with byte 1, both green.
    for (size_t i = 4; def->plain && i < def->rgba.size(); ++i) def->plain = def->rgba[i] == def->rgba[i % 4];
    // Both rectangles are read from the pixels, so they must be worked out before the pixels may
    // be dropped.
    def->solid = LargestSolidRect(*def);
    def->inked = InkedRect(*def);
    // Assigning a new vector gives the memory back, which clear() need not do.
    if (!keepPixels) def->rgba = std::vector<uint8_t>();
    sprites[name] = std::move(def);
    atlasDirty = true;
    ++generation;
    return true;
}

// Dropped pixels cannot be brought back, so Clear also forgets the loaded folder and the next
// EnsureLoaded reads it again. Switching to false leaves the pixels of sprites already loaded in
// place.
void SpriteLibrary::KeepPixels(bool keep) {
    if (keep && !keepPixels) Clear();
    keepPixels = keep;
}

// Destroys the definitions, so pointers obtained from Find must not be used afterwards; the raised
// generation tells their holders. Names already warned about will be warned about again.
void SpriteLibrary::Clear() {
    sprites.clear();
    warned.clear();
    dirLoaded = false;
    loadedDir.clear();
    atlas = {};
    atlasDirty = true;
    ++generation;
}

// The library owns the result. It stays valid while more sprites are loaded, as definitions are
// held by pointer and never replaced, and ends with Clear.
const SpriteDef* SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : sprites) names.push_back(name);
    return names;
}

bool SpriteLibrary::WarnUnknown(const std::string& name) {
    if (!warned.insert(name).second) return false;
    Log::Warning("no sprite named '" + name + "'; it draws nothing");
    return true;
}

const Image& SpriteLibrary::Atlas() {
    if (atlasDirty) Pack();
    return atlas;
}

// The generation stays as it is, because packing the same sprites again gives the same places.
void SpriteLibrary::ReleaseAtlasPixels() {
    atlas = {};
    atlasDirty = true;
}

// Shelf packing: tallest first, rows left to right, the width doubling until the atlas is no
// more than twice as tall as it is wide.
void SpriteLibrary::Pack() {
    atlasDirty = false;
    std::vector<SpriteDef*> order;
    // Three by three, so that the middle texel's neighbours are white too.
    SpriteDef whiteBlock;
    whiteBlock.width = whiteBlock.height = 3;
    whiteBlock.rgba.assign(3 * 3 * 4, 255);
    // The white block is packed like any sprite, but lives only for this call; its place is kept
    // in white.
    order.push_back(&whiteBlock);
    int widest = 1;
    long area = 0;
    for (auto& [name, def] : sprites) {
        order.push_back(def.get());
        widest = std::max(widest, def->width + atlasPadding);
        area += static_cast<long>(def->width + atlasPadding) * (def->height + atlasPadding);
    }
    // Stable, so that sprites of equal height keep their name order and the layout repeats
    // exactly.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
    // Starts near a square: a padded area of 10000 has the root 100, so the width starts at 128,
    // or more if the widest picture needs it.
    int width =
        std::max({64, NextPowerOfTwo(widest), NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(area))))});
    int height = 0;
    for (;; width *= 2) {
        int x = 0, y = 0, shelf = 0;
        for (auto* def : order) {
            // The padding is left out here, so a picture may end flush with the right edge. At
            // width 64, a 40 x 16 picture goes to (0,0); a 30 x 10 one would end at 41 + 30 = 71,
            // so it opens a shelf at y 17.
            if (x + def->width > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            def->atlasX = x;
            def->atlasY = y;
            x += def->width + atlasPadding;
            shelf = std::max(shelf, def->height + atlasPadding);
        }
        height = y + shelf;
        // A failed try is simply overwritten by the next, wider one, so the positions of the last
        // pass stand.
        if (height <= width * 2) break;
    }
    // The middle of the three by three block.
    white = {whiteBlock.atlasX + 1, whiteBlock.atlasY + 1};
    atlas.width = width;
    atlas.height = std::max(1, NextPowerOfTwo(height));
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    // Sprites loaded without pixels get a place but nothing is copied for them.
    for (auto* def : order)
        for (int row = 0; row < def->height && !def->rgba.empty(); ++row) {
            const uint8_t* src = &def->rgba[static_cast<size_t>(row) * static_cast<size_t>(def->width) * 4];
            uint8_t* dst = &atlas.rgba[(static_cast<size_t>(def->atlasY + row) * static_cast<size_t>(atlas.width) +
                                        static_cast<size_t>(def->atlasX)) *
                                       4];
            std::copy(src, src + static_cast<size_t>(def->width) * 4, dst);
        }
}
