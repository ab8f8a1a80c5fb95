#pragma once
// A named shader program. The engine only names shaders and lists their properties; the desktop
// program compiles the matching GL program for each name. Shaders are registered by name so that
// materials and scene data can look them up; the built-in ones (below) always exist.
//
// Registration and look-up are thread safe: scene preparation may build materials on a worker.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MaterialProperty.h"

namespace engine {

class Shader {
public:
    // Lit, textured, with an optional emission ("_EMISSION" keyword, "_EmissionColor").
    static constexpr std::string_view kStandard = "Standard";
    // Flat and unlit: the texture times "_Color" (lines, sprites, markers).
    static constexpr std::string_view kSpritesDefault = "Sprites/Default";
    static constexpr std::string_view kUnlitColor = "Unlit/Color";
    // A sky gradient with a sun; a skybox material uses it.
    static constexpr std::string_view kSkyboxProcedural = "Skybox/Procedural";

    explicit Shader(std::string name, std::vector<ShaderProperty> properties = {});

    const std::string& Name() const { return name; }
    const std::vector<ShaderProperty>& Properties() const { return properties; }
    // The declared property of that name, or null.
    const ShaderProperty* FindProperty(std::string_view propertyName) const;

    // The registered shader of that name (built-ins included), or null.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers the shader under its name unless one is registered already; returns the one that is.
    static std::shared_ptr<Shader> Register(std::shared_ptr<Shader> shader);

    // A request to compile every shader variant now rather than on first use (a hitch in the first
    // drive otherwise). The desktop program takes the requests and compiles; tests read them.
    struct WarmupRequest {
        std::shared_ptr<Shader> shader;  // null: every registered shader
        std::vector<std::string> keywords;
    };
    static void WarmupAllShaders();
    static void RequestWarmup(WarmupRequest request);
    static std::vector<WarmupRequest> WarmupRequests();
    // Hands over the requests made so far and forgets them.
    static std::vector<WarmupRequest> TakeWarmupRequests();

private:
    std::string name;
    std::vector<ShaderProperty> properties;
};

}  // namespace engine
