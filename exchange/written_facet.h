#pragma once

#include <array>

#include "kernel/vector3.h"

// The rule every triangle writer keeps. A facet is left out only when two of its corners are one
// point as the file holds them: its other two edges then run along each other both ways, so its
// neighbours still close without it. Every other facet is written, however small or thin, since a
// closed solid's file would open without it.

// A point as a file holds it: numbers equal exactly where the file's numbers are (the floats of a
// binary file, a text's thousandths). The writers write no negative zero: a reader that compares
// bytes would take -0 and 0 for two points where one that compares numbers finds one, and they
// would disagree on which facets close.
using WrittenPoint = std::array<double, 3>;

bool CornersCoincide(const WrittenPoint& a, const WrittenPoint& b, const WrittenPoint& c);

// The facet's unit normal: the float cross product of its edges, normalised, as the files have
// always had it; where that is too short for a float to give a direction (a facet far below the
// design's size), computed in double; zero where even that has none.
Vector3 FacetNormal(Vector3 a, Vector3 b, Vector3 c);
