#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Samples kept in a file and mapped into memory instead of copied there: their pages are read in as
// the mixer plays them, and DropResident gives them back (they are read in again when next wanted).
// A long music loop then holds only what it played lately.
class MappedSamples {
public:
    // The count 16-bit samples at byte offset of the file; null, with error set, when they cannot be mapped.
    static std::unique_ptr<MappedSamples> Open(const std::string& path, size_t offset, size_t count,
                                               std::string& error);
    ~MappedSamples();
    MappedSamples(const MappedSamples&) = delete;
    MappedSamples& operator=(const MappedSamples&) = delete;

    const int16_t* Data() const { return reinterpret_cast<const int16_t*>(static_cast<const uint8_t*>(base) + offset); }
    size_t Count() const { return count; }
    // Gives back the pages of samples [0, upTo) that are in memory.
    void DropResident(size_t upTo) const;
    void DropResident() const { DropResident(count); }

private:
    MappedSamples(void* base, size_t length, size_t offset, size_t count)
        : base(base), length(length), offset(offset), count(count) {}

    void* base;
    size_t length;
    size_t offset;
    size_t count;
};
