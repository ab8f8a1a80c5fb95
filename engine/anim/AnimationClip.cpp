/*
 * Turns a track's key lists into a pose. Sample evaluates the three lists separately at one time,
 * each falling back on the matching part of the pose passed in, and LastPose reads the end of each
 * list, which Animator uses as the starting pose on later cycles of a loop. The lists must already
 * be in ascending time, since nothing is sorted or checked here.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

#include "engine/math/Interpolation.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
    return Lerp(a, b, t);
}
Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
    return Slerp(a, b, t);
}

// The interpolated value of keys at time; before the first key it runs from `before` at time 0.
template <class Key, class Value>
Value SampleKeys(const std::vector<Key>& keys, float time, const Value& before) {
    if (keys.empty()) return before;
    // The first key strictly after time; the segment ends there.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // Past the last key its value holds, and next must not be dereferenced.
    if (next == keys.end()) return keys.back().value;
    const float startTime = next == keys.begin() ? 0.0f : std::prev(next)->time;
    const Value& startValue = next == keys.begin() ? before : std::prev(next)->value;
    const float span = next->time - startTime;
    // Only a negative time with a first key at or below 0 gets here; it must not reach the
    // division.
    if (span <= 0.0f) return next->value;
    // Keys at 1 s and 3 s sampled at 1.5 s give t = 0.25.
    return Blend(startValue, next->value, (time - startTime) / span);
}

// A key counts from its exact time on, and of several keys at one time the last wins.
bool SampleSteps(const std::vector<ActiveKey>& keys, float time, bool before) {
    bool value = before;
    for (const ActiveKey& key : keys) {
        if (key.time > time) break;
        value = key.value;
    }
    return value;
}

}  // namespace

AnimationTrack AnimationTrack::MoveTo(std::string path, const Vector3& localPosition, float seconds) {
    AnimationTrack track;
    track.path = std::move(path);
    track.positionKeys.push_back({seconds, localPosition});
    return track;
}

AnimationTrack AnimationTrack::RotateTo(std::string path, const Quaternion& localRotation, float seconds) {
    AnimationTrack track;
    track.path = std::move(path);
    track.rotationKeys.push_back({seconds, localRotation});
    return track;
}

TrackPose AnimationTrack::Sample(float time, const TrackPose& from) const {
    return {SampleKeys(positionKeys, time, from.position), SampleKeys(rotationKeys, time, from.rotation),
            SampleSteps(activeKeys, time, from.active)};
}

TrackPose AnimationTrack::LastPose(const TrackPose& from) const {
    return {positionKeys.empty() ? from.position : positionKeys.back().value,
            rotationKeys.empty() ? from.rotation : rotationKeys.back().value,
            activeKeys.empty() ? from.active : activeKeys.back().value};
}

}  // namespace engine
