#include "exchange/exchange_commands.h"

#include <initializer_list>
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
#include "kernel/object_kind_registry.h"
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
// "%s were not written: DXF Curves holds curves outside Boolean groups"
constexpr CountedText kLeftOutOfDxfCurves = {10220, 10221};
// "%s were left out: too few points, or numbers too wide for the file"
constexpr CountedText kUnwritable = {10225, 10226};
// "Nothing was written: %s."
constexpr int kNothingWrittenMessage = 10227;
// "Nothing was written: IGES holds surfaces and curves, and the design shows none."
constexpr int kNothingForIgesMessage = 10195;
// "Nothing was written: DXF Curves holds curves outside Boolean groups, and the design shows none."
constexpr int kNothingForDxfCurvesMessage = 10222;
// "Nothing was written: the design shows no surface, mesh, block or gem."
constexpr int kNothingForTrianglesMessage = 10223;
// "Nothing was written: the design holds no object."
constexpr int kNothingForViewerMessage = 10224;

constexpr CountedText kCurves = {10230, 10231};
constexpr CountedText kSurfaces = {10228, 10229};
constexpr CountedText kBlocks = {10196, 10197};
constexpr CountedText kMeshes = {10198, 10199};
constexpr CountedText kGems = {10200, 10201};
constexpr CountedText kGroups = {10232, 10233};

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

// The viewer file holds every object that has a record, hidden ones too.
ExportContents SurveyViewerFile(const CGeomObject* first) {
  ExportContents contents;
  for (const CGeomObject* object = first; object != nullptr; object = object->next) {
    if (object->ObjectState >= 0 && HasObjectRecord(*object)) ++contents.entities;
  }
  return contents;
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

// "1 block, 4 meshes": each kind with a count, in the order given.
std::string KindsText(std::initializer_list<std::pair<int, CountedText>> kinds, int* objects) {
  std::string text;
  *objects = 0;
  for (const auto& [count, kind] : kinds) {
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += Counted(kind, count);
    *objects += count;
  }
  return text;
}

// Adds the sentence to the status text, after a full stop when there is one already.
void AddSentence(std::string* told, const std::string& sentence) {
  if (sentence.empty()) return;
  if (!told->empty()) *told += ". ";
  *told += sentence;
}

// How the file holds the subtraction and intersection groups, as the walk wrote them.
std::string CutGroupsText() {
  std::string told;
  for (const auto& [count, text] : {std::pair{CutGroupsInExport.withCutters, kGroupsWithCutters},
                                    std::pair{CutGroupsInExport.withoutCut, kGroupsWithoutCut}}) {
    if (count > 0) AddSentence(&told, Counted(text, count));
  }
  return told;
}

// The curves and surfaces the format holds but could not write: "" for none.
std::string UnwritableText(const ExportContents& contents) {
  int objects = 0;
  const std::string kinds =
      KindsText({{contents.unwritableCurves, kCurves}, {contents.unwritableSurfaces, kSurfaces}}, &objects);
  return objects == 0 ? std::string() : Counted(kUnwritable, objects, kinds);
}

// One export filter: its writer, what the writer would write, the message box for a design with
// nothing it can write, and the wording of what it leaves out by kind ({0, 0}: it leaves out no
// kind it is asked to write).
struct ExportFilter {
  Writer writer;
  ExportContents (*survey)(const CGeomObject*);
  int nothingMessage;
  CountedText leftOut;
};

// A design with nothing the format can write gets a message box and no file; a file that could not
// be written is named in a message box. After a file is written, the status bar says what it left
// out, by kind and as unwritable, and how it holds the subtraction and intersection groups.
void Export(const ExportFilter& filter, const std::string& path) {
  const ExportContents contents = filter.survey(GetObjectList());
  if (contents.entities == 0) {
    const std::string unwritable = UnwritableText(contents);
    ShowMessageBox((unwritable.empty() ? GetLocalizedString(filter.nothingMessage)
                                       : FillStringArguments(GetLocalizedString(kNothingWrittenMessage), {unwritable})) +
                   "\n" + path);
    return;
  }
  bool written = false;
  CutGroupsInExport = {};
  {
    const WaitCursor wait;
    written = filter.writer(GetObjectList(), path);
  }
  if (!written) {
    ShowFileMessage(kCannotWriteMessage, path);
    return;
  }
  std::string told;
  int objects = 0;
  const std::string leftOut =
      KindsText({{contents.surfaces, kSurfaces}, {contents.blocks, kBlocks}, {contents.meshes, kMeshes},
                 {contents.gems, kGems}, {contents.groups, kGroups}},
                &objects);
  if (objects > 0) AddSentence(&told, Counted(filter.leftOut, objects, leftOut));
  AddSentence(&told, UnwritableText(contents));
  AddSentence(&told, CutGroupsText());
  if (!told.empty()) ShowStatusText(told);
}

// The filter of the format the name claims: the current one when it writes that format or the
// name claims none, else the one chosen for that format.
int FilterOfName(const std::string& path, int current) {
  const ExchangeFormat named = FormatClaimedBy(path);
  const bool known = current >= 1 && current <= static_cast<int>(std::size(kExportFormats));
  if (named == ExchangeFormat::kNone || (known && kExportFormats[current - 1] == named)) return current;
  for (const int filter : kFiltersChosenByExtension) {
    if (kExportFormats[filter - 1] == named) return filter;
  }
  return current;
}

constexpr ExportFilter kDxfCurvesFilter = {&DxfCurvesWriter, &SurveyDxfCurves, kNothingForDxfCurvesMessage,
                                           kLeftOutOfDxfCurves};
// In the order of the export dialog's filters.
constexpr ExportFilter kExportFilters[] = {
    {&Dxf3DFaceWriter, &SurveyTriangleExport, kNothingForTrianglesMessage, {}},
    {&DxfPolylineWriter, &SurveyTriangleExport, kNothingForTrianglesMessage, {}},
    kDxfCurvesFilter,
    {&IgesWriter, &SurveyIges, kNothingForIgesMessage, kLeftOutOfIges},
    {&StlAsciiWriter, &SurveyTriangleExport, kNothingForTrianglesMessage, {}},
    {&StlBinaryWriter, &SurveyTriangleExport, kNothingForTrianglesMessage, {}},
    {&ViewerFileWriter, &SurveyViewerFile, kNothingForViewerMessage, {}}};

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
  if (ExportFilterIndex < 1 || ExportFilterIndex > static_cast<int>(std::size(kExportFilters))) return;
  Export(kExportFilters[ExportFilterIndex - 1], *path);
}

void ImportTempSla() { Import(&StlImport, ExchangeFilePath(kSurfaceExchangeFile)); }

void ImportTempDxf() { Import(&DxfImport, ExchangeFilePath(kGeometryExchangeFile)); }

void ExportTempDxfCurves() { Export(kDxfCurvesFilter, ExchangeFilePath(kGeometryExchangeFile)); }

std::string ExchangeFilePath(std::string_view name) {
  const std::string& folder = GetExchangeFolder();
  return folder.empty() ? std::string() : folder + std::string(name);
}
