#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/MappedSamples.h"

// A synthesised clip's samples kept in the cache folder between launches, so that a launch reads
// them instead of rendering them again. The file is named after a hash of the sound's data and the
// synthesiser's version: a changed sound has another name and is rendered anew. The file carries
// its frame count and a checksum, so that a damaged one is told from a good one.
class RenderedClipFile {
public:
    // "<hash>.pcm" for that sound data.
    static std::string Name(const nlohmann::json& data);
    // The stored samples, mapped from the file (see MappedSamples) once their checksum is found
    // good; null when the file is missing (error left empty) or damaged (error says how).
    static std::unique_ptr<MappedSamples> Map(const std::string& path, size_t frames, std::string& error);
    // Writes a temporary file and renames it, so that a crash never leaves half a file; false, with
    // error set, when it cannot.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, std::string& error);
};
