#pragma once
// What a surface looks like: a shader and the values of its properties (floats, colours, vectors,
// textures with their offset and scale) and the shader keywords switched on.
//
// A property exists when the material holds a value for it or its shader declares it; a declared
// property the material never set reads the shader's default. A property's kind is fixed: writing a
// colour to a float property is a programmer's mistake. Reading a missing property, or one of another
// kind, gives the kind's zero (0, black, a zero vector, no texture) and changes nothing.
//
// Materials are shared: several renderers hold the same std::shared_ptr<Material>, so a change reaches
// all of them. Renderer::GetMaterial() makes a renderer its own copy (see Renderer).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperty.h"
#include "engine/render/Shader.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
    // A copy has the same shader, values and keywords and shares the textures.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // The lit standard shader in one colour: the paint of every built prop, car part and building.
    static std::shared_ptr<Material> Colored(std::string name, const Color& color);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    // Keeps every value the material holds; properties declared by the old shader only are gone.
    void SetShader(std::shared_ptr<Shader> value) {
        shader = std::move(value);
        ++changes;
    }
    // Grows with every change to any material's shader, values or keywords: a window that finds it
    // unchanged (and nothing else moved) need not draw again.
    static std::uint64_t ChangeCount() { return changes; }

    bool HasProperty(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    bool HasVector(std::string_view property) const;
    bool HasTexture(std::string_view property) const;

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Vector4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& value);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& value);

    // "_MainTex" and "_Color", the properties most shaders have.
    std::shared_ptr<Texture> GetMainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(kMainTexture, std::move(value)); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(const Vector2& value) { SetTextureOffset(kMainTexture, value); }
    Vector2 GetMainTextureScale() const { return GetTextureScale(kMainTexture); }
    void SetMainTextureScale(const Vector2& value) { SetTextureScale(kMainTexture, value); }
    Color GetColor() const { return GetColor(kColor); }
    void SetColor(const Color& value) { SetColor(kColor, value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& Keywords() const { return keywords; }

    // The values the material holds itself (the shader's defaults not included).
    const std::map<std::string, MaterialValue, std::less<>>& Values() const { return values; }

private:
    // The material's value, else the shader's default, else null.
    const MaterialValue* Find(std::string_view property) const;
    template <class T>
    bool Holds(std::string_view property) const;
    template <class T>
    T Get(std::string_view property) const;
    template <class T>
    void Set(std::string_view property, T value);
    // The material's own texture slot, made from the shader's default on first write.
    TextureSlot* WritableSlot(std::string_view property);

    std::string name;
    std::shared_ptr<Shader> shader;
    std::map<std::string, MaterialValue, std::less<>> values;
    std::set<std::string, std::less<>> keywords;
    static inline std::uint64_t changes = 0;
};

}  // namespace engine
