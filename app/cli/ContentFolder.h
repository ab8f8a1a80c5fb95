#pragma once
// The one folder the game's content is read from (cars, prices, missions, maps, configuration,
// pictures). Chosen by --content-dir, else ../share/safar beside the program (an installed game,
// wherever its prefix was moved), else the content folder of the tree the program was built from.

#include <filesystem>
#include <string>

namespace game {

class ContentFolder {
public:
    // The installed content, relative to the program's folder.
    static constexpr const char* kInstalledRelative = "../share/safar";

    // `option` wins when given; then the installed folder beside `program` when it exists; then
    // `buildTree`.
    static std::filesystem::path Resolve(const std::string& option, const std::filesystem::path& program,
                                         const std::filesystem::path& buildTree);
    // The same for this process: its own executable, and the build tree it was compiled in.
    static std::filesystem::path Resolve(const std::string& option);

    // The running program's file (/proc/self/exe); empty when the system does not say.
    static std::filesystem::path ThisProgram();
};

}  // namespace game
