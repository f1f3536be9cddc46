// Replays saved inputs through a fuzz harness without the fuzzing engine, so that every build
// runs the seed corpora and the crash inputs found so far.
//   replay [--known-open LIST] FILE|FOLDER...
// LIST names the crash inputs not yet fixed ("HARNESS/FILE" a line, "#" starts a comment), which
// are skipped; a folder is replayed file by file in name order.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {
std::set<std::string> ReadKnownOpen(const std::string& path) {
    std::set<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        line.erase(std::find(line.begin(), line.end(), '#'), line.end());
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty()) names.insert(line);
    }
    return names;
}

// "HARNESS/FILE" for an input in a harness's folder, as the known-open list names it.
std::string ListedName(const fs::path& file) {
    return (file.parent_path().filename() / file.filename()).generic_string();
}

std::vector<fs::path> Inputs(const fs::path& arg) {
    std::vector<fs::path> files;
    if (!fs::is_directory(arg)) return {arg};
    for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("."))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> knownOpen;
    int replayed = 0, skipped = 0, missing = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--known-open" && i + 1 < argc) {
            knownOpen = ReadKnownOpen(argv[++i]);
            continue;
        }
        if (!fs::exists(arg)) {
            std::fprintf(stderr, "replay: no such file or folder %s\n", arg.c_str());
            ++missing;
            continue;
        }
        for (const fs::path& file : Inputs(arg)) {
            if (knownOpen.contains(ListedName(file))) {
                std::printf("skipped (known open): %s\n", file.c_str());
                ++skipped;
                continue;
            }
            std::printf("replaying %s\n", file.c_str());
            std::fflush(stdout);
            if (Replay(file))
                ++replayed;
            else
                ++missing;
        }
    }
    std::printf("replay: %d inputs replayed, %d known open skipped\n", replayed, skipped);
    return missing == 0 ? 0 : 1;
}
