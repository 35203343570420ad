// Closed solids through every triangle writer and every route that writes triangles: the export
// walk (binary and ASCII STL, DXF 3DFACEs and polyface meshes), slice meshes and the one-side
// STLs. Each file is read back in its own precision: every edge runs once each way between points
// that are equal as the file holds them, admesh mends nothing and finds one part per solid, and
// the file holds the solid's volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "admesh_report.h"
#include "closed_solid_checks.h"
#include "dxf_faces_script.h"
#include "exchange/dxf_writers.h"
#include "exchange/stl_writers.h"
#include "export_fixtures.h"
#include "kernel/block_object.h"
#include "kernel/block_solid.h"
#include "kernel/curve_object.h"
#include "manufacturing/one_side_stl.h"
#include "manufacturing/rp_handoff.h"
#include "manufacturing/slc_to_mesh.h"
#include "manufacturing/slicer.h"
#include "modelling/block_commands.h"
#include "modelling/block_dialog.h"
#include "modelling/curve_primitives.h"
#include "modelling/text_outlines.h"
#include "platform/glyph_outline.h"
#include "slc_outer_boundaries.h"
#include "slice_scene.h"
#include "temp_dir.h"

namespace {

enum class FileKind { kBinaryStl, kAsciiStl, kDxf };

// Between the admesh reports of one shell.
constexpr char kReportEnd[] = "--- admesh report ---";

// Triangles as a file holds them, each corner a point of its own.
struct FileTriangles {
  std::vector<Vector3> points;
  std::vector<std::int32_t> indices;
  void Add(Vector3 a, Vector3 b, Vector3 c) {
    for (const Vector3& p : {a, b, c}) {
      indices.push_back(static_cast<std::int32_t>(points.size()));
      points.push_back(p);
    }
  }
};

FileTriangles ReadBinaryTriangles(const std::string& path) {
  FileTriangles triangles;
  for (const ReadFacet& facet : ReadBinaryStl(path)) triangles.Add(facet.Corner(0), facet.Corner(1), facet.Corner(2));
  return triangles;
}

// The number at the start of [first, last), past its padding, and the rest. Read with from_chars:
// the C library's readers look for the end of the whole text, megabytes, on every call when the
// address sanitizer checks them.
template <class T>
const char* ReadNumber(const char* first, const char* last, T* value) {
  while (first != last && *first == ' ') ++first;
  return std::from_chars(first, last, *value).ptr;
}

// Every "vertex" line's three numbers, as a reader takes the text.
FileTriangles ReadAsciiTriangles(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  FileTriangles triangles;
  std::vector<Vector3> corners;
  for (std::size_t at = text.find("vertex "); at != std::string::npos; at = text.find("vertex ", at + 1)) {
    const char* const last = text.data() + text.size();
    Vector3 v;
    ReadNumber(ReadNumber(ReadNumber(text.data() + at + 7, last, &v.x), last, &v.y), last, &v.z);
    corners.push_back(v);
    if (corners.size() == 3) {
      triangles.Add(corners[0], corners[1], corners[2]);
      corners.clear();
    }
  }
  return triangles;
}

// The 3DFACEs (a fourth corner apart from the third makes a second triangle) and the faces of
// polyface meshes, read pair by pair.
FileTriangles ReadDxfTriangles(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  FileTriangles triangles;
  std::vector<Vector3> polyfaceVertices;
  std::string entity;
  float values[40] = {};
  int flags = 0;
  const auto finish = [&] {
    const auto corner = [&](int k) { return Vector3{values[10 + k], values[20 + k], values[30 + k]}; };
    if (entity == "3DFACE") {
      triangles.Add(corner(0), corner(1), corner(2));
      if (corner(3).x != corner(2).x || corner(3).y != corner(2).y || corner(3).z != corner(2).z) {
        triangles.Add(corner(0), corner(2), corner(3));
      }
    } else if (entity == "VERTEX" && (flags & 128) != 0 && (flags & 64) == 0) {
      const auto vertex = [&](int k) {
        const auto n = static_cast<std::size_t>(std::abs(static_cast<int>(values[k])));
        return n >= 1 && n <= polyfaceVertices.size() ? polyfaceVertices[n - 1] : Vector3{};
      };
      triangles.Add(vertex(0), vertex(1), vertex(2));
    } else if (entity == "VERTEX") {
      polyfaceVertices.push_back(corner(0));
    } else if (entity == "POLYLINE") {
      polyfaceVertices.clear();
    }
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t codeEnd = text.find('\n', at);
    if (codeEnd == std::string::npos) break;
    const std::size_t valueEnd = text.find('\n', codeEnd + 1);
    if (valueEnd == std::string::npos) break;
    int code = 0;
    ReadNumber(text.data() + at, text.data() + codeEnd, &code);
    const char* value = text.data() + codeEnd + 1;
    const char* const valueLast = text.data() + valueEnd;
    if (code == 0) {
      finish();
      entity.assign(value, valueEnd - codeEnd - 1);
      std::fill(std::begin(values), std::end(values), 0.0f);
      flags = 0;
    } else if (code >= 10 && code < 40) {
      ReadNumber(value, valueLast, &values[code]);
    } else if (code == 70) {
      ReadNumber(value, valueLast, &flags);
    } else if (code >= 71 && code <= 73) {
      ReadNumber(value, valueLast, &values[code - 71]);
    }
    at = valueEnd + 1;
  }
  return triangles;
}

// Without the facets that have two corners equal in every byte as the file holds them, which
// readers drop: their other two edges run along each other both ways and leave nothing open.
FileTriangles WithoutCoincidentCorners(const FileTriangles& triangles, int* coincident) {
  FileTriangles kept;
  *coincident = 0;
  for (std::size_t f = 0; f + 2 < triangles.points.size(); f += 3) {
    const Vector3 &a = triangles.points[f], &b = triangles.points[f + 1], &c = triangles.points[f + 2];
    const auto same = [](Vector3 u, Vector3 v) { return std::memcmp(&u, &v, sizeof u) == 0; };
    if (same(a, b) || same(b, c) || same(c, a)) {
      ++*coincident;
    } else {
      kept.Add(a, b, c);
    }
  }
  return kept;
}

// One file written for a case, with what it must hold: its parts (0: not counted) and volume
// (0: not compared).
struct Written {
  std::string name;
  std::string path;
  FileKind kind;
  int parts;
  double volume;
  bool admesh;
};

class ClosedTriangleFilesTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  }

  void NewScene() {
    ResetScene();
    SetActiveView(&view);
  }

  std::string NextPath(const char* extension) { return folder.File("f" + std::to_string(files_.size()) + extension); }

  // Which of a case's files admesh reads: DXF files go through ezdxf first, which takes long.
  enum class Admesh { kNone, kStl, kAll };

  // Which of the export walk's writers a case goes through: the four differ only in how they write
  // numbers, so most cases take the binary STL alone.
  enum class Writers { kBinaryStl, kStl, kAll };

  void ExportScene(const std::string& name, int parts, double volume, Admesh checked, Writers writers = Writers::kAll) {
    const bool admesh = checked != Admesh::kNone;
    const bool dxfAdmesh = checked == Admesh::kAll;
    const std::string binary = NextPath(".stl");
    ASSERT_TRUE(StlBinaryWriter(GetObjectList(), binary));
    files_.push_back({name + ", binary STL", binary, FileKind::kBinaryStl, parts, volume, admesh});
    if (writers == Writers::kBinaryStl) return;
    const std::string ascii = NextPath(".stl");
    ASSERT_TRUE(StlAsciiWriter(GetObjectList(), ascii));
    files_.push_back({name + ", ASCII STL", ascii, FileKind::kAsciiStl, parts, volume, admesh});
    if (writers == Writers::kStl) return;
    const std::string faces = NextPath(".dxf");
    ASSERT_TRUE(Dxf3DFaceWriter(GetObjectList(), faces));
    files_.push_back({name + ", 3DFACE", faces, FileKind::kDxf, parts, volume, dxfAdmesh});
    const std::string polyface = NextPath(".dxf");
    ASSERT_TRUE(DxfPolylineWriter(GetObjectList(), polyface));
    files_.push_back({name + ", polyface", polyface, FileKind::kDxf, parts, volume, dxfAdmesh});
  }

  void AddFile(const std::string& name, const std::string& path, FileKind kind, int parts, double volume, bool admesh) {
    files_.push_back({name, path, kind, parts, volume, admesh});
  }

  // Every file's edges paired and volume held, then admesh on those that ask for it (DXF files
  // handed over as ezdxf reads them), all at the end so that one ezdxf run serves them all.
  void CheckFiles() {
    std::string dxfList;
    for (Written& file : files_) {
      SCOPED_TRACE(file.name);
      const FileTriangles read = file.kind == FileKind::kBinaryStl  ? ReadBinaryTriangles(file.path)
                                 : file.kind == FileKind::kAsciiStl ? ReadAsciiTriangles(file.path)
                                                                    : ReadDxfTriangles(file.path);
      int coincident = 0;
      const FileTriangles triangles = WithoutCoincidentCorners(read, &coincident);
      ASSERT_FALSE(triangles.indices.empty());
      const int unmatched = OpenEdges(triangles.points, triangles.indices);
      EXPECT_EQ(unmatched, 0);
      EXPECT_EQ(coincident, 0);
      if (file.volume != 0) {
        EXPECT_NEAR(SignedVolume(triangles.points, triangles.indices), file.volume, 0.005 * std::fabs(file.volume));
      }
      if (file.admesh && file.kind == FileKind::kDxf) {
        const std::string stl = file.path + ".stl";
        dxfList += " '" + file.path + "' '" + stl + "'";
        file.path = stl;
      }
    }
    if (!dxfList.empty()) {
      const std::string script = folder.Write("faces.py", kDxfFacesToStl);
      const CommandOutput audit = RunCommand("/usr/bin/python3 '" + script + "'" + dxfList + " 2>&1");
      EXPECT_EQ(audit.text.find_first_not_of("audit 0 0\n"), std::string::npos) << audit.text;
    }
    // One shell for every admesh run: a test process is slow to start another.
    std::string command;
    for (const Written& file : files_) {
      if (file.admesh) command += "echo '" + std::string(kReportEnd) + "'; LC_ALL=C admesh '" + file.path + "' 2>&1; ";
    }
    const std::string all = RunCommand(command).text;
    std::size_t at = all.find(kReportEnd);
    for (const Written& file : files_) {
      if (!file.admesh) continue;
      SCOPED_TRACE(file.name);
      const std::size_t next = at == std::string::npos ? at : all.find(kReportEnd, at + 1);
      const std::string report = at == std::string::npos ? "" : all.substr(at, next == std::string::npos ? next : next - at);
      at = next;
      for (const char* zero : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added", "Facets reversed",
                               "Backwards edges"}) {
        EXPECT_EQ(ReportValue(report, zero), 0) << zero << "\n" << report;
      }
      if (file.parts != 0) {
        EXPECT_EQ(ReportValue(report, "Number of parts"), file.parts) << report;
      }
    }
  }

  TempDir folder;

 private:
  std::vector<Written> files_;
};

// The flat block 1.5 thick that the block command makes of closed curves through the rings, at the
// steps given.
CBlockObject* BlockFromCurves(const std::vector<std::vector<Vector3>>& rings, int steps) {
  for (const std::vector<Vector3>& ring : rings) {
    auto curve = std::make_unique<CCurveObject>();
    curve->SetPoints(static_cast<int>(ring.size()), ring);
    curve->closed = 1;
    curve->stepsPerSpan = steps;
    AddObject(curve, 1)->ObjectState = kStateSelected;
  }
  ResetToPickTool();
  CreateBlockFromCurves(kBlockEndFlat, kBlockEndFlat, 0.1f, 1.5f, 0, 1, 2);
  CGeomObject* cursor = nullptr;
  return static_cast<CBlockObject*>(NextObject(cursor, kStateSelected, kKindBlock));
}

double SolidVolume(const CBlockObject& block) {
  const BlockSolid solid = TessellateBlock(block);
  return SignedVolume(solid.points, solid.faceIndices);
}

// Each corner of the outline as many times as given: how sharp corners are drawn.
std::vector<Vector3> Repeated(const std::vector<Vector3>& corners, int times) {
  std::vector<Vector3> ring;
  for (const Vector3& corner : corners) ring.insert(ring.end(), static_cast<std::size_t>(times), corner);
  return ring;
}

TEST_F(ClosedTriangleFilesTest, BlocksFromCurves) {
  for (const int sides : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    for (const int style : {kFirstCvVertex, kFirstCvFlat}) {
      for (const int steps : {0, 1, 2, 4, 8, 16}) {
        NewScene();
        MakePolygonCurve(sides, style, 0, 1, 2);
        CGeomObject* cursor = nullptr;
        auto* curve = static_cast<CCurveObject*>(NextObject(cursor, kStateSelected, kKindCurve));
        ASSERT_NE(curve, nullptr);
        curve->stepsPerSpan = steps;
        ResetToPickTool();
        CreateBlockFromCurves(0, 0, 0.1f, 1.5f, 0, 1, 2);
        cursor = nullptr;
        const auto* block = static_cast<CBlockObject*>(NextObject(cursor, kStateSelected, kKindBlock));
        ASSERT_NE(block, nullptr);
        ExportScene("polygon " + std::to_string(sides) + (style == kFirstCvFlat ? " flat" : " vertex") + " steps " +
                        std::to_string(steps),
                    1, SolidVolume(*block), steps == 8 ? Admesh::kAll : steps == 16 ? Admesh::kStl : Admesh::kNone,
                    steps == 0 || steps == 8 ? Writers::kAll : Writers::kBinaryStl);
      }
    }
  }
  const std::vector<Vector3> rectangle = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
  const std::vector<Vector3> ell = {{0, 0, 0}, {5, 0, 0}, {5, 1.5f, 0}, {1.5f, 1.5f, 0}, {1.5f, 4, 0}, {0, 4, 0}};
  for (const auto& [name, corners] : {std::pair{"rectangle", rectangle}, std::pair{"L-shape", ell}}) {
    for (const int times : {2, 3}) {
      for (const int steps : {0, 1, 2, 4, 8, 16}) {
        NewScene();
        const CBlockObject* block = BlockFromCurves({Repeated(corners, times)}, steps);
        ASSERT_NE(block, nullptr);
        ExportScene(std::string(name) + (times == 2 ? " doubled" : " tripled") + " steps " + std::to_string(steps), 1,
                    SolidVolume(*block), steps == 8 ? Admesh::kAll : Admesh::kNone);
      }
    }
  }
  // Holes with a point on the line from an outer corner through another of their points, either
  // way round: the triangulation bridges to the hole along such lines.
  const std::vector<Vector3> outer = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const std::vector<std::vector<Vector3>> holes = {
      {{3, 3, 0}, {5, 4, 0}, {7, 7, 0}, {4, 5, 0}},
      {{2, 2, 0}, {4, 2, 0}, {5, 5, 0}, {2, 4, 0}},
      {{3, 7, 0}, {5, 4, 0}, {7, 3, 0}, {6, 6, 0}},
      {{2, 5, 0}, {5, 2, 0}, {8, 5, 0}, {5, 8, 0}},
  };
  for (std::size_t h = 0; h < holes.size(); ++h) {
    NewScene();
    const CBlockObject* block = BlockFromCurves({outer, holes[h]}, 0);
    ASSERT_NE(block, nullptr);
    ExportScene("hole on a diagonal " + std::to_string(h + 1), 1, SolidVolume(*block), Admesh::kAll);
  }
  CheckFiles();
}

TEST_F(ClosedTriangleFilesTest, BlockText) {
  // Round and chamfered ends take many rings: two letters of each font have them.
  struct Font {
    const char* name;
    const char* path;
    const char* text;
    const char* endsText;
  };
  const Font fonts[] = {{"serif", "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf", "Io8B@g", "Bg"},
                        {"sans", "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", "%gB", "%g"}};
  for (const Font& font : fonts) {
    for (const int pixels : {16, 100}) {
      for (const int ends : {kBlockEndFlat, kBlockEndRound, kBlockEndChamfer}) {
        const char* text = ends == kBlockEndFlat ? font.text : font.endsText;
        NewScene();
        const float em = pixels * kTextModelUnitsPerPixel;
        const BlockFromCurvesParams values{ends, ends, em / 100, em / 2};
        Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [&](DialogModel& model) {
          static_cast<CBlockFromCurvesDlg&>(model).values = values;
          return kAnswerOk;
        });
        ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
        const std::unique_ptr<GlyphSource> glyphs = OpenFontFileGlyphs(font.path, pixels);
        ASSERT_NE(glyphs, nullptr);
        MakeTextOutlines(text, 1, 0, 1, 2, *glyphs);
        int parts = 0;
        double volume = 0;
        CGeomObject* cursor = nullptr;
        while (CGeomObject* object = NextObject(cursor, kStateSelected, kKindBlock)) {
          const auto& block = static_cast<const CBlockObject&>(*object);
          volume += SolidVolume(block);
          std::size_t offset = 0;
          // Outer outlines run counter-clockwise, holes the other way.
          for (const std::int32_t size : block.profileSizes) {
            if (ClosedCurveArea({block.profilePoints.data() + offset, static_cast<std::size_t>(size)}, 0) > 0) ++parts;
            offset += static_cast<std::size_t>(size);
          }
        }
        ASSERT_GT(parts, 0);
        // DXF's three decimals cannot hold round and chamfered ends of text: their rings lie less
        // than 0.001 apart near the end faces, and the holes they close shrink below that, so
        // rings fall onto each other as written.
        ExportScene(std::string(font.name) + " \"" + text + "\" " + std::to_string(pixels) + " px, ends " +
                        std::to_string(ends),
                    parts, volume, pixels == 16 && ends == kBlockEndFlat ? Admesh::kAll : Admesh::kStl,
                    ends != kBlockEndFlat ? Writers::kStl : Writers::kAll);
      }
    }
  }
  CheckFiles();
}

// A solid's mesh carried by a seeded turn and moved to the centre.
void Place(CMeshObject* mesh, std::mt19937& random, Vector3 centre, bool turn = true) {
  std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi);
  const double a = turn ? angle(random) : 0, b = turn ? angle(random) : 0;
  for (Vector3& p : mesh->points) {
    const double x1 = std::cos(a) * p.x - std::sin(a) * p.y, y1 = std::sin(a) * p.x + std::cos(a) * p.y;
    const double y2 = std::cos(b) * y1 - std::sin(b) * p.z, z2 = std::sin(b) * y1 + std::cos(b) * p.z;
    p = {static_cast<float>(x1 + centre.x), static_cast<float>(y2 + centre.y), static_cast<float>(z2 + centre.z)};
  }
}

// A square tube along z, each of its rings turned a seeded few degrees further than the one below:
// straight sides whose walls slant.
std::unique_ptr<CMeshObject> TwistedTube(std::mt19937& random) {
  constexpr int kPerSide = 3, kAround = 4 * kPerSide, kLevels = 9;
  std::uniform_real_distribution<double> twist(0.04, 0.1);
  const double step = twist(random);
  std::vector<Vector3> points;
  for (int level = 0; level < kLevels; ++level) {
    for (const double half : {2.0, 1.0}) {
      for (int i = 0; i < kAround; ++i) {
        const int side = i / kPerSide;
        const double t = double(i % kPerSide) / kPerSide;
        const double corners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
        const double x = half * (corners[side][0] + t * (corners[side + 1][0] - corners[side][0]));
        const double y = half * (corners[side][1] + t * (corners[side + 1][1] - corners[side][1]));
        const double a = level * step;
        points.push_back({static_cast<float>(std::cos(a) * x - std::sin(a) * y),
                          static_cast<float>(std::sin(a) * x + std::cos(a) * y), static_cast<float>(0.5 * level)});
      }
    }
  }
  const auto outer = [](int level, int i) { return level * 2 * kAround + (i % kAround); };
  const auto inner = [](int level, int i) { return level * 2 * kAround + kAround + (i % kAround); };
  std::vector<std::int32_t> indices;
  for (int i = 0; i < kAround; ++i) {
    for (int level = 0; level + 1 < kLevels; ++level) {
      const int a = outer(level, i), b = outer(level, i + 1), c = outer(level + 1, i + 1), d = outer(level + 1, i);
      indices.insert(indices.end(), {a, b, c, a, c, d});
      const int e = inner(level, i), f = inner(level, i + 1), g = inner(level + 1, i + 1), h = inner(level + 1, i);
      indices.insert(indices.end(), {e, g, f, e, h, g});
    }
    const int top = kLevels - 1;
    indices.insert(indices.end(), {outer(0, i), inner(0, i + 1), outer(0, i + 1), outer(0, i), inner(0, i), inner(0, i + 1)});
    indices.insert(indices.end(), {outer(top, i), outer(top, i + 1), inner(top, i + 1), outer(top, i), inner(top, i + 1),
                                   inner(top, i)});
  }
  auto mesh = std::make_unique<CMeshObject>();
  mesh->SetPoints(static_cast<int>(points.size()), points);
  EXPECT_TRUE(mesh->SetFaces(std::vector<std::int32_t>(indices.size() / 3, 3), indices));
  return mesh;
}

std::unique_ptr<CMeshObject> Ellipsoid(std::mt19937& random, Vector3 radii) {
  auto mesh = BumpySphereMesh(random(), {0, 0, 0}, 1, 0, 24, 12, true);
  for (Vector3& p : mesh->points) p = {p.x * radii.x, p.y * radii.y, p.z * radii.z};
  return mesh;
}

double MeshVolume(const CMeshObject& mesh) { return SignedVolume(mesh.points, mesh.faceIndices); }

TEST_F(ClosedTriangleFilesTest, SliceMeshes) {
  std::mt19937 random(5401);
  for (int shape = 0; shape < 3; ++shape) {
    NewScene();
    std::unique_ptr<CMeshObject> mesh = shape == 0   ? TwistedTube(random)
                                        : shape == 1 ? TorusMesh({0, 0, 0}, 2.5f, 1.0f, 24, 12)
                                                     : Ellipsoid(random, {2.5f, 1.5f, 1.0f});
    if (shape != 0) Place(mesh.get(), random, {0, 0, 0});
    const double volume = MeshVolume(*mesh);
    ASSERT_GT(volume, 0);
    Add(std::move(mesh));
    const char* names[] = {"twisted tube", "torus", "ellipsoid"};
    // The hand-off's layers and resolution, and the dialog's default resolution.
    for (const auto& [thickness, resolution] : {std::pair{kExchangeSliceStep, kExchangeSliceStep}, std::pair{0.1f, 0.0254f}}) {
      const std::string slices = folder.File("s" + std::to_string(shape) + "_" + std::to_string(thickness) + ".slc");
      ASSERT_EQ(WriteSlicesFile(slices, 0, thickness, resolution, 1, 1, 1, 1, 1, 0, 0, 0), 0);
      const int parts = OuterBoundaries(slices);
      for (const int format : {0, 1, 2}) {
        const std::string path = NextPath(format == 2 ? ".dxf" : ".stl");
        ASSERT_EQ(ConvertSlcToMesh(slices, path, format, 1, 0), OutputEnd::kComplete);
        const char* formats[] = {"ASCII STL", "binary STL", "3DFACE"};
        const FileKind kinds[] = {FileKind::kAsciiStl, FileKind::kBinaryStl, FileKind::kDxf};
        AddFile(std::string("slices of a ") + names[shape] + " " + std::to_string(thickness) + "/" +
                std::to_string(resolution) + ", " + formats[format],
            path, kinds[format], parts, volume, format != 2);
      }
    }
  }
  CheckFiles();
}

// Tori, ellipsoids and twisted tubes of seeded sizes, turned anyhow, centred on the rotary axis (y)
// or beside it: both one-side forms, binary, and ASCII for the first few.
TEST_F(ClosedTriangleFilesTest, OneSideStls) {
  std::mt19937 random(5402);
  std::uniform_real_distribution<float> size(0.6f, 1.4f);
  std::uniform_real_distribution<float> offset(-0.5f, 0.5f);
  for (int shape = 0; shape < 12; ++shape) {
    NewScene();
    const bool onAxis = shape % 2 == 0;
    const float s = size(random);
    const Vector3 centre = onAxis ? Vector3{0, offset(random), 0} : Vector3{offset(random), offset(random), 2.5f * s};
    std::unique_ptr<CMeshObject> mesh = shape % 3 == 0   ? TorusMesh({0, 0, 0}, 2.5f * s, s, 24, 12)
                                        : shape % 3 == 1 ? Ellipsoid(random, {2.5f * s, 1.5f * s, s})
                                                         : TwistedTube(random);
    // The first torus lies round the axis unturned: its hole's edge touches the axis.
    Place(mesh.get(), random, centre, shape != 0);
    Add(std::move(mesh));
    for (const bool rotary : {false, true}) {
      for (const int format : {1, 0}) {
        if (format == 0 && shape >= 4) continue;
        const std::string path = NextPath(".stl");
        if (rotary) {
          WriteNcSlicesRotary(path, 0.1f, 2.0f, format);
        } else {
          WriteNcSlices3Axis(path, 0.1f, 0.1f, format);
        }
        AddFile("shape " + std::to_string(shape) + (rotary ? " rotary" : " 3-axis") + (format == 1 ? " binary" : " ASCII"),
                path, format == 1 ? FileKind::kBinaryStl : FileKind::kAsciiStl, 1, 0, true);
      }
    }
  }
  CheckFiles();
}

}  // namespace
