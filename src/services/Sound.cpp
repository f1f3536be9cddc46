/*
 * Links a sound table entry to its AudioSource and converts entries to and from JSON. Read fills
 * in the settings, and SetSource must then attach a source before Play or Stop has any effect.
 */
#include "services/Sound.h"

#include "platform/core/Log.h"

// Null detaches the entry. The settings are pushed to the source here, so a later change to them
// needs another call.
void Sound::SetSource(AudioSource* source) {
    soundSource = source;
    if (!source) return;
    source->clip = soundClip;
    source->loop = soundLoop;
    source->group = soundGroup;
}

void Sound::Play() const {
    if (auto* s = soundSource.Get()) s->Play();
}

void Sound::Stop() const {
    if (auto* s = soundSource.Get()) s->Stop();
}

bool Sound::IsPlaying() const {
    auto* s = soundSource.Get();
    return s && s->IsPlaying();
}

// Returns an empty string on success, otherwise the key and its error. Parsing fills a local
// Sound, so a failed entry leaves out untouched.
std::string FieldCodec<Sound>::Read(const nlohmann::json& j, Sound& out, LoadContext& ctx) {
    if (!j.is_object()) return "expected a sound entry {name, soundClip, soundLoop}";
    Sound sound;
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "name")
            error = FieldCodec<std::string>::Read(value, sound.name, ctx);
        else if (key == "soundClip") {
            // A missing clip leaves the entry silent; the rest of the table still loads.
            if (auto clipError = FieldCodec<AudioClipRef>::Read(value, sound.soundClip, ctx); !clipError.empty())
                Log::Warning("sound '" + j.value("name", std::string("?")) + "': " + clipError);
        } else if (key == "soundLoop")
            error = FieldCodec<bool>::Read(value, sound.soundLoop, ctx);
        else if (key == "soundGroup")
            error = FieldCodec<std::string>::Read(value, sound.soundGroup, ctx);
        else
            error = "unknown key '" + key + "'";
        // The first bad key ends the read; a clip error never gets here, as it is logged instead.
        if (!error.empty()) return key + ": " + error;
    }
    out = std::move(sound);
    return {};
}

nlohmann::json FieldCodec<Sound>::Write(const Sound& v) {
    return {{"name", v.name},
            {"soundClip", FieldCodec<AudioClipRef>::Write(v.soundClip)},
            {"soundLoop", v.soundLoop},
            {"soundGroup", v.soundGroup}};
}

void FieldCodec<Sound>::Copy(const Sound& src, Sound& dst, const CopyContext& ctx) {
    dst.name = src.name;
    FieldCodec<AudioClipRef>::Copy(src.soundClip, dst.soundClip, ctx);
    dst.soundLoop = src.soundLoop;
    dst.soundGroup = src.soundGroup;
    // The copy must not drive the original's source, so it stays silent until its own SetSource.
    dst.soundSource = nullptr;
}
