#pragma once
// Rotations as unit quaternions, angles in degrees. A positive angle about an axis turns by the
// left-hand rule of our frame (x right, y up, z forward): +90 about up takes forward (0, 0, 1) to
// right (1, 0, 0), a clockwise turn seen from above; +90 about right takes forward to down (a nose-down
// pitch); +90 about forward takes right to up. Apply a rotation to a vector with q * v.

#include "engine/math/MathTypes.h"

namespace engine {

// Turn of angle degrees about axis; a zero axis gives the identity.
Quaternion AngleAxis(float angle, const Vector3& axis);

// Euler angles in degrees, applied z (roll) first, then x (pitch), then y (yaw): qy * qx * qz.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& angles);

// The Euler angles of q as Euler above takes them, each in [0, 360). Pitch comes out in 0..90 or
// 270..360 (a pitch of -20 reads 340). At a pitch of straight up or down, yaw and roll turn about the
// same axis; roll is then reported 0 and the whole turn as yaw.
Vector3 EulerAngles(const Quaternion& q);

// The rotation that takes forward (0, 0, 1) to forward and turns up (0, 1, 0) as close to up as
// possible. A zero forward has no direction and gives the identity. When up is zero or along forward
// the roll is undefined; the result is then the shortest turn of (0, 0, 1) onto forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);

// The shortest turn that takes direction from to direction to; identity when either is zero. Opposite
// directions turn 180 degrees about an axis at right angles to from (up when from is level).
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

// Spherical interpolation along the shorter arc, t clamped to 0..1 (Slerp) or not (SlerpUnclamped).
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);

// The angle in degrees, 0..180, of the turn from a to b.
float Angle(const Quaternion& a, const Quaternion& b);

// A step from from toward to of at most maxDegreesDelta degrees, never past to.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

// The opposite turn: Inverse(q) * q is the identity.
Quaternion Inverse(const Quaternion& q);

}  // namespace engine
