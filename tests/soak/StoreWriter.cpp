// Writes settings through the real store until it is killed, or reads back what a killed run left.
//   store_writer write FILE FIRST   sets key<i % 64> = i for i = FIRST, FIRST+1, ... and prints
//                                   "ack i" once each write has returned
//   store_writer read FILE          prints "key value" for each stored value, then "warnings N"
//                                   and "corrupt 0|1"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace {

constexpr int keyCount = 64;

int Write(const std::string& file, long first) {
    SettingsStore store;
    if (!store.Open(file)) return 2;
    for (long i = first;; ++i) {
        store.SetInt("key" + std::to_string(i % keyCount), static_cast<int>(i));
        // Straight to the pipe: an acknowledgement still in a buffer would die with the process.
        std::string ack = "ack " + std::to_string(i) + "\n";
        if (::write(STDOUT_FILENO, ack.data(), ack.size()) < 0) return 3;
    }
}

int Read(const std::string& file) {
    SettingsStore store;
    bool persistent = store.Open(file);
    for (const auto& [key, value] : store.All()) std::printf("%s %d\n", key.c_str(), value);
    bool corrupt = false;
    for (const auto& entry : Log::Entries()) corrupt |= entry.find("is corrupt") != std::string::npos;
    std::printf("warnings %zu\ncorrupt %d\npersistent %d\n", Log::Entries().size(), corrupt, persistent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) return Write(argv[2], std::atol(argv[3]));
    if (mode == "read" && argc == 3) return Read(argv[2]);
    std::fprintf(stderr, "usage: store_writer write FILE FIRST | store_writer read FILE\n");
    return 1;
}
