/*
 * Tests for the colour settings dialog and the layers dialog, each answered headlessly through
 * Headless().AnswerDialog. The colour tests check that edits, resets and swatch picks reach the
 * global colours only at OK, and that the views redraw only then. LayerCommandTest sets up a table
 * with hidden and unpickable layers and a hidden current layer, adds marked two-point curves on
 * chosen layers, and runs RunLayerDialog. It then checks layer moves, state and mark changes on
 * unusable layers, the undo history, and that Cancel leaves the table, colours and current tool as
 * they were.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "counting_viewport.h"
#include "curve_fixture.h"
#include "modelling/color_config_dialog.h"
#include "modelling/layer_command.h"
#include "modelling/selection_commands.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "program_state.h"
#include "scene/pick_tool.h"
#include "scene/tool_framework.h"
#include "scene/undo_history.h"
#include "services/app_settings.h"
#include "services/layer_table.h"
#include "services/layers_dialog.h"

namespace {

using ColorConfigTest = LumidrexTest;

// The four global colours in the order of the dialog's colors array.
std::array<std::uint32_t, 4> Colours() { return {ColorBack, ColorAxis, ColorGrid, ColorPick}; }

// Reset changes only the dialog's working copy to the defaults, so Cancel leaves the globals and
// causes no redraw.
TEST_F(ColorConfigTest, ResetThenCancelChangesNothing) {
  ColorBack = 0x010203, ColorAxis = 0x040506, ColorGrid = 0x070809, ColorPick = 0x0A0B0C;
  CountingViewport view;
  Headless().AnswerDialog(CColorConfigDlg::kName, [](DialogModel& model) {
    auto& dialog = static_cast<CColorConfigDlg&>(model);
    EXPECT_EQ(dialog.colors, (std::array<std::uint32_t, 4>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
    dialog.Reset();
    EXPECT_EQ(dialog.colors, (std::array<std::uint32_t, 4>{0xC8C8C8, 0x808080, 0xA0A0A0, 0xFFFFFF}));
    return kAnswerCancel;
  });
  RunColorConfigDialog();
  EXPECT_EQ(Colours(), (std::array<std::uint32_t, 4>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
  EXPECT_EQ(view.redraws, 0);
}

TEST_F(ColorConfigTest, APickedSwatchIsStoredAtOkAndTheViewsRedrawOnce) {
  CountingViewport view;
  // Answers for the next two colour pickers: the first returns green, the second is cancelled.
  Headless().colorAnswers = {0x00FF00, std::nullopt};
  Headless().AnswerDialog(CColorConfigDlg::kName, [](DialogModel& model) {
    auto& dialog = static_cast<CColorConfigDlg&>(model);
    // A completed pick returns 1.
    EXPECT_EQ(dialog.PickSwatchColor(CColorConfigDlg::kGrid), 1);
    // A cancelled pick keeps the swatch's colour.
    EXPECT_EQ(dialog.PickSwatchColor(CColorConfigDlg::kAxis), 0);
    EXPECT_EQ(dialog.colors[CColorConfigDlg::kAxis], kDefaultColorAxis);
    EXPECT_EQ(ColorGrid, kDefaultColorGrid);  // nothing stored before OK
    return kAnswerOk;
  });
  RunColorConfigDialog();
  EXPECT_EQ(ColorGrid, 0x00FF00u);
  EXPECT_EQ(ColorAxis, kDefaultColorAxis);
  EXPECT_EQ(view.redraws, 1);
}

// Objects on layer 0, on hidden layer 3 and on unpickable layer 5; the chosen layer 2 is hidden.
class LayerCommandTest : public CurveTest {
 protected:
  // Layers 2 and 3 are hidden, layer 5 is unpickable, and hidden layer 2 is made current.
  void SetUp() override {
    CurveTest::SetUp();
    LayerTable[2].visible = 0;
    LayerTable[3].visible = 0;
    LayerTable[5].pickable = 0;
    CurrentLayer = 2;
    ResetToPickTool();
  }

  // Marks are set to {1, 1} so the tests can see when they are cleared.
  CCurveObject* AddOn(int layer, int state) {
    CCurveObject* curve = AddCurve({{0, 0, 0}, {1, 1, 0}}, state);
    curve->layer = layer;
    curve->marks = {1, 1};
    return curve;
  }

  // Every dialog opened here must start on current layer 2 with move option 1. Layer 7's colour is
  // edited in the working table so the test can see whether colours are stored.
  void AnswerLayers(int moveOption, int button = kAnswerOk) {
    Headless().AnswerDialog(CLayersDlg::kName, [moveOption, button](DialogModel& model) {
      auto& dialog = static_cast<CLayersDlg&>(model);
      EXPECT_EQ(dialog.selectedLayer, 2);
      EXPECT_EQ(dialog.moveOption, 1);
      dialog.moveOption = moveOption;
      dialog.working[7].color = 0x123456;
      return button;
    });
  }
};

// Move option 1 sends only the selected curve to current layer 2, makes that layer visible and
// pickable, and leaves it shown; BeginUndoStep lets one Undo restore both the layer and the
// selection.
TEST_F(LayerCommandTest, MovingTheSelectionToAHiddenLayerShowsItInOneUndoStep) {
  CCurveObject* a = AddOn(0, kStateSelected);
  CCurveObject* b = AddOn(0, kStateShown);
  AnswerLayers(1);
  BeginUndoStep();
  RunLayerDialog();
  EXPECT_EQ(a->layer, 2);
  EXPECT_EQ(a->ObjectState, kStateShown);
  EXPECT_EQ(b->layer, 0);
  EXPECT_EQ(IsLayerVisible(2), 1);
  EXPECT_EQ(IsLayerPickable(2), 1);
  EXPECT_EQ(IsLayerPickable(3), 0);
  EXPECT_EQ(IsLayerPickable(5), 0);
  EXPECT_EQ(LayerColors[7], 0x123456u);
  UndoCommand();
  EXPECT_EQ(a->layer, 0);
  EXPECT_EQ(a->ObjectState, kStateSelected);
}

TEST_F(LayerCommandTest, ObjectsOffUsableLayersLoseSelectionAndMarks) {
  // Indexed by state: 0 and 1 drop to 0, 2 to 4 become 2, on hidden layer 3 and unpickable layer 5
  // alike; marks are cleared in every case.
  const int states[] = {0, 1, 2, 3, 4};
  const int expected[] = {0, 0, 2, 2, 2};
  std::vector<CCurveObject*> curves;
  for (const int layer : {3, 5}) {
    for (const int state : states) curves.push_back(AddOn(layer, state));
  }
  CCurveObject* usable = AddOn(0, kStateSelected);
  CCurveObject* removed = AddOn(3, -1);
  AnswerLayers(0);
  RunLayerDialog();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(curves[i]->ObjectState, expected[i % 5]);
    EXPECT_EQ(curves[i]->marks, (std::vector<std::int32_t>{0, 0}));
  }
  EXPECT_EQ(usable->ObjectState, kStateSelected);
  EXPECT_EQ(usable->marks, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(removed->ObjectState, -1);
  // These changes leave no undo step.
  EXPECT_EQ(UndoSteps(), 0);
}

// The dialog changes states unrecorded; undo of an earlier change of state still gives back the
// state from before it, as a saved copy of the object would.
TEST_F(LayerCommandTest, UndoOfAStateChangeAfterTheLayerWasHiddenGivesBackTheStateBefore) {
  // Each case is a command that changes the state of a curve on layer 4 from before, recorded as
  // one undo step.
  const struct {
    const char* name;
    int before;
    void (*command)();
  } cases[] = {{"select all", kStateShown, &DoSelectAll},
               {"hide", kStateSelected, &DoHide},
               {"restore removed curves", 4, &DoRestoreRemovedCurves},
               {"undelete", -1, &DoUndelete}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCurveObject* curve = AddOn(4, c.before);
    BeginUndoStep();
    c.command();
    const int after = curve->ObjectState;
    // Hiding layer 4 changes the curve's state again without recording it; Undo must still return
    // the state from before the command.
    Headless().AnswerDialog(CLayersDlg::kName, [](DialogModel& model) {
      auto& dialog = static_cast<CLayersDlg&>(model);
      dialog.moveOption = 0;
      dialog.working[4].visible = 0;
      return kAnswerOk;
    });
    RunLayerDialog();
    EXPECT_NE(curve->ObjectState, after);
    ASSERT_EQ(UndoCommand(), 1);
    EXPECT_EQ(curve->ObjectState, c.before);
    // Layer 4 is shown again and this curve is set to -kAbsorbedOffset before the next case adds
    // its own curve on the same layer.
    LayerTable[4].visible = 1;
    curve->ObjectState = -kAbsorbedOffset;
  }
}

TEST_F(LayerCommandTest, CancelChangesNothing) {
  CCurveObject* selected = AddOn(3, kStateSelected);
  // Copies of the layer table and colours taken before the dialog runs, for comparison after
  // Cancel.
  const LayerSet table = LayerTable;
  const auto colours = LayerColors;
  // A non-default tool, so the test can check that Cancel keeps it current.
  StartPickCVs();
  AnswerLayers(1, kAnswerCancel);
  RunLayerDialog();
  EXPECT_EQ(selected->ObjectState, kStateSelected);
  EXPECT_EQ(selected->layer, 3);
  EXPECT_EQ(CurrentLayer, 2);
  EXPECT_EQ(LayerColors, colours);
  for (int i = 0; i < kLayerCount; ++i) {
    EXPECT_EQ(LayerTable[i].visible, table[i].visible);
    EXPECT_EQ(LayerTable[i].pickable, table[i].pickable);
  }
  EXPECT_EQ(GetCurrentToolCursorId(), kPickCVsCommand);
}

}  // namespace
