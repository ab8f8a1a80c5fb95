#pragma once
// Keyframed local placement of entities under an animated one. A track names one entity by a path of
// child names from the animator's entity and holds keys of its local position, local rotation and
// active flag, each list in ascending time. Positions and rotations are interpolated between keys
// (rotations along the shorter arc, so a turn of more than 180 degrees needs a key in between); the
// active flag steps at each key.
//
// Before a track's first key the value blends from the pose the entity had when its state began, so a
// single key at the end of the clip is a pose target: "raise the arm to 80 degrees over 1.5 seconds"
// from wherever it stands. On the later cycles of a looping clip that blend starts from the last key.

#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

struct PositionKey {
    float time = 0.0f;  // s from the start of the clip
    Vector3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;  // s
    Quaternion value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ActiveKey {
    float time = 0.0f;  // s
    bool value = true;
};

// What a track sets on its entity; a list without keys leaves that part alone.
struct TrackPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = true;
};

struct AnimationTrack {
    // Child names joined by "/" ("Arm" or "Post/Arm"); empty for the animator's own entity.
    std::string path;
    std::vector<PositionKey> positionKeys;
    std::vector<RotationKey> rotationKeys;
    std::vector<ActiveKey> activeKeys;

    // A track that carries its entity from its present placement to the given one in seconds.
    static AnimationTrack MoveTo(std::string path, const Vector3& localPosition, float seconds);
    static AnimationTrack RotateTo(std::string path, const Quaternion& localRotation, float seconds);

    // The placement at time seconds into the clip; before the first key of a list the value blends
    // from (or, for the active flag, stays at) the matching part of from.
    TrackPose Sample(float time, const TrackPose& from) const;
    // The pose of the last key of each list, and from's value where a list has no keys.
    TrackPose LastPose(const TrackPose& from) const;
};

struct AnimationClip {
    float duration = 1.0f;  // s; a looping clip must be longer than 0
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace engine
