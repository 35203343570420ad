#include "services/file_names.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "platform/common_dialogs.h"
#include "services/ui_utilities.h"

namespace {

// The position of the last '.' among the last four characters of the file's name, or npos. A dot
// of a folder ("my.d/x") is no extension of the file.
std::size_t DotAmongLastFour(std::string_view name) {
  std::size_t pos = name.size();
  for (int characters = 0; characters < 4 && pos > 0; ++characters) {
    do {
      --pos;
    } while (pos > 0 && (static_cast<unsigned char>(name[pos]) & 0xC0) == 0x80);
    if (name[pos] == '/') break;
    if (name[pos] == '.') return pos;
  }
  return std::string_view::npos;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The '|'-separated parts of a filter text.
std::vector<std::string_view> FilterParts(std::string_view filter) {
  std::vector<std::string_view> parts;
  while (!filter.empty()) {
    const std::size_t bar = filter.find('|');
    parts.push_back(filter.substr(0, bar));
    if (bar == std::string_view::npos) break;
    filter.remove_prefix(bar + 1);
  }
  return parts;
}

// Whether the name ends in "." and an extension that a pattern of the filters lists ("*.igs;*.iges"
// lists igs and iges), in either case. Patterns stand at the odd parts.
bool EndsInListedExtension(std::string_view name, const std::vector<std::string_view>& parts) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  for (std::size_t part = 1; part < parts.size(); part += 2) {
    std::string_view patterns = parts[part];
    while (!patterns.empty()) {
      const std::size_t semicolon = patterns.find(';');
      const std::string_view pattern = patterns.substr(0, semicolon);
      if (pattern.size() > 2 && pattern.substr(0, 2) == "*." && pattern.find_first_of("*?", 2) == std::string_view::npos &&
          EqualIgnoringCase(pattern.substr(2), extension)) {
        return true;
      }
      if (semicolon == std::string_view::npos) break;
      patterns.remove_prefix(semicolon + 1);
    }
  }
  return false;
}

// The folder each prompt was last used in, for this run. A prompt is known by its kind and its
// filter text: every prompt of the program has its own pair.
std::map<std::pair<bool, std::string>, std::string>& LastFolders() {
  static std::map<std::pair<bool, std::string>, std::string> folders;
  return folders;
}

// The folder the last prompt of this run was used in, whichever prompt it was, or that of a
// design opened or saved since.
std::string& LastFolderOfAnyPrompt() {
  static std::string folder;
  return folder;
}

// The dialog's own overwrite question sees the name before the filter's extension is added, so
// the question is asked here, of the name that will be written.
bool MayReplace(const std::string& path) {
  std::error_code error;
  // A name the system cannot even look up is for the save to refuse, not for a question.
  if (!std::filesystem::exists(std::filesystem::path(path), error) || error) return true;
  const std::string name = std::filesystem::path(path).filename().string();
  return ShowMessageBox(name + " already exists.\nDo you want to replace it?", ApplicationTitle(), kMessageYesNo) ==
         kAnswerYes;
}

}  // namespace

void NoteDesignFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!folder.empty()) LastFolderOfAnyPrompt() = folder;
}

void ResetFileDialogMemory() {
  LastFolders().clear();
  LastFolderOfAnyPrompt().clear();
}

std::string AddExtensionIfMissing(std::string_view name, std::string_view ext) {
  std::string out(name);
  if (DotAmongLastFour(name) == std::string_view::npos) {
    out += '.';
    out += ext;
  }
  return out;
}

std::string CutShortExtension(std::string_view name) {
  return std::string(name.substr(0, std::min(name.size(), DotAmongLastFour(name))));
}

StrippedName StripExtensionIf(std::string_view name, std::string_view ext) {
  StrippedName result{std::string(name), 1};
  const std::size_t dot = DotAmongLastFour(name);
  if (dot != std::string_view::npos && EqualIgnoringCase(name.substr(dot + 1), ext)) {
    result.name.resize(dot);
    result.comparison = 0;
  }
  return result;
}

std::optional<std::string> FileDialogPrompt(int open, int* filterIndex, std::string_view filter,
                                            std::string_view title, std::string_view defaultName,
                                            std::string_view initialFolder) {
  const std::vector<std::string_view> parts = FilterParts(filter);
  FileDialogRequest request;
  request.open = open != 0;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    request.filters.push_back({std::string(parts[i]), std::string(parts[i + 1])});
  }
  request.title = title;
  request.defaultName = defaultName;
  // A prompt not used yet, with no folder of its own, starts where the program's file dialogs
  // were last used, as every other one does, not in a folder of the system's choosing.
  const auto remembered = LastFolders().find({request.open, std::string(filter)});
  request.initialFolder = remembered != LastFolders().end() ? remembered->second
                          : !initialFolder.empty()         ? std::string(initialFolder)
                                                           : LastFolderOfAnyPrompt();

  for (;;) {
    request.filterIndex = *filterIndex;
    std::optional<FileDialogAnswer> answer = RunFileDialog(request);
    if (!answer) return std::nullopt;
    *filterIndex = answer->filterIndex;
    std::string path = std::move(answer->path);
    // A name chosen to open is the name of a file that is there: it is taken as it is. A name to
    // save that ends in an extension one of the filters lists (".iges") already says its format.
    if (!request.open && DotAmongLastFour(path) == std::string::npos && answer->filterIndex >= 1 &&
        !EndsInListedExtension(path, parts)) {
      // The pattern is the (2 x index)-th part, its first extension the one added; an index without
      // one appends nothing.
      const std::size_t patternPart = 2 * static_cast<std::size_t>(answer->filterIndex) - 1;
      std::string_view pattern = patternPart < parts.size() ? parts[patternPart] : std::string_view();
      pattern = pattern.substr(0, pattern.find(';'));
      if (pattern.size() >= 3 && pattern[2] != '*' && pattern[2] != '?') path += pattern.substr(1);
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) {
      LastFolders()[{request.open, std::string(filter)}] = folder;
      LastFolderOfAnyPrompt() = folder;
    }
    if (request.open || MayReplace(path)) return path;
    // No: back to the dialog, where the user left it.
    request.initialFolder = folder;
    request.defaultName = std::filesystem::path(path).filename().string();
  }
}

std::optional<std::string> BrowseForFolder(std::string_view startFolder) {
  return RunFolderDialog(std::string(startFolder));
}
