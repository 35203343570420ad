/*
 * Builds a block from its stored profiles and keeps it in the object stream. The profiles lie end
 * to end in profilePoints, with profileSizes and profileSteps giving one length and one step count
 * per profile. Rebuild slices each profile out, forms its wall profile, and turns the rows from
 * PieceRows into child surfaces (wall, back end, front end) and two outline curves. A row is a
 * blend parameter t, from the profile (0) to the wall profile (1), and a depth. Read parses and
 * checks the record before calling Rebuild, then orients the surfaces by the placement. Write and
 * ReadProfiles must keep the same field order.
 */
#include "kernel/block_object.h"

#include <cmath>
#include <typeinfo>
#include <utility>

#include "kernel/bounds_box.h"
#include "kernel/curve_object.h"
#include "kernel/object_stream.h"
#include "kernel/solid_profile_points.h"
#include "kernel/surface_object.h"

namespace {

// A radius below kMinRadius in magnitude counts as none. A thickness at or below kMinThickness in
// magnitude builds no wall piece.
constexpr float kMinRadius = 0.001f;
constexpr float kMinThickness = 0.001f;
// Steps across a 5-row end piece; 2-row pieces are drawn as their control rows.
constexpr int kRoundDisplaySteps = 4;
// Stream bytes taken by each table entry (two int32s) and by each point (three floats), for
// checking a record can hold the counts it claims.
constexpr std::int64_t kProfileHeaderBytes = 8;
constexpr std::int64_t kProfilePointBytes = 12;

// True only for three distinct indices in 0..2, such as (0,1,2) or (2,0,1). SetCoordinate writes z
// for any value other than 0 or 1, so the axes are checked before use.
bool AxesArePermutation(int first, int second, int depth) {
  const auto valid = [](int axis) { return axis >= 0 && axis <= 2; };
  return valid(first) && valid(second) && valid(depth) && first != second && first != depth &&
         second != depth;
}

void SetCoordinate(Vector3* v, int axis, float value) {
  (axis == 0 ? v->x : axis == 1 ? v->y : v->z) = value;
}

// p + t (e - p)
Vector3 Between(Vector3 p, Vector3 e, float t) { return VecAdd(p, VecScale(VecSub(e, p), t)); }

// What one profile's children are built from: its points p, the wall profile e and where depths
// go.
struct ProfileGeometry {
  const Vector3* p;
  const Vector3* e;
  int n;
  int steps;
  int depthAxis;
  float depthSign;

  // Point i of the blend p + t (e - p) moved to the given depth.
  Vector3 At(int i, CBlockObject::PieceRow row) const {
    // t of exactly 0 or 1 takes the point itself rather than the rounded blend, so rows at those
    // ends match the outlines and the wall exactly.
    Vector3 v = row.t == 0.0f ? p[i] : row.t == 1.0f ? e[i] : Between(p[i], e[i], row.t);
    // The point's own depth coordinate is dropped: every point of a row sits at row.depth times
    // depthSign along depthAxis.
    SetCoordinate(&v, depthAxis, row.depth * depthSign);
    return v;
  }
};

// Grid rows are the piece's rows and columns are the profile's points. V is closed around the
// profile.
std::unique_ptr<CSurfaceObject> BuildSurface(const ProfileGeometry& f, const std::vector<CBlockObject::PieceRow>& rows) {
  auto surface = std::make_unique<CSurfaceObject>();
  std::vector<Vector3> grid;
  grid.reserve(rows.size() * static_cast<std::size_t>(f.n));
  for (const CBlockObject::PieceRow& row : rows) {
    for (int i = 0; i < f.n; ++i) grid.push_back(f.At(i, row));
  }
  const int count = static_cast<int>(grid.size());
  surface->SetPoints(count, std::move(grid));
  surface->rows = static_cast<std::int32_t>(rows.size());
  surface->columns = f.n;
  surface->closedV = 1;
  surface->displayStepsV = f.steps;
  // A two-row piece (wall or chamfer) gets no U display steps. A five-row round piece gets four.
  surface->displayStepsU = rows.size() == 2 ? 0 : kRoundDisplaySteps;
  // This is only a default: Read overwrites it from the placement's determinant.
  surface->orientationSign = -1;
  return surface;
}

std::unique_ptr<CCurveObject> BuildOutline(const ProfileGeometry& f, CBlockObject::PieceRow row) {
  auto curve = std::make_unique<CCurveObject>();
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(f.n));
  for (int i = 0; i < f.n; ++i) points.push_back(f.At(i, row));
  curve->SetPoints(f.n, std::move(points));
  curve->closed = 1;
  curve->stepsPerSpan = f.steps;
  return curve;
}

// The radius the pieces are built with: none when both ends are flat or it is below 0.001.
float EffectiveRadius(const CBlockObject& block) {
  // For example, radius 0.0005 gives 0, and radius -2 with one round end stays -2.
  const bool flat = block.frontEndType == kBlockEndFlat && block.backEndType == kBlockEndFlat;
  return flat || std::fabs(block.radius) < kMinRadius ? 0.0f : block.radius;
}

}  // namespace

bool CBlockObject::ProfilesFitPoints() const {
  if (profileSteps.size() != profileSizes.size()) return false;
  std::int64_t total = 0;
  for (const std::int32_t size : profileSizes) {
    if (size < 0) return false;
    total += size;
  }
  return total == static_cast<std::int64_t>(profilePoints.size());
}

bool CBlockObject::AxesFit() const { return AxesArePermutation(firstAxis, secondAxis, depthAxis); }

CBlockObject::Pieces CBlockObject::PieceRows() const {
  const float r = EffectiveRadius(*this);
  // An end that is flat takes no radius, so rf or rb is 0 there.
  const float rf = frontEndType != kBlockEndFlat ? r : 0.0f;
  const float rb = backEndType != kBlockEndFlat ? r : 0.0f;
  Pieces pieces;
  // The back outline lies at depth 0. It follows the profile itself (t 0) when the back end is
  // shaped, else the wall profile (t 1).
  pieces.backOutline = {backEndType != kBlockEndFlat ? 0.0f : 1.0f, 0.0f};
  if (rb != 0.0f && backEndType == kBlockEndRound) {
    // With rb = 2, the five rows run from t 0 to t 1 at depths 0, 0, 0.5, 1.5 and 2.
    pieces.back = {{0, 0}, {0.25f, 0}, {0.75f, 0.25f * rb}, {1, 0.75f * rb}, {1, rb}};
  } else if (rb != 0.0f && backEndType == kBlockEndChamfer) {
    pieces.back = {{0, 0}, {1, rb}};
  }
  // With rb = 2 and thickness 10, the wall runs from depth 2 to depth 12.
  if (std::fabs(thickness) > kMinThickness) pieces.wall = {{1, rb}, {1, rb + thickness}};
  // The front piece starts where the wall would end, even when no wall was built.
  const float front = rb + thickness;
  if (rf != 0.0f && frontEndType == kBlockEndRound) {
    // This mirrors the back piece: t falls from 1 to 0 while the depth rises by rf.
    pieces.front = {{1, front}, {1, front + 0.25f * rf}, {0.75f, front + 0.75f * rf}, {0.25f, front + rf}, {0, front + rf}};
  } else if (rf != 0.0f && frontEndType == kBlockEndChamfer) {
    pieces.front = {{1, front}, {0, front + rf}};
  }
  // The front outline lies at the total depth. For example, 2 + 2 + 10 = 14.
  pieces.frontOutline = {frontEndType != kBlockEndFlat ? 0.0f : 1.0f, rb + rf + thickness};
  return pieces;
}

std::vector<Vector3> CBlockObject::WallProfile(const std::vector<Vector3>& points) const {
  const float r = EffectiveRadius(*this);
  // With no radius, the wall profile is the profile, so every blend gives the same points.
  if (r == 0.0f) return points;
  // The reference direction is the plane's own normal, first axis x second, never the way depth
  // runs: in half the axis orders depth runs against that normal and would turn the side over.
  Vector3 first{0, 0, 0}, second{0, 0, 0};
  SetCoordinate(&first, firstAxis, 1.0f);
  SetCoordinate(&second, secondAxis, 1.0f);
  Matrix4 reference = kIdentityMatrix;
  SetMatrixRow(&reference, 0, first);
  SetMatrixRow(&reference, 1, second);
  SetMatrixRow(&reference, 2, VecCross(first, second));
  // The whole profile goes in as one ring (count 1), with the effective radius and this reference
  // frame.
  return BuildSolidProfilePoints(points.data(), static_cast<int>(points.size()), 1, r, reference);
}

void CBlockObject::Rebuild() {
  // Called on a block that has children, it replaces them.
  MarkChanged();
  outlineCurves.Clear();
  surfaces.Clear();
  if (!AxesFit() || !ProfilesFitPoints()) return;

  // The stored radius becomes the effective one. A tiny radius, or one on a block with two flat
  // ends, is therefore cloned and written back as 0.
  radius = EffectiveRadius(*this);
  const Pieces pieces = PieceRows();
  // offset walks the concatenated points. ProfilesFitPoints has made the sizes sum to its length,
  // so each slice stays in range.
  std::size_t offset = 0;
  for (int profile = 0; profile < ProfileCount(); ++profile) {
    const auto n = static_cast<std::size_t>(profileSizes[static_cast<std::size_t>(profile)]);
    const std::vector<Vector3> p(profilePoints.begin() + static_cast<std::ptrdiff_t>(offset),
                                 profilePoints.begin() + static_cast<std::ptrdiff_t>(offset + n));
    offset += n;
    const std::vector<Vector3> e = WallProfile(p);
    const ProfileGeometry shape{p.data(), e.data(), static_cast<int>(n), profileSteps[static_cast<std::size_t>(profile)],
                                depthAxis, DepthSign()};
    // For each profile, surfaces are appended as wall, then back, then front. Empty pieces are
    // skipped.
    for (const std::vector<PieceRow>* rows : {&pieces.wall, &pieces.back, &pieces.front}) {
      if (!rows->empty()) surfaces.Append(BuildSurface(shape, *rows));
    }
    // Every valid profile gets exactly two outlines, back then front, even when it has no
    // surfaces.
    outlineCurves.Append(BuildOutline(shape, pieces.backOutline));
    outlineCurves.Append(BuildOutline(shape, pieces.frontOutline));
  }
}

std::unique_ptr<CGeomObject> CBlockObject::Clone() const {
  auto copy = std::make_unique<CBlockObject>();
  CopyCompositeFields(copy.get());
  copy->profilePoints = profilePoints;
  copy->profileSizes = profileSizes;
  copy->profileSteps = profileSteps;
  copy->firstAxis = firstAxis;
  copy->secondAxis = secondAxis;
  copy->depthAxis = depthAxis;
  copy->frontEndType = frontEndType;
  copy->backEndType = backEndType;
  copy->thickness = thickness;
  copy->radius = radius;
  // Children are cloned rather than rebuilt, so the copy keeps each surface's orientationSign.
  outlineCurves.CloneInto(&copy->outlineCurves);
  surfaces.CloneInto(&copy->surfaces);
  return copy;
}

void CBlockObject::GetBounds(Vector3* min, Vector3* max, Matrix4 M) const {
  // The block's placement is applied before M. Only surfaces count towards the bounds; outline
  // curves are ignored.
  const Matrix4 C = MatMultiply(placement, M);
  ResetBounds(min, max);
  for (const CGeomObject* surface = surfaces.head(); surface != nullptr; surface = surface->next) {
    Vector3 low, high;
    surface->GetBounds(&low, &high, C);
    WidenBounds(min, max, low, high);
  }
}

void CBlockObject::Swap(CGeomObject& other) {
  // Swapping with an object of another type does nothing and reports nothing.
  if (typeid(*this) != typeid(other)) return;
  auto& block = static_cast<CBlockObject&>(other);
  SwapCompositeFields(block);
  outlineCurves.swap(block.outlineCurves);
  surfaces.swap(block.surfaces);
  std::swap(profilePoints, block.profilePoints);
  std::swap(profileSizes, block.profileSizes);
  std::swap(profileSteps, block.profileSteps);
  std::swap(firstAxis, block.firstAxis);
  std::swap(secondAxis, block.secondAxis);
  std::swap(depthAxis, block.depthAxis);
  std::swap(frontEndType, block.frontEndType);
  std::swap(backEndType, block.backEndType);
  std::swap(thickness, block.thickness);
  std::swap(radius, block.radius);
}

// Only the profile data changes here. The children follow only after Rebuild is called.
void CBlockObject::SetProfiles(const std::vector<Profile>& profiles) {
  MarkChanged();
  profilePoints.clear();
  profileSizes.clear();
  profileSteps.clear();
  for (const Profile& profile : profiles) {
    profilePoints.insert(profilePoints.end(), profile.points.begin(), profile.points.end());
    profileSizes.push_back(static_cast<std::int32_t>(profile.points.size()));
    profileSteps.push_back(profile.steps);
  }
}

void CBlockObject::Write() {
  // An inconsistent table fails the stream before anything of the record is written.
  if (!ProfilesFitPoints()) {
    MarkObjectStreamFailed();
    return;
  }
  WriteCompositeRecord();
  WriteObjectInt32(ProfileCount());
  WriteObjectInt32(firstAxis);
  WriteObjectInt32(secondAxis);
  WriteObjectInt32(depthAxis);
  WriteObjectInt32(frontEndType);
  WriteObjectInt32(backEndType);
  WriteObjectFloat(thickness);
  WriteObjectFloat(radius);
  for (int i = 0; i < ProfileCount(); ++i) {
    WriteObjectInt32(profileSizes[static_cast<std::size_t>(i)]);
    WriteObjectInt32(profileSteps[static_cast<std::size_t>(i)]);
  }
  for (const Vector3& p : profilePoints) {
    WriteObjectFloat(p.x);
    WriteObjectFloat(p.y);
    WriteObjectFloat(p.z);
  }
}

namespace {

// Reads the profile table and points. A negative count or size leaves the rest of the record
// unreadable, so the stream fails with it.
bool ReadProfiles(CBlockObject* block) {
  // The count comes first in the record but is checked only after the fixed fields that follow it,
  // which are read regardless.
  const std::int32_t count = ReadObjectInt32();
  block->firstAxis = ReadObjectInt32();
  block->secondAxis = ReadObjectInt32();
  block->depthAxis = ReadObjectInt32();
  block->frontEndType = ReadObjectInt32();
  block->backEndType = ReadObjectInt32();
  block->thickness = ReadObjectFloat();
  block->radius = ReadObjectFloat();
  if (ObjectStreamFailed()) return false;
  if (count < 0) {
    MarkObjectStreamFailed();
    return false;
  }
  // The room check comes before any resize, so a count the record cannot hold returns false before
  // the vectors grow to it.
  if (!ObjectStreamHasRoomFor(count, kProfileHeaderBytes)) return false;
  block->profileSizes.resize(static_cast<std::size_t>(count));
  block->profileSteps.resize(static_cast<std::size_t>(count));
  std::int64_t pointCount = 0;
  for (std::size_t i = 0; i < block->profileSizes.size(); ++i) {
    block->profileSizes[i] = ReadObjectInt32();
    block->profileSteps[i] = ReadObjectInt32();
    if (block->profileSizes[i] < 0) {
      MarkObjectStreamFailed();
      return false;
    }
    // The sum is kept in 64 bits: two sizes of 2147483647 would overflow an int32.
    pointCount += block->profileSizes[i];
  }
  if (!ObjectStreamHasRoomFor(pointCount, kProfilePointBytes)) return false;
  block->profilePoints.resize(static_cast<std::size_t>(pointCount));
  for (Vector3& p : block->profilePoints) {
    p.x = ReadObjectFloat();
    p.y = ReadObjectFloat();
    p.z = ReadObjectFloat();
  }
  return !ObjectStreamFailed();
}

}  // namespace

void CBlockObject::Read() {
  ReadCompositeRecord();
  // Clearing first, and again on failure, means a rejected record never leaves a partly read
  // table.
  profileSizes.clear();
  profileSteps.clear();
  profilePoints.clear();
  // Axes are checked here as well, since Rebuild would otherwise just build nothing for a bad
  // record.
  if (!ReadProfiles(this) || !AxesArePermutation(firstAxis, secondAxis, depthAxis)) {
    ObjectState = kStateBadRecord;
    profileSizes.clear();
    profileSteps.clear();
    profilePoints.clear();
    return;
  }
  Rebuild();
  // A mirroring placement turns the surfaces inside out.
  const std::int32_t orientation = MatDeterminant(placement, 4) < 0.0f ? 1 : -1;
  for (CGeomObject* surface = surfaces.head(); surface != nullptr; surface = surface->next) {
    static_cast<CSurfaceObject*>(surface)->orientationSign = orientation;
  }
}
