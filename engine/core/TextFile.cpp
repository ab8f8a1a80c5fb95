#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Reason(int code) {
    return std::strerror(code);
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::string& reason, std::size_t limit) {
    // The kind is checked before opening: opening a pipe for reading waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        reason = "cannot be read (" + Reason(errno) + ")";
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = "is a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "is not a regular file";
        return std::nullopt;
    }
    if (std::size_t(info.st_size) > limit) {
        reason = "is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = "cannot be read (" + Reason(errno) + ")";
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    // The file may grow after the size was read; the limit holds on what is read.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        if (text.size() + got > limit) {
            reason = "is larger than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        text.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        reason = "cannot be read (" + Reason(errno) + ")";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
