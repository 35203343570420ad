#pragma once

#include <array>

#include "kernel/vector3.h"

// The rule every triangle writer keeps. A facet is left out only when two of its corners are one
// point as the file holds them: its other two edges then run along each other both ways, so its
// neighbours still close without it. Every other facet is written, however small or thin, since a
// closed solid's file would open without it.

// A point as a file holds it: the values its reader reads back. The writers write no negative
// zero: a reader that compares bytes would take -0 and 0 for two points where one that compares
// numbers finds one, and they would disagree on which facets close.
using WrittenPoint = std::array<double, 3>;

bool CornersCoincide(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c);

// The unit normal of the corners as written, computed in double: a facet far below a float's
// precision still has its direction; zero where even that has none.
Vector3 WrittenNormal(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c);
