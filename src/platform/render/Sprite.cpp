/*
 * Ties sprites to the picture library by name: making or reading one checks the name there, and
 * the definition is looked up on demand and cached per library generation.
 */
#include "platform/render/Sprite.h"

#include "platform/core/AssetName.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace {
// Sprite names resolve against the running engine's assets.
SpriteLibrary& Library() {
    auto& library = SpriteLibrary::Main();
    if (Engine::HasCurrent()) library.EnsureLoaded(Engine::Current().AssetDir());
    return library;
}
}  // namespace

Sprite Sprite::Named(const std::string& name) {
    Sprite sprite;
    sprite.name = name;
    if (!name.empty() && !Library().Find(name)) SpriteLibrary::Main().WarnUnknown(name);
    return sprite;
}

const SpriteDef* Sprite::Def() const {
    if (name.empty()) return nullptr;
    const auto& library = SpriteLibrary::Main();
    // A miss is cached as well, so an unknown name is searched once per generation; a pointer from
    // another generation is replaced before it is returned.
    if (cachedGeneration != library.Generation()) {
        cached = library.Find(name);
        cachedGeneration = library.Generation();
    }
    return cached;
}

std::string FieldCodec<Sprite>::Read(const nlohmann::json& j, Sprite& out, LoadContext&) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = Sprite();
        return {};
    }
    if (!j.is_string()) return "expected a sprite name or null";
    if (std::string problem = AssetName::Problem(j.get<std::string>(), "sprite"); !problem.empty()) return problem;
    // A malformed name has returned by now with out untouched; an unknown one is kept in out and
    // reported, so Def can find it in a later generation.
    out = Sprite();
    out.name = j.get<std::string>();
    if (!Library().Find(out.name)) return "no sprite named '" + out.name + "'; it draws nothing";
    return {};
}

nlohmann::json FieldCodec<Sprite>::Write(const Sprite& v) {
    // Null reads back as an empty sprite.
    return v.Empty() ? nlohmann::json(nullptr) : nlohmann::json(v.Name());
}
