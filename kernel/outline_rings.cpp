#include "kernel/outline_rings.h"
#include "kernel/polygon_triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>

float SignedArea(std::span<const Vector3> ring, Vector3 axis) {
  Vector3 sum{0.0f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < ring.size(); ++i) sum = VecAdd(sum, VecCross(ring[i], ring[(i + 1) % ring.size()]));
  return VecDot(sum, axis);
}

bool RingSurrounds(std::span<const Vector3> ring, Vector3 point, Vector3 axis) {
  // Two directions across the axis: the crossing count in that plane.
  const Vector3 helper = std::fabs(axis.x) < 0.5f ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{0.0f, 1.0f, 0.0f};
  const Vector3 u = VecCross(axis, helper);
  const Vector3 v = VecCross(axis, u);
  const float pu = VecDot(point, u), pv = VecDot(point, v);
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const float au = VecDot(ring[i], u), av = VecDot(ring[i], v);
    const float bu = VecDot(ring[j], u), bv = VecDot(ring[j], v);
    if ((av > pv) != (bv > pv) && pu < (bu - au) * (pv - av) / (bv - av) + au) inside = !inside;
  }
  return inside;
}

std::vector<bool> OrientNestedRings(std::vector<std::vector<Vector3>>& rings, Vector3 axis, bool* outerTurn) {
  const std::size_t count = rings.size();
  const auto usable = [&](std::size_t i) { return rings[i].size() >= 3; };
  std::vector<bool> odd(count, false), turns(count, false), flipped(count, false);
  for (std::size_t p = 0; p < count; ++p) {
    if (!usable(p)) continue;
    turns[p] = SignedArea(rings[p], axis) > 0.0f;
    for (std::size_t q = 0; q < count; ++q) {
      if (q != p && usable(q) && RingSurrounds(rings[q], rings[p][0], axis)) odd[p] = !odd[p];
    }
  }
  const auto first = std::find_if(rings.begin(), rings.end(), [](const auto& ring) { return ring.size() >= 3; });
  const std::size_t f = static_cast<std::size_t>(first - rings.begin());
  *outerTurn = f < count && turns[f] != odd[f];
  for (std::size_t p = 0; p < count; ++p) {
    flipped[p] = usable(p) && turns[p] != (*outerTurn != odd[p]);
    if (flipped[p]) std::reverse(rings[p].begin(), rings[p].end());
  }
  return flipped;
}

void StartAtSharpestTurn(std::vector<Vector3>* ring, Vector3 axis) {
  const std::size_t n = ring->size();
  if (n < 3) return;
  std::size_t best = 0;
  float most = -1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 p0 = (*ring)[i], p1 = (*ring)[(i + 1) % n], p2 = (*ring)[(i + 2) % n];
    const float turn = std::fabs(VecDot(VecCross(VecSub(p1, p0), VecSub(p1, p2)), axis));
    if (turn > most) most = turn, best = i;
  }
  std::rotate(ring->begin(), ring->begin() + static_cast<std::ptrdiff_t>(best), ring->end());
}

namespace {

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Twice the area of the triangle, in double: the float differences and their products are exact
// there, so corners in line give exactly zero.
double TwiceArea(Vector3 a, Vector3 b, Vector3 c) {
  const double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
  const double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
  const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Whether m lies strictly between a and b on their line.
bool Between(Vector3 m, Vector3 a, Vector3 b) {
  const auto dot = [](Vector3 p, Vector3 q, Vector3 r) {
    return (double(q.x) - p.x) * (double(r.x) - p.x) + (double(q.y) - p.y) * (double(r.y) - p.y) +
           (double(q.z) - p.z) * (double(r.z) - p.z);
  };
  return dot(a, m, b) > 0.0 && dot(b, m, a) > 0.0 && !Same(m, a) && !Same(m, b);
}

// Triangles of corners in line taken out of the triangulation: one with two corners alike is
// dropped, its other two edges being each other's reverse; one with a corner between the other two
// gives way to the triangle across its long side, split at that corner. A flat triangle whose long
// side is a ring edge stays: nothing lies across it.
void SplitFlatTriangles(std::vector<Vector3>* corners) {
  std::vector<Vector3>& c = *corners;
  const std::size_t count = c.size() / 3;
  std::vector<std::array<Vector3, 3>> triangles(count);
  for (std::size_t t = 0; t < count; ++t) triangles[t] = {c[3 * t], c[3 * t + 1], c[3 * t + 2]};
  std::vector<bool> live(count, true);
  // Directed edges by their corners' values, to the triangle that runs them.
  std::map<std::pair<std::array<float, 3>, std::array<float, 3>>, std::size_t> edges;
  const auto key = [](Vector3 a, Vector3 b) {
    return std::pair{std::array<float, 3>{a.x, a.y, a.z}, std::array<float, 3>{b.x, b.y, b.z}};
  };
  const auto enter = [&](std::size_t t) {
    for (int k = 0; k < 3; ++k) edges[key(triangles[t][k], triangles[t][(k + 1) % 3])] = t;
  };
  const auto leave = [&](std::size_t t) {
    for (int k = 0; k < 3; ++k) {
      const auto found = edges.find(key(triangles[t][k], triangles[t][(k + 1) % 3]));
      if (found != edges.end() && found->second == t) edges.erase(found);
    }
    live[t] = false;
  };
  for (std::size_t t = 0; t < count; ++t) enter(t);
  std::vector<std::size_t> work;
  for (std::size_t t = 0; t < count; ++t) work.push_back(t);
  // Each split takes out a flat triangle and adds two; the new ones are flat only where the far
  // corner is in line too, which the rings' points bound.
  for (std::size_t budget = 4 * count + 16; !work.empty() && budget > 0; --budget) {
    const std::size_t t = work.back();
    work.pop_back();
    if (!live[t] || TwiceArea(triangles[t][0], triangles[t][1], triangles[t][2]) != 0.0) continue;
    const std::array<Vector3, 3> flat = triangles[t];
    if (Same(flat[0], flat[1]) || Same(flat[1], flat[2]) || Same(flat[2], flat[0])) {
      leave(t);
      continue;
    }
    int middle = 0;
    while (middle < 3 && !Between(flat[middle], flat[(middle + 1) % 3], flat[(middle + 2) % 3])) ++middle;
    if (middle == 3) continue;
    const Vector3 m = flat[middle], x = flat[(middle + 1) % 3], y = flat[(middle + 2) % 3];
    const auto across = edges.find(key(y, x));
    if (across == edges.end()) continue;
    const std::size_t n = across->second;
    const std::array<Vector3, 3> other = triangles[n];
    int at = 0;
    while (!(Same(other[at], y) && Same(other[(at + 1) % 3], x))) ++at;
    const Vector3 z = other[(at + 2) % 3];
    leave(t);
    leave(n);
    triangles[t] = {y, m, z};
    triangles[n] = {m, x, z};
    live[t] = live[n] = true;
    enter(t);
    enter(n);
    work.push_back(t);
    work.push_back(n);
  }
  c.clear();
  for (std::size_t t = 0; t < count; ++t) {
    if (live[t]) c.insert(c.end(), triangles[t].begin(), triangles[t].end());
  }
}

}  // namespace

std::vector<Vector3> TriangulateOutlines(std::vector<std::vector<Vector3>> outlines, Vector3 normal,
                                         LevelCorners level) {
  std::vector<Vector3> corners;
  bool outerTurn = false;
  OrientNestedRings(outlines, normal, &outerTurn);
  std::vector<int> sizes;
  std::vector<const Vector3*> rings;
  for (std::vector<Vector3>& outline : outlines) {
    if (outline.empty()) continue;
    if (rings.empty()) StartAtSharpestTurn(&outline, normal);
    sizes.push_back(static_cast<int>(outline.size()));
    rings.push_back(outline.data());
  }
  if (rings.empty()) return corners;
  TriangulatePolygons(static_cast<int>(rings.size()), sizes.data(), rings.data(),
                      [&](Vector3 tip, Vector3 next, Vector3 previous) {
                        corners.insert(corners.end(), {tip, next, previous});
                      },
                      level);
  SplitFlatTriangles(&corners);
  return corners;
}
