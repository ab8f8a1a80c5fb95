/*
 * Checks the rules of materials and of the shaders and textures they use. A renderer's slot holds
 * a shared material until GetMaterial replaces it with a private copy, so changes to the shared
 * one reach just the renderers without a copy. A material looks up a property among its own values
 * first and then among its shader's declared defaults. Shader registrations and warm-up requests
 * are shared by the whole process, so tests that touch them use names of their own or empty the
 * list first.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Colors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/render/Texture.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Shader;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Hands out the registered shader itself, so a test that changed it would affect the others; the
// tests put values on materials instead.
std::shared_ptr<Shader> Standard() {
    return Shader::Find(Shader::kStandard);
}

class SharedMaterialTest : public ::testing::Test {
protected:
    MeshRenderer& MakeRenderer(const char* name) {
        // The mesh is null because these tests look at material slots alone; body goes into slot
        // 0.
        return context.Make(name).AddComponent<MeshRenderer>(nullptr, body);
    }

    safar::testing::SceneTestContext context;
    // Made anew for each test, so colouring it in one does not carry over. The tests rely on its
    // colour starting as white.
    std::shared_ptr<Material> body = std::make_shared<Material>(Standard(), "Body");
};

TEST_F(SharedMaterialTest, ChangingTheSharedMaterialReachesEveryRendererThatHasNoInstance) {
    MeshRenderer& a = MakeRenderer("a");
    MeshRenderer& b = MakeRenderer("b");
    MeshRenderer& own = MakeRenderer("own");
    // The copy has to be made before body turns red; it keeps the white it had at that moment.
    const std::shared_ptr<Material> instance = own.GetMaterial();

    body->SetColor(kRed);

    EXPECT_EQ(a.GetSharedMaterial()->GetColor(), kRed);
    EXPECT_EQ(b.GetSharedMaterial()->GetColor(), kRed);
    // The two renderers hold the same object, not equal copies.
    EXPECT_EQ(a.GetSharedMaterial(), b.GetSharedMaterial());
    EXPECT_EQ(own.GetSharedMaterial(), instance) << "the instance takes the renderer's slot";
    EXPECT_EQ(instance->GetColor(), engine::kColorWhite) << "copied before the change";
}

TEST_F(SharedMaterialTest, AnInstanceIsMadeOnceAndDoesNotLeakBack) {
    MeshRenderer& a = MakeRenderer("a");
    MeshRenderer& own = MakeRenderer("own");

    // Reading through GetMaterial is what creates the copy, so code that just wants to look should
    // use GetSharedMaterial.
    const std::shared_ptr<Material> first = own.GetMaterial();
    first->SetColor(kGreen);
    first->SetFloat("_High", 1.0f);

    EXPECT_EQ(own.GetMaterial(), first) << "a second read returns the same copy";
    EXPECT_TRUE(own.IsMaterialInstanced(0));
    EXPECT_EQ(first->Name(), "Body (Instance)");
    EXPECT_EQ(first->GetShader(), body->GetShader());
    EXPECT_EQ(body->GetColor(), engine::kColorWhite);
    // Neither the changed colour nor the added property reaches the material the copy came from.
    EXPECT_FALSE(body->HasProperty("_High"));
    EXPECT_EQ(a.GetSharedMaterial(), body);
    EXPECT_FALSE(a.IsMaterialInstanced(0));
}

TEST_F(SharedMaterialTest, SettingTheSlotAgainEndsTheInstance) {
    MeshRenderer& own = MakeRenderer("own");
    // The result is dropped on purpose; the call is made to put a copy into the slot.
    own.GetMaterial();
    own.SetSharedMaterial(body);

    EXPECT_FALSE(own.IsMaterialInstanced(0));
    // Changing body after the slot was set again shows that the renderer refers to body itself and
    // not to another copy.
    body->SetColor(kRed);
    EXPECT_EQ(own.GetSharedMaterial()->GetColor(), kRed);
}

TEST_F(SharedMaterialTest, GetMaterialsCopiesEveryFilledSlotAndKeepsEmptySlotsEmpty) {
    auto glass = std::make_shared<Material>(Standard(), "Glass");
    MeshRenderer& car = MakeRenderer("car");
    // The empty middle slot must keep its place, because the position in the list is the slot
    // number.
    car.SetSharedMaterials({body, nullptr, glass});

    const auto& copies = car.GetMaterials();

    ASSERT_EQ(copies.size(), 3u);
    EXPECT_NE(copies[0], body);
    EXPECT_EQ(copies[1], nullptr);
    EXPECT_NE(copies[2], glass);
    EXPECT_EQ(copies[2]->Name(), "Glass (Instance)");
    // The copies now sit in the slots themselves, so reading the shared materials afterwards
    // returns them and not the originals.
    EXPECT_EQ(car.SharedMaterials()[2], copies[2]);
}

TEST_F(SharedMaterialTest, ARendererWithoutMaterialsHasNoInstance) {
    MeshRenderer& bare = context.Make("bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial(), nullptr);
    EXPECT_EQ(bare.GetSharedMaterial(), nullptr);
    // Setting slot 2 stretches the list to three entries. GetMaterial reads slot 0, which is still
    // empty, so it gives null even though body is present.
    bare.SetSharedMaterial(2, body);  // filling a later slot leaves the earlier ones empty
    EXPECT_EQ(bare.SharedMaterials().size(), 3u);
    EXPECT_EQ(bare.GetMaterial(), nullptr);
}

TEST(MaterialProperties, KindsAreKeptAndMissingOrOtherKindsReadZero) {
    Material m(Standard(), "m");
    // Zero is set on purpose: GetFloat gives 0 for a missing property too, so the Has functions
    // alone can tell the two apart.
    m.SetFloat("_High", 0.0f);
    m.SetColor("_EmissiveColor", kRed);
    m.SetVector("_Wind", {1.0f, 2.0f, 3.0f, 4.0f});

    struct Case {
        const char* property;
        bool any, isFloat, isColor, isVector, isTexture;
    };
    const Case cases[] = {
        {"_High", true, true, false, false, false},           // set on the material
        {"_EmissiveColor", true, false, true, false, false},  // set on the material
        {"_Wind", true, false, false, true, false},
        {"_Glossiness", true, true, false, false, false},  // declared by the shader only
        {"_MainTex", true, false, false, false, true},     // declared by the shader only
        {"_Low", false, false, false, false, false},       // nowhere
    };
    // A property has one kind, so at most one of the four kind checks holds, while HasProperty
    // holds for any kind from either source.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(m.HasProperty(c.property), c.any);
        EXPECT_EQ(m.HasFloat(c.property), c.isFloat);
        EXPECT_EQ(m.HasColor(c.property), c.isColor);
        EXPECT_EQ(m.HasVector(c.property), c.isVector);
        EXPECT_EQ(m.HasTexture(c.property), c.isTexture);
    }
    EXPECT_EQ(m.GetColor("_EmissiveColor"), kRed);
    EXPECT_EQ(m.GetFloat("_EmissiveColor"), 0.0f) << "another kind reads zero";
    EXPECT_EQ(m.GetFloat("_Low"), 0.0f);
    EXPECT_EQ(m.GetVector("_Wind"), engine::Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f) << "the shader's default";
    // Asked after GetFloat has read the name above, which would reveal a getter that adds an
    // entry.
    EXPECT_FALSE(m.HasProperty("_Low")) << "reading does not create";
}

TEST(MaterialPropertiesDeathTest, WritingAnotherKindIsAProgrammersMistake) {
    Material m(Standard(), "m");
    m.SetFloat("_High", 0.0f);
    // In a debug build the statement runs in a child process that must die with this message, so m
    // is unchanged here. In a release build the statement just runs, with no death expected.
    EXPECT_DEBUG_DEATH(m.SetColor("_High", kRed), "keeps the kind");
    // Setting an offset, without any texture, is enough to make the property a texture.
    EXPECT_DEBUG_DEATH(m.SetMainTextureOffset({1.0f, 0.0f}); m.SetFloat("_MainTex", 1.0f), "keeps the kind");
    // The kind declared by the shader binds as well, although this material has no value of its
    // own for it.
    EXPECT_DEBUG_DEATH(m.SetTexture("_Glossiness", nullptr), "keeps the kind");
}

TEST(MaterialProperties, AMaterialValueOverridesTheShaderDefaultWithoutChangingIt) {
    Material rough(Standard(), "rough");
    Material plain(Standard(), "plain");
    rough.SetFloat("_Glossiness", 0.1f);

    EXPECT_EQ(rough.GetFloat("_Glossiness"), 0.1f);
    EXPECT_EQ(plain.GetFloat("_Glossiness"), 0.5f);
    // The default lives in the shader shared by both materials, so it is checked at the source
    // too.
    EXPECT_EQ(Standard()->FindProperty("_Glossiness")->defaultValue, engine::MaterialValue{0.5f});
}

TEST(MaterialProperties, ChangingTheShaderKeepsOwnValuesAndDropsTheOldShadersDeclarations) {
    // Built directly and not registered, so these names cannot be found by other tests.
    auto rich = std::make_shared<Shader>("Test/Rich", std::vector<engine::ShaderProperty>{{"_High", 0.0f}});
    auto cheap = std::make_shared<Shader>("Test/Cheap", std::vector<engine::ShaderProperty>{{"_Low", 1.0f}});
    Material m(rich, "road");
    m.SetColor(kGreen);
    ASSERT_TRUE(m.HasProperty("_High"));

    m.SetShader(cheap);

    EXPECT_EQ(m.GetShader(), cheap);
    EXPECT_FALSE(m.HasProperty("_High"));
    EXPECT_TRUE(m.HasProperty("_Low"));
    // The colour was set on the material itself and stays, although the new shader does not
    // declare it. "_High" was just a default of the old shader and goes with it.
    EXPECT_EQ(m.GetColor(), kGreen);
}

TEST(MaterialProperties, TextureOffsetAndScaleAreTheMaterialsOwn) {
    auto tiles = std::make_shared<engine::Texture>("tiles", 4, 4);
    Material scrolling(Standard(), "scrolling");
    Material still(Standard(), "still");

    scrolling.SetMainTexture(tiles);
    scrolling.SetMainTextureOffset({0.0f, -6.0f});
    // Setting by name and reading through the main texture functions must reach the same entry.
    scrolling.SetTextureScale("_MainTex", {2.0f, 3.0f});

    EXPECT_EQ(scrolling.GetMainTexture(), tiles);
    EXPECT_EQ(scrolling.GetMainTextureOffset(), engine::Vector2(0.0f, -6.0f)) << "offsets are not wrapped";
    EXPECT_EQ(scrolling.GetMainTextureScale(), engine::Vector2(2.0f, 3.0f));
    EXPECT_EQ(still.GetMainTextureOffset(), engine::Vector2(0.0f)) << "the shader's default is untouched";
    EXPECT_EQ(still.GetMainTexture(), nullptr);
    // An unknown texture scale reads as 1, which leaves texture coordinates as they are; unlike
    // the other missing values it is not zero.
    EXPECT_EQ(still.GetTextureScale("_Missing"), engine::Vector2(1.0f));

    // Putting another texture in keeps the placement (a video shown on the statue, then its own again).
    auto video = std::make_shared<engine::RenderTexture>("video", 8, 8);
    scrolling.SetMainTexture(video);
    EXPECT_EQ(scrolling.GetMainTexture(), video);
    EXPECT_EQ(scrolling.GetMainTextureOffset(), engine::Vector2(0.0f, -6.0f));
}

TEST(MaterialProperties, KeywordsSwitchOnAndOff) {
    Material m(Standard(), "lamp");
    EXPECT_FALSE(m.IsKeywordEnabled(Material::kEmissionKeyword));
    m.EnableKeyword(Material::kEmissionKeyword);
    // Enabling twice leaves one entry, so a single DisableKeyword is enough to switch it off;
    // enables are not counted.
    m.EnableKeyword(Material::kEmissionKeyword);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m.Keywords().size(), 1u);
    m.DisableKeyword("_EMISSION");
    // Switching off a keyword that was not on has no effect.
    m.DisableKeyword("_NEVER_ON");
    EXPECT_TRUE(m.Keywords().empty());
}

TEST(ShaderRegistry, BuiltInsAreFoundAndARegisteredNameKeepsItsFirstShader) {
    for (auto name :
         {Shader::kStandard, Shader::kSpritesDefault, Shader::kUnlitColor, Shader::kSkyboxProcedural}) {
        ASSERT_NE(Shader::Find(name), nullptr) << name;
        EXPECT_EQ(Shader::Find(name)->Name(), name);
    }
    // An unknown name gives null and not a substitute shader, so callers have to check.
    EXPECT_EQ(Shader::Find("Custom/NeverRegistered"), nullptr);

    auto first = Shader::Register(std::make_shared<Shader>("Custom/Standard"));
    // Register returns the shader that holds the name. The second object is dropped and the caller
    // gets the first, so use the returned pointer and not the one passed in.
    auto second = Shader::Register(std::make_shared<Shader>("Custom/Standard"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Shader::Find("Custom/Standard"), first);
    EXPECT_EQ(Shader::Register(nullptr), nullptr);
}

TEST(ShaderWarmup, RequestsAreRecordedUntilTaken) {
    // Discards requests that earlier tests in this process may have left, so that the counts below
    // start at zero.
    Shader::TakeWarmupRequests();
    auto custom = Shader::Register(std::make_shared<Shader>("Custom/WarmupTest"));
    engine::ShaderVariantCollection collection;
    // The order of keywords does not matter: they are kept sorted, and "FOG" comes before
    // "_EMISSION" because F has the lower character code. The next line therefore adds nothing.
    collection.Add({custom, {"_EMISSION", "FOG"}});
    collection.Add({custom, {"FOG", "_EMISSION"}});  // the same variant
    // No keywords at all is a variant of its own, which makes two in total.
    collection.Add({custom, {}});
    collection.Add({nullptr, {"FOG"}});  // nothing to compile
    ASSERT_EQ(collection.VariantCount(), 2u);
    EXPECT_FALSE(collection.IsWarmedUp());

    collection.WarmUp();
    // Adds a single request with a null shader that stands for all shaders, so the list holds 2 +
    // 1 = 3.
    Shader::WarmupAllShaders();

    EXPECT_TRUE(collection.IsWarmedUp());
    const auto requests = Shader::WarmupRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].shader, custom);
    EXPECT_EQ(requests[0].keywords, (std::vector<std::string>{"FOG", "_EMISSION"}));
    EXPECT_EQ(requests[2].shader, nullptr) << "every shader";
    // Taking returns the list and empties it, so each request is handed out once.
    EXPECT_EQ(Shader::TakeWarmupRequests().size(), 3u);
    EXPECT_TRUE(Shader::WarmupRequests().empty());
}

TEST(TexturePixels, SetAndReadInsideTheTextureOnly) {
    engine::Texture t("t", 2, 2);
    EXPECT_TRUE(t.Pixels().empty());
    // A 2 by 2 texture needs 2 * 2 * 4 = 16 bytes, so 15 are refused.
    EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(15)));
    t.SetPixel(1, 1, kRed);
    // Valid columns are 0 and 1. Without the bounds check, x = 2 in row 0 would run over into the
    // next row.
    t.SetPixel(2, 0, kGreen);  // outside: ignored
    EXPECT_EQ(t.GetPixel(1, 1), kRed);
    // Writing one pixel gives the texture its pixels, and those not written read as clear. The
    // next check shows that a position outside reads the same.
    EXPECT_EQ(t.GetPixel(0, 0), engine::kColorClear);
    EXPECT_EQ(t.GetPixel(-1, 0), engine::kColorClear);
    const auto revision = t.Revision();
    EXPECT_TRUE(t.SetPixels(std::vector<std::uint8_t>(16, 255)));
    // The number grows with new pixels, so a holder of an older copy can tell that it is out of
    // date without comparing pixels.
    EXPECT_GT(t.Revision(), revision);
    EXPECT_EQ(t.GetPixel(0, 1), engine::kColorWhite);
}

}  // namespace
