#pragma once
// Draws the scene's UI from the engine's draw list (UiSystem::CollectDrawList) into a Dear ImGui draw
// list: images as tinted rectangles or pictures (a Filled image only its share), texts laid out with
// their rich-text styles, each clipped to its item's clip rectangle. A control's target graphic is
// tinted by the control's state: lighter under the pointer, darker pressed, faded when disabled.
// A picture the content does not have is drawn as a placeholder: its image's colour, darkened, with
// the picture's name on it, so a missing file shows where it belongs instead of a blank.
//
// A picture named after the render texture a camera draws into (the minimap's "Minimap") shows what
// that camera drew this frame: the UI names pictures only, and this is how a HUD corner shows a
// camera's view without the UI knowing of cameras.

#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/ScreenSpace.h"
#include "app/desktop/TextLayout.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

struct ImDrawList;

namespace engine {
struct UiDrawItem;
}

namespace game {

class TextureCache;
class UiFonts;

// A part of a picture: where it goes on the screen and which part of the texture it shows.
struct PicturePart {
    PixelRect rect;
    engine::Vector2 uvMin{0.0f, 1.0f};  // the texture coordinate at rect.min (top-left)
    engine::Vector2 uvMax{1.0f, 0.0f};  // at rect.max (bottom-right); textures are stored bottom row first
    friend bool operator==(const PicturePart&, const PicturePart&) = default;
};

// A picture part turned about its centre: its corners clockwise from the top-left one as drawn
// unturned (top-left, top-right, bottom-right, bottom-left), with their texture coordinates.
struct TurnedQuad {
    engine::Vector2 corners[4];
    engine::Vector2 uvs[4];
};

class UiDrawer {
public:
    UiDrawer(TextureCache& textures, const UiFonts& fonts) : textures(textures), fonts(fonts) {}

    // One frame's UI; the large pictures it does not show are freed (TextureCache::SweepSprites).
    void Draw(ImDrawList& list, const std::vector<engine::UiDrawItem>& items, float screenHeight);
    // The cameras' pictures of this frame by their render textures' names (GL textures).
    void SetCameraPictures(std::unordered_map<std::string, unsigned int> pictures) {
        cameraPictures = std::move(pictures);
    }

    // The share of a Filled image shown, from its start edge (left or bottom; right or top when
    // fromEnd), for a rectangle in top-left, y-down pixels.
    static PicturePart FillPart(const PixelRect& rect, engine::Image::FillMethod method, bool fromEnd,
                                float amount);
    // The part turned degrees clockwise on the screen (top-left, y-down pixels).
    static TurnedQuad Turned(const PicturePart& part, float degrees);
    // The colour a control's target graphic is multiplied by in each state.
    static engine::Color StateTint(engine::Selectable::State state);
    // The box round a text item's laid-out lines as they are drawn, in the engine's bottom-left, y-up
    // pixels; lines that run past the item's rectangle are included, the clip is not applied. Zero
    // size for an empty text.
    static engine::UiRect TextBounds(const UiFonts& fonts, const engine::UiDrawItem& item);

private:
    void DrawImage(ImDrawList& list, const engine::UiDrawItem& item, const PixelRect& rect,
                   const engine::Color& color);
    void DrawText(ImDrawList& list, const engine::UiDrawItem& item, const PixelRect& rect,
                  const engine::Color& color);
    static TextBlock LayOutText(const UiFonts& fonts, const engine::UiDrawItem& item, engine::Vector2 size,
                                const engine::Color& color);
    void DrawPlaceholder(ImDrawList& list, const PixelRect& rect, const engine::Color& color,
                         const std::string& name);

    TextureCache& textures;
    const UiFonts& fonts;
    std::unordered_map<std::string, unsigned int> cameraPictures;
};

// Colour helpers shared by the UI and the overlays.
unsigned int PackColor(const engine::Color& color);
engine::Color Multiply(const engine::Color& a, const engine::Color& b);

}  // namespace game
