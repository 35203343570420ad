/*
 * Checks how the design's objects become a render tree of primitive and boolean CRenderNode nodes,
 * and that scanning the tree gives the right ray crossings per pixel. BuildRenderTree builds the
 * tree for the whole scene and raises RenderNestingCount to 1, ScanTree lists each pixel's
 * crossings by depth and facing, and ReleaseRenderTree frees the tree and lowers the count.
 * BuildRenderNodes builds the nodes for one object without touching the count, so tests that use
 * it raise the count themselves before releasing. The cases cover hidden objects, super
 * subtractors, jewels, gems read from a library file, group materials, normal blending, cap
 * mapping, and solids without cracks. Ranges, a double-precision reference built from
 * BuildRenderSolids, is compared with the scan.
 */
#include "render/render_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "gem_library_file.h"
#include "kernel/block_object.h"
#include "kernel/boolean_object.h"
#include "kernel/curve_object.h"
#include "kernel/gem_library.h"
#include "kernel/gem_object.h"
#include "kernel/mesh_object.h"
#include "kernel/surface_object.h"
#include "mesh_fixtures.h"
#include "platform/program_folder.h"
#include "render/material.h"
#include "render/render_node.h"
#include "render/render_state.h"
#include "render/render_tree_solids.h"
#include "scan_fixtures.h"
#include "scene_fixture.h"
#include "services/layer_table.h"
#include "temp_dir.h"

namespace {

// Takes ownership of the members in order. For a subtraction, the first member is the body and the
// rest are cutters.
std::unique_ptr<CBooleanObject> GroupOf(int operation, std::vector<std::unique_ptr<CGeomObject>> members) {
  auto group = std::make_unique<CBooleanObject>();
  group->SetOperation(operation);
  for (auto& member : members) group->members.Append(std::move(member));
  return group;
}

template <class T>
std::vector<std::unique_ptr<CGeomObject>> Members(std::unique_ptr<T> a, std::unique_ptr<CGeomObject> b = nullptr,
                                                  std::unique_ptr<CGeomObject> c = nullptr) {
  // Null b and c are dropped, so the group gets one to three members.
  std::vector<std::unique_ptr<CGeomObject>> out;
  out.push_back(std::move(a));
  if (b) out.push_back(std::move(b));
  if (c) out.push_back(std::move(c));
  return out;
}

// The depths of the crossings at each listed pixel, nearest first.
using Expected = std::vector<std::pair<std::pair<int, int>, std::vector<float>>>;

class RenderTreeTest : public SceneTest {
 public:
  void SetUp() override {
    SceneTest::SetUp();
    // Mode 2 is the shading mode the scan tests run in. The program folder points at the temporary
    // folder, so the gem library file written there is the one loaded. Cases call SetUp again to
    // start from this state.
    ShadingMode = 2;
    SetProgramDirOverride(folder.path());
  }

  // Makes the objects the gem library, prototype 0 first.
  void WriteGemLibrary(std::vector<std::unique_ptr<CGeomObject>> prototypes) {
    // The file is written before Load reads it, and prototype indices follow the vector's order.
    WriteGemLibraryFile(folder.File(kGemLibraryFileName), std::move(prototypes));
    GemLibrary.Load();
  }

  template <class T>
  T* Add(std::unique_ptr<T> object, int state = 0) {
    T* added = AddObject(object, 1);
    // State 0 is an ordinary object here. The cases use 1 for a selected object, and 2, 3 and -1
    // for objects that take no part.
    added->ObjectState = state;
    return added;
  }

  // Builds the design's tree and scans a 20 x 20 raster; the tree counts once while alive.
  PixelLists Scan() {
    // The count is 1 while the tree is alive. ScanTree covers rows 0 to 19 and columns 0 to 29.
    CRenderNode* root = BuildRenderTree(kIdentityMatrix, 0);
    EXPECT_EQ(RenderNestingCount, 1);
    PixelLists lists = ScanTree(root, 0, 19, 0, 29);
    // Releasing with nullptr frees the tree built last; the count is back to 0 on the next line.
    ReleaseRenderTree(nullptr);
    EXPECT_EQ(RenderNestingCount, 0);
    return lists;
  }

  TempDir folder;
};

// An intersection of a box and a jewel box that overlap in columns 7 to 10.
std::unique_ptr<CBooleanObject> IntersectionWithJewel() {
  // The box spans z 0 to 10 and the jewel z 2 to 4. Lists are nearest first, so a pixel on the box
  // alone reads {10, 0} and one on the jewel alone reads {4, 2}.
  auto jewel = BoxMesh({6.5f, 0.5f, 2.0f}, {14.5f, 18.5f, 4.0f});
  jewel->jewel = 1;
  return GroupOf(kBooleanIntersection, Members(BoxMesh({0.5f, 0.5f, 0.0f}, {10.5f, 18.5f, 10.0f}), std::move(jewel)));
}

// A whole box [0, 20) with a gap at column 19 for "outside".
const Vector3 kSolidLo{0.5f, 0.5f, 0.0f};
const Vector3 kSolidHi{18.5f, 18.5f, 10.0f};

TEST_F(RenderTreeTest, ComposesTheVisibleDesign) {
  struct Case {
    const char* name;
    std::function<void(RenderTreeTest&)> build;
    Expected pixels;
  };
  const std::vector<Case> cases = {
      {"a super subtractor alone shows nothing",
       [](RenderTreeTest& t) { t.Add(BoxMesh(kSolidLo, kSolidHi))->subtractor = 1; },
       {{{5, 5}, {}}}},
      {"a jewel inside a cut solid stays whole",
       [](RenderTreeTest& t) {
         t.Add(BoxMesh(kSolidLo, kSolidHi));
         // Pixel keys are row then column, with x running along columns and y along rows. The
         // cutter removes the solid over columns 0 to 10 and leaves the jewel there: row 4, column
         // 4 shows only the jewel, z 4 to 6. Column 8 is empty, and column 14 keeps the solid.
         t.Add(BoxMesh({0.0f, 0.0f, -1.0f}, {10.0f, 19.0f, 11.0f}))->subtractor = 1;
         t.Add(BoxMesh({2.5f, 2.5f, 4.0f}, {6.5f, 6.5f, 6.0f}))->jewel = 1;
       },
       {{{4, 4}, {6.0f, 4.0f}}, {{4, 8}, {}}, {{4, 14}, {10.0f, 0.0f}}}},
      {"hidden, deleted and hidden-layer objects take no part; a selected one does",
       [](RenderTreeTest& t) {
         t.Add(BoxMesh(kSolidLo, kSolidHi), 2);
         t.Add(BoxMesh(kSolidLo, kSolidHi), 3);
         t.Add(BoxMesh(kSolidLo, kSolidHi), -1);
         t.Add(BoxMesh(kSolidLo, kSolidHi))->layer = 4;
         // Layer 4 is hidden, so the fourth box drops out through its layer alone.
         LayerTable[4].visible = 0;
         // Only this small selected box shows, as {2, 1} at row 2, column 2. The four large boxes
         // would otherwise cover row 8, column 8.
         t.Add(BoxMesh({0.5f, 0.5f, 1.0f}, {4.5f, 4.5f, 2.0f}), 1);
       },
       {{{2, 2}, {2.0f, 1.0f}}, {{8, 8}, {}}}},
      {"a subtraction whose body is hidden gives nothing",
       [](RenderTreeTest& t) {
         auto body = BoxMesh(kSolidLo, kSolidHi);
         // A hidden body removes the whole subtraction, even where no cutter reaches. The separate
         // box shows the scan still runs.
         body->ObjectState = 2;
         t.Add(GroupOf(kBooleanSubtraction, Members(std::move(body), BoxMesh({2, 2, -1}, {6, 6, 11}))));
         t.Add(BoxMesh({10.5f, 10.5f, 1.0f}, {12.5f, 12.5f, 2.0f}));
       },
       {{{11, 11}, {2.0f, 1.0f}}, {{8, 8}, {}}}},
      {"two cutters both cut the body",
       [](RenderTreeTest& t) {
         t.Add(GroupOf(kBooleanSubtraction, Members(BoxMesh(kSolidLo, kSolidHi), BoxMesh({2, 2, -1}, {6, 6, 11}),
                                                    BoxMesh({12, 12, -1}, {16, 16, 11}))));
       },
       {{{4, 4}, {}}, {{14, 14}, {}}, {{4, 14}, {10.0f, 0.0f}}, {{14, 4}, {10.0f, 0.0f}}}},
      {"a jewel member of a plain group escapes the super subtractor",
       [](RenderTreeTest& t) {
         auto jewel = BoxMesh({2.5f, 2.5f, 4.0f}, {6.5f, 6.5f, 6.0f});
         jewel->jewel = 1;
         t.Add(GroupOf(kBooleanUnion, Members(BoxMesh({10.5f, 0.5f, 0.0f}, {18.5f, 18.5f, 10.0f}), std::move(jewel))));
         // The subtractor spans the whole raster and more than the full depth, so the union's box
         // vanishes. Its jewel member is left whole.
         t.Add(BoxMesh({0.0f, 0.0f, -1.0f}, {19.0f, 19.0f, 11.0f}))->subtractor = 1;
       },
       {{{4, 4}, {6.0f, 4.0f}}, {{4, 14}, {}}}},
      {"a jewel member of a plain group leaves it at the top level",
       [](RenderTreeTest& t) { t.Add(IntersectionWithJewel()); },
       {{{5, 3}, {10.0f, 0.0f}}, {{5, 8}, {10.0f, 0.0f}}, {{5, 12}, {4.0f, 2.0f}}}},
      {"a jewel member stays in its group inside a gem",
       [](RenderTreeTest& t) {
         std::vector<std::unique_ptr<CGeomObject>> library;
         library.push_back(IntersectionWithJewel());
         t.WriteGemLibrary(std::move(library));
         // A default gem draws prototype 0. Inside a gem, the jewel stays in the intersection and
         // appears only over the overlap, at column 8.
         t.Add(std::make_unique<CGemObject>());
       },
       {{{5, 3}, {}}, {{5, 8}, {4.0f, 2.0f}}, {{5, 12}, {}}}},
      {"a super subtractor member of a group cuts the whole design",
       [](RenderTreeTest& t) {
         auto cutter = BoxMesh({0.0f, 0.0f, -1.0f}, {10.0f, 19.0f, 11.0f});
         cutter->subtractor = 1;
         t.Add(GroupOf(kBooleanUnion, Members(BoxMesh({12.5f, 0.5f, 0.0f}, {18.5f, 18.5f, 2.0f}), std::move(cutter))));
         // The cutter, though a member of a union, cuts this separate thin box too. At column 14,
         // the union's box (z 0 to 2) and the thin box (z 0 to 1) merge into {2, 0}.
         t.Add(BoxMesh(kSolidLo, {18.5f, 18.5f, 1.0f}));
       },
       {{{4, 4}, {}}, {{4, 14}, {2.0f, 0.0f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.build(*this);
    const PixelLists lists = Scan();
    for (const auto& [pixel, depths] : c.pixels) {
      std::vector<float> got;
      // A pixel missing from the lists has no crossings and compares as an empty vector.
      const auto it = lists.find(pixel);
      if (it != lists.end()) {
        for (const Crossing& crossing : it->second) got.push_back(crossing.depth);
      }
      EXPECT_EQ(got, depths) << "row " << pixel.first << " column " << pixel.second;
    }
  }
}

TEST_F(RenderTreeTest, ObjectsThatEncloseNothingGiveNoNodes) {
  // A one-row surface, a mesh with points but no faces, and a curve enclose no volume, so no nodes
  // are built in either mode.
  CSurfaceObject thin;
  thin.rows = 1;
  thin.columns = 4;
  thin.points.assign(4, Vector3{1, 2, 3});
  CMeshObject faceless;
  faceless.SetPoints(3, {{0, 0, 0}, {5, 0, 0}, {0, 5, 0}});
  CCurveObject curve;
  curve.SetPoints(2, {{0, 0, 0}, {5, 5, 0}});
  for (CGeomObject* object : std::vector<CGeomObject*>{&thin, &faceless, &curve}) {
    for (const std::int16_t mode : {0, 2}) {
      ShadingMode = mode;
      EXPECT_EQ(BuildRenderNodes(object, kIdentityMatrix, 0), nullptr) << object->GetKind();
    }
  }
  // A scene with none of these objects added still raises and lowers the count in balance.
  ReleaseRenderTree(BuildRenderTree(kIdentityMatrix, 0));
  EXPECT_EQ(RenderNestingCount, 0);
}

TEST_F(RenderTreeTest, AGroupsMaterialReachesItsMembers) {
  ShadingMode = 1;
  auto member = BoxMesh(kSolidLo, kSolidHi);
  member->mappingKind = 1;
  auto group = GroupOf(kBooleanUnion, Members(std::move(member)));
  static const std::string kName = "no such material";
  // A name no material has still gives the node a material. The group's mapping kind 3 replaces
  // the member's 1.
  group->materialName = &kName;
  group->mappingKind = 3;
  group->mappingFrame = kIdentityMatrix;
  group->mappingFrame[12] = 5.0f;
  CRenderNode* node = BuildRenderNodes(group.get(), kIdentityMatrix, 0);
  ASSERT_NE(node, nullptr);
  ASSERT_NE(node->material, nullptr);
  EXPECT_EQ(node->material->mappingKind, 3);
  // A frame shifted by 5 becomes a mapping matrix shifted by -5, which is the inverse of a pure
  // translation.
  EXPECT_FLOAT_EQ(node->material->mappingMatrix[12], -5.0f);
  // BuildRenderNodes leaves the count alone, so it is raised by hand to balance the release.
  ++RenderNestingCount;
  ReleaseRenderTree(node);

  // Without a group name the member keeps its own mapping.
  group->materialName = nullptr;
  node = BuildRenderNodes(group.get(), kIdentityMatrix, 0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->material->mappingKind, 1);
  ++RenderNestingCount;
  ReleaseRenderTree(node);
}

// A tube around an axis at 45 degrees to the view, closed around and open along the axis, so
// rays near its ends pass through a cap and a wall.
struct Tube {
  Vector3 centre{15.0f, 10.0f, 20.0f};
  float halfLength = 6.0f;
  // Eight control points at this radius give a curve of very nearly radius 7.
  float controlRadius = 7.0f / 0.9018f;

  std::unique_ptr<CSurfaceObject> Surface(bool reversed) const {
    // k is cos 45 degrees, and the axis direction is (k, 0, k).
    const float k = std::numbers::sqrt2_v<float> / 2;
    std::vector<Vector3> grid;
    for (int i = 0; i < 4; ++i) {
      // Four rows along the axis at s = -6, -2, 2 and 6.
      const float s = -halfLength + 2 * halfLength * i / 3;
      for (int j = 0; j < 8; ++j) {
        // A negative angle winds the same grid the other way round.
        const double phi = (reversed ? -1 : 1) * 2 * std::numbers::pi * j / 8;
        const float c = static_cast<float>(std::cos(phi)) * controlRadius;
        const float n = static_cast<float>(std::sin(phi)) * controlRadius;
        // Each point lies on the axis at s, plus c along y and n along (-k, 0, k), the x-z
        // direction across the axis.
        grid.push_back({centre.x + s * k - n * k, centre.y + c, centre.z + s * k + n * k});
      }
    }
    auto surface = std::make_unique<CSurfaceObject>();
    EXPECT_TRUE(surface->SetGrid(4, 8, grid));
    // The grid closes around its eight columns; its rows stay open along the axis.
    surface->closedV = 1;
    return surface;
  }

  // Where the pixel lies against the outline, in double precision: below 1 inside, above
  // outside. The outline sweeps the end ellipse along the axis.
  double Measure(int row, int column) const {
    const double k = std::numbers::sqrt2 / 2, r = 7.0;
    // t is the column clamped to the axis's x-range, centre.x plus or minus 6k, about 10.76 to
    // 19.24. Inside that range only the row distance counts. Beyond it, the end ellipse is
    // measured, with half-widths r times k in x and r in y.
    const double t = std::clamp(static_cast<double>(column), centre.x - halfLength * k, centre.x + halfLength * k);
    const double dx = (column - t) / (r * k), dy = (row - centre.y) / r;
    return dx * dx + dy * dy;
  }
};

TEST_F(RenderTreeTest, AGemLendsItsPrototypeItsMaterialNameOnlyWhileBuilding) {
  static const std::string kOwn = "own", kLent = "lent";
  auto prototype = BoxMesh(kSolidLo, kSolidHi);
  prototype->materialName = &kOwn;
  std::vector<std::unique_ptr<CGeomObject>> library;
  library.push_back(std::move(prototype));
  WriteGemLibrary(std::move(library));
  // The library reads the name into its pool.
  CGemObject gem;
  gem.materialName = &kLent;
  ShadingMode = 1;
  // The pool holds the prototype's name, so it is compared by value. BuildRenderNodes does not
  // count, hence the raise by hand.
  ++RenderNestingCount;
  ReleaseRenderTree(BuildRenderNodes(&gem, kIdentityMatrix, 0));
  const std::string* own = GemLibrary.Prototype(0)->materialName;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(*own, kOwn);
}

// The attribute records of a primitive's vertices.
std::vector<VertexAttributes> AttributesOf(const CRenderNode* node) {
  std::vector<VertexAttributes> out;
  // Walks the triangles' vertex list through next, skipping vertices without an attribute record.
  for (const PolygonVertex* v = node->Triangles(); v != nullptr; v = v->next) {
    if (v->attributes != nullptr) out.push_back(*v->attributes);
  }
  return out;
}

TEST_F(RenderTreeTest, SmoothMeshesBlendOnlyNearlyFlatNormals) {
  ShadingMode = 0;
  RenderProjection = kIdentityMatrix;
  // A box's corners blend three faces at right angles: every vertex keeps its face's normal.
  auto box = BoxMesh(kSolidLo, kSolidHi);
  box->flatShading = 0;
  CRenderNode* node = BuildRenderNodes(box.get(), kIdentityMatrix, 0);
  ASSERT_NE(node, nullptr);
  const std::vector<VertexAttributes> boxVertices = AttributesOf(node);
  // 12 triangles of 3 vertices each. The absolute components summing to 1 means each normal is an
  // axis-aligned unit vector of its own face.
  EXPECT_EQ(boxVertices.size(), 36u);
  for (const VertexAttributes& a : boxVertices) {
    EXPECT_FLOAT_EQ(std::fabs(a.normal.x) + std::fabs(a.normal.y) + std::fabs(a.normal.z), 1.0f);
  }
  ++RenderNestingCount;
  ReleaseRenderTree(node);

  // A shallow pyramid's apex blends its four faces into the axis.
  CMeshObject pyramid;
  // The apex rises 1 over a run of 5, so each face tilts about 11 degrees from flat. The base is
  // left open, and the apex appears once in each of the four triangles.
  pyramid.SetPoints(5, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 1}});
  ASSERT_TRUE(pyramid.SetFaces({3, 3, 3, 3}, {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}));
  pyramid.flatShading = 0;
  node = BuildRenderNodes(&pyramid, kIdentityMatrix, 0);
  ASSERT_NE(node, nullptr);
  int apexes = 0;
  for (const VertexAttributes& a : AttributesOf(node)) {
    if (a.position.z != 1.0f) continue;
    ++apexes;
    EXPECT_NEAR(a.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(a.normal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(a.normal.z, 1.0f, 1e-6f);
  }
  EXPECT_EQ(apexes, 4);
  ++RenderNestingCount;
  ReleaseRenderTree(node);
}

TEST_F(RenderTreeTest, CapsAreMappedOntoTheirDominantPlane) {
  ShadingMode = 1;
  RenderProjection = kIdentityMatrix;
  // A tube along the depth: its caps face along z, so u and v follow x and y.
  std::vector<Vector3> grid;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 8; ++j) {
      const double phi = 2 * std::numbers::pi * j / 8;
      // An ellipse centred at (10, 5), 6 by 3 in the control points, stacked from z 0 to 6. The
      // caps face along z.
      grid.push_back({static_cast<float>(10 + 6 * std::cos(phi)), static_cast<float>(5 + 3 * std::sin(phi)),
                      2.0f * static_cast<float>(i)});
    }
  }
  CSurfaceObject tube;
  ASSERT_TRUE(tube.SetGrid(4, 8, grid));
  tube.closedV = 1;
  CRenderNode* root = BuildRenderNodes(&tube, kIdentityMatrix, 0);
  ASSERT_NE(root, nullptr);
  // The surface becomes a union of pieces. Its children hang from pendingChildren and are linked
  // by next.
  ASSERT_EQ(root->operation, CRenderNode::kUnionOfPieces);
  int caps = 0;
  for (const CRenderNode* piece = root->pendingChildren; piece != nullptr; piece = piece->next) {
    const std::vector<VertexAttributes> vertices = AttributesOf(piece);
    if (vertices.empty()) continue;  // the grid makes its triangles later
    ++caps;
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (const VertexAttributes& a : vertices) {
      lo[0] = std::min(lo[0], double{a.position.x}), hi[0] = std::max(hi[0], double{a.position.x});
      lo[1] = std::min(lo[1], double{a.position.y}), hi[1] = std::max(hi[1], double{a.position.y});
    }
    // Both coordinates are divided by the larger span, so the cap keeps its aspect: u runs 0 to 1
    // along x and v reaches only about half that along y.
    const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    for (const VertexAttributes& a : vertices) {
      EXPECT_NEAR(a.u, (a.position.x - lo[0]) / extent, 1e-5);
      EXPECT_NEAR(a.v, (a.position.y - lo[1]) / extent, 1e-5);
      EXPECT_NEAR(std::fabs(a.normal.z), 1.0f, 1e-6f);
    }
  }
  EXPECT_EQ(caps, 2);
  ++RenderNestingCount;
  ReleaseRenderTree(root);
}

TEST_F(RenderTreeTest, AnOpenTubeIsASolidWithoutCracks) {
  const Tube tube;
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "wound the other way" : "wound one way");
    CSurfaceObject* surface = Add(tube.Surface(reversed));
    const PixelLists lists = Scan();
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 30; ++column) {
        const auto it = lists.find({row, column});
        const std::size_t count = it == lists.end() ? 0 : it->second.size();
        const double measure = tube.Measure(row, column);
        // Pixels between 0.8 and 1.2, near the outline, are left unchecked because facets may fall
        // either side of them.
        if (measure < 0.8) {
          EXPECT_EQ(count, 2u) << "inside at row " << row << " column " << column;
        }
        if (measure > 1.2) {
          EXPECT_EQ(count, 0u) << "outside at row " << row << " column " << column;
        }
        if (count == 2) {
          // The two crossings must face opposite ways, as entering and leaving a closed solid.
          EXPECT_EQ(it->second[0].facing, -it->second[1].facing) << row << ", " << column;
        }
        EXPECT_TRUE(count == 0 || count == 2) << row << ", " << column;
      }
    }
    // The surface is removed before the other winding is added, so the two do not overlap.
    surface->ObjectState = -1;
  }
}

// A square block with a square hole, pushed along depthAxis from 0 to 6. Each corner is a
// triple control point, so the profile curves are the squares themselves.
std::unique_ptr<CBlockObject> SquareBlockWithHole(int firstAxis, int secondAxis, int depthAxis, bool reversed = false,
                                                  bool withHole = true, bool holeSameWay = false) {
  // In the plane of the first and second axes.
  const auto square = [&](float lo, float hi, bool clockwise) {
    std::vector<Vector3> points;
    // Corners in the order (lo, lo), (hi, lo), (hi, hi), (lo, hi), counter-clockwise in the plane
    // of the first and second axes; reversed when clockwise.
    for (const auto& [u, v] : {std::pair{lo, lo}, std::pair{hi, lo}, std::pair{hi, hi}, std::pair{lo, hi}}) {
      float corner[3] = {0, 0, 0};
      corner[firstAxis] = u;
      corner[secondAxis] = v;
      points.insert(points.end(), 3, Vector3{corner[0], corner[1], corner[2]});
    }
    if (clockwise) std::reverse(points.begin(), points.end());
    return CBlockObject::Profile{points, 8};
  };
  auto block = std::make_unique<CBlockObject>();
  block->firstAxis = firstAxis;
  block->secondAxis = secondAxis;
  block->depthAxis = depthAxis;
  block->thickness = 6.0f;
  std::vector<CBlockObject::Profile> profiles = {square(3.5f, 15.5f, reversed)};
  // By default the hole winds opposite to the outline. With holeSameWay it winds the same way.
  if (withHole) profiles.push_back(square(7.5f, 11.5f, holeSameWay ? reversed : !reversed));
  block->SetProfiles(profiles);
  // Rebuild follows SetProfiles so the block is made from the new profiles.
  block->Rebuild();
  return block;
}

TEST_F(RenderTreeTest, ABlockWithAHoleIsASolidWithoutCracks) {
  // Seen along its depth only the end faces cross the rays; seen across it the walls do, twice
  // more where the hole lies between. Holes come drawn either way round.
  struct Case {
    const char* name;
    int axes[3];
    bool holeSameWay;
  };
  for (const Case& c : {Case{"along the depth", {0, 1, 2}, false}, Case{"across the depth", {1, 2, 0}, false},
                        Case{"along the depth, hole drawn as the outline", {0, 1, 2}, true},
                        Case{"across the depth, hole drawn as the outline", {1, 2, 0}, true}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Add(SquareBlockWithHole(c.axes[0], c.axes[1], c.axes[2], false, true, c.holeSameWay));
    const PixelLists lists = Scan();
    // Along: the squares lie in x-y, with columns as x and rows as y. Across: the depth runs along
    // x, over columns 0 to 6, and only the row, as y, places the pixel against the squares.
    const bool along = c.axes[2] == 2;
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 20; ++column) {
        const auto it = lists.find({row, column});
        const std::size_t count = it == lists.end() ? 0 : it->second.size();
        // The pixel against the squares, in the plane the view shows.
        const float u = along ? static_cast<float>(column) : static_cast<float>(row);
        const float v = along ? static_cast<float>(row) : 0.0f;
        const auto within = [&](float lo, float hi) { return u > lo && u < hi && (!along || (v > lo && v < hi)); };
        const bool onOuter = within(2.5f, 16.5f) && !within(4.5f, 14.5f);
        const bool onInner = within(6.5f, 12.5f) && !within(8.5f, 10.5f);
        const bool inDepth = along || (column > 0 && column < 6);
        // Pixels within one unit of an outline edge, and the end columns 0 and 6 across the depth,
        // are skipped because facets may fall either side of them.
        if (onOuter || onInner || !inDepth || (!along && (column == 0 || column == 6))) continue;
        std::size_t expected = within(3.5f, 15.5f) ? 2u : 0u;
        // Through the hole, along the depth, the ray meets nothing. Across, it crosses the outer
        // walls and the hole's walls twice each, four in all.
        if (within(7.5f, 11.5f)) expected = along ? 0u : 4u;
        EXPECT_EQ(count, expected) << "row " << row << " column " << column;
      }
    }
  }
}

// Turned about the vertical axis, some rays pass an end face and a wall (the hole's too), whichever
// way the profiles were drawn; how many times each enters the solid is counted by sampling it in
// double precision.
TEST_F(RenderTreeTest, ATurnedBlockMeetsItsEndFaces) {
  const double angle = 35 * std::numbers::pi / 180, cs = std::cos(angle), sn = std::sin(angle);
  const double centre[3] = {9.5, 9.5, 3.0}, placed[3] = {10.0, 10.0, 20.0};
  const double rows[3][3] = {{cs, 0, -sn}, {0, 1, 0}, {sn, 0, cs}};
  Matrix4 m = kIdentityMatrix;
  for (int i = 0; i < 3; ++i) {
    // The rows turn the block 35 degrees about y. The translation works out so that the block
    // centre (9.5, 9.5, 3) lands at (10, 10, 20).
    for (int j = 0; j < 3; ++j) m[4 * i + j] = static_cast<float>(rows[i][j]);
    double shift = placed[i];
    for (int k = 0; k < 3; ++k) shift -= centre[k] * rows[k][i];
    m[12 + i] = static_cast<float>(shift);
  }
  bool withHole = false;
  const auto entries = [&](double x, double y) {
    int count = 0;
    bool was = false;
    // The sample ray steps z from 0 to 40 by 0.02 and maps each point back into the block's frame.
    // Each step from outside to inside counts as one entry, and each entry should give two scanned
    // crossings.
    for (double z = 0; z < 40; z += 0.02) {
      double p[3];
      const double q[3] = {x - placed[0], y - placed[1], z - placed[2]};
      for (int i = 0; i < 3; ++i) p[i] = centre[i] + q[0] * rows[i][0] + q[1] * rows[i][1] + q[2] * rows[i][2];
      const auto in = [&](double lo, double hi) { return p[0] > lo && p[0] < hi && p[1] > lo && p[1] < hi; };
      const bool inside = in(3.5, 15.5) && !(withHole && in(7.5, 11.5)) && p[2] > 0 && p[2] < 6;
      count += inside && !was ? 1 : 0;
      was = inside;
    }
    return count;
  };
  // Bit 0 gives the clockwise outline. Variants 2 and up have a hole, drawn the other way for 2
  // and 3 and the same way for 4 and 5.
  for (const int variant : {0, 1, 2, 3, 4, 5}) {
    const bool reversed = (variant & 1) != 0;
    withHole = variant >= 2;
    const bool holeSameWay = variant >= 4;
    SCOPED_TRACE(reversed ? "outline drawn clockwise" : "outline drawn counter-clockwise");
    SCOPED_TRACE(!withHole ? "without a hole" : holeSameWay ? "with a hole drawn the same way" : "with a hole drawn the other way");
    SetUp();
    CBlockObject* block = Add(SquareBlockWithHole(0, 1, 2, reversed, withHole, holeSameWay));
    CRenderNode* root = BuildRenderTree(m, 0);
    const PixelLists lists = ScanTree(root, 0, 19, 0, 19);
    ReleaseRenderTree(nullptr);
    int checked = 0;
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 20; ++column) {
        const int expected = entries(column, row);
        // Pixels near an edge are left out: the facets may fall either side of them.
        bool clear = true;
        // If shifting by 0.3 in either axis changes the count, the pixel is near an edge and is
        // skipped.
        for (const double d : {-0.3, 0.3}) clear = clear && entries(column + d, row) == expected && entries(column, row + d) == expected;
        if (!clear) continue;
        const auto it = lists.find({row, column});
        EXPECT_EQ(it == lists.end() ? 0u : it->second.size(), 2u * expected) << "row " << row << " column " << column;
        checked += expected > 0 ? 1 : 0;
      }
    }
    // More than 50 solid pixels must still be compared, so the skipping cannot empty the test.
    EXPECT_GT(checked, 50);
    // The block is deleted before the next variant is added.
    block->ObjectState = -1;
  }
}

// The depth ranges a solid holds along the vertical through (x, y), low to high, found in double
// from its triangles: a primitive's crossings taken in pairs, as a closed solid's come, and a
// group's ranges combined by its operation. A ray that grazes a side is marked: which of its
// triangles it crosses is the engine's rule.
using DepthRanges = std::vector<std::pair<double, double>>;

void Crossings(const RenderSolid& solid, double x, double y, std::vector<double>* depths, bool* grazes) {
  for (const std::array<Vector3, 3>& t : solid.triangles) {
    const double ax = t[0].x, ay = t[0].y, bx = t[1].x - ax, by = t[1].y - ay, cx = t[2].x - ax, cy = t[2].y - ay;
    const double d = bx * cy - by * cx;
    if (d == 0) continue;
    // u and v are barycentric coordinates in the x-y projection. For the triangle (0,0), (1,0),
    // (0,1) and the point (0.25, 0.25), d = 1 and u = v = 0.25. A triangle seen edge-on has d = 0
    // and was skipped just above.
    const double u = ((x - ax) * cy - (y - ay) * cx) / d, v = (bx * (y - ay) - by * (x - ax)) / d;
    // Points up to 1e-6 beyond an edge still count as hits. Points within 1e-6 of an edge set
    // grazes.
    if (u < -1e-6 || v < -1e-6 || u + v > 1 + 1e-6) continue;
    if (u < 1e-6 || v < 1e-6 || u + v > 1 - 1e-6) *grazes = true;
    depths->push_back(t[0].z + u * (t[1].z - t[0].z) + v * (t[2].z - t[0].z));
  }
  for (const RenderSolid& child : solid.children) Crossings(child, x, y, depths, grazes);
}

DepthRanges Ranges(const RenderSolid& solid, double x, double y, bool* grazes) {
  DepthRanges ranges;
  if (solid.operation == CRenderNode::kPrimitive || solid.operation == CRenderNode::kUnionOfPieces) {
    std::vector<double> depths;
    Crossings(solid, x, y, &depths, grazes);
    std::sort(depths.begin(), depths.end());
    // The sorted depths pair into entry and exit ranges, as a closed solid's crossings come.
    for (std::size_t i = 0; i + 1 < depths.size(); i += 2) ranges.push_back({depths[i], depths[i + 1]});
    return ranges;
  }
  std::vector<DepthRanges> children;
  std::vector<double> ends;
  for (const RenderSolid& child : solid.children) {
    children.push_back(Ranges(child, x, y, grazes));
    for (const auto& [low, high] : children.back()) ends.insert(ends.end(), {low, high});
  }
  std::sort(ends.begin(), ends.end());
  // Each gap between consecutive ends is tested at its middle against every child. A zero-width
  // gap has its middle equal to both ends, so the strict comparisons never count it inside. For a
  // subtraction of [4, 6] from [0, 10], the ends are 0, 4, 6, 10 and the middles 2, 5, 8. Only 5
  // falls in the cutter, which gives [0, 4] and [6, 10].
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double middle = (ends[i] + ends[i + 1]) / 2;
    std::vector<bool> in;
    for (const DepthRanges& child : children) {
      in.push_back(std::any_of(child.begin(), child.end(), [&](const auto& r) { return r.first < middle && middle < r.second; }));
    }
    const bool inside = solid.operation == CRenderNode::kIntersection ? std::all_of(in.begin(), in.end(), [](bool b) { return b; })
                        : solid.operation == CRenderNode::kSubtraction
                            ? in[0] && std::none_of(in.begin() + 1, in.end(), [](bool b) { return b; })
                            : std::any_of(in.begin(), in.end(), [](bool b) { return b; });
    if (!inside) continue;
    // A gap starting where the last range ends extends that range, so neighbouring pieces of a
    // union read as one range.
    if (!ranges.empty() && ranges.back().second == ends[i]) {
      ranges.back().second = ends[i + 1];
    } else {
      ranges.push_back({ends[i], ends[i + 1]});
    }
  }
  return ranges;
}

// The solids the tree hands over hold, along every ray of the raster, what the scan of the tree
// finds there: a cut with two cutters, a super subtractor and a jewel it leaves whole, a concave
// mesh in an intersection, a surface that tessellates only when its first row comes and a block
// of faces with a hole.
TEST_F(RenderTreeTest, TheSolidsHoldWhatTheScanFinds) {
  const std::vector<std::pair<const char*, std::function<void(RenderTreeTest&)>>> cases = {
      {"cuts, a super subtractor and a jewel",
       [](RenderTreeTest& t) {
         t.Add(GroupOf(kBooleanSubtraction, Members(BoxMesh({0.5f, 0.5f, 0.2f}, {18.5f, 18.5f, 9.7f}),
                                                    BoxMesh({2.3f, 2.7f, 4.1f}, {6.6f, 6.4f, 11.2f}),
                                                    BoxMesh({4.2f, 4.6f, -1.3f}, {16.7f, 8.3f, 3.4f}))));
         t.Add(BoxMesh({20.5f, 0.3f, 1.1f}, {27.4f, 19.2f, 5.3f}));
         t.Add(BoxMesh({11.3f, 10.4f, -1.6f}, {24.2f, 15.8f, 12.7f}))->subtractor = 1;
         t.Add(BoxMesh({12.6f, 12.2f, 3.3f}, {14.7f, 14.1f, 6.2f}))->jewel = 1;
       }},
      {"a concave mesh in an intersection",
       [](RenderTreeTest& t) {
         t.Add(GroupOf(kBooleanIntersection, Members(BumpySphereMesh(7, {10.2f, 9.7f, 5.1f}, 8.3f, 0.3f, 24, 12),
                                                     BoxMesh({3.4f, 1.6f, 2.2f}, {25.3f, 16.9f, 20.6f}))));
       }},
      {"a surface and a block with a hole",
       [](RenderTreeTest& t) {
         t.Add(Tube().Surface(false));
         t.Add(SquareBlockWithHole(0, 1, 2));
       }},
  };
  for (const auto& [name, build] : cases) {
    SCOPED_TRACE(name);
    SetUp();
    build(*this);
    // BuildRenderSolids leaves the count at 0, as the next line checks.
    const RenderSolid solids = BuildRenderSolids(kIdentityMatrix);
    EXPECT_EQ(RenderNestingCount, 0);
    const PixelLists lists = Scan();
    int crossed = 0;
    for (int row = 0; row < 20; ++row) {
      for (int column = 0; column < 30; ++column) {
        std::vector<float> scanned;
        const auto it = lists.find({row, column});
        if (it != lists.end()) {
          for (const Crossing& crossing : it->second) scanned.push_back(crossing.depth);
        }
        bool grazes = false;
        const DepthRanges ranges = Ranges(solids, column, row, &grazes);
        // A grazing ray is skipped, because which triangles it crosses is left to the engine.
        if (grazes) continue;
        std::vector<float> held;
        // The ranges are reversed and each is written high then low, matching the scan's
        // nearest-first order: [0, 4], [6, 10] becomes 10, 6, 4, 0.
        for (auto r = ranges.rbegin(); r != ranges.rend(); ++r) held.insert(held.end(), {float(r->second), float(r->first)});
        crossed += held.empty() ? 0 : 1;
        // On a count mismatch the assertion stops the case before the element-wise comparison.
        ASSERT_EQ(held.size(), scanned.size()) << "row " << row << " column " << column;
        for (std::size_t i = 0; i < held.size(); ++i) {
          EXPECT_NEAR(held[i], scanned[i], 1e-4) << "row " << row << " column " << column;
        }
      }
    }
    EXPECT_GT(crossed, 100);
  }
}

using DamagedObjectTest = RenderTreeTest;

// Objects made in memory are not checked as read ones are: bad faces are skipped, a grid that
// claims more points than it holds gives nothing, and a gem reaching itself through a group stops.
TEST_F(DamagedObjectTest, DamagedObjectsAreSkippedOrBounded) {
  // Prototype 0 is a union that holds a box and a gem of index 0, which is itself. Building must
  // stop the recursion and leave GemNestingDepth at 0.
  auto prototype = GroupOf(kBooleanUnion, Members(BoxMesh({2, 2, 0}, {6, 6, 2})));
  prototype->members.Append(std::make_unique<CGemObject>());  // library index 0: this group
  std::vector<std::unique_ptr<CGeomObject>> library;
  library.push_back(std::move(prototype));
  WriteGemLibrary(std::move(library));

  // Each object and whether it still gives nodes; those that do cover the box of their usable faces.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CGeomObject>()> make;
    bool hasNodes;
  };
  // The extra entries go in front of both the size list and the index list, so the box's own faces
  // follow with their offsets kept in step. The box has 8 points, so index 8 is one past the end.
  const auto meshWith = [](std::vector<std::int32_t> sizes, std::vector<std::int32_t> indices) {
    auto mesh = BoxMesh({2, 2, 0}, {6, 6, 2});
    mesh->faceSizes.insert(mesh->faceSizes.begin(), sizes.begin(), sizes.end());
    mesh->faceIndices.insert(mesh->faceIndices.begin(), indices.begin(), indices.end());
    mesh->flatShading = 0;
    return mesh;
  };
  const std::vector<Case> cases = {
      {"a face of two indices", [&] { return meshWith({2}, {0, 1}); }, true},
      {"an index equal to the point count", [&] { return meshWith({3}, {0, 1, 8}); }, true},
      {"face sizes past the index list",
       [&] {
         auto mesh = BoxMesh({2, 2, 0}, {6, 6, 2});
         // A last face claims 100 indices past the end of the index list.
         mesh->faceSizes.push_back(100);
         mesh->flatShading = 0;
         return mesh;
       },
       true},
      {"a grid larger than its points",
       [] {
         auto surface = Tube().Surface(false);
         // Five rows are claimed over four rows of points, so nothing is built in any mode.
         surface->rows = 5;
         return surface;
       },
       false},
      {"a gem whose prototype holds a gem of itself", [] { return std::make_unique<CGemObject>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CGeomObject> object = c.make();
    for (const std::int16_t mode : {0, 1, 2}) {
      ShadingMode = mode;
      CRenderNode* node = BuildRenderNodes(object.get(), kIdentityMatrix, 0);
      EXPECT_EQ(node != nullptr, c.hasNodes) << "mode " << mode;
      EXPECT_EQ(GemNestingDepth(), 0);
      // In mode 2 the remaining box, 2 to 6 in x and y, must give two crossings at row 4, column 4
      // and none at row 8, column 8.
      if (mode == 2 && node != nullptr) {
        ++RenderNestingCount;
        const PixelLists lists = ScanTree(node, 0, 19, 0, 19);
        EXPECT_EQ(lists.at({4, 4}).size(), 2u);
        EXPECT_EQ(lists.count({8, 8}), 0u);
        ReleaseRenderTree(nullptr);
      } else {
        ++RenderNestingCount;
        ReleaseRenderTree(node);
      }
    }
  }
  // Each release was matched by a raise, so the count ends at 0.
  EXPECT_EQ(RenderNestingCount, 0);
}

}  // namespace
