/*
 * Stores a rendering as a fixed header followed by raw 16-bit samples, and maps it back. Name ties
 * the file to the sound data and synthesiser version; Write records the sample count and hash that
 * Map later compares. Map tests the header and file size before mapping anything, then hashes the
 * mapped samples, so a caller gets either a fully checked mapping or null.
 */
#include "platform/audio/RenderedClipFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/ChipSynth.h"
#include "platform/core/StoredFiles.h"
#include "platform/core/WholeFile.h"

namespace {
constexpr std::array<char, 8> magic = {'H', 'V', 'K', 'P', 'C', 'M', '1', '\n'};

// 64-bit FNV-1a: a stable hash, the same on every machine and run.
uint64_t Hash(const void* data, size_t bytes, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Written and read as raw memory: 24 bytes in the machine's own byte order. Changing the fields
// changes where the samples begin.
struct Header {
    std::array<char, 8> magic;
    uint64_t samples;
    uint64_t checksum;
};
}  // namespace

std::string RenderedClipFile::Name(const nlohmann::json& data) {
    // dump() writes the keys sorted, so the same data always gives the same text.
    std::string text = std::to_string(ChipSynth::version) + ":" + data.dump();
    char name[32];
    // Sixteen hex digits and the extension take 20 characters, which fits the buffer with its
    // terminator.
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(Hash(text.data(), text.size())));
    return name;
}

std::unique_ptr<MappedSamples> RenderedClipFile::Map(const std::string& path, size_t frames, std::string& error) {
    error.clear();
    Header header{};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        in.read(reinterpret_cast<char*>(&header), sizeof header);
        in.seekg(0, std::ios::end);
        auto size = static_cast<size_t>(in.tellg());
        // Each frame is two samples of two bytes: 44100 frames need 88200 samples and a file of
        // 176424 bytes. A file shorter than the header leaves the stream failed, which the first
        // test catches.
        if (!in || header.magic != magic || header.samples != frames * 2 || size != sizeof header + frames * 4) {
            error = "it is cut short or not a rendered sound";
            return nullptr;
        }
    }
    auto mapped = MappedSamples::Open(path, sizeof header, frames * 2, error);
    if (!mapped) return nullptr;
    // Checked a piece at a time, each given back once read, so that checking holds little memory.
    constexpr size_t piece = 64 * 1024;
    // Hashing no bytes yields the starting value; passing h on from piece to piece then gives the
    // same result as the single pass in Write.
    uint64_t h = Hash(nullptr, 0);
    for (size_t at = 0; at < mapped->Count(); at += piece) {
        size_t n = std::min(piece, mapped->Count() - at);
        h = Hash(mapped->Data() + at, n * 2, h);
        mapped->DropResident(at + n);
    }
    if (h == header.checksum) return mapped;
    error = "its checksum does not match";
    return nullptr;
}

bool RenderedClipFile::Write(const std::string& path, const std::vector<int16_t>& samples, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    Header header{magic, samples.size(), Hash(samples.data(), samples.size() * 2)};
    error =
        WholeFile::Write(path, {std::string_view(reinterpret_cast<const char*>(&header), sizeof header),
                                std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * 2)});
    if (!error.empty()) return false;
    StoredFiles::Changed();
    return true;
}
