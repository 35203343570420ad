#pragma once

// Checks of a triangle surface that should close a solid, computed apart from the code that made
// it: every edge shared by exactly two triangles running it in opposite directions, and the
// signed volume in double.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/vector3.h"

// The directed edges that have no partner running the other way, plus those used more than once,
// with points that are equal counted as one, as a reader of triangle files welds them; a triangle
// on one point twice is left out, as such a reader drops it (its other two edges run along each
// other both ways).
inline int OpenEdges(std::span<const Vector3> points, std::span<const std::int32_t> triangles) {
  // Equal points share a number (whatever the sign of a zero), an edge is a pair of numbers:
  // exported files hold hundreds of thousands of edges.
  using Key = std::array<float, 3>;
  struct KeyHash {
    std::size_t operator()(const Key& p) const {
      const std::hash<float> h;
      return h(p[0]) ^ (h(p[1]) * 31) ^ (h(p[2]) * 961);
    }
  };
  std::unordered_map<Key, std::uint64_t, KeyHash> numbers;
  const auto number = [&](std::int32_t i) {
    const Vector3 p = points[static_cast<std::size_t>(i)];
    return numbers.try_emplace(Key{p.x, p.y, p.z}, numbers.size()).first->second;
  };
  std::vector<std::uint64_t> edges;
  edges.reserve(triangles.size());
  for (std::size_t f = 0; f + 2 < triangles.size(); f += 3) {
    const std::uint64_t corners[3] = {number(triangles[f]), number(triangles[f + 1]), number(triangles[f + 2])};
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) continue;
    for (int k = 0; k < 3; ++k) edges.push_back(corners[k] << 32 | corners[(k + 1) % 3]);
  }
  std::sort(edges.begin(), edges.end());
  const auto uses = [&](std::uint64_t edge) {
    const auto range = std::equal_range(edges.begin(), edges.end(), edge);
    return range.second - range.first;
  };
  int open = 0;
  for (std::size_t i = 0; i < edges.size();) {
    const auto count = uses(edges[i]);
    if (count != 1 || uses(edges[i] << 32 | edges[i] >> 32) != 1) ++open;
    i += static_cast<std::size_t>(count);
  }
  return open;
}

// Whether the triangle covers nothing: its corners are in line, exactly as their floats give them
// (in double, where their differences and products are exact).
inline bool CoversNothing(Vector3 a, Vector3 b, Vector3 c) {
  const double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
  const double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
  return e1[1] * e2[2] == e1[2] * e2[1] && e1[2] * e2[0] == e1[0] * e2[2] && e1[0] * e2[1] == e1[1] * e2[0];
}

// The volume the triangles enclose, positive when they face out.
inline double SignedVolume(std::span<const Vector3> points, std::span<const std::int32_t> triangles) {
  double sum = 0;
  for (std::size_t f = 0; f + 2 < triangles.size(); f += 3) {
    const Vector3 a = points[static_cast<std::size_t>(triangles[f])];
    const Vector3 b = points[static_cast<std::size_t>(triangles[f + 1])];
    const Vector3 c = points[static_cast<std::size_t>(triangles[f + 2])];
    sum += double{a.x} * (double{b.y} * c.z - double{b.z} * c.y) - double{a.y} * (double{b.x} * c.z - double{b.z} * c.x) +
           double{a.z} * (double{b.x} * c.y - double{b.y} * c.x);
  }
  return sum / 6;
}

// The area a closed profile's curve encloses in the x-y plane, counter-clockwise positive: the
// uniform cubic B-spline of its points sampled in double at the steps per span, or its polygon
// for 0 steps.
inline double ClosedCurveArea(std::span<const Vector3> points, int steps) {
  const std::size_t n = points.size();
  std::vector<std::pair<double, double>> ring;
  if (steps <= 0) {
    for (const Vector3& p : points) ring.emplace_back(p.x, p.y);
  } else {
    for (std::size_t span = 0; span < n; ++span) {
      for (int s = 0; s < steps; ++s) {
        const double t = double(s) / steps;
        const double w[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                             (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
        double x = 0, y = 0;
        for (std::size_t k = 0; k < 4; ++k) {
          const Vector3& p = points[(span + n - 1 + k) % n];
          x += w[k] * p.x;
          y += w[k] * p.y;
        }
        ring.emplace_back(x, y);
      }
    }
  }
  double twice = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const auto& [ax, ay] = ring[i];
    const auto& [bx, by] = ring[(i + 1) % ring.size()];
    twice += ax * by - bx * ay;
  }
  return twice / 2;
}
