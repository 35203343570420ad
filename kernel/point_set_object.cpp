/*
 * Keeps a control-point array with a parallel array of pick marks, and carries both through
 * transforms, bounds, cloning, swapping and the object stream. SetPoints keeps the two arrays the
 * same length, but the fields are public, so readers go through MarkAt or clamp to the shorter
 * array. A whole transform moves every point, while a partial one moves only marked points, and
 * only while control points are shown. The stream record is the common record, then a point count,
 * then x, y, z and the mark of each point, read back in the same order.
 */
#include "kernel/point_set_object.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>
#include <utility>

#include "kernel/bounds_box.h"
#include "kernel/object_stream.h"

namespace {
// x, y, z and the mark of one point.
constexpr std::int64_t kPointRecordBytes = 16;
}

CPointSetObject::CPointSetObject(int count, std::vector<Vector3> pointArray,
                                 std::vector<std::int32_t> markArray) {
  SetPoints(count, std::move(pointArray), std::move(markArray));
}

void CPointSetObject::SetPoints(int count, std::vector<Vector3> pointArray,
                                std::vector<std::int32_t> markArray) {
  // MarkChanged runs before the count test, so emptying the set counts as a change like any other
  // replacement.
  MarkChanged();
  if (count <= 0) {
    points.clear();
    marks.clear();
    return;
  }
  points = std::move(pointArray);
  marks = std::move(markArray);
  // Truncates or pads both arrays to count: a pointArray of 2 with count 4 gains two points from
  // Vector3's default constructor, and the marks gain two zeros.
  points.resize(static_cast<std::size_t>(count));
  marks.resize(static_cast<std::size_t>(count), 0);
}

void CPointSetObject::ClonePoints(CPointSetObject* target) const {
  target->points = points;
  target->marks = marks;
}

void CPointSetObject::Transform(Matrix4 M, int whole) {
  // The base transform runs first, whatever whole is; the points then follow, either all of them
  // or only the marked ones.
  CGeomObject::Transform(M, whole);
  if (whole != 0) {
    for (Vector3& p : points) TransformPointInPlace(&p, M);
  } else if (controlPointsHidden == 0) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (MarkAt(i) != 0) TransformPointInPlace(&points[i], M);
    }
  }
}

bool CPointSetObject::HasMarkedPointsToMove() const {
  if (controlPointsHidden != 0) return false;
  // Only marks that have a point are counted, so surplus marks left by direct assignment cannot
  // report a move.
  const auto end = marks.begin() + static_cast<std::ptrdiff_t>(std::min(marks.size(), points.size()));
  return std::any_of(marks.begin(), end, [](std::int32_t mark) { return mark != 0; });
}

std::unique_ptr<CGeomObject> CPointSetObject::Clone() const {
  auto copy = std::make_unique<CPointSetObject>();
  CopyPointSetFields(copy.get());
  return copy;
}

void CPointSetObject::CopyPointSetFields(CPointSetObject* target) const {
  CGeomObject_CopyCommonFields(target, this);
  ClonePoints(target);
  target->controlPointsHidden = controlPointsHidden;
}

void CPointSetObject::GetBounds(Vector3* min, Vector3* max, Matrix4 M) const {
  ResetBounds(min, max);
  for (const Vector3& p : points) {
    const Vector3 q = TransformPoint(p, M);
    WidenBounds(min, max, q, q);
  }
}

void CPointSetObject::Read() { ReadPointSetRecord(); }

void CPointSetObject::Write() { WritePointSetRecord(); }

void CPointSetObject::Swap(CGeomObject& other) {
  // Objects of a different dynamic type are left untouched, which is what makes the static_cast
  // below valid.
  if (typeid(*this) != typeid(other)) return;
  SwapPointSetFields(static_cast<CPointSetObject&>(other));
}

void CPointSetObject::SwapPointSetFields(CPointSetObject& other) {
  SwapCommonFields(other);
  std::swap(points, other.points);
  std::swap(marks, other.marks);
  std::swap(controlPointsHidden, other.controlPointsHidden);
}

void CPointSetObject::WritePointSetRecord() {
  WriteCommonRecord();
  // The count is points.size(), and each point's mark comes through MarkAt, so a short mark array
  // still gives a full record of 16 bytes per point.
  WriteObjectInt32(PointCount());
  for (std::size_t i = 0; i < points.size(); ++i) {
    WriteObjectFloat(points[i].x);
    WriteObjectFloat(points[i].y);
    WriteObjectFloat(points[i].z);
    WriteObjectInt32(MarkAt(i));
  }
}

void CPointSetObject::ReadPointSetRecord() {
  ReadCommonRecord();
  const std::int32_t count = ReadObjectInt32();
  points.clear();
  marks.clear();
  // Nothing is allocated for a count of 0 or less, or for one that ObjectStreamHasRoomFor refuses
  // at 16 bytes per point; both arrays then stay empty.
  if (count > 0 && ObjectStreamHasRoomFor(count, kPointRecordBytes)) {
    points.resize(static_cast<std::size_t>(count));
    marks.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < points.size(); ++i) {
      points[i].x = ReadObjectFloat();
      points[i].y = ReadObjectFloat();
      points[i].z = ReadObjectFloat();
      marks[i] = ReadObjectInt32();
    }
  }
  // A failed stream flags the object as a bad record and empties both arrays, so partly read
  // points are dropped.
  if (ObjectStreamFailed()) {
    ObjectState = kStateBadRecord;
    points.clear();
    marks.clear();
  }
}
