/*
 * A behaviour that counts key presses, pointer presses and new touches frame by frame, and keeps
 * the latest axis value with a random draw and a clock reading taken at the start. Its two poke
 * methods are registered by name beside the fields; both add to one call count, and the one with
 * an argument also leaves a trace in the settings store.
 */
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"

// Records scripted input and game state in fields, so that the headless driver's dump shows them.
class DriverProbe : public Behaviour {
public:
    int spaceDowns = 0;
    float lastAxis = 0;
    int pointerDowns = 0;
    int touchBegan = 0;
    int calls = 0;
    float lastArg = 0;
    int draw = 0;
    // Stays -1, outside the clock's 0 to 999, until Start has run.
    int millisecond = -1;

    void Start() override {
        // Re-seeding from the clock must still repeat in headless runs.
        Random::Seed(static_cast<uint32_t>(Clock::WallMillisecond()));
        draw = Random::Range(0, 1000000);
        millisecond = Clock::WallMillisecond();
    }
    void Update() override {
        if (Input::GetKeyDown("space")) ++spaceDowns;
        if (Input::PointerDown()) ++pointerDowns;
        // Counts touches and not frames: two that begin in the same frame add 2.
        for (const auto& t : Input::Touches())
            if (t.phase == TouchPhase::Began) ++touchBegan;
        lastAxis = Input::GetAxis("Horizontal");
    }
    void Poke() { ++calls; }
    void PokeWith(float v) {
        ++calls;
        lastArg = v;
        // The store gets the whole part only: 2.75 is kept as 2 there, while lastArg holds 2.75.
        SettingsStore::Main().SetInt("Poked", static_cast<int>(v));
    }

    static void Describe(Registry<DriverProbe>& r) {
        r.Field("spaceDowns", &DriverProbe::spaceDowns, {0, 1000000})
            .Field("lastAxis", &DriverProbe::lastAxis, {-1, 1})
            .Field("pointerDowns", &DriverProbe::pointerDowns, {0, 1000000})
            .Field("touchBegan", &DriverProbe::touchBegan, {0, 1000000})
            .Field("calls", &DriverProbe::calls, {0, 1000000})
            .Field("lastArg", &DriverProbe::lastArg, {-1000000, 1000000})
            .Field("draw", &DriverProbe::draw, {0, 1000000})
            .Field("millisecond", &DriverProbe::millisecond, {-1, 999})
            .Method("Poke", &DriverProbe::Poke)
            .Method("PokeWith", &DriverProbe::PokeWith);
    }
};
HARVOK_REGISTER(DriverProbe);
