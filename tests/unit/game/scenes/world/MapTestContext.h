#pragma once
// The two maps of the content folder, each prepared once per test program (preparing is the slow
// half of a build), and a fresh engine to build them into.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "game/scenes/world/MapBuilder.h"
#include "game/scenes/world/MapGeometry.h"
#include "game/scenes/world/MapLayout.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

inline std::string MapPath(const std::string& name) {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/maps/" + name + ".json";
}

// The prepared map of content/maps/<name>.json; a failed load fails the test that asked.
inline const game::MapGeometry& PreparedMap(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const game::MapGeometry>> cache;
    auto& entry = cache[name];
    if (!entry) {
        std::string error;
        auto layout = game::LoadMapLayout(MapPath(name), error);
        if (!layout) {
            ADD_FAILURE() << error;
            std::abort();  // every test of the maps needs the content
        }
        entry = game::MapBuilder::Prepare(*layout);
    }
    return *entry;
}

class MapTestContext : public SceneTestContext {
public:
    game::MapWorld Build(const std::string& name, bool career = true) {
        return game::MapBuilder::Build(Scene(), PreparedMap(name), {.career = career});
    }
};

// The box trigger on an entity, or null when it has none.
inline engine::BoxCollider* TriggerOf(const engine::Ref<engine::Entity>& entity) {
    if (!entity) return nullptr;
    auto* box = entity->GetComponent<engine::BoxCollider>();
    return box && box->IsTrigger() ? box : nullptr;
}

}  // namespace safar::testing
