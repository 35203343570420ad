/*
 * Tests the slice viewer's Qt window, opened by Show Slices on SLC files written into a temporary
 * folder. The fixture makes a test document and viewport the active view and gives the program
 * command queue a dispatcher, so a posted pick command resets to the pick tool. OpenViewer sets
 * the slice file path, runs Show Slices and takes tool 0 as the viewer, returning its modeless
 * window. Each test closes the window and then drains the command queue, so the commands posted by
 * the close run before anything is checked.
 */
#include "app/qt/slice_viewer_view.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

#include <filesystem>
#include <string>
#include <vector>

#include "../../manufacturing/slc_fixtures.h"
#include "app/qt/app_dialog_views.h"
#include "dialog_view_test.h"
#include "manufacturing/show_slice_tool.h"
#include "manufacturing/slice_file_path.h"
#include "platform/command_queue.h"
#include "platform/headless_platform.h"
#include "platform/platform_services.h"
#include "platform/qt/qt_window_titles.h"
#include "scene/pick_tool.h"
#include "scene/scene.h"
#include "scene/tool_framework.h"
#include "scene_fixture.h"
#include "services/string_table.h"
#include "temp_dir.h"

namespace {

class SliceViewerViewTest : public DialogViewTest {
 protected:
  void SetUp() override {
    DialogViewTest::SetUp();
    view.documentHistory = &document;
    document.views = {&view};
    SetActiveView(&view);
    ShowTenPixelsPerUnit(view);
    // Only kPickCommand is acted on; any other posted id is dropped, so draining after a close can
    // do no more than return to the pick tool.
    ProgramCommandQueue().SetDispatcher([](int id) {
      if (id == kPickCommand) ResetToPickTool();
    });
  }
  void TearDown() override {
    ResetToPickTool();
    SetActiveView(nullptr);
    DialogViewTest::TearDown();
  }

  // Show Slices on the file, its window open.
  QWidget* OpenViewer(const std::string& path) {
    SetSliceFilePath(path);
    OnShowSlices();
    // The cast yields null when tool 0 is not the slice viewer dialog, and OpenViewer then returns
    // null without asking for a window.
    viewer = dynamic_cast<CShowSliceToolDlg*>(GetTool(0));
    return viewer != nullptr ? platform().ui().ModelessWindow(*viewer) : nullptr;
  }

  // The main window over the screen's available area but its top, the views its width, as the
  // viewer's owner; the area.
  QRect ShowScreenWideMainWindow(QMainWindow& main) {
    main.setCentralWidget(new QWidget);
    const QRect area = main.screen()->availableGeometry();
    // Only the top 40 pixels are given up, and the full width is kept, so a viewer placed at the
    // view area's top right reaches the screen's right edge.
    main.setGeometry(area.adjusted(0, 40, 0, 0));
    main.show();
    platform().ui().SetMainWindow(&main);
    return area;
  }
  // A slice file of 120 layers whose path is 200 characters long.
  std::string LongSlicePath() {
    SlcBytes file;
    file.UnitHeader("MM");
    for (int i = 0; i < 120; ++i) file.Layer(0.125f * i, {Square10()});
    std::string path = folder.File("");
    // Pads with 'f' so that the folder prefix, the padding and "/ring.slc" add up to 200
    // characters: a 30-character prefix gets 200 - 30 - 9 = 161 of them. The folder prefix must be
    // shorter than 191 characters.
    path += std::string(200 - path.size() - std::string("/ring.slc").size(), 'f');
    std::filesystem::create_directory(path);
    return folder.Write(path.substr(folder.File("").size()) + "/ring.slc", file.Terminator(20).bytes);
  }

  TestDocument document;
  CViewport view;
  TempDir folder;
  CShowSliceToolDlg* viewer = nullptr;
};

TEST_F(SliceViewerViewTest, BarDrivesTheModelAndClosingIsCancel) {
  SlcBytes file;
  file.UnitHeader("MM");
  for (int i = 0; i < 15; ++i) file.Layer(0.125f * i, {Square10()});
  const std::string path = folder.Write("ring.slc", file.Terminator(2).bytes);
  QWidget* window = OpenViewer(path);
  ASSERT_NE(window, nullptr);
  const QString base = QString::fromStdString(GetLocalizedString(32300) + " : " + path);
  EXPECT_EQ(window->windowTitle(), base + " [ 1 / 15 ]");
  auto* open = window->findChild<QToolButton*>(QStringLiteral("open"));
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(open->icon().isNull());
  auto* bar = window->findChild<QScrollBar*>(QStringLiteral("layers"));
  ASSERT_NE(bar, nullptr);
  // Fifteen layers give bar values 0 to 14, one value per layer.
  EXPECT_EQ(bar->maximum(), 14);
  EXPECT_EQ(bar->singleStep(), 1);
  EXPECT_EQ(bar->pageStep(), 10);

  struct Step {
    QAbstractSlider::SliderAction action;
    int layer;
  };
  // Traced from 0: +1 gives 1, +10 gives 11, +10 stops at the maximum 14, -1 gives 13, -10 gives
  // 3, then to the maximum 14 and to the minimum 0. The title shows the layer plus one.
  const Step steps[] = {{QAbstractSlider::SliderSingleStepAdd, 1}, {QAbstractSlider::SliderPageStepAdd, 11},
                        {QAbstractSlider::SliderPageStepAdd, 14},  {QAbstractSlider::SliderSingleStepSub, 13},
                        {QAbstractSlider::SliderPageStepSub, 3},   {QAbstractSlider::SliderToMaximum, 14},
                        {QAbstractSlider::SliderToMinimum, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    bar->triggerAction(step.action);
    EXPECT_EQ(viewer->CurrentLayer(), step.layer);
    EXPECT_EQ(bar->value(), step.layer);
    EXPECT_EQ(window->windowTitle(), base + QStringLiteral(" [ %1 / 15 ]").arg(step.layer + 1));
  }
  // Dragging the slider position must also move the viewer's layer, not only the bar's triggered
  // actions.
  bar->setSliderPosition(7);
  EXPECT_EQ(viewer->CurrentLayer(), 7);

  // The QPointer becomes null if the close deletes the window, so the last check passes whether
  // the window was deleted or only hidden.
  QPointer<QWidget> alive(window);
  window->close();
  ProgramCommandQueue().Drain();
  EXPECT_EQ(GetCurrentToolCursorId(), kPickCommand);
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// On a screen as wide as the main window, where the viewer opens at the view area's top right:
// a long path is cut in the title, and the frame stays on the screen as the layers change.
TEST_F(SliceViewerViewTest, ALongPathIsCutAndTheWindowStaysOnTheScreen) {
  QMainWindow main;
  const QRect area = ShowScreenWideMainWindow(main);
  const std::string path = LongSlicePath();
  ASSERT_EQ(path.size(), 200u);
  QWidget* window = OpenViewer(path);
  ASSERT_NE(window, nullptr);
  auto* bar = window->findChild<QScrollBar*>(QStringLiteral("layers"));
  ASSERT_NE(bar, nullptr);
  for (const int layer : {0, 9, 99, 119}) {
    SCOPED_TRACE(layer);
    bar->setSliderPosition(layer);
    // Lets the new title and any move it causes take effect before the frame geometry is read.
    QApplication::processEvents();
    const QString title = window->windowTitle();
    EXPECT_TRUE(title.startsWith(QString::fromStdString(GetLocalizedString(32300) + " : /")));
    EXPECT_TRUE(title.endsWith(QStringLiteral("ffff/ring.slc [ %1 / 120 ]").arg(layer + 1)));
    // QChar 0x2026 is the ellipsis that marks where the path was cut.
    EXPECT_TRUE(title.contains(QChar(0x2026)));
    EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                        << window->frameGeometry().width();
    EXPECT_LE(TitleWidth(title), area.width());
  }
  window->close();
  ProgramCommandQueue().Drain();
  // Clears the main window from the platform before `main` is destroyed at the end of the scope.
  platform().ui().SetMainWindow(nullptr);
}

// A window the screen pushed aside, for a long path its title then held, is not where the user
// put it: it opens again at the top right of the view area.
TEST_F(SliceViewerViewTest, AWindowMovedOnlyToStayOnTheScreenOpensAgainInItsOwnPlace) {
  QMainWindow main;
  const QRect area = ShowScreenWideMainWindow(main);
  SlcBytes file;
  file.UnitHeader("MM");
  file.Layer(0, {Square10()});
  const std::string shortPath = folder.Write("r.slc", file.Terminator(1).bytes);
  const std::string longPath = LongSlicePath();
  QWidget* window = OpenViewer(shortPath);
  ASSERT_NE(window, nullptr);
  // The short path's title leaves the window at its own place, right of the area's left edge.
  const QPoint own = window->pos();
  ASSERT_GT(own.x(), area.left());
  // The headless file dialog answers the Open button with the long path, whose wider title pushes
  // the window left.
  Headless().fileAnswers = {FileDialogAnswer{longPath, 1}};
  viewer->PressButton(CShowSliceToolDlg::kOpenButton);
  QApplication::processEvents();
  ASSERT_LT(window->x(), own.x());
  EXPECT_TRUE(area.contains(window->frameGeometry()));
  window->close();
  ProgramCommandQueue().Drain();

  window = OpenViewer(shortPath);
  ASSERT_NE(window, nullptr);
  // Reopening uses the window's own place, not the position the screen pushed it to.
  EXPECT_EQ(window->pos(), own);
  window->close();
  ProgramCommandQueue().Drain();
  platform().ui().SetMainWindow(nullptr);
}

}  // namespace
