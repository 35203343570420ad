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

// In double, where the float differences and their products are exact.
std::array<double, 3> Difference(Vector3 a, Vector3 b) { return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z}; }
std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
double Dot(const std::array<double, 3>& u, const std::array<double, 3>& v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// A point of a straight run sampled in float lies off the run's line by a few of its last bits:
// this far, relative to the size of its coordinates.
constexpr double kInLine = 5e-7;

// Whether m lies between a and b, on their line within float rounding.
bool InLineBetween(Vector3 m, Vector3 a, Vector3 b) {
  const std::array<double, 3> side = Difference(b, a), toM = Difference(m, a);
  const double length = std::sqrt(Dot(side, side));
  if (Same(m, a) || Same(m, b) || Dot(toM, side) <= 0.0 || Dot(Difference(m, b), side) >= 0.0) return false;
  const double size = 1.0 + std::max({std::fabs(m.x), std::fabs(m.y), std::fabs(m.z)});
  const std::array<double, 3> off = Cross(side, toM);
  return std::sqrt(Dot(off, off)) <= kInLine * size * length;
}

// Triangles of corners in line taken out of the triangulation: one with two corners alike is
// dropped, its other two edges being each other's reverse; one with a corner between the other two
// gives way to the triangle across its long side, split at that corner, which covers the two of
// them exactly. A flat triangle whose long side is a ring edge stays: nothing lies across it.
// Returns whether a triangle of corners exactly in line is left.
bool SplitFlatTriangles(std::vector<Vector3>* corners) {
  std::vector<Vector3>& c = *corners;
  const std::size_t count = c.size() / 3;
  std::vector<std::array<Vector3, 3>> triangles(count);
  for (std::size_t t = 0; t < count; ++t) triangles[t] = {c[3 * t], c[3 * t + 1], c[3 * t + 2]};
  const auto normal = [](const std::array<Vector3, 3>& t) { return Cross(Difference(t[1], t[0]), Difference(t[2], t[0])); };
  // The middle corner of a triangle in line, 3 for none: none where the triangle is wider than
  // the tolerance of its largest coordinate against its longest side, the test most take.
  const auto middleOf = [&](const std::array<Vector3, 3>& t) {
    double longest = 0.0, size = 1.0;
    for (int k = 0; k < 3; ++k) {
      const std::array<double, 3> side = Difference(t[(k + 1) % 3], t[k]);
      longest = std::max(longest, Dot(side, side));
      size = std::max({size, 1.0 + std::fabs(t[k].x), 1.0 + std::fabs(t[k].y), 1.0 + std::fabs(t[k].z)});
    }
    const std::array<double, 3> n = normal(t);
    if (Dot(n, n) > kInLine * kInLine * size * size * longest) return 3;
    int middle = 0;
    while (middle < 3 && !InLineBetween(t[middle], t[(middle + 1) % 3], t[(middle + 2) % 3])) ++middle;
    return middle;
  };
  const auto coincident = [](const std::array<Vector3, 3>& t) {
    return Same(t[0], t[1]) || Same(t[1], t[2]) || Same(t[2], t[0]);
  };
  // Most faces have none: they are left as they are.
  if (std::none_of(triangles.begin(), triangles.end(), [&](const auto& t) { return coincident(t) || middleOf(t) < 3; })) {
    return false;
  }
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
  std::vector<std::size_t> work, waiting;
  for (std::size_t t = 0; t < count; ++t) work.push_back(t);
  // Each split takes out a flat triangle and adds two; the new ones are flat only where the far
  // corner is in line too, which the rings' points bound. A flat triangle across from another
  // waits until a split changes what lies across it.
  for (std::size_t budget = 16 * count + 16; !work.empty() && budget > 0; --budget) {
    const std::size_t t = work.back();
    work.pop_back();
    if (!live[t]) continue;
    const std::array<Vector3, 3> flat = triangles[t];
    if (coincident(flat)) {
      leave(t);
      continue;
    }
    const int middle = middleOf(flat);
    if (middle == 3) continue;
    const Vector3 m = flat[middle], x = flat[(middle + 1) % 3], y = flat[(middle + 2) % 3];
    const auto across = edges.find(key(y, x));
    if (across == edges.end()) continue;
    waiting.push_back(t);
    const std::size_t n = across->second;
    const std::array<Vector3, 3> other = triangles[n];
    int at = 0;
    while (at < 3 && !(Same(other[at], y) && Same(other[(at + 1) % 3], x))) ++at;
    if (at == 3) continue;
    const Vector3 z = other[(at + 2) % 3];
    const std::array<Vector3, 3> first = {y, m, z}, second = {m, x, z};
    // The far corner in line as well, the halves would turn over: left as they are.
    const std::array<double, 3> turn = normal(other);
    if (Dot(normal(first), turn) <= 0.0 || Dot(normal(second), turn) <= 0.0) continue;
    waiting.pop_back();
    work.insert(work.end(), waiting.begin(), waiting.end());
    waiting.clear();
    leave(t);
    leave(n);
    triangles[t] = first;
    triangles[n] = second;
    live[t] = live[n] = true;
    enter(t);
    enter(n);
    work.push_back(t);
    work.push_back(n);
  }
  c.clear();
  bool flatLeft = false;
  for (std::size_t t = 0; t < count; ++t) {
    if (!live[t]) continue;
    c.insert(c.end(), triangles[t].begin(), triangles[t].end());
    const std::array<double, 3> n = normal(triangles[t]);
    flatLeft = flatLeft || Dot(n, n) == 0.0;
  }
  return flatLeft;
}

}  // namespace

std::vector<Vector3> TriangulateOutlines(std::vector<std::vector<Vector3>> outlines, Vector3 normal,
                                         LevelCorners level) {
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
  if (rings.empty()) return {};
  std::vector<Vector3> corners;
  const auto triangulate = [&](LevelCorners order) {
    corners.clear();
    TriangulatePolygons(static_cast<int>(rings.size()), sizes.data(), rings.data(),
                        [&](Vector3 tip, Vector3 next, Vector3 previous) {
                          corners.insert(corners.end(), {tip, next, previous});
                        },
                        order);
    return SplitFlatTriangles(&corners);
  };
  // Corners level in the sweep taken in the rings' order can leave a run of triangles cut flat
  // along a straight side, one across another, that no split undoes; taken along their line, none
  // is cut flat there.
  if (triangulate(level) && level == LevelCorners::kInGivenOrder) triangulate(LevelCorners::kAlongTheLine);
  return corners;
}
