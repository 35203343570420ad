#include "kernel/mesh_closure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/mesh_faces.h"
#include "kernel/mesh_object.h"
#include "kernel/point_key.h"

namespace {

// VectorsEqual's distance, as the cell size of the search for points that near.
constexpr double kNear = 0.0001;

// An edge as the places of its ends, the smaller in the high half.
using Edge = std::uint64_t;

Edge EdgeOf(std::uint32_t a, std::uint32_t b) { return std::uint64_t{std::min(a, b)} << 32 | std::max(a, b); }

// Each point's place: the points that lie on one spot share a number. -0 and 0 are one
// coordinate.
std::vector<std::uint32_t> ExactPlaces(const std::vector<Vector3>& points) {
  std::vector<PointKey> keys(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3 p = points[i];
    keys[i] = KeyOf({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f});
  }
  std::vector<std::uint32_t> order(points.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  std::vector<std::uint32_t> places(points.size());
  std::uint32_t place = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (k > 0 && keys[order[k]] != keys[order[k - 1]]) ++place;
    places[order[k]] = place;
  }
  return places;
}

// The edges shared by an odd number of faces, each once: those that border a hole.
std::vector<Edge> OddEdges(std::vector<Edge> edges) {
  std::sort(edges.begin(), edges.end());
  std::vector<Edge> odd;
  for (std::size_t k = 0; k < edges.size();) {
    std::size_t end = k + 1;
    while (end < edges.size() && edges[end] == edges[k]) ++end;
    if ((end - k) % 2 != 0) odd.push_back(edges[k]);
    k = end;
  }
  return odd;
}

using Cell = std::array<std::int64_t, 3>;

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    const auto u = [](std::int64_t v) { return static_cast<std::uint64_t>(v); };
    return static_cast<std::size_t>(u(c[0]) * 73856093u ^ u(c[1]) * 19349663u ^ u(c[2]) * 83492791u);
  }
};

std::int64_t CellIndex(float v) {
  const double cell = std::floor(static_cast<double>(v) / kNear);
  return std::isfinite(cell) ? static_cast<std::int64_t>(std::clamp(cell, -4e18, 4e18)) : 0;
}

// The odd edges once the places at their ends that lie closer than VectorsEqual's distance are
// joined, as points welded on reading are: a mesh made in code may repeat a point with rounding
// (the poles of a sphere, the seam of a torus). How many faces share a joined edge is odd only
// when an odd number of odd edges join in it, so these alone decide.
std::vector<Edge> OddEdgesOnceNearEndsJoin(const std::vector<Edge>& odd, const std::vector<Vector3>& points,
                                           const std::vector<std::uint32_t>& places) {
  // The spot of each place at an end of an odd edge, and the union of those that lie near.
  std::unordered_map<std::uint32_t, Vector3> spots;
  for (const Edge edge : odd) {
    spots.emplace(static_cast<std::uint32_t>(edge >> 32), Vector3{});
    spots.emplace(static_cast<std::uint32_t>(edge), Vector3{});
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto found = spots.find(places[i]);
    if (found != spots.end()) found->second = points[i];
  }
  std::unordered_map<std::uint32_t, std::uint32_t> parent;
  const auto root = [&](std::uint32_t p) {
    for (auto found = parent.find(p); found != parent.end() && found->second != p; found = parent.find(p)) p = found->second;
    return p;
  };
  // Two spots that near lie in one cell or in neighbouring ones.
  std::unordered_map<Cell, std::vector<std::uint32_t>, CellHash> cells;
  for (const auto& [place, spot] : spots) {
    parent[place] = place;
    const Cell cell = {CellIndex(spot.x), CellIndex(spot.y), CellIndex(spot.z)};
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
          if (found == cells.end()) continue;
          for (const std::uint32_t other : found->second) {
            if (VectorsEqual(spot, spots[other])) parent[root(place)] = root(other);
          }
        }
      }
    }
    cells[cell].push_back(place);
  }
  std::vector<Edge> joined;
  for (const Edge edge : odd) {
    const std::uint32_t a = root(static_cast<std::uint32_t>(edge >> 32));
    const std::uint32_t b = root(static_cast<std::uint32_t>(edge));
    if (a != b) joined.push_back(EdgeOf(a, b));
  }
  return OddEdges(std::move(joined));
}

}  // namespace

bool MeshIsClosed(const CMeshObject& mesh) {
  const std::vector<std::uint32_t> places = ExactPlaces(mesh.points);
  // Each edge once per face that has it.
  std::vector<Edge> edges;
  edges.reserve(mesh.faceIndices.size());
  ForEachUsableFace(mesh.points, mesh.faceIndices, mesh.faceSizes, [&](std::size_t first, std::size_t size) {
    for (std::size_t k = 0; k < size; ++k) {
      const std::uint32_t a = places[static_cast<std::size_t>(mesh.faceIndices[first + k])];
      const std::uint32_t b = places[static_cast<std::size_t>(mesh.faceIndices[first + (k + 1) % size])];
      if (a != b) edges.push_back(EdgeOf(a, b));
    }
  });
  const std::vector<Edge> odd = OddEdges(std::move(edges));
  return odd.empty() || OddEdgesOnceNearEndsJoin(odd, mesh.points, places).empty();
}
