// The one-side STL samplers on the benchmark ring (its axis along y) and the height-grid mesher
// alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/visible_bounds.h"
#include "kernel/matrix4.h"
#include "manufacturing/height_grid_mesh.h"
#include "manufacturing/one_side_stl.h"
#include "ring_design.h"

namespace {

using ring_design::RingDesign;

// Falls back to /tmp when TMPDIR is unset, and joins the folder and the name with a slash.
std::string TempPath(const char* name) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr ? folder : "/tmp") + "/" + name;
}

// Rows the sampler scans: the widened y range over the Y resolution.
double SampledRows(float yResolution, float below, float above) {
  Vector3 min;
  Vector3 max;
  GetVisibleBounds(&min, &max);
  // For example, a ring 20 mm tall in y sampled at 0.05 mm, with 0.05 below and 0.05 above, gives
  // (20 + 0.1) / 0.05 = 402 rows.
  return (double(max.y) - min.y + below + above) / yResolution;
}

// Arg: the resolution in hundredths of a mm.
void BM_ThreeAxisRing(benchmark::State& state) {
  RingDesign ring;
  if (!ring.ready()) {
    state.SkipWithError("no gem library built");
    return;
  }
  // Arg 5 gives 0.05 mm and Arg 1 gives 0.01 mm. The value serves both as the sampler's resolution
  // and as the one-step margin in the row and column counts.
  const float r = static_cast<float>(state.range(0)) / 100.0f;
  const std::string path = TempPath("lumidrex_one_side_3axis.stl");
  for (auto _ : state) WriteNcSlices3Axis(path, r, r, 1);
  const double rows = SampledRows(r, r, r);
  Vector3 min;
  Vector3 max;
  GetVisibleBounds(&min, &max);
  // The x extent is widened by one step on each side, plus one column for the far edge: 20 mm at
  // 0.05 gives 20.1 / 0.05 + 1 = 403 columns.
  const double columns = (double(max.x) - min.x + 2 * r) / r + 1;
  state.counters["rows/s"] = benchmark::Counter(rows * double(state.iterations()), benchmark::Counter::kIsRate);
  // A binary STL is an 84-byte header and count followed by 50 bytes per facet, so the facet count
  // comes from the file size alone.
  state.counters["facets"] = double((std::filesystem::file_size(path) - 84) / 50);
  // An estimate at 8 bytes per cell over rows + 1 lines: 403 columns by 403 lines is about 1.3 MB.
  state.counters["grid MB"] = columns * (rows + 1) * 8 / 1e6;
}
BENCHMARK(BM_ThreeAxisRing)->Arg(5)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// 1 degree and 0.05 mm.
void BM_RotaryRing(benchmark::State& state) {
  RingDesign ring;
  if (!ring.ready()) {
    state.SkipWithError("no gem library built");
    return;
  }
  const std::string path = TempPath("lumidrex_one_side_rotary.stl");
  for (auto _ : state) WriteNcSlicesRotary(path, 0.05f, 1.0f, 1);
  // The margins here are uneven: 0.05 mm below and 0.1 mm above the visible y range.
  const double rows = SampledRows(0.05f, 0.05f, 0.1f);
  state.counters["rows/s"] = benchmark::Counter(rows * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["facets"] = double((std::filesystem::file_size(path) - 84) / 50);
}
BENCHMARK(BM_RotaryRing)->Unit(benchmark::kSecond)->Iterations(1);

// A 2000 x 2000 dome written as binary STL.
void BM_WriteHeightGridMesh(benchmark::State& state) {
  constexpr int kSide = 2000;
  const std::size_t cells = std::size_t{kSide} * kSide;
  std::vector<float> grid(2 * cells);
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      const double x = (j - kSide / 2) / double(kSide);
      const double y = (i - kSide / 2) / double(kSide);
      const double top = 0.25 - x * x - y * y;
      const std::size_t index = std::size_t(i) * kSide + std::size_t(j);
      // Heights rise to 0.25 * 2000 = 500 at the centre cell (i = j = 1000) and fall to zero on
      // the circle of radius 0.5 in the unit coordinates. A corner cell such as (0, 0) gives 0.25
      // - 0.25 - 0.25 = -0.25 and takes -1e8 instead.
      grid[index] = top > 0 ? static_cast<float>(top * kSide) : -1e8f;
      grid[cells + index] = 0.0f;
    }
  }
  const std::string path = TempPath("lumidrex_height_grid.stl");
  for (auto _ : state) WriteHeightGridMesh(path, kSide, kSide, kSide, grid.data(), kIdentityMatrix, 1);
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  state.counters["bytes/s"] = benchmark::Counter(bytes * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["facets"] = (bytes - 84) / 50;
}
BENCHMARK(BM_WriteHeightGridMesh)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
