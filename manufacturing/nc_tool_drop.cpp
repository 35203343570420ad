#include "manufacturing/nc_tool_drop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "manufacturing/nc_part_surface.h"
#include "manufacturing/nc_passes.h"
#include "manufacturing/nc_tool_compensation.h"
#include "platform/parallel_for.h"

namespace {

using Point = NcPartSurface::Point;

// Where the tool's tip stands when it touches a point of the surface, and the point.
struct Contact {
  double tip;
  Point at;
};

// The contacts of one triangle or rim, highest first: its corners, up to two on each side, one on
// its face.
class Contacts {
 public:
  void Add(double tip, const Point& at) {
    if (count_ == kMost) return;
    int i = count_++;
    for (; i > 0 && items_[i - 1].tip < tip; --i) items_[i] = items_[i - 1];
    items_[i] = {tip, at};
  }
  Contact* begin() { return items_; }
  Contact* end() { return items_ + count_; }

 private:
  static constexpr int kMost = 12;
  Contact items_[kMost];
  int count_ = 0;
};

// A side of a triangle: its unit direction and length, the length 0 for a side too short to meet.
struct Side {
  float direction[3];
  float length;
};

Side MakeSide(const Point& a, const Point& b) {
  const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  if (length < 1e-12) return {{0, 0, 0}, 0};
  return {{static_cast<float>(e[0] / length), static_cast<float>(e[1] / length), static_cast<float>(e[2] / length)},
          static_cast<float>(length)};
}

// What a triangle's contacts need: its sides, and its unit normal facing up with the inverse of
// its area in plan (twice), 0 for a triangle seen edge-on.
struct Face {
  Side sides[3];
  float normal[3];
  double inversePlan;
};

Face MakeFace(const Point (&c)[3]) {
  Face face{};
  for (int k = 0; k < 3; ++k) face.sides[k] = MakeSide(c[k], c[(k + 1) % 3]);
  const double e1[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
  const double e2[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
  double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length < 1e-18 || std::fabs(n[2]) < 1e-9 * length) return face;
  for (int k = 0; k < 3; ++k) face.normal[k] = static_cast<float>(n[k] / (n[2] < 0 ? -length : length));
  face.inversePlan = 1 / n[2];
  return face;
}

// A ball of the radius, or a flat end of the radius, lowered onto a point (x, y): where its tip
// stands when it touches each feature within its reach. Each gives only the contacts above
// floor, and nothing of a feature stands higher than its highest point.
class ToolEnd {
 public:
  ToolEnd(bool ball, double radius) : ball_(ball), radius_(radius) {}

  // Above the tip of the highest contact with anything whose highest point is top and whose plan
  // lies squared distance d2 (within reach) away.
  double Bound(double top, double d2) const { return ball_ ? top + std::sqrt(radius_ * radius_ - d2) - radius_ : top; }
  double radius() const { return radius_; }
  bool ball() const { return ball_; }

  template <class Out>
  void Vertex(const Point& v, double x, double y, double floor, Out* out) const {
    if (v[2] <= floor) return;
    const double d2 = (v[0] - x) * (v[0] - x) + (v[1] - y) * (v[1] - y);
    if (d2 > radius_ * radius_) return;
    // The ball's tip stands above floor where the root exceeds what is missing: squared first.
    const double missing = floor - v[2] + radius_;
    if (ball_ && missing >= 0 && radius_ * radius_ - d2 <= missing * missing) return;
    out->Add(Bound(v[2], d2), v);
  }

  template <class Out>
  void Edge(const Point& a, const Point& b, const Side& side, double x, double y, double floor, Out* out) const {
    if ((a[2] <= floor && b[2] <= floor) || side.length == 0) return;
    const double wx = x - a[0], wy = y - a[1];
    if (!ball_) {
      // The part of the edge over the disc, by its length along the edge; z is linear, so the
      // ends of that part are the contacts.
      const double ux = side.direction[0], uy = side.direction[1], uz = side.direction[2];
      const double qa = ux * ux + uy * uy;
      if (qa < 1e-12) return;
      const double k = ux * wx + uy * wy;
      const double disc = k * k - qa * (wx * wx + wy * wy - radius_ * radius_);
      if (disc < 0) return;
      const double s0 = std::max(0.0, (k - std::sqrt(disc)) / qa);
      const double s1 = std::min(static_cast<double>(side.length), (k + std::sqrt(disc)) / qa);
      if (s0 > s1) return;
      for (const double s : {s0, s1}) {
        const Point at{a[0] + s * ux, a[1] + s * uy, a[2] + s * uz};
        if (at[2] > floor) out->Add(at[2], at);
      }
      return;
    }
    // The ball's centre rises on the vertical through (x, y) until it lies one radius from the
    // edge's line; the foot of that distance must lie on the edge.
    const double u[3] = {side.direction[0], side.direction[1], side.direction[2]};
    const double k = wx * u[0] + wy * u[1];
    const double qa = 1 - u[2] * u[2];
    if (qa < 1e-12) return;
    const double qb = -2 * k * u[2], qc = wx * wx + wy * wy - k * k - radius_ * radius_;
    const double disc = qb * qb - 4 * qa * qc;
    const double missing = 2 * qa * (floor + radius_ - a[2]) + qb;
    if (disc < 0 || (missing >= 0 && disc <= missing * missing)) return;
    const double s = (-qb + std::sqrt(disc)) / (2 * qa);
    const double along = k + s * u[2];
    const double tip = a[2] + s - radius_;
    if (along < 0 || along > side.length || tip <= floor) return;
    out->Add(tip, {a[0] + along * u[0], a[1] + along * u[1], a[2] + along * u[2]});
  }

  // Where the tool touches the face's plane, in plan; false for a face seen edge-on.
  bool PlaneContact(const Face& face, double x, double y, double* px, double* py) const {
    if (face.inversePlan == 0) return false;
    // Under the ball's centre along the normal; for the flat end, where the plane is highest on
    // the rim.
    *px = x;
    *py = y;
    if (ball_) {
      *px -= radius_ * face.normal[0];
      *py -= radius_ * face.normal[1];
    } else if (const double slope = std::hypot(face.normal[0], face.normal[1]); slope >= 1e-12) {
      *px -= radius_ * face.normal[0] / slope;
      *py -= radius_ * face.normal[1] / slope;
    }
    return true;
  }

  // The contact with the face's plane at (px, py), and whether it lies on the face: it is then
  // the face's highest, for the tool's underside is convex.
  template <class Out>
  bool Facet(const Point (&c)[3], const Face& face, double px, double py, double floor, Out* out) const {
    const double e1[2] = {c[1][0] - c[0][0], c[1][1] - c[0][1]};
    const double e2[2] = {c[2][0] - c[0][0], c[2][1] - c[0][1]};
    const double qx = px - c[0][0], qy = py - c[0][1];
    const double s = (qx * e2[1] - qy * e2[0]) * face.inversePlan;
    const double w = (e1[0] * qy - e1[1] * qx) * face.inversePlan;
    if (s < 0 || w < 0 || s + w > 1) return false;
    const double pz = c[0][2] + s * (c[1][2] - c[0][2]) + w * (c[2][2] - c[0][2]);
    const double tip = ball_ ? pz + radius_ * face.normal[2] - radius_ : pz;
    if (tip > floor) out->Add(tip, {px, py, pz});
    return true;
  }

 private:
  bool ball_;
  double radius_;
};

// A triangle or a rim with its plan's box and its highest point.
struct Item {
  double low[2];
  double high[2];
  double top;
  std::uint32_t index;
  bool rim;
};

// In the order of the triangles, which the engine keeps by their first row, and the rims after
// them: neighbouring items meet neighbouring cells.
std::vector<Item> Items(const NcPartSurface& part) {
  std::vector<Item> items;
  items.reserve(part.triangles().size() + part.rims().size());
  const auto add = [&](const Point* points, int count, std::size_t index, bool rim) {
    Item item{{points[0][0], points[0][1]}, {points[0][0], points[0][1]}, points[0][2],
              static_cast<std::uint32_t>(index), rim};
    for (int i = 1; i < count; ++i) {
      for (int k = 0; k < 2; ++k) {
        item.low[k] = std::min(item.low[k], points[i][k]);
        item.high[k] = std::max(item.high[k], points[i][k]);
      }
      item.top = std::max(item.top, points[i][2]);
    }
    items.push_back(item);
  };
  for (std::size_t i = 0; i < part.triangles().size(); ++i) add(part.triangles()[i].corner, 3, i, false);
  for (std::size_t i = 0; i < part.rims().size(); ++i) add(part.rims()[i].end, 2, i, true);
  return items;
}

// Whether the tool on (x, y), the item's box squared distance d2 away within its reach, stands
// no higher than floor on anything of the item, nothing of which lies above its top. Squared,
// to spare the root.
bool Clears(const ToolEnd& tool, const Item& item, double d2, double floor) {
  if (!tool.ball()) return item.top <= floor;
  const double r = tool.radius();
  const double missing = floor + r - item.top;
  return missing >= 0 && r * r - d2 <= missing * missing;
}

// Whether the side of a triangle from corner k faces the point (px, py) in plan, or runs
// through it: the triangle lies on its other side.
bool Faces(const Point (&c)[3], int k, double px, double py) {
  const Point& a = c[k];
  const Point& b = c[(k + 1) % 3];
  const Point& other = c[(k + 2) % 3];
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double point = dx * (py - a[1]) - dy * (px - a[0]);
  const double inside = dx * (other[1] - a[1]) - dy * (other[0] - a[0]);
  return point * inside <= 0;
}

// The highest of the contacts handed to it; which point holds it does not matter.
class HighestTip {
 public:
  explicit HighestTip(double floor) : tip_(floor) {}
  void Add(double tip, const Point&) { tip_ = std::max(tip_, tip); }
  double tip() const { return tip_; }

 private:
  double tip_;
};

// The highest tip of the tool on (x, y) touching a triangle of a solid that no group clips.
// Where its plane's contact misses the face, the face's highest lies on a side facing that
// contact: moving from any other point of the face towards it stays on the face and rises.
double DropOnFace(const NcPartSurface::Triangle& t, const Face& face, const ToolEnd& tool, double x, double y,
                  double floor) {
  HighestTip highest(floor);
  double px = 0, py = 0;
  const bool plane = tool.PlaneContact(face, x, y, &px, &py);
  if (plane && tool.Facet(t.corner, face, px, py, floor, &highest)) return highest.tip();
  for (int k = 0; k < 3; ++k) {
    if (plane && !Faces(t.corner, k, px, py)) continue;
    tool.Vertex(t.corner[k], x, y, floor, &highest);
    tool.Vertex(t.corner[(k + 1) % 3], x, y, floor, &highest);
    tool.Edge(t.corner[k], t.corner[(k + 1) % 3], face.sides[k], x, y, floor, &highest);
  }
  return highest.tip();
}

// The highest tip of the tool on (x, y) touching the item's part of the surface, or floor when
// none lies above it.
double Drop(const NcPartSurface& part, const std::vector<Face>& faces, const ToolEnd& tool, const Item& item, double x,
            double y, double floor) {
  Contacts contacts;
  if (item.rim) {
    const NcPartSurface::Rim& rim = part.rims()[item.index];
    for (const Point& end : rim.end) tool.Vertex(end, x, y, floor, &contacts);
    tool.Edge(rim.end[0], rim.end[1], MakeSide(rim.end[0], rim.end[1]), x, y, floor, &contacts);
  } else {
    const NcPartSurface::Triangle& t = part.triangles()[item.index];
    const Face& face = faces[item.index];
    if (!part.Clipped(t.solid)) return DropOnFace(t, face, tool, x, y, floor);
    double px = 0, py = 0;
    if (tool.PlaneContact(face, x, y, &px, &py) && tool.Facet(t.corner, face, px, py, floor, &contacts) &&
        contacts.begin() != contacts.end() && part.Shows(t.solid, contacts.begin()->at)) {
      return contacts.begin()->tip;
    }
    for (int k = 0; k < 3; ++k) {
      tool.Vertex(t.corner[k], x, y, floor, &contacts);
      tool.Edge(t.corner[k], t.corner[(k + 1) % 3], face.sides[k], x, y, floor, &contacts);
    }
  }
  // Where the highest contact lies off the part, the part's piece of the triangle or rim ends at
  // a corner or a rim, whose own contacts follow.
  for (const Contact& c : contacts) {
    if (item.rim ? part.ShowsRim(part.rims()[item.index], c.at) : part.Shows(part.triangles()[item.index].solid, c.at)) {
      return c.tip;
    }
  }
  return floor;
}

// The first and last grid line, of lines 0 to count - 1, at or after and at or before a position
// in steps; past the grid's ends they name a line beyond it, so that the range is empty.
int LineAtOrAfter(double position, int count) {
  return static_cast<int>(std::clamp(std::ceil(position), 0.0, static_cast<double>(count)));
}
int LineAtOrBefore(double position, int count) {
  return static_cast<int>(std::clamp(std::floor(position), -1.0, static_cast<double>(count) - 1));
}

// The least heights of the job's cells in runs of kRun along each row, and in blocks of kRun
// rows of runs. Heights only rise, so a least stays at or below its cells throughout.
constexpr int kRun = 8;

// A thread costs about as much as a few thousand faces made, or a few tens of thousands of
// cells tried against an item: a small part is done sooner by fewer threads.
constexpr std::size_t kFacesPerThread = 4096;
constexpr double kTriesPerThread = 65536;

struct Least {
  int runs = 0;
  std::vector<float> ofRuns;    // rows x runs
  std::vector<float> ofBlocks;  // (rows / kRun) x runs
};

Least LeastHeights(const NcJob& job) {
  Least least;
  least.runs = (job.columns + kRun - 1) / kRun;
  const auto runs = static_cast<std::size_t>(least.runs);
  least.ofRuns.assign(static_cast<std::size_t>(job.rows) * runs, std::numeric_limits<float>::infinity());
  least.ofBlocks.assign(static_cast<std::size_t>((job.rows + kRun - 1) / kRun) * runs,
                        std::numeric_limits<float>::infinity());
  for (int row = 0; row < job.rows; ++row) {
    for (int column = 0; column < job.columns; ++column) {
      const float cell = job.grid[static_cast<std::size_t>(row) * job.columns + column];
      float& run = least.ofRuns[static_cast<std::size_t>(row) * runs + column / kRun];
      float& block = least.ofBlocks[static_cast<std::size_t>(row / kRun) * runs + column / kRun];
      run = std::min(run, cell);
      block = std::min(block, cell);
    }
  }
  return least;
}

}  // namespace

bool NcToolDrops(int tool, float toolRadius, float offsetRadius) {
  if (tool == kNcConical) return false;
  if (tool == kNcFlatEnd) return offsetRadius == 0.0f && toolRadius > 0.0f;
  return toolRadius + offsetRadius > 0.0f;
}

void NcDropTool(NcJob& job, const NcPartSurface& part, int tool, float toolRadius, float offsetRadius) {
  const bool ball = tool != kNcFlatEnd;
  // A ball offset by o is a ball o larger whose tip stands o higher.
  const ToolEnd toolEnd(ball, ball ? static_cast<double>(toolRadius + offsetRadius) : toolRadius);
  const double lift = ball ? offsetRadius : 0.0;
  const double reach = toolEnd.radius();
  const int rows = job.rows, columns = job.columns;
  const std::vector<Item> items = Items(part);
  if (items.empty() || rows <= 0 || columns <= 0) return;
  std::vector<Face> faces(part.triangles().size());
  const std::size_t chunks =
      std::clamp<std::size_t>(faces.size() / kFacesPerThread, 1, static_cast<std::size_t>(UsableCores()));
  ParallelFor(chunks, [&](std::size_t chunk) {
    for (std::size_t i = faces.size() * chunk / chunks; i < faces.size() * (chunk + 1) / chunks; ++i) {
      faces[i] = MakeFace(part.triangles()[i].corner);
    }
  });
  const Least least = LeastHeights(job);
  const auto runs = static_cast<std::size_t>(least.runs);
  const double xStep = job.xStep, yStep = job.yStep;
  // Bands of rows side by side, each passing over the items out of its reach; as many as the
  // cells within the items' reach keep busy.
  double tries = 0;
  for (const Item& item : items) {
    const double across = std::min<double>(columns, (item.high[0] - item.low[0] + 2 * reach) / xStep + 1);
    const double along = std::min<double>(rows, (item.high[1] - item.low[1] + 2 * reach) / yStep + 1);
    tries += across * along;
  }
  const int bands =
      static_cast<int>(std::clamp(tries / kTriesPerThread, 1.0, static_cast<double>(std::min(UsableCores(), rows))));
  ParallelFor(static_cast<std::size_t>(bands), [&](std::size_t band) {
    const int first = static_cast<int>(static_cast<long long>(rows) * static_cast<long long>(band) / bands);
    const int last = static_cast<int>(static_cast<long long>(rows) * static_cast<long long>(band + 1) / bands) - 1;
    for (const Item& item : items) {
      const int row0 = std::max(first, LineAtOrAfter((item.low[1] - reach) / yStep, rows));
      const int row1 = std::min(last, LineAtOrBefore((item.high[1] + reach) / yStep, rows));
      const int column0 = LineAtOrAfter((item.low[0] - reach) / xStep, columns);
      const int column1 = LineAtOrBefore((item.high[0] + reach) / xStep, columns);
      // Nothing of the item stands higher than its top: blocks and runs whose cells all stand
      // as high are passed over.
      const auto top = static_cast<float>(item.top + lift);
      bool below = true;
      for (int block = row0 / kRun; below && block <= row1 / kRun; ++block) {
        for (int run = column0 / kRun; below && run <= column1 / kRun; ++run) {
          below = least.ofBlocks[static_cast<std::size_t>(block) * runs + static_cast<std::size_t>(run)] >= top;
        }
      }
      if (below) continue;
      for (int row = row0; row <= row1; ++row) {
        const float* const rowLeast = least.ofRuns.data() + static_cast<std::size_t>(row) * runs;
        const double y = row * yStep;
        const double dy = std::max({0.0, item.low[1] - y, y - item.high[1]});
        float* const cells = job.grid.data() + static_cast<std::size_t>(row) * columns;
        for (int run = column0 / kRun; run <= column1 / kRun; ++run) {
          if (rowLeast[run] >= top) continue;
          const int end = std::min(column1, run * kRun + kRun - 1);
          for (int column = std::max(column0, run * kRun); column <= end; ++column) {
            if (cells[column] >= top) continue;
            const double x = column * xStep;
            const double dx = std::max({0.0, item.low[0] - x, x - item.high[0]});
            const double d2 = dx * dx + dy * dy;
            const double floor = static_cast<double>(cells[column]) - lift;
            if (d2 > reach * reach || Clears(toolEnd, item, d2, floor)) continue;
            const double tip = Drop(part, faces, toolEnd, item, x, y, floor);
            if (tip > floor) cells[column] = std::max(cells[column], static_cast<float>(tip + lift));
          }
        }
      }
    }
  });
}
