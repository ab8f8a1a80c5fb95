/*
 * Makes the materials and meshes a map build draws with. Constructing a MapAssets creates new
 * materials each time, so recolouring one affects only that build, while the city textures and the
 * box and tree meshes are made once and shared by later builds in the same run. The city lists are
 * read by position, so their order must be kept: cityBlock follows the sub-mesh numbers of
 * CityPlan, and facades follows FacadeStyle one place later.
 */
#include "game/scenes/world/MapAssets.h"

#include "engine/math/Colors.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Shader.h"
#include "game/scenes/world/CityTextures.h"
#include "game/scenes/world/MapMeshes.h"

namespace game {

// The base colour is nearly black, so the colour that shows comes from the emission; a signal
// changes by writing kEmissiveColor, not the base colour.
std::shared_ptr<engine::Material> MapAssets::SignalLamp() {
    auto lamp = engine::Material::Colored("Signal Lamp", {0.1f, 0.1f, 0.1f, 1.0f});
    lamp->EnableKeyword(engine::Material::kEmissionKeyword);
    lamp->SetColor(kEmissiveColor, kLineClear);
    return lamp;
}

MapAssets::MapAssets() {
    ground = engine::Material::Colored("Ground", {0.36f, 0.52f, 0.24f, 1.0f});
    asphalt = engine::Material::Colored("Asphalt", {0.17f, 0.17f, 0.18f, 1.0f});
    marking = engine::Material::Colored("Road Marking", {0.95f, 0.95f, 0.9f, 1.0f});
    ballast = engine::Material::Colored("Ballast", {0.42f, 0.38f, 0.33f, 1.0f});
    steel = engine::Material::Colored("Steel", {0.55f, 0.56f, 0.58f, 1.0f});
    trunk = engine::Material::Colored("Tree Trunk", {0.35f, 0.24f, 0.14f, 1.0f});
    crown = engine::Material::Colored("Tree Crown", {0.16f, 0.42f, 0.15f, 1.0f});
    concrete = engine::Material::Colored("Concrete", {0.7f, 0.69f, 0.66f, 1.0f});
    white = engine::Material::Colored("White", {0.93f, 0.93f, 0.93f, 1.0f});
    red = engine::Material::Colored("Red", {0.8f, 0.1f, 0.08f, 1.0f});
    yellow = engine::Material::Colored("Yellow", {0.95f, 0.75f, 0.1f, 1.0f});
    glass = engine::Material::Colored("Glass", {0.45f, 0.6f, 0.7f, 1.0f});
    skin = engine::Material::Colored("Skin", {0.78f, 0.58f, 0.42f, 1.0f});
    bayLine = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUnlitColor), "Bay Line");
    bayLine->SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    auto windows = engine::Material::Colored("Facade", engine::kColorWhite);
    windows->SetMainTexture(CityTextures::Windows());
    auto shops = engine::Material::Colored("Shop Front", engine::kColorWhite);
    shops->SetMainTexture(CityTextures::ShopFronts());
    cityBlock = {windows, shops, engine::Material::Colored("Roof", engine::kColorWhite)};
    const char* const styles[CityTextures::kFacadeStyles] = {"Facade Sash", "Facade Ribbon", "Facade Shutters",
                                                             "Facade Arches", "Facade Balconies"};
    facades = {windows};
    // Entry 0 is already taken, so a style lands one place after its number: Sash (0) at 1,
    // Balconies (4) at 5. A new style needs a name above, a texture in CityTextures::Facade and a
    // higher kFacadeStyles.
    for (int style = 0; style < CityTextures::kFacadeStyles; ++style) {
        auto facade = engine::Material::Colored(styles[style], engine::kColorWhite);
        facade->SetMainTexture(CityTextures::Facade(FacadeStyle(style)));
        facades.push_back(facade);
    }
    const engine::Color wear[] = {{0.2f, 0.3f, 0.7f, 1.0f},
                                  {0.75f, 0.2f, 0.45f, 1.0f},
                                  {0.9f, 0.6f, 0.1f, 1.0f},
                                  {0.2f, 0.55f, 0.3f, 1.0f},
                                  {0.5f, 0.2f, 0.6f, 1.0f}};
    for (const auto& c : wear) clothes.push_back(engine::Material::Colored("Clothes", c));
    // Built by the first MapAssets and kept for the run. They are const because every build points
    // at the same copy.
    static const auto sharedBox = std::make_shared<const engine::Mesh>(engine::MakeBox(engine::kVectorOne));
    static const auto sharedTree = std::make_shared<const engine::Mesh>(MapMeshes::Tree());
    box = sharedBox;
    tree = sharedTree;
}

}  // namespace game
