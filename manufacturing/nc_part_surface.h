#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct RenderSolid;

// The part's surface as a tool meets it: the triangles of the engine's solids in millimetres,
// and the rims where the solids of a group that cuts or intersects cross one another. Outside
// such groups every triangle is the part's surface, for a tool resting on a union rests on the
// highest of its solids; inside them a point of a solid's surface is the part's only where that
// solid decides whether the point is in the group, which the other solids' triangles tell.
class NcPartSurface {
 public:
  using Point = std::array<double, 3>;

  struct Triangle {
    Point corner[3];
    int solid;
  };
  // A segment along which two solids' surfaces cross.
  struct Rim {
    Point end[2];
    int solids[2];
  };

  // part as the tree placed it, x and y in grid steps; heights as they are.
  NcPartSurface(const RenderSolid& part, double xStep, double yStep);

  const std::vector<Triangle>& triangles() const { return triangles_; }
  const std::vector<Rim>& rims() const { return rims_; }

  // Whether solid's triangles can hold points that are not the part's surface.
  bool Clipped(int solid) const { return solids_[static_cast<std::size_t>(solid)].group >= 0; }
  // Whether the point p of the surface of solid is the part's surface.
  bool Shows(int solid, const Point& p) const;
  // Whether the point p of a rim is the part's surface.
  bool ShowsRim(const Rim& rim, const Point& p) const;

 private:
  struct Node {
    std::uint8_t operation = 0;
    std::vector<int> children;
    int solid = -1;
  };
  // The triangles of one closed solid, found by cells of its plan.
  struct Solid {
    int group = -1;  // the root node of its group that cuts or intersects, -1 outside any
    std::size_t first = 0;
    std::size_t end = 0;
    Point low{}, high{};
    int cellsX = 0, cellsY = 0;
    double cellX = 1, cellY = 1;
    std::vector<std::vector<std::uint32_t>> cells;
  };
  // Up to two solids whose membership is given rather than found.
  struct Given {
    int solid[2] = {-1, -1};
    bool inside[2] = {false, false};
  };

  int Add(const RenderSolid& node, int group, double xStep, double yStep);
  void Gather(const RenderSolid& node, double xStep, double yStep);
  void IndexSolid(Solid& solid);
  void AddRims(int group);
  void Leaves(int node, std::vector<int>* solids) const;
  bool Inside(int node, const Point& p, const Given& given) const;
  bool Contains(int solid, const Point& p) const;

  std::vector<Triangle> triangles_;
  std::vector<Rim> rims_;
  std::vector<Node> nodes_;
  std::vector<Solid> solids_;
};
