/*
 * Writes a height grid as a triangle mesh through the selected mesh writer. The grid holds a top
 * layer of values followed by a bottom layer of the same size. Each cell of four neighbouring
 * samples gets facets chosen by which of its corners are solid: caps on top and bottom, plus walls
 * where corners drop out. WriteHeightGridMesh maps samples through the inverse matrix directly,
 * while WriteHeightGridMeshB reads the mapped z as a radius about the y axis, one column per
 * angular bin, and wraps the last bin onto the first. When fewer rows were sampled than the grid
 * holds, the file is ended as cancelled and reported instead of committed.
 */
#include "manufacturing/height_grid_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>

#include "exchange/mesh_writers.h"
#include "exchange/output_file.h"
#include "services/cancelled_output.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

namespace {

constexpr int kRowsUpToString = 10176;  // "the rows up to y = %s mm"

// Corners are numbered in mask-bit order: 0 at (j, i), 1 at (j + 1, i), 2 at (j, i + 1), 3 at (j +
// 1, i + 1); top picks the top layer, otherwise the bottom.
constexpr CellVertex At{0, true}, Bt{1, true}, Ct{2, true}, Dt{3, true};
constexpr CellVertex Ab{0, false}, Bb{1, false}, Cb{2, false}, Db{3, false};

// All four corners solid: two top triangles, and two bottom ones wound the other way, so the two
// caps face apart.
constexpr CellFacet kFour[] = {{At, Bt, Ct}, {Ct, Bt, Dt}, {Ab, Cb, Bb}, {Cb, Db, Bb}};
// Three corners solid: the top and bottom triangle of those three, and a wall along the diagonal
// that cuts off the missing corner.
constexpr CellFacet kNoA[] = {{Ct, Bt, Dt}, {Cb, Db, Bb}, {Ct, Cb, Bt}, {Cb, Bb, Bt}};
constexpr CellFacet kNoB[] = {{At, Dt, Ct}, {Ab, Cb, Db}, {At, Ab, Dt}, {Ab, Db, Dt}};
constexpr CellFacet kNoC[] = {{At, Bt, Dt}, {Ab, Db, Bb}, {At, Dt, Ab}, {Ab, Dt, Db}};
constexpr CellFacet kNoD[] = {{At, Bt, Ct}, {Ab, Cb, Bb}, {Ct, Bt, Cb}, {Cb, Bt, Bb}};
// Two corners solid along one side: only the wall between top and bottom on that edge.
constexpr CellFacet kAB[] = {{At, Bt, Ab}, {Ab, Bt, Bb}};
constexpr CellFacet kCD[] = {{Dt, Ct, Db}, {Db, Ct, Cb}};
constexpr CellFacet kAC[] = {{Ct, At, Cb}, {Cb, At, Ab}};
constexpr CellFacet kBD[] = {{Bt, Dt, Bb}, {Bb, Dt, Db}};

// Writes every cell's facets; corner(column, row, top) gives a corner's point and solid(column,
// row) whether it counts.
template <class Corner, class Solid>
bool WriteBand(const std::string& path, int cellColumns, int rows, int rowsSampled, int format, Corner corner,
               Solid solid) {
  SelectMeshWriter(format);
  MeshWriter& writer = CurrentMeshWriter();
  bool written = MeshOutputFile.Open(path);
  if (written) {
    writer.BeginFile();
    // Cells span rows i and i + 1, giving rows - 1 rows of cells; cellColumns is the number of
    // cells across, set by the caller.
    for (int i = 0; i + 1 < rows; ++i) {
      for (int j = 0; j < cellColumns; ++j) {
        const int columns[4] = {j, j + 1, j, j + 1};
        const int cellRows[4] = {i, i, i + 1, i + 1};
        int mask = 0;
        // Corner k sets bit k: with A and B solid and C and D not, the mask is 3, and only the
        // wall on edge AB is written.
        for (int k = 0; k < 4; ++k) mask |= solid(columns[k], cellRows[k]) ? 1 << k : 0;
        for (const CellFacet& facet : CellFacets(mask)) {
          Vector3 v[3];
          for (int k = 0; k < 3; ++k) {
            const CellVertex& c = facet[static_cast<std::size_t>(k)];
            v[k] = corner(columns[c.corner], cellRows[c.corner], c.top);
          }
          writer.WriteFacet(v[0], v[1], v[2]);
        }
      }
    }
    writer.EndFile();
    // Fewer sampled rows than grid rows ends the file as cancelled and returns false, reporting
    // the y reached: that of the top corner of column 0 in the last sampled row, or in row 0 when
    // none was sampled.
    if (rowsSampled < rows) {
      char top[32];
      std::snprintf(top, sizeof top, "%.2f", static_cast<double>(corner(0, std::max(rowsSampled - 1, 0), true).y));
      ReportCancelledOutput(path, MeshOutputFile.EndCancelled(true),
                            FillStringArguments(GetLocalizedString(kRowsUpToString), {top}));
      return false;
    }
    written = MeshOutputFile.Commit();
  }
  // Covers both a failed open and a failed commit; a cancelled band has already been reported and
  // returned.
  if (!written) ShowFileMessage(kCannotWriteMessage, path);
  return written;
}

}  // namespace

std::span<const CellFacet> CellFacets(int mask) {
  switch (mask) {
    case 15:
      return kFour;
    case 14:
      return kNoA;
    case 13:
      return kNoB;
    case 11:
      return kNoC;
    case 7:
      return kNoD;
    case 3:
      return kAB;
    case 12:
      return kCD;
    case 5:
      return kAC;
    case 10:
      return kBD;
    // Diagonal pairs (masks 6 and 9), single corners and empty cells write nothing.
    default:
      return {};
  }
}

bool WriteHeightGridMesh(const std::string& path, int columns, int rows, int rowsSampled, const float* grid,
                         const Matrix4& inverse, int format) {
  // The bottom layer starts cells values after the top one, so adding cells reads the bottom
  // sample under the same column and row.
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  const auto at = [&](int j, int i, bool top) {
    const std::size_t index = static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) +
                              static_cast<std::size_t>(j) + (top ? 0 : cells);
    return TransformPoint({static_cast<float>(j), static_cast<float>(i), grid[index]}, inverse);
  };
  // columns samples make columns - 1 cells across; a sample counts as solid where its top, once
  // transformed, has z above -10000.
  return WriteBand(path, columns - 1, rows, rowsSampled, format, at,
                   [&](int j, int i) { return at(j, i, true).z > -10000.0f; });
}

bool WriteHeightGridMeshB(const std::string& path, int bins, int rows, int rowsSampled, const float* grid,
                          const Matrix4& inverse, float anglePerBin, int format) {
  const std::size_t cells = static_cast<std::size_t>(bins) * static_cast<std::size_t>(rows);
  const auto radius = [&](int j, int i, bool outer) {
    // j % bins wraps the cell past the last bin onto bin 0, which closes the ring of bins.
    const std::size_t index = static_cast<std::size_t>(i) * static_cast<std::size_t>(bins) +
                              static_cast<std::size_t>(j % bins) + (outer ? 0 : cells);
    return TransformPoint({static_cast<float>(j % bins), static_cast<float>(i), grid[index]}, inverse);
  };
  // The mapped z becomes a radius at angle bin × anglePerBin about the y axis: radius 2 at angle 0
  // gives (0, y, 2).
  const auto at = [&](int j, int i, bool outer) {
    const Vector3 p = radius(j, i, outer);
    const float theta = static_cast<float>(j % bins) * anglePerBin;
    return Vector3{p.z * std::sin(theta), p.y, p.z * std::cos(theta)};
  };
  // Where the section holds the axis (inner radius 0) every bin is solid, its ray leaving the
  // section at whatever radius: a row of solid wedges joined only at the axis would meet its
  // neighbours along the axis in more than two facets.
  const auto sampled = [&](int j, int i) {
    // A bin counts where its outer radius exceeds 0.01 or its inner radius is exactly 0; the row
    // test comes first, so the neighbour checks below can ask for rows -1 and rows without reading
    // past the grid.
    return i >= 0 && i < rows && (radius(j, i, true).z > 0.01f || radius(j, i, false).z == 0.0f);
  };
  // The shell runs from row to row: a bin solid in one row alone encloses nothing, and would be
  // written as a sheet whose two sides share every edge.
  return WriteBand(path, bins, rows, rowsSampled, format, at,
                   [&](int j, int i) { return sampled(j, i) && (sampled(j, i - 1) || sampled(j, i + 1)); });
}
