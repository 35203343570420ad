#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gem_scene.h"
#include "kernel/curve_object.h"
#include "modelling/selection_commands.h"
#include "process_memory.h"
#include "scene/scene.h"
#include "scene/undo_history.h"
#include "scene/viewport.h"

namespace {

// A document of one 800 x 600 view, so deleting marks its dirty rectangle.
class OneViewDocument : public CUndoHistory {
 public:
  CViewport* NextView() override {
    if (!walked_) {
      walked_ = true;
      return view;
    }
    walked_ = false;
    return nullptr;
  }
  CViewport* view = nullptr;

 private:
  bool walked_ = false;
};

// Edit > Delete of 10,000 selected curves: the records, the running box and the dirty rectangle.
void BM_DeleteSelection(benchmark::State& state) {
  OneViewDocument document;
  CViewport view;
  view.SetSize(800, 600);
  view.documentHistory = &document;
  document.view = &view;
  SetActiveView(&view);
  std::vector<CGeomObject*> objects;
  for (int i = 0; i < 10000; ++i) {
    auto curve = std::make_unique<CCurveObject>();
    const float x = static_cast<float>(i % 100);
    const float y = static_cast<float>(i / 100);
    curve->SetPoints(3, {{x, y, 0}, {x + 0.5f, y + 0.5f, 0}, {x + 1, y, 0}});
    objects.push_back(AddObject(curve, 1));
  }
  for (auto _ : state) {
    state.PauseTiming();
    document.Clear();
    for (CGeomObject* object : objects) object->ObjectState = kStateSelected;
    state.ResumeTiming();
    DoDelete();
  }
  int deleted = 0;
  for (const CGeomObject* object : objects) deleted += object->ObjectState == -1 ? 1 : 0;
  state.counters["deleted"] = deleted;
  ResetScene();
}
BENCHMARK(BM_DeleteSelection)->Unit(benchmark::kMillisecond);

// Select All, then Delete, of a gem and a shown mesh of 2,000,000 facets, each timed alone;
// held_MB is the heap their records hold.
void BM_SelectionBesideMesh(benchmark::State& state, int selectedState, void (*command)()) {
  GemScene scene(2000000, 0);
  double held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.document.Clear();
    scene.mesh->ObjectState = scene.gem->ObjectState = selectedState;
    const double before = HeapMegabytesInUse();
    state.ResumeTiming();
    command();
    state.PauseTiming();
    held = HeapMegabytesInUse() - before;
    state.ResumeTiming();
  }
  state.counters["held_MB"] = held;
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK_CAPTURE(BM_SelectionBesideMesh, SelectAll, kStateShown, &DoSelectAll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SelectionBesideMesh, Delete, kStateSelected, &DoDelete)->Unit(benchmark::kMicrosecond);

}  // namespace
