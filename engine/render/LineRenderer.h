#pragma once
// A flat line through points, facing the camera, with a width and colour at its start and end
// (blended along it) times its material's colour. Points are world positions, or positions in the
// entity's own space when UseWorldSpace is off.

#include <cstddef>
#include <vector>

#include "engine/math/Colors.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    LineRenderer();

    std::size_t PositionCount() const { return positions.size(); }
    // Keeps the first points; new ones start at the origin.
    void SetPositionCount(std::size_t count) { positions.resize(count, kVectorZero); }
    // An index past the count is ignored (and reads the origin).
    void SetPosition(std::size_t index, const Vector3& position);
    Vector3 GetPosition(std::size_t index) const;
    const std::vector<Vector3>& Positions() const { return positions; }
    void SetPositions(std::vector<Vector3> value) { positions = std::move(value); }

    float StartWidth() const { return startWidth; }  // metres
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }  // metres
    void SetEndWidth(float value) { endWidth = value; }
    void SetWidth(float value) { startWidth = endWidth = value; }
    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }
    const Color& EndColor() const { return endColor; }
    void SetEndColor(const Color& value) { endColor = value; }
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    // Joins the last point back to the first.
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // The points in world space, as drawn.
    std::vector<Vector3> WorldPositions() const;
    // The box around the points, grown by half the wider width.
    Bounds WorldBounds() const override;

private:
    std::vector<Vector3> positions;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = kColorWhite;
    Color endColor = kColorWhite;
    bool useWorldSpace = true;
    bool loop = false;
};

}  // namespace engine
