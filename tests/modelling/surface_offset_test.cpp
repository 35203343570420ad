#include "modelling/surface_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/mesh_object.h"
#include "modelling/revolve_tool_dialog.h"
#include "modelling/surface_commands.h"
#include "platform/command_queue.h"
#include "surface_reference.h"
#include "surface_fixture.h"

namespace {

// The Revolve command runs again when its dialog posts it.
class SurfaceOffsetTest : public SurfaceTest {
 protected:
  void Dispatch(int id) override {
    SurfaceTest::Dispatch(id);
    if (id == kVerticalRevolveSurfaceCommand) DoVerticalRevolveSurface();
  }
};

std::vector<CSurfaceObject*> SelectedSurfaces() {
  std::vector<CSurfaceObject*> surfaces;
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, kStateSelected, kKindSurface)) {
    surfaces.push_back(static_cast<CSurfaceObject*>(object));
  }
  return surfaces;
}

CSurfaceObject* LastSurfaceOf() {
  CSurfaceObject* last = nullptr;
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, -1, kKindSurface)) last = static_cast<CSurfaceObject*>(object);
  return last;
}

const std::vector<Vector3> kFlat = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};

TEST_F(SurfaceOffsetTest, OutsideFollowsTheOrientation) {
  for (const int sign : {1, -1}) {
    ResetProgramState();
    SetUp();
    CSurfaceObject* source = AddSurface(2, 2, kFlat);
    source->orientationSign = sign;
    DoOffsetSurface(1.0f, 1);
    const std::vector<CSurfaceObject*> selected = SelectedSurfaces();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], source);
    EXPECT_EQ(source->points, kFlat);
    for (std::size_t i = 0; i < kFlat.size(); ++i) {
      ExpectNear(selected[1]->points[i], {kFlat[i].x, kFlat[i].y, static_cast<float>(sign)});
    }
  }
}

// The sphere, the cylinder, the cone, partial revolves of few steps, a torus band and a seeded
// free-form sheet, offset both sides: every sample of each copy, between its knots too, lies the
// asked distance from the original surface, measured in double by an evaluation of our own,
// within 1 %; the sphere's poles and the cone's apex included.
TEST_F(SurfaceOffsetTest, BothSidesLieTheAskedDistanceFromTheSurface) {
  const auto torus = [] {
    std::vector<Vector3> grid;
    const double b = 3 / (2 + std::cos(std::numbers::pi / 4));
    for (int r = 0; r < 8; ++r) {
      const double phi = r * std::numbers::pi / 4;
      for (int c = 0; c < 8; ++c) {
        const double psi = c * std::numbers::pi / 4;
        const double radius = b * (4 + b * std::cos(psi));
        grid.push_back({static_cast<float>(radius * std::cos(phi)), static_cast<float>(radius * std::sin(phi)),
                        static_cast<float>(b * std::sin(psi))});
      }
    }
    return grid;
  };
  const auto freeForm = [] {
    std::mt19937 random(4431);
    std::uniform_real_distribution<float> bump(-0.15f, 0.15f);
    std::vector<Vector3> grid;
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 7; ++c) {
        grid.push_back({2.0f * r, 2.0f * c, 0.8f * std::sin(0.5f * r) * std::cos(0.4f * c) + bump(random)});
      }
    }
    return grid;
  };
  // A ring's section (a seeded closed curve of 8 points round (9, 0)) turned about y in steps.
  const auto partialRevolve = [](int steps, int degrees) {
    return [steps, degrees] {
      std::mt19937 random(steps * 1000 + degrees);
      std::uniform_real_distribution<double> uneven(0.95, 1.05);
      std::vector<Vector3> section;
      for (int k = 0; k < 8; ++k) {
        const double a = k * std::numbers::pi / 4, r = uneven(random);
        section.push_back({static_cast<float>(9 + 1.1 * r * std::cos(a)), static_cast<float>(0.8 * r * std::sin(a)), 0});
      }
      auto curve = std::make_unique<CCurveObject>();
      curve->SetPoints(8, std::move(section));
      curve->closed = 1;
      AddObject(curve, 1);
      ProgramCommandQueue().Post(kVerticalRevolveSurfaceCommand);
      ProgramCommandQueue().Drain();
      OpenRevolveDialog->full = 0;
      OpenRevolveDialog->texts[CRevolveToolDlg::kNumberList] = std::to_string(steps);
      OpenRevolveDialog->texts[CRevolveToolDlg::kDegreeList] = std::to_string(degrees);
      OpenRevolveDialog->PressOK();
      ProgramCommandQueue().Drain();
      return LastSurfaceOf();
    };
  };
  struct Case {
    const char* name;
    std::function<CSurfaceObject*()> make;
    float distance;
    // A cone's apex at the end of V: the copy's points nearest to it (those round the copy's own
    // apex, which lies d from every side of the cone continued) lie up to this far from it.
    double apexFarthest = 0;
  };
  const Case cases[] = {
      {"sphere", [] { MakeSphereSurface(); return LastSurfaceOf(); }, 0.5f},
      {"cylinder", [] { MakeCylinderSurface(); return LastSurfaceOf(); }, 0.5f},
      {"cone", [] { MakeConeSurface(); return LastSurfaceOf(); }, 0.3f, 0.3 / std::sin(std::atan(0.5))},
      {"2 x 90", partialRevolve(2, 90), 0.2f},
      {"3 x 90", partialRevolve(3, 90), 0.2f},
      {"3 x 60", partialRevolve(3, 60), 0.2f},
      {"4 x 45", partialRevolve(4, 45), 0.2f},
      {"torus band",
       [&] {
         CSurfaceObject* s = AddSurface(8, 8, torus());
         s->closedU = s->closedV = 1;
         return s;
       },
       0.3f},
      {"free-form", [&] { return AddSurface(6, 7, freeForm()); }, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProgramState();
    SetUp();
    CSurfaceObject* source = c.make();
    ASSERT_NE(source, nullptr);
    source->ObjectState = kStateSelected;
    DoOffsetSurface(c.distance, 0);
    const std::vector<CSurfaceObject*> selected = SelectedSurfaces();
    ASSERT_EQ(selected.size(), 3u);
    const SurfaceReference original(*source);
    for (const CSurfaceObject* copy : {selected[1], selected[2]}) {
      const SurfaceReference offset(*copy);
      double low = 1e9, high = 0;
      // Every quarter span of the source, whose spans a refined copy divides evenly.
      const double scaleU = offset.SpansU() / original.SpansU(), scaleV = offset.SpansV() / original.SpansV();
      for (int a = 0; a <= original.SpansU() * 4; ++a) {
        for (int b = 0; b <= original.SpansV() * 4; ++b) {
          double v = 0;
          const double d = original.Distance(offset.At(a * scaleU / 4, b * scaleV / 4), &v);
          if (c.apexFarthest > 0 && v == original.SpansV()) {
            EXPECT_LT(d, 1.01 * c.apexFarthest);
            continue;
          }
          low = std::min(low, d);
          high = std::max(high, d);
        }
      }
      EXPECT_GT(low, 0.99 * c.distance);
      EXPECT_LT(high, 1.01 * c.distance);
    }
  }
}

// A pole row: it moves as one point, away from the surface, and the offset stays finite.
TEST_F(SurfaceOffsetTest, ACollapsedRowMovesAsOnePoint) {
  std::vector<Vector3> grid = {{0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {1, 0, 1}, {0, 1, 1}, {-1, 0, 1},
                               {2, 0, 0}, {0, 2, 0}, {-2, 0, 0}};
  const CSurfaceObject* source = AddSurface(3, 3, grid);
  const OffsetNet net = OffsetSurfaceNet(*source, 0.5f);
  ASSERT_EQ(net.moves.size(), static_cast<std::size_t>(net.rows * net.columns));
  for (const Vector3& m : net.moves) EXPECT_TRUE(IsFiniteVector(m));
  for (int c = 1; c < net.columns; ++c) EXPECT_EQ(net.moves[static_cast<std::size_t>(c)], net.moves[0]);
}

// The cone's apex is no smooth pole: the copies' apexes lie on its axis, 0.3 / sin a above and
// below it, a being the cone's half-angle (its sides rise 2 over a radius of 1).
TEST_F(SurfaceOffsetTest, AConesApexMovesAlongItsAxis) {
  MakeConeSurface();
  CSurfaceObject* cone = LastSurfaceOf();
  DoOffsetSurface(0.3f, 0);
  const std::vector<CSurfaceObject*> selected = SelectedSurfaces();
  ASSERT_EQ(selected.size(), 3u);
  const double lift = 0.3 / std::sin(std::atan(0.5));
  for (std::size_t i : {1u, 2u}) {
    const CSurfaceObject& copy = *selected[i];
    for (int r = 0; r < copy.rows; ++r) {
      const Vector3 apex = copy.points[static_cast<std::size_t>(r * copy.columns + copy.columns - 1)];
      EXPECT_NEAR(apex.x, 0.0, 1e-5);
      EXPECT_NEAR(apex.y, 0.0, 1e-5);
      EXPECT_NEAR(apex.z, i == 1 ? 1 + lift : 1 - lift, 0.01 * lift);
    }
  }
  EXPECT_EQ(cone->points[1].z, 1.0f);
}

// Half a cone, a line meeting the axis turned 3 x 90 degrees without closing: its apex's normals
// span half a turn, yet the apex moves along the axis (within the few degrees by which three
// sections fall short of a cone of revolution), not towards the middle of the half, and the copy
// outside lies the asked distance from the sides right up to the points nearest the apex.
TEST_F(SurfaceOffsetTest, TheApexOfAPartOfAConeMovesAlongItsAxis) {
  AddCurve({{2, -2, 0}, {1.5f, -1, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0, 2, 0}});
  ProgramCommandQueue().Post(kVerticalRevolveSurfaceCommand);
  ProgramCommandQueue().Drain();
  OpenRevolveDialog->full = 0;
  OpenRevolveDialog->texts[CRevolveToolDlg::kNumberList] = "3";
  OpenRevolveDialog->texts[CRevolveToolDlg::kDegreeList] = "90";
  OpenRevolveDialog->PressOK();
  ProgramCommandQueue().Drain();
  CSurfaceObject* source = LastSurfaceOf();
  ASSERT_NE(source, nullptr);
  source->ObjectState = kStateSelected;
  DoOffsetSurface(0.3f, 1);
  const std::vector<CSurfaceObject*> selected = SelectedSurfaces();
  ASSERT_EQ(selected.size(), 2u);
  const CSurfaceObject& copy = *selected[1];
  const Vector3 apex = copy.points[static_cast<std::size_t>(copy.columns - 1)];
  for (int r = 0; r < copy.rows; ++r) ExpectNear(copy.points[static_cast<std::size_t>(r * copy.columns + copy.columns - 1)], apex, 1e-5f);
  EXPECT_GT(apex.y, 2.3f);
  EXPECT_LT(std::hypot(apex.x, apex.z), std::tan(10 * std::numbers::pi / 180) * (apex.y - 2));
  const SurfaceReference original(*source);
  const SurfaceReference offset(copy);
  const double scaleU = offset.SpansU() / original.SpansU(), scaleV = offset.SpansV() / original.SpansV();
  for (int a = 0; a <= original.SpansU() * 8; ++a) {
    for (int b = 0; b <= original.SpansV() * 8; ++b) {
      const SurfaceReference::Point q = offset.At(a * scaleU / 8, b * scaleV / 8);
      const double d = original.Distance(q);
      if (d > std::hypot(q[0], q[1] - 2, q[2]) - 1e-5) continue;
      EXPECT_NEAR(d, 0.3, 0.003) << "at " << a / 8.0 << ", " << b / 8.0;
    }
  }
}

// Control points 0.1 micrometre apart give no normal to move along: the command says so and
// makes nothing, here or far from the origin, where such points meet in float; a surface beside
// it still gets its copy.
TEST_F(SurfaceOffsetTest, ANetTooDenseToOffsetIsRefused) {
  for (const float at : {0.0f, 10.0f}) {
    SCOPED_TRACE(at);
    ResetProgramState();
    SetUp();
    std::vector<Vector3> grid;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) grid.push_back({at + 1e-7f * r, at + 1e-7f * c, 1e-7f * static_cast<float>((r * c) % 2)});
    }
    AddSurface(4, 4, grid);
    AddSurface(2, 2, kFlat);
    const std::size_t before = Objects().size();
    DoOffsetSurface(0.3f, 0);
    EXPECT_EQ(Objects().size(), before + 2);
    ASSERT_EQ(Headless().messages.size(), 1u);
    EXPECT_EQ(Headless().messages[0].text, "the surface is too dense to offset");
  }
}

TEST_F(SurfaceOffsetTest, CurvesMeshesAndSingleColumnSurfacesAreIgnored) {
  AddCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  auto mesh = std::make_unique<CMeshObject>();
  AddObject(mesh, 1);
  auto thin = std::make_unique<CSurfaceObject>();
  thin->rows = 3;
  thin->columns = 1;
  thin->SetPoints(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  AddObject(thin, 1);
  const std::size_t before = Objects().size();
  DoOffsetSurface(1.0f, 0);
  EXPECT_EQ(Objects().size(), before);
}

}  // namespace
