#include "manufacturing/slc_to_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "exchange/mesh_writers.h"
#include "exchange/output_file.h"
#include "kernel/outline_rings.h"
#include "manufacturing/slc_reader.h"
#include "manufacturing/slice_layers_held.h"
#include "services/progress.h"

namespace {

constexpr int kConvertingSlcString = 10127;  // "Converting SLC to STL ..."

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

Vector3 MapPoint(SlcPoint p, float z, int mapping) {
  if (mapping == 1) return {-z, p.y, p.x};
  if (mapping == 2) return {p.x, -z, p.y};
  return {p.x, p.y, z};
}

// The slabs keep no detail of less area than this, in square units: the slicer's boundaries are
// full of points that add no more, and each would add facets.
constexpr float kLeastArea = 0.0001f;

// A boundary's ring without its repeated last vertex and without the vertices that add no shape:
// one whose wall from the vertex kept before it has less than the least area (and never one within
// 0.0001, the triangulator's own tolerance), or one all but in line with its neighbours, whose cap
// triangle has less. Walls and caps are built from the same ring and the writers leave out
// only facets whose corners are one point, so the slab closes. Fewer than 3 vertices make no ring.
std::vector<SlcPoint> MergedRing(const std::vector<SlcPoint>& boundary, float height) {
  const float least = std::max(kLeastArea, kLeastArea / height);
  const auto apart = [least](SlcPoint a, SlcPoint b) {
    return std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) >= least;
  };
  std::vector<SlcPoint> ring;
  for (std::size_t j = 0; j + 1 < boundary.size(); ++j) {
    if (ring.empty() || apart(ring.back(), boundary[j])) ring.push_back(boundary[j]);
  }
  while (ring.size() > 1 && !apart(ring.back(), ring.front())) ring.pop_back();
  // Twice the cap triangle's area.
  const auto flat = [](SlcPoint a, SlcPoint b, SlcPoint c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < kLeastArea;
  };
  for (bool removed = true; removed && ring.size() >= 3;) {
    removed = false;
    for (std::size_t j = 0; j < ring.size() && ring.size() >= 3;) {
      const SlcPoint a = ring[(j + ring.size() - 1) % ring.size()];
      const SlcPoint c = ring[(j + 1) % ring.size()];
      if (flat(a, ring[j], c) && apart(a, c)) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(j));
        removed = true;
      } else {
        ++j;
      }
    }
  }
  if (ring.size() < 3) ring.clear();
  return ring;
}

// The cap's triangles over the rings, every ring vertex a corner of some of them.
std::vector<Vector3> CapCorners(const std::vector<std::vector<SlcPoint>>& rings, float bottom, int mapping) {
  std::vector<std::vector<Vector3>> outlines;
  for (const std::vector<SlcPoint>& ring : rings) {
    if (ring.empty()) continue;
    std::vector<Vector3>& outline = outlines.emplace_back();
    for (const SlcPoint& p : ring) outline.push_back(MapPoint(p, bottom, mapping));
  }
  if (outlines.empty()) return {};
  // The rings' corners lie many to a column.
  return TriangulateOutlines(std::move(outlines), {0.0f, 0.0f, 1.0f}, LevelCorners::kAlongTheLine);
}

void WriteSlab(MeshWriter& writer, const SlcLayer& layer, float bottom, float top, int caps, int mapping) {
  std::vector<std::vector<SlcPoint>> rings;
  for (const std::vector<SlcPoint>& boundary : layer.boundaries) rings.push_back(MergedRing(boundary, top - bottom));
  const std::vector<Vector3> corners = caps != 0 ? CapCorners(rings, bottom, mapping) : std::vector<Vector3>();
  for (const std::vector<SlcPoint>& ring : rings) {
    for (std::size_t j = 0; j < ring.size(); ++j) {
      const SlcPoint a = ring[j];
      const SlcPoint b = ring[(j + 1) % ring.size()];
      const Vector3 a0 = MapPoint(a, bottom, mapping);
      const Vector3 b0 = MapPoint(b, bottom, mapping);
      const Vector3 a1 = MapPoint(a, top, mapping);
      const Vector3 b1 = MapPoint(b, top, mapping);
      writer.WriteFacet(a0, b0, a1);
      writer.WriteFacet(b0, b1, a1);
    }
  }
  for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
    const Vector3& p1 = corners[t];
    const Vector3& p2 = corners[t + 1];
    const Vector3& p3 = corners[t + 2];
    writer.WriteFacet({p1.x, p1.y, top}, {p2.x, p2.y, top}, {p3.x, p3.y, top});
    writer.WriteFacet({p2.x, p2.y, bottom}, {p1.x, p1.y, bottom}, {p3.x, p3.y, bottom});
  }
}

}  // namespace

OutputEnd SlcToMesh(const std::string& slicePath, const std::string& meshPath, float thicknessScale, int caps,
                    int mapping) {
  const std::unique_ptr<std::FILE, FileCloser> slices(std::fopen(slicePath.c_str(), "rb"));
  if (!slices) return OutputEnd::kFailed;
  if (!MeshOutputFile.Open(meshPath)) return OutputEnd::kFailed;
  MeshWriter& writer = CurrentMeshWriter();
  writer.BeginFile();
  SlcReader reader(slices.get());
  std::string header;
  float thickness = 0.0f;
  bool started = false;
  float previousTop = 0.0f;
  bool cancelled = false;
  if (reader.ReadHeaderText(&header) && reader.ReadSamplingTable(&thickness)) {
    thickness *= thicknessScale;
    const long first = reader.Position();
    int layers = 0;
    while (reader.ReadLayer(nullptr) == SlcReader::Record::kLayer) ++layers;
    if (reader.Seek(first)) {
      CProgress progress;
      progress.OpenWithStringId(layers, kConvertingSlcString, 1);
      SlcLayer layer;
      while (!cancelled && reader.ReadLayer(&layer) == SlcReader::Record::kLayer) {
        const float bottom = started ? previousTop : layer.z;
        const float top = layer.z + thickness;
        WriteSlab(writer, layer, bottom, top, caps, mapping);
        previousTop = top;
        started = true;
        cancelled = progress.StepIt() == 1;
      }
    }
  }
  writer.EndFile();
  if (cancelled) {
    ReportCancelledOutput(meshPath, MeshOutputFile.EndCancelled(true),
                          SliceLayersHeld(started, previousTop, SlcHeaderSaysInches(header), mapping));
    return OutputEnd::kCancelled;
  }
  return MeshOutputFile.Commit() ? OutputEnd::kComplete : OutputEnd::kFailed;
}

OutputEnd ConvertSlcToMesh(const std::string& slicePath, const std::string& meshPath, int format, int caps,
                           int mapping) {
  SelectMeshWriter(format);
  return SlcToMesh(slicePath, meshPath, 1.0f, caps, mapping);
}
