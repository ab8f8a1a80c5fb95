// The services configuration is a JSON file the player's installation carries, and may be edited or
// damaged. Whatever the file holds, LoadServicesConfig gives a configuration or refuses with a
// reason; no exception of the JSON library gets out, and an accepted file really holds every value
// the configuration names as text.

#include "game/services/ServicesConfig.h"
#include "fuzz/common/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The JSON library reads the same bytes on its own, as the loader does (from a stream, which stops
// after the first value), to know what an accepted file must hold.
void CheckAgainstJson(const std::uint8_t* data, std::size_t size, const game::ServicesConfig& config) {
    std::istringstream in(std::string(fuzz::AsText(data, size)));
    nlohmann::json json;
    try {
        in >> json;
    } catch (const nlohmann::json::exception&) {
        FUZZ_CHECK(false, "a file that is no JSON was accepted");
    }
    FUZZ_CHECK(json.at("ads").at("appID") == config.appID && json.at("ads").at("videoID") == config.videoID,
               "an accepted configuration differs from its file");
    FUZZ_CHECK(json.at("gameservices").at("leaderboard_kilometres") == config.leaderboard_kilometres,
               "an accepted configuration differs from its file");
    FUZZ_CHECK(json.at("socialLinks").size() == config.socialLinks.size(),
               "an accepted configuration lost or gained social links");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TempFolder& folder = fuzz::TempFolder::Get();
    const std::string path = folder.Write("services.json", data, size).string();
    std::string error;
    const auto config = game::LoadServicesConfig(path, error);
    if (config) {
        CheckAgainstJson(data, size, *config);
    } else {
        FUZZ_CHECK(!error.empty(), "a refused configuration gives no reason");
    }
    return 0;
}
