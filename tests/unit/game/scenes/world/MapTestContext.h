#pragma once
// The two maps of the content folder, each prepared once per test program (preparing is the slow
// half of a build), and a fresh engine to build them into.

#include <cstdlib>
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

// The prepared map of content/maps/<name>.json, made once per test program (as the game makes it
// once per run); a refused file ends the program, since every test of the maps needs it.
inline const game::MapGeometry& PreparedMap(const std::string& name) {
    std::string error;
    const auto geometry = game::MapBuilder::PrepareFile(MapPath(name), error);
    if (!geometry) {
        ADD_FAILURE() << error;
        std::abort();
    }
    return *geometry;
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
