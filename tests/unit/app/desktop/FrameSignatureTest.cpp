/*
 * Checks two numbers that must hold still while the picture does and change when it would:
 * SceneSignature, over the render scene, the settings and the window size, and DrawDataSignature,
 * over Dear ImGui's draw lists. The scene tests build a Stage, take its signature, run frames with
 * or without one change, and take it again. The draw list test draws one rectangle several times
 * in a context that needs no GPU.
 */
#include "app/desktop/FrameSignature.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/support/SceneTestContext.h"
#include "tests/unit/app/desktop/ImGuiTestFrame.h"

namespace {

using engine::Vector3;

constexpr engine::Vector2 kSize{1280.0f, 720.0f};

// A camera looking at a box on a stand, lit by a sun.
struct Stage : safar::testing::SceneTestContext {
    engine::Entity& camera = Make("camera");
    engine::Entity& sun = Make("sun");
    engine::Entity& stand = Make("stand");
    // Declared after stand because it takes that entity as its parent, and members are initialised
    // in the order they are declared.
    engine::Entity& box = Make("box", &stand);
    // The stage keeps its own pointers to the material and the texture, so that a case can alter
    // them after the renderer has been given them.
    std::shared_ptr<engine::Material> paint =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), "paint");
    std::shared_ptr<engine::Texture> picture = std::make_shared<engine::Texture>("picture", 2, 2);

    Stage() {
        camera.AddComponent<engine::Camera>();
        camera.GetTransform().SetPosition({0.0f, 1.0f, -5.0f});
        sun.AddComponent<engine::Light>();
        paint->SetMainTexture(picture);
        box.AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::MakeBox(engine::kVectorOne)), paint);
        // One frame runs before any signature is taken, so the first one already describes a scene
        // that has been through an update.
        Frames(1);
    }

    // Looks up the render scene, both current settings and the size anew at each call, so a change
    // to any of them can show without rebuilding the stage.
    std::uint64_t Signature() {
        return game::SceneSignature(Scene().FindSystem<engine::RenderScene>(),
                                    engine::RenderSettings::Current(), engine::QualitySettings::Current(),
                                    size);
    }

    engine::Vector2 size = kSize;
};

TEST(FrameSignatureTest, AStillSceneKeepsItsSignatureFromFrameToFrame) {
    Stage stage;
    const std::uint64_t first = stage.Signature();
    stage.Frames(5);
    EXPECT_EQ(stage.Signature(), first);
}

struct ChangeCase {
    // Becomes the end of the test's name, so it must be unique and hold only characters GoogleTest
    // allows there, with no spaces.
    const char* name;
    std::function<void(Stage&)> change;
};

class FrameSignatureChange : public ::testing::TestWithParam<ChangeCase> {};

// Each case gets a new stage and makes one change. The frame after it lets the scene take the
// change up before the second signature.
TEST_P(FrameSignatureChange, ChangesTheSignature) {
    Stage stage;
    const std::uint64_t before = stage.Signature();
    GetParam().change(stage);
    stage.Frames(1);
    EXPECT_NE(stage.Signature(), before);
}

// Many of the changes are slight, such as a move of 0.1 or a scroll of 0.01, because a signature
// that missed them would call two different pictures the same. Turning the stand leaves the box's
// own local transform alone, so the box's place in the world has to count.
INSTANTIATE_TEST_SUITE_P(
    WhatCanChangeThePicture, FrameSignatureChange,
    ::testing::Values(
        ChangeCase{"BoxMoved",
                   [](Stage& s) {
                       s.box.GetTransform().SetPosition({0.0f, 0.1f, 0.0f});
                   }},
        ChangeCase{"ItsParentTurned",
                   [](Stage& s) { s.stand.GetTransform().SetRotation(engine::Euler(0.0f, 1.0f, 0.0f)); }},
        ChangeCase{"BoxHidden", [](Stage& s) { s.box.SetActive(false); }},
        ChangeCase{"MaterialRecoloured",
                   [](Stage& s) {
                       s.paint->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
                   }},
        ChangeCase{"TextureScrolled",
                   [](Stage& s) {
                       s.paint->SetMainTextureOffset({0.01f, 0.0f});
                   }},
        ChangeCase{"TexturePixelsChanged",
                   [](Stage& s) {
                       // The texture object stays the same and one of its four pixels changes, so
                       // knowing which texture is in use is not enough.
                       s.picture->SetPixel(0, 0, {1.0f, 1.0f, 0.0f, 1.0f});
                   }},
        ChangeCase{"MeshSwapped",
                   [](Stage& s) {
                       s.box.GetComponent<engine::MeshRenderer>()->SetMesh(
                           std::make_shared<engine::Mesh>(engine::MakeBox({2.0f, 1.0f, 1.0f})));
                   }},
        ChangeCase{"CameraMoved",
                   [](Stage& s) {
                       s.camera.GetTransform().SetPosition({0.0f, 1.0f, -6.0f});
                   }},
        ChangeCase{"CameraZoomed",
                   [](Stage& s) { s.camera.GetComponent<engine::Camera>()->SetFieldOfView(40.0f); }},
        ChangeCase{"SunDimmed", [](Stage& s) { s.sun.GetComponent<engine::Light>()->SetIntensity(0.5f); }},
        ChangeCase{"FogOn", [](Stage&) { engine::RenderSettings::Current().fog = true; }},
        ChangeCase{"QualityLowered", [](Stage&) { engine::QualitySettings::Current().SetQualityLevel(0); }},
        ChangeCase{"AntiAliasingOff", [](Stage&) { engine::QualitySettings::Current().SetAntiAliasing(0); }},
        ChangeCase{"WindowResized",
                   [](Stage& s) {
                       // Only the width differs, and nothing in the scene is touched.
                       s.size = {1024.0f, 720.0f};
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameSignatureTest, TheScreenSignatureFollowsTheDrawListsVertexForVertex) {
    // Must outlive the lambda's calls, since they all work on the ImGui context it creates and
    // destroys.
    desktop_testing::ImGuiTestFrame frame;
    // Runs a whole ImGui frame and hashes it before returning, because the draw data is valid only
    // from Render until the next NewFrame.
    const auto signatureOf = [](engine::Vector2 corner, unsigned color) {
        ImGui::NewFrame();
        ImGui::GetForegroundDrawList()->AddRectFilled({corner.x, corner.y}, {100.0f, 100.0f}, color);
        ImGui::Render();
        return game::DrawDataSignature(*ImGui::GetDrawData());
    };
    const std::uint64_t first = signatureOf({10.0f, 10.0f}, 0xFFFFFFFFu);
    // The same rectangle drawn in a later frame gives the same number, so the frame count plays no
    // part. One pixel at one corner, or the colour alone, is enough to change it.
    EXPECT_EQ(signatureOf({10.0f, 10.0f}, 0xFFFFFFFFu), first);
    EXPECT_NE(signatureOf({11.0f, 10.0f}, 0xFFFFFFFFu), first);
    EXPECT_NE(signatureOf({10.0f, 10.0f}, 0xFF0000FFu), first);
}

}  // namespace
