#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/AnimatorState.h"

// A state machine of sprite animations, read once from assets/animations/NAME.json: typed
// parameters with defaults, the states (each a sprite clip), the state it starts in, and the
// transitions between states with their conditions (see assets/animations/README.md).
class AnimatorController {
public:
    enum class ParameterType { Bool, Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    // Bools and triggers compare with Equals (threshold 0 or 1); floats with Greater or Less.
    enum class ConditionMode { Equals, Greater, Less };
    struct Condition {
        int parameter = 0;  // index into Parameters()
        ConditionMode mode = ConditionMode::Equals;
        float threshold = 1;
    };
    static constexpr int anyState = -1;
    struct Transition {
        int from = anyState;  // a state index, or anyState
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state's clip
        // Only for transitions from any state: may restart the state it is already in.
        bool canTransitionToSelf = false;
    };

    // The controller of that name from the running engine's asset folder, read once and kept.
    // Null when the file is missing or unusable: the reason goes to error when given, else to the log.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, std::string* error = nullptr);
    // Builds one from data; what is wrong in it is logged, naming the controller, and skipped.
    // Null when nothing usable is left (no states).
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data, const std::string& name);
    // Forgets the loaded controllers (tests, asset reloads); animators keep the ones they hold.
    static void ClearCache();

    const std::string& Name() const { return name; }
    const std::vector<Parameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<Transition>& Transitions() const { return transitions; }
    int DefaultState() const { return defaultState; }
    // Indexes, or -1.
    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;

private:
    void ReadParameters(const nlohmann::json& data);
    bool ReadStates(const nlohmann::json& data);
    void ReadTransitions(const nlohmann::json& data);
    bool ReadTransition(const nlohmann::json& data, const std::string& where);
    bool ReadCondition(const nlohmann::json& data, const std::string& where, Transition& transition);
    void Warn(const std::string& message) const;

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<Transition> transitions;
    int defaultState = 0;
};

// A controller as scene data holds it: set by name ("controller": "PlayerClassic"), null for none.
using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

template <>
struct FieldCodec<AnimatorControllerRef> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, AnimatorControllerRef& out, LoadContext&);
    static nlohmann::json Write(const AnimatorControllerRef& v);
    static void Copy(const AnimatorControllerRef& src, AnimatorControllerRef& dst, const CopyContext&) { dst = src; }
};
