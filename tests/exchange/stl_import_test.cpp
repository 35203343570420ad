#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "admesh_report.h"
#include "exchange/exchange_commands.h"
#include "exchange/stl_import.h"
#include "export_fixtures.h"
#include "kernel/mesh_object.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "scene_fixture.h"
#include "temp_dir.h"

namespace {

using Triangle = std::vector<Vector3>;

// Two facets that share the edge from (1, 0, 0) to (0, 1, 0).
const std::vector<Triangle> kTwoFacets = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
const std::vector<Vector3> kTwoFacetPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
const std::vector<std::int32_t> kTwoFacetIndices = {0, 1, 2, 1, 3, 2};

std::vector<std::uint8_t> Binary(std::uint32_t count, const std::vector<Triangle>& facets) {
  std::vector<std::uint8_t> bytes = BinaryStlHeader(count);
  for (const Triangle& t : facets) {
    AppendFloats(&bytes, {0, 0, 0});
    for (const Vector3& v : t) AppendFloats(&bytes, {v.x, v.y, v.z});
    bytes.insert(bytes.end(), {0, 0});
  }
  return bytes;
}

std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

const char kAsciiTwoFacets[] =
    "solid two\n"
    "  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n      vertex 0 1 0\n"
    "    endloop\n  endfacet\n"
    "  facet normal 0 0 1\n    outer loop\n      vertex 1 0 0\n      vertex 1 1 0\n      vertex 0 1 0\n"
    "    endloop\n  endfacet\n"
    "endsolid two\n";

// An ASCII solid: a box of two triangles a side, facing out, at lo with sides size.
std::string AsciiBox(const std::string& name, Vector3 lo, float size) {
  std::string text = "solid " + name + "\n";
  const Vector3 hi = {lo.x + size, lo.y + size, lo.z + size};
  const Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                        {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}};
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    for (const auto& t : {std::array{q[0], q[1], q[2]}, std::array{q[0], q[2], q[3]}}) {
      text += " facet normal 0 0 0\n  outer loop\n";
      for (const int k : t) {
        char line[96];
        std::snprintf(line, sizeof line, "   vertex %.9g %.9g %.9g\n", c[k].x, c[k].y, c[k].z);
        text += line;
      }
      text += "  endloop\n endfacet\n";
    }
  }
  return text + "endsolid " + name + "\r\n";
}

class StlImportTest : public SceneTest {
 protected:
  // The meshes in the scene, in list order.
  std::vector<const CMeshObject*> Meshes() const {
    std::vector<const CMeshObject*> meshes;
    for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
      meshes.push_back(dynamic_cast<const CMeshObject*>(o));
    }
    return meshes;
  }

  TempDir folder;
};

TEST_F(StlImportTest, FormatsCountsAndDamage) {
  const Triangle nanFacet = {{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 1, 0}};
  // The first 128 bytes of this binary file are all below 0x80: a text header, the count 1 and
  // coordinates 0, 2 and 3.
  const std::vector<std::uint8_t> lowBytes = Binary(1, {{{0, 2, 3}, {2, 0, 3}, {3, 2, 0}}});
  std::string upper = kAsciiTwoFacets;
  for (const char* word : {"outer loop", "vertex", "facet", "normal", "endloop", "solid"}) {
    std::string upperWord = word;
    for (char& c : upperWord) c = static_cast<char>(std::toupper(c));
    for (std::size_t at = upper.find(word); at != std::string::npos; at = upper.find(word, at + 1)) {
      upper.replace(at, upperWord.size(), upperWord);
    }
  }
  std::string utf8Name = kAsciiTwoFacets;
  utf8Name.replace(0, 9, "solid Ring \xC3\x98 18 \xE2\x80\x94 white gold, polished");
  std::string upperUtf8Name = upper;
  upperUtf8Name.replace(0, 9, "SOLID RING \xC3\x98 18");
  std::string cut = kAsciiTwoFacets;
  cut.resize(cut.rfind("vertex 0 1 0") + 10);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t meshes;  // 0 or 1
    std::vector<Vector3> points;
    std::vector<std::int32_t> indices;
    std::size_t facetsLeftOut;
  };
  const std::vector<Case> cases = {
      {"ASCII", Text(kAsciiTwoFacets), 1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"ASCII in upper case", Text(upper), 1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"ASCII with a UTF-8 solid name", Text(utf8Name), 1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"ASCII in upper case with a UTF-8 solid name", Text(upperUtf8Name), 1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"ASCII after blank lines with a UTF-8 solid name", Text("\r\n\n  " + utf8Name), 1, kTwoFacetPoints,
       kTwoFacetIndices, 0},
      // A file without a complete facet adds nothing, which the Import command reports.
      {"ASCII without a facet", Text("solid empty\nendsolid empty\n"), 0, {}, {}, 0},
      {"an empty file", {}, 0, {}, {}, 0},
      {"50 bytes of text", std::vector<std::uint8_t>(50, 'x'), 0, {}, {}, 0},
      {"50 bytes of a binary header", std::vector<std::uint8_t>(50, 0x80), 0, {}, {}, 0},
      {"ASCII cut inside its last facet", Text(cut), 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, 1},
      {"ASCII with a nan", Text("solid n\nouter loop vertex 0 0 0 vertex nan 0 0 vertex 0 1 0 endloop\nendsolid\n"), 0,
       {}, {}, 1},
      // What follows the last solid is not read.
      {"ASCII with a facet after its end", Text(std::string(kAsciiTwoFacets) + "outer loop vertex 5 5 5 vertex 6 5 5 vertex 5 6 5"),
       1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"binary", Binary(2, kTwoFacets), 1, kTwoFacetPoints, kTwoFacetIndices, 0},
      {"binary claiming more facets than present", Binary(5, kTwoFacets), 1, kTwoFacetPoints, kTwoFacetIndices, 3},
      {"binary claiming 0xFFFFFFFF facets", Binary(0xFFFFFFFFu, kTwoFacets), 1, kTwoFacetPoints, kTwoFacetIndices,
       0xFFFFFFFDu},
      {"binary with a NaN facet", Binary(3, {kTwoFacets[0], nanFacet, kTwoFacets[1]}), 1, kTwoFacetPoints,
       kTwoFacetIndices, 1},
      {"binary with all bytes below 0x80 reads as ASCII", lowBytes, 0, {}, {}, 0},
      {"binary claiming no facet", Binary(0, kTwoFacets), 0, {}, {}, 0},
      {"binary cut inside its header", {0x80, 1, 2, 3}, 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = StlImport(folder.Write("in.stl", c.bytes));
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.added, c.meshes);
    EXPECT_EQ(result.leftOut, (LeftOut{{}, 0, 0, c.facetsLeftOut}));
    const std::vector<const CMeshObject*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), c.meshes);
    if (meshes.empty()) continue;
    ASSERT_NE(meshes[0], nullptr);
    EXPECT_EQ(meshes[0]->points, c.points);
    EXPECT_EQ(meshes[0]->faceIndices, c.indices);
    EXPECT_EQ(meshes[0]->faceSizes, std::vector<std::int32_t>(c.indices.size() / 3, 3));
    EXPECT_EQ(meshes[0]->flatShading, 0);
    EXPECT_EQ(meshes[0]->ObjectState, kStateSelected);
  }
  EXPECT_FALSE(StlImport(folder.File("missing.stl")).opened);
}

// The mapping frame spans the points as read, before welding moves none of them.
TEST_F(StlImportTest, MappingFrameSpansThePoints) {
  StlImport(folder.Write("in.stl", Binary(1, {{{-1, 2, 5}, {3, 2, 5}, {3, 8, 5}}})));
  const CGeomObject* mesh = GetObjectList();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->mappingKind, 1);
  EXPECT_EQ(mesh->mappingFrame.m[0], 2.0f);
  EXPECT_EQ(mesh->mappingFrame.m[5], 3.0f);
  EXPECT_EQ(mesh->mappingFrame.m[12], 1.0f);
  EXPECT_EQ(mesh->mappingFrame.m[13], 5.0f);
}

// admesh, as an outside producer, writes the binary form of an ASCII file; both read to the same
// welded mesh. The fixture has decimals that are no binary fractions and vertices 0.00005 apart.
TEST_F(StlImportTest, AdmeshBinaryReadsAsItsAsciiSource) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  const std::string ascii = folder.Write("tetra.stl",
                                         "solid tetra\n"
                                         "facet normal 0 0 -1\nouter loop\nvertex 0 0 0\nvertex 0.1 1.3 0\n"
                                         "vertex 1.7 0.2 0\nendloop\nendfacet\n"
                                         "facet normal 0 -1 0\nouter loop\nvertex 0.00005 0 0\nvertex 1.7 0.2 0\n"
                                         "vertex 0.6 0.5 2.25\nendloop\nendfacet\n"
                                         "facet normal 1 1 1\nouter loop\nvertex 1.7 0.2 0\nvertex 0.1 1.3 0\n"
                                         "vertex 0.6 0.5 2.25\nendloop\nendfacet\n"
                                         "facet normal -1 0 0\nouter loop\nvertex 0.1 1.3 0\nvertex 0 0 0\n"
                                         "vertex 0.6 0.5 2.25\nendloop\nendfacet\n"
                                         "endsolid tetra\n");
  const std::string binary = folder.File("tetra-binary.stl");
  ASSERT_EQ(std::system(("LC_ALL=C admesh -c --write-binary-stl='" + binary + "' '" + ascii + "' >/dev/null").c_str()), 0);
  ASSERT_TRUE(StlImport(ascii).leftOut.Empty());
  ASSERT_TRUE(StlImport(binary).leftOut.Empty());
  const std::vector<const CMeshObject*> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->points.size(), 4u);
  EXPECT_EQ(meshes[0]->FaceCount(), 4);
  EXPECT_EQ(meshes[1]->points, meshes[0]->points);
  EXPECT_EQ(meshes[1]->faceIndices, meshes[0]->faceIndices);
}

// Programs that export several bodies write their solids one after another into one ASCII file.
// admesh, an outside reader of one solid per file, reads each of them on its own: the mesh holds
// as many facets as it counts in all of them, and encloses the sum of its volumes.
TEST_F(StlImportTest, EveryAsciiSolidOfAFileComesIn) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  const std::vector<std::string> solids = {AsciiBox("body 1", {0, 0, 0}, 1), AsciiBox("Body_2", {3, 0.5f, 0}, 2.5f),
                                           AsciiBox("", {-4, -4, -4}, 0.75f)};
  for (const std::size_t count : {2u, 3u}) {
    SCOPED_TRACE(count);
    std::string all;
    double facets = 0;
    double volume = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string report = RunAdmesh(folder.Write("solid.stl", solids[i]));
      facets += ReportValue(report, "Number of facets");
      volume += ReportValue(report, "Volume");
      all += solids[i];
    }
    ResetScene();
    SetActiveView(&view);
    const ImportResult result = StlImport(folder.Write("all.stl", all));
    EXPECT_TRUE(result.leftOut.Empty());
    const std::vector<const CMeshObject*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->FaceCount(), facets);
    double enclosed = 0;
    for (std::size_t f = 0; f < meshes[0]->faceIndices.size(); f += 3) {
      const Vector3 a = meshes[0]->points[static_cast<std::size_t>(meshes[0]->faceIndices[f])];
      const Vector3 b = meshes[0]->points[static_cast<std::size_t>(meshes[0]->faceIndices[f + 1])];
      const Vector3 c = meshes[0]->points[static_cast<std::size_t>(meshes[0]->faceIndices[f + 2])];
      enclosed += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) - double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) / 6;
    }
    EXPECT_NEAR(enclosed, volume, 1e-5 * volume);
  }
}

// A coordinate is read whole: one written with a decimal comma or with letters after its number
// leaves its facet out and is counted as damaged; a sign, an exponent or a number too small for a
// float (0) is no damage.
TEST_F(StlImportTest, NumbersAreReadWholeOrCountedAsDamaged) {
  const struct {
    const char* value;
    float x;  // as read; NaN where the value is damaged
  } cases[] = {{"2.5", 2.5f}, {"+2.5", 2.5f}, {"2.5E0", 2.5f}, {"1e-50", 0.0f},
               {"2,5", NAN},  {"2.5mm", NAN}, {"2.5.1", NAN}, {"-2,0", NAN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ResetScene();
    SetActiveView(&view);
    const std::string text = std::string("solid s\nouter loop vertex 0 0 0 vertex ") + c.value +
                             " 1 0 vertex 0 1 0 endloop\nouter loop vertex 0 0 1 vertex 1 0 1 vertex 0 1 1 endloop\n"
                             "endsolid s\n";
    const ImportResult result = StlImport(folder.Write("in.stl", text));
    const std::vector<const CMeshObject*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 1u);
    if (std::isnan(c.x)) {
      EXPECT_EQ(meshes[0]->FaceCount(), 1);
      EXPECT_EQ(result.leftOut, (LeftOut{{}, 1, 0, 1}));
    } else {
      EXPECT_EQ(meshes[0]->FaceCount(), 2);
      EXPECT_EQ(meshes[0]->points[1], (Vector3{c.x, 1, 0}));
      EXPECT_TRUE(result.leftOut.Empty());
    }
  }

  // A box of sides 2.5 written with decimal commas, which admesh refuses: nothing comes in, and
  // the status counts every facet admesh finds in the box written with points, and every comma.
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  const std::string points = AsciiBox("box", {0, 0, 0}, 2.5f);
  const double facets = ReportValue(RunAdmesh(folder.Write("points.stl", points)), "Number of facets");
  std::string commas = points;
  std::size_t damaged = 0;
  for (std::size_t at = commas.find("2.5"); at != std::string::npos; at = commas.find("2.5", at)) {
    commas[at + 1] = ',';
    ++damaged;
  }
  const std::string path = folder.Write("commas.stl", commas);
  EXPECT_NE(RunAdmesh(path).find("Something is syntactically very wrong"), std::string::npos);
  ResetScene();
  SetActiveView(&view);
  Headless().fileAnswers.push_back(FileDialogAnswer{path, 3});
  OnFileImport();
  EXPECT_TRUE(Meshes().empty());
  EXPECT_EQ(Headless().statusTexts.back(), "Invalid file format! " + path + "; " + std::to_string(damaged) +
                                               " damaged values were left out; " + std::to_string(int(facets)) +
                                               " facets were not imported");
}

}  // namespace
