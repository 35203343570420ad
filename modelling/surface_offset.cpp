#include "modelling/surface_offset.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "kernel/bspline_curve.h"
#include "kernel/knot_moves.h"
#include "kernel/surface_object.h"
#include "kernel/surface_tessellation.h"
#include "modelling/surface_divide.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kTooDenseMessage = 10177;  // "the surface is too dense to offset"

// Between the points the copy passes through, its distance is checked at every quarter span and
// held within this share of the distance asked, which leaves the rest of 1 % to what a check of
// the move along the normal, and at quarter spans only, cannot see.
constexpr double kDistanceTolerance = 0.007;
constexpr int kCheckSteps = 4;
// Each direction's spans are doubled at most this many times.
constexpr int kMaxRefinements = 3;
// A needle's point of under 3 degrees still moves only 20 d.
constexpr double kLongestPoleMove = 20.0;
// Directions in which a pole's normals vary less than this share of the most are left alone.
constexpr double kLeastPoleSpread = 1e-6;

bool SamePoint(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < 0.0001f && std::fabs(a.y - b.y) < 0.0001f && std::fabs(a.z - b.z) < 0.0001f;
}

// Tangents below 0.0001 give no unit normal: the normal is then below this length.
bool HasNormal(Vector3 n) { return VecDot(n, n) > 0.25f; }

// The surface's points at every 1/steps of a span, rows x columns of them, with its unit normals
// there.
struct SampleGrid {
  std::vector<Vector3> points;
  std::vector<Vector3> normals;
  int rows = 0;
  int columns = 0;

  std::size_t At(int row, int column) const { return static_cast<std::size_t>(row) * columns + column; }
};

SampleGrid SurfaceSamples(const CSurfaceObject& surface, int steps) {
  SampleGrid grid;
  std::vector<Vector3> net;
  int netRows = 0, netColumns = 0;
  ExtendSurfaceNet(surface.points.data(), surface.rows, surface.columns, surface.startAttributeU,
                   surface.endAttributeU, surface.closedU, surface.startAttributeV, surface.endAttributeV,
                   surface.closedV, &net, &netRows, &netColumns);
  TessellateSurfaceNormals(kBSplineBasis, net.data(), netRows, netColumns, steps, steps, 1, &grid.points,
                           &grid.normals, &grid.rows, &grid.columns);
  if (grid.rows < 2 || grid.columns < 2) return {};
  return grid;
}

// Which lines of samples (rows, or columns) all lie on one point: poles.
std::vector<bool> PoleLines(const SampleGrid& grid, bool rowLines) {
  const int lines = rowLines ? grid.rows : grid.columns;
  const int length = rowLines ? grid.columns : grid.rows;
  const auto at = [&](int line, int k) { return rowLines ? grid.At(line, k) : grid.At(k, line); };
  std::vector<bool> poles(static_cast<std::size_t>(lines), false);
  for (int line = 0; line < lines; ++line) {
    bool collapsed = length > 1;
    for (int k = 1; k < length && collapsed; ++k) collapsed = SamePoint(grid.points[at(line, k)], grid.points[at(line, 0)]);
    poles[static_cast<std::size_t>(line)] = collapsed;
  }
  return poles;
}

// How a pole must move, per unit of the distance, to stand that distance off the plane of each
// of its normals: x . n = 1 for each n, solved in the least-squares sense in double, and the
// shortest such move where the normals leave it free. A smooth pole's normals are one, so it moves
// along that one; a cone's apex, whole or a sector of it, moves 1 / sin a along its axis, every
// normal there meeting the axis at 90 degrees less the half-angle a.
Vector3 PoleMove(const std::vector<Vector3>& normals) {
  double a[3][3] = {}, b[3] = {};
  for (const Vector3& n : normals) {
    const double v[3] = {n.x, n.y, n.z};
    for (int i = 0; i < 3; ++i) {
      b[i] += v[i];
      for (int j = 0; j < 3; ++j) a[i][j] += v[i] * v[j];
    }
  }
  // The symmetric matrix's eigenvectors (the columns of e) by Jacobi rotations.
  double e[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    const double trace = a[0][0] + a[1][1] + a[2][2];
    if (!(off > 1e-30 * trace * trace)) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double kp = a[k][p], kq = a[k][q];
          a[k][p] = c * kp - s * kq;
          a[k][q] = s * kp + c * kq;
        }
        for (int k = 0; k < 3; ++k) {
          const double pk = a[p][k], qk = a[q][k];
          a[p][k] = c * pk - s * qk;
          a[q][k] = s * pk + c * qk;
          const double ep = e[k][p], eq = e[k][q];
          e[k][p] = c * ep - s * eq;
          e[k][q] = s * ep + c * eq;
        }
      }
    }
  }
  const double most = std::max({a[0][0], a[1][1], a[2][2]});
  double x[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (!(a[i][i] > kLeastPoleSpread * most)) continue;
    const double along = (e[0][i] * b[0] + e[1][i] * b[1] + e[2][i] * b[2]) / a[i][i];
    for (int k = 0; k < 3; ++k) x[k] += along * e[k][i];
  }
  const double length = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  const double scale = length > kLongestPoleMove ? kLongestPoleMove / length : 1.0;
  return {static_cast<float>(x[0] * scale), static_cast<float>(x[1] * scale), static_cast<float>(x[2] * scale)};
}

// A line of samples that all lie on one point, a pole, takes one normal for all of them: the
// pole's move for its distinct samples' normals (a closed line's last repeats its first), turned
// to agree with the line beside it. So the pole moves as one point, along the axis of the surface
// around it.
void UnitePoles(SampleGrid* grid, bool rowLines, int closedAlong) {
  const int lines = rowLines ? grid->rows : grid->columns;
  const int length = rowLines ? grid->columns : grid->rows;
  const int distinct = closedAlong != 0 ? length - 1 : length;
  const auto at = [&](int line, int k) { return rowLines ? grid->At(line, k) : grid->At(k, line); };
  const auto lineSum = [&](int line) {
    Vector3 sum{0, 0, 0};
    for (int k = 0; k < distinct; ++k) sum = VecAdd(sum, grid->normals[at(line, k)]);
    return sum;
  };
  const std::vector<bool> poles = PoleLines(*grid, rowLines);
  std::vector<Vector3> normals;
  for (int line = 0; line < lines; ++line) {
    if (!poles[static_cast<std::size_t>(line)] || lines < 2) continue;
    normals.clear();
    for (int k = 0; k < distinct; ++k) {
      if (HasNormal(grid->normals[at(line, k)])) normals.push_back(grid->normals[at(line, k)]);
    }
    Vector3 normal = PoleMove(normals);
    if (!HasNormal(normal)) continue;
    if (VecDot(normal, lineSum(line > 0 ? line - 1 : 1)) < 0.0f) normal = NegateVector(normal);
    for (int k = 0; k < length; ++k) grid->normals[at(line, k)] = normal;
  }
}

// Along every row (or column), a sample without a normal, where the surface stands still
// (repeated control points), takes the normal of the nearest sample that has one: the point it
// stands on is where the surface beside it starts to move.
void BorrowNormals(SampleGrid* grid, bool alongRows) {
  const int lines = alongRows ? grid->rows : grid->columns;
  const int length = alongRows ? grid->columns : grid->rows;
  const auto at = [&](int line, int k) { return alongRows ? grid->At(line, k) : grid->At(k, line); };
  std::vector<bool> has(static_cast<std::size_t>(length));
  std::vector<int> before(static_cast<std::size_t>(length));
  for (int line = 0; line < lines; ++line) {
    int last = -1;
    for (int k = 0; k < length; ++k) {
      has[static_cast<std::size_t>(k)] = HasNormal(grid->normals[at(line, k)]);
      if (has[static_cast<std::size_t>(k)]) last = k;
      before[static_cast<std::size_t>(k)] = last;
    }
    int next = -1;
    for (int k = length - 1; k >= 0; --k) {
      if (has[static_cast<std::size_t>(k)]) {
        next = k;
        continue;
      }
      const int previous = before[static_cast<std::size_t>(k)];
      const int from = previous < 0 ? next : next < 0 || k - previous <= next - k ? previous : next;
      if (from >= 0) grid->normals[at(line, k)] = grid->normals[at(line, from)];
    }
  }
}

struct Moves {
  std::vector<Vector3> moves;
  bool tooDense = false;
};

// The control points' moves that move every point the net passes through by d along its normal;
// empty when the surface has no samples.
Moves ControlMoves(const CSurfaceObject& net, float d) {
  SampleGrid samples = SurfaceSamples(net, 2);
  if (samples.points.empty()) return {};
  UnitePoles(&samples, true, net.closedV);
  UnitePoles(&samples, false, net.closedU);
  BorrowNormals(&samples, true);
  BorrowNormals(&samples, false);
  const int rows = net.rows;
  const int columns = net.columns;
  Moves result;
  result.moves.resize(net.points.size());
  for (int r = 0; r < rows; ++r) {
    const int sampleRow = PassingPointIndex(r, rows, net.closedU, net.startAttributeU, net.endAttributeU);
    for (int c = 0; c < columns; ++c) {
      const int sampleColumn = PassingPointIndex(c, columns, net.closedV, net.startAttributeV, net.endAttributeV);
      const bool inside = sampleRow >= 0 && sampleRow < samples.rows && sampleColumn >= 0 && sampleColumn < samples.columns;
      const Vector3 normal = inside ? samples.normals[samples.At(sampleRow, sampleColumn)] : Vector3{0, 0, 0};
      if (inside && !HasNormal(normal)) return {{}, true};
      result.moves[static_cast<std::size_t>(r * columns + c)] = VecScale(normal, d);
    }
  }
  for (int c = 0; c < columns; ++c) {
    PassingPointsToControlPoints(&result.moves[static_cast<std::size_t>(c)], rows, columns, net.closedU,
                                 net.startAttributeU, net.endAttributeU);
  }
  for (int r = 0; r < rows; ++r) {
    PassingPointsToControlPoints(&result.moves[static_cast<std::size_t>(r * columns)], columns, 1, net.closedV,
                                 net.startAttributeV, net.endAttributeV);
  }
  return result;
}

// How far the copy strays from d between the points it passes through, as a share of d, along
// the normal at every quarter span: between knots of U only (on the knot lines of V), of V
// only, and of both. The moves form a surface of their own, whose points at the surface's
// parameters are how far the copy stands there.
struct Stray {
  double alongU = 0.0;
  double alongV = 0.0;
  double inBoth = 0.0;
};

Stray MeasureStray(const CSurfaceObject& net, const std::vector<Vector3>& moves, float d) {
  Stray stray;
  // Beyond the tessellation's cap there are no samples, and nothing is refined.
  const SampleGrid samples = SurfaceSamples(net, kCheckSteps);
  std::vector<Vector3> moveNet, moveSamples;
  int netRows = 0, netColumns = 0, sampleRows = 0, sampleColumns = 0;
  ExtendSurfaceNet(moves.data(), net.rows, net.columns, net.startAttributeU, net.endAttributeU, net.closedU,
                   net.startAttributeV, net.endAttributeV, net.closedV, &moveNet, &netRows, &netColumns);
  TessellateSurface(kBSplineBasis, moveNet.data(), netRows, netColumns, &moveSamples, nullptr, nullptr, &sampleRows,
                    &sampleColumns, kCheckSteps, kCheckSteps, 0);
  if (samples.points.empty() || sampleRows != samples.rows || sampleColumns != samples.columns) return stray;
  // A pole moves as one point however fine the net: where the surface is not smooth there (a
  // cone's apex, part of one), no refinement brings it nearer d, and would only grow the net.
  const std::vector<bool> poleRows = PoleLines(samples, true), poleColumns = PoleLines(samples, false);
  for (int r = 0; r < samples.rows; ++r) {
    for (int c = 0; c < samples.columns; ++c) {
      const Vector3 n = samples.normals[samples.At(r, c)];
      if (!HasNormal(n) || poleRows[static_cast<std::size_t>(r)] || poleColumns[static_cast<std::size_t>(c)]) continue;
      const double error =
          std::fabs(static_cast<double>(VecDot(moveSamples[samples.At(r, c)], n)) / d - 1.0);
      const bool offU = r % kCheckSteps != 0, offV = c % kCheckSteps != 0;
      double& worst = offU && offV ? stray.inBoth : offU ? stray.alongU : stray.alongV;
      worst = std::max(worst, error);
    }
  }
  return stray;
}

}  // namespace

OffsetNet OffsetSurfaceNet(const CSurfaceObject& surface, float d) {
  if (surface.rows < 2 || surface.columns < 2 || !surface.GridFitsPoints()) return {};
  std::unique_ptr<CSurfaceObject> net(static_cast<CSurfaceObject*>(surface.Clone().release()));
  OffsetNet result;
  int refinedU = 0, refinedV = 0;
  for (;;) {
    Moves moves = ControlMoves(*net, d);
    // A refined net is the same surface: what it cannot give, the coarser one stands for.
    if (!result.points.empty() && (moves.tooDense || moves.moves.empty())) return result;
    if (moves.tooDense) return {0, 0, {}, {}, true};
    if (moves.moves.empty()) return {};
    result = {net->rows, net->columns, net->points, std::move(moves.moves), false};
    if (d == 0.0f) return result;
    const Stray stray = MeasureStray(*net, result.moves, d);
    // Off the knots of both directions alone, the copy strays where both bend.
    const bool both = stray.inBoth > kDistanceTolerance && stray.alongU <= kDistanceTolerance &&
                      stray.alongV <= kDistanceTolerance;
    const bool refineU = refinedU < kMaxRefinements && (stray.alongU > kDistanceTolerance || both);
    const bool refineV = refinedV < kMaxRefinements && (stray.alongV > kDistanceTolerance || both);
    if (!refineU && !refineV) return result;
    const DividedGrid finer = DividedSurfaceGrid(*net, 2, refineU && refineV ? kDivideBoth : refineU ? kDivideU : kDivideV);
    if (finer.points.empty()) return result;
    net->SetGrid(finer.rows, finer.columns, finer.points);
    refinedU += refineU ? 1 : 0;
    refinedV += refineV ? 1 : 0;
  }
}

namespace {

void AddOffsetCopy(const CSurfaceObject& surface, const OffsetNet& net, float sign) {
  auto* copy = static_cast<CSurfaceObject*>(DuplicateObject(&surface));
  if (copy == nullptr) return;
  std::vector<Vector3> points = net.points;
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = VecAdd(points[i], VecScale(net.moves[i], sign));
  copy->SetGrid(net.rows, net.columns, std::move(points));
  // Parameters of a refined copy no longer match the source's.
  if (net.rows != surface.rows || net.columns != surface.columns) copy->extras.clear();
}

}  // namespace

void DoOffsetSurface(float distance, int side) {
  std::vector<CSurfaceObject*> surfaces;
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, kStateSelected, kKindSurface)) {
    surfaces.push_back(static_cast<CSurfaceObject*>(object));
  }
  bool tooDense = false;
  for (const CSurfaceObject* surface : surfaces) {
    const float d = static_cast<float>(surface->orientationSign) * (side < 0 ? -distance : distance);
    const OffsetNet net = OffsetSurfaceNet(*surface, d);
    tooDense = tooDense || net.tooDense;
    // A grid below 2 x 2 (a generated one) has no surface to move.
    if (net.points.empty()) continue;
    AddOffsetCopy(*surface, net, 1.0f);
    if (side == 0) AddOffsetCopy(*surface, net, -1.0f);
  }
  RedrawAllViews();
  if (tooDense) ShowMessageBox(GetLocalizedString(kTooDenseMessage));
}
