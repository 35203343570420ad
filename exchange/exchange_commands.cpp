#include "exchange/exchange_commands.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "exchange/dxf_import.h"
#include "exchange/dxf_writers.h"
#include "exchange/exchange_formats.h"
#include "exchange/iges_import.h"
#include "exchange/iges_writer.h"
#include "exchange/import_result.h"
#include "exchange/import_status.h"
#include "exchange/output_file.h"
#include "exchange/stl_import.h"
#include "exchange/stl_writers.h"
#include "exchange/triangle_export_walk.h"
#include "platform/program_folder.h"
#include "scene/design_file.h"
#include "scene/scene.h"
#include "services/file_names.h"
#include "services/string_table.h"
#include "services/ui_utilities.h"

int ImportFilterIndex = 1;
int ExportFilterIndex = 1;

namespace {

constexpr char kImportFilter[] = "DXF (*.dxf)|*.dxf|IGES (*.igs;*.iges)|*.igs;*.iges|STL (*.stl)|*.stl|";
constexpr char kExportFilter[] =
    "DXF (*.dxf) 3DFace|*.dxf|DXF (*.dxf) PolyLine|*.dxf|DXF (*.dxf) Curves|*.dxf|IGES (*.igs)|*.igs|"
    "STL (*.stl) ASCII|*.stl|STL (*.stl) Binary|*.stl|Lumidrex Viewer File (*.lxv)|*.lxv|";
// The format each export filter writes, and the filters a name's extension chooses when the
// current filter writes another format: the first DXF one, IGES, binary STL and the viewer file.
constexpr ExchangeFormat kExportFormats[] = {ExchangeFormat::kDxf,  ExchangeFormat::kDxf, ExchangeFormat::kDxf,
                                             ExchangeFormat::kIges, ExchangeFormat::kStl, ExchangeFormat::kStl,
                                             ExchangeFormat::kViewer};
constexpr int kFiltersChosenByExtension[] = {1, 4, 6, 7};
constexpr char kGeometryExchangeFile[] = "lxgeom.dxf";

// A text of a count, in its plural and singular wording.
struct CountedText {
  int many;
  int one;
};
// "%s Boolean groups were written with their cutters as solid metal: ..."
constexpr CountedText kGroupsWithCutters = {10145, 10190};
// "%s Boolean groups were written without their cut: the engraving is not in this file; ..."
constexpr CountedText kGroupsWithoutCut = {10191, 10192};
// "%s were not written: IGES holds surfaces and curves"
constexpr CountedText kLeftOutOfIges = {10193, 10194};
// "Nothing was written: IGES holds surfaces and curves, and the design shows none."
constexpr int kNothingForIgesMessage = 10195;
constexpr CountedText kBlocks = {10196, 10197};
constexpr CountedText kMeshes = {10198, 10199};
constexpr CountedText kGems = {10200, 10201};

using Reader = ImportResult (*)(const std::string&);
using Writer = bool (*)(const CGeomObject*, const std::string&);

// In the order of the dialogs' filters.
constexpr Reader kReaders[] = {&DxfImport, &IgesImport, &StlImport};

// The reader of the format the file's own extension names, else the chosen filter's; null for
// neither.
Reader ImportReader(const std::string& path, int filterIndex) {
  switch (FormatNamedBy(path)) {
    case ExchangeFormat::kDxf:
      return &DxfImport;
    case ExchangeFormat::kIges:
      return &IgesImport;
    case ExchangeFormat::kStl:
      return &StlImport;
    default:
      break;
  }
  return filterIndex >= 1 && filterIndex <= static_cast<int>(std::size(kReaders)) ? kReaders[filterIndex - 1] : nullptr;
}

bool ViewerFileWriter(const CGeomObject* first, const std::string& path) {
  return WriteViewerFile(const_cast<CGeomObject*>(first), path) != 0;
}

std::string Counted(CountedText text, int count, std::string_view argument) {
  return CountedString(text.many, text.one, static_cast<std::size_t>(count), argument);
}
std::string Counted(CountedText text, int count) { return Counted(text, count, std::to_string(count)); }

// What was read whole stays; the status bar says when a file could not be opened, gave nothing,
// left something out, gave surfaces farther from the file's than the tolerance or was converted.
void Import(Reader reader, const std::string& path) {
  ImportResult result;
  {
    const WaitCursor wait;
    result = reader(path);
  }
  if (!result.opened) {
    ShowFileStatus(kCannotOpenMessage, path);
    return;
  }
  const std::string told = ImportStatusText(result, path);
  if (!told.empty()) ShowStatusText(told);
}

// A file that could not be written is named in a message box; the status bar says how the file
// holds the subtraction and intersection groups, as the walk wrote them. False when nothing was
// written.
bool Export(Writer writer, const std::string& path) {
  bool written = false;
  CutGroupsInExport = {};
  {
    const WaitCursor wait;
    written = writer(GetObjectList(), path);
  }
  if (!written) {
    ShowFileMessage(kCannotWriteMessage, path);
    return false;
  }
  std::string told;
  for (const auto& [count, text] : {std::pair{CutGroupsInExport.withCutters, kGroupsWithCutters},
                                    std::pair{CutGroupsInExport.withoutCut, kGroupsWithoutCut}}) {
    if (count == 0) continue;
    if (!told.empty()) told += ". ";
    told += Counted(text, count);
  }
  if (!told.empty()) ShowStatusText(told);
  return true;
}

// IGES carries surfaces and curves: the status bar names by kind and count what the file leaves
// out, and a design with nothing IGES can carry gets a message box and no file.
void ExportIges(const std::string& path) {
  const IgesContents contents = SurveyIges(GetObjectList());
  if (contents.entities == 0) {
    ShowFileMessage(kNothingForIgesMessage, path);
    return;
  }
  if (!Export(&IgesWriter, path)) return;
  std::string leftOut;
  int objects = 0;
  for (const auto& [count, kind] : {std::pair{contents.blocks, kBlocks}, std::pair{contents.meshes, kMeshes},
                                    std::pair{contents.gems, kGems}}) {
    if (count == 0) continue;
    if (!leftOut.empty()) leftOut += ", ";
    leftOut += Counted(kind, count);
    objects += count;
  }
  if (objects > 0) ShowStatusText(Counted(kLeftOutOfIges, objects, leftOut));
}

// The filter of the format the name's extension names: the current one when it writes that format
// or the extension names none, else the one chosen for that format.
int FilterOfName(const std::string& path, int current) {
  const ExchangeFormat named = FormatNamedBy(path);
  const bool known = current >= 1 && current <= static_cast<int>(std::size(kExportFormats));
  if (named == ExchangeFormat::kNone || (known && kExportFormats[current - 1] == named)) return current;
  for (const int filter : kFiltersChosenByExtension) {
    if (kExportFormats[filter - 1] == named) return filter;
  }
  return current;
}

template <Writer writer>
void ExportWith(const std::string& path) {
  Export(writer, path);
}

// In the order of the export dialog's filters.
using Exporter = void (*)(const std::string&);
constexpr Exporter kExporters[] = {&ExportWith<&Dxf3DFaceWriter>, &ExportWith<&DxfPolylineWriter>,
                                   &ExportWith<&DxfCurvesWriter>, &ExportIges,
                                   &ExportWith<&StlAsciiWriter>,  &ExportWith<&StlBinaryWriter>,
                                   &ExportWith<&ViewerFileWriter>};

}  // namespace

void ResetExchangeCommands() {
  ImportFilterIndex = 1;
  ExportFilterIndex = 1;
}

void OnFileImport() {
  const std::optional<std::string> path = FileDialogPrompt(1, &ImportFilterIndex, kImportFilter, {}, {});
  if (!path) return;
  if (const Reader reader = ImportReader(*path, ImportFilterIndex)) Import(reader, *path);
}

void OnFileExport() {
  const std::optional<std::string> path = FileDialogPrompt(0, &ExportFilterIndex, kExportFilter, {}, {});
  if (!path) return;
  // The next dialog opens on the format written.
  ExportFilterIndex = FilterOfName(*path, ExportFilterIndex);
  if (ExportFilterIndex < 1 || ExportFilterIndex > static_cast<int>(std::size(kExporters))) return;
  kExporters[ExportFilterIndex - 1](*path);
}

void ImportTempSla() { Import(&StlImport, ExchangeFilePath(kSurfaceExchangeFile)); }

void ImportTempDxf() { Import(&DxfImport, ExchangeFilePath(kGeometryExchangeFile)); }

void ExportTempDxfCurves() { Export(&DxfCurvesWriter, ExchangeFilePath(kGeometryExchangeFile)); }

std::string ExchangeFilePath(std::string_view name) {
  const std::string& folder = GetExchangeFolder();
  return folder.empty() ? std::string() : folder + std::string(name);
}
