#pragma once
// The one folder that holds everything the game keeps (prefs.db, safar.log, the emulated cloud).
// Chosen by --data-dir, else $SAFAR_DATA_DIR, else $XDG_DATA_HOME/safar, else
// ~/.local/share/safar. Folders it has to create get mode 0700: the profile is the player's alone.

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class DataFolder {
public:
    // The environment variables that take part in the choice; an empty one counts as unset.
    struct Environment {
        std::string safarDataDir;  // SAFAR_DATA_DIR
        std::string xdgDataHome;   // XDG_DATA_HOME; only an absolute path counts, as XDG requires
        std::string home;          // HOME

        static Environment FromProcess();
    };

    // nullopt when nothing names a folder (no option, no variable, no home).
    static std::optional<std::filesystem::path> Resolve(const std::string& option,
                                                        const Environment& environment);

    // Creates the folder and any missing parent with mode 0700; an existing folder is left as it is.
    // False, with the reason in `error`, when it cannot be made or is not a folder.
    static bool Prepare(const std::filesystem::path& folder, std::string& error);
};

}  // namespace game
