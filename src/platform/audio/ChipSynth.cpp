/*
 * Turns a JSON sound description into 16-bit stereo samples in two stages. SoundReader checks the
 * data and works it out into voices, whose notes become events timed in seconds and pitched in Hz;
 * the resulting Score is read-only from then on. Rendering takes the voices in turn: it adds their
 * events into a mono buffer, filters and pans that into the stereo mix, and at the end scales the
 * mix to integers. Reading settles defaults and limits, so the rendering stage relies on them and
 * checks little itself.
 */
#include "platform/audio/ChipSynth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace {
using nlohmann::json;
constexpr double sr = ChipSynth::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// Attack and decay to the sustain level while the note is held, then release to silence.
struct Envelope {
    double attack = 0.002, decay = 0.05, sustain = 0.7, release = 0.05;

    // Level at t seconds into a held note. With the defaults it reaches 1 at 0.002 s, is halfway
    // down to the sustain level at 0.027 s (0.85) and stays at 0.7 from 0.052 s.
    double Held(double t) const {
        if (t < attack) return t / attack;
        t -= attack;
        if (t < decay) return 1 - (1 - sustain) * t / decay;
        return sustain;
    }
    // The release starts from the level reached when the gate closes, not from the sustain level:
    // a note held 0.001 s with a 0.002 s attack fades from 0.5, so there is no jump. A release of
    // 0 goes straight to silence without dividing by it.
    double LevelAt(double t, double gate) const {
        if (t < gate) return Held(t);
        double r = release > 0 ? (t - gate) / release : 1;
        return r >= 1 ? 0 : Held(gate) * (1 - r);
    }
};

// One sounding note: a pitch held for gate seconds, gliding from one frequency to another.
struct Event {
    double start = 0, gate = 0;
    double fromHz = 440, toHz = 440;
    double velocity = 1;
    bool linearGlide = false;  // Hz moves evenly; otherwise pitch does
};

// Settings shared by all the notes of one voice. While ReadEvents gathers a pass its events are
// timed from 0; afterwards they are timed from the start of the sound.
struct Voice {
    Wave wave = Wave::Square;
    double duty = 0.5, volume = 0.5, pan = 0, gateFraction = 1;
    Envelope envelope;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    double lowpass = 0;                        // Hz; 0 leaves the voice unfiltered
    uint32_t seed = 1;
    std::vector<Event> events;
    double end = 0;  // seconds, after the last note or rest
};

// Equal temperament around note 69 at 440 Hz: note 60 gives 440 * 2^(-9/12), about 261.6 Hz.
// Fractions of a semitone work too.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Reads a sound's data into voices, warning about what it cannot use.
class SoundReader {
public:
    explicit SoundReader(std::string where) : where(std::move(where)) {}

    void Warn(const std::string& message) const { Log::Warning(where + ": " + message); }

    // Only warns: an unknown key is otherwise ignored, so a misspelt setting shows up in the log
    // while its default is used. A new setting has to be added to the list its caller passes.
    void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& what) const {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                Warn(what + ": unknown key \"" + key + "\"");
        }
    }

    // A missing key gives the fallback silently, a value of the wrong type gives it with a
    // warning, and a number out of range is clamped with a warning. Later divisions by the tempo
    // and ratios of sweep frequencies count on the lower bounds given here.
    double Number(const json& object, const char* key, double fallback, double lo, double hi,
                  const std::string& what) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) {
            Warn(what + ": \"" + key + "\" should be a number");
            return fallback;
        }
        double v = it->get<double>();
        if (v < lo || v > hi) {
            Warn(what + ": \"" + key + "\" should be from " + Format(lo) + " to " + Format(hi));
            v = std::clamp(v, lo, hi);
        }
        return v;
    }

    bool ReadTop(const json& data) {
        if (!data.is_object()) {
            Warn("expected a JSON object");
            return false;
        }
        CheckKeys(data, {"tempo", "volume", "length", "loop", "patterns", "voices", "comment"}, "sound");
        // The tempo has to be known before the voices are read, since Beats turns their lengths
        // into seconds at once; the patterns likewise, since sequences look them up by name.
        tempo = Number(data, "tempo", 120, 1, 2000, "sound");
        volume = Number(data, "volume", 0.6, 0, 1, "sound");
        length = Number(data, "length", 0, 0, ChipSynth::maxSeconds, "sound");
        if (auto it = data.find("loop"); it != data.end()) {
            if (it->is_boolean())
                loop = it->get<bool>();
            else
                Warn("sound: \"loop\" should be true or false");
        }
        if (auto it = data.find("patterns"); it != data.end()) {
            if (it->is_object())
                patterns = *it;
            else
                Warn("sound: \"patterns\" should be an object of pattern names to note lists");
        }
        auto voiceList = data.find("voices");
        if (voiceList == data.end() || !voiceList->is_array() || voiceList->empty()) {
            Warn("\"voices\" should be a list of at least one voice");
            return false;
        }
        for (size_t i = 0; i < voiceList->size(); ++i) ReadVoice((*voiceList)[i], "voice " + std::to_string(i));
        // A voice without events was dropped by ReadVoice, so a sound whose voices are all
        // unusable fails here.
        return !voices.empty();
    }

    double tempo = 120, volume = 0.6, length = 0;
    bool loop = false;
    std::vector<Voice> voices;

private:
    // Shortens the six decimals of to_string for messages: 0.500000 becomes 0.5. For 600.000000
    // the erasing stops at the point, which then goes too, so the zeros of 600 itself stay.
    static std::string Format(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // At a tempo of 120 one beat lasts 0.5 s.
    double Beats(double beats) const { return beats * 60.0 / tempo; }

    void ReadVoice(const json& data, const std::string& what) {
        if (!data.is_object()) {
            Warn(what + ": expected an object");
            return;
        }
        CheckKeys(data,
                  {"wave", "duty", "volume", "pan", "envelope", "transpose", "start", "notes", "sequence", "repeat",
                   "sweep", "vibrato", "tremolo", "lowpass", "seed", "gate", "comment"},
                  what);
        Voice v;
        v.wave = ReadWave(data, what);
        v.duty = Number(data, "duty", 0.5, 0.01, 0.99, what);
        v.volume = Number(data, "volume", 0.5, 0, 1, what);
        v.pan = Number(data, "pan", 0, -1, 1, what);
        v.gateFraction = Number(data, "gate", 1, 0.01, 1, what);
        v.lowpass = Number(data, "lowpass", 0, 0, 20000, what);
        v.seed = static_cast<uint32_t>(Number(data, "seed", 1, 1, 32767, what));
        ReadEnvelope(data, what, v.envelope);
        ReadModulation(data, "vibrato", what, v.vibratoRate, v.vibratoDepth, 24);
        ReadModulation(data, "tremolo", what, v.tremoloRate, v.tremoloDepth, 1);
        // A member rather than part of the voice, because it is spent while the notes become
        // frequencies. It is set anew for each voice and must be set before ReadEvents. The gate
        // fraction and the envelope must also be read by then: the notes' lengths and their cost
        // depend on them.
        transpose = Number(data, "transpose", 0, -48, 48, what);
        ReadEvents(data, what, v);
        if (v.events.empty()) {
            Warn(what + ": no notes, pattern sequence or sweep; it stays silent");
            return;
        }
        voices.push_back(std::move(v));
    }

    Wave ReadWave(const json& data, const std::string& what) const {
        std::string name = data.contains("wave") && data["wave"].is_string() ? data["wave"].get<std::string>() : "";
        if (name == "square" || name.empty()) return Wave::Square;
        if (name == "triangle") return Wave::Triangle;
        if (name == "saw") return Wave::Saw;
        if (name == "sine") return Wave::Sine;
        if (name == "noise") return Wave::Noise;
        Warn(what + ": wave should be square, triangle, saw, sine or noise; using square");
        return Wave::Square;
    }

    void ReadEnvelope(const json& data, const std::string& what, Envelope& e) const {
        auto it = data.find("envelope");
        if (it == data.end()) return;
        if (!it->is_object()) {
            Warn(what + ": envelope should be an object");
            return;
        }
        std::string where = what + " envelope";
        CheckKeys(*it, {"attack", "decay", "sustain", "release"}, where);
        e.attack = Number(*it, "attack", e.attack, 0.0005, 10, where);
        e.decay = Number(*it, "decay", e.decay, 0.0005, 10, where);
        e.sustain = Number(*it, "sustain", e.sustain, 0, 1, where);
        e.release = Number(*it, "release", e.release, 0, 10, where);
    }

    void ReadModulation(const json& data, const char* key, const std::string& what, double& rate, double& depth,
                        double maxDepth) const {
        auto it = data.find(key);
        if (it == data.end()) return;
        std::string where = what + " " + key;
        if (!it->is_object()) {
            Warn(where + ": should be an object with rate and depth");
            return;
        }
        CheckKeys(*it, {"rate", "depth"}, where);
        rate = Number(*it, "rate", 0, 0, 100, where);
        depth = Number(*it, "depth", 0, 0, maxDepth, where);
    }

    // Lays out one pass of the voice from time 0, then copies it once per repeat. With a start of
    // 1 s, a pass of 2 s and 3 repeats, the copies begin at 1, 3 and 5 s and the voice ends at 7
    // s.
    void ReadEvents(const json& data, const std::string& what, Voice& v) {
        int repeat = static_cast<int>(Number(data, "repeat", 1, 1, 1000, what));
        double start = Beats(Number(data, "start", 0, 0, 100000, what));
        double span = 0;  // one pass, from 0
        // The three sources share the cursor span, so a voice that has several plays its notes
        // first, then its sequence, then its sweep, whatever their order in the data.
        if (auto it = data.find("notes"); it != data.end()) ReadNotes(*it, what + " notes", v, span);
        if (auto it = data.find("sequence"); it != data.end()) ReadSequence(*it, what, v, span);
        if (auto it = data.find("sweep"); it != data.end()) ReadSweep(*it, what + " sweep", v, span);
        std::vector<Event> pass = std::move(v.events);
        v.events.clear();
        for (int r = 0; r < repeat && start + r * span < ChipSynth::maxSeconds; ++r)
            for (Event e : pass) {
                e.start += start + r * span;
                if (e.start >= ChipSynth::maxSeconds) continue;
                if (!Afford(v, e)) return;
                v.events.push_back(e);
            }
        // Counted from the span rather than the last event, so that a rest at the end of a pass
        // still takes its time; a loop would otherwise come round early.
        v.end = std::min(start + repeat * span, static_cast<double>(ChipSynth::maxSeconds));
    }

    // Counts a note against what one sound may ask of the synthesiser; false, with a message the
    // first time, once the sound asks for more.
    bool Afford(const Voice& v, const Event& e) {
        // The release costs as much work to render as the held part, so it counts too. The totals
        // are kept for the whole sound, not per voice: four voices with 600 s of notes each use up
        // all 2400 s.
        double seconds = std::min(e.gate + v.envelope.release, static_cast<double>(ChipSynth::maxSeconds));
        if (notes < ChipSynth::maxNotes && noteSeconds + seconds <= ChipSynth::maxNoteSeconds) {
            ++notes;
            noteSeconds += seconds;
            return true;
        }
        if (!overBudget)
            Warn("more than " + std::to_string(ChipSynth::maxNotes) + " notes or " + Format(ChipSynth::maxNoteSeconds) +
                 " seconds of notes; the rest are left out");
        // Shared with ReadNotes, so one sound gives a single warning about its size however many
        // voices run over.
        overBudget = true;
        return false;
    }

    void ReadSequence(const json& list, const std::string& what, Voice& v, double& cursor) {
        if (!list.is_array()) {
            Warn(what + ": sequence should be a list of pattern names");
            return;
        }
        for (const auto& name : list) {
            // A name that is not a string is treated like an unknown pattern. Such an entry takes
            // no time, so the patterns after it move forward.
            auto it = name.is_string() ? patterns.find(name.get<std::string>()) : patterns.end();
            if (it == patterns.end()) {
                Warn(what + ": no pattern named " + Utf8::Dump(name));
                continue;
            }
            ReadNotes(*it, what + " pattern " + name.get<std::string>(), v, cursor);
        }
    }

    // [["C4", 1], ["r", 0.5], ["E4", 1, 0.8]] or {"note": "C5", "beats": 1, "velocity": 0.8, "to": "C4"}.
    void ReadNotes(const json& list, const std::string& what, Voice& v, double& cursor) {
        if (!list.is_array()) {
            Warn(what + ": should be a list of notes");
            return;
        }
        for (const auto& item : list) {
            // Pitch and to start as null. An item of the wrong shape leaves the pitch null, which
            // ReadPitch refuses, so it ends in the warning below; a null to means that the note
            // does not glide.
            json pitch, to, beats = 1, velocity = 1;
            if (item.is_array() && item.size() >= 2 && item.size() <= 3) {
                pitch = item[0];
                beats = item[1];
                if (item.size() == 3) velocity = item[2];
            } else if (item.is_object()) {
                pitch = item.value("note", json());
                beats = item.value("beats", json(1));
                velocity = item.value("velocity", json(1));
                to = item.value("to", json());
            }
            double midi = 0, toMidi = 0;
            bool rest = false;
            // Lengths of zero or less are refused, so the cursor moves only forward.
            if (!beats.is_number() || beats.get<double>() <= 0 || !velocity.is_number() ||
                !ReadPitch(pitch, midi, rest) || (!to.is_null() && (!ReadPitch(to, toMidi, rest) || rest))) {
                Warn(what + ": cannot read the note " + Utf8::Dump(item));
                continue;
            }
            double seconds = Beats(beats.get<double>());
            // Past the longest sound, later notes would never sound; and a pass is kept whole
            // before its repeats, so it too is bounded.
            if (cursor + seconds > ChipSynth::maxSeconds || v.events.size() >= ChipSynth::maxNotes) {
                if (!overBudget)
                    Warn(what + ": the notes run past " + Format(ChipSynth::maxSeconds) + " seconds or " +
                         std::to_string(ChipSynth::maxNotes) + " notes; the rest are left out");
                overBudget = true;
                cursor = std::min(cursor + seconds, static_cast<double>(ChipSynth::maxSeconds));
                return;
            }
            if (!rest) {
                Event e;
                e.start = cursor;
                // The gate shortens the sound, not the slot: with a fraction of 0.5, a one-beat
                // note at tempo 120 sounds for 0.25 s and the next still starts 0.5 s after it.
                e.gate = seconds * v.gateFraction;
                e.fromHz = NoteHz(midi + transpose);
                e.toHz = to.is_null() ? e.fromHz : NoteHz(toMidi + transpose);
                e.velocity = std::clamp(velocity.get<double>(), 0.0, 1.0);
                v.events.push_back(e);
            }
            cursor += seconds;
        }
    }

    // {"from": 880, "to": 220, "seconds": 0.2, "curve": "exp" or "linear"}: one tone, in Hz.
    void ReadSweep(const json& data, const std::string& what, Voice& v, double& cursor) const {
        if (!data.is_object()) {
            Warn(what + ": should be an object");
            return;
        }
        CheckKeys(data, {"from", "to", "seconds", "curve"}, what);
        Event e;
        e.start = cursor;
        // A sweep is given in Hz and seconds, so tempo, transpose and gate fraction do not touch
        // it. Without "to" it holds the starting frequency.
        e.fromHz = Number(data, "from", 440, 1, 40000, what);
        e.toHz = Number(data, "to", e.fromHz, 1, 40000, what);
        e.gate = Number(data, "seconds", 0.1, 0.001, ChipSynth::maxSeconds, what);
        std::string curve =
            data.contains("curve") && data["curve"].is_string() ? data["curve"].get<std::string>() : "exp";
        // An unknown curve still plays, as exp.
        if (curve != "exp" && curve != "linear") Warn(what + ": curve should be exp or linear");
        e.linearGlide = curve == "linear";
        v.events.push_back(e);
        cursor += e.gate;
    }

    // "C4", "F#3", "Bb5", a MIDI note number, or "r" for a rest.
    static bool ReadPitch(const json& pitch, double& midi, bool& rest) {
        rest = false;
        if (pitch.is_number()) {
            // Numbers need not be whole: 60.5 lies a quarter tone above C4.
            midi = pitch.get<double>();
            return midi >= 0 && midi <= 135;
        }
        if (!pitch.is_string()) return false;
        std::string s = pitch.get<std::string>();
        if (s == "r" || s == "-" || s == "rest") {
            rest = true;
            return true;
        }
        // The table is indexed from A, but octaves begin at C, which is why A and B hold the
        // highest values.
        static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (s.empty() || s[0] < 'A' || s[0] > 'G') return false;
        int note = semitones[s[0] - 'A'];
        size_t i = 1;
        // Note letters are capitals, so a small b after one can only be a flat. "Bb5" gives 11 - 1
        // = 10, then (5 + 1) * 12 + 10 = 82; "F#3" gives 6, then 54.
        if (i < s.size() && (s[i] == '#' || s[i] == 'b')) note += s[i++] == '#' ? 1 : -1;
        if (i >= s.size()) return false;
        try {
            size_t used = 0;
            int octave = std::stoi(s.substr(i), &used);
            // Comparing the characters used refuses trailing text such as "C4x", which stoi alone
            // would accept. Text without a number, or with one too large, makes stoi throw and is
            // refused below.
            if (i + used != s.size() || octave < -1 || octave > 9) return false;
            midi = (octave + 1) * 12 + note;
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    std::string where;
    json patterns = json::object();
    double transpose = 0;
    size_t notes = 0;
    double noteSeconds = 0;
    bool overBudget = false;
};

// Steps a 15-bit noise register, the way the old consoles made their hiss.
struct Noise {
    uint32_t bits;
    // An all-zero register would feed back zeros for ever and give a constant level instead of
    // noise, so a seed whose low 15 bits are zero becomes 1.
    explicit Noise(uint32_t seed) : bits(seed & 0x7fff ? seed & 0x7fff : 1) {}
    float Value() const { return (bits & 1) ? 1.0f : -1.0f; }
    void Step() {
        // The two lowest bits decide the bit that enters at the top: from 1 the feedback is 1, so
        // the register becomes 0x4000 and the value turns from 1 to -1.
        uint32_t feedback = (bits ^ (bits >> 1)) & 1;
        bits = (bits >> 1) | (feedback << 14);
    }
};

// The wave's level at a phase of 0..1; floats, like the rest of the per-sample work.
float WaveAt(Wave wave, float phase, float duty) {
    // A square with duty 0.25 swings between 1.5 and -0.5, which averages to zero but passes 1;
    // Finish scales down a mix that gets too loud.
    switch (wave) {
        // Centred, so that narrow pulses carry no DC offset (which thumps at each note's edges).
        case Wave::Square: return (phase < duty ? 1.0f : -1.0f) + 1.0f - 2.0f * duty;
        case Wave::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw: return 2.0f * phase - 1.0f;
        case Wave::Sine: return std::sin(static_cast<float>(twoPi) * phase);
        case Wave::Noise: break;
    }
    return 0;
}

// Frequency t seconds into a note. Halfway from 880 to 220 Hz the default glide is at 440 Hz, an
// even step in pitch, while the linear one is at 550 Hz. After the gate closes, the release keeps
// the final frequency.
double HzAt(const Event& e, double t) {
    if (e.fromHz == e.toHz) return e.fromHz;
    double k = e.gate > 0 ? std::min(t / e.gate, 1.0) : 1.0;
    if (e.linearGlide) return e.fromHz + (e.toHz - e.fromHz) * k;
    return e.fromHz * std::pow(e.toHz / e.fromHz, k);
}

// Time and phase stay in double (a long note's sample times need more than a float's 24 bits);
// the samples themselves are single precision.
void RenderEvent(const Voice& v, const Event& e, Noise& noise, std::vector<float>& out) {
    auto first = static_cast<size_t>(std::llround(e.start * sr));
    auto count = static_cast<size_t>(std::ceil((e.gate + v.envelope.release) * sr));
    // Notes may begin or ring past the end of the buffer, as one starting just before the longest
    // sound does; the count is cut to what fits, down to zero.
    count = std::min(count, out.size() > first ? out.size() - first : 0);
    const auto velocity = static_cast<float>(e.velocity), duty = static_cast<float>(v.duty);
    double phase = 0;
    for (size_t k = 0; k < count; ++k) {
        double t = static_cast<double>(k) / sr;
        double level = v.envelope.LevelAt(t, e.gate);
        double hz = HzAt(e, t);
        // Depth is in semitones, so a depth of 12 swings an octave either way. Time runs from the
        // note's start, so the vibrato begins afresh with each note.
        if (v.vibratoDepth > 0) hz *= std::exp2(v.vibratoDepth * std::sin(twoPi * v.vibratoRate * t) / 12.0);
        float sample = v.wave == Wave::Noise ? noise.Value() : WaveAt(v.wave, static_cast<float>(phase), duty);
        phase += hz / sr;
        if (phase >= 1) {
            // For noise the frequency is the rate at which the register steps. A transposed note
            // can lie well above the sample rate, so one sample may need several steps.
            if (v.wave == Wave::Noise)
                for (double p = phase; p >= 1; p -= 1) noise.Step();
            phase -= std::floor(phase);
        }
        // Added, not assigned, because the release of one note can overlap the next.
        out[first + k] += sample * static_cast<float>(level) * velocity;
    }
}

// Filter, then tremolo, over a whole voice.
void Shape(const Voice& v, std::vector<float>& buffer) {
    if (v.lowpass > 0) {
        // A one-pole filter: each output moves the fraction a of the way towards its input, about
        // 0.13 for 1000 Hz. Its state y runs on from note to note, which is why the filter works
        // on the whole voice.
        float a = static_cast<float>(1 - std::exp(-twoPi * v.lowpass / sr)), y = 0;
        for (float& x : buffer) x = y += a * (x - y);
    }
    // The gain swings between 1 and 1 - depth, so tremolo only makes the voice quieter. Its time
    // counts from the start of the sound, not of the note.
    if (v.tremoloDepth > 0)
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] *= static_cast<float>(
                1 - v.tremoloDepth * (0.5 + 0.5 * std::sin(twoPi * v.tremoloRate * static_cast<double>(i) / sr)));
}

// Without the release this is where the written notes and rests end, the point at which a loop
// must come round; with it, the ringing tails count too. A single 0.5 s note with a 0.05 s release
// ends at 0.5 or 0.55 s.
double SoundEnd(const std::vector<Voice>& voices, bool withRelease) {
    double end = 0;
    for (const auto& v : voices) {
        end = std::max(end, v.end);
        if (withRelease)
            for (const auto& e : v.events) end = std::max(end, e.start + e.gate + v.envelope.release);
    }
    return std::min(end, static_cast<double>(ChipSynth::maxSeconds));
}
}  // namespace

// Keeps the whole reader, since the voices and sound-wide settings live in it. Read is what fills
// a score, and it hands out none with zero frames; MixVoice divides by that count.
class ChipSynth::Score {
public:
    explicit Score(const std::string& where) : sound(where) {}
    SoundReader sound;
    size_t frames = 0;
};

std::shared_ptr<const ChipSynth::Score> ChipSynth::Read(const nlohmann::json& data, const std::string& where) {
    auto score = std::make_shared<Score>(where);
    SoundReader& sound = score->sound;
    if (!sound.ReadTop(data)) return nullptr;
    // A given length overrides the notes, whether it cuts them or adds silence. Otherwise a loop
    // ends on its last beat and a one-shot rings out: a loop of 8 beats at tempo 120 gets 4 s, or
    // 176400 frames.
    double seconds = sound.length > 0 ? sound.length : SoundEnd(sound.voices, !sound.loop);
    score->frames = static_cast<size_t>(std::llround(seconds * sr));
    if (score->frames == 0) {
        sound.Warn("the sound has no length");
        return nullptr;
    }
    return score;
}

size_t ChipSynth::FrameCount(const Score& score) { return score.frames; }

std::vector<int16_t> ChipSynth::Render(const nlohmann::json& data, const std::string& where) {
    auto score = Read(data, where);
    return score ? Render(*score) : std::vector<int16_t>{};
}

std::vector<int16_t> ChipSynth::Render(const Score& score) {
    const std::atomic<bool> never{false};
    return RenderUnless(score, never);
}

std::vector<int16_t> ChipSynth::RenderUnless(const Score& score, const std::atomic<bool>& stop) {
    Rendering rendering(score);
    while (rendering.Step())
        if (stop.load(std::memory_order_relaxed)) return {};
    return rendering.Take();
}

// Where a rendering stands: the voice and note it is at, that voice's buffer and the stereo mix,
// in floats (the scratch of one sound at a time).
struct ChipSynth::Rendering::State {
    // Members are initialised in the order they are declared, and rendered, left and right are
    // worked out from sound and frames, so these two must stay first.
    const SoundReader& sound;
    const size_t frames;
    // A loop's ringing tail comes round to its start, so that the loop joins without a click.
    const size_t rendered;
    std::vector<float> left, right, buffer;
    size_t voice = 0, event = 0;
    // A placeholder: Step seeds the register from the voice before its first note.
    Noise noise{0};
    std::vector<int16_t> out;
    bool done = false;

    explicit State(const Score& score)
        : sound(score.sound),
          frames(score.frames),
          rendered(std::max(frames, static_cast<size_t>(std::ceil(SoundEnd(sound.voices, true) * sr)))),
          left(frames),
          right(frames) {}

    void MixVoice(const Voice& v) {
        // Shaping comes before the tail is folded over, so that the filter and tremolo run through
        // the loop's end without a break.
        Shape(v, buffer);
        // Panning only lowers the far side: at 0.5 the right keeps the full volume and the left
        // gets half. In the centre both get all of it.
        auto gainL = static_cast<float>(v.volume * (v.pan > 0 ? 1 - v.pan : 1));
        auto gainR = static_cast<float>(v.volume * (v.pan < 0 ? 1 + v.pan : 1));
        for (size_t i = 0; i < rendered; ++i) {
            // A one-shot drops what lies past its end, while a loop adds it to the start: with
            // 44100 frames, sample 44100 lands on frame 0.
            if (i >= frames && !sound.loop) break;
            size_t at = i % frames;
            left[at] += buffer[i] * gainL;
            right[at] += buffer[i] * gainR;
        }
        buffer = {};
    }

    void Finish() {
        // A sound cut short by its length fades out over its last few milliseconds.
        if (!sound.loop && sound.length > 0 && sound.length < SoundEnd(sound.voices, true)) {
            // 5 ms is 220 frames, or the whole sound if that is shorter. The last frame is
            // multiplied by 0 and the factor rises going backwards.
            size_t fade = std::min(frames, static_cast<size_t>(0.005 * sr));
            for (size_t k = 0; k < fade; ++k) {
                float g = static_cast<float>(k) / static_cast<float>(fade);
                left[frames - 1 - k] *= g;
                right[frames - 1 - k] *= g;
            }
        }
        float peak = 0;
        for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
        auto gain = static_cast<float>(sound.volume);
        // One gain serves both channels, which keeps the panning. A mix that peaks at 2 with
        // volume 0.6 would reach 1.2, so its gain drops to 0.445. Quieter mixes are not raised,
        // and a silent one never gets to the division.
        if (peak * gain > peakLimit) gain = peakLimit / peak;
        gain *= 32767.0f;
        out.resize(frames * 2);
        for (size_t i = 0; i < frames; ++i) {
            // The limit above keeps the values within about 29163 either way, so the conversion to
            // 16 bits cannot overflow.
            out[2 * i] = static_cast<int16_t>(std::lround(left[i] * gain));
            out[2 * i + 1] = static_cast<int16_t>(std::lround(right[i] * gain));
        }
        left = {};
        right = {};
        done = true;
    }
};

ChipSynth::Rendering::Rendering(const Score& score) : state(std::make_unique<State>(score)) {}

// Defined here, where State is complete, because the unique_ptr has to be able to delete it.
ChipSynth::Rendering::~Rendering() = default;

// A voice of three notes takes four steps: one per note and one to mix. The call after the last
// voice runs Finish and returns false, as do later calls.
bool ChipSynth::Rendering::Step() {
    State& s = *state;
    if (s.done) return false;
    if (s.voice == s.sound.voices.size()) {
        s.Finish();
        return false;
    }
    const Voice& v = s.sound.voices[s.voice];
    // Event 0 marks the start of a voice, since voices without events are not kept. The noise
    // register is seeded here and not per note, so successive hits differ yet come out the same in
    // every rendering.
    if (s.event == 0) {
        s.buffer.assign(s.rendered, 0.0f);
        s.noise = Noise(v.seed);
    }
    if (s.event < v.events.size()) {
        RenderEvent(v, v.events[s.event++], s.noise, s.buffer);
        return true;
    }
    s.MixVoice(v);
    ++s.voice;
    s.event = 0;
    return true;
}

std::vector<int16_t> ChipSynth::Rendering::Take() {
    // Does whatever steps are left, so it may be called at any point. The samples are moved out,
    // and a second call returns none.
    while (Step()) {
    }
    return std::move(state->out);
}
