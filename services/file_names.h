#pragma once

#include <optional>
#include <string>
#include <string_view>

// The name with "." + ext appended, unless a '.' stands among the last four characters of its file
// name (fewer for a shorter one): ring gives ring.stl, a.b keeps its own, a.b/x gives a.b/x.stl.
std::string AddExtensionIfMissing(std::string_view name, std::string_view ext);

// The name without a '.' among its last four characters and what follows it.
std::string CutShortExtension(std::string_view name);

struct StrippedName {
  std::string name;
  int comparison = 1;  // 0 when the extension matched and was cut
};
// Cuts the extension after a '.' among the last four characters when it equals ext, ignoring
// case. A name without such a '.' keeps everything and compares unequal.
StrippedName StripExtensionIf(std::string_view name, std::string_view ext);

// The system's file dialog, Open when open is non-zero, else Save As. filter lists a description
// and a pattern for each filter, each followed by '|'. filterIndex (1-based) picks the filter
// shown first and receives the one chosen. Open takes the chosen name as it is; Save As gives a
// name without a '.' among its last four characters the chosen filter's extension (*.lyr gives
// .lyr, *.* nothing). None when the user cancels; the filter index then stays. A save asks
// before it replaces an existing file under the final name; No goes back to the dialog. Within a
// run each prompt reopens in the folder it was last used in; initialFolder only serves its first
// use, and without one the first use opens in the folder of the last prompt used.
std::optional<std::string> FileDialogPrompt(int open, int* filterIndex, std::string_view filter,
                                            std::string_view title, std::string_view defaultName,
                                            std::string_view initialFolder = {});

// The system's folder browser, opening in startFolder; the chosen folder as an absolute path, or
// none when the user cancels.
std::optional<std::string> BrowseForFolder(std::string_view startFolder);

// A design was opened or saved at path, by a prompt or by any other way (the command line, a
// drop, the recent files): a prompt not used yet, with no folder of its own, starts beside it.
void NoteDesignFolder(const std::string& path);

// Forgets the folders the prompts were last used in.
void ResetFileDialogMemory();
