/*
 * Tests of the Surface commands: the sphere, cylinder and cone primitives, sweeping curves by a
 * repeated transform, full and partial revolves, and pipe surfaces from picked or default
 * sections. The `Knots` helper turns a surface's control net into the points the kernel places at
 * its knots, so shapes are checked on the surface itself, not on its control points. Revolves run
 * as the program runs them: posting the command and draining the queue opens the dialog, and
 * pressing OK followed by a second drain runs the command through the fixture's `Dispatch`. Each
 * loop over cases takes its new surface or section out of the selection before the next case,
 * because every command here works on what is selected.
 */
#include "modelling/surface_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "surface_fixture.h"
#include "surface_reference.h"
#include "kernel/bspline_curve.h"
#include "kernel/surface_object.h"
#include "kernel/surface_tessellation.h"
#include "modelling/extend_tool_dialog.h"
#include "modelling/pipe_surface.h"
#include "modelling/surface_grid.h"
#include "scene/pick_tool.h"
#include "modelling/revolve_tool_dialog.h"
#include "platform/command_queue.h"
#include "scene/tool_framework.h"

namespace {

// The surface's points at its knots, as the kernel evaluates them.
std::vector<Vector3> Knots(const CSurfaceObject& s, int* rows = nullptr, int* columns = nullptr) {
  std::vector<Vector3> net, knots;
  int nu = 0, nv = 0, r = 0, c = 0;
  // The net is first grown by the end attributes and closures in U and V, so the tessellation
  // below sees the same net the kernel draws.
  ExtendSurfaceNet(s.points.data(), s.rows, s.columns, s.startAttributeU, s.endAttributeU, s.closedU,
                   s.startAttributeV, s.endAttributeV, s.closedV, &net, &nu, &nv);
  // One step in each direction gives one sample per knot, laid out row after row with `c` samples
  // in each row.
  TessellateSurface(kBSplineBasis, net.data(), nu, nv, &knots, nullptr, nullptr, &r, &c, 1, 1, 0);
  if (rows != nullptr) *rows = r;
  if (columns != nullptr) *columns = c;
  return knots;
}

// Worked in double, so rounding in the sum stays well below the 1e-5 tolerances used with it.
double Length(Vector3 p) { return std::sqrt(double{p.x} * p.x + double{p.y} * p.y + double{p.z} * p.z); }

// The Surface commands run again when their dialogs post them.
class SurfaceCommandsTest : public SurfaceTest {
 protected:
  // The base dispatch runs first; the three ids then reach the Surface commands a second time,
  // which is how a dialog's OK turns into the actual command.
  void Dispatch(int id) override {
    SurfaceTest::Dispatch(id);
    if (id == kExtendSurfaceCommand) DoExtendSurface();
    if (id == kVerticalRevolveSurfaceCommand) DoVerticalRevolveSurface();
    if (id == kHorizontalRevolveSurfaceCommand) DoHorizontalRevolveSurface();
  }
};

TEST_F(SurfaceCommandsTest, PrimitivesPassThroughTheUnitCircleAndSphere) {
  MakeSphereSurface();
  CSurfaceObject* sphere = LastSurface();
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->closedU, 1);
  // The bounds start outside the unit sphere, so the first knot sets both of them.
  float zmin = 2, zmax = -2;
  for (const Vector3& p : Knots(*sphere)) {
    EXPECT_NEAR(Length(p), 1.0, 1e-5);
    zmin = std::min(zmin, p.z);
    zmax = std::max(zmax, p.z);
  }
  EXPECT_NEAR(zmin, -1.0f, 1e-5f);
  EXPECT_NEAR(zmax, 1.0f, 1e-5f);

  MakeCylinderSurface();
  CSurfaceObject* cylinder = LastSurface();
  EXPECT_EQ(cylinder->displayStepsV, 1);
  int rows = 0, columns = 0;
  const std::vector<Vector3> knots = Knots(*cylinder, &rows, &columns);
  // The cylinder has two knot columns, its bottom at z = -1 and its top at z = 1, and they are
  // read row-major as `r * 2 + c`.
  ASSERT_EQ(columns, 2);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 2; ++c) {
      const Vector3 p = knots[r * 2 + c];
      EXPECT_NEAR(std::hypot(double{p.x}, double{p.y}), 1.0, 1e-5);
      EXPECT_FLOAT_EQ(p.z, c == 0 ? -1.0f : 1.0f);
    }
  }

  MakeConeSurface();
  CSurfaceObject* cone = LastSurface();
  // Each of the six point pairs has the apex (0, 0, 1) as its second point.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cone->points[k * 2 + 1], (Vector3{0, 0, 1}));
  EXPECT_EQ(cone->ObjectState, kStateSelected);
  EXPECT_EQ(cone->orientationSign, 1);
}

TEST_F(SurfaceCommandsTest, TransformSweepsEverySelectedCurveByRepeatedSteps) {
  // A quarter turn about z with a lift of 2, applied row after row.
  Matrix4 step = kIdentityMatrix;
  // These entries make the row-vector map (x, y) -> (-y, x), which is a quarter turn. Index 14 is
  // row 3, column 2, the z translation. For example, (1, 0, 0) steps to (0, 1, 2) and then to (-1,
  // 0, 4).
  step.at(0, 0) = step.at(1, 1) = 0;
  step.at(0, 1) = 1;
  step.at(1, 0) = -1;
  step[14] = 2;
  CCurveObject* first = AddCurve({{1, 0, 0}, {2, 0, 0}, {3, 1, 0}});
  CCurveObject* second = AddCurve({{0, 1, 1}, {0, 2, 1}});
  CCurveObject* shown = AddCurve({{5, 5, 0}, {6, 5, 0}}, kStateShown);
  const std::size_t objects = Objects().size();
  // A count of one adds no object; a count of four gives each selected curve a surface of four
  // rows, while the shown curve is left alone.
  DoTransformSurface(1, step);
  EXPECT_EQ(Objects().size(), objects);
  DoTransformSurface(4, step);
  ASSERT_EQ(Objects().size(), objects + 2);
  for (std::size_t s = 0; s < 2; ++s) {
    const CCurveObject* curve = s == 0 ? first : second;
    const auto* surface = static_cast<const CSurfaceObject*>(Objects()[objects + s]);
    ASSERT_EQ(surface->rows, 4);
    ASSERT_EQ(surface->columns, curve->PointCount());
    for (int i = 0; i < surface->columns; ++i) {
      // The expected rows are stepped in double, the same turn and lift applied once per row.
      double x = curve->points[i].x, y = curve->points[i].y, z = curve->points[i].z;
      for (int r = 0; r < 4; ++r) {
        ExpectNear(surface->points[r * surface->columns + i],
                   {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
        const double turned = -y;
        y = x;
        x = turned;
        z += 2;
      }
    }
    EXPECT_EQ(curve->ObjectState, kStateRemoved);
  }
  EXPECT_EQ(shown->ObjectState, kStateShown);
}

TEST_F(SurfaceCommandsTest, RevolveTurnsEveryCurveFullyAroundTheViewAxis) {
  // A profile at radius 3 about the vertical axis (y in this view).
  CCurveObject* profile = AddCurve({{3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}});
  // The first drain opens the revolve dialog with its defaults; the later `PressOK` posts the
  // command again, and the second drain builds the surface.
  ProgramCommandQueue().Post(kVerticalRevolveSurfaceCommand);
  ProgramCommandQueue().Drain();
  ASSERT_NE(OpenRevolveDialog, nullptr);
  EXPECT_EQ(OpenRevolveDialog->number, 6);
  EXPECT_EQ(OpenRevolveDialog->degree, 60.0f);
  OpenRevolveDialog->PressOK();
  ProgramCommandQueue().Drain();
  CSurfaceObject* surface = LastSurface();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->rows, 6);
  EXPECT_EQ(surface->closedU, 1);
  // In a full revolve every knot lies on the circle of radius 3 about y, so it keeps x² + z² = 9.
  for (const Vector3& p : Knots(*surface)) EXPECT_NEAR(std::hypot(double{p.x}, double{p.z}), 3.0, 1e-4);
  EXPECT_EQ(profile->ObjectState, 4);
  EXPECT_EQ(GetCurrentToolCursorId(), kPickCommand);
}

// Without full revolution, at 60, 90 and 180 degrees a step: the surface starts on the profile and
// ends on it turned by the whole angle, and passes through the profile turned by every step
// between (its knots at radius 3 and angle k x step about y).
TEST_F(SurfaceCommandsTest, APartialRevolveStartsAndEndsOnTheProfile) {
  for (const float degree : {60.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(degree);
    CCurveObject* profile = AddCurve({{3, 0, 0}, {3, 1, 0}, {3.5f, 2, 0}, {3, 3, 0}});
    ProgramCommandQueue().Post(kVerticalRevolveSurfaceCommand);
    ProgramCommandQueue().Drain();
    ASSERT_NE(OpenRevolveDialog, nullptr);
    // Turning full off gives an open surface of three rows, each a further `degree` around the
    // axis.
    OpenRevolveDialog->full = 0;
    OpenRevolveDialog->texts[CRevolveToolDlg::kNumberList] = "3";
    OpenRevolveDialog->texts[CRevolveToolDlg::kDegreeList] = std::to_string(degree);
    OpenRevolveDialog->PressOK();
    ProgramCommandQueue().Drain();
    CSurfaceObject* surface = LastSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->closedU, 0);
    int rows = 0, columns = 0;
    const std::vector<Vector3> knots = Knots(*surface, &rows, &columns);
    ASSERT_EQ(rows, 3);
    for (int r = 0; r < rows; ++r) {
      // `a` is the angle by which row `r` should be turned; at 90 degrees, row 2 gives π.
      const double a = r * degree * std::numbers::pi / 180;
      for (int c = 0; c < columns; ++c) {
        const Vector3 k = knots[static_cast<std::size_t>(r * columns + c)];
        const Vector3 first = knots[static_cast<std::size_t>(c)];
        EXPECT_NEAR(std::hypot(double{k.x}, double{k.z}), std::hypot(double{first.x}, double{first.z}), 1e-4);
        EXPECT_NEAR(k.y, first.y, 1e-4);
        // Finds the angle between this knot and the first-row knot in the xz plane. The clamp
        // keeps a cosine that rounds slightly past ±1 from turning into NaN.
        const double turn = std::acos(std::clamp((double{k.x} * first.x + double{k.z} * first.z) /
                                                     (std::hypot(double{k.x}, double{k.z}) * std::hypot(double{first.x}, double{first.z})),
                                                 -1.0, 1.0));
        // The remainder folds `a` into [-π, π] and `fabs` matches acos's range of 0 to π. At 180
        // degrees, row 2 gives a = 2π, which folds to 0: the end lies back on the profile.
        EXPECT_NEAR(turn, std::fabs(std::remainder(a, 2 * std::numbers::pi)), 1e-3);
      }
    }
    // The first row is the profile curve itself: its points at the knots of the profile.
    const std::vector<Vector3> ext = ExtendCurveEnds(4, profile->points.data(), 0, 0, 0);
    // Ends extended the same way as the surface's, and then evaluated at one sample per knot.
    const std::vector<Vector3> onProfile = EvaluateCurvePoints(ext.data(), static_cast<int>(ext.size()), 1);
    ASSERT_EQ(static_cast<int>(onProfile.size()), columns);
    for (int c = 0; c < columns; ++c) {
      const Vector3 k = knots[static_cast<std::size_t>(c)];
      EXPECT_NEAR(k.x, onProfile[static_cast<std::size_t>(c)].x, 1e-4);
      EXPECT_NEAR(k.y, onProfile[static_cast<std::size_t>(c)].y, 1e-4);
      EXPECT_NEAR(k.z, onProfile[static_cast<std::size_t>(c)].z, 1e-4);
    }
    surface->ObjectState = kStateShown;
  }
}

// A pipe section in the plane x = 0 (normal along x), drawn at model (x, y) = (0, 1)..(0, 3):
// a zigzag in y and z, so it shows in the front view as a vertical stroke.
std::vector<Vector3> SectionInYZ(int points) {
  std::vector<Vector3> section;
  // y runs evenly from 1 to 3 while z alternates between 0 and 1; `points` must be at least 2, or
  // the step divides by zero.
  for (int k = 0; k < points; ++k) section.push_back({0, 1.0f + 2.0f * k / (points - 1), k % 2 == 0 ? 0.0f : 1.0f});
  return section;
}

TEST_F(SurfaceCommandsTest, PipeSectionAxesComeFromItsNormal) {
  struct Case {
    const char* name;
    std::vector<Vector3> section;
    int vertical;
    std::array<int, 3> axes;
  };
  // Normal (1, 1, 0) x 2: along x and y equally, so y.
  const Case cases[] = {
      {"normal along x", {{5, 0, 0}, {5, 1, 0}, {5, 0, 1}}, 0, {1, 2, 0}},
      {"x and y tie", {{0, 0, 0}, {1, -1, 0}, {0, 0, 1}}, 0, {0, 2, 1}},
      {"vertical swaps", {{5, 0, 0}, {5, 1, 0}, {5, 0, 1}}, 1, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveObject* section = AddCurve(c.section, kStateShown);
    // Mode 2 starts the section pick tool as tool 0, and the status line asks for a section.
    DoPipeSurface(2, c.vertical, 1.0f);
    auto* tool = dynamic_cast<CPipeSectionPickTool*>(GetTool(0));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(Headless().statusTexts.back(), "Pick a curve for the pipe surface section...");
    const Vector3 p = c.section[1];
    // A click on the section's second point picks it; `axes` then records which model axes the
    // section's frame uses.
    ClickAt(p.x, p.y);
    ASSERT_EQ(tool->Count(), 1);
    EXPECT_EQ(tool->Sections().first, section);
    EXPECT_EQ(tool->Sections().axes, c.axes);
    // Removed, so the next case's click can only pick that case's own section.
    section->ObjectState = kStateRemoved;
  }
}

TEST_F(SurfaceCommandsTest, PipeRefusesAMismatchedSecondSection) {
  AddCurve(SectionInYZ(3), kStateShown);
  // The second curve has four points against the first section's three, and it lies at x = 8.
  AddCurve({{8, 1, 0}, {8, 2, 1}, {8, 3, 0}, {8, 4, 1}}, kStateShown);
  DoPipeSurface(2, 0, 1.0f);
  auto* tool = static_cast<CPipeSectionPickTool*>(GetTool(0));
  ClickAt(0, 2);
  ClickAt(8, 2.5f);
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text, "This section mismatches with the previous section! Please re-pick...");
  // After the refusal the same tool stays current, still holding only the first section.
  EXPECT_EQ(GetTool(0), tool);
  EXPECT_EQ(tool->Count(), 1);
}

TEST_F(SurfaceCommandsTest, OneSectionPipesEverySelectedPathButSectionsAndPoints) {
  CCurveObject* section = AddCurve(SectionInYZ(3));
  CCurveObject* path = AddCurve({{0, -5, 0}, {0, -5, 4}, {0, -5, 8}});
  CCurveObject* dot = AddCurve({{9, -9, 0}});
  const std::size_t before = Objects().size();
  DoPipeSurface(1, 0, 1.0f);
  // In mode 1 a single click on the section pipes every other selected curve that has more than
  // one point.
  ClickAt(0, 2);
  EXPECT_EQ(Objects().size(), before + 1);
  CSurfaceObject* pipe = LastSurface();
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->rows, 3);
  EXPECT_EQ(pipe->columns, 3);
  // Each row is the section placed around its path point, in the plane across the path, at
  // its in-plane distance from the section's origin.
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; k < 3; ++k) {
      const Vector3 p = pipe->points[r * 3 + k];
      const Vector3 q = section->points[k];
      EXPECT_NEAR(p.z, path->points[r].z, 1e-4f);
      // Each point sits as far from its path point as the section point is from the origin in y
      // and z. For example, section point (0, 3, 0) lies 3 away.
      EXPECT_NEAR(Length(VecSub(p, path->points[r])), std::hypot(double{q.y}, double{q.z}), 1e-4);
    }
  }
  EXPECT_EQ(path->ObjectState, kStateRemoved);
  EXPECT_EQ(section->ObjectState, kStateSelected);
  EXPECT_EQ(dot->ObjectState, kStateSelected);
  // The drain runs the posted return to the pick tool.
  ProgramCommandQueue().Drain();
  EXPECT_EQ(GetCurrentToolCursorId(), kPickCommand);
}

TEST_F(SurfaceCommandsTest, CircularPipeScalesTheDefaultSectionByTheRadius) {
  AddCurve({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}});
  DoPipeSurface(3, 0, 2.5f);
  CSurfaceObject* pipe = LastSurface();
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->columns, 6);
  EXPECT_EQ(pipe->closedV, 1);
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 6; ++k) {
      const Vector3 p = pipe->points[r * 6 + k];
      // The default section's control points sit 1.2 times the radius out from the path, giving
      // 3.0 for a radius of 2.5.
      EXPECT_NEAR(std::hypot(double{p.x}, double{p.y}), 1.2 * 2.5, 1e-4);
    }
  }
  EXPECT_EQ(GetDefaultPipeSection()->PointCount(), 6);
}


// Circular pipes round closed bends of uneven control points and along an open path that leaves
// its plane: every sample of the pipe, between its rows too, lies the radius from the path's curve
// (both evaluated in double by our own means) within 1 %.
TEST_F(SurfaceCommandsTest, ACircularPipeKeepsItsRadiusRoundBends) {
  const auto ring = [](std::vector<double> radii) {
    std::vector<Vector3> path;
    for (std::size_t k = 0; k < radii.size(); ++k) {
      // The points are spaced evenly in angle, each at its own radius in the z = 0 plane.
      const double a = static_cast<double>(k) * 2 * std::numbers::pi / static_cast<double>(radii.size());
      path.push_back({static_cast<float>(radii[k] * std::cos(a)), static_cast<float>(radii[k] * std::sin(a)), 0});
    }
    return path;
  };
  struct Case {
    const char* name;
    std::vector<Vector3> path;
    int closed;
    float radius;
  };
  const Case cases[] = {
      {"slightly uneven ring", ring({10, 9.8, 10.2, 10, 9.9, 10.1, 10, 9.8}), 1, 1.0f},
      {"uneven ring", ring({9, 11, 9, 11, 9, 11, 9, 11}), 1, 1.0f},
      {"open path out of its plane", {{0, 0, 0}, {3, 1, 0}, {6, -1, 1}, {9, 0, 2}, {12, 2, 1}}, 0, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveObject* curve = AddCurve(c.path);
    curve->closed = c.closed;
    DoPipeSurface(3, 0, c.radius);
    CSurfaceObject* pipe = LastSurface();
    ASSERT_NE(pipe, nullptr);
    // The path's curve, densely: closed it wraps, open its ends reach the end points.
    std::vector<std::array<double, 3>> control;
    for (const Vector3& p : c.path) control.push_back({p.x, p.y, p.z});
    const std::size_t n = control.size();
    if (c.closed != 0) {
      // Closed: the last point is put before the first and the first two are put after the end, so
      // n points give n spans that wrap around.
      control.insert(control.begin(), control[n - 1]);
      control.push_back(control[1]);
      control.push_back(control[2]);
    } else {
      const auto mirror = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{2 * a[0] - b[0], 2 * a[1] - b[1], 2 * a[2] - b[2]};
      };
      // Open: each end is mirrored through its end point as 2a - b, which makes the curve start
      // and finish exactly on the end points.
      control.insert(control.begin(), mirror(control[0], control[1]));
      control.push_back(mirror(control[n], control[n - 1]));
    }
    std::vector<std::array<double, 3>> dense;
    for (std::size_t span = 0; span + 3 < control.size(); ++span) {
      for (int s = 0; s <= 200; ++s) {
        const double t = s / 200.0;
        // These are the uniform cubic B-spline weights, which always sum to 1. At t = 0 they are
        // 1/6, 4/6, 1/6 and 0, the middle of the span's second point.
        const double w[4] = {(1 - t) * (1 - t) * (1 - t) / 6, (3 * t * t * t - 6 * t * t + 4) / 6,
                             (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6, t * t * t / 6};
        std::array<double, 3> p{0, 0, 0};
        for (std::size_t k = 0; k < 4; ++k) {
          for (int i = 0; i < 3; ++i) p[static_cast<std::size_t>(i)] += w[k] * control[span + k][static_cast<std::size_t>(i)];
        }
        dense.push_back(p);
      }
    }
    const SurfaceReference surface(*pipe);
    double low = 1e9, high = 0;
    for (int a = 0; a <= surface.SpansU() * 8; ++a) {
      for (int b = 0; b <= surface.SpansV() * 8; ++b) {
        // The pipe is sampled eight times per span in each direction, so points between its rows
        // are checked as well as points on them.
        const SurfaceReference::Point q = surface.At(a / 8.0, b / 8.0);
        double d = 1e9;
        // The distance is taken to the nearest of the 201 samples per span of the path.
        for (const auto& p : dense) d = std::min(d, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
        low = std::min(low, d);
        high = std::max(high, d);
      }
    }
    EXPECT_GT(low, 0.99 * c.radius);
    EXPECT_LT(high, 1.01 * c.radius);
    // Shown rather than selected, so the next case's pipe works only on its own path.
    pipe->ObjectState = kStateShown;
  }
}

}  // namespace
