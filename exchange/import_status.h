#pragma once

#include <string>

#include "exchange/import_result.h"

// What the status bar says after an import of a file that could be opened, each part in a text of
// the string table, the parts joined by "; ": "Invalid file format!" and the path for a file that
// gave nothing, then what was left out by kind ("3 INSERT and 2 SPLINE entities were not
// imported", "1 damaged value was left out", ...), how far the surfaces lie from the file's when
// beyond the tolerance, and the unit the sizes were converted from. Empty when all came in as
// the file has it.
std::string ImportStatusText(const ImportResult& result, const std::string& path);
