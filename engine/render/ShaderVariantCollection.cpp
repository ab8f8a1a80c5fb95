/*
 * Gathers distinct shader variants and queues a warm-up request for each when asked.
 */
#include "engine/render/ShaderVariantCollection.h"

#include <algorithm>
#include <utility>

namespace engine {

void ShaderVariantCollection::Add(Variant variant) {
    if (!variant.shader) return;
    // Sorted so that {B, A} and {A, B} compare equal below and count as one variant.
    std::sort(variant.keywords.begin(), variant.keywords.end());
    const bool known = std::any_of(variants.begin(), variants.end(), [&](const Variant& v) {
        return v.shader == variant.shader && v.keywords == variant.keywords;
    });
    if (!known) variants.push_back(std::move(variant));
}

void ShaderVariantCollection::WarmUp() {
    // This only queues the requests, and a second call queues them again.
    for (const Variant& v : variants) Shader::RequestWarmup({v.shader, v.keywords});
    warmedUp = true;
}

}  // namespace engine
