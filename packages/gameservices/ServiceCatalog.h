#pragma once
// What the game's leaderboards and achievements are called on the service's screens, as a real
// service's console holds them for each resource id: the screens show names and descriptions, never
// the ids. The game gives the catalog to its client; the order is the order the screens list them.

#include <string>
#include <vector>

namespace gameservices {

struct CatalogEntry {
    std::string id;
    std::string name;
    std::string description;
};

struct ServiceCatalog {
    std::vector<CatalogEntry> leaderboards;
    std::vector<CatalogEntry> achievements;

    static const CatalogEntry* Find(const std::vector<CatalogEntry>& entries, const std::string& id) {
        for (const CatalogEntry& entry : entries) {
            if (entry.id == id) return &entry;
        }
        return nullptr;
    }
};

}  // namespace gameservices
