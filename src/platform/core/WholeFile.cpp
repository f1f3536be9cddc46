#include "platform/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// A new file at temp, opened for writing; -1 when the name is taken or it cannot be made. O_EXCL
// with O_CREAT refuses any name that exists, a link included, so nothing is ever followed.
int CreateNew(const std::string& temp) {
    int fd = -1;
    do {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The temporary beside path: "path.tmp", or, while something other than a plain file left by an
// interrupted write holds that name, a name of its own made at random. Sets temp to the name.
int CreateTemporary(const std::string& path, std::string& temp, std::string& error) {
    temp = path + ".tmp";
    int fd = CreateNew(temp);
    if (fd < 0 && errno == EEXIST) {
        // A plain file there is what a crash mid-write leaves: it goes. Anything else (a link, a
        // folder, a pipe) is not ours to touch.
        struct stat st {};
        if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(temp.c_str()) == 0) fd = CreateNew(temp);
    }
    if (fd < 0 && errno == EEXIST) {
        std::vector<char> name(path.begin(), path.end());
        for (char c : std::string_view(".tmp-XXXXXX")) name.push_back(c);
        name.push_back('\0');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) {
            temp = name.data();
            ::fchmod(fd, 0644);
        }
    }
    if (fd < 0) error = Reason("cannot create " + temp);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// So that the rename itself outlives a power cut; a folder that cannot be synced changes nothing.
void SyncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::string WholeFile::Write(const std::string& path, std::initializer_list<std::string_view> pieces) {
    std::string temp, error;
    int fd = CreateTemporary(path, temp, error);
    if (fd < 0) return error;
    bool written = true;
    for (std::string_view piece : pieces) written = written && WriteAll(fd, piece);
    written = written && ::fsync(fd) == 0;
    if (!written) error = Reason("cannot write " + temp);
    if (::close(fd) != 0 && written) {
        written = false;
        error = Reason("cannot write " + temp);
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = Reason("cannot replace " + path);
    }
    if (!written) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(path);
    return {};
}
