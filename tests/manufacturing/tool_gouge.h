#pragma once

// How far a milling tool standing on a point reaches into a part given by its triangles, computed
// in double and independently of the program's height grid: the tool is a vertical cylinder
// (flat end) or a cylinder ending in a half ball (ball end), open upwards, with its tip at the
// point. The reach is the largest distance by which the part lies inside the tool: the smallest
// erosion of the tool that clears the part. The part is a union of closed solids, and may hold one
// body with closed cutters taken out of it: there a point of the body's surface is the part's
// where no cutter holds it, a point of a cutter's where the body holds it and no other cutter does
// (found by rays along x), and so are the points of the rims where two of those surfaces cross
// (found by the sides of each triangle crossing the other's).

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "exchange/stl_writers.h"
#include "export_fixtures.h"
#include "kernel/boolean_object.h"
#include "kernel/vector3.h"
#include "manufacturing/nc_program.h"
#include "nc_interpreter.h"

struct GougeTriangle {
  double a[3], b[3], c[3];
};

struct GougePart {
  std::vector<GougeTriangle> solids;
  std::vector<GougeTriangle> body;
  std::vector<std::vector<GougeTriangle>> cutters;
};

class ToolGouge {
 public:
  ToolGouge(const std::vector<GougeTriangle>& triangles, bool ball, double radius)
      : ToolGouge(GougePart{triangles, {}, {}}, ball, radius) {}

  ToolGouge(GougePart part, bool ball, double radius) : part_(std::move(part)), ball_(ball), radius_(radius) {
    // Mesh 0 is the solids, 1 the body, 2 on the cutters.
    meshes_.push_back(&part_.solids);
    meshes_.push_back(&part_.body);
    for (const std::vector<GougeTriangle>& cutter : part_.cutters) meshes_.push_back(&cutter);
    indices_.resize(meshes_.size());
    for (std::size_t m = 1; m < meshes_.size(); ++m) Index(*meshes_[m], &indices_[m]);
    for (std::size_t m = 1; m < meshes_.size(); ++m) {
      for (std::size_t n = m + 1; n < meshes_.size(); ++n) AddRims(static_cast<int>(m), static_cast<int>(n));
    }
    for (std::size_t m = 0; m < meshes_.size(); ++m) {
      for (std::size_t i = 0; i < meshes_[m]->size(); ++i) {
        const GougeTriangle& t = (*meshes_[m])[i];
        AddItem(static_cast<int>(m), -1, i, {t.a, t.b, t.c});
      }
    }
    for (std::size_t i = 0; i < rims_.size(); ++i) AddItem(rims_[i].meshes[0], rims_[i].meshes[1], i, {rims_[i].a, rims_[i].b});
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {-lo[0], -lo[1]};
    for (const Item& item : items_) {
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], item.lo[k]);
        hi[k] = std::max(hi[k], item.hi[k]);
      }
    }
    for (int k = 0; k < 2; ++k) {
      lo_[k] = items_.empty() ? 0 : lo[k];
      cells_[k] = items_.empty() ? 1 : std::max(1, static_cast<int>((hi[k] - lo[k]) / kCell) + 1);
    }
    buckets_.resize(static_cast<std::size_t>(cells_[0]) * cells_[1]);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      for (int x = Cell(items_[i].lo[0], 0); x <= Cell(items_[i].hi[0], 0); ++x) {
        for (int y = Cell(items_[i].lo[1], 1); y <= Cell(items_[i].hi[1], 1); ++y) {
          buckets_[static_cast<std::size_t>(y) * cells_[0] + x].push_back(i);
        }
      }
    }
    stamp_.assign(items_.size(), 0);
  }

  // The reach of the tool with its tip at p; 0 when it is clear of the part.
  double Reach(Vector3 p) {
    const double x = p.x, y = p.y, tip = p.z;
    Gather(x, y, tip);
    if (near_.empty()) return 0.0;
    // The tool lifted by its drop clears the part, and so does the tool eroded by as much.
    const double lift = Drop(x, y, radius_) - tip;
    if (!(lift > 1e-12)) return 0.0;
    double clear = std::min(radius_, lift), touching = 0.0;
    for (int i = 0; i < 24; ++i) {
      const double e = (clear + touching) / 2;
      if (Drop(x, y, radius_ - e) > tip + e) {
        touching = e;
      } else {
        clear = e;
      }
    }
    return touching;
  }

  // Where the tip of the tool lowered onto (x, y) stands when it first touches the part; minus
  // infinity where nothing lies within its reach.
  double DropHeight(double x, double y) {
    Gather(x, y, -std::numeric_limits<double>::infinity());
    return Drop(x, y, radius_);
  }

 private:
  static constexpr double kCell = 0.25;
  static constexpr double kNone = -std::numeric_limits<double>::infinity();

  // A triangle of a mesh, or a rim where two meshes cross (other >= 0).
  struct Item {
    int mesh;
    int other;
    std::size_t index;
    double lo[2], hi[2], top;
  };
  struct Segment {
    double a[3], b[3];
    int meshes[2];
  };
  // A mesh's triangles by cells of its (y, z) plane, for rays along x.
  struct RayIndex {
    double lo[2] = {0, 0};
    int cells[2] = {1, 1};
    std::vector<std::vector<std::size_t>> buckets{1};
  };

  void AddItem(int mesh, int other, std::size_t index, std::initializer_list<const double*> points) {
    Item item{mesh, other, index, {0, 0}, {0, 0}, kNone};
    item.lo[0] = item.lo[1] = std::numeric_limits<double>::max();
    item.hi[0] = item.hi[1] = -item.lo[0];
    for (const double* p : points) {
      for (int k = 0; k < 2; ++k) {
        item.lo[k] = std::min(item.lo[k], p[k]);
        item.hi[k] = std::max(item.hi[k], p[k]);
      }
      item.top = std::max(item.top, p[2]);
    }
    items_.push_back(item);
  }

  int Cell(double v, int k) const { return std::clamp(static_cast<int>((v - lo_[k]) / kCell), 0, cells_[k] - 1); }

  // The items whose plan lies within the tool's reach of (x, y) and whose top lies above floor.
  void Gather(double x, double y, double floor) {
    near_.clear();
    ++query_;
    for (int cx = Cell(x - radius_, 0); cx <= Cell(x + radius_, 0); ++cx) {
      for (int cy = Cell(y - radius_, 1); cy <= Cell(y + radius_, 1); ++cy) {
        for (const std::size_t i : buckets_[static_cast<std::size_t>(cy) * cells_[0] + cx]) {
          if (stamp_[i] == query_) continue;
          stamp_[i] = query_;
          const Item& item = items_[i];
          const double dx = std::max({0.0, item.lo[0] - x, x - item.hi[0]});
          const double dy = std::max({0.0, item.lo[1] - y, y - item.hi[1]});
          if (item.top > floor && dx * dx + dy * dy <= radius_ * radius_) near_.push_back(i);
        }
      }
    }
  }

  // The highest tip of a tool of radius r on (x, y) that touches the part among the near items.
  double Drop(double x, double y, double r) const {
    double best = kNone;
    for (const std::size_t i : near_) {
      const Item& item = items_[i];
      if (item.top <= best) continue;
      const auto consider = [&](double height, const double* at) {
        if (height > best && Counts(item.mesh, item.other, at)) best = height;
      };
      if (item.other >= 0) {
        const Segment& s = rims_[item.index];
        Vertex(s.a, x, y, r, consider);
        Vertex(s.b, x, y, r, consider);
        Edge(s.a, s.b, x, y, r, consider);
        continue;
      }
      const GougeTriangle& t = (*meshes_[static_cast<std::size_t>(item.mesh)])[item.index];
      const double* v[3] = {t.a, t.b, t.c};
      for (int k = 0; k < 3; ++k) {
        Vertex(v[k], x, y, r, consider);
        Edge(v[k], v[(k + 1) % 3], x, y, r, consider);
      }
      Facet(t, x, y, r, consider);
    }
    return best;
  }

  // Whether a point of the surface of mesh, and of other where other >= 0, is the part's.
  bool Counts(int mesh, int other, const double* p) const {
    if (mesh == 0) return true;
    for (int m = 2; m < static_cast<int>(meshes_.size()); ++m) {
      if (m != mesh && m != other && Inside(m, p)) return false;
    }
    return mesh == 1 || Inside(1, p);
  }

  template <class Consider>
  void Vertex(const double* v, double x, double y, double r, Consider& consider) const {
    const double d2 = (v[0] - x) * (v[0] - x) + (v[1] - y) * (v[1] - y);
    if (d2 > r * r) return;
    consider(ball_ ? v[2] + std::sqrt(r * r - d2) - r : v[2], v);
  }

  template <class Consider>
  void Edge(const double* a, const double* b, double x, double y, double r, Consider& consider) const {
    const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    if (!ball_) {
      // The part of the edge over the disc, by its horizontal parameter range; z is linear, so
      // its two ends are the candidates.
      const double ex = e[0], ey = e[1], wx = a[0] - x, wy = a[1] - y;
      const double qa = ex * ex + ey * ey;
      if (qa < 1e-18) return;
      const double qb = 2 * (ex * wx + ey * wy), qc = wx * wx + wy * wy - r * r;
      const double disc = qb * qb - 4 * qa * qc;
      if (disc < 0) return;
      const double s0 = std::max(0.0, (-qb - std::sqrt(disc)) / (2 * qa));
      const double s1 = std::min(1.0, (-qb + std::sqrt(disc)) / (2 * qa));
      if (s0 > s1) return;
      for (const double s : {s0, s1}) {
        const double at[3] = {a[0] + s * e[0], a[1] + s * e[1], a[2] + s * e[2]};
        consider(at[2], at);
      }
      return;
    }
    const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    if (length < 1e-12) return;
    const double u[3] = {e[0] / length, e[1] / length, e[2] / length};
    const double wx = x - a[0], wy = y - a[1];
    const double k = wx * u[0] + wy * u[1];
    const double qa = 1 - u[2] * u[2];
    if (qa < 1e-12) return;
    const double qb = -2 * k * u[2], qc = wx * wx + wy * wy - k * k - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return;
    const double s = (-qb + std::sqrt(disc)) / (2 * qa);
    const double along = k + s * u[2];
    if (along < 0 || along > length) return;
    const double at[3] = {a[0] + along * u[0], a[1] + along * u[1], a[2] + along * u[2]};
    consider(a[2] + s - r, at);
  }

  template <class Consider>
  void Facet(const GougeTriangle& t, double x, double y, double r, Consider& consider) const {
    const double e1[3] = {t.b[0] - t.a[0], t.b[1] - t.a[1], t.b[2] - t.a[2]};
    const double e2[3] = {t.c[0] - t.a[0], t.c[1] - t.a[1], t.c[2] - t.a[2]};
    double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length < 1e-18) return;
    for (double& c : n) c /= (n[2] < 0 ? -length : length);
    if (n[2] < 1e-9) return;
    // The contact point: below the ball's centre along the normal, or the flat end's rim point
    // where the plane is highest.
    double px, py;
    if (ball_) {
      px = x - r * n[0];
      py = y - r * n[1];
    } else {
      const double g = std::hypot(n[0], n[1]);
      px = g < 1e-12 ? x : x - r * n[0] / g;
      py = g < 1e-12 ? y : y - r * n[1] / g;
    }
    // Inside the triangle seen from above.
    const double d = e1[0] * e2[1] - e1[1] * e2[0];
    if (std::fabs(d) < 1e-18) return;
    const double qx = px - t.a[0], qy = py - t.a[1];
    const double s = (qx * e2[1] - qy * e2[0]) / d;
    const double w = (e1[0] * qy - e1[1] * qx) / d;
    if (s < 0 || w < 0 || s + w > 1) return;
    const double at[3] = {px, py, t.a[2] + s * e1[2] + w * e2[2]};
    consider(ball_ ? at[2] + r * n[2] - r : at[2], at);
  }

  // Where the segment from p to q crosses the triangle (Moeller and Trumbore), as its parameter
  // along the segment in [0, 1]; false where it misses or runs in the triangle's plane.
  static bool SegmentCrosses(const double* p, const double* q, const GougeTriangle& t, double* at) {
    const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double e1[3] = {t.b[0] - t.a[0], t.b[1] - t.a[1], t.b[2] - t.a[2]};
    const double e2[3] = {t.c[0] - t.a[0], t.c[1] - t.a[1], t.c[2] - t.a[2]};
    const double h[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * h[0] + e1[1] * h[1] + e1[2] * h[2];
    if (std::fabs(det) < 1e-18) return false;
    const double s[3] = {p[0] - t.a[0], p[1] - t.a[1], p[2] - t.a[2]};
    const double u = (s[0] * h[0] + s[1] * h[1] + s[2] * h[2]) / det;
    if (u < 0 || u > 1) return false;
    const double g[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * g[0] + d[1] * g[1] + d[2] * g[2]) / det;
    if (v < 0 || u + v > 1) return false;
    *at = (e2[0] * g[0] + e2[1] * g[1] + e2[2] * g[2]) / det;
    return *at >= 0 && *at <= 1;
  }

  // The rims of two meshes: where the sides of a triangle of one cross a triangle of the other and
  // the other's sides cross the first, the two crossings end the segment both share.
  void AddRims(int first, int second) {
    for (const GougeTriangle& t : *meshes_[static_cast<std::size_t>(first)]) {
      for (const GougeTriangle& u : *meshes_[static_cast<std::size_t>(second)]) {
        bool apart = false;
        for (int k = 0; k < 3 && !apart; ++k) {
          apart = std::max({t.a[k], t.b[k], t.c[k]}) < std::min({u.a[k], u.b[k], u.c[k]}) ||
                  std::min({t.a[k], t.b[k], t.c[k]}) > std::max({u.a[k], u.b[k], u.c[k]});
        }
        if (apart) continue;
        std::vector<std::array<double, 3>> points;
        for (const auto& [from, to] : {std::pair{&t, &u}, std::pair{&u, &t}}) {
          const double* v[3] = {from->a, from->b, from->c};
          for (int k = 0; k < 3; ++k) {
            double s;
            if (!SegmentCrosses(v[k], v[(k + 1) % 3], *to, &s)) continue;
            const double* p = v[k];
            const double* q = v[(k + 1) % 3];
            points.push_back({p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])});
          }
        }
        if (points.size() < 2) continue;
        // The two points farthest apart: a crossing counted by both triangles' sides repeats.
        std::size_t best[2] = {0, 0};
        double farthest = -1;
        for (std::size_t i = 0; i < points.size(); ++i) {
          for (std::size_t j = i + 1; j < points.size(); ++j) {
            double d2 = 0;
            for (int k = 0; k < 3; ++k) d2 += (points[i][k] - points[j][k]) * (points[i][k] - points[j][k]);
            if (d2 > farthest) {
              farthest = d2;
              best[0] = i;
              best[1] = j;
            }
          }
        }
        Segment s;
        s.meshes[0] = first;
        s.meshes[1] = second;
        std::copy(points[best[0]].begin(), points[best[0]].end(), s.a);
        std::copy(points[best[1]].begin(), points[best[1]].end(), s.b);
        rims_.push_back(s);
      }
    }
  }

  static void Index(const std::vector<GougeTriangle>& mesh, RayIndex* index) {
    if (mesh.empty()) return;
    double lo[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    double hi[2] = {-lo[0], -lo[1]};
    for (const GougeTriangle& t : mesh) {
      for (const double* p : {t.a, t.b, t.c}) {
        for (int k = 0; k < 2; ++k) {
          lo[k] = std::min(lo[k], p[k + 1]);
          hi[k] = std::max(hi[k], p[k + 1]);
        }
      }
    }
    for (int k = 0; k < 2; ++k) {
      index->lo[k] = lo[k];
      index->cells[k] = std::max(1, static_cast<int>((hi[k] - lo[k]) / kCell) + 1);
    }
    index->buckets.assign(static_cast<std::size_t>(index->cells[0]) * index->cells[1], {});
    const auto cell = [&](double v, int k) {
      return std::clamp(static_cast<int>((v - index->lo[k]) / kCell), 0, index->cells[k] - 1);
    };
    for (std::size_t i = 0; i < mesh.size(); ++i) {
      const GougeTriangle& t = mesh[i];
      for (int y = cell(std::min({t.a[1], t.b[1], t.c[1]}), 0); y <= cell(std::max({t.a[1], t.b[1], t.c[1]}), 0); ++y) {
        for (int z = cell(std::min({t.a[2], t.b[2], t.c[2]}), 1); z <= cell(std::max({t.a[2], t.b[2], t.c[2]}), 1);
             ++z) {
          index->buckets[static_cast<std::size_t>(z) * index->cells[0] + y].push_back(i);
        }
      }
    }
  }

  // Whether the closed mesh holds p: the crossings of a ray along x, a hair off p so that it
  // meets no side, are odd.
  bool Inside(int m, const double* p) const {
    const std::vector<GougeTriangle>& mesh = *meshes_[static_cast<std::size_t>(m)];
    const RayIndex& index = indices_[static_cast<std::size_t>(m)];
    if (mesh.empty()) return false;
    const double from[3] = {p[0], p[1] + 1.41421356e-9, p[2] + 1.73205081e-9};
    const int y = static_cast<int>(std::floor((from[1] - index.lo[0]) / kCell));
    const int z = static_cast<int>(std::floor((from[2] - index.lo[1]) / kCell));
    if (y < 0 || z < 0 || y >= index.cells[0] || z >= index.cells[1]) return false;
    const double to[3] = {from[0] + 1e4, from[1], from[2]};
    int crossings = 0;
    for (const std::size_t i : index.buckets[static_cast<std::size_t>(z) * index.cells[0] + y]) {
      double s;
      if (SegmentCrosses(from, to, mesh[i], &s) && s > 0) ++crossings;
    }
    return crossings % 2 == 1;
  }

  GougePart part_;
  bool ball_;
  double radius_;
  std::vector<Segment> rims_;
  std::vector<Item> items_;
  double lo_[2] = {0, 0};
  int cells_[2] = {1, 1};
  std::vector<std::vector<std::size_t>> buckets_;
  std::vector<std::size_t> near_;
  std::vector<long> stamp_;
  long query_ = 0;
  std::vector<const std::vector<GougeTriangle>*> meshes_;
  std::vector<RayIndex> indices_;
};

// How far the tool reaches into the part along a program's feed moves, sampled spacing apart
// (ends included): the largest reach, and the largest by which a point between two ends of a move
// reaches further than the move's ends. Program heights count from the top of the box. The tool
// counts wherever it stands, at the box's edges too: what lies beyond the box is still the part.
// Rapid moves stay above the stock, and the tool reaches no deeper higher up, so a move along z
// counts at its lower end.
struct ProgramReach {
  double largest = 0;
  double beyondEnds = 0;
};

inline ProgramReach ReachAlongMoves(const std::vector<NcMove>& moves, ToolGouge& gouge, const NcSettings& settings,
                                    double spacing = 0.05) {
  const double top = std::max(settings.corner1.z, settings.corner2.z);
  const auto reach = [&](const NcMove& m, double t, const NcMove& n) {
    return gouge.Reach(Vector3(static_cast<float>(m.x + t * (n.x - m.x)), static_cast<float>(m.y + t * (n.y - m.y)),
                               static_cast<float>(m.z + t * (n.z - m.z) + top)));
  };
  ProgramReach out;
  for (std::size_t i = 1; i < moves.size(); ++i) {
    const NcMove& a = moves[i - 1];
    const NcMove& b = moves[i];
    if (b.rapid) continue;
    if (a.x == b.x && a.y == b.y) {
      out.largest = std::max(out.largest, reach(a, b.z < a.z ? 1.0 : 0.0, b));
      continue;
    }
    const double ends = std::max(reach(a, 0, b), reach(a, 1, b));
    out.largest = std::max(out.largest, ends);
    const double length = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing - 1e-9)));
    for (int k = 1; k < steps; ++k) {
      const double inside = reach(a, double(k) / steps, b);
      out.largest = std::max(out.largest, inside);
      out.beyondEnds = std::max(out.beyondEnds, inside - ends);
    }
  }
  return out;
}

// The triangles the STL export writes of the list from first.
inline std::vector<GougeTriangle> ExportedTriangles(const CGeomObject* first, const std::string& path) {
  EXPECT_TRUE(StlBinaryWriter(first, path));
  std::vector<GougeTriangle> triangles;
  for (const ReadFacet& f : ReadBinaryStl(path)) {
    GougeTriangle t;
    double* const corners[3] = {t.a, t.b, t.c};
    for (int k = 0; k < 3; ++k) {
      const Vector3 v = f.Corner(k);
      corners[k][0] = v.x, corners[k][1] = v.y, corners[k][2] = v.z;
    }
    triangles.push_back(t);
  }
  return triangles;
}

// The part of the list from first as the check takes it: every object's exported triangles among
// the solids, but a subtraction group's body and cutters each on their own (one group at most).
inline GougePart ExportedPart(CGeomObject* first, const std::string& path) {
  GougePart part;
  const auto alone = [&](CGeomObject* object) {
    CGeomObject* const next = object->next;
    object->next = nullptr;
    std::vector<GougeTriangle> triangles = ExportedTriangles(object, path);
    object->next = next;
    return triangles;
  };
  for (CGeomObject* object = first; object != nullptr; object = object->next) {
    std::vector<GougeTriangle> triangles;
    auto* group = object->GetKind() == kKindBoolean ? static_cast<CBooleanObject*>(object) : nullptr;
    if (group != nullptr && group->Operation() == kBooleanSubtraction) {
      EXPECT_TRUE(part.body.empty()) << "one subtraction group at most";
      CGeomObject* member = group->members.head();
      part.body = alone(member);
      for (member = member->next; member != nullptr; member = member->next) part.cutters.push_back(alone(member));
      continue;
    }
    triangles = alone(object);
    part.solids.insert(part.solids.end(), triangles.begin(), triangles.end());
  }
  return part;
}

// The part as the program's grid samples it: at each point of the settings' grid the highest
// triangle above it, found by a vertical ray, as a point (a triangle of one corner) that the
// tool must not take in.
inline std::vector<GougeTriangle> GridSamples(const std::vector<GougeTriangle>& triangles, const NcSettings& s) {
  const double x0 = std::min(s.corner1.x, s.corner2.x), y0 = std::min(s.corner1.y, s.corner2.y);
  const int columns = static_cast<int>(std::floor((std::max(s.corner1.x, s.corner2.x) - x0) / s.xStep + 1.5));
  const int rows = static_cast<int>(std::floor((std::max(s.corner1.y, s.corner2.y) - y0) / s.yStep + 1.5));
  std::vector<double> tops(static_cast<std::size_t>(columns) * rows, -std::numeric_limits<double>::infinity());
  for (const GougeTriangle& t : triangles) {
    const double d = (t.b[0] - t.a[0]) * (t.c[1] - t.a[1]) - (t.b[1] - t.a[1]) * (t.c[0] - t.a[0]);
    if (std::fabs(d) < 1e-15) continue;
    const int j0 = std::max(0, static_cast<int>(std::ceil((std::min({t.a[0], t.b[0], t.c[0]}) - x0) / s.xStep)));
    const int j1 = std::min(columns - 1, static_cast<int>(std::floor((std::max({t.a[0], t.b[0], t.c[0]}) - x0) / s.xStep)));
    const int i0 = std::max(0, static_cast<int>(std::ceil((std::min({t.a[1], t.b[1], t.c[1]}) - y0) / s.yStep)));
    const int i1 = std::min(rows - 1, static_cast<int>(std::floor((std::max({t.a[1], t.b[1], t.c[1]}) - y0) / s.yStep)));
    for (int i = i0; i <= i1; ++i) {
      for (int j = j0; j <= j1; ++j) {
        const double qx = x0 + j * double(s.xStep) - t.a[0], qy = y0 + i * double(s.yStep) - t.a[1];
        const double u = (qx * (t.c[1] - t.a[1]) - qy * (t.c[0] - t.a[0])) / d;
        const double v = ((t.b[0] - t.a[0]) * qy - (t.b[1] - t.a[1]) * qx) / d;
        if (u < 0 || v < 0 || u + v > 1) continue;
        double& top = tops[static_cast<std::size_t>(i) * columns + j];
        top = std::max(top, t.a[2] + u * (t.b[2] - t.a[2]) + v * (t.c[2] - t.a[2]));
      }
    }
  }
  std::vector<GougeTriangle> points;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const double top = tops[static_cast<std::size_t>(i) * columns + j];
      if (!std::isfinite(top)) continue;
      GougeTriangle p;
      p.a[0] = p.b[0] = p.c[0] = x0 + j * double(s.xStep);
      p.a[1] = p.b[1] = p.c[1] = y0 + i * double(s.yStep);
      p.a[2] = p.b[2] = p.c[2] = top;
      points.push_back(p);
    }
  }
  return points;
}
