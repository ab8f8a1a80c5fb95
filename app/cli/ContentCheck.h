#pragma once
// The content files the scenes are built from, each read once at start by its own loader: a file
// that does not load stops the program before the first scene, with the file, the entry and the
// reason, instead of a garage where nothing can be bought or a map that is left out mid-run.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game {

struct ContentFile {
    const char* relativePath;  // inside the content folder
    // The file's own loader; false with the entry at fault and the reason in error.
    bool (*load)(const std::string& path, std::string& error);
};

// Every file of the content folder that a scene reads.
const std::vector<ContentFile>& ContentFiles();

// Loads each file of ContentFiles() from contentDir; false after writing "safar: <file>: <entry>:
// <reason>" on err for the first that does not load.
bool CheckContent(const std::filesystem::path& contentDir, std::ostream& err);

}  // namespace game
