#include "platform/audio/RenderedClipFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/ChipSynth.h"
#include "platform/core/StoredFiles.h"

namespace {
constexpr std::array<char, 8> magic = {'H', 'V', 'K', 'P', 'C', 'M', '1', '\n'};

// 64-bit FNV-1a: a stable hash, the same on every machine and run.
uint64_t Hash(const void* data, size_t bytes, uint64_t h = 14695981039346656037ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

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
    std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(Hash(text.data(), text.size())));
    return name;
}

bool RenderedClipFile::Read(const std::string& path, size_t frames, std::vector<int16_t>& samples, std::string& error) {
    error.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Header header{};
    samples.assign(frames * 2, 0);
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    if (in && header.magic == magic && header.samples == samples.size())
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    bool whole = in && header.magic == magic && header.samples == samples.size() && in.peek() == EOF;
    if (whole && Hash(samples.data(), samples.size() * 2) == header.checksum) return true;
    error = whole ? "its checksum does not match" : "it is cut short or not a rendered sound";
    samples.clear();
    return false;
}

bool RenderedClipFile::Write(const std::string& path, const std::vector<int16_t>& samples, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    Header header{magic, samples.size(), Hash(samples.data(), samples.size() * 2)};
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        if (!out.flush()) {
            error = "cannot write " + temporary;
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) error = "cannot write " + path + ": " + ec.message();
    if (!ec) StoredFiles::Changed();
    return !ec;
}
