#pragma once

#include <string>
#include <string_view>

#include "platform/replacing_file.h"

// How a job that writes a file ended.
enum class OutputEnd { kComplete, kCancelled, kFailed };

// Says in the status bar what a cancelled job left under path: the earlier file, nothing, or a
// partial file holding what holds names ("the layers up to z = 3.20 mm").
void ReportCancelledOutput(const std::string& path, CancelledOutput outcome, std::string_view holds);
