/*
 * Tests for the commands that build block solids from selected curves or from outline rings, and
 * for the dialog that holds the block parameters. Each test adds curves to the fixture's object
 * list and calls CreateBlockFromCurves or CreateBlockFromOutlines. It then finds the new block
 * with Blocks() and checks its stored profiles, end settings, surfaces and tessellated solid. Some
 * tests also check the object states left on the source curves and what Undo restores. The dialog
 * test answers the modal block dialog headlessly and reads the values that
 * GetBlockFromCurvesParams keeps.
 */
#include "modelling/block_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "closed_solid_checks.h"
#include "counting_viewport.h"
#include "curve_fixture.h"
#include "kernel/block_solid.h"
#include "kernel/outline_rings.h"
#include "modelling/block_dialog.h"
#include "scene/tool_framework.h"
#include "scene/undo_history.h"

namespace {

using BlockCommandsTest = CurveTest;

// Walks the object list with NextObject from a null cursor, passing -1 and kKindBlock, and
// collects each block in list order; an empty vector means no block was made.
std::vector<CBlockObject*> Blocks() {
  std::vector<CBlockObject*> blocks;
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, -1, kKindBlock)) blocks.push_back(static_cast<CBlockObject*>(object));
  return blocks;
}

// Gives the unit vector for axis 0, 1 or 2; any other index yields the zero vector.
Vector3 AxisUnit(int axis) { return {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f}; }

// A 2 by 1 rectangle and a five-point outline in the z = 0 plane; kFive's point {4, 1, 0} dips
// inward between the two top corners.
const std::vector<Vector3> kFour = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
const std::vector<Vector3> kFive = {{3, 0, 0}, {5, 0, 0}, {5, 2, 0}, {4, 1, 0}, {3, 2, 0}};

// The selected two-point curve is deleted rather than used, the shown curve is left alone, and the
// four- and five-point curves become the block's profiles in the order they were added, keeping
// their point counts and stepsPerSpan.
TEST_F(BlockCommandsTest, SelectedCurvesBecomeTheProfilesOfOneBlock) {
  CCurveObject* four = AddCurve(kFour);
  four->stepsPerSpan = 3;
  CCurveObject* two = AddCurve({{0, 0, 0}, {1, 1, 0}});
  CCurveObject* five = AddCurve(kFive);
  five->stepsPerSpan = 6;
  CCurveObject* shown = AddCurve(kFour, kStateShown);
  ResetToPickTool();
  // Arguments, as the checks below confirm: front end 1, back end 2, radius 0.25, thickness 1.5,
  // then the first, second and depth axes.
  CreateBlockFromCurves(1, 2, 0.25f, 1.5f, 0, 1, 2);
  EXPECT_EQ(four->ObjectState, -1);
  EXPECT_EQ(two->ObjectState, -1);
  EXPECT_EQ(five->ObjectState, -1);
  EXPECT_EQ(shown->ObjectState, kStateShown);
  const std::vector<CBlockObject*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  const CBlockObject& block = *blocks[0];
  EXPECT_EQ(block.ObjectState, kStateSelected);
  EXPECT_EQ(block.profileSizes, (std::vector<std::int32_t>{4, 5}));
  EXPECT_EQ(block.profileSteps, (std::vector<std::int32_t>{3, 6}));
  std::vector<Vector3> points = kFour;
  points.insert(points.end(), kFive.begin(), kFive.end());
  EXPECT_EQ(block.profilePoints, points);
  EXPECT_EQ(block.frontEndType, 1);
  EXPECT_EQ(block.backEndType, 2);
  EXPECT_EQ(block.radius, 0.25f);
  EXPECT_EQ(block.thickness, 1.5f);
  EXPECT_FALSE(block.surfaces.empty());
  // Undo gives the curve back its selected state and retires the block to a negative state.
  UndoCommand();
  EXPECT_EQ(four->ObjectState, kStateSelected);
  EXPECT_LT(block.ObjectState, 0);
}

// A circle of radius 3 with a hole of radius 1 (12 points each, through the radius at their
// knots), drawn either way round, in every order of axes a view can report: the block turns its
// outer rings counter-clockwise as its plane is seen and the hole the other way, so a round or
// chamfered end grows the metal: the outer wall stands at 3 + 0.3 and the hole's at 1 - 0.3,
// the solid closes facing out and holds the same volume in every order; chamfered, the volume of
// the wall and two conical frusta.
TEST_F(BlockCommandsTest, RoundAndChamferedEndsGrowTheMetalInEveryAxisOrder) {
  // The two in-plane axes and the depth axis, in the order a view reports them; the list below
  // holds all six permutations.
  struct View {
    int first, second, depth;
  };
  for (const int end : {kBlockEndRound, kBlockEndChamfer}) {
    double volumeOfAll = 0;
    for (const View view : {View{0, 1, 2}, View{0, 2, 1}, View{1, 2, 0}, View{2, 0, 1}, View{2, 1, 0}, View{1, 0, 2}}) {
      for (const bool counterClockwise : {true, false}) {
        SCOPED_TRACE(testing::Message() << "end " << end << ", axes " << view.first << view.second << view.depth
                                        << (counterClockwise ? ", counter-clockwise" : ", clockwise"));
        // Each combination starts from an empty scene, so Blocks() finds only the block made in
        // this pass.
        ResetProgramState();
        SetUp();
        const auto circle = [&](double r) {
          std::vector<Vector3> ring;
          // With step = 30° and cos 30° ≈ 0.866, knotScale = 3 / 2.866 ≈ 1.047, so the control
          // points for r = 3 sit at about 3.14.
          const double step = 2 * std::numbers::pi / 12, knotScale = 3 / (2 + std::cos(step));
          for (int k = 0; k < 12; ++k) {
            // Negating k walks the same twelve points in the opposite direction.
            const double a = (counterClockwise ? k : -k) * step;
            float c[3] = {0, 0, 0};
            c[view.first] = static_cast<float>(r * knotScale * std::cos(a));
            c[view.second] = static_cast<float>(r * knotScale * std::sin(a));
            ring.push_back({c[0], c[1], c[2]});
          }
          CCurveObject* curve = AddCurve(ring);
          curve->closed = 1;
          curve->stepsPerSpan = 4;
        };
        circle(3);
        circle(1);
        CreateBlockFromCurves(end, end, 0.3f, 1.0f, view.first, view.second, view.depth);
        const std::vector<CBlockObject*> blocks = Blocks();
        ASSERT_EQ(blocks.size(), 1u);
        const CBlockObject& block = *blocks[0];
        // The plane's normal as the view sees it; for axes {0, 2, 1}, x × z = -y, so that ring is
        // judged as seen from -y.
        const Vector3 facing = VecCross(AxisUnit(view.first), AxisUnit(view.second));
        // The outer circle was added first, so the first twelve stored points are its ring and the
        // rest belong to the hole.
        const std::vector<Vector3> storedOuter(block.profilePoints.begin(), block.profilePoints.begin() + 12);
        const std::vector<Vector3> storedHole(block.profilePoints.begin() + 12, block.profilePoints.end());
        EXPECT_GT(SignedArea(storedOuter, facing), 0.0f);
        EXPECT_LT(SignedArea(storedHole, facing), 0.0f);
        const BlockSolid solid = TessellateBlock(block);
        // The hole's radius starts huge so that the first point lowers it.
        double outer = 0, hole = 1e9;
        for (const Vector3& p : solid.points) {
          const float c[3] = {p.x, p.y, p.z};
          // Only the two in-plane coordinates count, so the depth of end caps and chamfers does
          // not change the radius.
          const double r = std::hypot(double{c[view.first]}, double{c[view.second]});
          outer = std::max(outer, r);
          hole = std::min(hole, r);
        }
        EXPECT_NEAR(outer, 3.3, 0.01);
        EXPECT_NEAR(hole, 0.7, 0.01);
        EXPECT_EQ(OpenEdges(solid.points, solid.faceIndices), 0);
        const double volume = SignedVolume(solid.points, solid.faceIndices);
        // The first pass of each end type records the reference volume, and every later axis order
        // and direction must match it to 1e-4 relative.
        if (volumeOfAll == 0) volumeOfAll = volume;
        EXPECT_NEAR(volume, volumeOfAll, 1e-4 * volumeOfAll);
        if (end == kBlockEndChamfer) {
          // A conical frustum of height 0.3, the chamfer depth, between radii r1 and r2.
          const auto frustum = [&](double r1, double r2) { return std::numbers::pi * 0.3 / 3 * (r1 * r1 + r1 * r2 + r2 * r2); };
          // The wall holds π(10.89 − 0.49) ≈ 32.67, and each side adds π·0.1·(29.79 − 2.19) ≈
          // 8.67, giving about 50.0 with a tolerance of about 0.3.
          const double expected = std::numbers::pi * (3.3 * 3.3 - 0.7 * 0.7) * 1.0 + 2 * (frustum(3, 3.3) - frustum(1, 0.7));
          EXPECT_NEAR(volume, expected, 0.006 * expected);
        }
      }
    }
  }
}

// An unselected curve at state -1 is moved to -2, the selected two-point curve is deleted, no
// block appears, and the views are still redrawn.
TEST_F(BlockCommandsTest, OnlyTwoPointCurvesAreDeletedWithoutABlockAndTheViewsRedraw) {
  CCurveObject* earlier = AddCurve(kFour, -1);
  CCurveObject* two = AddCurve({{0, 0, 0}, {1, 1, 0}});
  CountingViewport counting;
  CreateBlockFromCurves(0, 0, 1, 1, 0, 1, 2);
  EXPECT_EQ(two->ObjectState, -1);
  EXPECT_EQ(earlier->ObjectState, -2);
  EXPECT_TRUE(Blocks().empty());
  EXPECT_GT(counting.redraws, 0);
}

// With only a shown curve and a deleted one, the deleted curve keeps state -1.
TEST_F(BlockCommandsTest, NothingSelectedPushesNoLevel) {
  CCurveObject* earlier = AddCurve(kFour, -1);
  AddCurve(kFive, kStateShown);
  CreateBlockFromCurves(0, 0, 1, 1, 0, 1, 2);
  EXPECT_EQ(earlier->ObjectState, -1);
  EXPECT_TRUE(Blocks().empty());
}

// The x-run of 10 to 30 has its centre at 20. The stored profile runs from -10 to 10 along the
// first axis, and placement.m[12 + first] carries the 20 back.
TEST_F(BlockCommandsTest, OutlinesAreStoredCentredAndPlacedBack) {
  struct Case {
    int first;
    int second;
    int depth;
  };
  for (const Case& c : {Case{0, 1, 2}, Case{2, 0, 1}}) {
    std::vector<Vector3> outline = {{10, 0, 0}, {30, 0, 0}, {30, 5, 5}, {10, 5, 5}};
    if (c.first == 2) {
      // The swizzle moves the old x onto z, so the 10 to 30 run lies along axis 2, the first axis
      // of this case.
      for (Vector3& p : outline) p = {p.y, p.z, p.x};
    }
    CBlockObject* block = CreateBlockFromOutlines({{outline, 0}}, 0, 0, 0.5f, 2.0f, c.first, c.second, c.depth);
    ASSERT_NE(block, nullptr);
    const auto along = [&](const Vector3& v) { return c.first == 0 ? v.x : v.z; };
    EXPECT_EQ(along(block->profilePoints[0]), -10.0f);
    EXPECT_EQ(along(block->profilePoints[1]), 10.0f);
    EXPECT_EQ(block->placement.m[12 + c.first], 20.0f);
    EXPECT_EQ(block->firstAxis, c.first);
    EXPECT_EQ(block->depthAxis, c.depth);
    EXPECT_EQ(block->profileSteps, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(block->surfaces.empty());
  }
  // An empty outline list makes no block and returns null.
  EXPECT_EQ(CreateBlockFromOutlines({}, 0, 0, 0.5f, 2.0f, 0, 1, 2), nullptr);
}

// The first pass answers OK and stores thickness 3 and front end 2. The Cancel pass then sees the
// "3" kept from OK, and its own edits (front end 0) are dropped.
TEST_F(BlockCommandsTest, TheBlockDialogKeepsItsValuesOnlyAtOk) {
  EXPECT_EQ(GetBlockFromCurvesParams().radius, 1.0f);
  EXPECT_EQ(GetBlockFromCurvesParams().thickness, 1.0f);
  for (const int button : {kAnswerOk, kAnswerCancel}) {
    Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [button](DialogModel& model) {
      auto& dialog = static_cast<CBlockFromCurvesDlg&>(model);
      EXPECT_EQ(dialog.texts[CBlockFromCurvesDlg::kThicknessEdit], button == kAnswerOk ? "1" : "3");
      dialog.texts[CBlockFromCurvesDlg::kThicknessEdit] = "3";
      dialog.values.frontEndType = button == kAnswerOk ? 2 : 0;
      if (button == kAnswerOk) {
        EXPECT_TRUE(dialog.Validate());
      }
      return button;
    });
    EXPECT_EQ(RunBlockFromCurvesDialogModal(), button);
    EXPECT_EQ(GetBlockFromCurvesParams().thickness, 3.0f);
    EXPECT_EQ(GetBlockFromCurvesParams().frontEndType, 2);
  }
}

}  // namespace
