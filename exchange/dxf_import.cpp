#include "exchange/dxf_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "exchange/dxf_pairs.h"
#include "exchange/exchange_numbers.h"
#include "exchange/imported_objects.h"
#include "kernel/curve_object.h"
#include "platform/file_handle.h"
#include "scene/scene_views.h"

namespace {

// Consecutive 3D polyline vertices closer than this on every axis are one point.
constexpr float kPolylinePointTolerance = 0.00001f;
// An arc angle beyond this is no drawing's: a float that large holds the direction to no better
// than a tenth of a degree, and soon not at all.
constexpr float kMaxArcAngle = 1e6f;
constexpr int kPolyfaceFlags = 64;
constexpr int kPolyfaceFaceFlags = 128;
constexpr int kClosedPolylineFlag = 1;
// The first line of a binary DXF file, whose pairs are no text this reader takes.
constexpr std::string_view kBinaryDxfStart = "AutoCAD Binary DXF";

// The layer meshes of the import under way, the newest last, and each one's place by name.
struct LayerMeshList {
  std::vector<DxfLayerMesh> meshes;
  std::unordered_map<std::string, std::size_t> byName;
};
LayerMeshList LayerMeshes;
std::string CurrentLayerName;

// Entities that hold no geometry of their own, left out of the count of what was not imported:
// the views of a layout, and attributes, which belong to the INSERT before them.
bool HoldsNoGeometry(const std::string& name) { return name == "VIEWPORT" || name == "ATTRIB" || name == "SEQEND"; }

// Sets the coordinate of *p that the code names, among base (x), base + 10 (y) and base + 20 (z).
void ReadCoordinate(DxfPairReader& pairs, int base, Vector3* p) {
  if (pairs.code() == base) pairs.ReadValue(&p->x);
  if (pairs.code() == base + 10) pairs.ReadValue(&p->y);
  if (pairs.code() == base + 20) pairs.ReadValue(&p->z);
}

bool PolylinePointsDiffer(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) > kPolylinePointTolerance || std::fabs(a.y - b.y) > kPolylinePointTolerance ||
         std::fabs(a.z - b.z) > kPolylinePointTolerance;
}

void AddTriangle(DxfLayerMesh& mesh, std::int32_t a, std::int32_t b, std::int32_t c) {
  mesh.faceSizes.push_back(3);
  mesh.faceIndices.insert(mesh.faceIndices.end(), {a, b, c});
}

void AddNewTriangle(DxfLayerMesh& mesh, Vector3 a, Vector3 b, Vector3 c) {
  const auto first = static_cast<std::int32_t>(mesh.points.size());
  mesh.points.insert(mesh.points.end(), {a, b, c});
  AddTriangle(mesh, first, first + 1, first + 2);
}

class DxfReader {
 public:
  DxfReader(std::FILE* file, ImportResult* result) : pairs_(file), result_(result) {}

  // The entity loop: an entity name on any value line of the drawing starts that entity's reader,
  // which leaves the name of the entity after it as the value; every other pair is passed over.
  void Run() {
    while (pairs_.value() != "EOF") {
      const std::string& name = pairs_.value();
      if (!InDrawing() || !Reads(name)) {
        PassOver();
        continue;
      }
      CountPassedOver();
      entity_ = name;
      paperSpace_ = false;
      if (name == "3DFACE") {
        ReadFace();
      } else if (name == "POLYLINE") {
        ReadPolyline();
      } else if (name == "LINE" || name == "3DLINE") {
        ReadLine();
      } else if (name == "CIRCLE") {
        ReadCircle();
      } else {
        ReadArc();
      }
    }
    CountPassedOver();
    result_->leftOut.damagedValues += pairs_.DamagedCodeLines() + pairs_.DamagedValues();
  }

 private:
  // Whether the pairs belong to the drawing: its entities section, or a file without sections.
  // The other sections hold settings, tables, block definitions, objects and data of their own,
  // such as the records of the ACIS data of solids in ACDSDATA, which name no entity.
  bool InDrawing() const { return section_.empty() || section_ == "ENTITIES"; }

  static bool Reads(const std::string& name) {
    return name == "3DFACE" || name == "POLYLINE" || name == "LINE" || name == "3DLINE" || name == "CIRCLE" ||
           name == "ARC";
  }

  // Code 67 set to 1 puts an entity in paper space: the sheet of a layout, not the model.
  static bool InPaperSpace(const DxfPairReader& pairs) {
    int space = 0;
    return pairs.code() == 67 && ReadWholeInt(pairs.value(), &space) && space == 1;
  }

  // Follows the sections, notes an entity of the drawing the reader does not take, to be counted
  // once its pairs show it belongs to the model, and moves to the next pair. The empty name is
  // the pair before the first.
  void PassOver() {
    if (sectionStarts_ && pairs_.code() == 2) section_ = pairs_.value();
    sectionStarts_ = false;
    if (pairs_.code() == 0) {
      CountPassedOver();
      const std::string& name = pairs_.value();
      if (name == "SECTION") {
        sectionStarts_ = true;
      } else if (name == "ENDSEC") {
        section_.clear();
      } else if (!name.empty() && !HoldsNoGeometry(name) && InDrawing()) {
        passedOver_ = name;
        paperSpace_ = false;
      }
    } else if (InPaperSpace(pairs_)) {
      paperSpace_ = true;
    }
    pairs_.Next();
  }

  // Counts the entity passed over last, unless it was in paper space.
  void CountPassedOver() {
    if (!passedOver_.empty() && !paperSpace_) result_->leftOut.AddEntity(passedOver_);
    passedOver_.clear();
  }

  // Counts the entity being read as not imported, unless it is in paper space, which the model
  // never takes; returns false.
  bool LeaveOut() {
    if (!paperSpace_) result_->leftOut.AddEntity(entity_);
    return false;
  }

  // Reads an entity's pairs up to its code 0, giving each to take; code 8 sets the layer name.
  // False, with the entity counted as not imported, when the end of the file cuts it short.
  template <class Take>
  bool ReadEntity(Take take) {
    while (pairs_.Next()) {
      if (pairs_.code() == 0) return true;
      if (pairs_.code() == 8) {
        CurrentLayerName = pairs_.value();
      } else {
        if (InPaperSpace(pairs_)) paperSpace_ = true;
        take();
      }
    }
    return LeaveOut();
  }

  bool SkipEntity() {
    return ReadEntity([] {});
  }

  // Reads an entity as ReadEntity does; false, with the entity counted as not imported, also when
  // one of its numbers was damaged.
  template <class Take>
  bool ReadWholeEntity(Take take) {
    const std::size_t damaged = pairs_.DamagedValues();
    if (!ReadEntity(take)) return false;
    return pairs_.DamagedValues() == damaged || LeaveOut();
  }

  // Keeps the entity's shape unless a value is out of reach.
  bool Keep(bool usable) { return usable || LeaveOut(); }

  DxfLayerMesh& MeshOfCurrentLayer() {
    const auto [place, added] = LayerMeshes.byName.try_emplace(CurrentLayerName, LayerMeshes.meshes.size());
    if (added) LayerMeshes.meshes.push_back(DxfLayerMesh{CurrentLayerName, {}, {}, {}});
    return LayerMeshes.meshes[place->second];
  }

  void ReadFace() {
    std::array<Vector3, 4> corner{};
    if (!ReadWholeEntity([&] {
          for (int k = 0; k < 4; ++k) ReadCoordinate(pairs_, 10 + k, &corner[static_cast<std::size_t>(k)]);
        })) {
      return;
    }
    if (paperSpace_) return;
    DxfLayerMesh& mesh = MeshOfCurrentLayer();
    AddNewTriangle(mesh, corner[0], corner[1], corner[2]);
    if (VectorsDiffer(corner[3], corner[2])) AddNewTriangle(mesh, corner[0], corner[2], corner[3]);
  }

  void ReadPolyline() {
    int flags = 0;
    const std::size_t damaged = pairs_.DamagedValues();
    if (!ReadEntity([&] {
          if (pairs_.code() == 70) pairs_.ReadValue(&flags);
        })) {
      return;
    }
    if (pairs_.DamagedValues() != damaged || paperSpace_) {
      // Damaged flags make the polyline neither mesh nor curve, and one of paper space is no part
      // of the model: its vertices go with it.
      if (ReadVertices([&] { return SkipEntity(); })) LeaveOut();
      return;
    }
    if (flags == kPolyfaceFlags) {
      ReadPolyface(flags);
    } else {
      ReadPolylineCurve(flags);
    }
  }

  // The vertices up to SEQEND, each given to vertex; other entities among them are passed over.
  // False when the file ends first: the polyline is cut and counted as not imported.
  template <class Vertex>
  bool ReadVertices(Vertex vertex) {
    while (pairs_.value() != "SEQEND") {
      if (pairs_.value() == "EOF") return LeaveOut();
      if (!(pairs_.value() == "VERTEX" ? vertex() : SkipEntity())) return false;
    }
    return true;
  }

  // A polyface mesh joins its layer's mesh. Its faces name its vertices from 1 (a negative
  // number marks an invisible edge); a face is kept only when every corner names a whole vertex
  // of this polyline read before it, since any other index would join unrelated points or reach
  // past the mesh, and counts as a damaged value when an index names none. A vertex or a face
  // with a damaged number is left out. A fourth corner makes a second triangle, as a 3DFACE's
  // does. The flags carry over from the header and from vertex to vertex when a vertex has no
  // code 70.
  void ReadPolyface(int flags) {
    const bool newMesh = !LayerMeshes.byName.contains(CurrentLayerName);
    DxfLayerMesh& mesh = MeshOfCurrentLayer();
    const std::size_t pointsBefore = mesh.points.size();
    const std::size_t facesBefore = mesh.faceSizes.size();
    const std::size_t indicesBefore = mesh.faceIndices.size();
    // The mesh point of each vertex of this polyline; kDamagedVertex for one with a damaged number.
    constexpr std::int32_t kDamagedVertex = -1;
    constexpr std::int32_t kNoVertex = -2;
    std::vector<std::int32_t> vertexPoints;
    const auto point = [&](int number) -> std::int32_t {
      const long long n = std::llabs(number);
      return n >= 1 && n <= static_cast<long long>(vertexPoints.size()) ? vertexPoints[static_cast<std::size_t>(n - 1)]
                                                                       : kNoVertex;
    };
    // Whether the corners name whole vertices; an index that names none is a damaged value.
    const auto named = [&](std::initializer_list<std::int32_t> corners) {
      bool whole = true;
      for (const std::int32_t corner : corners) {
        if (corner == kNoVertex) ++result_->leftOut.damagedValues;
        whole = whole && corner >= 0;
      }
      return whole;
    };
    const bool whole = ReadVertices([&] {
      Vector3 p{};
      std::array<int, 4> corner{};
      const std::size_t damaged = pairs_.DamagedValues();
      if (!ReadEntity([&] {
            ReadCoordinate(pairs_, 10, &p);
            if (pairs_.code() == 70) pairs_.ReadValue(&flags);
            if (pairs_.code() >= 71 && pairs_.code() <= 74) pairs_.ReadValue(&corner[static_cast<std::size_t>(pairs_.code() - 71)]);
          })) {
        return false;
      }
      const bool wholeVertex = pairs_.DamagedValues() == damaged;
      if (flags != kPolyfaceFaceFlags) {
        vertexPoints.push_back(wholeVertex ? static_cast<std::int32_t>(mesh.points.size()) : kDamagedVertex);
        if (wholeVertex) mesh.points.push_back(p);
        return true;
      }
      const std::int32_t a = point(corner[0]);
      const std::int32_t b = point(corner[1]);
      const std::int32_t c = point(corner[2]);
      if (!wholeVertex || !named({a, b, c})) return true;
      AddTriangle(mesh, a, b, c);
      if (corner[3] == 0) return true;
      const std::int32_t d = point(corner[3]);
      if (named({d})) AddTriangle(mesh, a, c, d);
      return true;
    });
    if (whole) return;
    mesh.points.resize(pointsBefore);
    mesh.faceSizes.resize(facesBefore);
    mesh.faceIndices.resize(indicesBefore);
    if (newMesh) {
      LayerMeshes.byName.erase(mesh.name);
      LayerMeshes.meshes.pop_back();
    }
  }

  // A 3D polyline becomes a curve through its points, closed when its flags say so or its last
  // point returns to its first; repeated points are taken once. One of fewer than two points, or
  // with a damaged number, is no curve.
  void ReadPolylineCurve(int flags) {
    std::vector<Vector3> points;
    const std::size_t damaged = pairs_.DamagedValues();
    const bool whole = ReadVertices([&] {
      Vector3 p{};
      if (!ReadEntity([&] { ReadCoordinate(pairs_, 10, &p); })) return false;
      if (points.empty() || PolylinePointsDiffer(p, points.back())) points.push_back(p);
      return true;
    });
    if (!whole || !Keep(pairs_.DamagedValues() == damaged && points.size() >= 2)) return;
    const bool returns = points.size() > 2 && !PolylinePointsDiffer(points.back(), points.front());
    if (returns) points.pop_back();
    const bool closed = returns || ((flags & kClosedPolylineFlag) != 0 && points.size() > 2);
    auto curve = std::make_unique<CCurveObject>();
    curve->closed = closed ? 1 : 0;
    curve->stepsPerSpan = 0;
    AddCurve(std::move(curve), std::move(points));
  }

  void ReadLine() {
    Vector3 start{};
    Vector3 end{};
    if (ReadWholeEntity([&] {
          ReadCoordinate(pairs_, 10, &start);
          ReadCoordinate(pairs_, 11, &end);
        })) {
      AddCurve(std::make_unique<CCurveObject>(), {start, end});
    }
  }

  // Reads the centre, radius and (for an arc) the two angles; false when the entity is cut or
  // damaged, or an angle is out of reach.
  bool ReadRound(Vector3* centre, float* radius, float* start = nullptr, float* end = nullptr) {
    if (!ReadWholeEntity([&] {
          ReadCoordinate(pairs_, 10, centre);
          if (pairs_.code() == 40) pairs_.ReadValue(radius);
          if (start != nullptr && pairs_.code() == 50) pairs_.ReadValue(start);
          if (end != nullptr && pairs_.code() == 51) pairs_.ReadValue(end);
        })) {
      return false;
    }
    return Keep(start == nullptr || (std::fabs(*start) <= kMaxArcAngle && std::fabs(*end) <= kMaxArcAngle));
  }

  // A closed curve of 8 control points at every 45 degrees, at the distance from the centre
  // that makes the uniform cubic B-spline pass through the circle at those angles.
  void ReadCircle() {
    Vector3 centre{};
    float radius = 0.0f;
    if (!ReadRound(&centre, &radius)) return;
    const float distance = 3.0f * radius / (2.0f + static_cast<float>(std::cos(std::numbers::pi / 4)));
    std::vector<Vector3> points;
    for (int k = 0; k < 8; ++k) points.push_back(PointAround(centre, distance, 45.0f * static_cast<float>(k)));
    auto curve = std::make_unique<CCurveObject>();
    curve->closed = 1;
    AddCurve(std::move(curve), std::move(points));
  }

  // An open curve through points every 5 degrees or less from the start angle to the end angle,
  // counter-clockwise. The angles are directions: a sweep beyond a turn would only trace the
  // circle again, so it is reduced to one, and an arc back to its own start is the whole circle.
  void ReadArc() {
    Vector3 centre{};
    float radius = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    if (!ReadRound(&centre, &radius, &start, &end)) return;
    double turn = std::fmod(static_cast<double>(end) - start, 360.0);
    if (turn <= 0) turn += 360.0;
    const auto sweep = static_cast<float>(turn);
    start = static_cast<float>(std::fmod(static_cast<double>(start), 360.0));
    const int segments = static_cast<int>(std::ceil(sweep * 0.2));
    std::vector<Vector3> points;
    for (int k = 0; k <= segments; ++k) {
      points.push_back(PointAround(centre, radius, start + static_cast<float>(k) * sweep / static_cast<float>(segments)));
    }
    auto curve = std::make_unique<CCurveObject>();
    curve->stepsPerSpan = 0;
    AddCurve(std::move(curve), std::move(points));
  }

  static Vector3 PointAround(Vector3 centre, float distance, float degrees) {
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    return {centre.x + distance * static_cast<float>(std::cos(radians)),
            centre.y + distance * static_cast<float>(std::sin(radians)), centre.z};
  }

  // A curve whose points overflow the float (a circle or arc near its limit) is left out, and
  // one of paper space is no part of the model.
  void AddCurve(std::unique_ptr<CCurveObject> curve, std::vector<Vector3> points) {
    if (paperSpace_ || !Keep(std::all_of(points.begin(), points.end(), IsFiniteVector))) return;
    CCurveObject* added = AddImportedObject(std::move(curve), result_);
    if (added == nullptr) return;
    const auto count = static_cast<int>(points.size());
    added->SetPoints(count, std::move(points));
    added->controlPointsHidden = 1;
  }

  DxfPairReader pairs_;
  ImportResult* result_;
  // The section being read; empty outside every section.
  std::string section_;
  bool sectionStarts_ = false;
  // The entity being read, and the one passed over last that is still to be counted.
  std::string entity_;
  std::string passedOver_;
  // Whether the entity being read or passed over lies in paper space.
  bool paperSpace_ = false;
};

bool IsBinaryDxf(std::FILE* file) {
  char start[kBinaryDxfStart.size()];
  const std::size_t got = std::fread(start, 1, sizeof start, file);
  std::rewind(file);
  return std::string_view(start, got) == kBinaryDxfStart;
}

}  // namespace

void ResetDxfImportState() {
  LayerMeshes = LayerMeshList();
  CurrentLayerName.clear();
}

ImportResult DxfImport(const std::string& path) {
  ImportResult result;
  // The layer meshes go on every way out: an import that runs out of memory leaves none for the
  // next one.
  const struct LayerMeshesScope {
    ~LayerMeshesScope() { LayerMeshes = LayerMeshList(); }
  } meshes;
  {
    const FileHandle file = OpenFile(path, "r");
    if (!file) return result;
    result.opened = true;
    // A binary file gives nothing rather than a count of values that are no damage.
    if (IsBinaryDxf(file.get())) return result;
    DxfReader(file.get(), &result).Run();
  }
  // The layer met last becomes the first mesh.
  while (!LayerMeshes.meshes.empty()) {
    DxfLayerMesh mesh = std::move(LayerMeshes.meshes.back());
    LayerMeshes.meshes.pop_back();
    AddImportedMesh(std::move(mesh.points), std::move(mesh.faceSizes), mesh.faceIndices, MappingFit::kToWeldedPoints,
                    &result);
  }
  RedrawAllViews();
  return result;
}
