#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exchange/dxf_import.h"
#include "exchange/exchange_commands.h"
#include "kernel/curve_object.h"
#include "kernel/mesh_object.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "scene_fixture.h"
#include "temp_dir.h"

namespace {

// Entities written by ezdxf as an R12 file: a polyface on layer "A" with a quad (code 74) and a
// triangle, a 3DFACE on layer "B" whose fourth corner repeats its third, a LINE, a CIRCLE of
// radius 1, an ARC from 350 to 10 degrees and a 3D polyline whose last vertex repeats its first.
constexpr char kEzdxfScript[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R12')\n"
    "msp = doc.modelspace()\n"
    "pf = msp.add_polyface(dxfattribs={'layer': 'A'})\n"
    "pf.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])\n"
    "pf.append_face([(1, 0, 0), (2, 0, 0), (1, 1, 0)])\n"
    "msp.add_3dface([(0, 0, 1), (1, 0, 1), (0, 1, 1), (0, 1, 1)], dxfattribs={'layer': 'B'})\n"
    "msp.add_line((0, 0, 0), (1, 2, 3), dxfattribs={'layer': 'B'})\n"
    "msp.add_circle((5, 5, 0.5), 1)\n"
    "msp.add_arc((0, 0, 2), 2, 350, 10)\n"
    "msp.add_polyline3d([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 0, 0)])\n"
    "doc.saveas(sys.argv[1])\n";

// Five decimals, so that sin 360 degrees reads as 0, and no "-0".
double Rounded(float v) { return std::round(static_cast<double>(v) * 1e5) / 1e5 + 0.0; }

// One line per object: its kind, the curve flags or the mesh faces, and its points.
std::string Describe(const CGeomObject* object) {
  std::ostringstream out;
  const auto* points = dynamic_cast<const CPointSetObject*>(object);
  if (const auto* curve = dynamic_cast<const CCurveObject*>(object)) {
    out << "curve closed " << curve->closed << " steps " << curve->stepsPerSpan << " hidden "
        << curve->controlPointsHidden;
  } else if (const auto* mesh = dynamic_cast<const CMeshObject*>(object)) {
    out << "mesh smooth " << (mesh->flatShading == 0) << " faces";
    std::size_t at = 0;
    for (const std::int32_t size : mesh->faceSizes) {
      out << " (";
      for (std::int32_t k = 0; k < size; ++k) out << (k > 0 ? " " : "") << mesh->faceIndices[at++];
      out << ")";
    }
  }
  if (points != nullptr) {
    out << " points";
    for (const Vector3& p : points->points) out << " " << Rounded(p.x) << "," << Rounded(p.y) << "," << Rounded(p.z);
  }
  return out.str();
}

std::vector<std::string> DescribeScene() {
  std::vector<std::string> lines;
  for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) lines.push_back(Describe(o));
  return lines;
}

// DXF text from code and value pairs.
std::string Pairs(const std::vector<std::pair<int, std::string>>& pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

std::string Face(const std::string& layer, float z) {
  return Pairs({{0, "3DFACE"}, {8, layer}, {10, "0"}, {20, "0"}, {30, std::to_string(z)}, {11, "1"}, {21, "0"},
                {31, std::to_string(z)}, {12, "0"}, {22, "1"}, {32, std::to_string(z)}, {13, "0"}, {23, "1"},
                {33, std::to_string(z)}});
}

// A polyface of the three vertices (0, 0, 0), (x, 0, 0), (0, 1, 0) and the given faces, each of
// three or four vertex numbers.
std::string Polyface(const std::vector<std::vector<std::string>>& faces, const std::string& x = "1") {
  std::string text = Pairs({{0, "POLYLINE"}, {8, "P"}, {66, "1"}, {70, "64"}});
  for (const auto& [vx, vy] : std::vector<std::pair<std::string, std::string>>{{"0", "0"}, {x, "0"}, {"0", "1"}}) {
    text += Pairs({{0, "VERTEX"}, {10, vx}, {20, vy}, {30, "0"}, {70, "192"}});
  }
  for (const auto& face : faces) {
    text += Pairs({{0, "VERTEX"}, {70, "128"}});
    for (std::size_t k = 0; k < face.size(); ++k) text += Pairs({{71 + static_cast<int>(k), face[k]}});
  }
  return text + Pairs({{0, "SEQEND"}});
}

std::string Arc(const std::string& start, const std::string& end) {
  return Pairs({{0, "ARC"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {50, start}, {51, end}});
}

constexpr char kEnd[] = "0\nEOF\n";

class DxfImportTest : public SceneTest {
 protected:
  TempDir folder;
};

TEST_F(DxfImportTest, EzdxfFileWithLfAndCrLf) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
      << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/install-deps.sh)";
  const std::string lf = folder.File("ezdxf.dxf");
  const std::string script = folder.Write("write.py", kEzdxfScript);
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + lf + "'").c_str()), 0);
  const ImportResult result = DxfImport(lf);
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.added, 6u);
  EXPECT_TRUE(result.leftOut.Empty());
  const std::vector<std::string> scene = DescribeScene();
  ASSERT_EQ(scene.size(), 6u);
  EXPECT_EQ(scene[0], "curve closed 0 steps 8 hidden 1 points 0,0,0 1,2,3");
  EXPECT_EQ(scene[2], "curve closed 0 steps 0 hidden 1 points 1.96962,-0.3473,2 1.99239,-0.17431,2 2,0,2 "
                      "1.99239,0.17431,2 1.96962,0.3473,2");
  EXPECT_EQ(scene[3], "curve closed 1 steps 0 hidden 1 points 0,0,0 1,0,0 1,1,0");
  // Layer "B" was met last, so its mesh comes first; the quad gives two triangles.
  EXPECT_EQ(scene[4], "mesh smooth 1 faces (0 1 2) points 0,0,1 1,0,1 0,1,1");
  EXPECT_EQ(scene[5], "mesh smooth 1 faces (0 1 2) (0 2 3) (1 4 2) points 0,0,0 1,0,0 1,1,0 0,1,0 2,0,0");
  // The circle's control points lie 3 / (2 + cos 45 degrees) from its centre, every 45 degrees.
  const auto* circle = dynamic_cast<const CCurveObject*>(GetObjectList()->next);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->closed, 1);
  ASSERT_EQ(circle->points.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    const double angle = static_cast<double>(k) * std::numbers::pi / 4;
    EXPECT_NEAR(circle->points[k].x, 5 + 1.1082 * std::cos(angle), 1e-4);
    EXPECT_NEAR(circle->points[k].y, 5 + 1.1082 * std::sin(angle), 1e-4);
    EXPECT_EQ(circle->points[k].z, 0.5f);
  }

  // The same file with CR LF line ends gives the same scene.
  std::string text;
  for (const std::uint8_t byte : ReadWholeFile(lf)) text += byte == '\n' ? std::string("\r\n") : std::string(1, static_cast<char>(byte));
  ResetScene();
  SetActiveView(&view);
  EXPECT_EQ(DxfImport(folder.Write("crlf.dxf", text)).added, 6u);
  EXPECT_EQ(DescribeScene(), scene);
}

// Damaged and hostile entities: each import keeps what was whole, and counts what it left out.
TEST_F(DxfImportTest, DamagedEntities) {
  const std::string longValue(300, 'L');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> scene;
    LeftOut leftOut;
  };
  const LeftOut none;
  const LeftOut oneValue{{}, 1, 0, 0};
  std::string damagedFlags = Polyface({{"1", "2", "3"}});
  damagedFlags.replace(damagedFlags.find("\n64\n") + 1, 2, "64abc");
  const std::string triangle = "mesh smooth 1 faces (0 1 2) points 0,0,0 1,0,0 0,1,0";
  const std::string raised = "mesh smooth 1 faces (0 1 2) points 0,0,2 1,0,2 0,1,2";
  const std::vector<Case> cases = {
      {"polyface index 0", Polyface({{"0", "1", "2"}}) + kEnd, {"mesh smooth 1 faces points 0,0,0 1,0,0 0,1,0"}, oneValue},
      {"polyface index 0 after an earlier polyline of the layer",
       Polyface({{"1", "2", "3"}}) + Polyface({{"0", "1", "2"}}, "2") + kEnd,
       {"mesh smooth 1 faces (0 1 2) points 0,0,0 1,0,0 0,1,0 2,0,0"},
       oneValue},
      {"polyface indices past the vertices", Polyface({{"1", "2", "4"}, {"1", "2", "3", "4"}}) + kEnd, {triangle},
       {{}, 2, 0, 0}},
      {"negative polyface indices mark invisible edges", Polyface({{"1", "-2", "-3"}}) + kEnd, {triangle}, none},
      {"a quad's fourth index", Polyface({{"1", "2", "3", "-1"}}) + kEnd,
       {"mesh smooth 1 faces (0 1 2) (0 2 0) points 0,0,0 1,0,0 0,1,0"},
       none},
      {"polyface index beyond the int range", Polyface({{"1", "2", "99999999999"}}) + kEnd,
       {"mesh smooth 1 faces points 0,0,0 1,0,0 0,1,0"},
       oneValue},
      {"polyface vertex of nan", Polyface({{"1", "2", "3"}, {"1", "3", "1"}}, "nan") + kEnd,
       {"mesh smooth 1 faces (0 1 0) points 0,0,0 0,1,0"},
       oneValue},
      {"arc angle of NaN", Arc("0", "nan") + kEnd, {}, {{{"ARC", 1}}, 1, 0, 0}},
      {"arc angle of 1e30", Arc("1e30", "0") + kEnd, {}, {{{"ARC", 1}}, 0, 0, 0}},
      {"arc angles near a million degrees", Arc("999945", "-999845") + kEnd,
       {"curve closed 0 steps 0 hidden 1 points -0.70711,-0.70711,0 -0.64279,-0.76604,0 -0.57358,-0.81915,0"},
       none},
      {"3DFACE with a nan coordinate", Face("A", NAN) + Face("A", 2) + kEnd, {raised}, {{{"3DFACE", 1}}, 4, 0, 0}},
      {"a 300-character value line", Pairs({{999, longValue}}) + Face(longValue, 2) + kEnd, {raised}, none},
      // Such a line may have been the code 0 of an entity now read as part of another.
      {"a code line abc", Face("A", 2).insert(13, "abc\n3DFACE\n") + kEnd, {raised}, oneValue},
      {"a face without a layer joins the layer before it", Face("A", 1) + Face("B", 2) + "0\n3DFACE\n10\n5\n0\nEOF\n",
       {"mesh smooth 1 faces (0 1 2) (3 4 4) points 0,0,2 1,0,2 0,1,2 5,0,0 0,0,0",
        "mesh smooth 1 faces (0 1 2) points 0,0,1 1,0,1 0,1,1"},
       none},
      {"the file ends inside a 3DFACE", Face("A", 2) + "0\n3DFACE\n10\n1\n20\n", {raised}, {{{"3DFACE", 1}}, 0, 0, 0}},
      {"the file ends inside a polyface", Face("A", 2) + Polyface({{"1", "2", "3"}}).substr(0, 90), {raised},
       {{{"POLYLINE", 1}}, 0, 0, 0}},
      // Without its flags a polyline is neither mesh nor curve.
      {"polyline flags 64abc", Face("A", 2) + damagedFlags + kEnd, {raised}, {{{"POLYLINE", 1}}, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = DxfImport(folder.Write("in.dxf", c.text));
    EXPECT_EQ(DescribeScene(), c.scene);
    EXPECT_EQ(result.added, c.scene.size());
    EXPECT_EQ(result.leftOut, c.leftOut);
  }
  EXPECT_FALSE(DxfImport(folder.File("missing.dxf")).opened);

  // A file of any entity names names a dozen kinds and counts the rest together.
  std::string kinds;
  LeftOut named;
  std::string told;
  for (int k = 1; k <= 14; ++k) {
    const std::string kind = "KIND" + std::to_string(k);
    kinds += Pairs({{0, kind}});
    if (k <= 12) named.entities.emplace_back(kind, 1);
    if (k <= 12) told += (k == 1 ? "" : ", ") + ("1 " + kind);
  }
  named.otherEntities = 2;
  const std::string path = folder.Write("kinds.dxf", kinds + Face("A", 2) + kEnd);
  EXPECT_EQ(DxfImport(path).leftOut, named);
  Headless().fileAnswers.push_back(FileDialogAnswer{path, 1});
  OnFileImport();
  EXPECT_EQ(Headless().statusTexts.back(), told + " and 2 other entities were not imported");
}

// Files ezdxf wrote with entities the reader does not take, each beside a LINE: what is left out
// is counted by kind, nothing of it is added (a block's contents stay out too), and a 3D polyline
// closed by its flag arrives closed. A code line broken in the file counts as a damaged value.
TEST_F(DxfImportTest, WhatEzdxfFilesHoldBeyondTheReaderIsReported) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
      << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/install-deps.sh)";
  const std::string line = "curve closed 0 steps 8 hidden 1 points 0,0,0 1,2,3";
  const struct {
    const char* name;
    const char* version;
    const char* entities;  // Python adding to msp (the model space) and doc
    std::vector<std::string> scene;
    LeftOut leftOut;
  } cases[] = {
      {"LWPOLYLINE", "R2000", "msp.add_lwpolyline([(0, 0), (4, 0), (4, 4)])", {line}, {{{"LWPOLYLINE", 1}}, 0, 0, 0}},
      {"INSERT of a block with a face", "R12",
       "b = doc.blocks.new('B')\nb.add_3dface([(0, 0, 0), (1, 0, 0), (0, 1, 0)])\nmsp.add_blockref('B', (5, 0))",
       {line}, {{{"INSERT", 1}}, 0, 0, 0}},
      {"TEXT", "R12", "msp.add_text('ring')", {line}, {{{"TEXT", 1}}, 0, 0, 0}},
      {"3D POLYLINE closed by its flag", "R12", "msp.add_polyline3d([(0, 0, 0), (4, 0, 0), (4, 4, 0)], close=True)",
       {line, "curve closed 1 steps 0 hidden 1 points 0,0,0 4,0,0 4,4,0"}, {}},
      {"3D POLYLINE left open", "R12", "msp.add_polyline3d([(0, 0, 0), (4, 0, 0), (4, 4, 0)])",
       {line, "curve closed 0 steps 0 hidden 1 points 0,0,0 4,0,0 4,4,0"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File("ezdxf.dxf");
    const std::string script =
        folder.Write("write.py", std::string("import sys, ezdxf\ndoc = ezdxf.new('") + c.version +
                                     "')\nmsp = doc.modelspace()\nmsp.add_line((0, 0, 0), (1, 2, 3))\n" + c.entities +
                                     "\ndoc.saveas(sys.argv[1])\n");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str()), 0);
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = DxfImport(path);
    EXPECT_EQ(DescribeScene(), c.scene);
    EXPECT_EQ(result.leftOut, c.leftOut);

    // The same file with the code line before its LINE broken.
    std::string text;
    for (const std::uint8_t byte : ReadWholeFile(path)) text += static_cast<char>(byte);
    const std::size_t at = text.find("\nLINE\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(text.rfind('\n', at - 1) + 1, at - text.rfind('\n', at - 1) - 1, "O");
    ResetScene();
    SetActiveView(&view);
    EXPECT_EQ(DxfImport(folder.Write("broken.dxf", text)).leftOut.damagedValues, 1u);
  }
}

// An arc's angles are directions, so an arc sweeps at most one turn: its points lie on its circle
// at most 5 degrees apart, counter-clockwise from its start direction to its end direction, a
// whole number of turns between them being the full circle. Checked in double through each
// point's direction, on seeded arcs of up to a million degrees and on the hostile files of the
// fuzz corpus; a circle or arc whose points reach past the float range is left out.
TEST_F(DxfImportTest, AnArcSweepsAtMostOneTurn) {
  const auto direction = [](double degrees) { return std::remainder(degrees, 360.0); };
  std::vector<std::pair<float, float>> arcs = {{0, 90},    {350, 10},   {0, 0},      {0, 720},
                                               {0, 370},   {10, 370},   {-1e6f, 1e6f}, {999945, -999845}};
  std::mt19937 random(58);
  std::uniform_real_distribution<float> angle(-1e6f, 1e6f);
  for (int k = 0; k < 40; ++k) arcs.emplace_back(k % 2 == 0 ? std::round(angle(random)) : angle(random), angle(random));
  for (const auto& [start, end] : arcs) {
    SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(end));
    ResetScene();
    SetActiveView(&view);
    char angles[64];
    std::snprintf(angles, sizeof angles, "%.9g %.9g", start, end);
    std::istringstream words(angles);
    std::string from, to;
    words >> from >> to;
    ASSERT_EQ(DxfImport(folder.Write("arc.dxf", Arc(from, to) + kEnd)).added, 1u);
    const auto* arc = dynamic_cast<const CCurveObject*>(GetObjectList());
    ASSERT_NE(arc, nullptr);
    ASSERT_GE(arc->points.size(), 2u);
    ASSERT_LE(arc->points.size(), 73u);
    double swept = 0;
    double previous = 0;
    for (std::size_t i = 0; i < arc->points.size(); ++i) {
      const Vector3 p = arc->points[i];
      EXPECT_NEAR(std::hypot(double(p.x), double(p.y)), 1.0, 1e-6);
      const double at = std::atan2(double(p.y), double(p.x)) * 180 / std::numbers::pi;
      if (i == 0) {
        EXPECT_NEAR(direction(at - start), 0.0, 1e-3);
      } else {
        const double step = direction(at - previous) + (direction(at - previous) < 0 ? 360 : 0);
        EXPECT_GT(step, 0.0);
        EXPECT_LE(step, 5.0 + 1e-3);
        swept += step;
      }
      previous = at;
    }
    EXPECT_NEAR(direction(previous - end), 0.0, 1e-3);
    // Counter-clockwise from the start direction to the end one within a turn: the full circle
    // when the angles are a whole number of turns apart.
    EXPECT_LE(swept, 360.0 + 1e-3);
    if (direction(double(end) - start) == 0) {
      EXPECT_NEAR(swept, 360.0, 1e-3);
    }
  }

  struct HostileCase {
    const char* file;
    std::size_t added;
    LeftOut leftOut;
  };
  const HostileCase hostile[] = {
      {"M1-dxf_arc_2e6deg_1.dxf", 1, {}},
      {"M1-dxf_arc_2e6deg_1000.dxf", 1000, {}},
      {"M11-dxf_arc_inf.dxf", 0, {{{"ARC", 1}}}},
      {"M11-dxf_circle_inf.dxf", 0, {{{"CIRCLE", 1}}}},
  };
  for (const HostileCase& c : hostile) {
    SCOPED_TRACE(c.file);
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = DxfImport(std::string(LUMIDREX_FUZZ_CORPUS "/dxf_import/") + c.file);
    EXPECT_EQ(result.added, c.added);
    EXPECT_EQ(result.leftOut, c.leftOut);
    for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
      EXPECT_LE(dynamic_cast<const CCurveObject*>(o)->points.size(), 73u);
    }
  }
}

// The entities an ezdxf script counted, a kind and its count a line, in the order it wrote them.
LeftOut EntitiesCountedIn(const std::string& counts) {
  LeftOut counted;
  const std::vector<std::uint8_t> text = ReadWholeFile(counts);
  std::istringstream lines(std::string(text.begin(), text.end()));
  std::string kind;
  std::size_t count = 0;
  while (lines >> kind >> count) counted.entities.emplace_back(kind, count);
  return counted;
}

// An R2000 drawing as drafting programs write it: lines and faces in the model beside INSERTs of a
// block, an LWPOLYLINE and SPLINEs, and a layout whose paper space holds a VIEWPORT and a title.
// What is left out is what ezdxf, reading the file on its own, finds in the model of the kinds
// the reader does not take, in the order of the file; the viewport and the title are no
// geometry of the model and are not counted.
TEST_F(DxfImportTest, AnR2000DrawingCountsWhatItsModelHoldsBeyondTheReader) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
      << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/install-deps.sh)";
  const std::string path = folder.File("r2000.dxf");
  const std::string counts = folder.File("counts.txt");
  const std::string script = folder.Write("write.py",
                                          "import sys, ezdxf\n"
                                          "doc = ezdxf.new('R2000')\n"
                                          "msp = doc.modelspace()\n"
                                          "for i in range(4):\n"
                                          "    msp.add_line((i, 0, 0), (i, 5, 0))\n"
                                          "msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])\n"
                                          "doc.blocks.new('BOLT').add_circle((0, 0), 1)\n"
                                          "for x in (10, 12, 14):\n"
                                          "    msp.add_blockref('BOLT', (x, 0))\n"
                                          "msp.add_lwpolyline([(0, 0), (4, 0), (4, 4)])\n"
                                          "msp.add_spline([(0, 0, 0), (1, 2, 0), (3, 1, 0), (5, 4, 0)])\n"
                                          "msp.add_3dface([(0, 0, 1), (1, 0, 1), (0, 1, 1), (0, 1, 1)])\n"
                                          "msp.add_spline([(0, 0, 0), (1, 1, 0), (2, 0, 0)])\n"
                                          "paper = doc.layout('Layout1')\n"
                                          "paper.add_viewport(center=(100, 100), size=(200, 150), view_center_point=(5, 2),\n"
                                          "                   view_height=20)\n"
                                          "paper.add_text('RING 18')\n"
                                          "doc.saveas(sys.argv[1])\n"
                                          "doc = ezdxf.readfile(sys.argv[1])\n"
                                          "assert [e.dxftype() for e in doc.layout('Layout1')] == ['VIEWPORT', 'TEXT']\n"
                                          "kinds = {}\n"
                                          "for e in doc.modelspace():\n"
                                          "    if e.dxftype() not in ('LINE', '3DFACE'):\n"
                                          "        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1\n"
                                          "open(sys.argv[2], 'w').write(''.join('%s %d\\n' % k for k in kinds.items()))\n"
                                          "doc.saveas(sys.argv[3], fmt='bin')\n");
  const std::string binary = folder.File("binary.dxf");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "' '" + counts + "' '" + binary + "'").c_str()), 0);
  const LeftOut expected = EntitiesCountedIn(counts);
  ASSERT_EQ(expected.entities.size(), 3u);

  const ImportResult result = DxfImport(path);
  EXPECT_EQ(result.leftOut, expected);
  EXPECT_EQ(result.added, 5u);  // four lines and the mesh of the faces

  // The Import command says so, and only that.
  Headless().fileAnswers.push_back(FileDialogAnswer{path, 1});
  OnFileImport();
  EXPECT_EQ(Headless().statusTexts.back(), "3 INSERT, 1 LWPOLYLINE and 2 SPLINE entities were not imported");

  // The same drawing as ezdxf writes it in binary is no text of pairs: nothing comes in, and
  // nothing of it is called damaged.
  ResetScene();
  SetActiveView(&view);
  EXPECT_EQ(DxfImport(binary).leftOut, LeftOut{});
  Headless().fileAnswers.push_back(FileDialogAnswer{binary, 1});
  OnFileImport();
  EXPECT_EQ(GetObjectList(), nullptr);
  EXPECT_EQ(Headless().statusTexts.back(), "Invalid file format! " + binary);
}

// The model is all that comes in and all that is counted. ezdxf writes a model of a line, a circle,
// a face, a polyface, a 3D polyline and a text (and from R2000 an ACIS solid, which R2013 and later
// keep in a data section of their own), beside layouts whose paper space holds lines, circles,
// faces, polylines and notes: the active layout's among the entities, the others' as blocks. The
// scene is the one of the model written alone, and what is counted is what ezdxf finds in the
// model of the kinds the reader does not take.
TEST_F(DxfImportTest, PaperSpaceAndTheDataOfSolidsAreNoPartOfTheModel) {
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
      << "ezdxf is missing: install the Debian package python3-ezdxf (scripts/install-deps.sh)";
  const std::string script = folder.Write(
      "write.py",
      "import sys, ezdxf\n"
      "from ezdxf.acis import api as acis\n"
      "from ezdxf.render import forms\n"
      "def drawing(version, sheets):\n"
      "    doc = ezdxf.new(version)\n"
      "    msp = doc.modelspace()\n"
      "    msp.add_line((0, 0, 0), (1, 2, 3))\n"
      "    msp.add_circle((5, 5, 0), 1)\n"
      "    msp.add_3dface([(0, 0, 1), (1, 0, 1), (0, 1, 1)])\n"
      "    msp.add_polyface().append_face([(0, 0, 2), (1, 0, 2), (1, 1, 2)])\n"
      "    msp.add_polyline3d([(0, 0, 0), (4, 0, 0), (4, 4, 1)])\n"
      "    msp.add_text('RING')\n"
      "    if version != 'R12':\n"
      "        acis.export_dxf(msp.add_3dsolid(), [acis.body_from_mesh(forms.cube())])\n"
      "    names = ['Layout1'] if version == 'R12' else ['Layout1', 'Sheet 2']\n"
      "    for name in names if sheets else []:\n"
      "        paper = doc.layout(name) if name in doc.layouts else doc.layouts.new(name)\n"
      "        paper.add_viewport(center=(100, 100), size=(200, 150), view_center_point=(5, 2), view_height=20)\n"
      "        paper.add_line((0, 0), (420, 0))\n"
      "        paper.add_circle((10, 10), 5)\n"
      "        paper.add_3dface([(0, 0, 0), (9, 0, 0), (0, 9, 0)])\n"
      "        paper.add_polyface().append_face([(0, 0, 0), (9, 0, 0), (9, 9, 0)])\n"
      "        paper.add_polyline3d([(0, 0, 0), (297, 0, 0), (297, 210, 0)])\n"
      "        paper.add_text('TITLE')\n"
      "    return doc\n"
      "version, path, model, counts = sys.argv[1:]\n"
      "drawing(version, True).saveas(path)\n"
      "drawing(version, False).saveas(model)\n"
      "doc = ezdxf.readfile(path)\n"
      "assert any(len(layout) > 1 for layout in doc.layouts if layout.name != 'Model')\n"
      "kinds = {}\n"
      "for e in doc.modelspace():\n"
      "    if e.dxftype() not in ('LINE', 'CIRCLE', '3DFACE', 'POLYLINE'):\n"
      "        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1\n"
      "open(counts, 'w').write(''.join('%s %d\\n' % k for k in kinds.items()))\n");
  for (const char* version : {"R12", "R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string path = folder.File("drawing.dxf");
    const std::string model = folder.File("model.dxf");
    const std::string counts = folder.File("counts.txt");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' " + version + " '" + path + "' '" + model + "' '" +
                           counts + "'")
                              .c_str()),
              0);
    const LeftOut expected = EntitiesCountedIn(counts);

    ResetScene();
    SetActiveView(&view);
    const ImportResult alone = DxfImport(model);
    const std::vector<std::string> scene = DescribeScene();
    ASSERT_EQ(scene.size(), 4u);  // the line, the circle, the 3D polyline and the mesh of the faces
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = DxfImport(path);
    EXPECT_EQ(DescribeScene(), scene);
    EXPECT_EQ(result.leftOut, expected);
    EXPECT_EQ(alone.leftOut, expected);
  }
  Headless().fileAnswers.push_back(FileDialogAnswer{folder.File("drawing.dxf"), 1});
  OnFileImport();
  EXPECT_EQ(Headless().statusTexts.back(), "1 TEXT and 1 3DSOLID entities were not imported");
}

// A number is read whole: a value with a decimal comma or letters after its number, an empty one
// and one beyond the float range are damaged, and their entity is left out; blanks around a
// number and one too small for a float (0) are no damage.
TEST_F(DxfImportTest, NumbersAreReadWholeOrCountedAsDamaged) {
  const struct {
    const char* value;
    float x;  // the end's x as read; NaN where the value is damaged
  } cases[] = {
      {"2.5", 2.5f}, {"  2.5", 2.5f}, {"2.5  ", 2.5f}, {"+2.5", 2.5f}, {"2.5E0", 2.5f}, {"1e-50", 0.0f},
      {"2,5", NAN},  {"2.5mm", NAN},  {"2.5.1", NAN},  {"", NAN},      {"1e39", NAN},   {"inf", NAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.value + "\"");
    ResetScene();
    SetActiveView(&view);
    const std::string text = Pairs({{0, "LINE"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, c.value}, {21, "1"}, {31, "0"},
                                    {0, "LINE"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "3"}, {31, "0"}}) +
                             kEnd;
    const ImportResult result = DxfImport(folder.Write("in.dxf", text));
    const std::vector<std::string> last = {"curve closed 0 steps 8 hidden 1 points 0,0,0 0,3,0"};
    if (std::isnan(c.x)) {
      EXPECT_EQ(DescribeScene(), last);
      EXPECT_EQ(result.leftOut, (LeftOut{{{"LINE", 1}}, 1, 0, 0}));
    } else {
      std::vector<std::string> both = {"curve closed 0 steps 8 hidden 1 points 0,0,0 " + std::string(c.x == 0 ? "0" : "2.5") +
                                       ",1,0"};
      both.push_back(last[0]);
      EXPECT_EQ(DescribeScene(), both);
      EXPECT_TRUE(result.leftOut.Empty());
    }
  }

  // A 2.5 mm square written with decimal commas: nothing comes in, and the status says why.
  std::string square;
  const char* corners[] = {"0", "2,5", "2,5", "0"};
  for (int k = 0; k < 4; ++k) {
    square += Pairs({{0, "LINE"}, {10, corners[k]}, {20, corners[(k + 3) % 4]}, {30, "0"}, {11, corners[(k + 1) % 4]},
                     {21, corners[k]}, {31, "0"}});
  }
  const std::string path = folder.Write("square.dxf", square + kEnd);
  ResetScene();
  SetActiveView(&view);
  Headless().fileAnswers.push_back(FileDialogAnswer{path, 1});
  OnFileImport();
  EXPECT_EQ(GetObjectList(), nullptr);
  EXPECT_EQ(Headless().statusTexts.back(),
            "Invalid file format! " + path + "; 4 LINE entities were not imported; 8 damaged values were left out");
}

}  // namespace

