/*
 * Holds an exclusive flock on a file in the data folder for as long as the object lives; the open
 * descriptor is the lock, and closing it is the release.
 */
#include "app/cli/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, bool wait,
                                                     std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    // A symbolic link under this name makes the open fail. Close-on-exec keeps a program started
    // from this one from inheriting the descriptor and holding the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may change errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "the data folder " + folder.string() +
                                         " is in use by another safar (the game, or a command that writes); "
                                         "close it first, or give --wait"
                                   : "cannot lock " + file.string() + ": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd);  // lets go of the lock
}

}  // namespace game
