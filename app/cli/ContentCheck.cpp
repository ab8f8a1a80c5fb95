/*
 * Pairs each content file with the loader that reads it, and tries the pairs in list order. The
 * loaded values are dropped here: a loader's result counts only as success or failure. On failure
 * its error text goes to the caller's stream and the files after it are not tried.
 */
#include "app/cli/ContentCheck.h"

#include "game/garage/GarageContent.h"
#include "game/scenes/MissionContent.h"
#include "game/scenes/world/MapLayout.h"
#include "game/services/ServicesConfig.h"
#include "packages/vehicle/CarCatalogue.h"

namespace game {
namespace {

// With path content/maps/coast.json, a message beginning "coast.json:" comes out beginning
// "content/maps/coast.json:".
bool LoadMap(const std::string& path, std::string& error) {
    if (LoadMapLayout(path, error)) return true;
    // The map's own messages start with the file's name; the folder says which content it was.
    error = (std::filesystem::path(path).parent_path() / error).string();
    return false;
}

}  // namespace

const std::vector<ContentFile>& ContentFiles() {
    // Built on the first call and kept, so the returned reference stays valid. The lambdas capture
    // nothing, which lets them convert to the plain function pointer in ContentFile.
    static const std::vector<ContentFile> files = {
        {"config/services.json",
         [](const std::string& path, std::string& error) {
             return LoadServicesConfig(path, error).has_value();
         }},
        {"garage.json", [](const std::string& path,
                           std::string& error) { return LoadGarageContent(path, error).has_value(); }},
        {"cars.json",
         [](const std::string& path, std::string& error) {
             return vehicle::CarCatalogue::Load(path, error).has_value();
         }},
        {"missions.json", [](const std::string& path,
                             std::string& error) { return LoadMissionContent(path, error).has_value(); }},
        {"maps/plains.json", LoadMap},
        {"maps/coast.json", LoadMap},
    };
    return files;
}

bool CheckContent(const std::filesystem::path& contentDir, std::ostream& err) {
    for (const ContentFile& file : ContentFiles()) {
        std::string error;
        if (!file.load((contentDir / file.relativePath).string(), error)) {
            err << "safar: " << error << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace game
