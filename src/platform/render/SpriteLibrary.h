#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/Image.h"
#include "platform/render/SpriteDef.h"

// Every sprite the game knows, read from the text pixel maps in assets/sprites/*.json and packed
// into one atlas picture. Needs no renderer, so headless runs know the same names and sizes.
class SpriteLibrary {
public:
    static SpriteLibrary& Main();

    // Loads every sheet in assetDir/sprites, unless that folder is the one already loaded.
    void EnsureLoaded(const std::string& assetDir);
    // Headless runs draw nothing: without pixels kept, a sprite holds only its size, pivot and
    // whether it is opaque. Asking for pixels again forgets the sprites loaded without them.
    void KeepPixels(bool keep);
    bool LoadSheetFile(const std::string& path);
    // A sheet: {"palette": {"k": "#1a1c2c", ".": "transparent"}, "pixelsPerUnit": 16,
    //           "sprites": {"name": {"pivot": [0.5, 0], "rows": ["..kk..", ...]}}}.
    bool LoadSheet(const nlohmann::json& sheet, const std::string& source);
    void Clear();

    const SpriteDef* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    size_t Count() const { return sprites.size(); }
    // Changes whenever sprites come or go, so that cached lookups and textures know to refresh.
    uint64_t Generation() const { return generation; }

    // All pictures packed into one, with each sprite's atlasX/atlasY set to match.
    const Image& Atlas();
    // A texel of the atlas with opaque white all round it (set by Atlas): fills and triangles drawn
    // from it share the sprites' texture, so that a frame keeps to one kind of drawing.
    struct Texel {
        int x = -1, y = -1;
    };
    Texel WhiteTexel() const { return white; }
    // Frees the packed picture once a texture holds it; asked for again, it is packed again, the
    // same. The sprites keep their places.
    void ReleaseAtlasPixels();

    // Logs an unknown name once; true the first time.
    bool WarnUnknown(const std::string& name);

private:
    void Pack();
    bool ReadSprite(const std::string& name, const nlohmann::json& data, const std::map<char, uint32_t>& palette,
                    float pixelsPerUnit, const std::string& where);

    std::map<std::string, std::unique_ptr<SpriteDef>> sprites;
    std::string loadedDir;
    bool dirLoaded = false;
    Image atlas;
    Texel white;
    bool atlasDirty = true;
    bool keepPixels = true;
    uint64_t generation = 1;
    std::set<std::string> warned;
};
