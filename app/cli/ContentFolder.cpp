/*
 * Picks the content folder by trying the option, the installed folder and the build tree in turn;
 * only the installed folder is tested for existence.
 */
#include "app/cli/ContentFolder.h"

#include <system_error>

namespace game {

std::filesystem::path ContentFolder::Resolve(const std::string& option, const std::filesystem::path& program,
                                             const std::filesystem::path& buildTree) {
    if (!option.empty()) return option;
    if (!program.empty()) {
        std::error_code ignored;
        const std::filesystem::path installed = program.parent_path() / kInstalledRelative;
        // For /opt/bin/safar this tests /opt/bin/../share/safar and returns /opt/share/safar.
        if (std::filesystem::is_directory(installed, ignored)) return installed.lexically_normal();
    }
    return buildTree;
}

std::filesystem::path ContentFolder::Resolve(const std::string& option) {
    return Resolve(option, ThisProgram(), SAFAR_BUILD_CONTENT_DIR);
}

std::filesystem::path ContentFolder::ThisProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path makes Resolve skip the installed folder.
    return error ? std::filesystem::path() : program;
}

}  // namespace game
