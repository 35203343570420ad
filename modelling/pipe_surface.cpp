/*
 * Builds pipe surfaces by sweeping one section, or a blend of two, along every selected path
 * curve. The pick tool collects the sections, or the circular command uses a lazily made hexagonal
 * section scaled by the radius. Either way, PipeSelectedCurves fixes the reference frame from the
 * active view and builds one surface per path, removing each path once its surface is added.
 */
#include "modelling/pipe_surface.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "kernel/curve_object.h"
#include "kernel/matrix4.h"
#include "kernel/section_placement.h"
#include "kernel/surface_object.h"
#include "modelling/curve_edits.h"
#include "modelling/pipe_along_curve.h"
#include "modelling/start_tool.h"
#include "modelling/surface_grid.h"
#include "scene/object_picking.h"
#include "scene/scene.h"
#include "scene/scene_views.h"
#include "scene/tool_framework.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kRed = 255;
constexpr int kPickSectionPrompt = 10098;
constexpr int kSectionMismatchMessage = 10103;

// Owns the default section; pointers from GetDefaultPipeSection dangle once
// ForgetDefaultPipeSection resets it.
std::unique_ptr<CCurveObject> DefaultSection;

}  // namespace

CSurfaceObject* BuildSurfaceFromTool(const PipeSections& sections, CCurveObject* path) {
  if (path == sections.first || path == sections.second || path->PointCount() < 2) return nullptr;
  auto surface = std::make_unique<CSurfaceObject>();
  SetupLoftGrid(*path, *sections.first, *surface);
  const int columns = surface->columns;
  // Point k of the section blended at t, each read in the picked frame: t 0 gives the first
  // section, 1 the second, 0.5 their midpoint, then scaled; both sections need at least columns
  // points.
  const auto section = [&](int k, float t) {
    const Vector3 s1 = ReadInFrame(sections.first->points[k], sections.axes);
    const Vector3 s2 = ReadInFrame(sections.second->points[k], sections.axes);
    return VecScale(VecAdd(VecScale(s1, 1.0f - t), VecScale(s2, t)), sections.scale);
  };
  // Uses only the first section and may return more rows than the loft grid had, so the grid is
  // replaced whole.
  if (sections.onPathCurve) {
    std::vector<Vector3> ring;
    for (int k = 0; k < columns; ++k) ring.push_back(section(k, 0.0f));
    PipeNet net = PipeAlongPathCurve(*path, *sections.first, ring);
    surface->SetGrid(net.rows, columns, std::move(net.points));
  } else {
    const int rows = surface->rows;
    for (int i = 0; i < rows; ++i) {
      // Row i blends at t = i / (rows - 1): with 5 rows, that gives 0, 0.25, 0.5, 0.75, 1.
      const float t = static_cast<float>(i) / static_cast<float>(rows - 1);
      for (int k = 0; k < columns; ++k) surface->points[i * columns + k] = section(k, t);
    }
    PlaceSectionsAlongPath(columns, rows, path->closed, surface->points.data(), path->points.data());
  }
  ApplyOrientationRule(*surface);
  CSurfaceObject* added = AddObject(surface, 1);
  // The path is removed only when the surface was added, so a failed add keeps it.
  if (added != nullptr) RemoveSourceObject(path);
  return added;
}

void PipeSelectedCurves(const PipeSections& sections) {
  SweepReferenceMatrix = MatInverse(GetActiveViewMatrix());
  bool built = false;
  // The build sits left of the ||, so it runs for every curve even after an earlier one succeeded.
  for (CCurveObject* path : SelectedCurves()) built = BuildSurfaceFromTool(sections, path) != nullptr || built;
  if (built) RedrawAllViews();
}

CCurveObject* GetDefaultPipeSection() {
  if (DefaultSection == nullptr) {
    std::vector<Vector3> points;
    for (int k = 0; k < 6; ++k) {
      const double phi = k * std::numbers::pi / 3.0;
      // Six points 60 degrees apart: k = 1 gives (0.6, 1.039, 0).
      points.push_back({static_cast<float>(1.2 * std::cos(phi)), static_cast<float>(1.2 * std::sin(phi)), 0.0f});
    }
    DefaultSection = std::make_unique<CCurveObject>();
    DefaultSection->SetPoints(6, std::move(points));
    DefaultSection->closed = 1;
  }
  return DefaultSection.get();
}

void ForgetDefaultPipeSection() { DefaultSection.reset(); }

void BuildCircularPipes(float radius) {
  PipeSections sections;
  sections.first = sections.second = GetDefaultPipeSection();
  // The section's 1.2 is multiplied by the radius: radius 2 puts the points 2.4 from the centre.
  sections.scale = radius;
  sections.onPathCurve = true;
  PipeSelectedCurves(sections);
}

CPipeSectionPickTool::CPipeSectionPickTool(int mode, int vertical) : CTool(0), mode_(mode), vertical_(vertical) {}

void CPipeSectionPickTool::OnLButtonDown(int, int x, int y) {
  if (count_ >= mode_) return;
  auto* curve = static_cast<CCurveObject*>(PickObjectAt(x, y, kKindCurve, kRed));
  if (curve == nullptr) return;
  // A second section must match the first's layout; a mismatch is refused without counting the
  // click.
  if (count_ == 1 && !SameCurveLayout(*curve, *sections_.first)) {
    ShowMessageBox(GetLocalizedString(kSectionMismatchMessage));
    return;
  }
  (count_ == 0 ? sections_.first : sections_.second) = curve;
  ++count_;
  const Vector3 normal = ComputePolygonNormal(curve->PointCount(), curve->points.data());
  sections_.axes = SectionAxes(DominantAxis(normal), vertical_);
}

void CPipeSectionPickTool::OnLButtonUp(int, int, int) {
  if (count_ < mode_) return;
  // With one section both ends are the same curve, so the blend along the path is constant.
  if (mode_ == 1) sections_.second = sections_.first;
  PipeSelectedCurves(sections_);
  TakeSecondaryTool();
}

void DoPipeSurface(int mode, int vertical, float radius) {
  if (mode == 3) {
    BuildCircularPipes(radius);
    return;
  }
  if (mode != 1 && mode != 2) return;
  StartDefaultTool<CPipeSectionPickTool>(kPickSectionPrompt, mode, vertical);
}
