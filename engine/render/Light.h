#pragma once
// A light: the sun (directional, along its entity's forward), a lamp (point) or a beam (spot, along
// forward). Switching it off is disabling the component.

#include "engine/core/Component.h"
#include "engine/math/Colors.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    Light() = default;
    explicit Light(LightType type) : type(type) {}

    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float Intensity() const { return intensity; }  // 1 is the colour as given
    void SetIntensity(float value) { intensity = value; }
    float Range() const { return range; }  // metres; point and spot lights only
    void SetRange(float value) { range = value; }
    float SpotAngle() const { return spotAngle; }  // degrees across the beam; spot lights only
    void SetSpotAngle(float value) { spotAngle = value; }
    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }

    // Where the light's rays travel (directional and spot): its entity's forward.
    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type = LightType::Point;
    Color color = kColorWhite;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
