#pragma once
#include <cstdint>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/render/SpriteDef.h"

// A picture of the sprite library, known by name. An empty or unknown sprite draws nothing.
class Sprite {
public:
    Sprite() = default;
    // The sprite of that name; an unknown name logs a warning (once) and draws nothing.
    static Sprite Named(const std::string& name);

    const std::string& Name() const { return name; }
    bool Empty() const { return name.empty(); }
    // The picture, or null when the sprite is empty or unknown.
    const SpriteDef* Def() const;
    explicit operator bool() const { return Def() != nullptr; }
    bool operator==(const Sprite& other) const { return name == other.name; }

private:
    friend struct FieldCodec<Sprite>;
    std::string name;
    mutable const SpriteDef* cached = nullptr;
    mutable uint64_t cachedGeneration = 0;
};

// A sprite in data: its name, or null for none.
template <>
struct FieldCodec<Sprite> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Sprite& out, LoadContext& ctx);
    static nlohmann::json Write(const Sprite& v);
    static void Copy(const Sprite& src, Sprite& dst, const CopyContext&) { dst = src; }
};
