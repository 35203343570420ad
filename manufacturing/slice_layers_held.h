#pragma once

#include <string>

// For the status bar after a cancelled slicing or conversion: what its partial file holds, "the
// layers up to z = 3.20 mm". top is the top of the last layer kept, in the slice file's unit; the
// axis mapping is that of the slice-to-mesh conversion (0 for the slice file itself).
std::string SliceLayersHeld(bool anyLayer, float top, bool inches, int mapping);
