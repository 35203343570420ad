// What every cancellable job that writes a file leaves under the user's name after a cancel:
// the last complete output when there was one, else the part the job allows, named in the
// status bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_commands.h"
#include "export_fixtures.h"
#include "manufacturing/cut_slices.h"
#include "manufacturing/nc_program.h"
#include "manufacturing/nc_program_command.h"
#include "manufacturing/one_side_stl_commands.h"
#include "manufacturing/rp_handoff.h"
#include "manufacturing/slc_reader.h"
#include "platform/file_handle.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "render/render_to_file.h"
#include "slice_scene.h"
#include "temp_dir.h"
#include "tmpdir_scope.h"

namespace {

namespace fs = std::filesystem;

// Two decimals, as the status bar gives a height.
std::string Two(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// The height the partial file reaches along an axis, read back from the file itself.
float HighestStlCorner(const std::string& path, int axis, float sign) {
  float most = -1e30f;
  for (const ReadFacet& facet : ReadBinaryStl(path)) {
    for (int k = 0; k < 3; ++k) {
      const Vector3 c = facet.Corner(k);
      most = std::max(most, sign * (axis == 0 ? c.x : axis == 1 ? c.y : c.z));
    }
  }
  return sign * most;
}

// The top of the last layer of a slice file.
float SliceFileTop(const std::string& path) {
  const FileHandle file = OpenFile(path, "rb");
  SlcReader reader(file.get());
  std::string header;
  float thickness = 0;
  EXPECT_TRUE(reader.ReadHeaderText(&header) && reader.ReadSamplingTable(&thickness));
  SlcLayer layer;
  float top = 0;
  int layers = 0;
  SlcReader::Record record;
  while ((record = reader.ReadLayer(&layer)) == SlcReader::Record::kLayer) {
    top = layer.z + thickness;
    ++layers;
  }
  EXPECT_EQ(record, SlcReader::Record::kTerminator);
  EXPECT_GT(layers, 0);
  return top;
}

// How many rows a partial BMP picture holds, read from its bytes: its header gives the full size,
// and whole rows follow, nothing more.
std::string BmpRowsHeld(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  const auto field = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 | bytes.at(at + 3) << 24);
  };
  const std::uint32_t width = field(18);
  const std::uint32_t height = field(22);
  const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
  EXPECT_EQ(field(2), 54 + rowBytes * height);
  EXPECT_EQ((bytes.size() - 54) % rowBytes, 0u);
  return std::to_string((bytes.size() - 54) / rowBytes);
}

class CancelledJobsTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    // A view for the pictures, the status bar recorded; a box 2 high for everything.
    ShowTenPixelsPerUnit(view);
    AddBox({-1, -1, 0}, {1, 1, 2});
  }

  // Presses the progress window's own Cancel once a window whose caption starts with prefix has
  // stepped to position, and confirms the question (after replacing the file, when a file dialog
  // asks first).
  static void CancelDuring(const std::string& prefix, int position) {
    Headless().messageAnswers = {kAnswerYes, kAnswerYes};
    Headless().onProgressPump = [prefix, position](ProgressWindowClient& client) {
      const auto& progress = Headless().progress;
      if (progress.captions.back().rfind(prefix, 0) == 0 && progress.position >= position) client.OnCancel();
    };
  }

  TempDir folder;
  // The exchange folder of the hand-offs, the test's own.
  TempDir exchangeBase;
  TmpDirScope exchangeScope{exchangeBase.path()};
};

// Names of the entries in a folder, sorted.
std::vector<std::string> EntriesOf(const fs::path& where) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void AnswerCutSlices(const std::string& name, int alsoStl) {
  Headless().AnswerDialog(CCutSlicesDlg::kName, [name, alsoStl](DialogModel& model) {
    auto& dialog = static_cast<CCutSlicesDlg&>(model);
    dialog.texts[CCutSlicesDlg::kFileEdit] = name;
    dialog.texts[CCutSlicesDlg::kThicknessEdit] = "0.05";
    dialog.advanced = alsoStl;
    if (alsoStl != 0) dialog.ChooseStlKind(1);
    return dialog.Validate() ? kAnswerOk : kAnswerCancel;
  });
}

void AnswerOneSide(const std::string& name) {
  Headless().AnswerDialog(COneSideStlDlg::kName, [](DialogModel& model) {
    auto& dialog = static_cast<COneSideStlDlg&>(model);
    dialog.texts[COneSideStlDlg::kFirstEdit] = dialog.mode == 0 ? "0.1" : "10";
    return dialog.Validate() ? kAnswerOk : kAnswerCancel;
  });
  Headless().fileAnswers = {FileDialogAnswer{name, 2}};
}

void AnswerRenderToFile(const std::string& name) {
  Headless().AnswerDialog(CRenderToFileDlg::kName, [name](DialogModel& model) {
    auto& dialog = static_cast<CRenderToFileDlg&>(model);
    dialog.texts[CRenderToFileDlg::kFileEdit] = name;
    dialog.texts[CRenderToFileDlg::kWidthEdit] = "40";
    dialog.texts[CRenderToFileDlg::kHeightEdit] = "30";
    dialog.antiAliasing = 0;
    return dialog.Validate() ? kAnswerOk : kAnswerCancel;
  });
}

TEST_F(CancelledJobsTest, ACancelKeepsTheLastCompleteOutputAndNamesWhatAPartialFileHolds) {
  struct Job {
    const char* name;
    const char* output;                             // the file the job writes, in the folder
    std::function<void(const std::string&)> run;     // runs the job, answering its dialogs with a base name
    const char* cancelIn;                           // caption of the progress window to cancel in
    std::function<std::string(const std::string&)> holds;  // what a kept partial file holds; null: none is kept
    int position = 3;                                       // where in that window
    bool exchanged = false;                                 // the output is in the exchange folder
  };
  const Job jobs[] = {
      {"Cut into Slices: the slice file", "ring.slc",
       [](const std::string& base) {
         AnswerCutSlices(base, 0);
         CutIntoSlices();
       },
       "Cutting", [](const std::string& path) { return "the layers up to z = " + Two(SliceFileTop(path)) + " mm"; }},
      {"Cut into Slices: its STL file", "ring.stl",
       [](const std::string& base) {
         AnswerCutSlices(base, 1);
         CutIntoSlices();
       },
       "Converting",
       [](const std::string& path) { return "the layers up to z = " + Two(HighestStlCorner(path, 2, 1)) + " mm"; }},
      {"STL Output for building support, cancelled while converting", "ring.stl",
       [](const std::string& base) {
         Headless().fileAnswers = {FileDialogAnswer{base, 2}};
         OnStlForSupport();
       },
       "Converting",
       // Sliced along x from its far side: the layers reach down to the smallest x.
       [](const std::string& path) { return "the layers down to x = " + Two(HighestStlCorner(path, 0, -1)) + " mm"; }},
      {"STL Output for building support, cancelled while slicing", "ring.stl",
       [](const std::string& base) {
         Headless().fileAnswers = {FileDialogAnswer{base, 2}};
         OnStlForSupport();
       },
       "Cutting", nullptr},
      {"NC program", "ring.nc",
       [](const std::string& base) {
         Headless().AnswerDialog(CNcMachiningDlg::kName, [base](DialogModel& model) {
           auto& dialog = static_cast<CNcMachiningDlg&>(model);
           dialog.texts[CNcMachiningDlg::kFileEdit] = base;
           dialog.texts[CNcMachiningDlg::kXStepEdit] = dialog.texts[CNcMachiningDlg::kYStepEdit] = "1";
           return dialog.Validate() ? kAnswerOk : kAnswerCancel;
         });
         OnNcProgram();
       },
       "Generating", nullptr},
      {"One-side STL, 3-axis", "ring.stl",
       [](const std::string& base) {
         AnswerOneSide(base);
         OnStlFor3AxisNc();
       },
       "", [](const std::string& path) { return "the rows up to y = " + Two(HighestStlCorner(path, 1, 1)) + " mm"; }},
      {"One-side STL, rotary", "ring.stl",
       [](const std::string& base) {
         AnswerOneSide(base);
         OnStlForRotaryNc();
       },
       "", [](const std::string& path) { return "the rows up to y = " + Two(HighestStlCorner(path, 1, 1)) + " mm"; }},
      // Its first row lies a step before the part: a mesh with no facet, which mesh readers refuse.
      {"One-side STL, 3-axis, cancelled at its first row", "ring.stl",
       [](const std::string& base) {
         AnswerOneSide(base);
         OnStlFor3AxisNc();
       },
       "", nullptr, 0},
      // The hand-off's slices are a step on the way: a cancel there names the mesh's file.
      {"Export Surface to Cimagraphi, cancelled while converting", kSurfaceExchangeFile,
       [](const std::string&) { ExportTempSla(); }, "Converting",
       [](const std::string& path) { return "the layers up to z = " + Two(HighestStlCorner(path, 2, 1)) + " mm"; }, 3,
       true},
      {"Export Surface to Cimagraphi, cancelled while slicing", kSurfaceExchangeFile,
       [](const std::string&) { ExportTempSla(); }, "Cutting", nullptr, 3, true},
      {"Render to File, BMP", "ring.bmp",
       [](const std::string& base) {
         AnswerRenderToFile(base);
         OnRenderToFile();
       },
       "Rendering", [](const std::string& path) { return "the bottom " + BmpRowsHeld(path) + " of 30 rows"; }},
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.name);
    const std::string base = folder.File("ring");
    const std::string path = job.exchanged ? ExchangeFilePath(job.output) : folder.File(job.output);
    const fs::path where = fs::path(path).parent_path();
    for (const auto& entry : fs::directory_iterator(where)) fs::remove(entry.path());

    // The first run goes to its end.
    job.run(base);
    const std::vector<std::uint8_t> complete = ReadWholeFile(path);
    ASSERT_FALSE(complete.empty());
    const std::vector<std::string> entries = EntriesOf(where);

    // The second is cancelled part-way: the first run's file stays, byte for byte.
    CancelDuring(job.cancelIn, job.position);
    Headless().statusTexts.clear();
    job.run(base);
    EXPECT_GE(Headless().progress.pumps, 1);
    EXPECT_EQ(ReadWholeFile(path), complete);
    EXPECT_EQ(EntriesOf(where), entries);
    ASSERT_FALSE(Headless().statusTexts.empty());
    EXPECT_EQ(Headless().statusTexts.back(), "Cancelled: " + std::string(job.output) + " is as it was before");

    // With no earlier file, the partial one is kept where the job allows it, and named.
    fs::remove(path);
    CancelDuring(job.cancelIn, job.position);
    Headless().statusTexts.clear();
    job.run(base);
    ASSERT_FALSE(Headless().statusTexts.empty());
    if (job.holds) {
      ASSERT_TRUE(fs::exists(path));
      EXPECT_LT(fs::file_size(path), complete.size());
      EXPECT_EQ(Headless().statusTexts.back(), "Cancelled: " + std::string(job.output) + " holds " + job.holds(path));
    } else {
      EXPECT_FALSE(fs::exists(path));
      EXPECT_EQ(Headless().statusTexts.back(), "Cancelled: nothing was written to " + std::string(job.output));
    }
    Headless().onProgressPump = nullptr;
    Headless().messageAnswers.clear();
  }
}

// A one-side mesh opens its file only once sampled: a cancel over an earlier file that cannot be
// replaced says that file stays, and shows no failure to write what the user gave up on.
TEST_F(CancelledJobsTest, ACancelledOneSideMeshOverAReadOnlyFileSaysItStays) {
  const std::string path = folder.File("ring.stl");
  AnswerOneSide(path);
  OnStlFor3AxisNc();
  const std::vector<std::uint8_t> complete = ReadWholeFile(path);
  ASSERT_FALSE(complete.empty());
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  CancelDuring("", 3);
  Headless().messages.clear();
  AnswerOneSide(path);
  OnStlFor3AxisNc();
  Headless().onProgressPump = nullptr;
  EXPECT_EQ(ReadWholeFile(path), complete);
  ASSERT_FALSE(Headless().messages.empty());
  EXPECT_EQ(Headless().messages.back().text, "Are you sure to Cancel?");
  ASSERT_FALSE(Headless().statusTexts.empty());
  EXPECT_EQ(Headless().statusTexts.back(), "Cancelled: ring.stl is as it was before");
}

}  // namespace
