/*
 * Checks the render-to-file command. OnRenderToFile runs the CRenderToFileDlg dialog through the
 * headless platform, renders the Front view into the named picture, and then asks the platform to
 * open the file. SetUp builds an 8 x 6 view with a box in the middle, resets the background and
 * installs HeldTool, so each test can check what the command left behind. The checks cover the
 * written bytes, the files launched, the messages and status texts, the background colour and the
 * current tool. A JPEG target also uses a temporary picture in the exchange folder, which has to
 * be gone after a failure. A dialog answer must be registered with Answer before OnRenderToFile
 * runs.
 */
#include "render/render_to_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "mesh_fixtures.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "scene/pick_tool.h"
#include "scene/scene.h"
#include "scene/tool_framework.h"
#include "scene/view_background.h"
#include "scene_fixture.h"
#include "services/bmp_picture_codec.h"
#include "services/ui_utilities.h"
#include "temp_dir.h"
#include "tmpdir_scope.h"

namespace {

using D = CRenderToFileDlg;

// BMP stores each pixel as blue, green, red, so this swatch appears as the bytes 0x30 0x60 0x90 in
// the file.
constexpr std::uint32_t kSwatch = 0x306090;  // red 0x90, green 0x60, blue 0x30
// HeldTool is the only tool that reports this cursor id, so the test can tell whether its cursor
// is still set.
constexpr int kHeldCursor = 4242;

// A tool the user had before the command.
class HeldTool : public CTool {
 public:
  HeldTool() : CTool(0) {}
  int GetCursorId() const override { return kHeldCursor; }
};

class RenderToFileTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The Front view of 8 x 6 pixels, a box in its middle.
    view.SetSize(8, 6);
    view.viewType = kViewFront;
    view.SetAxes(0, 2, 1, 1, 1, -1);
    view.viewExtent = 3;
    view.zoomScale = 1;
    auto box = BoxMesh({-1, -1, -1}, {1, 1, 1});
    // The box spans -1 to 1 on each axis. It covers the middle of the view and leaves the corner
    // pixels to the background.
    AddObject(box, 1)->ObjectState = kStateShown;
    ResetBackgroundColor();
    // The colour saved here is what every test expects to see again after the command, which
    // renders over the swatch instead.
    configured = GetBackgroundColor();
    // Constructing the tool is enough for GetTool(0) to return it. SetToolCursor then shows
    // kHeldCursor.
    new HeldTool;
    SetToolCursor();
  }

  // Answers the dialog once as a user typing name, 8 x 6 and anti-aliasing "1" would.
  void Answer(const std::string& name, int button = kAnswerOk) {
    // The handler fills the fields as typed text, and Validate must accept them. The button it
    // returns decides whether the command goes on to render.
    Headless().AnswerDialog(D::kName, [name, button](DialogModel& model) {
      auto& dialog = static_cast<D&>(model);
      dialog.texts[D::kFileEdit] = name;
      dialog.texts[D::kWidthEdit] = "8";
      dialog.texts[D::kHeightEdit] = "6";
      dialog.antiAliasing = 0;
      // The background becomes the swatch only for the render, so the corner pixels of the picture
      // show it.
      dialog.backgroundColour = kSwatch;
      EXPECT_TRUE(dialog.Validate());
      return button;
    });
  }

  std::vector<std::string> OpenedFiles() const {
    std::vector<std::string> files;
    // Only file launches count; their first argument is the opened path.
    for (const auto& launch : Headless().launches) {
      if (launch.kind == HeadlessPlatform::Launch::Kind::kFile) files.push_back(launch.arguments.at(0));
    }
    return files;
  }

  TempDir temporary;
  TmpDirScope tmp{temporary.path()};
  TempDir folder;
  BackgroundColor configured{};
};

// Each row of 8 pixels takes 24 bytes, already a multiple of four, after the 54-byte header, for 6
// rows. The offsets are the first and last pixels of the bottom and top rows, which all lie
// outside the box.
bool IsSwatchBmp(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kRowBytes = 24;
  if (bytes.size() != 54 + 6 * kRowBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
  for (const std::size_t offset : {std::size_t{54}, std::size_t{54 + 7 * 3}, 54 + 5 * kRowBytes, 54 + 5 * kRowBytes + 7 * 3}) {
    if (bytes[offset] != 0x30 || bytes[offset + 1] != 0x60 || bytes[offset + 2] != 0x90) return false;
  }
  return true;
}

TEST_F(RenderToFileTest, TheNameGivesTheBmpTarget) {
  struct Case {
    const char* typed;
    const char* written;
  };
  // Only ".jpg" is JPEG; a name with its own extension keeps it, a name without one gets ".bmp".
  const Case cases[] = {{"ring", "ring.bmp"}, {"ring.png", "ring.png"}, {"a.b", "a.b"}, {"ring.jpeg", "ring.jpeg.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Launches are cleared so that OpenedFiles shows only this case's picture.
    Headless().launches.clear();
    // A completed render leaves CPickTool as the current tool, so each case installs HeldTool
    // again.
    new HeldTool;
    Answer(folder.File(c.typed));
    OnRenderToFile();
    const std::string written = folder.File(c.written);
    EXPECT_TRUE(IsSwatchBmp(ReadWholeFile(written)));
    EXPECT_EQ(OpenedFiles(), std::vector<std::string>{written});
    EXPECT_EQ(GetBackgroundColor(), configured);
    EXPECT_NE(dynamic_cast<CPickTool*>(GetTool(0)), nullptr);
  }
  // The four cases leave exactly these four files and nothing under the bare typed name.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.b", "ring.bmp", "ring.jpeg.bmp", "ring.png"}));
  EXPECT_TRUE(Headless().messages.empty());
}

TEST_F(RenderToFileTest, CancelRendersNothingAndKeepsTheTool) {
  CTool* held = GetTool(0);
  // Cancelling the dialog itself renders nothing: no file, no launch, and HeldTool and its cursor
  // stay, unlike after a completed render.
  Answer(folder.File("ring"), kAnswerCancel);
  OnRenderToFile();
  EXPECT_TRUE(folder.Entries().empty());
  EXPECT_TRUE(OpenedFiles().empty());
  EXPECT_EQ(GetTool(0), held);
  EXPECT_EQ(GetCurrentToolCursorId(), kHeldCursor);
}

TEST_F(RenderToFileTest, FailedRendersOpenNothing) {
  RegisterBmpPictureCodec();
  const std::vector<std::uint8_t> older = {'o', 'l', 'd'};
  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // the typed name
    std::string message;                   // the last message shown
  };
  // A folder no one may write to, root included: a path under a regular file.
  const std::string blocked = folder.File("plain/ring");
  const Case cases[] = {
      {"a JPEG render cancelled at the first band",
       [&] {
         Headless().messageAnswers = {kAnswerYes};
         Headless().onProgressPump = [](ProgressWindowClient& client) { client.OnCancel(); };
         return folder.Write("ring.jpg", older);
       },
       "Are you sure to Cancel?"},
      {"a target under a regular file",
       [&] {
         folder.Write("plain", older);
         return blocked;
       },
       "Cannot write to file!\n" + blocked + ".bmp"},
      {"a JPEG under a regular file", [&] { return blocked + ".jpg"; }, "Cannot write to file!\n" + blocked + ".jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = c.prepare();
    // Messages are cleared after prepare and before the run, so back() is the message from this
    // run.
    Headless().messages.clear();
    Answer(target);
    OnRenderToFile();
    ASSERT_FALSE(Headless().messages.empty());
    EXPECT_EQ(Headless().messages.back().text, c.message);
    EXPECT_TRUE(OpenedFiles().empty());
    // The exchange folder's temporary picture must not remain after any failure.
    EXPECT_FALSE(std::filesystem::exists(GetExchangeFolder() + "vorn.bmp"));
    EXPECT_EQ(GetBackgroundColor(), configured);
    // The pump is reset so that later cases and tests are not cancelled.
    Headless().onProgressPump = nullptr;
  }
  // After all cases, the older JPEG and the blocking file still hold their original bytes.
  EXPECT_EQ(ReadWholeFile(folder.File("ring.jpg")), older);
  EXPECT_EQ(ReadWholeFile(folder.File("plain")), older);
}

// A cancelled JPEG leaves the user's picture as it was, or none, and says which; its temporary
// picture goes too.
TEST_F(RenderToFileTest, ACancelledJpegSaysWhatIsUnderItsName) {
  RegisterBmpPictureCodec();
  const std::vector<std::uint8_t> older = {'o', 'l', 'd'};
  // The earlier case runs first. The removal at the end of the loop makes sure the second pass
  // starts with no file under the name.
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier);
    const std::string target = folder.File("ring.jpg");
    if (earlier) folder.Write("ring.jpg", older);
    Headless().messageAnswers = {kAnswerYes};
    Headless().onProgressPump = [](ProgressWindowClient& client) { client.OnCancel(); };
    Answer(target);
    OnRenderToFile();
    Headless().onProgressPump = nullptr;
    ASSERT_FALSE(Headless().statusTexts.empty());
    EXPECT_EQ(Headless().statusTexts.back(),
              earlier ? "Cancelled: ring.jpg is as it was before" : "Cancelled: nothing was written to ring.jpg");
    EXPECT_EQ(std::filesystem::exists(target), earlier);
    if (earlier) {
      EXPECT_EQ(ReadWholeFile(target), older);
    }
    EXPECT_FALSE(std::filesystem::exists(GetExchangeFolder() + "vorn.bmp"));
    std::filesystem::remove(target);
  }
}

// Without a program for pictures the status bar says where the picture went.
TEST_F(RenderToFileTest, APictureNoProgramOpensIsNamedInTheStatusBar) {
  // When the launch fails, no message box appears and the status bar names the written path
  // instead.
  Headless().launchSucceeds = false;
  Answer(folder.File("ring"));
  OnRenderToFile();
  EXPECT_TRUE(IsSwatchBmp(ReadWholeFile(folder.File("ring.bmp"))));
  EXPECT_TRUE(Headless().messages.empty());
  ASSERT_FALSE(Headless().statusTexts.empty());
  EXPECT_EQ(Headless().statusTexts.back(), "The picture was written to " + folder.File("ring.bmp") + ".");
}

TEST_F(RenderToFileTest, TheDialogChecksItsRangesAndKeepsItsValues) {
  // RenderToFileDialog returns the same dialog each time, so values validated here are what the
  // next OnRenderToFile opens with.
  D& dialog = RenderToFileDialog();
  dialog.OnInitDialog();
  // Each case starts from this snapshot, so exactly one field is out of range at a time.
  const auto opened = dialog.texts;
  struct Case {
    int field;
    std::string text;
    bool accepted;
  };
  // The limits shown are width and height from 1 to 10000, outline value from 1 to 100, and a file
  // name of at most 250 characters.
  const Case cases[] = {
      {D::kWidthEdit, "0", false},         {D::kWidthEdit, "10001", false}, {D::kWidthEdit, "1", true},
      {D::kHeightEdit, "10000", true},     {D::kHeightEdit, "0", false},    {D::kOutlineValueEdit, "0", false},
      {D::kOutlineValueEdit, "101", false}, {D::kOutlineValueEdit, "100", true},
      {D::kFileEdit, std::string(251, 'r'), false}, {D::kFileEdit, std::string(250, 'r'), true},
      // Characters, not bytes: 250 two-byte letters fit.
      {D::kFileEdit, [] { std::string s; for (int i = 0; i < 250; ++i) s += "\xC3\xA9"; return s; }(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12));
    dialog.texts = opened;
    dialog.texts[c.field] = c.text;
    EXPECT_EQ(dialog.Validate(), c.accepted);
    if (!c.accepted) {
      // failedField names the field that was rejected.
      EXPECT_EQ(dialog.failedField, c.field);
    }
  }

  // A list entry fills both fields, which stay editable.
  dialog.OnInitDialog();
  // Size list entry 6 writes 1600 and 1200 into the text fields only.
  dialog.OnPictureSize(6);
  EXPECT_EQ(dialog.texts[D::kWidthEdit], "1600");
  EXPECT_EQ(dialog.texts[D::kHeightEdit], "1200");
  dialog.texts[D::kHeightEdit] = "900";
  ASSERT_TRUE(dialog.Validate());
  // Validate reads the texts, so the height edited to 900 wins over the list's 1200.
  EXPECT_EQ(dialog.width, 1600);
  EXPECT_EQ(dialog.height, 900);

  // "Image File" with the JPEG filter and the name "ring" typed.
  Headless().fileAnswers = {FileDialogAnswer{"ring", 2}};
  dialog.OnImageFile();
  EXPECT_EQ(dialog.fileName, "ring.jpg");
  EXPECT_EQ(dialog.texts[D::kFileEdit], "ring.jpg");
  EXPECT_EQ(dialog.texts[D::kWidthEdit], "1600");
  ASSERT_EQ(Headless().fileRequests.size(), 1u);
  // The file dialog is a save dialog, not an open dialog.
  EXPECT_FALSE(Headless().fileRequests[0].open);

  // The next run opens with these values.
  Headless().AnswerDialog(D::kName, [](DialogModel& model) {
    auto& again = static_cast<D&>(model);
    EXPECT_EQ(again.texts[D::kFileEdit], "ring.jpg");
    EXPECT_EQ(again.texts[D::kWidthEdit], "1600");
    EXPECT_EQ(again.texts[D::kHeightEdit], "900");
    return kAnswerCancel;
  });
  OnRenderToFile();
  // Only this dialog runs, with no file dialog and nothing else before the cancel.
  EXPECT_EQ(Headless().dialogsRun, std::vector<std::string>{D::kName});
}

}  // namespace
