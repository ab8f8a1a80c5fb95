#pragma once
// A list of shader variants (a shader and a set of keywords) to compile ahead of their first use.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class ShaderVariantCollection {
public:
    struct Variant {
        std::shared_ptr<Shader> shader;
        std::vector<std::string> keywords;
    };

    // A variant of a null shader is not added; adding one twice keeps one.
    void Add(Variant variant);
    const std::vector<Variant>& Variants() const { return variants; }
    std::size_t VariantCount() const { return variants.size(); }

    // Asks for every variant of the collection to be compiled now (see Shader::WarmupRequests).
    void WarmUp();
    bool IsWarmedUp() const { return warmedUp; }

private:
    std::vector<Variant> variants;
    bool warmedUp = false;
};

}  // namespace engine
