/*
 * Replays a text script of timed input events into the running game. Load reads the file and hands
 * it to Parse, which checks each line with Check, drops the bad ones and sorts the rest by frame.
 * Apply then walks that list with a cursor and passes what is due to ApplyOne, so it should be
 * given rising frame numbers. ApplyOne reads the arguments again with the same helpers that Check
 * used, and therefore unwraps their results without testing them. A press takes two frames: its
 * release waits in a second list until the next Apply.
 */
#include "platform/app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"

namespace {
// Single letters a to z are accepted by ValidKey as well and are not listed here.
const std::set<std::string> keyNames = {"space", "left", "right", "up", "down", "escape", "return"};

// The bounds of what a script may say: about two days of frames at 60 a second, touch ids of a few
// fingers with room to spare, points within ten windows of the window, and set values that the
// field types hold.
constexpr long maxFrame = 10'000'000;
// ApplyOne adds 1 to the id and narrows it to int, so this bound must stay well inside int's
// range.
constexpr long maxTouchId = 9999;
// Counted in window sizes and applied to either sign: in a window 1280 wide, 10 reaches pixel
// 12800.
constexpr double maxCoordinate = 10;
constexpr double maxAxis = 1;
// A double holds every int exactly, so comparing against these two bounds loses nothing.
constexpr double maxSetInteger = std::numeric_limits<int>::max();
constexpr double minSetInteger = std::numeric_limits<int>::min();
constexpr double maxSetNumber = std::numeric_limits<float>::max();

bool ValidKey(const std::string& name) {
    return keyNames.contains(name) || (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z');
}

// A whole number from 0 to max written in digits alone, or nothing.
std::optional<long> WholeNumber(const std::string& text, long max) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a minus sign, so the sign is refused by hand; otherwise "-5" would pass the
    // upper bound and "-0" would read as 0. Comparing end with the end of the text refuses "12a".
    // Empty text already fails with an error, before text[0] is looked at.
    if (error != std::errc() || end != text.data() + text.size() || text[0] == '-' || value > max) return std::nullopt;
    return value;
}

// A finite number (an optional leading '+') no larger in size than limit, or nothing.
std::optional<double> Number(const std::string& text, double limit = std::numeric_limits<double>::max()) {
    std::string_view digits = text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    auto [end, error] = NumberText::Read(digits, value);
    // The finiteness test is needed besides the limit: a NaN compares false with everything and
    // would slip past the size check.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) ||
        std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

// Script coordinates run from 0 to 1 across the window, origin at the top left.
std::optional<Vec2> ScreenPoint(const std::string& x, const std::string& y) {
    // Uses the window size at the moment of the call. Check only wants to know whether the text is
    // valid; ApplyOne converts again, so a point follows a window resized since parsing. In a 1280
    // by 720 window "0.5 0.25" becomes pixel 640, 180.
    auto fx = Number(x, maxCoordinate), fy = Number(y, maxCoordinate);
    if (!fx || !fy) return std::nullopt;
    return Vec2{static_cast<float>(*fx * Screen::Width()), static_cast<float>(*fy * Screen::Height())};
}

// Names match exactly, in lower case. A new phase must also be added to the message in CheckTouch.
std::optional<TouchPhase> PhaseNamed(const std::string& name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    if (name == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

std::string Range(double low, double high) {
    std::ostringstream text;
    // The default six digits would print the frame limit as 1e+07; fifteen show 10000000 and the
    // int bounds in full.
    text.precision(15);
    text << "from " << low << " to " << high;
    return text.str();
}

// The first number in a set value that no field could hold, or nothing.
std::string SetValueOutOfRange(const nlohmann::json& value) {
    // An explicit stack of pointers into value, so arrays and objects of any depth are searched
    // without recursion. Items are taken from the back, so siblings are checked last to first.
    std::vector<const nlohmann::json*> open = {&value};
    while (!open.empty()) {
        const nlohmann::json& j = *open.back();
        open.pop_back();
        if (j.is_structured()) {
            for (const auto& item : j) open.push_back(&item);
        } else if (j.is_number_integer()) {
            // Compared as a double, so integers beyond int are caught without wrapping: 3000000000
            // stays above 2147483647 and is reported.
            double v = j.get<double>();
            if (v < minSetInteger || v > maxSetInteger)
                return "the whole number " + j.dump() + " is out of range (" + Range(minSetInteger, maxSetInteger) +
                       ")";
        } else if (j.is_number_float() && std::fabs(j.get<double>()) > maxSetNumber) {
            return "the number " + j.dump() + " is out of range (" + Range(-maxSetNumber, maxSetNumber) + ")";
        }
    }
    return {};
}

// A call's argument that reads as a number must be one a double holds.
std::string CallArgError(const std::string& text) {
    // Only the verdict matters here; ParseArg converts the text again when the event runs.
    double ignored = 0;
    std::string_view digits = text;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    auto [end, error] = NumberText::Read(digits, ignored);
    if (end != digits.data() + digits.size()) return {};  // a word, passed as text
    // Number refuses such a value too, so without this report ParseArg would quietly hand it to
    // the method as text.
    if (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(ignored)))
        return "the argument '" + text + "' is not a number in range";
    return {};
}

std::string CheckTouch(const std::vector<std::string>& a) {
    // The count is tested first, which makes the indexing here and below valid.
    if (a.size() != 4 || !PhaseNamed(a[1])) return "expected: touch ID began|moved|stationary|ended|canceled X Y";
    if (!WholeNumber(a[0], maxTouchId))
        return "the touch id '" + a[0] + "' is not a whole number " + Range(0, maxTouchId);
    if (!ScreenPoint(a[2], a[3])) return "the touch point is not two numbers " + Range(-maxCoordinate, maxCoordinate);
    return {};
}

// Checks the shape of one event; returns what is wrong, or nothing.
std::string Check(const Script::Event& e) {
    // Each branch tests the argument count before it indexes, and together they set up what
    // ApplyOne takes for granted. The "release" kind is left out on purpose of the accepted words:
    // it exists only as the second half of a press, and a script that writes it gets the unknown
    // event message. A line with nothing but a frame number ends there too, with an empty kind.
    const auto& a = e.args;
    if (e.kind == "key") {
        if (a.size() != 2 || !ValidKey(a[0]) || (a[1] != "down" && a[1] != "up")) return "expected: key NAME down|up";
    } else if (e.kind == "axis") {
        if (a.size() != 2 || a[0] != "Horizontal") return "expected: axis Horizontal VALUE|none";
        if (a[1] != "none" && !Number(a[1], maxAxis))
            return "the axis value is not a number " + Range(-maxAxis, maxAxis);
    } else if (e.kind == "pointer") {
        if (a.size() != 3 || (a[0] != "down" && a[0] != "move" && a[0] != "up"))
            return "expected: pointer down|move|up X Y";
        if (!ScreenPoint(a[1], a[2]))
            return "the pointer point is not two numbers " + Range(-maxCoordinate, maxCoordinate);
    } else if (e.kind == "touch") {
        return CheckTouch(a);
    } else if (e.kind == "press" || e.kind == "dump" || e.kind == "capture") {
        if (a.size() != 1) return "expected: " + e.kind + " PATH";
    } else if (e.kind == "call") {
        if (a.size() != 3 && a.size() != 4) return "expected: call PATH TYPE METHOD [ARG]";
        if (a.size() == 4) return CallArgError(a[3]);
    } else if (e.kind == "set") {
        // Arguments are split at white space, so the JSON must be written without any: [1,2] is
        // one argument, while [1, 2] makes five in all and is refused.
        if (a.size() != 4) return "expected: set PATH TYPE FIELD VALUE";
        // The last argument turns exceptions off; bad text comes back as a discarded value
        // instead.
        auto value = nlohmann::json::parse(a[3], nullptr, false);
        if (value.is_discarded()) return "the value is not JSON";
        return SetValueOutOfRange(value);
    } else if (e.kind == "quit") {
        if (!a.empty()) return "quit takes no arguments";
    } else {
        return "unknown event '" + e.kind + "'";
    }
    return {};
}

// Tries true and false, then a number, then falls back to text: "3" arrives as the double 3, "3x"
// as a string.
MethodArg ParseArg(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    if (auto v = Number(text)) return *v;
    return text;
}
}  // namespace

// Returns false both when the file cannot be opened and when some line was refused; in the second
// case the good lines are still loaded. The path becomes the name shown in later messages.
bool Script::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("cannot open the script " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// A bad line is logged with its number and left out, and parsing goes on, so one run reports all
// the mistakes. The result is false if there was at least one.
bool Script::Parse(const std::string& text, const std::string& name) {
    source = name;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++number;
        // The cut is made wherever the sign stands, so no path or value can contain '#'.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frameText;
        if (!(words >> frameText)) continue;
        Event e;
        e.line = number;
        if (auto frame = WholeNumber(frameText, maxFrame)) {
            e.frame = *frame;
        } else {
            Log::Warning(source + ":" + std::to_string(number) + ": '" + frameText + "' is not a frame number " +
                         Range(0, maxFrame));
            ok = false;
            continue;
        }
        words >> e.kind;
        for (std::string w; words >> w;) e.args.push_back(w);
        if (auto error = Check(e); !error.empty()) {
            Log::Warning(source + ":" + std::to_string(number) + ": " + error);
            ok = false;
            continue;
        }
        events.push_back(std::move(e));
    }
    // Apply's cursor needs the events in frame order. The sort is stable so that events of one
    // frame keep their written order, such as a key going down and then up.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return ok;
}

// The last frame that still has something to do, or -1 without events. A press counts one frame
// more for its release: a press in frame 10 gives 11.
long Script::LastFrame() const {
    long last = -1;
    for (const auto& e : events) last = std::max(last, e.frame + (e.kind == "press" ? 1 : 0));
    return last;
}

void Script::Apply(long frame, const Actions& actions) {
    // The waiting releases are taken out before anything runs, since a press below adds a new one
    // that must wait for the next call. They go first, so a press in frame 10 is let go before a
    // press in frame 11 goes down. The comparison with <= also catches up on events of frames that
    // were passed over.
    auto due = std::move(followUps);
    followUps.clear();
    for (const auto& e : due) ApplyOne(e, actions);
    while (next < events.size() && events[next].frame <= frame) ApplyOne(events[next++], actions);
}

// Expects an event that passed Check, or a release built here; the unchecked indexing and
// dereferencing below depend on that.
void Script::ApplyOne(const Event& e, const Actions& actions) {
    const auto& a = e.args;
    auto where = source + ":" + std::to_string(e.line) + ": ";
    if (e.kind == "key") {
        Input::KeyEvent(a[0], a[1] == "down");
    } else if (e.kind == "axis") {
        // "none" passes an empty optional, which keeps it distinct from holding the axis at 0.
        Input::SetAxisOverride(a[0],
                               a[1] == "none" ? std::nullopt : std::optional<float>(static_cast<float>(*Number(a[1]))));
    } else if (e.kind == "pointer") {
        Vec2 p = *ScreenPoint(a[1], a[2]);
        if (a[0] == "move")
            Input::MouseMoveEvent(p);
        else
            Input::MouseButtonEvent(a[0] == "down", p);
    } else if (e.kind == "touch") {
        // Script fingers are real touches; the mouse keeps finger 0 for itself, so shift them.
        Input::TouchEvent(static_cast<int>(*WholeNumber(a[0], maxTouchId)) + 1, *PhaseNamed(a[1]),
                          *ScreenPoint(a[2], a[3]));
    } else if (e.kind == "release") {
        // Where the press was: the element may be gone by now (its press changed the screen).
        Input::MouseButtonEvent(false, Vec2{std::stof(a[1]), std::stof(a[2])});
    } else if (e.kind == "press") {
        // An unset elementCentre is treated like an element that was not found.
        std::optional<Vec2> centre = actions.elementCentre ? actions.elementCentre(a[0]) : std::nullopt;
        if (!centre) {
            Log::Warning(where + "no UI element at '" + a[0] + "' to press");
            return;
        }
        Input::MouseButtonEvent(true, *centre);
        // The release carries its point in window pixels, written as text because arguments are
        // strings: a centre at 640, 360 travels as "640.000000" and "360.000000" and is read back
        // with stof. It must not go through ScreenPoint, which expects fractions of the window.
        // The line number is kept for messages.
        followUps.push_back(
            {e.frame + 1, "release", {a[0], std::to_string(centre->x), std::to_string(centre->y)}, e.line});
    } else if (e.kind == "call") {
        GameObject* object = Engine::Current().FindIncludingInactive(a[0]);
        Behaviour* b = object ? object->GetComponent(a[1]) : nullptr;
        if (!b) {
            Log::Warning(where + "no " + a[1] + " on an object at '" + a[0] + "'");
            return;
        }
        // Without a fourth argument the method gets a default MethodArg. The source and line go
        // along as the prefix for messages.
        b->CallMethod(a[2], a.size() == 4 ? ParseArg(a[3]) : MethodArg{}, where);
    } else if (e.kind == "set") {
        SetField(e, where);
    } else if (e.kind == "dump") {
        // The actions are optional; an event whose action is unset does nothing.
        if (actions.dump) actions.dump(a[0]);
    } else if (e.kind == "capture") {
        if (actions.capture) actions.capture(a[0]);
    } else if (e.kind == "quit") {
        if (actions.quit) actions.quit();
    }
}

// Writes one plain field of a behaviour, read as the scene loader reads it.
void Script::SetField(const Event& e, const std::string& where) {
    const auto& a = e.args;
    Engine& engine = Engine::Current();
    GameObject* object = engine.FindIncludingInactive(a[0]);
    Behaviour* b = object ? object->GetComponent(a[1]) : nullptr;
    // A missing object, component, type or field each leaves this null, so the one warning below
    // covers them all. Reference fields are refused as well.
    const FieldInfo* field = b && b->Type() ? b->Type()->FindField(a[2]) : nullptr;
    if (!field || field->isReference) {
        Log::Warning(where + "no field '" + a[2] + "' to set on " + a[1] + " at '" + a[0] + "'");
        return;
    }
    SceneLoader context(engine, source, false);
    // This parse throws on bad JSON, which cannot happen here because Check has already parsed the
    // same text.
    if (std::string error = field->load(*b, nlohmann::json::parse(a[3]), context); !error.empty())
        Log::Warning(where + a[1] + "." + a[2] + ": " + error);
}
