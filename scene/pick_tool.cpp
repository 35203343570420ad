/*
 * Selects whole objects, or their points, by click, by dragged rectangle ("window", windowMode 1)
 * or by Control-dragged lasso (windowMode 0). Button-down picks the mode and records the start.
 * Mouse moves grow the clamped rectangle or append lasso points while drawing each new segment.
 * Button-up hands off to FinishLasso or FinishWindow. These either mark points in every view of
 * the document or run a pick pass and toggle the objects hit. A right-held double click clears the
 * selection, and the start functions install variants as the default tool.
 */
#include "scene/pick_tool.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "scene/drawing_context.h"
#include "scene/object_picking.h"
#include "scene/point_selection.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/tool_framework.h"
#include "scene/undo_history.h"
#include "scene/viewport.h"
#include "services/layer_table.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kPickingString = 10040;        // "Picking..."
constexpr int kPickingCVsString = 10041;     // "Picking CV's..."
constexpr int kPickingTLinesString = 10042;  // "Picking T-Lines..."
constexpr int kPickedObjectsString = 10138;  // "picked objects"

// Every selected object of the kind (0: any but axis lines) goes back to shown, each with an
// undo record.
void DeselectAll(int kind) {
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, 1, kind)) {
    // Axis lines stay selected when kind is 0; calling DeselectAll(kKindAxisLine) is what clears
    // them.
    if (kind == 0 && object->GetKind() == kKindAxisLine) continue;
    ChangeObjectState(object, 0);
  }
}

// The prompt, then the tool as default tool (also without an active viewport), then its cursor.
template <class Make>
void StartPickVariant(int statusString, Make make) {
  CTool* tool = make();
  StoreDefaultTool(tool);
  ShowToolPrompt(tool, GetLocalizedString(statusString));
  SetToolCursor();
}

// Growth step for the lasso buffer: reserved on button-down and added to capacity each time it
// fills, so appends do not reallocate on every move.
constexpr int kLassoRoom = 256;
constexpr ColorRef kLassoColor = 0xFF0000;  // blue

Vector3 ModelPointAt(int x, int y) {
  // The screen point at depth 0 is mapped back through the inverse of the current view transform,
  // so it depends on which projection was applied last.
  return TransformPoint(Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f), GetInverseViewTransform());
}

// Runs mark for every shown object on a pickable layer.
template <class Mark>
void ForEachMarkCandidate(Mark&& mark) {
  CGeomObject* cursor = nullptr;
  while (CGeomObject* object = NextObject(cursor, 0, 0)) {
    if (IsLayerPickable(object->layer)) mark(object);
  }
}

// Toggles the marks in the active viewport, then redraws the markers in every view of the
// document with its own projection; the active viewport stays active.
template <class Mark>
void MarkInAllViews(Mark&& mark) {
  CViewport* active = GetActiveView();
  active->ApplyProjection();
  const Matrix4 transform = GetViewTransform();
  ForEachMarkCandidate([&](CGeomObject* object) { mark(object, transform, 1); });
  if (CUndoHistory* document = active->documentHistory) {
    // NextView is called until it returns null. Each view gets its own projection before its
    // transform is read, because marks are placed by that transform.
    while (CViewport* view = document->NextView()) {
      SetActiveView(view);
      view->ApplyProjection();
      const Matrix4 viewTransform = GetViewTransform();
      ForEachMarkCandidate([&](CGeomObject* object) { mark(object, viewTransform, 0); });
    }
  }
  // The loop leaves the last document view active, so the original view and its projection are put
  // back.
  SetActiveView(active);
  active->ApplyProjection();
}

}  // namespace

void CPickTool::ResetBox() { x0 = y0 = x1 = y1 = 0; }

bool CPickTool::WorksOnPoints(int flags) const {
  // Points rather than objects are picked when Shift is held or pointMode is 1, and never by the
  // axis-line-only variant.
  return !axisLinesOnly_ && ((flags & kMouseShift) != 0 || pointMode == 1);
}

void CPickTool::OnLButtonDown(int flags, int x, int y) {
  CViewport* active = GetActiveView();
  if (active == nullptr) return;
  // In lasso mode left and top hold the last recorded lasso point, not a viewport edge.
  if ((flags & kMouseControl) != 0) {
    windowMode = 0;
    lassoPoints.clear();
    lassoPoints.reserve(kLassoRoom);
    lassoPoints.push_back({static_cast<float>(x), static_cast<float>(y)});
    left = x;
    top = y;
    RefreshAllViews(1);
    lassoModelPoint = ModelPointAt(x, y);
    return;
  }
  // The box starts empty at the press. left/top/right/bottom take the viewport's pixel bounds,
  // e.g. x 10 and width 100 give 10..109, for clamping later moves.
  x0 = x1 = x;
  y0 = y1 = y;
  left = active->x;
  top = active->y;
  right = active->x + active->width - 1;
  bottom = active->y + active->height - 1;
  active->Refresh(1);
  windowMode = 1;
}

void CPickTool::OnMouseMove(int flags, int x, int y) {
  CViewport* active = GetActiveView();
  if ((flags & kMouseLeftButton) == 0 || active == nullptr) return;
  if (windowMode != 0) {
    // std::max keeps std::clamp's lower bound at or below its upper one, even for a viewport of
    // width or height 0, where right would be left - 1.
    x = std::clamp(x, left, std::max(left, right));
    y = std::clamp(y, top, std::max(top, bottom));
    // Refreshed once with the old corner and once with the new one.
    active->Refresh(0);
    x1 = x;
    y1 = y;
    active->Refresh(0);
    return;
  }
  // A move under 2 pixels in both axes from the last point adds nothing: from (100,100), (101,99)
  // is dropped and (102,100) is kept.
  if (std::abs(x - left) < 2 && std::abs(y - top) < 2) return;
  if (lassoPoints.size() == lassoPoints.capacity()) lassoPoints.reserve(lassoPoints.capacity() + kLassoRoom);
  lassoPoints.push_back({static_cast<float>(x), static_cast<float>(y)});
  left = x;
  top = y;
  const Vector3 point = ModelPointAt(x, y);
  // Only the new segment is drawn, from the previous model point, and the caller's colour is
  // restored.
  const ColorRef previous = SetDrawColor(kLassoColor);
  BeginPolyline(kPolylineOpen);
  AddPolylineVertex(lassoModelPoint);
  AddPolylineVertex(point);
  SetDrawColor(previous);
  lassoModelPoint = point;
}

void CPickTool::DrawFeedback(int paneButtonBits) {
  if (windowMode == 1 && paneButtonBits == kMouseLeftButton) DrawTransformedRect(x0, y0, x1, y1);
}

void CPickTool::OnLButtonUp(int flags, int, int) {
  if (GetActiveView() == nullptr) return;
  if (windowMode == 0) {
    FinishLasso(flags);
  } else {
    FinishWindow(flags);
  }
}

void CPickTool::ToggleHits(int hits, bool lastOnly) {
  // With lastOnly only index hits - 1 is toggled, e.g. 3 hits toggle just hit 2. With 0 hits
  // nothing runs.
  for (int i = lastOnly ? hits - 1 : 0; i < hits; ++i) {
    CGeomObject* hit = GetPickHit(i);
    // State 0 becomes 1; any other state becomes 0.
    ChangeObjectState(hit, hit->ObjectState == 0 ? 1 : 0);
  }
}

void CPickTool::FinishLasso(int flags) {
  RefreshAllViews(0);
  BeginUndoStep();
  // Taken out of the tool: the picks below may draw, and the array goes in every case.
  const std::vector<ScreenPoint> points = std::move(lassoPoints);
  lassoPoints.clear();
  // A one-point lasso (a Control click without movement) picks nothing, though the undo step is
  // already begun.
  if (points.size() <= 1) return;
  if (WorksOnPoints(flags)) {
    // The lasso's bounding box is truncated to ints into the box fields for the point picker.
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const ScreenPoint& p : points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    x0 = static_cast<std::int32_t>(minX);
    y0 = static_cast<std::int32_t>(minY);
    x1 = static_cast<std::int32_t>(maxX);
    y1 = static_cast<std::int32_t>(maxY);
    MarkInAllViews([&](CGeomObject* object, const Matrix4& transform, int toggle) {
      PickPointsInLasso(object, points, minX, minY, maxX, maxY, transform, object->layer, toggle);
    });
    RefreshAllViews(2);
    RedrawAllViews();
    return;
  }
  GetActiveView()->ApplyProjection();
  BeginLassoPick(points);
  DrawPickableObjects(axisLinesOnly_ ? kKindAxisLine : 0);
  ToggleHits(EndPick(), false);
  RedrawAllViews();
}

void CPickTool::FinishWindow(int flags) {
  CViewport* active = GetActiveView();
  active->Refresh(0);
  // A click is a box that never moved between press and release.
  const bool click = x0 == x1 && y0 == y1;
  if (!click) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // A drag flat in one axis is widened by 2 each side so the pick rectangle is not empty: x0 =
    // x1 = 50 becomes 48..52.
    if (x0 == x1) {
      x0 -= 2;
      x1 += 2;
    } else if (y0 == y1) {
      y0 -= 2;
      y1 += 2;
    }
  }
  BeginUndoStep();
  if (WorksOnPoints(flags)) {
    // Point picking pads the box by 2 on every side, so a click at (50,50) covers 48..52 in both
    // axes.
    x0 -= 2;
    y0 -= 2;
    x1 += 2;
    y1 += 2;
    MarkInAllViews([&](CGeomObject* object, const Matrix4& transform, int toggle) {
      PickPointsInWindow(object, x0, y0, x1, y1, transform, object->layer, toggle);
    });
    ResetBox();
    RefreshAllViews(2);
    return;
  }
  active->ApplyProjection();
  if (click) {
    SetPickPoint(x0, y0);
  } else {
    SetPickRect(x0, y0, x1, y1);
  }
  BeginPick();
  DrawPickableObjects(axisLinesOnly_ ? kKindAxisLine : 0);
  const int hits = EndPick();
  // With no hits it returns without redrawing or updating the count.
  if (hits == 0) return;
  // A click toggles only the last hit; a rectangle toggles every hit.
  ToggleHits(hits, click);
  RedrawAllViews();
  if (!axisLinesOnly_) ShowPickedCount(CountPickedObjects());
  ResetBox();
}

void CPickTool::OnLButtonDblClk(int flags, int, int) {
  // Acts only when the right button is held during the left double click.
  if ((flags & kMouseRightButton) == 0) return;
  ResetBox();
  BeginUndoStep();
  // In point mode, point selections are cleared on every object whose state is 0; objects are left
  // selected.
  if ((flags & kMouseShift) != 0 || pointMode == 1) {
    CGeomObject* cursor = nullptr;
    while (CGeomObject* object = NextObject(cursor, 0, 0)) ClearPointSelection(object, 1);
    RedrawAllViews();
    RefreshAllViews(2);
    return;
  }
  DeselectAll(0);
  RedrawAllViews();
  ShowPickedCount(0);
}

void CPickTool::Undo() { UndoCommand(); }

void CPickTool::Redo() { RedoCommand(); }

void CTLinePickTool::OnLButtonDblClk(int flags, int, int) {
  if ((flags & kMouseRightButton) == 0) return;
  BeginUndoStep();
  // The T-line variant clears only axis lines and leaves the picked count unchanged.
  DeselectAll(kKindAxisLine);
  RedrawAllViews();
}

void StartPickCVs() {
  StartPickVariant(kPickingCVsString, [] {
    auto* tool = new CPickTool();
    // pointMode is set before the tool is stored, so it is in effect from the first event.
    tool->pointMode = 1;
    return tool;
  });
}

void StartPickTLines() {
  StartPickVariant(kPickingTLinesString, [] { return new CTLinePickTool(); });
}

void ShowPickedCount(int count) {
  // A count of 3 shows the picking text, then "(3 " and the picked-objects text, then ")".
  ShowToolPrompt(GetTool(0), GetLocalizedString(kPickingString) + " (" + std::to_string(count) + " " +
                                 GetLocalizedString(kPickedObjectsString) + ")");
}

int CountPickedObjects() {
  int count = 0;
  CGeomObject* cursor = nullptr;
  // Counts selected objects of every kind on pickable layers, axis lines included.
  while (CGeomObject* object = NextObject(cursor, 1, 0)) {
    if (IsLayerPickable(object->layer)) ++count;
  }
  return count;
}
