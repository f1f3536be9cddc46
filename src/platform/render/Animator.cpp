/*
 * Runs a state machine over a controller's clips and puts the resulting frame on the object's
 * SpriteRenderer. Each update advances stateTime, tries the transitions and then applies the
 * sprite, so a state entered this frame shows at once. The state index and the parameters belong
 * to the controller in bound, not to the public controller field, which can change at any time.
 * EnsureBound therefore has to run before either is used, and Bind carries values over when the
 * two differ.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using ParameterType = AnimatorController::ParameterType;
using Transition = AnimatorController::Transition;

// Slack for times that land exactly on an exit time after summing frame times.
constexpr double timeSlack = 1e-5;
}  // namespace

void Animator::SetController(const AnimatorControllerRef& newController) {
    controller = newController;
    // Binds even when the controller is the one already in use, so setting it again restarts play
    // in the default state.
    Bind();
    ApplySprite();
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* v = Find(name, false)) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) {
    auto* v = Find(name, false);
    return v && v->value != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (auto* v = Find(name, true)) v->value = value;
}

float Animator::GetFloat(const std::string& name) {
    auto* v = Find(name, true);
    return v ? v->value : 0.0f;
}

// Goes through SetBool, so it also sets a plain bool, which no transition clears afterwards.
void Animator::SetTrigger(const std::string& name) { SetBool(name, true); }
void Animator::ResetTrigger(const std::string& name) { SetBool(name, false); }

void Animator::Play(const std::string& name) {
    // Has to come first: if the controller field had changed, a later bind would enter the default
    // state and undo the jump.
    EnsureBound();
    int index = controller ? controller->FindState(name) : -1;
    if (index < 0) {
        WarnOnce("state " + name, "no state named '" + name + "'");
        return;
    }
    Enter(index);
    ApplySprite();
}

const std::string& Animator::CurrentSpriteName() const {
    // Static because a reference to it is returned.
    static const std::string none;
    const AnimatorState* s = State();
    return s ? s->FrameAt(stateTime) : none;
}

void Animator::Awake() {
    EnsureBound();
    ApplySprite();
}

void Animator::OnEnable() {
    if (!restartWhenEnabled) return;
    restartWhenEnabled = false;
    // Bind keeps stored values over the controller's defaults, so the starting values go back
    // first and the defaults fill in the rest.
    parameters = startingValues;
    Bind();
    ApplySprite();
}

// An animator that was never bound has not saved its starting values yet; restoring them would
// wipe what its data set.
void Animator::OnDisable() { restartWhenEnabled = everBound; }

void Animator::Update() {
    EnsureBound();
    const AnimatorState* s = State();
    if (s == nullptr) return;
    // Taken before the time advances, so that the transitions can tell which exit times this frame
    // passed.
    double before = Normalized();
    // A frame of 0.02 s at speed 2 in a state of speed 0.5 adds 0.02 s.
    stateTime += static_cast<double>(Time::DeltaTime()) * speed * s->speed;
    TryTransitions(before);
    ApplySprite();
}

const AnimatorState* Animator::State() const {
    // Uses bound, since the index means nothing in another controller's list of states.
    if (!bound || state < 0) return nullptr;
    return &bound->States()[static_cast<size_t>(state)];
}

double Animator::Normalized() const {
    const AnimatorState* s = State();
    if (s == nullptr) return 0;
    float length = s->Length();
    // At 0.3 s into a clip of 0.6 s this is 0.5. A state of no length counts as played through, so
    // an exit time of up to 1 is already reached.
    return length > 0 ? stateTime / length : 1.0;
}

// Scene data and template copies set the controller field directly; the parameters and the
// state follow it on the next use.
void Animator::EnsureBound() {
    // With no controller both references are null and equal, so everBound is what makes the first
    // bind happen.
    if (!everBound || bound != controller) Bind();
}

void Animator::Bind() {
    Parameters merged;
    if (controller)
        for (const auto& p : controller->Parameters()) {
            auto old = parameters.values.find(p.name);
            // Only float against non-float matters: data gives true or false as a bool even where
            // the controller declares a trigger, and that value must survive. The type stored is
            // the controller's.
            bool keep = old != parameters.values.end() &&
                        (old->second.type == ParameterType::Float) == (p.type == ParameterType::Float);
            merged.values[p.name] = {p.type, keep ? old->second.value : p.defaultValue};
        }
    // Starting values from data must name the controller's parameters; a swap just drops the rest.
    if (!everBound) {
        // Saved before the merge below replaces the values, and only on the first bind, so later
        // changes by the game do not become starting values.
        startingValues = parameters;
        for (const auto& [name, value] : parameters.values)
            if (!merged.values.contains(name)) WarnOnce(name, "no parameter named '" + name + "'");
    }
    parameters = std::move(merged);
    bound = controller;
    everBound = true;
    Enter(controller ? controller->DefaultState() : -1);
}

void Animator::Enter(int index) {
    state = index;
    stateTime = 0;
    const AnimatorState* s = State();
    stateName.name = s ? s->name : std::string();
}

Animator::Parameters::Value* Animator::Find(const std::string& name, bool wantFloat) {
    // Binding replaces the whole map, so a pointer returned from here holds only until the next
    // bind.
    EnsureBound();
    auto it = parameters.values.find(name);
    if (it == parameters.values.end()) {
        WarnOnce(name, controller ? "no parameter named '" + name + "'"
                                  : "no controller, so no parameter named '" + name + "'");
        return nullptr;
    }
    if ((it->second.type == ParameterType::Float) != wantFloat) {
        WarnOnce(name, "parameter '" + name + "' is " + (wantFloat ? "a bool or trigger" : "a float"));
        return nullptr;
    }
    return &it->second;
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
    // The set is not emptied on a controller swap, so a key warns once in the animator's life.
    if (!warned.insert(key).second) return;
    std::string who = controller ? " (controller '" + controller->Name() + "')" : std::string();
    Log::Warning("Animator on '" + Object().Path() + "'" + who + ": " + message);
}

bool Animator::TryTransitions(double before) {
    double now = Normalized();
    const auto& transitions = bound->Transitions();
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass looks at transitions from any state, the second at those from the current
        // one.
        int from = pass == 0 ? AnimatorController::anyState : state;
        for (const auto& t : transitions)
            if (t.from == from && Allows(t, before, now)) {
                // Returns straight away, because taking a transition changes the state that the
                // times and the search were based on.
                Take(t);
                return true;
            }
    }
    return false;
}

bool Animator::Allows(const Transition& t, double before, double now) const {
    // Without this, a bool that stays true would restart the target state every frame.
    if (t.from == AnimatorController::anyState && t.to == state && !t.canTransitionToSelf) return false;
    if (!ExitTimeReached(t, before, now)) return false;
    const auto& params = bound->Parameters();
    // All conditions must hold; with none, the exit time alone decides. The last comparison is by
    // truth, so any non-zero value matches a threshold of 1.
    for (const auto& c : t.conditions) {
        auto it = parameters.values.find(params[static_cast<size_t>(c.parameter)].name);
        float value = it != parameters.values.end() ? it->second.value : 0.0f;
        bool holds = c.mode == AnimatorController::ConditionMode::Greater ? value > c.threshold
                     : c.mode == AnimatorController::ConditionMode::Less  ? value < c.threshold
                                                                          : (value != 0) == (c.threshold != 0);
        if (!holds) return false;
    }
    return true;
}

// One-shot clips reach an exit time once and stay past it. Looping clips reach it when their
// normalized time passes it, and again each pass at the same point of the clip.
bool Animator::ExitTimeReached(const Transition& t, double before, double now) const {
    if (!t.hasExitTime) return true;
    double exit = t.exitTime;
    if (now + timeSlack < exit) return false;
    const AnimatorState* s = State();
    bool loops = s->loop && s->Length() > 0;
    // The first arrival at the exit time counts, as does the first update in the state. Only later
    // passes of a loop need the crossing test below.
    if (!loops || before <= 0 || before + timeSlack < exit) return true;
    double fraction = exit - std::floor(exit);
    // Counts the crossings of the exit point up to each time. With exit time 0.75, going from 1.7
    // to 1.8 raises the count from 0 to 1 and fires; going from 1.8 to 1.9 leaves it at 1 and does
    // not.
    return std::floor(now - fraction + timeSlack) > std::floor(before - fraction + timeSlack);
}

void Animator::Take(const Transition& t) {
    const auto& params = bound->Parameters();
    for (const auto& c : t.conditions) {
        const auto& p = params[static_cast<size_t>(c.parameter)];
        // Only the triggers this transition tested are used up; other triggers stay set and bools
        // keep their value.
        if (p.type == ParameterType::Trigger) parameters.values[p.name].value = 0;
    }
    Enter(t.to);
}

void Animator::ApplySprite() {
    const std::string& name = CurrentSpriteName();
    // A state without frames leaves the renderer's present sprite showing.
    if (name.empty()) return;
    if (auto* renderer = Object().GetComponent<SpriteRenderer>(); renderer && renderer->sprite.Name() != name)
        renderer->SetSprite(name);
}

void Animator::Describe(Registry<Animator>& r) {
    r.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed, {0, 100})
        .Field("state", &Animator::stateName)
        .Field("parameters", &Animator::parameters)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}
HARVOK_REGISTER(Animator);

std::string FieldCodec<Animator::Parameters>::Read(const nlohmann::json& j, Animator::Parameters& out, LoadContext&) {
    if (!j.is_object()) return "expected an object of parameter names to true/false or numbers";
    // Filled apart from out, so that a bad entry leaves the old values untouched.
    Animator::Parameters read;
    for (const auto& [name, value] : j.items()) {
        float number = 0;
        if (value.is_boolean())
            read.values[name] = {ParameterType::Bool, value.get<bool>() ? 1.0f : 0.0f};
        else if (ReadNumber(value, number).empty())
            read.values[name] = {ParameterType::Float, number};
        else
            return "parameter '" + name + "' should be true/false or a finite number";
    }
    out = std::move(read);
    return {};
}

nlohmann::json FieldCodec<Animator::Parameters>::Write(const Animator::Parameters& v) {
    auto out = nlohmann::json::object();
    for (const auto& [name, value] : v.values) {
        // Triggers are written as true or false like bools; reading them back gives a bool, which
        // Bind turns into a trigger again.
        if (value.type == ParameterType::Float)
            out[name] = JsonFloat(value.value);
        else
            out[name] = value.value != 0;
    }
    return out;
}
