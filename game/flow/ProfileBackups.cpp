/*
 * Keeps timestamped snapshots of the profile on disk and reads them back as a list. Write names a
 * file after the current UTC time, lets WriteWhole store the record and its cause, then removes
 * the oldest files beyond the limit. Pruning and listing both rely on the path order from
 * BackupFiles, which is also the time order because the stamp's fields have fixed widths. Write
 * uses the folder given to SetFolder, whereas List reads the one its caller names.
 */
#include "game/flow/ProfileBackups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "game/flow/GeneralManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// BackupFiles also filters by this extension, so a leftover temporary file, which ends in .tmp, is
// neither listed nor counted against the limit.
constexpr std::string_view kExtension = ".record";

fs::path& InstalledFolder() {
    // Built on first use, so a call during static initialization works too; it starts empty.
    static fs::path folder;
    return folder;
}

// "20270102-134507-123": sorts as the times do.
std::string FileStamp() {
    // One clock reading supplies both the seconds and the milliseconds. Two readings could fall on
    // either side of a second and give a stamp that sorts wrongly.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 40> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    std::array<char, 8> millis{};
    // The zero padding keeps text order equal to time order: 7 ms becomes "-007" and sorts before
    // "-012", whereas "-7" would sort after "-12".
    std::snprintf(millis.data(), millis.size(), "-%03d", int(ms));
    return std::string(text.data(), length) + millis.data();
}

// "2027-01-02 13:45:07" from a file stamp; the stamp itself when it has another form.
std::string ShownTime(const std::string& stamp) {
    // "20270102-134507" has 15 characters with the hyphen at index 8, so the length test makes
    // every substr below valid. The milliseconds are dropped.
    if (stamp.size() < 15 || stamp[8] != '-') return stamp;
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) +
           ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

// Written whole or not at all: into a temporary file, flushed to the disk, then renamed.
bool WriteWhole(const fs::path& target, const std::string& content, std::string& error) {
    // The temporary file lies beside the target because rename replaces a file in one step only
    // within a single file system.
    fs::path temporary = target;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from the offset reached.
        // An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += std::size_t(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    const bool ok = written == content.size() && ::fsync(fd) == 0;
    // close may change errno, so the cause of a failed write or flush is saved first. A failed
    // rename sets errno afresh, hence the choice in the message below.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target.string() + ": " + std::strerror(ok ? errno : savedErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::vector<fs::path> BackupFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code code;
    // With an error code, a folder that cannot be opened yields an empty range instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
        if (entry.is_regular_file(code) && entry.path().extension() == kExtension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void ProfileBackups::SetFolder(fs::path folder) {
    InstalledFolder() = std::move(folder);
}

const fs::path& ProfileBackups::Folder() {
    return InstalledFolder();
}

bool ProfileBackups::Write(std::string_view cause, std::string& error) {
    const fs::path& folder = Folder();
    if (folder.empty()) return true;
    // Only the last level of the path is created, so its parent must exist already. A folder left
    // by an earlier backup is fine.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // Names sort as the times do; two backups within one millisecond wait for the next.
    fs::path target = folder / (FileStamp() + std::string(kExtension));
    while (fs::exists(target)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        target = folder / (FileStamp() + std::string(kExtension));
    }
    // A failure returns before the pruning, so it never costs an older backup.
    if (!WriteWhole(target, GeneralManager::StoreFinalData() + "\n" + std::string(cause) + "\n", error))
        return false;
    engine::Log::Notice("Profile backed up to " + target.string() + " (" + std::string(cause) + ")");

    std::vector<fs::path> files = BackupFiles(folder);
    std::error_code code;
    // Adding kKept to i avoids the unsigned wrap that size minus kKept would give with fewer than
    // 20 files. With 22 files, indexes 0 and 1, the oldest, go. A failed removal is ignored
    // because the new backup is already in place.
    for (std::size_t i = 0; i + kKept < files.size(); ++i) fs::remove(files[i], code);
    return true;
}

std::vector<ProfileBackups::Entry> ProfileBackups::List(const fs::path& folder) {
    std::vector<Entry> entries;
    std::vector<fs::path> files = BackupFiles(folder);
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        Entry entry;
        entry.file = *it;
        entry.time = ShownTime(it->stem().string());
        std::ifstream in(*it, std::ios::binary);
        // A file that cannot be read still gets an entry, with its record and cause empty.
        std::getline(in, entry.record);
        std::getline(in, entry.cause);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace game
