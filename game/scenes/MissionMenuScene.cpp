#include "game/scenes/MissionMenuScene.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/MissionUIManager.h"
#include "game/driving/ScrollRect.h"
#include "game/driving/ScrollTile.h"
#include "game/flow/LoadingScreen.h"
#include "game/presentation/AmbientMotion.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/MissionTiles.h"
#include "game/scenes/SceneUi.h"
#include "game/services/ServicesConfig.h"
#include "game/settings/SettingsPanel.h"

namespace game {
namespace {

using engine::Button;
using engine::Entity;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;

constexpr Vector2 kMissionButtonSize{300.0f, 340.0f};
// A tile's name along its bottom; its lock, while it is locked, in the part above.
constexpr float kMissionLabelHeight = 80.0f;
constexpr Vector2 kLockSize{200.0f, 200.0f};
// The mission's place above its reward and length, which sit over the name.
constexpr Vector2 kPictureSize{276.0f, 190.0f};
constexpr Vector2 kFactSize{138.0f, 40.0f};
constexpr engine::Color kFactColor{0.1f, 0.1f, 0.1f, 1.0f};
// Two of these with their margins take 20 + 220 + 20 + 220 = 480 units from each side, so the four
// buttons of the top row need 960 and fit the smallest canvas width of 1024.
constexpr Vector2 kSmallButtonSize{220.0f, 80.0f};
constexpr engine::Color kLockColor{0.0f, 0.0f, 0.0f, 0.7f};
// The background: a tiled road-map pattern drifting sideways behind the menu.
constexpr float kBackgroundSpeed = 0.05f;  // tiles per second
constexpr float kBackgroundSize = 40.0f;   // m, the plane under the menu's camera
constexpr int kTilePixels = 64;

// Anchored to a corner or edge: the canvas takes the screen's own resolution.
Button& EdgeButton(Entity& parent, std::string name, Vector2 anchor, Vector2 offset, std::string label) {
    return UiBuilder::MakeButton(parent, std::move(name), RectLayout::At(anchor, offset, kSmallButtonSize),
                                 std::move(label));
}

// Dark ground with a lighter grid of roads, repeated over the plane.
std::shared_ptr<engine::Texture> MakeTileTexture() {
    auto texture = std::make_shared<engine::Texture>("MissionMenuTile", kTilePixels, kTilePixels);
    for (int y = 0; y < kTilePixels; ++y) {
        for (int x = 0; x < kTilePixels; ++x) {
            // A road is 4 pixels wide and comes back every 32. The texture's 64 pixels hold two
            // whole periods each way, so its edges join when it repeats; a size that is not a
            // multiple of 32 would show a seam.
            const bool road = x % 32 < 4 || y % 32 < 4;
            texture->SetPixel(
                x, y,
                road ? engine::Color{0.32f, 0.34f, 0.3f, 1.0f} : engine::Color{0.12f, 0.16f, 0.12f, 1.0f});
        }
    }
    return texture;
}

}  // namespace

void MissionMenuScene::Build(engine::Scene& scene) {
    MakeBackground(scene);
    Entity& canvas = SceneUi::MakeCanvas(scene, "MissionMenuCanvas");
    MissionUIManager& menu = scene.CreateEntity("MissionMenu").AddComponent<MissionUIManager>();
    menu.socialLinks = ServicesConfig::Current().socialLinks;
    LoadingScreen& loader = SceneUi::MakeLoadingScreen(scene);

    // Below the row of top buttons, which take the width of a small screen.
    UiBuilder::MakeText(canvas, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -115.0f}, {1000.0f, 80.0f}),
                        "SELECT MISSION", 56);
    MakeCarousel(canvas, menu, loader);
    MakeButtons(canvas, menu, loader);
    MakeSettingsAndToast(canvas, menu);
    SceneUi::MakeLoadingPanel(canvas, loader);
}

void MissionMenuScene::MakeBackground(engine::Scene& scene) {
    Entity& camera = scene.CreateEntity("MenuCamera");
    camera.GetTransform().SetPositionAndRotation({0.0f, 10.0f, 0.0f}, engine::Euler(90.0f, 0.0f, 0.0f));
    engine::Camera& view = camera.AddComponent<engine::Camera>();
    view.SetOrthographic(true);
    view.SetOrthographicSize(kBackgroundSize / 4.0f);
    view.SetFarClipPlane(20.0f);

    auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault),
                                                       "MissionMenuBackground");
    material->SetMainTexture(MakeTileTexture());
    material->SetMainTextureScale({8.0f, 8.0f});
    Entity& plane = scene.CreateEntity("Background");
    plane.AddComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::MakePlane({kBackgroundSize, kBackgroundSize})), material);
    ScrollTile& tile = plane.AddComponent<ScrollTile>();
    tile.scrollMaterial = material;
    tile.speed = kBackgroundSpeed;
    tile.xOryScroll = true;
    // The ground scrolls while the player chooses and rests when the menu is left alone: a still
    // menu then costs the machine (and a laptop's battery) next to nothing.
    tile.motion = &plane.AddComponent<AmbientMotion>();
}

void MissionMenuScene::MakeCarousel(Entity& canvas, MissionUIManager& menu, LoadingScreen& loader) const {
    // As wide as the screen, so the neighbours of the middle mission show at the sides.
    RectLayout strip;
    strip.anchorMin = {0.0f, 0.5f};
    strip.anchorMax = {1.0f, 0.5f};
    strip.anchoredPosition = {0.0f, -40.0f};
    strip.sizeDelta = {0.0f, kMissionButtonSize.y + 40.0f};
    engine::ScrollView& view = UiBuilder::MakeScrollView(
        canvas, "MissionScroll", strip,
        {kMissionSpacing * float(MissionUIManager::kMissionCount), kMissionButtonSize.y});
    Entity& viewEntity = view.GetEntity();
    Entity& content = view.content->GetEntity();
    Entity& marker =
        UiBuilder::MakeGroup(viewEntity, "Center", RectLayout::Centered({0.0f, 0.0f}, {4.0f, 4.0f}));

    ScrollRect& carousel = viewEntity.AddComponent<ScrollRect>();
    carousel.panel = view.content;
    carousel.center = marker.GetComponent<engine::RectTransform>();
    const std::vector<MissionTile>& tiles = MissionTiles::For(contentDir);
    for (int i = 0; i < MissionUIManager::kMissionCount; ++i) {
        const std::string n = std::to_string(i);
        // Button 0 sits on the centre marker while the strip is at 0.
        Button& button = UiBuilder::MakeButton(
            content, "MissionButton" + n,
            RectLayout::Centered({kMissionSpacing * float(i), 0.0f}, kMissionButtonSize),
            "MISSION " + std::to_string(i + 1));
        UiBuilder::LabelOf(button.GetEntity())
            ->GetComponent<engine::RectTransform>()
            ->SetLayout(RectLayout::Stretch(0.0f, 0.0f, 0.0f, kMissionButtonSize.y - kMissionLabelHeight));
        const MissionTile& tile = tiles[std::size_t(i)];
        if (tile.picture) {
            UiBuilder::MakeImage(button.GetEntity(), "MissionPicture" + n,
                                 RectLayout::At({0.5f, 1.0f}, {0.0f, -12.0f}, kPictureSize), engine::Sprite(tile.picture))
                .raycastTarget = false;
        }
        engine::Image& lock = UiBuilder::MakeImage(button.GetEntity(), "MissionLock" + n,
                                                   RectLayout::At({0.5f, 1.0f}, {0.0f, -20.0f}, kLockSize),
                                                   engine::Sprite("missions/lock"), kLockColor);
        // Over the lock's veil, so a locked mission still says what it pays.
        UiBuilder::MakeText(button.GetEntity(), "MissionReward" + n,
                            RectLayout::At({0.0f, 0.0f}, {12.0f, kMissionLabelHeight}, kFactSize), tile.RewardText(), 24,
                            engine::TextAnchor::MiddleLeft)
            .color = kFactColor;
        UiBuilder::MakeText(button.GetEntity(), "MissionLength" + n,
                            RectLayout::At({1.0f, 0.0f}, {-12.0f, kMissionLabelHeight}, kFactSize), tile.LengthText(), 24,
                            engine::TextAnchor::MiddleRight)
            .color = kFactColor;
        menu.missionUI[std::size_t(i)] = MissionSprite{&button, &lock};
        carousel.bttns.emplace_back(&button);
        SceneUi::OnClick(button, loader, [i](LoadingScreen& l) { l.GetMissionNo(i); });
    }

    auto* drag = viewEntity.GetComponent<engine::DragEvents>();
    const engine::Ref<ScrollRect> ref(&carousel);
    drag->onBeginDrag.AddListener([ref](const engine::PointerEventData&) {
        if (ScrollRect* live = ref.Get()) live->StartDragging();
    });
    drag->onEndDrag.AddListener([ref](const engine::PointerEventData&) {
        if (ScrollRect* live = ref.Get()) live->EndDragging();
    });
}

void MissionMenuScene::MakeButtons(Entity& canvas, MissionUIManager& menu, LoadingScreen& loader) {
    // Home through the loader's home clean-up, as from the garage: the ad manager goes (the menu
    // brings a fresh one) and the cloud copy is asked for before the menu loads.
    SceneUi::OnClick(EdgeButton(canvas, "HomeButton", {0.0f, 1.0f}, {20.0f, -20.0f}, "HOME"), loader,
                     [](LoadingScreen& l) {
                         // The flag goes up before the load is requested, so it is already set
                         // when LoadScene runs.
                         StaticVar::backToHome = true;
                         l.LoadScene(BuildIndex::kMainMenu);
                     });
    SceneUi::OnClick(EdgeButton(canvas, "SettingsButton", {0.0f, 1.0f}, {260.0f, -20.0f}, "SETTINGS"), menu,
                     [](MissionUIManager& m) { m.OpenSettingPanel(); });
    SceneUi::OnClick(EdgeButton(canvas, "RewardVideoButton", {1.0f, 1.0f}, {-20.0f, -20.0f}, "FREE GIFT"),
                     menu, [](MissionUIManager& m) { m.ShowAd(); });
    SceneUi::OnClick(EdgeButton(canvas, "SignInButton", {1.0f, 1.0f}, {-260.0f, -20.0f}, "SIGN IN"), menu,
                     [](MissionUIManager& m) { m.GamesServiceLogin(); });
    SceneUi::OnClick(EdgeButton(canvas, "ExitButton", {1.0f, 0.0f}, {-20.0f, 20.0f}, "EXIT"), menu,
                     [](MissionUIManager& m) { m.ExitGame(); });

    const char* const socialNames[] = {"Instagram", "Facebook", "Youtube"};
    float x = 20.0f;
    for (const char* name : socialNames) {
        // Capturing the bare pointer is enough: it points to a string literal, which outlives both
        // the array and this function. The same word is the button's label, the start of its
        // entity name and the key given to OpenLink, so changing one changes all three.
        SceneUi::OnClick(EdgeButton(canvas, std::string(name) + "Button", {0.0f, 0.0f}, {x, 20.0f}, name),
                         menu, [name](MissionUIManager& m) { m.OpenLink(name); });
        // One button width plus a gap of 20 puts the three buttons at 20, 260 and 500 units from
        // the left.
        x += kSmallButtonSize.x + 20.0f;
    }
}

void MissionMenuScene::MakeSettingsAndToast(Entity& canvas, MissionUIManager& menu) {
    SettingsPanel settings = BuildSettingsPanel(canvas, {});
    SceneUi::OnClick(settings.closeButton, menu, [](MissionUIManager& m) { m.CloseSettingPanel(); });
    menu.settingPanel = &settings.panel;

    engine::Text& message =
        UiBuilder::MakeToast(canvas, RectLayout::At({0.5f, 0.0f}, {0.0f, 140.0f}, {900.0f, 120.0f}));
    menu.toastMessage = &message;
    menu.toast = message.GetEntity().Parent();
}

}  // namespace game
