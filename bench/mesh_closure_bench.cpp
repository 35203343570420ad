#include <benchmark/benchmark.h>

#include <memory>

#include "exchange_files.h"
#include "kernel/mesh_closure.h"

namespace {

// The check that comes before each volume and weight, on the torus of a million triangles: its
// seam meets only within rounding, so the search for near points runs too, as it does for every
// mesh with a hole (arg 1: one triangle taken out).
void BM_MeshIsClosed(benchmark::State& state) {
  const std::unique_ptr<CMeshObject> torus = BenchTorus();
  if (state.range(0) != 0) {
    torus->faceSizes.pop_back();
    torus->faceIndices.resize(torus->faceIndices.size() - 3);
  }
  bool closed = false;
  for (auto _ : state) closed = MeshIsClosed(*torus);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(torus->FaceCount()));
  state.counters["closed"] = closed ? 1 : 0;
}
BENCHMARK(BM_MeshIsClosed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
