#pragma once

#include <string_view>

// The formats of File > Import and Export that a file's name extension can name.
enum class ExchangeFormat { kNone, kDxf, kIges, kStl, kViewer };

// The format the extension of the file's name names, in upper or lower case alike: "dxf", "igs"
// or "iges", "stl", "lxv"; kNone for any other extension and for a name without one.
ExchangeFormat FormatNamedBy(std::string_view path);
