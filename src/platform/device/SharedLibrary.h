#pragma once
#include <string>

// A library opened by its file name when the game first needs it, rather than by the loader at
// start-up, and the functions found in it. It stays open to the end of the process.
class SharedLibrary {
public:
    // Opens soname, or the file named by the environment variable overrideVariable when that is
    // set (a test names a missing file there to see the game play on without the library).
    SharedLibrary(const char* soname, const char* overrideVariable);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points slot at the library's function of that name; null, and an error, when it is missing.
    template <class Function>
    void Find(Function& slot, const char* symbol) {
        slot = reinterpret_cast<Function>(Lookup(symbol));
    }
    // Empty while the library is open and every function looked up was found; else why not.
    const std::string& Error() const { return error; }

private:
    void* Lookup(const char* symbol);

    void* handle = nullptr;
    std::string error;
};
