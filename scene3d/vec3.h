// A point or a vector of three single-precision floats, with the few
// operations the collision tests and scene queries need. Every operation
// rounds each product and sum to single precision on its own (the build
// forbids fused multiply-adds), so results are the same on every machine.
#pragma once

#include <cmath>

struct Vec3 {
  float x, y, z;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }

inline bool HasNan(const Vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// Squared lengths up to this (compared in double) are too short to
// normalise.
constexpr double kLengthTolerance = 1e-7;

// v divided by its length; a vector too short to normalise is returned
// unchanged.
inline Vec3 GuardedNormalise(const Vec3& v) {
  const float squared = Dot(v, v);
  if (!(static_cast<double>(squared) > kLengthTolerance)) return v;
  const float length = std::sqrt(squared);
  if (length == 0.0f) return v;
  return {v.x / length, v.y / length, v.z / length};
}
