/*
 * Turns the outcome of a cancelled file-writing job into a localized status-bar message that names
 * the file.
 */
#include "services/cancelled_output.h"

#include <filesystem>

#include "services/string_table.h"
#include "services/ui_utilities.h"

void ReportCancelledOutput(const std::string& path, CancelledOutput outcome, std::string_view holds) {
  // The message names only the file, not its folder.
  const std::string name = std::filesystem::path(path).filename().string();
  switch (outcome) {
    case CancelledOutput::kEarlierKept:
      ShowStatusText(FillStringArguments(GetLocalizedString(kCancelledEarlierKeptMessage), {name}));
      break;
    case CancelledOutput::kPartialKept:
      // Only a partial file's message takes holds, as its second argument after the name.
      ShowStatusText(FillStringArguments(GetLocalizedString(kCancelledPartialMessage), {name, holds}));
      break;
    case CancelledOutput::kNothingWritten:
      ShowStatusText(FillStringArguments(GetLocalizedString(kCancelledNothingMessage), {name}));
      break;
  }
}
