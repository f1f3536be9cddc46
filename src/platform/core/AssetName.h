#pragma once
#include <string>

// The names that data gives to assets (templates, sprites, sounds, animation controllers,
// scenes) are names inside the asset's own folder, never paths: one with a separator or ".."
// could reach a file outside it.
class AssetName {
public:
    // Empty for a name that may be used, otherwise why it is refused. kind names the asset in the
    // message ("template", "sound").
    static std::string Problem(const std::string& name, const std::string& kind);
};
