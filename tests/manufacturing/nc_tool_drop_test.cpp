#include "manufacturing/nc_tool_drop.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "manufacturing/nc_part_surface.h"
#include "manufacturing/nc_passes.h"
#include "manufacturing/nc_tool_compensation.h"
#include "render/render_node.h"
#include "render/render_tree_solids.h"
#include "tool_gouge.h"

namespace {

constexpr double kStep = 0.1;
constexpr int kCells = 61;
constexpr float kFloor = -100.0f;

using Corners = std::array<std::array<double, 3>, 3>;

// A closed prism, outward, over a seeded star outline around (cx, cy) (concave at some corners,
// its walls anywhere between the grid's lines) from z0 up to a top slanted across it.
std::vector<Corners> StarPrism(std::mt19937& random, double cx, double cy, double size, double z0) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = 3 + static_cast<int>(unit(random) * 6);
  const double slopeX = unit(random) - 0.5, slopeY = unit(random) - 0.5, height = 0.5 + unit(random);
  std::vector<std::array<double, 3>> low, high;
  for (int i = 0; i < n; ++i) {
    const double angle = (i + 0.2 + 0.6 * unit(random)) * 6.283185307179586 / n;
    const double radius = size * (0.4 + 0.6 * unit(random));
    const double x = cx + radius * std::cos(angle), y = cy + radius * std::sin(angle);
    low.push_back({x, y, z0});
    high.push_back({x, y, z0 + height + slopeX * (x - cx) + slopeY * (y - cy)});
  }
  const std::array<double, 3> bottom{cx, cy, z0}, top{cx, cy, z0 + height};
  std::vector<Corners> triangles;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    triangles.push_back({bottom, low[j], low[i]});
    triangles.push_back({top, high[i], high[j]});
    triangles.push_back({low[i], low[j], high[j]});
    triangles.push_back({low[i], high[j], high[i]});
  }
  return triangles;
}

// A closed box, outward.
std::vector<Corners> Box(std::array<double, 3> lo, std::array<double, 3> hi) {
  const auto p = [&](int i) {
    return std::array<double, 3>{(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
  };
  static constexpr int kQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  std::vector<Corners> triangles;
  for (const auto& q : kQuads) {
    triangles.push_back({p(q[0]), p(q[1]), p(q[2])});
    triangles.push_back({p(q[0]), p(q[2]), p(q[3])});
  }
  return triangles;
}

// A primitive of the solid in the grid's pixels, as the engine's tree holds it, and the same
// triangles back in millimetres for the check.
RenderSolid Primitive(const std::vector<Corners>& triangles, std::vector<GougeTriangle>* reference) {
  RenderSolid solid;
  solid.operation = CRenderNode::kPrimitive;
  for (const Corners& t : triangles) {
    std::array<Vector3, 3> placed;
    GougeTriangle back;
    double* const corners[3] = {back.a, back.b, back.c};
    for (int k = 0; k < 3; ++k) {
      placed[k] = Vector3(static_cast<float>(t[k][0] / kStep), static_cast<float>(t[k][1] / kStep),
                          static_cast<float>(t[k][2]));
      corners[k][0] = placed[k].x * kStep;
      corners[k][1] = placed[k].y * kStep;
      corners[k][2] = placed[k].z;
    }
    solid.triangles.push_back(placed);
    reference->push_back(back);
  }
  return solid;
}

RenderSolid Group(std::uint8_t operation, std::vector<RenderSolid> children) {
  RenderSolid group;
  group.operation = operation;
  group.children = std::move(children);
  return group;
}

struct ToolCase {
  const char* name;
  int tool;
  float radius;
  float offset;
};

constexpr ToolCase kTools[] = {{"ball", kNcBallPoint, 0.5f, 0.0f},
                               {"flat", kNcFlatEnd, 0.5f, 0.0f},
                               {"ball offset out", kNcBallPoint, 0.5f, 0.15f},
                               {"ball offset in", kNcBallPoint, 0.5f, -0.2f}};

// The tool lowered onto every point of a grid of kCells a side standing at the floor.
NcJob DroppedGrid(const NcPartSurface& surface, const ToolCase& tool) {
  NcJob job;
  job.rows = job.columns = kCells;
  job.xStep = job.yStep = static_cast<float>(kStep);
  job.grid.assign(static_cast<std::size_t>(kCells) * kCells, kFloor);
  NcDropTool(job, surface, tool.tool, tool.radius, tool.offset);
  return job;
}

// Every cell of the grid holds where the tool lowered onto its point first touches the part, as
// the double-precision check finds it (the height of the tool that reaches nothing), or the floor
// where nothing lies within its reach.
void ExpectDropsOnto(const RenderSolid& solid, const GougePart& part) {
  const NcPartSurface surface(solid, kStep, kStep);
  for (const ToolCase& tool : kTools) {
    SCOPED_TRACE(tool.name);
    const NcJob job = DroppedGrid(surface, tool);
    ToolGouge check(part, tool.tool == kNcBallPoint, double(tool.radius) + tool.offset);
    int wrong = 0;
    for (int row = 0; row < kCells; ++row) {
      for (int column = 0; column < kCells; ++column) {
        const double height = check.DropHeight(column * kStep, row * kStep);
        const double expected = std::isfinite(height) ? height + tool.offset : kFloor;
        const float got = job.grid[static_cast<std::size_t>(row) * kCells + column];
        if (std::fabs(got - expected) <= 2e-5) continue;
        if (++wrong <= 5) ADD_FAILURE() << "x " << column * kStep << " y " << row * kStep << ": " << got << " for " << expected;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct Design {
  RenderSolid solid;
  GougePart part;
};

// Seeded unions of star prisms, concave ones among them, standing in and beside each other, and
// boxes, their walls and corners anywhere between the grid's lines and beyond its edges.
std::vector<Design> SeededUnions() {
  std::mt19937 random(57);
  std::uniform_real_distribution<double> place(-0.5, 6.5), size(0.3, 2.0), base(-1.0, 0.5);
  std::vector<Design> designs(6);
  for (Design& design : designs) {
    std::vector<RenderSolid> solids;
    for (int i = 0; i < 5; ++i) {
      solids.push_back(
          Primitive(StarPrism(random, place(random), place(random), size(random), base(random)), &design.part.solids));
    }
    const double x = place(random), y = place(random);
    solids.push_back(
        Primitive(Box({x, y, -1}, {x + size(random), y + size(random), 0.2 + size(random)}), &design.part.solids));
    design.solid = Group(CRenderNode::kUnion, std::move(solids));
  }
  return designs;
}

TEST(NcToolDropTest, TheToolRestsOnTheHighestPointOfAUnionWithinItsReach) {
  const std::vector<Design> designs = SeededUnions();
  for (std::size_t design = 0; design < designs.size(); ++design) {
    SCOPED_TRACE(design);
    ExpectDropsOnto(designs[design].solid, designs[design].part);
  }
}

// The largest of a concave function over [low, high], by golden sections down to 1e-9.
template <class F>
double ConcaveMax(double low, double high, const F& f) {
  const double g = 0.6180339887498949;
  double c = high - g * (high - low), d = low + g * (high - low);
  double fc = f(c), fd = f(d), best = std::max({f(low), f(high), fc, fd});
  while (high - low > 1e-9) {
    if (fc >= fd) {
      high = d, d = c, fd = fc, c = high - g * (high - low), fc = f(c);
    } else {
      low = c, c = d, fc = fd, d = low + g * (high - low), fd = f(d);
    }
    best = std::max({best, fc, fd});
  }
  return best;
}

// How far the part lies inside the tool with its tip at (x, y, tip), by no contact formula: the
// largest over the triangles of a depth that is concave on each, found by nested golden sections.
// For a ball the depth of a point is the radius less its distance from the ball's centre line
// upwards; for a flat end the less of its distance inside the cylinder's side and above its end.
// 0 when the tool touches the part, negative when it stands clear of it.
double DepthInside(const std::vector<GougeTriangle>& triangles, bool ball, double r, double x, double y, double tip) {
  double deepest = -std::numeric_limits<double>::infinity();
  for (const GougeTriangle& t : triangles) {
    // Beyond the tool's side every point lies outside it.
    const double dx = std::max({0.0, std::min({t.a[0], t.b[0], t.c[0]}) - x, x - std::max({t.a[0], t.b[0], t.c[0]})});
    const double dy = std::max({0.0, std::min({t.a[1], t.b[1], t.c[1]}) - y, y - std::max({t.a[1], t.b[1], t.c[1]})});
    if (dx * dx + dy * dy > r * r) continue;
    const auto depth = [&](double u, double v) {
      const double q[3] = {t.a[0] + u * (t.b[0] - t.a[0]) + v * (t.c[0] - t.a[0]),
                           t.a[1] + u * (t.b[1] - t.a[1]) + v * (t.c[1] - t.a[1]),
                           t.a[2] + u * (t.b[2] - t.a[2]) + v * (t.c[2] - t.a[2])};
      const double across = std::hypot(q[0] - x, q[1] - y);
      if (!ball) return std::min(r - across, q[2] - tip);
      return r - (q[2] >= tip + r ? across : std::hypot(across, q[2] - tip - r));
    };
    deepest = std::max(deepest, ConcaveMax(0, 1, [&](double u) {
                         return ConcaveMax(0, 1 - u, [&](double v) { return depth(u, v); });
                       }));
  }
  return deepest;
}

// At seeded points of the grid, the tool lowered onto the unions touches them without entering
// them, as a search for the deepest point of the part inside the tool finds: independent of how
// the lowering, or the check above, finds the contacts of vertices, edges and faces.
TEST(NcToolDropTest, TheLoweredToolTouchesThePartAndEntersItNowhere) {
  const std::vector<Design> designs = SeededUnions();
  std::mt19937 random(5757);
  std::uniform_int_distribution<int> cell(0, kCells * kCells - 1);
  for (std::size_t design = 0; design < designs.size(); ++design) {
    SCOPED_TRACE(design);
    const NcPartSurface surface(designs[design].solid, kStep, kStep);
    for (const ToolCase& tool : kTools) {
      SCOPED_TRACE(tool.name);
      const NcJob job = DroppedGrid(surface, tool);
      const bool ball = tool.tool == kNcBallPoint;
      const double r = double(tool.radius) + (ball ? tool.offset : 0.0);
      for (int k = 0; k < 40; ++k) {
        const int at = cell(random);
        const double x = at % kCells * kStep, y = at / kCells * kStep;
        const double tip = job.grid[static_cast<std::size_t>(at)] - (ball ? tool.offset : 0.0f);
        const double depth = DepthInside(designs[design].part.solids, ball, r, x, y, tip);
        if (job.grid[static_cast<std::size_t>(at)] == kFloor) {
          EXPECT_LT(depth, 0) << x << ", " << y;
        } else {
          EXPECT_NEAR(depth, 0, 2e-5) << x << ", " << y;
        }
      }
    }
  }
}

// Seeded channels and pockets cut into slanted prisms: the tool rests on the cut solid, down in
// a channel wider than itself and on its rims where it is narrower, never on the material taken
// out; beside the group a solid of its own.
TEST(NcToolDropTest, TheToolRestsOnWhatACutLeaves) {
  std::mt19937 random(58);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int design = 0; design < 6; ++design) {
    SCOPED_TRACE(design);
    GougePart part;
    RenderSolid body = Primitive(StarPrism(random, 3, 3, 3.5, -1), &part.body);
    const double width = 0.4 + 1.4 * unit(random), from = 1 + 3 * unit(random);
    part.cutters.resize(2);
    RenderSolid channel = Primitive(Box({-1, from, -0.2 + unit(random)}, {7, from + width, 3}), &part.cutters[0]);
    const double x = 1 + 3 * unit(random), y = 1 + 3 * unit(random);
    RenderSolid pocket = Primitive(StarPrism(random, x, y, 0.3 + unit(random), 0.2 * unit(random)), &part.cutters[1]);
    RenderSolid beside = Primitive(Box({5.23, 5.17, -1}, {5.91, 5.87, 0.61}), &part.solids);
    ExpectDropsOnto(Group(CRenderNode::kUnion,
                          {Group(CRenderNode::kSubtraction,
                                 {std::move(body), Group(CRenderNode::kUnion, {std::move(channel), std::move(pocket)})}),
                           std::move(beside)}),
                    part);
  }
}

TEST(NcToolDropTest, OnlyBallsAndPlainFlatEndsAreLowered) {
  EXPECT_TRUE(NcToolDrops(kNcBallPoint, 0.5f, 0.0f));
  EXPECT_TRUE(NcToolDrops(kNcBallPoint, 0.5f, -0.4f));
  EXPECT_FALSE(NcToolDrops(kNcBallPoint, 0.5f, -0.5f));
  EXPECT_TRUE(NcToolDrops(kNcFlatEnd, 0.5f, 0.0f));
  EXPECT_FALSE(NcToolDrops(kNcFlatEnd, 0.5f, 0.1f));
  EXPECT_FALSE(NcToolDrops(kNcFlatEnd, 0.0f, 0.0f));
  EXPECT_FALSE(NcToolDrops(kNcConical, 0.5f, 0.0f));
}

}  // namespace
