/*
 * Checks that applying a matrix moves only selected or marked objects on visible, pickable layers,
 * records one undo entry per moved object, follows the chosen reference frame and makes copies by
 * repeated application. AddPoint builds a one-point object in a given state and layer, and
 * PointsOfList reads back the first point of each object in list order, so positions serve as
 * identities.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kernel/point_set_object.h"
#include "scene/transform_apply.h"
#include "scene_fixture.h"
#include "services/layer_table.h"
#include "test_matrices.h"

namespace {

using TransformApplyTest = SceneTest;

CPointSetObject* AddPoint(Vector3 p, int state, int layer = 0) {
  auto object = std::make_unique<CPointSetObject>(1, std::vector<Vector3>{p});
  object->layer = layer;
  CPointSetObject* added = AddObject(object, 0);
  // The state is set on the returned pointer, which is the object as the list holds it.
  added->ObjectState = state;
  return added;
}

std::vector<Vector3> PointsOfList() {
  std::vector<Vector3> points;
  // NextObject advances object in place and returns null after the last one; the cast assumes
  // every listed object is a point set, which holds here because objects are only added through
  // AddPoint.
  for (CGeomObject* object = nullptr; NextObject(object, -1, 0) != nullptr;) {
    points.push_back(static_cast<CPointSetObject*>(object)->points[0]);
  }
  return points;
}

TEST_F(TransformApplyTest, TransformsShownObjectsOfWorkingLayersInOneStep) {
  CPointSetObject* selected = AddPoint({1, 0, 0}, kStateSelected);
  CPointSetObject* shown = AddPoint({2, 0, 0}, 0);
  shown->marks[0] = 1;
  CPointSetObject* unmarked = AddPoint({3, 0, 0}, 0);
  CPointSetObject* hidden = AddPoint({4, 0, 0}, kStateSelected, 1);
  CPointSetObject* locked = AddPoint({5, 0, 0}, kStateSelected, 2);
  CPointSetObject* deleted = AddPoint({6, 0, 0}, -1);
  LayerTable[1].visible = 0;
  LayerTable[2].pickable = 0;
  // Clearing the history before opening a step keeps the six additions out of the step checked
  // below.
  document.Clear();
  BeginUndoStep();

  ApplyTransformToObjects(kReferenceWorldOrigin, Translation(0, 0, 1), 0);

  EXPECT_TRUE(VectorsEqual(selected->points[0], {1, 0, 1}));
  EXPECT_TRUE(VectorsEqual(shown->points[0], {2, 0, 1}));
  EXPECT_TRUE(VectorsEqual(unmarked->points[0], {3, 0, 0}));
  EXPECT_TRUE(VectorsEqual(hidden->points[0], {4, 0, 0}));
  EXPECT_TRUE(VectorsEqual(locked->points[0], {5, 0, 0}));
  EXPECT_TRUE(VectorsEqual(deleted->points[0], {6, 0, 0}));
  // Only what moved is recorded.
  const std::vector<UndoStep>& step = document.ring[document.index];
  ASSERT_EQ(step.size(), 2u);
  EXPECT_EQ(step[0].object, selected);
  EXPECT_EQ(step[1].object, shown);
  for (const UndoStep& record : step) EXPECT_EQ(record.type, kUndoMarksChanged);

  // The undo restores both moved points to z = 0.
  EXPECT_EQ(UndoCommand(), 1);
  EXPECT_TRUE(VectorsEqual(selected->points[0], {1, 0, 0}));
  EXPECT_TRUE(VectorsEqual(shown->points[0], {2, 0, 0}));
}

TEST_F(TransformApplyTest, ObjectReferenceActsInTheObjectsFrame) {
  CPointSetObject* object = AddPoint({1, 1, 0}, kStateSelected);
  object->orientation = Translation(1, 1, 0);  // frame origin at the point
  Matrix4 doubling = kIdentityMatrix;
  // Indices 0, 5 and 10 are the matrix diagonal, so this scales x, y and z by 2.
  doubling[0] = doubling[5] = doubling[10] = 2;

  // The frame origin sits on the point, so doubling about it gives 1 + 2·(1 − 1) = 1 per axis and
  // the point stays put.
  ApplyTransformToObjects(kReferenceObjectAxis, doubling, 0);
  EXPECT_TRUE(VectorsEqual(object->points[0], {1, 1, 0}));
  ApplyTransformToObjects(kReferenceWorldOrigin, doubling, 0);
  EXPECT_TRUE(VectorsEqual(object->points[0], {2, 2, 0}));
}

TEST_F(TransformApplyTest, CopiesAddDuplicatesMovedByPowersOfTheMatrix) {
  AddPoint({1, 0, 0}, kStateSelected);
  AddPoint({5, 0, 0}, 0);
  AddPoint({0, 7, 0}, kStateSelected);

  ApplyTransformToObjects(kReferenceWorldOrigin, Translation(0, 0, 1), 3);

  // The originals stay in place, and each selected object gets two duplicates, moved by the matrix
  // once and then twice. The unselected (5, 0, 0) is not copied.
  const std::vector<Vector3> expected = {{1, 0, 0}, {5, 0, 0}, {0, 7, 0}, {1, 0, 1},
                                         {0, 7, 1}, {1, 0, 2}, {0, 7, 2}};
  const std::vector<Vector3> points = PointsOfList();
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(VectorsEqual(points[i], expected[i])) << i;

  // One copy asks for no duplicate at all.
  ApplyTransformToObjects(kReferenceWorldOrigin, Translation(0, 0, 1), 1);
  EXPECT_EQ(PointsOfList().size(), expected.size());
}

TEST_F(TransformApplyTest, SelectionTransformUsesTheViewsAxes) {
  view.SetAxes(0, 2, 1, 1, 1, -1);  // front
  CPointSetObject* object = AddPoint({0, 0, 0}, kStateSelected);
  TransformRecord record;
  record.move[1] = 4;  // screen up
  // In this view the screen's second axis lands on model z, so 4 units up gives (0, 0, 4).
  ApplyTransformToSelection(kTransformMove, kReferenceWorldOrigin, record, 0);
  EXPECT_TRUE(VectorsEqual(object->points[0], {0, 0, 4}));
}

}  // namespace
