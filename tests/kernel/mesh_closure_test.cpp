/*
 * Checks MeshIsClosed against two references: the admesh tool's count of disconnected facets in an
 * ASCII STL copy of each fixture mesh, taken whole and with one face removed, and a table of small
 * hand-built meshes whose faces meet through shared end positions rather than shared point
 * numbers. WithoutFace and AsciiStl serve the first test; the second covers empty meshes, copied
 * points, a negative zero, and corner offsets on either side of a 0.0001 joining distance.
 */
#include "kernel/mesh_closure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../render/mesh_fixtures.h"
#include "admesh_report.h"
#include "kernel/mesh_faces.h"
#include "temp_dir.h"

namespace {

// The mesh without one face.
std::unique_ptr<CMeshObject> WithoutFace(const CMeshObject& mesh, std::size_t face) {
  std::vector<std::int32_t> sizes;
  std::vector<std::int32_t> indices;
  // at is the offset of face f's first index in faceIndices; it also advances past the skipped
  // face, so each later face copies from its own place.
  std::size_t at = 0;
  for (std::size_t f = 0; f < mesh.faceSizes.size(); ++f) {
    const auto size = static_cast<std::size_t>(mesh.faceSizes[f]);
    if (f != face) {
      sizes.push_back(mesh.faceSizes[f]);
      indices.insert(indices.end(), mesh.faceIndices.begin() + static_cast<std::ptrdiff_t>(at),
                     mesh.faceIndices.begin() + static_cast<std::ptrdiff_t>(at + size));
    }
    at += size;
  }
  auto holed = std::make_unique<CMeshObject>();
  // All points are kept, so those of the removed face stay in the list; SetFaces is expected to
  // accept the shortened lists.
  holed->SetPoints(static_cast<int>(mesh.points.size()), mesh.points);
  EXPECT_TRUE(holed->SetFaces(sizes, indices));
  return holed;
}

// The mesh as an ASCII STL, each face a fan, coordinates as printf gives them.
std::string AsciiStl(const CMeshObject& mesh) {
  std::string text = "solid m\n";
  char line[160];
  ForEachUsableFace(mesh.points, mesh.faceIndices, mesh.faceSizes, [&](std::size_t first, std::size_t size) {
    // Fans out from the face's first point: a face of n points gives n - 2 triangles, so a quad
    // gives (first, first+1, first+2) and (first, first+2, first+3).
    for (std::size_t k = 1; k + 1 < size; ++k) {
      text += "facet normal 0 0 0\nouter loop\n";
      for (const std::size_t at : {first, first + k, first + k + 1}) {
        const Vector3 p = mesh.points[static_cast<std::size_t>(mesh.faceIndices[at])];
        // %.9g gives nine significant digits, enough for each float to read back as the same
        // value, so admesh sees the mesh's own coordinates.
        std::snprintf(line, sizeof line, "vertex %.9g %.9g %.9g\n", p.x, p.y, p.z);
        text += line;
      }
      text += "endloop\nendfacet\n";
    }
  });
  return text + "endsolid m\n";
}

// admesh, an outside checker, joining edges whose ends lie within 0.0001, finds facets with an
// edge no other facet shares in the same mesh: the mesh is closed when it finds none. Closed
// meshes, concave ones and ones whose poles repeat a point with rounding, and each with a face
// taken out at a seeded place.
TEST(MeshClosureTest, ClosedExactlyWhenAdmeshFindsNoOpenEdge) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  const TempDir folder;
  std::vector<std::unique_ptr<CMeshObject>> closed;
  closed.push_back(BoxMesh({0.25f, -1, 2}, {40.25f, 59, 42}));
  closed.push_back(TorusMesh({1, 2, 3}, 8, 2, 24, 12));
  for (unsigned seed = 1; seed <= 3; ++seed) {
    closed.push_back(BumpySphereMesh(seed, {0, 0, 0}, 5, 0.4f, 16, 9, seed == 2));
  }
  std::mt19937 random(60);
  for (std::size_t i = 0; i < closed.size(); ++i) {
    SCOPED_TRACE(i);
    // The range 0 to size - 1 requires the fixture to have at least one face; the seeded draw
    // picks the same face on every run.
    std::uniform_int_distribution<std::size_t> face(0, closed[i]->faceSizes.size() - 1);
    const std::unique_ptr<CMeshObject> holed = WithoutFace(*closed[i], face(random));
    for (const CMeshObject* mesh : {closed[i].get(), holed.get()}) {
      const std::string report =
          RunCommand("LC_ALL=C admesh -n -t 0.0001 -i 1 '" + folder.Write("m.stl", AsciiStl(*mesh)) + "' 2>&1").text;
      // MeshIsClosed must agree with admesh on both the whole mesh and its holed copy; the report
      // is printed on a mismatch.
      EXPECT_EQ(MeshIsClosed(*mesh), ReportValue(report, "Total disconnected facets", true) == 0) << report;
    }
    EXPECT_TRUE(MeshIsClosed(*closed[i]));
  }
}

// Closed and open by what the edges share, whatever the points are numbered.
TEST(MeshClosureTest, EdgesAreMatchedByWhereTheirEndsLie) {
  const std::vector<Vector3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto mesh = [](std::vector<Vector3> points, std::vector<std::int32_t> sizes, std::vector<std::int32_t> indices) {
    auto m = std::make_unique<CMeshObject>();
    // The count is taken before points is moved into SetPoints, since the vector is empty after
    // the move.
    const auto count = static_cast<int>(points.size());
    m->SetPoints(count, std::move(points));
    EXPECT_TRUE(m->SetFaces(std::move(sizes), std::move(indices)));
    return m;
  };
  const std::unique_ptr<CMeshObject> first = BoxMesh({0, 0, 0}, {1, 1, 1});
  const std::unique_ptr<CMeshObject> second = BoxMesh({1, 1, 0}, {2, 2, 1});
  std::vector<Vector3> twoBoxes = first->points;
  twoBoxes.insert(twoBoxes.end(), second->points.begin(), second->points.end());
  std::vector<std::int32_t> twoBoxFaces = first->faceIndices;
  // Each index of the second box is shifted by 8 so that it names its own copy, appended after the
  // first box's points.
  for (const std::int32_t i : second->faceIndices) twoBoxFaces.push_back(i + 8);
  // The box [-1, 0] whose corner (0, 0, 0) is a copy at another spot in its second face.
  const auto copiedCorner = [&](Vector3 copy) {
    const std::unique_ptr<CMeshObject> box = BoxMesh({-1, -1, -1}, {0, 0, 0});
    std::vector<Vector3> points = box->points;
    points.push_back(copy);
    std::vector<std::int32_t> indices = box->faceIndices;
    // Index 6 is the third corner of the second four-point face; it now names the appended copy at
    // index 8, so that face joins its neighbours only where the copy counts as the same position
    // as the original corner.
    indices[6] = 8;
    return mesh(points, box->faceSizes, indices);
  };
  const struct {
    const char* name;
    std::unique_ptr<CMeshObject> mesh;
    bool closed;
  } cases[] = {
      {"no faces", mesh(square, {}, {}), true},
      {"one square", mesh(square, {4}, {0, 1, 2, 3}), false},
      {"a square and its back", mesh(square, {4, 4}, {0, 1, 2, 3, 3, 2, 1, 0}), true},
      {"the back through copies of the points", mesh({square[0], square[1], square[2], square[3], square[0], square[1],
                                                      square[2], square[3]},
                                                     {4, 4}, {0, 1, 2, 3, 7, 6, 5, 4}),
       true},
      {"a square and a triangle with a point on its own", mesh(square, {4, 3}, {0, 1, 2, 3, 2, 1, 1}), false},
      {"two boxes meeting along an edge", mesh(twoBoxes, std::vector<std::int32_t>(12, 4), twoBoxFaces), true},
      {"a box whose corner is -0 in one face and 0 in the others", copiedCorner({-0.0f, -0.0f, -0.0f}), true},
      {"a box whose corner is 0.00005 off in one face", copiedCorner({0.00005f, -0.00005f, 0.00005f}), true},
      {"a box whose corner is 0.0002 off in one face", copiedCorner({0.0002f, 0, 0}), false},
  };
  // The offsets 0.00005 and 0.0002 lie on either side of the 0.0001 joining distance, and -0
  // compares equal to 0, which is why the three copied-corner cases expect closed, closed and
  // open.
  for (const auto& c : cases) EXPECT_EQ(MeshIsClosed(*c.mesh), c.closed) << c.name;
}

}  // namespace
