/*
 * Turns the services JSON file into a ServicesConfig and derives from it the catalog of names for
 * the service's screens. LoadServicesConfig checks and copies section by section into a local
 * object and hands it back only when everything fitted, so a caller gets a complete configuration
 * or none. Current() is the one shared object; loading does not touch it, so the caller has to
 * assign the result there.
 */
#include "game/services/ServicesConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

namespace game {

ServicesConfig& ServicesConfig::Current() {
    // Built empty on the first call and the same object on every later one. The reference returned
    // is writable, which is how a loaded configuration gets in.
    static ServicesConfig config;
    return config;
}

gameservices::ServiceCatalog ServiceCatalogOf(const ServicesConfig& config) {
    // Titles are found by resource key, not by id: without one for "achievement_good_driver" the
    // entry keeps its id, is called "Achievement" and has an empty description.
    const auto entry = [&config](const char* key, const std::string& id, const char* fallback) {
        const auto title = config.titles.find(key);
        return title == config.titles.end() ? gameservices::CatalogEntry{id, fallback, ""}
                                            : gameservices::CatalogEntry{id, title->second.name, title->second.description};
    };
    gameservices::ServiceCatalog catalog;
    catalog.leaderboards.push_back(entry("leaderboard_kilometres", config.leaderboard_kilometres, "Leaderboard"));
    catalog.achievements = {
        entry("achievement_normal_driver", config.achievement_normal_driver, "Achievement"),
        entry("achievement_good_driver", config.achievement_good_driver, "Achievement"),
        entry("achievement_professional_driver", config.achievement_professional_driver, "Achievement"),
        entry("achievement_excellent_driver", config.achievement_excellent_driver, "Achievement"),
    };
    return catalog;
}

std::optional<ServicesConfig> LoadServicesConfig(const std::string& path, std::string& error) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadTextFile(path, reason);
    if (!text) {
        error = path + ": " + reason;
        return std::nullopt;
    }
    nlohmann::json json;
    try {
        // The whole file is one JSON value: text after it is refused, not silently ignored.
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        error = path + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    ServicesConfig config;
    // Pairs each required text with the member it fills, so a new one needs a row below. The
    // pointers aim into the local config and are used only while it lives.
    struct Field {
        const char* section;
        const char* key;
        std::string* target;
    };
    const Field fields[] = {
        {"ads", "appID", &config.appID},
        {"ads", "bannerID", &config.bannerID},
        {"ads", "interstitialID", &config.interstitialID},
        {"ads", "videoID", &config.videoID},
        {"ads", "nativeBannerID", &config.nativeBannerID},
        {"gameservices", "leaderboard_kilometres", &config.leaderboard_kilometres},
        {"gameservices", "achievement_normal_driver", &config.achievement_normal_driver},
        {"gameservices", "achievement_good_driver", &config.achievement_good_driver},
        {"gameservices", "achievement_professional_driver", &config.achievement_professional_driver},
        {"gameservices", "achievement_excellent_driver", &config.achievement_excellent_driver},
    };
    for (const Field& f : fields) {
        // On a value that is not an object find() gives end(), so a file holding just [] is
        // refused here with a missing "ads" section.
        const auto section = json.find(f.section);
        if (section == json.end() || !section->is_object()) {
            error = path + ": missing section \"" + f.section + "\"";
            return std::nullopt;
        }
        const auto value = section->find(f.key);
        // An empty text passes; a number or null does not, since get<std::string>() would throw
        // outside the try block above.
        if (value == section->end() || !value->is_string()) {
            error = path + ": " + f.section + "." + f.key + " must be a text";
            return std::nullopt;
        }
        *f.target = value->get<std::string>();
    }
    // The section is required but may be {}; which names it holds is not checked.
    const auto links = json.find("socialLinks");
    if (links == json.end() || !links->is_object()) {
        error = path + ": missing section \"socialLinks\"";
        return std::nullopt;
    }
    for (const auto& [name, address] : links->items()) {
        if (!address.is_string()) {
            error = path + ": socialLinks." + name + " must be a text";
            return std::nullopt;
        }
        config.socialLinks[name] = address.get<std::string>();
    }
    // Leaving titles out is fine, but "titles": null counts as present and is refused.
    if (const auto titles = json.find("titles"); titles != json.end()) {
        if (!titles->is_object()) {
            error = path + ": \"titles\" must be an object";
            return std::nullopt;
        }
        for (const auto& [key, title] : titles->items()) {
            // For a title that is not an object end() stands in, and the check below tests
            // is_object() first, so neither iterator is read before it points at something.
            const auto name = title.is_object() ? title.find("name") : title.end();
            const auto description = title.is_object() ? title.find("description") : title.end();
            if (!title.is_object() || name == title.end() || !name->is_string() || description == title.end() ||
                !description->is_string()) {
                error = path + ": titles." + key + " needs a text \"name\" and a text \"description\"";
                return std::nullopt;
            }
            config.titles[key] = {name->get<std::string>(), description->get<std::string>()};
        }
    }
    if (const auto house = json.find("houseAds"); house != json.end()) {
        // A houseAds section must hold a tips list, though that list may be empty.
        const auto tips = house->is_object() ? house->find("tips") : house->end();
        if (!house->is_object() || tips == house->end() || !tips->is_array()) {
            error = path + ": houseAds.tips must be a list of texts";
            return std::nullopt;
        }
        for (const auto& tip : *tips) {
            if (!tip.is_string()) {
                error = path + ": houseAds.tips must be a list of texts";
                return std::nullopt;
            }
            config.houseAdTips.push_back(tip.get<std::string>());
        }
    }
    return config;
}

}  // namespace game
