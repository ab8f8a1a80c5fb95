#include "packages/railway/TrainLook.h"

#include <algorithm>
#include <vector>

#include "engine/render/MeshLibrary.h"
#include "packages/railway/Train.h"

namespace railway {
namespace {

constexpr float kBogieHeight = 0.9f;  // m: the body sits on its bogies this high over the rails
constexpr float kRoofHeight = 0.35f;  // m
constexpr float kCouplerHeight = 0.35f;
constexpr float kProud = 0.04f;       // m the windows stand out of the body, so they are not hidden in it

}  // namespace

engine::Mesh MakeCarMesh(const TrainSettings& settings, bool locomotive) {
    const engine::Vector3 size = locomotive ? settings.locomotiveSize : settings.wagonSize;
    const float width = size.x, height = size.y, length = size.z, half = length * 0.5f;
    const engine::Color paint = locomotive ? settings.locomotiveColor : settings.wagonColor;
    const float bodyTop = std::max(height - kRoofHeight, kBogieHeight);
    const float bodyMiddle = (kBogieHeight + bodyTop) * 0.5f;
    const float bodyHeight = bodyTop - kBogieHeight;

    std::vector<engine::ColoredBox> boxes;
    boxes.push_back({{0.0f, bodyMiddle, 0.0f}, {width, bodyHeight, length}, paint});
    boxes.push_back({{0.0f, bodyTop + kRoofHeight * 0.5f, 0.0f}, {width - 0.2f, kRoofHeight, length - 0.4f},
                     settings.roofColor});
    // The windows in the upper half of the body.
    const float windowMiddle = kBogieHeight + bodyHeight * 0.68f;
    const float windowHeight = bodyHeight * 0.3f;
    if (locomotive) {
        const float cab = std::min(3.0f, length * 0.3f);
        boxes.push_back({{0.0f, windowMiddle, half - 0.4f - cab * 0.5f},
                         {width + 2.0f * kProud, windowHeight, cab},
                         settings.windowColor});
        boxes.push_back({{0.0f, windowMiddle, half + kProud * 0.5f},
                         {width - 0.6f, windowHeight * 1.2f, kProud},
                         settings.windowColor});
    } else {
        boxes.push_back({{0.0f, windowMiddle, 0.0f},
                         {width + 2.0f * kProud, windowHeight, std::max(length - 2.0f, 0.0f)},
                         settings.windowColor});
    }
    // The bogies under the body, at the points the car rests on the rails.
    const float bogie = std::max(half - settings.bogieInset, 0.0f);
    const engine::Vector3 bogieSize{width - 0.5f, kBogieHeight - 0.1f, std::min(2.6f, length * 0.3f)};
    for (float z : {bogie, -bogie}) {
        boxes.push_back({{0.0f, bogieSize.y * 0.5f + 0.1f, z}, bogieSize, settings.underframeColor});
    }
    // A coupler at each end, reaching less than halfway to the next car so the cars stay apart.
    const float reach = settings.coupling * 0.45f;
    if (reach > 0.0f) {
        for (float side : {1.0f, -1.0f}) {
            boxes.push_back({{0.0f, kBogieHeight + kCouplerHeight * 0.5f, side * (half + reach * 0.5f)},
                             {0.3f, kCouplerHeight, reach},
                             settings.underframeColor});
        }
    }
    return engine::MakeColoredBoxes(boxes, locomotive ? "Locomotive" : "Wagon");
}

}  // namespace railway
