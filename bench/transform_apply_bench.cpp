#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gem_scene.h"
#include "grid_mesh.h"
#include "kernel/curve_object.h"
#include "kernel/mesh_object.h"
#include "process_memory.h"
#include "scene/scene.h"
#include "scene/transform_apply.h"
#include "scene/undo_history.h"
#include "scene/viewport.h"

namespace {

// Steps of a Move drag along x: each takes back the application before it, then records and
// applies its own, as the tool does on every mouse move.
void RunMoveDragSteps(benchmark::State& state) {
  BeginUndoStep();
  Matrix4 step = kIdentityMatrix;
  for (auto _ : state) {
    step[12] += 1.0f;
    UndoOpenStep();
    BeginUndoStep();
    ApplyTransformToObjects(kReferenceWorldOrigin, step, 0);
  }
}

// One step of a Move drag: the previous application undone, the new one recorded and applied to
// a selected 200k-face mesh and 500 selected curves.
void BM_AppliedMoveStep(benchmark::State& state) {
  CUndoHistory document;
  CViewport view;
  view.documentHistory = &document;
  SetActiveView(&view);
  std::unique_ptr<CMeshObject> mesh = GridMesh(316, 316);
  AddObject(mesh, 1);
  for (int k = 0; k < 500; ++k) {
    std::vector<Vector3> points;
    for (int i = 0; i < 20; ++i) points.push_back({static_cast<float>(i), static_cast<float>(k), 0});
    auto curve = std::make_unique<CCurveObject>();
    curve->SetPoints(static_cast<int>(points.size()), points);
    AddObject(curve, 1);
  }
  RunMoveDragSteps(state);
  ResetScene();
}
BENCHMARK(BM_AppliedMoveStep)->Unit(benchmark::kMillisecond);

// One step of a Move drag of one gem beside a shown, unselected mesh of range(0) facets.
void BM_GemMoveStepBesideMesh(benchmark::State& state) {
  GemScene scene(static_cast<int>(state.range(0)), 0);
  RunMoveDragSteps(state);
  state.counters["facets"] = scene.Facets();
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_GemMoveStepBesideMesh)->Arg(250000)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

// Moves of one gem, each an undo step of its own, with range(1) shown gems and a shown mesh of
// range(0) facets beside it; held_MB is the heap the history holds after the last move.
void BM_GemMoves(benchmark::State& state, int moves) {
  GemScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Matrix4 step = kIdentityMatrix;
  step[12] = 0.01f;
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.document.Clear();
    const double before = HeapMegabytesInUse();
    state.ResumeTiming();
    for (int move = 0; move < moves; ++move) {
      BeginUndoStep();
      ApplyTransformToObjects(kReferenceWorldOrigin, step, 0);
    }
    state.PauseTiming();
    held = HeapMegabytesInUse() - before;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * moves);
  state.counters["held_MB"] = held;
  state.counters["rss_MB"] = ResidentMegabytes();
}
// As many moves as the history can undo, beside a mesh of a million facets.
BENCHMARK_CAPTURE(BM_GemMoves, 127, 127)->Args({1000000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GemMoves, 100, 100)->Args({0, 1600})->Unit(benchmark::kMillisecond);

}  // namespace
