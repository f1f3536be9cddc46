/*
 * Turns a JSON file into an immutable AnimatorController, kept by name in a cache that Load and
 * the field codec share. FromJson reads parameters, then states, then transitions, because
 * transitions store indexes into the two lists before them. A bad parameter, state or transition
 * is logged and left out while the rest still loads; only data that is not an object, or that
 * gives no state at all, makes the load fail. Names must therefore be resolved against what was
 * accepted, not against what the file lists.
 */
#include "platform/render/AnimatorController.h"

#include <fstream>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/NamedAssetCache.h"
#include "platform/core/ParsedFiles.h"
#include "platform/core/Utf8.h"

namespace {
using ControllerCache = NamedAssetCache<const AnimatorController>;

std::shared_ptr<const AnimatorController> ReadController(const std::string& name, const std::string& base,
                                                         std::string& error) {
    std::string path = base + ".json";
    nlohmann::json data;
    // A document already parsed for this path is moved out and used; otherwise the file is opened
    // and parsed here.
    if (auto prepared = ParsedFiles::Take(path)) {
        data = std::move(*prepared);
    } else {
        std::ifstream in(path);
        if (!in) {
            error = "no animation controller named '" + name + "' (" + path + ")";
            return nullptr;
        }
        data = ControllerCache::ParseJson(in, path, error);
    }
    // A discarded value is how the JSON library marks text that did not parse. ParseJson was
    // handed error, so nothing is added to it here.
    if (data.is_discarded()) return nullptr;
    auto controller = AnimatorController::FromJson(data, name);
    // Only a summary, since FromJson has already logged what was wrong in detail.
    if (!controller) error = "animation controller '" + name + "' has no usable states";
    return controller;
}

// Asked for again, a controller that is missing or broken says so only where an error is wanted.
ControllerCache& Cache() {
    // Built on first use.
    static ControllerCache cache("animations", "animation controller", ReadController, ControllerCache::Repeat::Quiet);
    return cache;
}

// A number field, or the fallback when absent; false when present but not a finite number.
bool ReadField(const nlohmann::json& data, const char* key, float& out) {
    auto it = data.find(key);
    // ReadNumber returns an error text, so empty means success. An absent key leaves out as it
    // was, which is how the caller's initial value becomes the default.
    return it == data.end() || ReadNumber(*it, out).empty();
}

// Absent counts as success and leaves out alone; any other type than a boolean, 0 and 1 included,
// fails and leaves it alone too. The caller decides whether that is worth a warning or a
// rejection.
bool ReadBool(const nlohmann::json& data, const char* key, bool& out) {
    auto it = data.find(key);
    if (it == data.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// A value of the wrong type is treated like an absent one, so callers see the fallback and no
// error.
std::string StringOr(const nlohmann::json& data, const char* key, const std::string& fallback = {}) {
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : fallback;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& controllerName,
                                                                   std::string* error) {
    return Cache().Load(controllerName, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                       const std::string& controllerName) {
    auto controller = std::make_shared<AnimatorController>();
    // Set before anything is read, because Warn puts it in every message.
    controller->name = controllerName;
    if (!data.is_object()) {
        controller->Warn("expected a JSON object");
        return nullptr;
    }
    controller->ReadParameters(data);
    if (!controller->ReadStates(data)) return nullptr;
    controller->ReadTransitions(data);
    return controller;
}

void AnimatorController::ClearCache() { Cache().Clear(); }

int AnimatorController::FindState(const std::string& stateName) const {
    // Names are unique among the accepted states, so the first match is the only one.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Warn(const std::string& message) const {
    Log::Warning("animation controller '" + name + "': " + message);
}

void AnimatorController::ReadParameters(const nlohmann::json& data) {
    auto it = data.find("parameters");
    if (it == data.end()) return;
    if (!it->is_array()) {
        Warn("\"parameters\" should be a list");
        return;
    }
    for (const auto& item : *it) {
        Parameter p;
        p.name = item.is_object() ? StringOr(item, "name") : std::string();
        std::string type = item.is_object() ? StringOr(item, "type") : std::string();
        // Of two parameters with the same name the first is kept, so indexes already handed out
        // stay right.
        if (p.name.empty() || FindParameter(p.name) >= 0) {
            Warn("a parameter without a name, or named twice: " + Utf8::Dump(item));
            continue;
        }
        if (type == "bool" || type == "trigger") {
            p.type = type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
            bool on = false;
            // A bad default costs only the default: the parameter stays and starts as false.
            if (!ReadBool(item, "default", on)) Warn("parameter '" + p.name + "': default should be true or false");
            p.defaultValue = on ? 1.0f : 0.0f;
        } else if (type == "float") {
            p.type = ParameterType::Float;
            if (!ReadField(item, "default", p.defaultValue))
                Warn("parameter '" + p.name + "': default should be a number");
        } else {
            Warn("parameter '" + p.name + "': type should be bool, float or trigger, not '" + type + "'");
            // Dropping the parameter also drops, later on, each transition with a condition on it.
            continue;
        }
        parameters.push_back(std::move(p));
    }
}

bool AnimatorController::ReadStates(const nlohmann::json& data) {
    auto it = data.find("states");
    if (it == data.end() || !it->is_array() || it->empty()) {
        Warn("\"states\" should be a list of at least one state");
        return false;
    }
    for (const auto& item : *it) {
        AnimatorState s;
        s.name = item.is_object() ? StringOr(item, "name") : std::string();
        // "Any" is reserved, because a transition uses it as its source to mean every state.
        if (s.name.empty() || s.name == "Any" || FindState(s.name) >= 0) {
            Warn("a state without a name, named twice or named \"Any\": " + Utf8::Dump(item));
            continue;
        }
        std::string where = "state '" + s.name + "': ";
        if (auto frames = item.find("frames"); frames != item.end()) {
            if (!frames->is_array()) Warn(where + "frames should be a list of sprite names");
            // Anything but a list is replaced by an empty one, so the state is kept, without
            // frames.
            for (const auto& f : frames->is_array() ? *frames : nlohmann::json::array()) {
                if (f.is_string())
                    s.frames.push_back(f.get<std::string>());
                else
                    Warn(where + "a frame should be a sprite name, not " + Utf8::Dump(f));
            }
        }
        // Catches both a value that is not a number and one that is zero or negative. An absent
        // fps passes with the state's initial value.
        if (!ReadField(item, "fps", s.fps) || s.fps <= 0) {
            Warn(where + "fps should be a positive number; using 12");
            s.fps = 12;
        }
        if (!ReadBool(item, "loop", s.loop)) Warn(where + "loop should be true or false");
        if (!ReadField(item, "speed", s.speed)) Warn(where + "speed should be a finite number");
        states.push_back(std::move(s));
    }
    // The list had entries, but each of them was rejected.
    if (states.empty()) return false;
    std::string start = StringOr(data, "defaultState");
    // The index counts accepted states: if the first entry of the file was skipped, 0 is the
    // second entry. A missing, empty or non-text defaultState selects 0.
    defaultState = start.empty() ? 0 : FindState(start);
    if (defaultState < 0) {
        Warn("no state named '" + start + "' to start in; starting in '" + states[0].name + "'");
        defaultState = 0;
    }
    return true;
}

void AnimatorController::ReadTransitions(const nlohmann::json& data) {
    auto it = data.find("transitions");
    if (it == data.end()) return;
    if (!it->is_array()) {
        Warn("\"transitions\" should be a list");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& item = (*it)[i];
        // The number is the position in the file, counting from 0 and including skipped entries,
        // so it can be looked up there.
        std::string where = "transition " + std::to_string(i) + " skipped: ";
        if (!item.is_object())
            Warn(where + "expected an object");
        else
            ReadTransition(item, where);
    }
}

bool AnimatorController::ReadTransition(const nlohmann::json& data, const std::string& where) {
    Transition t;
    // A transition that names no source applies from any state.
    std::string from = StringOr(data, "from", "Any");
    t.from = from == "Any" ? anyState : FindState(from);
    t.to = FindState(StringOr(data, "to"));
    // The source is tested by name as well as by index, so that the anyState marker is not
    // mistaken for a failed lookup. When both ends are unknown, the message names the target.
    if ((from != "Any" && t.from < 0) || t.to < 0) {
        Warn(where + "no state named '" + (t.to < 0 ? StringOr(data, "to") : from) + "'");
        return false;
    }
    // Stricter than for parameters and states: a wrong value here drops the whole transition,
    // since it would otherwise fire at the wrong time.
    if (!ReadBool(data, "hasExitTime", t.hasExitTime) || !ReadField(data, "exitTime", t.exitTime) ||
        !ReadBool(data, "canTransitionToSelf", t.canTransitionToSelf)) {
        Warn(where + "hasExitTime and canTransitionToSelf should be true or false, exitTime a number");
        return false;
    }
    auto conditions = data.find("conditions");
    if (conditions != data.end() && !conditions->is_array()) {
        Warn(where + "conditions should be a list");
        return false;
    }
    // One bad condition rejects the transition, because without it the others would let it fire
    // too easily.
    if (conditions != data.end())
        for (const auto& c : *conditions)
            if (!ReadCondition(c, where, t)) return false;
    // An empty or absent list is fine as long as an exit time holds the transition back.
    if (t.conditions.empty() && !t.hasExitTime) {
        Warn(where + "needs conditions or an exit time, or it would fire every frame");
        return false;
    }
    transitions.push_back(std::move(t));
    return true;
}

// {"parameter": "Walk", "equals": true}, {"parameter": "Speed", "greater": 0.1} or "less",
// {"parameter": "Hit"} for a trigger (or a bool that must be true).
bool AnimatorController::ReadCondition(const nlohmann::json& data, const std::string& where, Transition& t) {
    std::string parameterName = data.is_object() ? StringOr(data, "parameter") : std::string();
    // A condition that is no object or has no name looks up the empty name, which no accepted
    // parameter has, so it fails here too.
    int index = FindParameter(parameterName);
    if (index < 0) {
        Warn(where + "a condition on an unknown parameter: " + Utf8::Dump(data));
        return false;
    }
    Condition c;
    c.parameter = index;
    bool isFloat = parameters[static_cast<size_t>(index)].type == ParameterType::Float;
    auto greater = data.find("greater"), less = data.find("less"), equals = data.find("equals");
    // One condition holds one comparison, and a valid "greater" is preferred over "less". A range
    // such as 0.1 to 0.5 takes two conditions on the same parameter.
    if (isFloat && greater != data.end() && ReadNumber(*greater, c.threshold).empty()) {
        c.mode = ConditionMode::Greater;
    } else if (isFloat && less != data.end() && ReadNumber(*less, c.threshold).empty()) {
        c.mode = ConditionMode::Less;
    } else if (!isFloat && equals != data.end() && equals->is_boolean()) {
        // The mode keeps its initial value and only the threshold is set: 1 asks for true, 0 for
        // false.
        c.threshold = equals->get<bool>() ? 1.0f : 0.0f;
    } else if (!isFloat && equals == data.end() && greater == data.end() && less == data.end()) {
        // A bare parameter name means that it must be set. The branch requires all three
        // comparison keys to be absent, so that a bool with "greater" is reported instead of being
        // read as this short form.
        c.threshold = 1;
    } else {
        Warn(where + "compare a float with \"greater\" or \"less\" and a bool with \"equals\": " + Utf8::Dump(data));
        return false;
    }
    t.conditions.push_back(c);
    return true;
}

std::string FieldCodec<AnimatorControllerRef>::Read(const nlohmann::json& j, AnimatorControllerRef& out, LoadContext&) {
    // Uses the same cache as Load, so a name in scene data and the same name in code go through
    // one set of entries.
    return Cache().ReadField(j, out, "expected an animation controller name or null");
}

nlohmann::json FieldCodec<AnimatorControllerRef>::Write(const AnimatorControllerRef& v) {
    return ControllerCache::WriteField(v);
}
