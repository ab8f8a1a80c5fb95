// What the sun's shadow map holds and what to draw of it again: nothing for the same casters moved less
// than a texel; the texels under a caster that came, went, changed its mesh or moved a texel or more
// (where it was and where it is); the whole map for another view or size, or when most of it changed.

#include "app/desktop/ShadowMapRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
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
using game::ShadowMapChange;
using game::ShadowMapRecord;
using game::TexelRect;

constexpr float kTexel = 0.05f;  // m
// The map: 20 m across in 200 texels (10 a metre), looking along z.
constexpr int kSize = 200;
const glm::mat4 kView = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, -50.0f, 50.0f);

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

TEST(ShadowMapRecord, AFootprintIsTheTexelsUnderTheBoxAndOneMoreClippedToTheMap) {
    const engine::Bounds box{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    // Texels 95..105 each way, one more for the rounding.
    EXPECT_EQ(ShadowMapRecord::Footprint(box, glm::mat4(1.0f), kView, kSize), (TexelRect{94, 94, 106, 106}));
    // Half over the map's right edge.
    EXPECT_EQ(ShadowMapRecord::Footprint(box, glm::translate(glm::mat4(1.0f), {10.0f, 0.0f, 0.0f}), kView, kSize),
              (TexelRect{194, 94, 200, 106}));
    // Wholly off the map: nothing of it.
    EXPECT_TRUE(
        ShadowMapRecord::Footprint(box, glm::translate(glm::mat4(1.0f), {30.0f, 0.0f, 0.0f}), kView, kSize).Empty());
}

// Two 1 m boxes, A 5 m left of the map's middle and B 5 m right, held by a record as drawn.
class ShadowMapRecordCasters : public ::testing::Test {
public:  // the cases below change the fixture
    void SetUp() override {
        renderers.clear();
        places.clear();
        for (const auto& [name, x] : {std::pair{"A", -5.0f}, std::pair{"B", 5.0f}}) {
            engine::Entity& entity = engine.GetScene().CreateEntity(name);
            renderers.push_back(&entity.AddComponent<engine::MeshRenderer>(
                mesh, std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), name)));
            places.push_back(glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f}));
        }
        casters = {Caster(0), Caster(1)};
        record = {};
        ASSERT_TRUE(record.Update(kView, kSize, casters, kTexel).whole);
    }
    ShadowCaster Caster(std::size_t i) const {
        const engine::MeshRenderer& renderer = *renderers[i];
        return {.renderer = &renderer,
                .life = renderer.LifeToken(),
                .mesh = renderer.GetMesh(),
                .meshRevision = renderer.GetMesh()->Revision(),
                .meshBounds = renderer.GetMesh()->GetBounds(),
                .model = places[i],
                .slots = 1};
    }
    TexelRect FootprintAt(const glm::mat4& model) const {
        return ShadowMapRecord::Footprint(mesh->GetBounds(), model, kView, kSize);
    }
    ShadowMapChange Update() { return record.Update(kView, kSize, casters, kTexel); }
    static TexelRect Around(const TexelRect& a, const TexelRect& b) {
        return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    }

    engine::Engine engine;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>(engine::MakeBox({1.0f, 1.0f, 1.0f}));
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<glm::mat4> places;
    std::vector<ShadowCaster> casters;
    ShadowMapRecord record;
};

TEST_F(ShadowMapRecordCasters, NothingIsDrawnUntilADriftAddsUpToATexel) {
    const ShadowMapChange same = Update();
    EXPECT_FALSE(same.whole);
    EXPECT_TRUE(same.parts.empty());
    // 3 cm: held where it was drawn.
    casters[1].model = glm::translate(places[1], {0.03f, 0.0f, 0.0f});
    EXPECT_TRUE(Update().parts.empty());
    // 6 cm from where it was drawn (3 cm from the last frame): drawn again where it was and where it is,
    // the two overlapping, as one part.
    casters[1].model = glm::translate(places[1], {0.06f, 0.0f, 0.0f});
    const ShadowMapChange moved = Update();
    EXPECT_FALSE(moved.whole);
    EXPECT_EQ(moved.parts, (std::vector<TexelRect>{Around(FootprintAt(places[1]), FootprintAt(casters[1].model))}));
    // The record now holds it at 6 cm.
    EXPECT_TRUE(Update().parts.empty());
}

TEST_F(ShadowMapRecordCasters, AChangeDrawsTheTexelsItTouchesOrTheWholeMap) {
    struct Case {
        const char* what;
        std::function<void(ShadowMapRecordCasters&)> change;
        // The parts to draw (in this order), from the fixture; none given with `whole`.
        std::function<std::vector<TexelRect>(const ShadowMapRecordCasters&)> parts;
        bool whole = false;
    };
    const auto none = [](const ShadowMapRecordCasters&) { return std::vector<TexelRect>{}; };
    const auto b = [](const ShadowMapRecordCasters& t) { return std::vector<TexelRect>{t.FootprintAt(t.places[1])}; };
    // Where it was and where it is: the same texels, one part.
    const auto aWasAndIs = [](const ShadowMapRecordCasters& t) { return std::vector<TexelRect>{t.FootprintAt(t.places[0])}; };
    const Case cases[] = {
        {"another view", [](auto& t) { t.record.Update(glm::translate(kView, {0.01f, 0.0f, 0.0f}), kSize, t.casters, kTexel); },
         none, true},
        {"another size", [](auto& t) { t.record.Update(kView, kSize / 2, t.casters, kTexel); }, none, true},
        {"in another order", [](auto& t) { std::swap(t.casters[0], t.casters[1]); }, none},
        {"a caster gone from the box", [](auto& t) { t.casters.pop_back(); }, b},
        {"a caster destroyed",
         [](auto& t) {
             t.engine.GetScene().Destroy(t.renderers[1]->GetEntity());
             t.engine.Frame();
             t.casters.pop_back();
         },
         b},
        {"a caster come",
         [](auto& t) {
             engine::Entity& entity = t.engine.GetScene().CreateEntity("C");
             t.renderers.push_back(&entity.AddComponent<engine::MeshRenderer>(t.mesh, nullptr));
             t.places.push_back(glm::translate(glm::mat4(1.0f), {0.0f, 5.0f, 0.0f}));
             t.casters.push_back(t.Caster(2));
         },
         [](const ShadowMapRecordCasters& t) { return std::vector<TexelRect>{t.FootprintAt(t.places[2])}; }},
        // Another mesh, or the same one changed, or other sub-meshes: where it is now, where it was.
        {"another mesh",
         [](auto& t) {
             t.renderers[0]->SetMesh(std::make_shared<engine::Mesh>(engine::MakeBox({1.0f, 1.0f, 1.0f})));
             t.casters[0] = t.Caster(0);
         },
         aWasAndIs},
        {"the mesh changed",
         [](auto& t) {
             t.mesh->SetIndices(t.mesh->Indices());
             t.casters[0] = t.Caster(0);
             t.casters[1].meshRevision = t.mesh->Revision();
         },
         [](const ShadowMapRecordCasters& t) {
             return std::vector<TexelRect>{t.FootprintAt(t.places[0]), t.FootprintAt(t.places[1])};
         }},
        {"other sub-meshes", [](auto& t) { t.casters[0].slots = 2; }, aWasAndIs},
        {"turned about its middle",
         [](auto& t) { t.casters[0].model = t.places[0] * glm::mat4_cast(engine::Euler(0.0f, 10.0f, 0.0f)); },
         [](const ShadowMapRecordCasters& t) {
             return std::vector<TexelRect>{Around(t.FootprintAt(t.places[0]), t.FootprintAt(t.casters[0].model))};
         }},
        // Grown over most of the map.
        {"most of the map", [](auto& t) { t.casters[0].model = glm::scale(t.places[0], {30.0f, 30.0f, 1.0f}); },
         none, true},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        const ShadowMapChange change = Update();
        EXPECT_EQ(change.whole, c.whole) << c.what;
        EXPECT_EQ(change.parts, c.parts(*this)) << c.what;
    }
    record.Forget();
    EXPECT_TRUE(Update().whole) << "forgotten";
}

}  // namespace
