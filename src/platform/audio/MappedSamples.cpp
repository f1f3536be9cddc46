/*
 * Maps a file's samples privately into memory and gives their pages back on request. Open succeeds
 * only with a whole mapping, which the returned object owns and its destructor unmaps.
 */
#include "platform/audio/MappedSamples.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

std::unique_ptr<MappedSamples> MappedSamples::Open(const std::string& path, size_t offset, size_t count,
                                                   std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // The mapping starts at the file's first byte, since mmap takes only page-aligned offsets; the
    // length therefore includes the bytes before the samples.
    size_t length = offset + count * sizeof(int16_t);
    void* base = MAP_FAILED;
    if (::fstat(fd, &info) != 0)
        error = "cannot read the size of " + path + ": " + std::strerror(errno);
    else if (static_cast<size_t>(info.st_size) < length)
        error = path + " is shorter than its samples";
    // Private and writable, so that nothing the mixer might do to its copy reaches the file.
    else if ((base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0)) == MAP_FAILED)
        error = "cannot map " + path + ": " + std::strerror(errno);
    ::close(fd);
    if (base == MAP_FAILED) return nullptr;
    return std::unique_ptr<MappedSamples>(new MappedSamples(base, length, offset, count));
}

MappedSamples::~MappedSamples() { ::munmap(base, length); }

void MappedSamples::DropResident(size_t upTo) const {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down, so that a page shared with later samples stays. With 4096-byte pages, offset
    // 24 and upTo 65536, byte 131096 becomes 131072.
    size_t end = (offset + std::min(upTo, count) * sizeof(int16_t)) / page * page;
    if (end > 0) ::madvise(base, end, MADV_DONTNEED);
}
