/*
 * Picks the data folder from an option and three environment values, and creates it when asked.
 * Resolve works on the values it is given and touches no disk, and FromProcess is where the real
 * environment is read. Prepare takes the chosen path and is the step that changes the file system.
 */
#include "app/cli/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace game {
namespace {

std::string Variable(const char* name) {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    return {Variable("SAFAR_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::optional<std::filesystem::path> DataFolder::Resolve(const std::string& option,
                                                         const Environment& environment) {
    if (!option.empty()) return std::filesystem::path(option);
    if (!environment.safarDataDir.empty()) return std::filesystem::path(environment.safarDataDir);
    const std::filesystem::path xdg(environment.xdgDataHome);
    // An empty path is not absolute either, so an unset variable and a relative one both fall
    // through to HOME.
    if (xdg.is_absolute()) return xdg / "safar";
    if (!environment.home.empty())
        return std::filesystem::path(environment.home) / ".local" / "share" / "safar";
    return std::nullopt;
}

bool DataFolder::Prepare(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    // Walks from the root down, so a parent exists before its child is made: /srv/game/data is
    // handled as /, /srv, /srv/game and then the whole path. Normalizing first removes "." and
    // ".." parts.
    for (const std::filesystem::path& part : std::filesystem::absolute(folder).lexically_normal()) {
        if (part.empty()) continue;  // the empty last part of a path ending in "/"
        partial /= part;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder counts as a folder.
        if (::stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = partial.string() + " is not a folder";
                return false;
            }
            continue;
        }
        // mkdir applies the umask; chmod makes the mode exactly 0700 whatever it is.
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);
        } else if (errno != EEXIST) {
            // EEXIST does not come here: it means that something appeared at this path between the
            // stat and the mkdir, such as a folder made by another process.
            error = "cannot create " + partial.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

}  // namespace game
