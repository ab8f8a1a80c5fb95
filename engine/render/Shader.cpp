/*
 * Keeps one process-wide table of shaders by name and one queue of warm-up requests, both guarded
 * by the same mutex. The first call that needs the table builds it with the built-in shaders
 * already in place. Find and Register work on the table, while RequestWarmup appends to the queue
 * until TakeWarmupRequests empties it.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/math/Colors.h"

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator std::less<> lets Find search with a string_view without building
    // a std::string.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::vector<Shader::WarmupRequest> warmups;

    // Takes no lock: it runs while the static in GetRegistry is initialised, and C++ makes other
    // threads wait until that is done.
    Registry() {
        const TextureSlot noTexture{};
        Add(std::string(Shader::kStandard), {{"_Color", kColorWhite},
                                             {"_MainTex", noTexture},
                                             {"_EmissionColor", kColorBlack},
                                             {"_Glossiness", 0.5f},
                                             {"_Metallic", 0.0f}});
        Add(std::string(Shader::kSpritesDefault), {{"_Color", kColorWhite}, {"_MainTex", noTexture}});
        Add(std::string(Shader::kUnlitColor), {{"_Color", kColorWhite}});
        Add(std::string(Shader::kSkyboxProcedural), {{"_SkyTint", Color{0.5f, 0.5f, 0.5f, 1.0f}},
                                                     {"_GroundColor", Color{0.37f, 0.35f, 0.34f, 1.0f}},
                                                     {"_Exposure", 1.3f},
                                                     {"_SunSize", 0.04f}});
    }

    void Add(std::string name, std::vector<ShaderProperty> properties) {
        // The name is copied here because the next line still needs it as the key.
        auto shader = std::make_shared<Shader>(name, std::move(properties));
        shaders.emplace(std::move(name), std::move(shader));
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : name(std::move(name)), properties(std::move(properties)) {}

const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    auto it = std::find_if(properties.begin(), properties.end(),
                           [&](const ShaderProperty& p) { return p.name == propertyName; });
    // Points into this shader's own list, so the result must not outlive the shader.
    return it == properties.end() ? nullptr : &*it;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.shaders.find(name);
    return it == registry.shaders.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return nullptr;
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Look-up and insertion are one step under the lock, so two threads registering the same name
    // both get the same shader back.
    auto [it, added] = registry.shaders.emplace(shader->Name(), shader);
    return it->second;
}

void Shader::WarmupAllShaders() {
    // The empty braces make a request with a null shader and no keywords.
    RequestWarmup({});
}

void Shader::RequestWarmup(WarmupRequest request) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.warmups.push_back(std::move(request));
}

std::vector<Shader::WarmupRequest> Shader::WarmupRequests() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Returns a copy made under the lock; the queue keeps its requests.
    return registry.warmups;
}

std::vector<Shader::WarmupRequest> Shader::TakeWarmupRequests() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Reading and emptying happen under one lock, so a request added by another thread is neither
    // lost nor handed over twice.
    return std::exchange(registry.warmups, {});
}

}  // namespace engine
