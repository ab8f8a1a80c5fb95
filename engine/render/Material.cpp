/*
 * Reads and writes the property values of a material, layering the material's own map over its
 * shader's declared defaults. Lookups go through Find, which the typed getters and the Has methods
 * narrow to one kind. Float, colour and vector writes go through Set, while texture writes go
 * through WritableSlot, since they change one field of a slot and keep the other two. Writes land
 * in the material's own map, leaving the shader's defaults untouched, and raise the change counter
 * that all materials share.
 */
#include "engine/render/Material.h"

#include <cassert>
#include <utility>

namespace engine {

std::shared_ptr<Material> Material::Colored(std::string name, const Color& color) {
    auto material = std::make_shared<Material>(Shader::Find(Shader::kStandard), std::move(name));
    material->SetColor(color);
    return material;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name(std::move(name)), shader(std::move(shader)) {}

// The pointer aims into this material's map or into the shader's declaration, so use it before the
// shader is replaced. A null shader just means there are no defaults to fall back on.
const MaterialValue* Material::Find(std::string_view property) const {
    if (auto it = values.find(property); it != values.end()) return &it->second;
    if (shader) {
        if (const ShaderProperty* declared = shader->FindProperty(property)) return &declared->defaultValue;
    }
    return nullptr;
}

template <class T>
bool Material::Holds(std::string_view property) const {
    const MaterialValue* value = Find(property);
    return value && std::holds_alternative<T>(*value);
}

template <class T>
T Material::Get(std::string_view property) const {
    const MaterialValue* value = Find(property);
    if (!value || !std::holds_alternative<T>(*value)) return T{};
    return std::get<T>(*value);
}

template <class T>
void Material::Set(std::string_view property, T value) {
    // Find also sees the shader's default, so the first write of a declared property is already
    // held to the declared kind. With asserts compiled out, a write of the wrong kind is dropped
    // and not counted.
    const MaterialValue* existing = Find(property);
    if (existing && !std::holds_alternative<T>(*existing)) {
        assert(false && "a material property keeps the kind it was declared with");
        return;
    }
    // Counted without comparing values, so writing an equal value still counts as a change.
    ++changes;
    // Searched again in the material's own map because existing may point at the shader's default,
    // which must not be written.
    if (auto it = values.find(property); it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(property), std::move(value));
    }
}

// Callers write one field through the returned pointer and must check it for null, which means the
// property is of another kind. If the shader declares scale (2, 2) and only the offset is set to
// (0.5, 0), the new slot keeps scale (2, 2) and the default texture.
TextureSlot* Material::WritableSlot(std::string_view property) {
    ++changes;
    if (auto it = values.find(property); it != values.end()) {
        auto* slot = std::get_if<TextureSlot>(&it->second);
        assert(slot && "a material property keeps the kind it was declared with");
        return slot;
    }
    // Declared by the shader only (or new): the material takes its own copy of the default.
    const MaterialValue* declared = Find(property);
    if (declared && !std::holds_alternative<TextureSlot>(*declared)) {
        assert(false && "a material property keeps the kind it was declared with");
        return nullptr;
    }
    auto it =
        values.emplace(std::string(property), declared ? *declared : MaterialValue{TextureSlot{}}).first;
    return std::get_if<TextureSlot>(&it->second);
}

bool Material::HasProperty(std::string_view property) const {
    return Find(property) != nullptr;
}
bool Material::HasFloat(std::string_view property) const {
    return Holds<float>(property);
}
bool Material::HasColor(std::string_view property) const {
    return Holds<Color>(property);
}
bool Material::HasVector(std::string_view property) const {
    return Holds<Vector4>(property);
}
bool Material::HasTexture(std::string_view property) const {
    return Holds<TextureSlot>(property);
}

float Material::GetFloat(std::string_view property) const {
    return Get<float>(property);
}
void Material::SetFloat(std::string_view property, float value) {
    Set(property, value);
}
Color Material::GetColor(std::string_view property) const {
    return Get<Color>(property);
}
void Material::SetColor(std::string_view property, const Color& value) {
    Set(property, value);
}
Vector4 Material::GetVector(std::string_view property) const {
    return Get<Vector4>(property);
}
void Material::SetVector(std::string_view property, const Vector4& value) {
    Set(property, value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return Get<TextureSlot>(property).texture;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    if (TextureSlot* slot = WritableSlot(property)) slot->texture = std::move(value);
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    return Get<TextureSlot>(property).offset;
}
void Material::SetTextureOffset(std::string_view property, const Vector2& value) {
    if (TextureSlot* slot = WritableSlot(property)) slot->offset = value;
}
Vector2 Material::GetTextureScale(std::string_view property) const {
    // A missing texture property reads the identity placement (scale 1), not a zero scale.
    return Get<TextureSlot>(property).scale;
}
void Material::SetTextureScale(std::string_view property, const Vector2& value) {
    if (TextureSlot* slot = WritableSlot(property)) slot->scale = value;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling a keyword that is already on leaves the set as it was but still counts as a change.
    ++changes;
    keywords.emplace(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
    ++changes;
    if (auto it = keywords.find(keyword); it != keywords.end()) keywords.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords.find(keyword) != keywords.end();
}

}  // namespace engine
