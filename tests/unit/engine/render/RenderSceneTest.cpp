/*
 * Checks how a scene keeps track of what is drawn and how drawing is configured: the lists of
 * active renderers and lights, levels of detail, sky and quality settings, and the points and
 * bounds of lines and meshes. The tests build a SceneTestContext, and most of the checks read
 * results back from components, the scene's systems or the Current() settings. Destroying an
 * entity is deferred, so it needs a Frames call before it shows. LodGroupTest gives its tests one
 * common layout, set up afresh for each.
 */
#include "engine/render/RenderScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::MeshRenderer;
using engine::Vector3;

bool Lists(const std::vector<engine::Renderer*>& list, const engine::Renderer& r) {
    return std::find(list.begin(), list.end(), &r) != list.end();
}

TEST(RenderSceneLists, HoldExactlyTheActiveAndEnabledComponents) {
    safar::testing::SceneTestContext context;
    auto& scene = context.Scene().System<engine::RenderScene>();
    engine::Entity& parent = context.Make("town");
    auto& house = context.Make("house", &parent).AddComponent<MeshRenderer>();
    auto& shed = context.Make("shed").AddComponent<MeshRenderer>();
    auto& lamp = context.Make("lamp").AddComponent<engine::Light>();

    EXPECT_EQ(scene.Renderers().size(), 2u);
    parent.SetActive(false);
    EXPECT_FALSE(Lists(scene.Renderers(), house)) << "its parent is inactive";
    parent.SetActive(true);
    EXPECT_TRUE(Lists(scene.Renderers(), house));
    shed.SetEnabled(false);
    EXPECT_FALSE(Lists(scene.Renderers(), shed));
    lamp.SetEnabled(false);
    EXPECT_TRUE(scene.Lights().empty()) << "a light switched off";

    // The entity goes away when the frame ends, so house must not be used after Frames. The list
    // then comes out empty because shed is still disabled from above.
    context.Scene().Destroy(house.GetEntity());
    context.Frames(1);
    EXPECT_TRUE(scene.Renderers().empty()) << "destroyed at the end of the frame";
}

TEST(RenderSceneLists, AWalkOverEveryActiveRendererReachesEachSharedMaterialSlot) {
    // What a quality change does: visit every slot of every active renderer, skipping empty ones.
    safar::testing::SceneTestContext context;
    auto rich = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), "rich");
    rich->SetFloat("_High", 0.0f);
    auto& car = context.Make("car").AddComponent<MeshRenderer>();
    car.SetSharedMaterials({rich, nullptr, rich});
    context.Make("hidden").AddComponent<MeshRenderer>(nullptr, rich).GetEntity().SetActive(false);

    auto cheap = std::make_shared<engine::Shader>("Test/Cheap");
    int changed = 0;
    // The count is of slots, not materials. rich fills slots 0 and 2, and the second visit still
    // finds _High at 0 because the value stays with the material when its shader is replaced, so
    // the total is 2.
    for (engine::Renderer* r : context.Scene().System<engine::RenderScene>().Renderers()) {
        for (const auto& m : r->SharedMaterials()) {
            if (m && m->HasProperty("_High") && m->GetFloat("_High") == 0.0f) {
                m->SetShader(cheap);
                ++changed;
            }
        }
    }
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(rich->GetShader(), cheap) << "the hidden renderer shares it, so it changes too";
}

// One root with a child renderer per level, and a camera that moves along z. The raw pointers are
// borrowed from components in the context's scene, so they are of use only while context lives.
class LodGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three levels of a 10 m cube at the origin, richest first.
        auto cube = std::make_shared<engine::Mesh>(engine::MakeBox({10, 10, 10}));
        engine::Entity& root = context.Make("hill");
        std::vector<engine::LodLevel> levels;
        // A threshold is the least share of the view's height at which its level is used; below
        // the last one, 0.05, nothing is shown.
        for (float threshold : {0.5f, 0.2f, 0.05f}) {
            auto& r = context.Make("level", &root).AddComponent<MeshRenderer>(cube);
            renderers.push_back(&r);
            levels.push_back({threshold, {engine::Ref<engine::Renderer>(r)}});
        }
        group = &root.AddComponent<engine::LodGroup>();
        group->SetLevels(std::move(levels));
        engine::Entity& eye = context.Make("eye");
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetFieldOfView(90.0f);  // the view is 2 d high at distance d
    }

    // Which level renderers are shown, as a bit per level.
    int Shown() const {
        // Level i sets bit i, so 0b010 means level 1 alone; two levels shown at once would set two
        // bits and fail the comparison.
        int bits = 0;
        for (std::size_t i = 0; i < renderers.size(); ++i) bits |= renderers[i]->IsLodVisible() ? 1 << i : 0;
        return bits;
    }
    void ViewFrom(float distance) { camera->GetTransform().SetPosition({0, 0, -distance}); }

    safar::testing::SceneTestContext context;
    std::vector<MeshRenderer*> renderers;
    engine::LodGroup* group = nullptr;
    engine::Camera* camera = nullptr;
};

// The bias multiplies the share of the view before it meets the thresholds: at 20 m the share is
// 0.25, which a bias of 2 raises to 0.5 (level 0) and one of 0.4 lowers to 0.1 (level 2).
TEST_F(LodGroupTest, ChoosesTheLevelByHeightOnScreen) {
    struct Case {
        float distance;  // metres; the cube fills 10 / (2 distance) of the view
        float lodBias;
        int level;
        int shown;
    };
    const Case cases[] = {
        {8.0f, 1.0f, 0, 0b001},     // 0.625
        {10.0f, 1.0f, 0, 0b001},    // 0.5 exactly: still the richest
        {20.0f, 1.0f, 1, 0b010},    // 0.25
        {60.0f, 1.0f, 2, 0b100},    // 0.083
        {200.0f, 1.0f, -1, 0b000},  // 0.025: hidden
        {20.0f, 2.0f, 0, 0b001},    // a higher bias keeps detail further
        {20.0f, 0.4f, 2, 0b100},
    };
    for (const Case& c : cases) {
        ViewFrom(c.distance);
        context.Scene().System<engine::RenderScene>().UpdateLods(*camera, c.lodBias);
        EXPECT_EQ(group->CurrentLevel(), c.level) << c.distance << " m, bias " << c.lodBias;
        EXPECT_EQ(Shown(), c.shown) << c.distance << " m, bias " << c.lodBias;
    }
}

TEST_F(LodGroupTest, ADisabledGroupShowsItsRichestLevelAndStopsSwitching) {
    ViewFrom(60.0f);
    group->Update(*camera);
    ASSERT_EQ(group->CurrentLevel(), 2);

    // Takes effect at once, without an Update, so the object does not stay coarse. Both ways of
    // updating are then ignored until the group is enabled again.
    group->SetEnabled(false);
    EXPECT_EQ(Shown(), 0b001);
    ViewFrom(200.0f);
    group->Update(*camera);
    context.Scene().System<engine::RenderScene>().UpdateLods(*camera, 1.0f);
    EXPECT_EQ(Shown(), 0b001);

    group->SetEnabled(true);
    group->Update(*camera);
    EXPECT_EQ(Shown(), 0b000);
}

// The inner block ends the first context before the second starts, so fresh shows what a new run
// begins with. night is held outside the block and outlives the first run.
TEST(Settings, TheSkyAndAmbientBelongToTheEngineRun) {
    auto night =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSkyboxProcedural), "night");
    {
        safar::testing::SceneTestContext context;
        EXPECT_EQ(engine::RenderSettings::Current().GetSkybox(), nullptr);
        engine::RenderSettings::Current().SetSkybox(night);
        engine::RenderSettings::Current().fog = true;
        EXPECT_EQ(context.Scene().System<engine::RenderSettings>().GetSkybox(), night);
        EXPECT_TRUE(night->HasFloat("_Exposure"));
    }
    safar::testing::SceneTestContext fresh;
    EXPECT_EQ(engine::RenderSettings::Current().GetSkybox(), nullptr);
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
}

TEST(Settings, QualityLevelsShadowsAndFrameRateAreSeparateSettings) {
    safar::testing::SceneTestContext context;
    auto& quality = engine::QualitySettings::Current();

    EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality.GetQualityLevel(), engine::QualitySettings::kHigh);
    EXPECT_EQ(quality.Shadows(), engine::ShadowQuality::Disable) << "shadows start off";
    EXPECT_EQ(quality.TargetFrameRate(), engine::QualitySettings::kPlatformFrameRate);

    quality.SetShadows(engine::ShadowQuality::All);
    EXPECT_TRUE(quality.SetQualityLevel(0));
    EXPECT_EQ(quality.CurrentLevel().name, "Low");
    EXPECT_EQ(quality.Shadows(), engine::ShadowQuality::All) << "a level change leaves the shadow mode";
    // A smaller bias makes LOD groups change to cheaper levels nearer to the camera.
    EXPECT_LT(quality.CurrentLevel().lodBias, quality.Levels()[2].lodBias);

    // One below and one past the valid levels 0 to 2: a refused call returns false and keeps the
    // current level.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(quality.SetQualityLevel(bad)) << bad;
        EXPECT_EQ(quality.GetQualityLevel(), 0) << bad;
    }
    quality.SetShadows(engine::ShadowQuality::Disable);
    EXPECT_FALSE(quality.ShadowsEnabled());
    quality.SetTargetFrameRate(45);
    EXPECT_EQ(quality.TargetFrameRate(), 45);
}

// Shrinking the count from 3 to 2 drops the last point and keeps the first two. Index 1 was not
// set and reads as zero, as does an index past the count.
TEST(LineRendererPoints, KeepTheirPrefixAndTheirSpace) {
    safar::testing::SceneTestContext context;
    engine::Entity& e = context.Make("route");
    e.GetTransform().SetPosition({100, 0, 0});
    auto& line = e.AddComponent<engine::LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {1, 0, 0});
    line.SetPosition(2, {0, 0, 5});
    line.SetPosition(3, {9, 9, 9});  // past the count: ignored
    line.SetPositionCount(2);

    ASSERT_EQ(line.PositionCount(), 2u);
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 0));
    EXPECT_EQ(line.GetPosition(5), Vector3(0, 0, 0));
    line.SetWidth(5.0f);
    // The largest x is 1, and half of 5 makes it 3.5. The entity's x of 100 plays no part while
    // positions are in world space; once that is off, point 0 lands at 101.
    EXPECT_EQ(line.WorldBounds().max.x, 3.5f) << "grown by half the width";

    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.WorldPositions()[0], Vector3(101, 0, 0));
    EXPECT_FALSE(line.CastsShadows());
}

// Scaling by 2 makes the box 2 x 4 x 6, so it reaches 1, 2 and 3 from its centre at x = 10. These
// numbers are exact in float, which allows EXPECT_EQ.
TEST(MeshRendererBounds, FollowTheEntitysPlacement) {
    safar::testing::SceneTestContext context;
    engine::Entity& e = context.Make("crate");
    e.GetTransform().SetPosition({10, 0, 0});
    e.GetTransform().SetLocalScale({2, 2, 2});
    auto& r = e.AddComponent<MeshRenderer>(std::make_shared<engine::Mesh>(engine::MakeBox({1, 2, 3})));
    const engine::Bounds b = r.WorldBounds();
    EXPECT_EQ(b.min, Vector3(9, -2, -3));
    EXPECT_EQ(b.max, Vector3(11, 2, 3));
}

}  // namespace
