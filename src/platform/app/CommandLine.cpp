/*
 * Turns the process arguments into a CommandLine and holds the help text. Parse walks the
 * arguments once, left to right, and a later repeat of an option replaces the earlier value. The
 * first problem ends the walk and stays in the error field, which App::Run checks before anything
 * else, so fields filled in next to an error are not used.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/core/NumberText.h"

namespace {
// Succeeds only when the whole text is one number in range for T: "12x" stops before the end and
// an empty text reads nothing, so both fail. For an unsigned T a minus sign fails too.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = NumberText::Read(std::string_view(text, static_cast<size_t>(end - text)), out);
    else
        read = std::from_chars(text, end, out);
    auto [ptr, ec] = read;
    return ec == std::errc() && ptr == end;
}
}  // namespace

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    CommandLine cl;
    for (int i = 1; i < argc && cl.error.empty(); ++i) {
        std::string arg = argv[i];
        // --name=value is the same as --name value.
        std::optional<std::string> attached;
        // Splits at the first equals sign only, so --dump=a=b.json gives --dump and a=b.json. A
        // single-dash argument stays whole, so -h=1 ends up as unknown.
        if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
        bool valueTaken = false;
        // Call at most once per option: without an attached value it moves i past the next
        // argument, which is taken as it stands even if it starts with a dash. That is how
        // "--frames -5" reaches its own check.
        auto value = [&]() -> const char* {
            valueTaken = true;
            if (attached) return attached->c_str();
            if (i + 1 >= argc) {
                cl.error = arg + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](auto& out) {
            if (const char* v = value(); v && !ParseNumber(v, out))
                cl.error = arg + ": '" + v + "' is not a valid number";
        };
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--frames") {
            long n = 0;
            number(n);
            if (cl.error.empty() && n < 0) cl.error = "--frames must not be negative";
            // Zero is kept as a real limit, distinct from no limit: the run then ends before its
            // first frame.
            cl.frames = n;
        } else if (arg == "--fixed-dt") {
            number(cl.fixedDt);
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // as well.
            if (cl.error.empty() && !(cl.fixedDt > 0 && cl.fixedDt <= 1))
                cl.error = "--fixed-dt must be between 0 and 1 second";
        } else if (arg == "--seed") {
            uint32_t s = 0;
            number(s);
            cl.seed = s;
        } else if (arg == "--scene") {
            number(cl.scene);
        } else if (arg == "--scene-file") {
            if (const char* v = value()) cl.sceneFile = v;
        } else if (arg == "--script") {
            if (const char* v = value()) cl.script = v;
        } else if (arg == "--dump") {
            if (const char* v = value()) cl.dump = v;
        } else if (arg == "--data-dir") {
            if (const char* v = value()) cl.dataDir = v;
        } else if (arg == "--assets") {
            if (const char* v = value()) cl.assetDir = v;
        } else if (arg == "--mobile") {
            cl.mobile = true;
        } else if (arg == "--fullscreen") {
            cl.fullscreen = true;
        } else if (arg == "--windowed") {
            cl.fullscreen = false;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--version") {
            cl.version = true;
        } else {
            cl.error = "unknown argument '" + arg + "'";
        }
        // Catches a switch given a value, such as --headless=1, which no branch above asked for.
        // An earlier error keeps its own message.
        if (cl.error.empty() && attached && !valueTaken) cl.error = arg + " takes no value";
    }
    return cl;
}

// The defaults quoted here are plain text, so they must be kept in step with the initialisers in
// CommandLine.
std::string CommandLine::Usage() {
    return "Usage: harvok [options]\n"
           "  --headless          no window and no audio device; fixed frame time\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        frame time of a headless run in seconds (default 1/60)\n"
           "  --seed N            seed the random generator before the first scene loads\n"
           "  --scene INDEX       the first scene (default 0)\n"
           "  --scene-file PATH   the first scene from a file, which states its own index\n"
           "  --script PATH       scripted input, one event a line: FRAME EVENT ARGS...\n"
           "  --dump PATH         write the state dump as JSON when the run ends\n"
           "  --data-dir PATH     folder for the stored settings and other per-user files\n"
           "  --assets PATH       folder of the game's data (default: the installed assets)\n"
           "  --mobile            show the touch controls on desktop\n"
           "  --fullscreen        start fullscreen, whatever the setting (not stored)\n"
           "  --windowed          start in a window, whatever the setting (not stored)\n"
           "  --help, --version\n"
           "An option's value may also follow an equals sign: --seed=7.\n";
}
