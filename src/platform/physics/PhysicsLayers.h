#pragma once
#include <array>
#include <cstdint>
#include <string>

// Which of the 32 object layers collide with which, and the layers' names; read from
// assets/physics/layers.json ({"names": {"8": "Player"}, "ignore": [[8, 9], ["Player", "UI"]]}).
class PhysicsLayers {
public:
    static constexpr int count = 32;

    PhysicsLayers() { Reset(); }

    // Everything collides again and no layer has a name.
    void Reset();
    // A missing file leaves everything colliding without a word; a broken one is logged and does the same.
    // Returns whether the file was read.
    bool Load(const std::string& path);

    bool Collides(int a, int b) const;
    void SetIgnore(int a, int b, bool ignore);
    const std::string& Name(int layer) const;
    // The layer with that name, or -1.
    int LayerByName(const std::string& name) const;

private:
    std::array<uint32_t, count> collides{};  // bit b of entry a: layers a and b collide
    std::array<std::string, count> names;
};
