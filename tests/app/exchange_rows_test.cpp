#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../render/mesh_fixtures.h"
#include "admesh_report.h"
#include "app/command_table.h"
#include "comma_locale.h"
#include "exchange/dxf_writers.h"
#include "exchange/exchange_commands.h"
#include "exchange/iges_writer.h"
#include "exchange/stl_writers.h"
#include "iges_test_files.h"
#include "kernel/boolean_object.h"
#include "kernel/curve_object.h"
#include "kernel/point_set_object.h"
#include "kernel/surface_object.h"
#include "manufacturing/cut_slices.h"
#include "manufacturing/rp_handoff.h"
#include "modelling/block_dialog.h"
#include "modelling/boolean_commands.h"
#include "modelling/text_command.h"
#include "modelling/text_outlines.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "platform/program_folder.h"
#include "routed_view_fixture.h"
#include "row_checks.h"
#include "scene/design_file.h"
#include "scene/pick_tool.h"
#include "scene/scene.h"
#include "scene/tool_framework.h"
#include "scene/undo_history.h"
#include "services/layer_table.h"
#include "services/string_table.h"
#include "temp_dir.h"
#include "tmpdir_scope.h"

namespace {

namespace fs = std::filesystem;
using Launch = HeadlessPlatform::Launch;

constexpr int kPickingPrompt = 10040;  // "Picking..."

std::string Head(const std::string& path, std::size_t bytes) {
  const std::vector<std::uint8_t> all = ReadWholeFile(path);
  return std::string(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, all.size())));
}

// Calls fn for every shown or selected object from first along the list, and those of its
// Boolean groups.
template <class Fn>
void ForEachMember(const CGeomObject* first, Fn fn) {
  for (const CGeomObject* o = first; o != nullptr; o = o->next) {
    if (!IsShownOrSelected(*o)) continue;
    fn(*o);
    if (o->GetKind() == kKindBoolean) ForEachMember(static_cast<const CBooleanObject*>(o)->members.head(), fn);
  }
}

std::vector<std::string> Started() {
  std::vector<std::string> arguments;
  for (const Launch& launch : Headless().launches) {
    EXPECT_EQ(launch.kind, Launch::Kind::kProcess);
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
  }
  return arguments;
}

// The user's folder, the program folder and the temporary folder are each a folder of the
// test's own.
class ExchangeRowsTest : public RoutedViewTest {
 protected:
  void SetUp() override {
    RoutedViewTest::SetUp();
    SetUserDataDirOverride(user.path());
    SetProgramDirOverride(program.path());
  }

  void Run(int id) {
    ASSERT_TRUE(ProgramCommandRouter().Dispatch(id));
    ProgramCommandQueue().Drain();
  }
  void AddBox() {
    std::unique_ptr<CMeshObject> box = BoxMesh({0, 0, 0}, {1, 1, 1});
    AddObject(box, 1);
  }
  // The next file dialog answers with the path under the filter; none cancels it.
  static void Answer(std::optional<std::string> path, int filter) {
    if (path) {
      Headless().fileAnswers.push_back(FileDialogAnswer{*path, filter});
    } else {
      Headless().fileAnswers.push_back(std::nullopt);
    }
  }
  // A 4 x 4 surface with some relief.
  static std::unique_ptr<CSurfaceObject> Patch() {
    auto surface = std::make_unique<CSurfaceObject>();
    std::vector<Vector3> grid;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) grid.push_back({float(i), float(j), float((i * j) % 3)});
    }
    EXPECT_TRUE(surface->SetGrid(4, 4, grid));
    return surface;
  }
  std::string Exchange(const std::string& name) const { return GetExchangeFolder() + name; }
  // What the status bar said, without the pick tool's prompt and the clearing before it.
  static std::vector<std::string> Said() {
    std::vector<std::string> said;
    for (const std::string& text : Headless().statusTexts) {
      if (!text.empty() && text != GetLocalizedString(kPickingPrompt)) said.push_back(text);
    }
    return said;
  }
  static std::string Status(int key, const std::string& path) { return GetLocalizedString(key) + " " + path; }
  // What the commands told in the status bar, without the pick tool's prompts.
  static std::vector<std::string> Told() {
    std::vector<std::string> told;
    for (const std::string& text : Headless().statusTexts) {
      for (const int key : {kCannotWriteMessage, kInvalidFileFormatMessage, kCannotOpenMessage}) {
        if (text.rfind(GetLocalizedString(key), 0) == 0) told.push_back(text);
      }
    }
    return told;
  }

  TempDir user;
  TempDir program;
  TempDir temporary;
  TmpDirScope tmpdir{temporary.path()};
  TempDir folder;
};

TEST_F(ExchangeRowsTest, EachRowResetsFirstAndIsHeldOnce) {
  EXPECT_TRUE(heldTwice.empty());
  const ExpectedRow rows[] = {
      {1003, HandlerKind::kResetFirst, &OnFileImport},      {1004, HandlerKind::kResetFirst, &OnFileExport},
      {1005, HandlerKind::kResetFirst, &ImportTempSla},     {1006, HandlerKind::kResetFirst, &ImportTempDxf},
      {1007, HandlerKind::kResetFirst, &ExportTempSla},     {1008, HandlerKind::kResetFirst, &ExportTempDxfCurves},
      {1009, HandlerKind::kResetFirst, &SendToDeskProto},   {1010, HandlerKind::kResetFirst, &SendToObjetStudio},
      {1011, HandlerKind::kResetFirst, &SendToPerfactory}};
  ExpectRowsRegistered(rows, *holder);
}

TEST_F(ExchangeRowsTest, ExportWritesTheFormatOfEachFilterAndKeepsIt) {
  AddBox();
  // A surface and a curve too, so that IGES and DXF Curves have something to carry.
  std::unique_ptr<CGeomObject> patch = Patch();
  AddObject(patch, 1);
  auto curve = std::make_unique<CCurveObject>();
  curve->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  std::unique_ptr<CGeomObject> object = std::move(curve);
  AddObject(object, 1);
  struct Case {
    int filter;
    const char* name;
    std::string head;
  };
  // The dialog adds the filter's extension.
  const Case cases[] = {{1, "faces", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n"},
                        {2, "polyfaces", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n"},
                        {3, "curves", "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n"},
                        {4, "patch", "Lumidrex IGES conversion"},
                        {5, "ascii", "solid Lumidrex\n"},
                        {6, "binary", std::string("Lumidrex\0   ", 12)},
                        {7, "viewer", ""}};
  const char* extensions[] = {"dxf", "dxf", "dxf", "igs", "stl", "stl", "lxv"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    Answer(folder.File(c.name), c.filter);
    const std::string path = folder.File(std::string(c.name) + "." + extensions[c.filter - 1]);
    Run(1004);
    if (c.filter == 7) {
      // The viewer file is scrambled afresh on every write; its size is its own.
      const TempDir elsewhere;
      ASSERT_EQ(WriteViewerFile(GetObjectList(), elsewhere.File("reference.lxv")), 1);
      EXPECT_EQ(fs::file_size(path), fs::file_size(elsewhere.File("reference.lxv")));
    } else {
      EXPECT_EQ(Head(path, c.head.size()), c.head);
    }
    EXPECT_EQ(ExportFilterIndex, c.filter);
    // The next dialog opens on the filter chosen last.
    ASSERT_FALSE(Headless().fileRequests.empty());
    EXPECT_EQ(Headless().fileRequests.back().filterIndex, c.filter == 1 ? 1 : c.filter - 1);
    EXPECT_FALSE(Headless().fileRequests.back().open);
    ASSERT_EQ(Headless().fileRequests.back().filters.size(), 7u);
    EXPECT_EQ(Headless().fileRequests.back().filters[6].description, "Lumidrex Viewer File (*.lxv)");
  }
  EXPECT_TRUE(Told().empty());
  EXPECT_EQ(Headless().waitDepth, 0);

  // Cancel writes nothing and keeps the filter.
  Answer(std::nullopt, 0);
  Run(1004);
  EXPECT_EQ(ExportFilterIndex, 7);
  EXPECT_EQ(folder.Entries().size(), 7u);
  EXPECT_TRUE(Told().empty());

  // A target under a path component that is a file (no one may write there, root included): a
  // message box names it.
  folder.Write("plain", "old");
  const std::string bad = folder.File("plain/out.dxf");
  Answer(bad, 1);
  Run(1004);
  EXPECT_TRUE(Told().empty());
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text, "Cannot write to file!\n" + bad);
}

// The name's extension says the format, whatever filter the dialog shows: ".stl" under a DXF filter
// is a binary STL, in upper or lower case, after two dots or as the whole name; a name without one
// takes the filter's; the next dialog opens on the format written. admesh reads each STL whole,
// ezdxf each DXF.
TEST_F(ExchangeRowsTest, TheTypedExtensionChoosesTheFormat) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  AddBox();
  const std::string kinds = folder.Write(
      "kinds.py", "import sys, ezdxf\nprint(*sorted({e.dxftype() for e in ezdxf.readfile(sys.argv[1]).modelspace()}))\n");
  struct Case {
    int filter;
    const char* name;
    const char* written;
    int format;
  };
  // A name that ends in a dot names no format; one that is only an extension names that one; a
  // folder's dot is none of the name's.
  const Case cases[] = {
      {1, "a.stl", "a.stl", 6},     {3, "b.STL", "b.STL", 6},     {2, "c.dxf", "c.dxf", 2}, {1, "d", "d.dxf", 1},
      {5, "e.stl", "e.stl", 5},     {6, "f.dxf", "f.dxf", 1},     {6, "h.Dxf", "h.Dxf", 1}, {1, "i.j.stl", "i.j.stl", 6},
      {5, "k.", "k.", 5},           {1, ".stl", ".stl", 6},       {5, ".STL", ".STL", 5},   {6, "v.2/x", "v.2/x.stl", 6},
      {2, "v.2/y", "v.2/y.dxf", 2}, {1, "g.igs", "g.igs", 4},
  };
  fs::create_directory(folder.File("v.2"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless().messages.clear();
    Answer(folder.File(c.name), c.filter);
    Run(1004);
    EXPECT_EQ(ExportFilterIndex, c.format);
    const std::string path = folder.File(c.written);
    if (c.format == 4) {
      // IGES holds no mesh: the box says so.
      EXPECT_FALSE(fs::exists(path));
      ASSERT_EQ(Headless().messages.size(), 1u);
      EXPECT_EQ(Headless().messages[0].text.rfind("Nothing was written: IGES", 0), 0u);
      continue;
    }
    EXPECT_TRUE(Headless().messages.empty());
    if (c.format >= 5) {
      EXPECT_EQ(Head(path, 8), c.format == 5 ? "solid Lu" : "Lumidrex");
      const std::string report = RunAdmesh(path);
      EXPECT_EQ(ReportValue(report, "Number of facets"), 12) << report;
    } else {
      const CommandOutput read = RunCommand("/usr/bin/python3 '" + kinds + "' '" + path + "' 2>&1");
      EXPECT_EQ(read.text, c.format == 1 ? "3DFACE\n" : "POLYLINE\n");
    }
  }
  // The next dialog opens on the filter written last.
  Answer(std::nullopt, 0);
  Run(1004);
  EXPECT_EQ(Headless().fileRequests.back().filterIndex, 4);
}

TEST_F(ExchangeRowsTest, ImportRunsTheReaderOfEachFilterAndKeepsIt) {
  // Files of each format written by our own writers: a box, a surface, a box.
  std::unique_ptr<CMeshObject> box = BoxMesh({0, 0, 0}, {1, 1, 1});
  const std::unique_ptr<CSurfaceObject> surface = Patch();
  const std::string dxf = folder.File("box.dxf");
  const std::string igs = folder.File("patch.igs");
  const std::string stl = folder.File("box.stl");
  ASSERT_TRUE(Dxf3DFaceWriter(box.get(), dxf));
  ASSERT_TRUE(IgesWriter(surface.get(), igs));
  ASSERT_TRUE(StlBinaryWriter(box.get(), stl));
  struct Case {
    int filter;
    std::string path;
    int kind;
  };
  const Case cases[] = {{1, dxf, kKindMesh}, {2, igs, kKindSurface}, {3, stl, kKindMesh}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    Answer(c.path, c.filter);
    Run(1003);
    const CGeomObject* last = GetObjectList();
    while (last != nullptr && last->next != nullptr) last = last->next;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetKind(), c.kind);
    EXPECT_EQ(last->ObjectState, kStateSelected);
    EXPECT_EQ(ImportFilterIndex, c.filter);
    EXPECT_TRUE(Headless().fileRequests.back().open);
  }
  EXPECT_TRUE(Told().empty());
  EXPECT_EQ(Headless().waitDepth, 0);

  // A missing file, and one that gives nothing: the status bar says which.
  const std::string missing = folder.File("missing.stl");
  const std::string empty = folder.Write("empty.dxf", "0\nEOF\n");
  Answer(missing, 3);
  Run(1003);
  Answer(empty, 1);
  Run(1003);
  EXPECT_EQ(Told(),
            (std::vector<std::string>{Status(kCannotOpenMessage, missing), Status(kInvalidFileFormatMessage, empty)}));
  // Cancel keeps the filter.
  Answer(std::nullopt, 0);
  Run(1003);
  EXPECT_EQ(ImportFilterIndex, 1);
}

// Other programs name IGES files ".iges" as often as ".igs", in upper case too: the dialog lists
// both, a name chosen to open is taken as it is, and the file's own extension chooses the reader
// whatever the filter; a name without one is read by the filter's reader.
TEST_F(ExchangeRowsTest, TheFilesOwnExtensionChoosesTheReader) {
  const std::unique_ptr<CSurfaceObject> surface = Patch();
  std::unique_ptr<CMeshObject> box = BoxMesh({0, 0, 0}, {1, 1, 1});
  const std::string lower = folder.File("x.iges");
  const std::string upper = folder.File("X.IGS");
  const std::string stl = folder.File("box.STL");
  const std::string bare = folder.File("part");
  ASSERT_TRUE(IgesWriter(surface.get(), lower));
  ASSERT_TRUE(IgesWriter(surface.get(), upper));
  ASSERT_TRUE(StlBinaryWriter(box.get(), stl));
  ASSERT_TRUE(Dxf3DFaceWriter(box.get(), bare));
  const struct {
    std::string path;
    int filter;
    int kind;
  } cases[] = {{lower, 2, kKindSurface}, {upper, 1, kKindSurface}, {stl, 2, kKindMesh}, {bare, 1, kKindMesh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ResetScene();
    SetActiveView(view.get());
    Answer(c.path, c.filter);
    Run(1003);
    ASSERT_NE(GetObjectList(), nullptr);
    EXPECT_EQ(GetObjectList()->GetKind(), c.kind);
    EXPECT_EQ(GetObjectList()->next, nullptr);
  }
  EXPECT_TRUE(Told().empty());
  const FileDialogRequest& request = Headless().fileRequests.back();
  ASSERT_EQ(request.filters.size(), 3u);
  EXPECT_EQ(request.filters[1].description, "IGES (*.igs;*.iges)");
  EXPECT_EQ(request.filters[1].pattern, "*.igs;*.iges");

  // A missing file is named as chosen, without the filter's extension.
  const std::string missing = folder.File("gone.iges");
  Answer(missing, 2);
  Run(1003);
  EXPECT_EQ(Told(), std::vector<std::string>{Status(kCannotOpenMessage, missing)});
}

// A triangle or IGES file holds a subtraction's or an intersection's members, not the cut solid:
// after such an export the status bar says how many groups hold their cutters as solid metal; a
// union says nothing; a group whose body is hidden holds its cutter alone, as metal. IGES carries
// no mesh: with nothing else to write it says so in a box and writes no file; groups of surfaces it
// writes whole, cutters hidden by the group's setting too.
TEST_F(ExchangeRowsTest, ExportsOfCutGroupsSayTheyHoldTheirCuttersAsMetal) {
  const auto group = [](int operation, bool surfaces, int subtractBody, bool bodyHidden) {
    auto made = std::make_unique<CBooleanObject>();
    made->SetOperation(operation);
    made->subtractBody = subtractBody;
    for (const float at : {0.0f, 1.0f}) {
      std::unique_ptr<CGeomObject> member;
      if (surfaces) {
        std::unique_ptr<CSurfaceObject> patch = Patch();
        for (Vector3& p : patch->points) p.z += at;
        member = std::move(patch);
      } else {
        member = BoxMesh({at, at, at}, {at + 2, at + 2, at + 2});
      }
      member->ObjectState = bodyHidden && made->members.head() == nullptr ? 2 : kStateShown;
      made->members.Append(std::move(member));
    }
    std::unique_ptr<CGeomObject> object = std::move(made);
    AddObject(object, 1);
  };
  const std::string two =
      "2 Boolean groups were written with their cutters as solid metal: use Cut into Slices or STL Output for the "
      "cut solid";
  const std::string one =
      "1 Boolean group was written with its cutters as solid metal: use Cut into Slices or STL Output for the cut "
      "solid";
  const struct {
    const char* name;
    std::vector<int> operations;
    int filter;
    std::vector<std::string> told;
    bool surfaces = false;
    int subtractBody = 1;
    bool bodyHidden = false;
  } cases[] = {
      {"a union", {kBooleanUnion}, 6, {}},
      {"a subtraction and an intersection, ASCII STL", {kBooleanSubtraction, kBooleanIntersection}, 5, {two}},
      {"the same, binary STL", {kBooleanSubtraction, kBooleanIntersection}, 6, {two}},
      {"the same, DXF faces", {kBooleanSubtraction, kBooleanIntersection}, 1, {two}},
      {"the same, DXF polyfaces", {kBooleanSubtraction, kBooleanIntersection}, 2, {two}},
      {"the same, IGES", {kBooleanSubtraction, kBooleanIntersection}, 4, {}},
      {"the same of surfaces, IGES", {kBooleanSubtraction, kBooleanIntersection}, 4, {two}, true},
      {"the same, subtractors hidden, IGES", {kBooleanSubtraction, kBooleanIntersection}, 4, {two}, true, 0},
      {"a union of surfaces, IGES", {kBooleanUnion}, 4, {}, true},
      {"a subtraction whose body is hidden, binary STL", {kBooleanSubtraction}, 6, {one}, false, 1, true},
      {"a subtraction of surfaces whose body is hidden, IGES", {kBooleanSubtraction}, 4, {one}, true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The groups of the case before are deleted.
    for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) o->ObjectState = -1;
    for (const int operation : c.operations) group(operation, c.surfaces, c.subtractBody, c.bodyHidden);
    Headless().statusTexts.clear();
    Headless().messages.clear();
    Answer(folder.File(c.name), c.filter);
    Run(1004);
    EXPECT_EQ(Said(), c.told);
    const std::string written = folder.File(std::string(c.name) + (c.filter == 4 ? ".igs" : c.filter >= 5 ? ".stl" : ".dxf"));
    const bool box = c.filter == 4 && !c.surfaces;
    EXPECT_EQ(fs::exists(written), !box);
    if (box) {
      ASSERT_EQ(Headless().messages.size(), 1u);
      EXPECT_EQ(Headless().messages[0].text,
                "Nothing was written: IGES holds surfaces and curves, and the design shows none.\n" + written);
    } else if (c.filter == 4) {
      // Every member of every group, as IGES writes subtractions.
      const IgesPeerReport report = ReadWithIgesPeer(written);
      EXPECT_EQ(report.status, "done");
      EXPECT_EQ(report.transferred, (c.bodyHidden ? 1 : 2) * static_cast<int>(c.operations.size()));
    }
  }
}

// Misc > Boolean > Subtract leaves the letters of an engraved band hidden as subtractors: a triangle
// file then holds the band alone, and says so; with the subtractors shown it holds them as metal
// beside the band, and says that. admesh counts the solids the file holds.
TEST_F(ExchangeRowsTest, AnEngravedBandSaysWhetherItsLettersAreInTheFile) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  InsertDocumentFile(std::string(LUMIDREX_PROGRAM_FOLDER) + "database/Rings/Rings1/001.lxd");
  CGeomObject* band = nullptr;
  for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
    if (o->GetKind() == kKindSurface) band = o;
    o->ObjectState = kStateShown;
  }
  ASSERT_NE(band, nullptr);
  TextFont = {"Liberation Serif", 16, false, false};
  Headless().AnswerDialog(CBlockFromCurvesDlg::kName, [](DialogModel& model) {
    static_cast<CBlockFromCurvesDlg&>(model).values = {0, 0, 0.0f, 1.0f};
    return kAnswerOk;
  });
  ASSERT_EQ(RunBlockFromCurvesDialogModal(), kAnswerOk);
  MakeTextOutlines("LI", 1, 0, 1, 2);
  band->ObjectState = kStateSelected;
  BuildBooleanGroup(kBooleanSubtraction, band);

  const std::string withoutCut =
      "1 Boolean group was written without its cut: the engraving is not in this file; use Cut into Slices or STL "
      "Output for the cut solid";
  const std::string withCutters =
      "1 Boolean group was written with its cutters as solid metal: use Cut into Slices or STL Output for the cut "
      "solid";
  const struct {
    const char* name;
    int command;  // 0: as Subtract left it
    std::string told;
    double solids;
  } cases[] = {
      {"after Subtract", 0, withoutCut, 1},
      {"subtractors shown", 9004, withCutters, 3},
      {"subtractors hidden again", 9005, withoutCut, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.command != 0) Run(c.command);
    Headless().statusTexts.clear();
    const std::string path = folder.File(std::string(c.name) + ".stl");
    Answer(path, 6);
    Run(1004);
    EXPECT_EQ(Said(), std::vector<std::string>{c.told});
    const std::string report = RunAdmesh(path);
    EXPECT_EQ(ReportValue(report, "Number of parts"), c.solids) << report;
  }
}

// File > Export of every sample design with every filter: the status bar names by kind and count
// what an IGES or a DXF Curves file leaves out, a design with nothing the format carries gets a box
// and no file, and the channel ring's triangle files say they hold its cutters as metal; nothing
// else is said. OpenCASCADE finds an entity for every surface and curve the design shows, ezdxf a
// polyline for every curve of the list itself.
TEST_F(ExchangeRowsTest, EverySampleSaysWhatEachFilterLeavesOut) {
  SetProgramDirOverride(LUMIDREX_PROGRAM_FOLDER);
  const std::string cutters =
      "1 Boolean group was written with its cutters as solid metal: use Cut into Slices or STL Output for the cut "
      "solid";
  const std::string iges = " not written: IGES holds surfaces and curves";
  const std::string curves = " not written: DXF Curves holds curves outside Boolean groups";
  const std::string polylines =
      folder.Write("polylines.py", "import sys, ezdxf\nprint(len(ezdxf.readfile(sys.argv[1]).modelspace().query('POLYLINE')))\n");
  const struct {
    const char* design;
    std::vector<std::string> iges;  // none with the box
    std::vector<std::string> curves;  // none with the box
    std::vector<std::string> triangles;
  } samples[] = {
      {"Rings/Rings1/001", {}, {"1 surface was" + curves}, {}},
      {"Rings/Rings1/002", {"4 meshes, 1 gem were" + iges}, {}, {}},
      {"Rings/Rings1/003", {}, {}, {cutters}},
      {"Rings/Rings2/001", {"1 block was" + iges}, {}, {}},
      {"Pendants/001", {"1 mesh, 1 gem were" + iges}, {"1 surface, 1 mesh, 1 gem were" + curves}, {}},
      {"Earrings/001", {}, {}, {}},
  };
  const char* extensions[] = {"dxf", "dxf", "dxf", "igs", "stl", "stl", "lxv"};
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.design);
    // The design before is deleted.
    for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) o->ObjectState = -1;
    InsertDocumentFile(GetProgramDir() + "database/" + sample.design + ".lxd");
    int surfaces = 0;
    int curves = 0;
    ForEachMember(GetObjectList(), [&](const CGeomObject& o) {
      surfaces += o.GetKind() == kKindSurface;
      curves += o.GetKind() == kKindCurve;
    });
    int listCurves = 0;
    for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
      listCurves += IsShownOrSelected(*o) && o->GetKind() == kKindCurve;
    }
    for (int filter = 1; filter <= 7; ++filter) {
      SCOPED_TRACE(filter);
      Headless().statusTexts.clear();
      Headless().messages.clear();
      const std::string path = folder.File(std::string("sample.") + extensions[filter - 1]);
      fs::remove(path);
      Answer(path, filter);
      Run(1004);
      const bool triangles = filter == 1 || filter == 2 || filter == 5 || filter == 6;
      EXPECT_EQ(Said(), filter == 4   ? sample.iges
                        : filter == 3 ? sample.curves
                        : triangles   ? sample.triangles
                                      : std::vector<std::string>{});
      for (const std::string& text : Said()) std::printf("%s, filter %d: %s\n", sample.design, filter, text.c_str());
      const bool box = filter == 4 ? surfaces + curves == 0 : filter == 3 && listCurves == 0;
      if (box) {
        EXPECT_FALSE(fs::exists(path));
        ASSERT_EQ(Headless().messages.size(), 1u);
        EXPECT_EQ(Headless().messages[0].text,
                  (filter == 4 ? "Nothing was written: IGES holds surfaces and curves, and the design shows none.\n"
                               : "Nothing was written: DXF Curves holds curves outside Boolean groups, and the design "
                                 "shows none.\n") +
                      path);
        std::printf("%s, filter %d: box \"%s\"\n", sample.design, filter, Headless().messages[0].text.c_str());
        continue;
      }
      EXPECT_TRUE(Headless().messages.empty());
      EXPECT_TRUE(fs::exists(path));
      if (filter == 3) {
        EXPECT_EQ(RunCommand("/usr/bin/python3 '" + polylines + "' '" + path + "' 2>&1").text,
                  std::to_string(listCurves) + "\n");
      } else if (filter == 4) {
        const IgesPeerReport report = ReadWithIgesPeer(path);
        EXPECT_EQ(report.status, "done");
        EXPECT_EQ(report.fails, 0);
        EXPECT_EQ(report.transferred, surfaces + curves);
        int faces = 0;
        for (const IgesPeerRoot& root : report.rootReports) faces += root.type == 128 && root.faces == 1;
        EXPECT_EQ(faces, surfaces);
      }
    }
  }
}

// No filter writes a file that holds nothing: a design with nothing the format carries gets a box
// and no file, whatever made it so (nothing there, hidden, on a hidden layer, of another kind,
// inside a group, too few points), and a file that leaves an object out says which. Each file
// written is read by its consumer, which finds something in it.
TEST_F(ExchangeRowsTest, NoExportIsSilentlyEmpty) {
  ASSERT_TRUE(AdmeshInstalled()) << kAdmeshMissing;
  // Gems take their shapes from the program folder's library.
  SetProgramDirOverride(LUMIDREX_PROGRAM_FOLDER);
  const std::string entities = folder.Write(
      "entities.py", "import sys, ezdxf\nfor p in sys.argv[1:]: print(len(ezdxf.readfile(p).modelspace()))\n");
  // Read by ezdxf together at the end.
  std::string dxfFiles;
  int dxfCount = 0;
  const auto curve = [](std::vector<Vector3> points) {
    auto made = std::make_unique<CCurveObject>();
    made->points = std::move(points);
    return made;
  };
  const auto add = [](std::unique_ptr<CGeomObject> object) {
    CGeomObject* added = object.get();
    AddObject(object, 1);
    return added;
  };
  const std::vector<Vector3> line = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const std::string triangles = "!Nothing was written: the design shows no surface, mesh, block or gem.";
  const std::string curves =
      "!Nothing was written: DXF Curves holds curves outside Boolean groups, and the design shows none.";
  const std::string iges = "!Nothing was written: IGES holds surfaces and curves, and the design shows none.";
  const std::string onePoint =
      "!Nothing was written: 1 curve was left out: too few points, or numbers too wide for the file.";
  const struct {
    const char* name;
    std::function<void()> build;
    // By filter: "!" and the box, or what the status bar says after the file was written.
    std::array<std::string, 7> told;
  } cases[] = {
      {"an empty design", [] {},
       {triangles, triangles, curves, iges, triangles, triangles, "!Nothing was written: the design holds no object."}},
      {"a hidden mesh", [&] { add(BoxMesh({0, 0, 0}, {1, 1, 1}))->ObjectState = 2; },
       {triangles, triangles, curves, iges, triangles, triangles, ""}},
      {"a mesh on a hidden layer",
       [&] {
         add(BoxMesh({0, 0, 0}, {1, 1, 1}))->layer = 3;
         LayerTable[3].visible = 0;
       },
       {triangles, triangles, curves, iges, triangles, triangles, ""}},
      {"a curve", [&] { add(curve(line)); }, {triangles, triangles, "", "", triangles, triangles, ""}},
      {"a gem",
       [&] {
         InsertDocumentFile(std::string(LUMIDREX_PROGRAM_FOLDER) + "database/Rings/Rings1/002.lxd");
         for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
           if (o->GetKind() != kKindGem) o->ObjectState = -1;
         }
       },
       {"", "", curves, iges, "", "", ""}},
      {"a union of curves",
       [&] {
         auto group = std::make_unique<CBooleanObject>();
         group->members.Append(curve(line));
         group->members.Append(curve({{0, 0, 1}, {2, 0, 1}}));
         for (CGeomObject* m = group->members.head(); m != nullptr; m = m->next) m->ObjectState = kStateShown;
         add(std::move(group));
       },
       {triangles, triangles, curves, "", triangles, triangles, ""}},
      {"a mesh and a curve",
       [&] {
         add(BoxMesh({0, 0, 0}, {1, 1, 1}));
         add(curve(line));
       },
       {"", "", "1 mesh was not written: DXF Curves holds curves outside Boolean groups",
        "1 mesh was not written: IGES holds surfaces and curves", "", "", ""}},
      {"a curve of one point", [&] { add(curve({{1, 2, 3}})); },
       {triangles, triangles, onePoint, onePoint, triangles, triangles, ""}},
      {"a curve and one too far out for IGES",
       [&] {
         add(curve(line));
         add(curve({{0, 0, 0}, {1e30f, 1e30f, 0}}));
       },
       {triangles, triangles, "", "1 curve was left out: too few points, or numbers too wide for the file", triangles,
        triangles, ""}},
  };
  const char* extensions[] = {"dxf", "dxf", "dxf", "igs", "stl", "stl", "lxv"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) o->ObjectState = -1;
    ResetLayerTable();
    c.build();
    for (int filter = 1; filter <= 7; ++filter) {
      SCOPED_TRACE(filter);
      const std::string& told = c.told[filter - 1];
      Headless().statusTexts.clear();
      Headless().messages.clear();
      const std::string path = folder.File(std::string(c.name) + " " + std::to_string(filter) + "." + extensions[filter - 1]);
      Answer(path, filter);
      Run(1004);
      if (told.starts_with('!')) {
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(Said().empty());
        ASSERT_EQ(Headless().messages.size(), 1u);
        EXPECT_EQ(Headless().messages[0].text, told.substr(1) + "\n" + path);
        continue;
      }
      EXPECT_TRUE(Headless().messages.empty());
      EXPECT_EQ(Said(), told.empty() ? std::vector<std::string>{} : std::vector<std::string>{told});
      ASSERT_TRUE(fs::exists(path));
      if (filter >= 5 && filter <= 6) {
        const std::string report = RunAdmesh(path);
        EXPECT_GT(ReportValue(report, "Number of facets"), 0) << report;
      } else if (filter <= 3) {
        dxfFiles += " '" + path + "'";
        ++dxfCount;
      } else if (filter == 4) {
        const IgesPeerReport report = ReadWithIgesPeer(path);
        EXPECT_EQ(report.status, "done");
        EXPECT_GT(report.transferred, 0);
      }
    }
  }
  const CommandOutput ezdxf = RunCommand("/usr/bin/python3 '" + entities + "'" + dxfFiles + " 2>&1");
  std::istringstream counts(ezdxf.text);
  int files = 0;
  for (int count = 0; counts >> count; ++files) EXPECT_GT(count, 0) << ezdxf.text;
  EXPECT_EQ(files, dxfCount) << ezdxf.text;
}

// Everything one import adds goes in one step of its own: one Undo takes the whole file back and
// nothing that came before it.
TEST_F(ExchangeRowsTest, AnImportIsOneUndoStep) {
  AddBox();
  // Undo takes an added object back by its state; it stays in the list.
  const auto kinds = [] {
    std::vector<int> list;
    for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
      if (o->ObjectState >= 0) list.push_back(o->GetKind());
    }
    return list;
  };
  // Two layers' meshes and a line.
  Answer(folder.Write("two.dxf",
                      "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                      "12\n1\n22\n1\n32\n0\n13\n1\n23\n1\n33\n0\n0\n3DFACE\n8\nB\n10\n0\n20\n0\n30\n1\n"
                      "11\n1\n21\n0\n31\n1\n12\n1\n22\n1\n32\n1\n13\n1\n23\n1\n33\n1\n0\nLINE\n10\n0\n20\n0\n"
                      "30\n0\n11\n2\n21\n0\n31\n0\n0\nENDSEC\n0\nEOF\n"),
         1);
  Run(1003);
  ASSERT_EQ(kinds(), (std::vector<int>{kKindMesh, kKindCurve, kKindMesh, kKindMesh}));
  EXPECT_EQ(UndoCommand(), 1);
  EXPECT_EQ(kinds(), (std::vector<int>{kKindMesh}));
  EXPECT_EQ(RedoCommand(), 1);
  EXPECT_EQ(kinds().size(), 4u);
}

// Files from elsewhere carry point decimals, whatever the user's locale.
TEST_F(ExchangeRowsTest, UnderACommaLocaleImportsReadPointDecimals) {
  const CommaLocale comma;
  ASSERT_TRUE(comma.active());
  Answer(folder.Write("line.dxf",
                      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n1.5\n20\n0\n30\n0\n11\n2.5\n21\n0\n31\n0\n"
                      "0\nENDSEC\n0\nEOF\n"),
         1);
  Run(1003);
  Answer(folder.Write("facet.stl", "solid t\nfacet normal 0 0 1\nouter loop\nvertex 1.5 0 0\nvertex 2.5 0 0\n"
                                   "vertex 1.5 1 0\nendloop\nendfacet\nendsolid\n"),
         3);
  Run(1003);
  std::vector<int> kinds;
  for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) {
    kinds.push_back(o->GetKind());
    const auto& points = static_cast<const CPointSetObject*>(o)->points;
    std::vector<float> xs;
    for (const Vector3& p : points) xs.push_back(p.x);
    EXPECT_NE(std::find(xs.begin(), xs.end(), 1.5f), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 2.5f), xs.end());
  }
  EXPECT_EQ(kinds, (std::vector<int>{kKindCurve, kKindMesh}));
  EXPECT_TRUE(Told().empty());
}

TEST_F(ExchangeRowsTest, CimagraphiExchangesTwoFilesOfTheExchangeFolder) {
  ASSERT_FALSE(GetExchangeFolder().empty());
  EXPECT_EQ(GetExchangeFolder().rfind(temporary.path(), 0), 0u);
  AddBox();
  Run(1007);
  const std::vector<std::uint8_t> sla = ReadWholeFile(Exchange("lxsurface.sla"));
  ASSERT_GT(sla.size(), 84u);
  EXPECT_EQ((sla.size() - 84) % 50, 0u);
  // Holding no curve, the design gives no curves file, and a box says so.
  Run(1008);
  EXPECT_FALSE(fs::exists(Exchange("lxgeom.dxf")));
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text,
            "Nothing was written: DXF Curves holds curves outside Boolean groups, and the design shows none.\n" +
                Exchange("lxgeom.dxf"));
  auto curve = std::make_unique<CCurveObject>();
  curve->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  std::unique_ptr<CGeomObject> object = std::move(curve);
  AddObject(object, 1);
  Run(1008);
  // The curve is the design's second object, on DXF layer 2.
  const std::string polyline = "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\n2\n";
  EXPECT_EQ(Head(Exchange("lxgeom.dxf"), polyline.size()), polyline);
  EXPECT_EQ(Said(), std::vector<std::string>{"1 mesh was not written: DXF Curves holds curves outside Boolean groups"});

  // Each file comes back: the STL as one more mesh, the curves file as one more curve.
  Run(1005);
  Run(1006);
  int objects = 0;
  for (const CGeomObject* o = GetObjectList(); o != nullptr; o = o->next) ++objects;
  EXPECT_EQ(objects, 4);
  EXPECT_TRUE(Told().empty());
}

TEST_F(ExchangeRowsTest, DeskProtoRunsTheUsersScriptOnTheStl) {
  const std::string stl = Exchange("lumidrex.stl");
  const std::string script = "lumidrextodeskproto.sh";
  // A failed slicing (nothing to slice) starts nothing.
  Run(1009);
  EXPECT_TRUE(Headless().launches.empty());
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text, "Cannot write to file!\n" + stl);
  Headless().messages.clear();

  AddBox();
  // Neither folder holds the script (a folder of its name does not count): a message says where
  // the file is.
  fs::create_directory(user.File(script));
  Run(1009);
  EXPECT_TRUE(Headless().launches.empty());
  EXPECT_GT(fs::file_size(stl), 84u);
  ASSERT_EQ(Headless().messages.size(), 1u);
  EXPECT_EQ(Headless().messages[0].text, "The file " + stl + " was written. No hand-off script " + script +
                                             " was found in " + user.path() + "/ or in " + program.path() +
                                             "/, so no outside program was started.");

  // In the program folder only.
  program.Write(script, "exit 0\n");
  Run(1009);
  EXPECT_EQ(Started(), (std::vector<std::string>{"/bin/sh", program.File(script), stl}));

  // In both: the user's own comes first.
  Headless().launches.clear();
  fs::remove(user.File(script));
  user.Write(script, "exit 0\n");
  Run(1009);
  EXPECT_EQ(Started(), (std::vector<std::string>{"/bin/sh", user.File(script), stl}));
  EXPECT_EQ(Headless().messages.size(), 1u);
}

TEST_F(ExchangeRowsTest, ObjetStudioAndPerfactoryHandOnTheSliceFileOfCutIntoSlices) {
  AddBox();
  struct Case {
    int id;
    int mode;
    const char* script;
  };
  const Case cases[] = {{1010, 4, "lumidrextoobjetstudio.sh"}, {1011, 3, "lumidrextoperfactory.sh"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    user.Write(c.script, "exit 0\n");
    // Cancel: nothing slices, nothing starts, and the pick tool is current.
    Headless().launches.clear();
    Headless().AnswerDialog(CCutSlicesDlg::kName, [](DialogModel&) { return kAnswerCancel; });
    Run(c.id);
    EXPECT_TRUE(Headless().launches.empty());
    EXPECT_EQ(GetCurrentToolCursorId(), kPickCommand);
    EXPECT_EQ(HandOffMode, 0);

    int modeSeen = -1;
    const std::string named = folder.File("cast.slc");
    Headless().AnswerDialog(CCutSlicesDlg::kName, [&](DialogModel& model) {
      modeSeen = HandOffMode;
      auto& dialog = static_cast<CCutSlicesDlg&>(model);
      dialog.texts[CCutSlicesDlg::kFileEdit] = named;
      return dialog.Validate() ? kAnswerOk : kAnswerCancel;
    });
    Run(c.id);
    EXPECT_EQ(modeSeen, c.mode);
    EXPECT_EQ(HandOffMode, 0);
    // Perfactory's slices always go into the exchange folder.
    const std::string slices = c.mode == 3 ? Exchange("lumidrex.slc") : named;
    EXPECT_GT(fs::file_size(slices), 0u);
    EXPECT_EQ(Started(), (std::vector<std::string>{"/bin/sh", user.File(c.script), slices}));
  }
  EXPECT_TRUE(Headless().messages.empty());
}

}  // namespace
