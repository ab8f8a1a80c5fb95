/*
 * Draws one frame's UI items in list order. Draw turns each item's rectangles into screen pixels,
 * settles its colour and hands it to DrawImage or DrawText; FillPart and Turned work out the
 * corners and texture coordinates of pictures. DrawText and TextBounds share LayOutText, so the
 * measured box follows the drawn lines. SetCameraPictures has to come before Draw, and Draw should
 * get all of a frame's items in one call, because it ends by sweeping large pictures not asked for
 * since the last sweep.
 */
#include "app/desktop/UiDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/desktop/RichText.h"
#include "app/desktop/TextLayout.h"
#include "app/desktop/TextureCache.h"
#include "app/desktop/UiFonts.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

ImVec2 Im(engine::Vector2 v) {
    return {v.x, v.y};
}

ImTextureID TextureId(unsigned int id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
}

}  // namespace

unsigned int PackColor(const engine::Color& c) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128. The clamp keeps a value above 1
    // from spilling into the neighbouring channel when the four are packed.
    auto byte = [](float v) { return unsigned(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

engine::Color UiDrawer::StateTint(engine::Selectable::State state) {
    switch (state) {
        case engine::Selectable::State::Normal:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case engine::Selectable::State::Highlighted:
            return {0.96f, 0.96f, 0.96f, 1.0f};
        case engine::Selectable::State::Pressed:
            return {0.78f, 0.78f, 0.78f, 1.0f};
        case engine::Selectable::State::Disabled:
            return {0.78f, 0.78f, 0.78f, 0.5f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

// Cuts the rectangle and the texture coordinates by the same share, so the picture is cropped and
// not squeezed. With x from 100 to 300 and a horizontal amount of 0.25, the start side gives x 100
// to 150 and u 0 to 0.25, and fromEnd gives x 250 to 300 and u 0.75 to 1.
PicturePart UiDrawer::FillPart(const PixelRect& rect, engine::Image::FillMethod method, bool fromEnd,
                               float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    PicturePart part{rect};
    if (method == engine::Image::FillMethod::Horizontal) {
        const float width = (rect.max.x - rect.min.x) * amount;
        if (fromEnd) {
            part.rect.min.x = rect.max.x - width;
            part.uvMin.x = 1.0f - amount;
        } else {
            part.rect.max.x = rect.min.x + width;
            part.uvMax.x = amount;
        }
        return part;
    }
    // Vertical: the bottom edge is the start; on screen it is the larger y.
    const float height = (rect.max.y - rect.min.y) * amount;
    // v is 1 at the top and 0 at the bottom, so a quarter from the top ends at v 0.75, and a
    // quarter from the bottom has v 0.25 at its upper edge.
    if (fromEnd) {
        part.rect.max.y = rect.min.y + height;
        part.uvMax.y = 1.0f - amount;
    } else {
        part.rect.min.y = rect.max.y - height;
        part.uvMin.y = amount;
    }
    return part;
}

void UiDrawer::Draw(ImDrawList& list, const std::vector<engine::UiDrawItem>& items, float screenHeight) {
    for (const engine::UiDrawItem& item : items) {
        const PixelRect clip = ScreenSpace::FromUiRect(item.clip, screenHeight);
        if (clip.max.x <= clip.min.x || clip.max.y <= clip.min.y) continue;
        engine::Color color = item.graphic->color;
        const auto* control = item.entity->GetComponent<engine::Selectable>();
        // The state tints only the graphic the control points at; another graphic on the same
        // entity keeps its own colour.
        if (control && control->targetGraphic.Get() == item.graphic)
            color = Multiply(color, StateTint(control->CurrentState()));
        // Tested after the tint. A skipped item does not ask for its picture, so a large one that
        // has faded out fully counts as not shown and can be swept.
        if (color.a <= 0.0f) continue;
        const PixelRect rect = ScreenSpace::FromUiRect(item.rect, screenHeight);
        list.PushClipRect(Im(clip.min), Im(clip.max), true);
        if (item.image) {
            DrawImage(list, item, rect, color);
        } else if (item.text) {
            DrawText(list, item, rect, color);
        }
        list.PopClipRect();
    }
    // The large pictures this frame does not show (the logo once it has gone) leave the GPU.
    textures.SweepSprites();
}

TurnedQuad UiDrawer::Turned(const PicturePart& part, float degrees) {
    // Screen pixels run y down, so a clockwise turn on the screen is a positive angle here.
    const engine::Vector2 centre = (part.rect.min + part.rect.max) * 0.5f;
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vector2 corners[4] = {part.rect.min,
                                        {part.rect.max.x, part.rect.min.y},
                                        part.rect.max,
                                        {part.rect.min.x, part.rect.max.y}};
    TurnedQuad quad;
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 d = corners[i] - centre;
        // At 90 degrees an offset of (10, 0) becomes (0, 10), from right of the centre to below
        // it. The texture coordinates are not turned: each stays with its corner, which carries
        // the picture round.
        quad.corners[i] = centre + engine::Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    quad.uvs[0] = part.uvMin;
    quad.uvs[1] = {part.uvMax.x, part.uvMin.y};
    quad.uvs[2] = part.uvMax;
    quad.uvs[3] = {part.uvMin.x, part.uvMax.y};
    return quad;
}

void UiDrawer::DrawImage(ImDrawList& list, const engine::UiDrawItem& item, const PixelRect& rect,
                         const engine::Color& color) {
    const engine::Image& image = *item.image;
    PicturePart part{rect};
    if (image.type == engine::Image::Type::Filled)
        part = FillPart(rect, image.fillMethod, image.fillFromEnd, image.FillAmount());
    // A fill of 0 ends here, before a texture is looked up.
    if (part.rect.max.x <= part.rect.min.x || part.rect.max.y <= part.rect.min.y) return;
    if (image.sprite.Empty()) {
        list.AddRectFilled(Im(part.rect.min), Im(part.rect.max), PackColor(color));
        return;
    }
    std::optional<unsigned int> texture;
    // The sprite's own texture wins, then a camera's picture, then the content, so a camera's name
    // is not reported as a missing image. Get answers with white at worst, so only a name can end
    // in the placeholder.
    if (image.sprite.texture) {
        texture = textures.Get(image.sprite.texture);
    } else if (auto camera = cameraPictures.find(image.sprite.name); camera != cameraPictures.end()) {
        texture = camera->second;
    } else {
        texture = textures.Sprite(image.sprite.name);
    }
    if (texture) {
        if (image.rotation != 0.0f) {
            const TurnedQuad quad = Turned(part, image.rotation);
            list.AddImageQuad(TextureId(*texture), Im(quad.corners[0]), Im(quad.corners[1]), Im(quad.corners[2]),
                              Im(quad.corners[3]), Im(quad.uvs[0]), Im(quad.uvs[1]), Im(quad.uvs[2]),
                              Im(quad.uvs[3]), PackColor(color));
            return;
        }
        list.AddImage(TextureId(*texture), Im(part.rect.min), Im(part.rect.max), Im(part.uvMin),
                      Im(part.uvMax), PackColor(color));
        return;
    }
    DrawPlaceholder(list, part.rect, color, image.sprite.name);
}

void UiDrawer::DrawPlaceholder(ImDrawList& list, const PixelRect& rect, const engine::Color& color,
                               const std::string& name) {
    const engine::Color dark{color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, color.a};
    list.AddRectFilled(Im(rect.min), Im(rect.max), PackColor(dark));
    const engine::Color edge{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a};
    list.AddRect(Im(rect.min), Im(rect.max), PackColor(edge), 0.0f, 0, 2.0f);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name; "icons/coin" gives "coin".
    const std::string label = name.substr(name.find_last_of('/') + 1);
    ImFont* face = fonts.Face(true, false);
    const float height = rect.max.y - rect.min.y;
    // A quarter of the height, within limits: 200 gives 50, while 20 would give 5 and is raised to
    // 8.
    const float pixels = std::clamp(height * 0.25f, 8.0f, 96.0f);
    const ImVec2 size = face->CalcTextSizeA(pixels, FLT_MAX, 0.0f, label.c_str());
    const ImVec2 at{(rect.min.x + rect.max.x - size.x) * 0.5f, (rect.min.y + rect.max.y - size.y) * 0.5f};
    list.AddText(face, pixels, at, PackColor({color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, color.a}),
                 label.c_str());
}

TextBlock UiDrawer::LayOutText(const UiFonts& fonts, const engine::UiDrawItem& item, engine::Vector2 size,
                               const engine::Color& color) {
    const engine::Text& text = *item.text;
    TextStyle base;
    // The final colour is the base of the markup, and DrawText later compares each run's colour
    // with it.
    base.color = color;
    base.size = float(text.fontSize);
    const std::vector<TextRun> runs = RichText::Parse(text.text, base, text.richText);
    // Measures with the face DrawText picks for the same style; with another one, words would wrap
    // at widths that are not the drawn ones.
    const TextLayout::Measure measure = [&fonts](const std::string& s, const TextStyle& style, float pixels) {
        return fonts.Face(style.bold, style.italic)->CalcTextSizeA(pixels, FLT_MAX, 0.0f, s.c_str()).x;
    };
    return TextLayout::Layout(runs, item.scale, size, text.alignment, measure);
}

engine::UiRect UiDrawer::TextBounds(const UiFonts& fonts, const engine::UiDrawItem& item) {
    if (!item.text || item.text->text.empty()) return {item.rect.x, item.rect.y, 0.0f, 0.0f};
    const TextBlock block = LayOutText(fonts, item, item.rect.Size(), item.graphic->color);
    // With no runs the loop below would leave min and max at their FLT_MAX starting values.
    if (block.runs.empty()) return {item.rect.x, item.rect.y, 0.0f, 0.0f};
    // Run positions are from the rectangle's top-left corner, y down.
    engine::Vector2 min{FLT_MAX}, max{-FLT_MAX};
    for (const PlacedRun& run : block.runs) {
        const float height = run.style.size * item.scale * TextLayout::kLineSpacing;
        min = glm::min(min, run.position);
        max = glm::max(max, run.position + engine::Vector2{run.width, height});
    }
    // Turns y up again: for a rectangle at y 100 with height 50 the top is 150, and a run from 10
    // to 30 below it gives a box at y 120, 20 high.
    const float top = item.rect.y + item.rect.height;
    return {item.rect.x + min.x, top - max.y, max.x - min.x, max.y - min.y};
}

void UiDrawer::DrawText(ImDrawList& list, const engine::UiDrawItem& item, const PixelRect& rect,
                        const engine::Color& color) {
    if (item.text->text.empty()) return;
    const TextBlock block = LayOutText(fonts, item, rect.max - rect.min, color);
    for (const PlacedRun& run : block.runs) {
        ImFont* face = fonts.Face(run.style.bold, run.style.italic);
        // A colour from markup keeps the text's own transparency (a fading label fades its coloured words).
        engine::Color runColor = run.style.color;
        // A run in the text's own colour holds its alpha already: at 0.5 a second multiplication
        // would give 0.25. A markup colour takes on the alpha alone, not the red, green and blue
        // of a control's tint.
        if (!(run.style.color == color)) runColor.a *= color.a;
        list.AddText(face, run.style.size * item.scale, Im(rect.min + run.position), PackColor(runColor),
                     run.text.c_str(), run.text.c_str() + run.text.size());
    }
}

}  // namespace game
