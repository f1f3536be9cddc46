#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Handle.h"

// One named entry of the sound table: its clip, its loop flag, its volume group ("music" or
// "effects") and the source that plays it.
struct Sound {
    std::string name;
    AudioClipRef soundClip;
    Handle<AudioSource> soundSource;
    bool soundLoop = false;
    std::string soundGroup = "effects";

    void SetSource(AudioSource* source);
    void Play() const;
    void Stop() const;
    bool IsPlaying() const;
};

// A sound entry in data: {"name": ..., "soundClip": clip name, "soundLoop": bool, "soundGroup": "music"}
// (the group is optional: effects).
template <>
struct FieldCodec<Sound> {
    static constexpr bool isReference = false;
    static std::string Read(const nlohmann::json& j, Sound& out, LoadContext& ctx);
    static nlohmann::json Write(const Sound& v);
    static void Copy(const Sound& src, Sound& dst, const CopyContext& ctx);
};
