#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "curve_fixture.h"
#include "kernel/boolean_object.h"
#include "kernel/gem_object.h"
#include "kernel/mesh_object.h"
#include "kernel/surface_object.h"
#include "modelling/boolean_commands.h"
#include "modelling/copy_commands.h"
#include "modelling/facet_commands.h"
#include "modelling/flip90_commands.h"
#include "modelling/layer_command.h"
#include "modelling/selection_commands.h"
#include "modelling/transform_dialog.h"
#include "platform/headless_platform.h"
#include "scene/transform_tools.h"
#include "scratch_file.h"
#include "test_matrices.h"
#include "services/layer_table.h"
#include "services/layers_dialog.h"

namespace {

// Two facets for each cell of a columns x rows grid over a square of the front view.
std::unique_ptr<CMeshObject> GridMesh(int columns, int rows, float left, float bottom, float size) {
  auto mesh = std::make_unique<CMeshObject>();
  std::vector<Vector3> points;
  for (int i = 0; i <= rows; ++i) {
    for (int j = 0; j <= columns; ++j) {
      const float x = left + size * static_cast<float>(j) / static_cast<float>(columns);
      const float y = bottom + size * static_cast<float>(i) / static_cast<float>(rows);
      points.push_back({x, y, 0.1f * static_cast<float>((i + j) % 3)});
    }
  }
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      const int v = i * (columns + 1) + j;
      mesh->faceSizes.insert(mesh->faceSizes.end(), {3, 3});
      const int above = v + columns + 1;
      mesh->faceIndices.insert(mesh->faceIndices.end(), {v, v + 1, above + 1, v, above + 1, above});
    }
  }
  mesh->SetPoints(static_cast<int>(points.size()), points);
  return mesh;
}

// What undo and redo have to give back of one object: its place in the list, its whole state
// and its record (geometry, marks, frames, attributes, a group's members).
struct ObjectImage {
  const CGeomObject* object;
  int state;
  Bytes record;
  bool operator==(const ObjectImage&) const = default;
};
using DesignImage = std::vector<ObjectImage>;

DesignImage ImageOfDesign() {
  DesignImage image;
  for (CGeomObject* object = TheScene.head; object != nullptr; object = object->next) {
    image.push_back({object, object->ObjectState, CaptureWrite([object] { object->Write(); })});
  }
  return image;
}

// Objects added since the expected image stay in the list, taken out by the absorbed offset from
// states of at most 3.
void ExpectDesign(const DesignImage& actual, const DesignImage& expected) {
  ASSERT_GE(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (i < expected.size()) {
      EXPECT_TRUE(actual[i] == expected[i]) << "object " << i;
    } else {
      EXPECT_LE(actual[i].state, 3 - kAbsorbedOffset) << "object " << i;
    }
  }
}

// The records of the history that keep a copy of the object, or of any object for null.
int CopiesHeld(const CUndoHistory& history, const CGeomObject* object = nullptr) {
  int copies = 0;
  for (const std::vector<UndoStep>& step : history.ring) {
    for (const UndoStep& record : step) {
      if (record.clone != nullptr && (object == nullptr || record.object == object)) ++copies;
    }
  }
  return copies;
}

// A design with a scan of 20,000 facets, its points hidden, beside what the edits touch: a
// selected gem, a shown curve, surface and small mesh with their control points shown, a union of
// two curves, selected curves on a hidden and on a locked layer (the locked one with marked
// points) and a deleted one.
class EditUndoTest : public CurveTest {
 protected:
  void SetUp() override {
    CurveTest::SetUp();
    LayerTable[1].visible = 0;
    LayerTable[1].pickable = 0;
    LayerTable[2].pickable = 0;
    scan = Add(GridMesh(100, 100, -9, -9, 6), kStateShown);
    scan->marks[0] = 1;  // marked before its points were hidden: nothing to move
    auto stone = std::make_unique<CGemObject>();
    stone->placement = Translation(2, 1, 0);
    gem = Add(std::move(stone), kStateSelected);
    curve = AddCurve({{4, 5, 0}, {8, 5, 0}}, kStateShown);
    curve->controlPointsHidden = 0;
    auto grid = std::make_unique<CSurfaceObject>();
    grid->SetGrid(3, 3,
                  {{4, -8, 0}, {6, -8, 0}, {8, -8, 0}, {4, -6, 0}, {6, -6, 1}, {8, -6, 0}, {4, -4, 0}, {6, -4, 0}, {8, -4, 0}});
    grid->controlPointsHidden = 0;
    surface = Add(std::move(grid), kStateShown);
    mesh = Add(GridMesh(2, 2, -8, 3, 3), kStateShown);
    mesh->controlPointsHidden = 0;
    auto pair = std::make_unique<CBooleanObject>();
    pair->SetOperation(kBooleanUnion);
    for (const float y : {8.0f, 9.0f}) {
      auto member = std::make_unique<CCurveObject>();
      member->SetPoints(2, {{-2, y, 0}, {2, y, 0}});
      member->controlPointsHidden = 0;
      pair->members.Append(std::move(member));
    }
    group = Add(std::move(pair), kStateShown);
    CCurveObject* hidden = AddCurve({{0, -2, 0}, {3, -2, 0}}, kStateSelected);
    hidden->layer = 1;
    CCurveObject* locked = AddCurve({{0, -3, 0}, {3, -3, 0}}, kStateSelected);
    locked->layer = 2;
    locked->controlPointsHidden = 0;
    locked->marks = {1, 1};
    AddCurve({{0, -4, 0}, {3, -4, 0}}, -1);
    document.Clear();
  }

  template <class T>
  static T* Add(std::unique_ptr<T> object, int state) {
    T* added = AddObject(object, 1);
    added->ObjectState = state;
    return added;
  }

 public:
  // A left drag through the model x positions on the line y.
  void Drag(const std::vector<float>& xs, float y = 0) {
    view.OnLButtonDown(kMouseLeftButton, PixelX(xs[0]), PixelY(y));
    for (std::size_t i = 1; i < xs.size(); ++i) view.OnMouseMove(kMouseLeftButton, PixelX(xs[i]), PixelY(y));
    view.OnLButtonUp(0, PixelX(xs.back()), PixelY(y));
  }

  // The pick tool's click, and its double click with the right button held: nothing stays
  // selected.
  void Pick(float x, float y) {
    ResetToPickTool();
    ClickAt(x, y);
  }
  void DeselectAll() {
    ResetToPickTool();
    view.OnLButtonDblClk(kMouseRightButton, PixelX(0), PixelY(0));
  }

  // Move: one drag of several mouse moves.
  void MoveDrag() {
    StartTransformTool(1, 0);
    Drag({0, 1, 2, 3});
  }

  CMeshObject* scan = nullptr;
  CGemObject* gem = nullptr;
  CCurveObject* curve = nullptr;
  CSurfaceObject* surface = nullptr;
  CMeshObject* mesh = nullptr;
  CBooleanObject* group = nullptr;
};

struct EditCase {
  const char* name;
  // Changes to the design before the edits, unrecorded.
  std::function<void(EditUndoTest&)> prepare;
  // Each edit is one undo step for the user.
  std::vector<std::function<void(EditUndoTest&)>> edits;
  // The copies of objects the history holds once the edits are made.
  int copies;
};

// A menu command that starts from the pick tool, as the menus run it.
template <void (*worker)()>
void Command(EditUndoTest&) {
  ResetToPickTool();
  worker();
}

void MoveDrag(EditUndoTest& t) { t.MoveDrag(); }

// Transform > Objects, or Copy with copies, of a move, a doubling and a turn.
void RunTransformDialog(void (*command)(), int copies) {
  Headless().AnswerDialog(CTransformDlg::kName, [copies](DialogModel& model) {
    auto& dialog = static_cast<CTransformDlg&>(model);
    dialog.operations = kTransformMove | kTransformUniformScale | kTransformRotate;
    dialog.texts[CTransformDlg::kMoveEdits[0]] = "1.5";
    dialog.texts[CTransformDlg::kSizeEdit] = "2";
    dialog.texts[CTransformDlg::kRotateEdits[2]] = "30";
    if (copies > 0) dialog.texts[CTransformDlg::kCopyNumberEdit] = std::to_string(copies);
    return dialog.Validate() ? kAnswerOk : kAnswerCancel;
  });
  ResetToPickTool();
  command();
}
void TransformObjects(EditUndoTest&) { RunTransformDialog(&OnTransformObjects, 0); }

// The Layers dialog, OK'd with the current layer made the given one; move 1 takes the selection
// there.
void RunLayers(int layer, int move) {
  Headless().AnswerDialog(CLayersDlg::kName, [layer, move](DialogModel& model) {
    auto& dialog = static_cast<CLayersDlg&>(model);
    dialog.selectedLayer = layer;
    dialog.moveOption = move;
    return kAnswerOk;
  });
  RunLayerDialog();
}

// Marked control points on every kind that shows them, a group's member among them.
void MarkPointsOfSeveral(EditUndoTest& t) {
  t.curve->marks[0] = 1;
  t.surface->marks[4] = 1;
  t.mesh->marks[8] = 1;
  static_cast<CCurveObject*>(t.group->members.head())->marks[1] = 1;
}

const EditCase kEditCases[] = {
    {"MoveDrags", {}, {&MoveDrag, [](EditUndoTest& t) { t.Drag({0, -1, -2, -1}, 2); }}, 2},
    {"SizeFlipRoll",
     {},
     {[](EditUndoTest& t) {
        StartTransformTool(2, 0);
        t.Drag({2, 3, 4});
      },
      [](EditUndoTest& t) {
        StartTransformTool(3, 0);
        t.Drag({0, 2, 5});
      },
      [](EditUndoTest& t) {
        StartTransformTool(4, 0);
        t.Drag({-3, 0, 3}, 4);
      }},
     3},
    {"TransformDialog", {}, {&TransformObjects}, 1},
    // Nothing selected and no point marked: the drag moves nothing but is still a step.
    {"MoveOfNothing", [](EditUndoTest& t) { t.gem->ObjectState = kStateShown; }, {&MoveDrag}, 0},
    {"SelectAllDeselectPick",
     {},
     {&Command<&DoSelectAll>,
      [](EditUndoTest& t) { t.DeselectAll(); }, [](EditUndoTest& t) { t.Pick(6, 5); }},
     0},
    {"DeleteAndUndelete", [](EditUndoTest& t) { t.curve->ObjectState = kStateSelected; },
     {&Command<&DoDelete>, &Command<&DoUndelete>}, 0},
    {"MarkedPointsOfASurface",
     [](EditUndoTest& t) {
       t.gem->ObjectState = kStateShown;
       t.surface->marks[4] = t.surface->marks[5] = 1;
     },
     {&MoveDrag}, 1},
    {"MarkedPointsOfAMesh",
     [](EditUndoTest& t) {
       t.gem->ObjectState = kStateShown;
       t.mesh->marks[0] = t.mesh->marks[8] = 1;
     },
     {&MoveDrag}, 1},
    {"MarkedPointsInAGroup",
     [](EditUndoTest& t) {
       t.gem->ObjectState = kStateShown;
       static_cast<CCurveObject*>(t.group->members.head())->marks[1] = 1;
     },
     {&MoveDrag}, 1},
    // A union of the gem and the small mesh (each source kept whole), moved, dissolved; then the
    // whole design selected and deleted.
    {"BooleanGroups", [](EditUndoTest& t) { t.mesh->ObjectState = kStateSelected; },
     {&Command<&DoBooleanUnion>, &MoveDrag, &Command<&DoDisBoolean>, &Command<&DoSelectAll>, &Command<&DoDelete>},
     1},
    // The gem and the points marked on four objects, through the Transform dialog and a drag.
    {"MarkedPointsOfSeveralKinds", &MarkPointsOfSeveral, {&TransformObjects, &MoveDrag}, 10},
    // Copies of the selection: Copy with three copies, a mirrored copy, a copy turned a quarter and
    // a quarter turn of what is then selected. Only the last copies objects into the history.
    {"CopiesMirrorsAndTurns",
     {},
     {[](EditUndoTest&) { RunTransformDialog(&OnCopyTransform, 3); }, &Command<&DoCopyVerticalMirror>,
      &Command<&DoCopyRevolve180>, &Command<&DoCopyRotate90Left>, &Command<&DoRotate90Up>},
     20},
    // The gem taken to another layer, then everything shown selected, hidden, shown again and
    // swapped with the hidden. The dialog first takes selections and marks off the layers that
    // cannot be picked, unrecorded.
    {"LayerMoveHideAndShow", [](EditUndoTest&) { RunLayers(0, 0); },
     {[](EditUndoTest&) { RunLayers(3, 1); }, &Command<&DoSelectAll>, &Command<&DoHide>, &Command<&DoUnhide>,
      &Command<&DoSwapHide>, &Command<&DoSwapHide>},
     1},
    // The scan itself grouped with the gem and the group dissolved; then a solid from the scan and
    // a turned copy of what is then selected. Each takes its source out of the design by its state
    // alone, the large ones too.
    {"TheScanGrouped", [](EditUndoTest& t) { t.scan->ObjectState = kStateSelected; },
     {&Command<&DoBooleanUnion>, &Command<&DoDisBoolean>},
     0},
    {"TheScanExtendedAndTurned", [](EditUndoTest& t) { t.scan->ObjectState = kStateSelected; },
     {[](EditUndoTest&) {
        ResetToPickTool();
        DoExtendToSolid(0, 0, 1);
      },
      &Command<&DoCopyRotate90Left>},
     0},
    // Selection, transforms, deletion and a move of nothing in one chain.
    {"MixedChain", &MarkPointsOfSeveral,
     {[](EditUndoTest& t) { t.Pick(6, 5); }, &MoveDrag, &Command<&DoHide>, &Command<&DoUnhide>, &Command<&DoDelete>,
      &Command<&DoUndelete>, &TransformObjects, [](EditUndoTest& t) { t.DeselectAll(); }, &MoveDrag},
     14},
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditUndoTableTest : public EditUndoTest, public ::testing::WithParamInterface<EditCase> {};

// Every undo gives back the design as it was before its step and every redo as it was after,
// through the same number of steps as were made; the history never copies the scan.
TEST_P(EditUndoTableTest, UndoAndRedoRestoreEveryStepWithoutCopyingTheScan) {
  const EditCase& c = GetParam();
  if (c.prepare) c.prepare(*this);
  std::vector<DesignImage> images = {ImageOfDesign()};
  for (const auto& edit : c.edits) {
    edit(*this);
    images.push_back(ImageOfDesign());
  }
  EXPECT_EQ(CopiesHeld(document, scan), 0);
  EXPECT_EQ(CopiesHeld(document), c.copies);

  for (std::size_t step = c.edits.size(); step > 0; --step) {
    SCOPED_TRACE("undo of edit " + std::to_string(step));
    ASSERT_EQ(UndoCommand(), 1);
    ExpectDesign(ImageOfDesign(), images[step - 1]);
  }
  EXPECT_EQ(UndoCommand(), 0);
  EXPECT_EQ(Headless().messages.back().text, "No more undo!");
  for (std::size_t step = 1; step <= c.edits.size(); ++step) {
    SCOPED_TRACE("redo of edit " + std::to_string(step));
    ASSERT_EQ(RedoCommand(), 1);
    ExpectDesign(ImageOfDesign(), images[step]);
  }
  EXPECT_EQ(RedoCommand(), 0);
  EXPECT_EQ(CopiesHeld(document, scan), 0);
}

// Past the history's depth, the steps of every record kind go out oldest first: the user presses
// through the newest 127 and meets "No more undo!" at the design as it was after the oldest kept.
TEST_F(EditUndoTest, TheNewest127StepsOfMovesSelectionsAndMovesOfNothingUndo) {
  const auto drag = [](EditUndoTest& t) { t.MoveDrag(); };
  const auto deselect = [](EditUndoTest& t) { t.DeselectAll(); };
  // The gem selected and moved twice, a move of nothing, then everything selected and nothing.
  const std::vector<std::function<void(EditUndoTest&)>> cycle = {
      &Command<&DoSelectJewels>, &TransformObjects, drag, deselect, drag, &Command<&DoSelectAll>, deselect};
  constexpr int kEdits = 130;
  DesignImage kept;
  for (int edit = 0; edit < kEdits; ++edit) {
    cycle[static_cast<std::size_t>(edit) % cycle.size()](*this);
    if (edit == kEdits - 128) kept = ImageOfDesign();
  }
  const DesignImage last = ImageOfDesign();
  EXPECT_EQ(CopiesHeld(document, scan), 0);
  for (int step = 0; step < 127; ++step) ASSERT_EQ(UndoCommand(), 1) << "undo " << step;
  ExpectDesign(ImageOfDesign(), kept);
  EXPECT_EQ(UndoCommand(), 0);
  EXPECT_EQ(Headless().messages.back().text, "No more undo!");
  for (int step = 0; step < 127; ++step) ASSERT_EQ(RedoCommand(), 1) << "redo " << step;
  EXPECT_EQ(RedoCommand(), 0);
  ExpectDesign(ImageOfDesign(), last);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditUndoTableTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

}  // namespace
