/*
 * Builds the part's surface from a tree of render solids, then answers, point by point, whether a
 * solid's surface is the part's. The constructor walks the tree through Add. Add copies each
 * primitive's triangles into one list. Below a subtraction or intersection, it also mirrors the
 * tree as nodes, gives each solid a plan grid and collects the rims where that group's solids
 * cross. Shows and ShowsRim then evaluate a group's node tree at a point with one or two solids'
 * membership forced. Every other solid answers by an upward-ray winding count over its grid cell.
 */
#include "manufacturing/nc_part_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/render_node.h"
#include "render/render_tree_solids.h"

namespace {

using Point = NcPartSurface::Point;

Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Where a triangle's boundary meets a plane, by the signed distances of its corners: the two
// points farthest apart along direction, or false when it only touches the plane at a corner.
bool BoundaryOnPlane(const Point (&corner)[3], const double (&distance)[3], const Point& direction, Point* from,
                     Point* to) {
  // A corner in the plane adds itself, and an edge whose ends lie strictly on opposite sides adds
  // its crossing point, so a triangle not lying in the plane gives at most two points.
  Point points[4];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    if (distance[i] == 0) points[count++] = corner[i];
    if ((distance[i] < 0 && distance[j] > 0) || (distance[i] > 0 && distance[j] < 0)) {
      // t is the fraction of the way from corner i to corner j where the distance reaches zero:
      // distances -1 and 3 give t = 0.25.
      const double t = distance[i] / (distance[i] - distance[j]);
      points[count++] = {corner[i][0] + t * (corner[j][0] - corner[i][0]), corner[i][1] + t * (corner[j][1] - corner[i][1]),
                         corner[i][2] + t * (corner[j][2] - corner[i][2])};
    }
  }
  // Fewer than two points means the triangle touches the plane at a single corner, or misses it.
  if (count < 2) return false;
  const auto along = [&](const Point& p) { return Dot(p, direction); };
  *from = *std::min_element(points, points + count, [&](const Point& a, const Point& b) { return along(a) < along(b); });
  *to = *std::max_element(points, points + count, [&](const Point& a, const Point& b) { return along(a) < along(b); });
  // Two points at the same place along direction give no segment.
  return along(*to) > along(*from);
}

// The signed distances (unscaled) of the corners of t from the plane of u; false when t lies
// wholly on one side or in the plane, or u has no plane.
bool Distances(const NcPartSurface::Triangle& t, const NcPartSurface::Triangle& u, Point* normal,
               double (&distance)[3]) {
  *normal = Cross(Minus(u.corner[1], u.corner[0]), Minus(u.corner[2], u.corner[0]));
  // A triangle u with collinear corners has a zero normal and so no plane.
  if (Dot(*normal, *normal) == 0) return false;
  bool below = false, above = false, on = false;
  for (int i = 0; i < 3; ++i) {
    distance[i] = Dot(*normal, Minus(t.corner[i], u.corner[0]));
    below = below || distance[i] < 0;
    above = above || distance[i] > 0;
    on = on || distance[i] == 0;
  }
  if (below && above) return true;
  // Touching the plane from one side, or lying in it.
  return (below || above) && on;
}

// The segment along which two triangles cross; false where they do not, or lie in one plane.
bool Crossing(const NcPartSurface::Triangle& t, const NcPartSurface::Triangle& u, Point* from, Point* to) {
  Point normalT, normalU;
  double distanceT[3], distanceU[3];
  // Each triangle must reach the other's plane; distanceT holds t's corners measured from u's
  // plane, and distanceU holds u's corners from t's plane.
  if (!Distances(t, u, &normalU, distanceT) || !Distances(u, t, &normalT, distanceU)) return false;
  // The planes meet along this direction, which is zero when the normals are parallel.
  const Point direction = Cross(normalT, normalU);
  if (Dot(direction, direction) == 0) return false;
  Point t0, t1, u0, u1;
  if (!BoundaryOnPlane(t.corner, distanceT, direction, &t0, &t1) ||
      !BoundaryOnPlane(u.corner, distanceU, direction, &u0, &u1)) {
    return false;
  }
  *from = Dot(t0, direction) >= Dot(u0, direction) ? t0 : u0;
  *to = Dot(t1, direction) <= Dot(u1, direction) ? t1 : u1;
  // from is the later start and to the earlier end of the two triangles' intervals on the common
  // line, so intervals that only touch or do not overlap give false.
  return Dot(*to, direction) > Dot(*from, direction);
}

// Whether the upward ray from p meets the triangle above p; its sign counts the crossing as a way
// out through a face looking up (+1) or in through one looking down (-1). Points on an edge
// belong to one of the two triangles that share it, as in scan conversion.
int CrossingAbove(const NcPartSurface::Triangle& t, const Point& p) {
  const Point* a = &t.corner[0];
  const Point* b = &t.corner[1];
  const Point* c = &t.corner[2];
  // Twice the signed area of the triangle's plan, positive when its corners run anticlockwise seen
  // from above; a triangle standing upright has no plan and no vertical ray crosses it.
  const double area = ((*b)[0] - (*a)[0]) * ((*c)[1] - (*a)[1]) - ((*b)[1] - (*a)[1]) * ((*c)[0] - (*a)[0]);
  if (area == 0) return 0;
  // With corners anticlockwise seen from outside, an anticlockwise plan is a face looking up,
  // where the ray leaves the solid.
  const int sign = area > 0 ? 1 : -1;
  // Swapping b and c makes the plan anticlockwise, so each edge test below takes the inside to lie
  // on its left.
  if (area < 0) std::swap(b, c);
  const Point* v[3] = {a, b, c};
  double weight[3];
  for (int i = 0; i < 3; ++i) {
    const Point& from = *v[(i + 1) % 3];
    const Point& to = *v[(i + 2) % 3];
    const double dx = to[0] - from[0], dy = to[1] - from[1];
    // e is twice the plan area of p with the edge opposite v[i], that is v[i]'s unnormalised
    // barycentric weight; it is negative when p lies right of that edge, outside.
    const double e = dx * (p[1] - from[1]) - dy * (p[0] - from[0]);
    // A p on an edge counts only if that edge runs down in y, or along +x when level; the plan
    // neighbour across the edge runs it the other way, so one of the two takes p and the other
    // does not.
    if (e < 0 || (e == 0 && !(dy < 0 || (dy == 0 && dx > 0)))) return 0;
    weight[i] = e;
  }
  const double sum = weight[0] + weight[1] + weight[2];
  // The weights sum to twice the plan area; a non-positive sum would make the division below
  // meaningless.
  if (sum <= 0) return 0;
  // The face's height over p's plan position, interpolated by the weights, which follow v and so
  // match b and c even after the swap; corners all at z 5 give 5 for any p inside.
  const double z = (weight[0] * (*a)[2] + weight[1] * (*b)[2] + weight[2] * (*c)[2]) / sum;
  return z > p[2] ? sign : 0;
}

// The cell of a position along an axis of cells of the size from origin, the nearest one for a
// position outside them.
int CellOf(double v, double origin, double size, int cells) {
  // Example: v 2.5, origin 0, size 1 and 2 cells give floor 2.5 = 2, clamped to cell 1, so a
  // position on the far edge of the box falls in the last cell, not one past it.
  return static_cast<int>(std::clamp(std::floor((v - origin) / size), 0.0, static_cast<double>(cells - 1)));
}

}  // namespace

// Counting first lets triangles_ be reserved once before Gather pushes every triangle.
NcPartSurface::NcPartSurface(const RenderSolid& part, double xStep, double yStep) {
  std::size_t count = 0;
  const auto countTriangles = [&](const auto& self, const RenderSolid& node) -> void {
    count += node.triangles.size();
    for (const RenderSolid& child : node.children) self(self, child);
  };
  countTriangles(countTriangles, part);
  triangles_.reserve(count);
  // The root lies outside any group, so Add starts with group -1.
  Add(part, -1, xStep, yStep);
}

void NcPartSurface::Gather(const RenderSolid& node, double xStep, double yStep) {
  for (const std::array<Vector3, 3>& t : node.triangles) {
    Triangle triangle;
    // Plan coordinates go from grid steps to millimetres; heights are kept as they are.
    for (int k = 0; k < 3; ++k) triangle.corner[k] = {t[k].x * xStep, t[k].y * yStep, double(t[k].z)};
    // The solid is pushed only after Gather, so solids_.size() is already the index it will get.
    triangle.solid = static_cast<int>(solids_.size());
    triangles_.push_back(triangle);
  }
  for (const RenderSolid& child : node.children) Gather(child, xStep, yStep);
}

int NcPartSurface::Add(const RenderSolid& node, int group, double xStep, double yStep) {
  const std::uint8_t operation = node.operation;
  if (operation == CRenderNode::kPrimitive || operation == CRenderNode::kUnionOfPieces) {
    // The pieces of one object cross rays together: one solid.
    Solid solid;
    solid.group = group;
    solid.first = triangles_.size();
    Gather(node, xStep, yStep);
    solid.end = triangles_.size();
    // Only a group's solids are asked what they contain.
    if (group >= 0) IndexSolid(solid);
    solids_.push_back(std::move(solid));
    // Outside a group a solid gets no node: Shows answers true for it without evaluating anything.
    if (group < 0) return -1;
    nodes_.push_back({CRenderNode::kPrimitive, {}, static_cast<int>(solids_.size()) - 1});
    return static_cast<int>(nodes_.size()) - 1;
  }
  // Outside a group, any operation but subtraction and intersection only recurses, and its solids
  // stay ungrouped.
  if (group < 0 && operation != CRenderNode::kSubtraction && operation != CRenderNode::kIntersection) {
    for (const RenderSolid& child : node.children) Add(child, -1, xStep, yStep);
    return -1;
  }
  // A subtraction or intersection reached with group -1 becomes the root of a new group; every
  // solid below it, through nested operations too, takes that root's node index as its group.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({operation, {}, -1});
  for (const RenderSolid& child : node.children) {
    const int added = Add(child, group < 0 ? index : group, xStep, yStep);
    nodes_[static_cast<std::size_t>(index)].children.push_back(added);
  }
  // Rims are collected once per group, at its root, after all its solids exist and are indexed.
  if (group < 0) AddRims(index);
  return index;
}

void NcPartSurface::IndexSolid(Solid& solid) {
  const std::size_t count = solid.end - solid.first;
  // An empty solid keeps no cells; Contains and AddRims check first == end before reading them.
  if (count == 0) return;
  solid.low = solid.high = triangles_[solid.first].corner[0];
  for (std::size_t i = solid.first; i < solid.end; ++i) {
    for (const Point& p : triangles_[i].corner) {
      for (int k = 0; k < 3; ++k) {
        solid.low[k] = std::min(solid.low[k], p[k]);
        solid.high[k] = std::max(solid.high[k], p[k]);
      }
    }
  }
  // About four triangles a cell.
  const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(count) / 4)), 1, 256);
  // Example: 400 triangles give side 10, a 10 x 10 grid of about four triangles a cell; the side
  // stays between 1 and 256.
  solid.cellsX = solid.cellsY = side;
  // The floor of 1e-9 keeps a box that is flat in x or y from giving a zero cell size, which
  // CellOf divides by.
  solid.cellX = std::max((solid.high[0] - solid.low[0]) / side, 1e-9);
  solid.cellY = std::max((solid.high[1] - solid.low[1]) / side, 1e-9);
  solid.cells.assign(static_cast<std::size_t>(side) * side, {});
  for (std::size_t i = solid.first; i < solid.end; ++i) {
    const Triangle& t = triangles_[i];
    const auto [x0, x1] = std::minmax({t.corner[0][0], t.corner[1][0], t.corner[2][0]});
    const auto [y0, y1] = std::minmax({t.corner[0][1], t.corner[1][1], t.corner[2][1]});
    // A triangle is listed in every cell its plan box overlaps, so a vertical ray through it finds
    // it in the ray's cell; indices refer to triangles_, not to the solid.
    for (int y = CellOf(y0, solid.low[1], solid.cellY, side); y <= CellOf(y1, solid.low[1], solid.cellY, side); ++y) {
      for (int x = CellOf(x0, solid.low[0], solid.cellX, side); x <= CellOf(x1, solid.low[0], solid.cellX, side); ++x) {
        solid.cells[static_cast<std::size_t>(y) * side + x].push_back(static_cast<std::uint32_t>(i));
      }
    }
  }
}

void NcPartSurface::Leaves(int node, std::vector<int>* solids) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (n.operation == CRenderNode::kPrimitive) {
    solids->push_back(n.solid);
    return;
  }
  for (const int child : n.children) Leaves(child, solids);
}

void NcPartSurface::AddRims(int group) {
  std::vector<int> solids;
  Leaves(group, &solids);
  // seen[j] == i marks triangle j as already tested against triangle i, so a triangle listed in
  // several cells is tested once per i; triangles_.size() is no triangle's index, so nothing
  // starts marked.
  std::vector<std::size_t> seen(triangles_.size(), triangles_.size());
  // Each unordered pair of the group's solids is tested once.
  for (std::size_t a = 0; a < solids.size(); ++a) {
    for (std::size_t b = a + 1; b < solids.size(); ++b) {
      const Solid& s = solids_[static_cast<std::size_t>(solids[a])];
      const Solid& o = solids_[static_cast<std::size_t>(solids[b])];
      // An empty solid has no cells to search.
      if (s.first == s.end || o.first == o.end) continue;
      for (std::size_t i = s.first; i < s.end; ++i) {
        const Triangle& t = triangles_[i];
        Point low = t.corner[0], high = t.corner[0];
        for (const Point& p : t.corner) {
          for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
          }
        }
        // A triangle whose box misses the other solid's box can cross none of its triangles.
        bool apart = false;
        for (int k = 0; k < 3; ++k) apart = apart || high[k] < o.low[k] || low[k] > o.high[k];
        if (apart) continue;
        // Only o's cells under this triangle's plan box can hold triangles it crosses.
        for (int y = CellOf(low[1], o.low[1], o.cellY, o.cellsY); y <= CellOf(high[1], o.low[1], o.cellY, o.cellsY);
             ++y) {
          for (int x = CellOf(low[0], o.low[0], o.cellX, o.cellsX); x <= CellOf(high[0], o.low[0], o.cellX, o.cellsX);
               ++x) {
            for (const std::uint32_t j : o.cells[static_cast<std::size_t>(y) * o.cellsX + x]) {
              if (seen[j] == i) continue;
              seen[j] = i;
              Rim rim;
              // The rim keeps both solids so that ShowsRim can force each in or out.
              if (Crossing(t, triangles_[j], &rim.end[0], &rim.end[1])) {
                rim.solids[0] = solids[a];
                rim.solids[1] = solids[b];
                rims_.push_back(rim);
              }
            }
          }
        }
      }
    }
  }
}

bool NcPartSurface::Contains(int index, const Point& p) const {
  const Solid& solid = solids_[static_cast<std::size_t>(index)];
  // A point outside the plan box, or at or above the solid's top, has nothing of the solid
  // overhead, so it is outside.
  if (solid.first == solid.end || p[0] < solid.low[0] || p[0] > solid.high[0] || p[1] < solid.low[1] ||
      p[1] > solid.high[1] || p[2] >= solid.high[2]) {
    return false;
  }
  const int x = CellOf(p[0], solid.low[0], solid.cellX, solid.cellsX);
  const int y = CellOf(p[1], solid.low[1], solid.cellY, solid.cellsY);
  // Every triangle over p's plan lies in p's cell. The crossings add ways out and subtract ways
  // in: 1 for a point inside one closed surface, 0 outside.
  int winding = 0;
  for (const std::uint32_t i : solid.cells[static_cast<std::size_t>(y) * solid.cellsX + x]) {
    winding += CrossingAbove(triangles_[i], p);
  }
  return winding != 0;
}

bool NcPartSurface::Inside(int node, const Point& p, const Given& given) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  switch (n.operation) {
    case CRenderNode::kPrimitive:
      for (int k = 0; k < 2; ++k) {
        // A forced solid answers as given; an unused slot holds -1, which matches no node's solid.
        if (given.solid[k] == n.solid) return given.inside[k];
      }
      return Contains(n.solid, p);
    case CRenderNode::kIntersection:
      return std::all_of(n.children.begin(), n.children.end(), [&](int c) { return Inside(c, p, given); });
    // A subtraction holds what its first child holds and none of the rest hold; with no children
    // it holds nothing.
    case CRenderNode::kSubtraction:
      return !n.children.empty() && Inside(n.children.front(), p, given) &&
             std::none_of(n.children.begin() + 1, n.children.end(), [&](int c) { return Inside(c, p, given); });
    // Any other operation, such as a union within a group, holds what any child holds.
    default:
      return std::any_of(n.children.begin(), n.children.end(), [&](int c) { return Inside(c, p, given); });
  }
}

bool NcPartSurface::Shows(int solid, const Point& p) const {
  const int group = solids_[static_cast<std::size_t>(solid)].group;
  if (group < 0) return true;
  // The solid is held in, then out; a changed answer means its surface bounds the group at p. For
  // A minus B with p on B inside A, B in gives out and B out gives in, so p shows; outside A both
  // give out.
  Given in, out;
  in.solid[0] = out.solid[0] = solid;
  in.inside[0] = true;
  return Inside(group, p, in) != Inside(group, p, out);
}

bool NcPartSurface::ShowsRim(const Rim& rim, const Point& p) const {
  // AddRims pairs only leaves of one group, so the first solid's group is the rim's.
  const int group = solids_[static_cast<std::size_t>(rim.solids[0])].group;
  Given given;
  given.solid[0] = rim.solids[0];
  given.solid[1] = rim.solids[1];
  bool seen[2] = {false, false};
  // The four cases set each solid in or out; the rim point shows when some case puts it in the
  // group and another does not.
  for (int k = 0; k < 4; ++k) {
    given.inside[0] = (k & 1) != 0;
    given.inside[1] = (k & 2) != 0;
    seen[Inside(group, p, given) ? 1 : 0] = true;
  }
  return seen[0] && seen[1];
}
