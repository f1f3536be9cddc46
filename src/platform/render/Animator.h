#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/render/AnimatorController.h"

// Plays a controller's sprite animations on the SpriteRenderer of its object: keeps the parameter
// values, advances the current state's clip every frame by the frame time times speed times the
// state's own speed, then takes the first transition whose conditions hold (those from any state
// first, then those from the current state, in file order; at most one a frame). Disabled and
// enabled again (its object hidden and shown), it starts over: the default state, and the
// parameters as its data set them.
class Animator : public Behaviour {
public:
    // Parameter values by name. In data: an object of names to true/false or numbers, the starting values.
    struct Parameters {
        struct Value {
            AnimatorController::ParameterType type = AnimatorController::ParameterType::Bool;
            float value = 0;  // bools and triggers: 0 or 1
        };
        std::map<std::string, Value> values;
    };
    // The current state's name as the state dump shows it; the controller sets it, data cannot.
    struct StateName {
        std::string name;
    };

    AnimatorControllerRef controller;
    float speed = 1;  // playback speed of every state

    // Swaps the controller: values of parameters both controllers have are kept, the others take
    // the new defaults, and play restarts in the new default state.
    void SetController(const AnimatorControllerRef& newController);

    // Unknown names (and a float used as a bool or the reverse) log one warning per name.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Jumps to a state and plays it from its start.
    void Play(const std::string& stateName);

    const std::string& CurrentStateName() const { return stateName.name; }
    // Time in the current state in passes through its clip: 1 is the end of the first pass, and it
    // keeps growing while a looping clip wraps. A state without frames reads 1.
    float NormalizedTime() const { return static_cast<float>(Normalized()); }
    // The sprite of the current frame, or empty (no state, or a state without frames).
    const std::string& CurrentSpriteName() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(Registry<Animator>& r);

private:
    const AnimatorState* State() const;
    double Normalized() const;
    void EnsureBound();
    void Bind();
    void Enter(int index);
    Parameters::Value* Find(const std::string& name, bool wantFloat);
    void WarnOnce(const std::string& name, const std::string& message);
    bool TryTransitions(double before);
    bool Allows(const AnimatorController::Transition& t, double before, double now) const;
    bool ExitTimeReached(const AnimatorController::Transition& t, double before, double now) const;
    void Take(const AnimatorController::Transition& t);
    void ApplySprite();

    Parameters parameters;
    Parameters startingValues;  // from data, kept for a restart
    bool restartWhenEnabled = false;
    StateName stateName;
    AnimatorControllerRef bound;  // the controller the parameters and state belong to
    bool everBound = false;
    int state = -1;
    double stateTime = 0;  // seconds into the current state's clip
    std::set<std::string> warned;
};

template <>
struct FieldCodec<Animator::Parameters> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Animator::Parameters& out, LoadContext&);
    static nlohmann::json Write(const Animator::Parameters& v);
    static void Copy(const Animator::Parameters& src, Animator::Parameters& dst, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<Animator::StateName> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json&, Animator::StateName&, LoadContext&) {
        return "the state is shown, not set: an animator starts in its controller's default state";
    }
    static nlohmann::json Write(const Animator::StateName& v) { return v.name; }
    // A copy starts in the default state of the controller it copies.
    static void Copy(const Animator::StateName&, Animator::StateName&, const CopyContext&) {}
};
