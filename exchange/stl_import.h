#pragma once

#include <string>

#include "exchange/import_result.h"

// Reads an STL file, ASCII or binary, into one new smooth-shaded triangle mesh, selected on the
// current layer, whose equal vertices are merged. The first 128 bytes decide the format: a byte of
// 0x80 or above makes the file binary, unless it begins with "solid" (after blanks, in any case)
// and its facet count does not fit its size, as an ASCII file whose solid name is UTF-8 text does.
// A binary count of 0 adds nothing, and so does a file without a complete facet. An ASCII file
// gives the facets of every solid it holds, one after another, its numbers read whole. Facets that
// are incomplete or have a coordinate that is not finite, or damaged ("1,5", "2mm"), are left out,
// and counted with the facets the file claims but does not hold; damaged coordinates are counted
// as damaged values.
ImportResult StlImport(const std::string& path);
