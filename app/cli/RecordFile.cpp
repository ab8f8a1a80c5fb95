/*
 * Opens the named path, refuses a folder, then gathers 4096-byte chunks until a newline, the end
 * of the input or the length limit. A scoped owner holds the descriptor, so the early error
 * returns close it too. An empty file gives an empty string, not nullopt.
 */
#include "app/cli/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {
namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Two owners would close the same number twice, perhaps after it had been given to another
    // file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

}  // namespace

std::optional<std::string> RecordFile::ReadFirstLine(const std::filesystem::path& path, std::string& error) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        error = "cannot read " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder for reading succeeds on POSIX systems, so it has to be told apart here,
    // before the first read.
    if (::fstat(file.Get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "cannot read " + path.string() + ": it is a folder";
        return std::nullopt;
    }
    std::string line;
    char buffer[4096];
    // A line that has reached exactly the limit without its end gets one more read, to learn
    // whether it goes on.
    while (line.size() <= kMaxLineBytes) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        const char* end = static_cast<const char*>(std::memchr(buffer, '\n', std::size_t(got)));
        line.append(buffer, end ? std::size_t(end - buffer) : std::size_t(got));
        if (end) break;
    }
    if (line.size() > kMaxLineBytes) {
        line.resize(kMaxLineBytes + 1);
    } else if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

}  // namespace game
