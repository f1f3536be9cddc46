#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Writes a file whole: the bytes go to a temporary file made new beside it, are flushed to the
// disk, and the temporary is renamed over the file. A crash leaves the old file or the new one,
// never half of one. The temporary is always created afresh and never opened through a link, so
// a link planted at its name (or at the file's) cannot send the bytes anywhere else: the rename
// replaces a link at the file's name, never what it points to.
class WholeFile {
public:
    // Empty once written, otherwise what went wrong (the file is then as it was).
    static std::string Write(const std::string& path, std::string_view bytes) { return Write(path, {bytes}); }
    // The pieces one after another, as one file.
    static std::string Write(const std::string& path, std::initializer_list<std::string_view> pieces);
};
