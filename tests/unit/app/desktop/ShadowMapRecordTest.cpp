// What the sun's shadow map was drawn from: a change that would draw a different map (another view or
// size, a caster come, gone or replaced, another mesh or a changed one, other sub-meshes, a move of a
// texel or more) makes the record stop holding; the same casters, moved less, keep it.

#include "app/desktop/ShadowMapRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace {

using game::ShadowCaster;
using game::ShadowMapRecord;

constexpr float kTexel = 0.05f;  // m
constexpr int kSize = 2048;

TEST(ShadowMapRecord, DisplacementIsTheFurthestAPointOfTheMeshMoves) {
    const engine::Bounds box{{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
    const glm::mat4 at{1.0f};
    struct Case {
        const char* what;
        glm::mat4 to;
        float moved;  // m
    };
    const Case cases[] = {
        {"still", at, 0.0f},
        {"slid 3 cm", glm::translate(at, {0.0f, 0.0f, 0.03f}), 0.03f},
        // A quarter turn about y takes the corner (1, y, 1) to (1, y, -1).
        {"turned a quarter about its centre", glm::mat4_cast(engine::Euler(0.0f, 90.0f, 0.0f)), 2.0f},
        {"grown twice as large", glm::scale(at, {2.0f, 2.0f, 2.0f}), std::sqrt(3.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShadowMapRecord::Displacement(box, at, c.to), c.moved, 1e-4f) << c.what;
}

class ShadowMapRecordCasters : public ::testing::Test {
public:  // the cases below change the fixture
    void SetUp() override {
        renderers.clear();
        for (const char* name : {"A", "B"}) {
            engine::Entity& entity = engine.GetScene().CreateEntity(name);
            renderers.push_back(&entity.AddComponent<engine::MeshRenderer>(
                mesh, std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), name)));
        }
        casters = {Caster(*renderers[0]), Caster(*renderers[1])};
        record.Remember(view, kSize, casters);
    }
    ShadowCaster Caster(const engine::MeshRenderer& renderer) const {
        return {.renderer = &renderer,
                .life = renderer.LifeToken(),
                .mesh = renderer.GetMesh(),
                .meshRevision = renderer.GetMesh()->Revision(),
                .meshBounds = renderer.GetMesh()->GetBounds(),
                .slots = 1};
    }

    engine::Engine engine;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>(engine::MakeBox({1.0f, 1.0f, 1.0f}));
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<ShadowCaster> casters;
    glm::mat4 view = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 0.1f, 60.0f);
    ShadowMapRecord record;
};

TEST_F(ShadowMapRecordCasters, HoldsForTheSameCastersMovedLessThanATexel) {
    EXPECT_TRUE(record.Holds(view, kSize, casters, kTexel));
    casters[1].model = glm::translate(glm::mat4(1.0f), {0.03f, 0.0f, 0.0f});
    EXPECT_TRUE(record.Holds(view, kSize, casters, kTexel));
    // Measured from the map's drawing, not from the last frame: 3 cm more is 6 cm in all.
    casters[1].model = glm::translate(glm::mat4(1.0f), {0.06f, 0.0f, 0.0f});
    EXPECT_FALSE(record.Holds(view, kSize, casters, kTexel));
}

TEST_F(ShadowMapRecordCasters, StopsHoldingForAnyChangeThatDrawsAnotherMap) {
    struct Case {
        const char* what;
        std::function<void(ShadowMapRecordCasters&)> change;
    };
    const Case cases[] = {
        {"another view", [](auto& t) { t.view = glm::translate(t.view, {0.01f, 0.0f, 0.0f}); }},
        {"a caster more", [](auto& t) { t.casters.push_back(t.casters[0]); }},
        {"a caster fewer", [](auto& t) { t.casters.pop_back(); }},
        {"in another order", [](auto& t) { std::swap(t.casters[0], t.casters[1]); }},
        {"another mesh",
         [](auto& t) {
             t.renderers[0]->SetMesh(std::make_shared<engine::Mesh>(engine::MakeBox({1.0f, 1.0f, 1.0f})));
             t.casters[0] = t.Caster(*t.renderers[0]);
         }},
        {"the mesh changed",
         [](auto& t) {
             t.mesh->SetIndices(t.mesh->Indices());
             t.casters = {t.Caster(*t.renderers[0]), t.Caster(*t.renderers[1])};
         }},
        {"another sub-mesh", [](auto& t) { t.casters[0].slots = 2; }},
        {"a caster gone",
         [](auto& t) {
             engine::Scene& scene = t.engine.GetScene();
             scene.Destroy(t.renderers[1]->GetEntity());
             t.engine.Frame();
         }},
    };
    for (const Case& c : cases) {
        SetUp();  // a record of the two casters as drawn
        c.change(*this);
        EXPECT_FALSE(record.Holds(view, kSize, casters, kTexel)) << c.what;
    }
    SetUp();
    ASSERT_TRUE(record.Holds(view, kSize, casters, kTexel));
    EXPECT_FALSE(record.Holds(view, kSize / 2, casters, kTexel)) << "another size";
    record.Forget();
    EXPECT_FALSE(record.Holds(view, kSize, casters, kTexel)) << "forgotten";
}

}  // namespace
