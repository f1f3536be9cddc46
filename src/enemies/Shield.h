#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"
#include "platform/core/Registry.h"

class SpriteRenderer;

// The first boss's shield: fades its sprite through red, magenta, blue, cyan, green and yellow in
// turn, pauses on yellow for one fade, and starts again.
class Shield : public Behaviour {
public:
    Color32 _color;
    Color32 _newColor;
    float setTime = 0.2f;
    float _timer = 0;

    void Start() override;
    void Update() override;

    static void Describe(Registry<Shield>& r);

private:
    void ColorChange();
    SpriteRenderer* Sprite() const;

    int _switch = 0;
};
