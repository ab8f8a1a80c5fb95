#pragma once
// Puts a damaged SQLite file out of the way so that a fresh one can start in its place, keeping it for
// the player (or a developer) to look at: nothing is ever deleted.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Moves the file and its -wal, -shm and -journal companions to a free "<file>.broken-<UTC time>" name
// (say prefs.db.broken-20250314-093000); the companions keep their suffix, so that the sqlite3 tool
// opens the set as it was. The new name, or nullopt with the reason in `why`.
std::optional<std::filesystem::path> MoveSqliteFileAside(const std::filesystem::path& file, std::string& why);

}  // namespace engine
