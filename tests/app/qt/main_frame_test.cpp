#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/qt/child_frame.h"
#include "app/qt/vorn_view_widget.h"
#include "app/qt/menu_bar_mirror.h"
#include "app/qt/repeat_tool_bar.h"
#include "app/qt/vorn_view_widget.h"
#include "app/recent_file_list.h"
#include "app/vorn_doc.h"
#include "kernel/axis_line_object.h"
#include "platform/command_queue.h"
#include "scene/scene.h"
#include "scene/undo_history.h"
#include "scene/view_commands.h"
#include "scene/viewport.h"
#include "scene/vorn_view.h"
#include "services/ui_utilities.h"
#include "shell_test.h"

namespace {

class MainFrameTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  QToolBar* Bar(int resource) { return frame().ToolBar(resource); }
  QAction* Action(int resource, int command) {
    for (QAction* action : Bar(resource)->actions()) {
      if (ActionCommand(action) == command) return action;
    }
    return nullptr;
  }
  bool Checked(int command) { return ProgramCommandRouter().CommandCheck(command).value_or(false); }
  // The views tiled four ways, the active one's pane with the keyboard.
  CChildFrame* FourViews() {
    frame().OnCommand(3300);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    CChildFrame* active = frame().ActiveChildFrame();
    if (active != nullptr) active->viewWidget().setFocus();
    return active;
  }
  static void SendKey(QWidget* to, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, bool repeat = false) {
    QKeyEvent event(type, code, modifiers, QString(), repeat);
    QApplication::sendEvent(to, &event);
  }
  // Ctrl+Tab, the views' next-window key, pressed and let go.
  static void CtrlTab(QWidget* to) {
    SendKey(to, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    SendKey(to, QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    SendKey(to, QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    SendKey(to, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
  }
  // Presses Cancel on the progress window once one is open, from inside the job's steps, then Yes
  // in the question that follows (the progress window is modal too).
  void PressProgressCancel(int triesLeft) {
    QTimer::singleShot(0, [this, triesLeft] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        EXPECT_EQ(box->text(), QStringLiteral("Are you sure to Cancel?"));
        box->button(QMessageBox::Yes)->click();
        return;
      }
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (progressCancelled || !window->isVisible() || window->findChild<QProgressBar*>() == nullptr) continue;
        window->findChild<QPushButton*>()->click();
        progressCancelled = true;
      }
      if (triesLeft > 0) PressProgressCancel(triesLeft - 1);
    });
  }
  bool progressCancelled = false;
  QAction* MenuAction(int command) {
    for (QAction* action : frame().menuBar()->findChildren<QAction*>()) {
      if (ActionCommand(action) == command) return action;
    }
    ADD_FAILURE() << "No menu item " << command;
    return nullptr;
  }
  // The check mark of a menu item as its menu shows it.
  bool MenuChecked(int command) {
    QAction* action = MenuAction(command);
    if (action == nullptr) return false;
    for (QObject* parent = action->parent(); parent != nullptr; parent = parent->parent()) {
      if (auto* menu = qobject_cast<QMenu*>(parent)) emit menu->aboutToShow();
    }
    return action->isChecked();
  }
};

struct ToolBarCase {
  int resource;
  Qt::ToolBarArea area;
  int buttons;
  std::vector<int> separators;  // positions among the bar's items
  int first;
  int last;
};

TEST_F(MainFrameTest, ToolbarsHoldTheirButtonsOnTheirSides) {
  const ToolBarCase cases[] = {
      {130, Qt::TopToolBarArea, 4, {}, 57600, 57669},  {131, Qt::TopToolBarArea, 34, {}, 3002, 3440},
      {132, Qt::TopToolBarArea, 3, {1}, 3600, 57644},  {133, Qt::LeftToolBarArea, 7, {}, 4000, 4006},
      {134, Qt::LeftToolBarArea, 5, {4}, 5000, 5010},  {135, Qt::LeftToolBarArea, 13, {11}, 6000, 6101},
      {136, Qt::RightToolBarArea, 10, {8}, 7000, 7101}, {137, Qt::RightToolBarArea, 6, {}, 8000, 8006},
      {138, Qt::RightToolBarArea, 4, {3}, 9000, 9003},
  };
  for (const ToolBarCase& c : cases) {
    QToolBar* bar = Bar(c.resource);
    ASSERT_NE(bar, nullptr) << c.resource;
    EXPECT_EQ(bar->objectName(), QStringLiteral("ToolBar%1").arg(c.resource));
    EXPECT_EQ(frame().toolBarArea(bar), c.area) << c.resource;
    std::vector<int> separators;
    int buttons = 0;
    const QList<QAction*> items = bar->actions();
    for (int i = 0; i < items.size(); ++i) {
      if (items[i]->isSeparator()) {
        separators.push_back(i);
      } else {
        ++buttons;
      }
    }
    EXPECT_EQ(buttons, c.buttons) << c.resource;
    EXPECT_EQ(separators, c.separators) << c.resource;
    EXPECT_EQ(ActionCommand(items.front()), c.first) << c.resource;
    EXPECT_EQ(ActionCommand(items.back()), c.last) << c.resource;
  }
  // On each side in the listed order: top General, View, File; left Deform, Transform, Copy;
  // right Boolean, Surface, Curve (in a window wide enough for one top row).
  frame().showNormal();
  frame().resize(1600, 900);
  QApplication::processEvents();
  EXPECT_LT(Bar(132)->x(), Bar(131)->x());
  EXPECT_LT(Bar(131)->x(), Bar(130)->x());
  EXPECT_LT(Bar(135)->y(), Bar(134)->y());
  EXPECT_LT(Bar(134)->y(), Bar(133)->y());
  EXPECT_LT(Bar(138)->y(), Bar(137)->y());
  EXPECT_LT(Bar(137)->y(), Bar(136)->y());
  EXPECT_EQ(Bar(130)->windowTitle(), QStringLiteral("File Toolbar"));
}

TEST_F(MainFrameTest, EachToolBarsCommandHidesAndShowsItWithItsCheckMark) {
  for (int command = 3501; command <= 3509; ++command) {
    QToolBar* bar = Bar(130 + command - 3501);
    EXPECT_TRUE(Checked(command)) << command;
    frame().OnCommand(command);
    EXPECT_TRUE(bar->isHidden()) << command;
    EXPECT_FALSE(Checked(command)) << command;
    EXPECT_FALSE(MenuChecked(command)) << command;
    frame().OnCommand(command);
    EXPECT_FALSE(bar->isHidden()) << command;
    EXPECT_TRUE(MenuChecked(command)) << command;
  }
}

// Display modes and directions are choices of one: radio marks, one group each.
TEST_F(MainFrameTest, DisplayModesAndDirectionsAreRadioGroups) {
  const struct {
    int first, last, chosen;
  } groups[] = {{3100, 3105, 3103}, {3200, 3206, 3202}};
  for (const auto& g : groups) {
    frame().OnCommand(g.chosen);
    for (int command = g.first; command <= g.last; ++command) {
      EXPECT_EQ(MenuChecked(command), command == g.chosen) << command;
      for (QAction* action : frame().menuBar()->findChildren<QAction*>()) {
        if (ActionCommand(action) != command) continue;
        ASSERT_NE(action->actionGroup(), nullptr) << command;
        EXPECT_TRUE(action->actionGroup()->isExclusive()) << command;
        EXPECT_EQ(action->actionGroup()->actions().size(), g.last - g.first + 1) << command;
      }
    }
  }
}

// A narrower window starts new rows of top bars rather than hiding buttons behind a chevron.
TEST_F(MainFrameTest, ANarrowWindowPutsTopBarsOnFurtherRows) {
  frame().showNormal();
  for (const int width : {1600, 1000, 700, 1600}) {
    SCOPED_TRACE(width);
    frame().resize(width, 600);
    QApplication::processEvents();
    const std::vector<QToolBar*> top = {Bar(132), Bar(131), Bar(130)};
    for (std::size_t i = 0; i < top.size(); ++i) {
      // Whole whenever the bar alone fits the window.
      if (top[i]->sizeHint().width() <= width) {
        EXPECT_GE(top[i]->width(), top[i]->sizeHint().width()) << i;
      }
      // Still in docking order: to the right on the same row, or on a lower one.
      if (i > 0) {
        EXPECT_TRUE(top[i]->y() > top[i - 1]->y() || top[i]->x() > top[i - 1]->x()) << i;
      }
    }
    if (width == 1600) {
      EXPECT_EQ(top[2]->y(), top[0]->y());
    }
  }
}

TEST_F(MainFrameTest, ResetDocksMovedBarsBackAndKeepsAHiddenOneHidden) {
  frame().addToolBar(Qt::TopToolBarArea, Bar(133));
  frame().addToolBar(Qt::BottomToolBarArea, Bar(138));
  frame().OnCommand(3506);
  frame().OnCommand(3500);
  EXPECT_EQ(frame().toolBarArea(Bar(133)), Qt::LeftToolBarArea);
  EXPECT_EQ(frame().toolBarArea(Bar(138)), Qt::RightToolBarArea);
  EXPECT_TRUE(Bar(135)->isHidden());
  EXPECT_FALSE(Bar(133)->isHidden());
  EXPECT_FALSE(Bar(138)->isHidden());
}

TEST_F(MainFrameTest, TitlesNameTheDocumentAndTheViewDirection) {
  EXPECT_TRUE(frame().windowTitle().startsWith(QStringLiteral("Lumidrex 5.1 - Untitled")));
  CChildFrame* child = frame().ActiveChildFrame();
  ASSERT_NE(child, nullptr);
  // A view that no request asked a type for looks from the front.
  EXPECT_EQ(child->windowTitle(), QStringLiteral("Front (X/Z)"));

  struct Case {
    int type;
    const char* title;
  };
  for (const Case c : {Case{3, "Top (X/Y)"}, Case{9, "3D"}, Case{0, "3D"}}) {
    child->view().viewType = c.type;
    child->UpdateTitle();
    EXPECT_EQ(child->windowTitle(), QString::fromUtf8(c.title)) << c.type;
  }

  frame().MdiArea()->closeAllSubWindows();
  QApplication::processEvents();
  EXPECT_EQ(frame().ActiveChildFrame(), nullptr);
  EXPECT_EQ(frame().FrameTitle(), QStringLiteral("Lumidrex 5.1"));
  EXPECT_EQ(frame().windowTitle(), QStringLiteral("Lumidrex 5.1"));
  // Without a view its commands have no holder; the application's still have one.
  EXPECT_FALSE(Action(131, 3410)->isEnabled());
  EXPECT_TRUE(Action(130, 57600)->isEnabled());
}

// The desktop's mark of unsaved changes follows the document: a new object sets it, a save
// clears it.
TEST_F(MainFrameTest, TheTitleMarksUnsavedChanges) {
  const QWindow* window = frame().windowHandle();
  ASSERT_NE(window, nullptr);
  // The maximized child window's title follows in the frame's.
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_TRUE(window->title().startsWith(QStringLiteral("Lumidrex 5.1 - Untitled - ")));

  BeginUndoStep();
  auto line = std::make_unique<CAxisLineObject>();
  AddObject(line, 1);
  EXPECT_TRUE(frame().ActiveDocument()->IsModified());
  EXPECT_TRUE(frame().isWindowModified());
  EXPECT_TRUE(window->title().startsWith(QStringLiteral("Lumidrex 5.1 - Untitled* - ")));

  const std::string path = programFolder.File("ring.lxd");
  ASSERT_TRUE(frame().ActiveDocument()->DoSave(path));
  frame().OnUpdateFrameTitle();
  EXPECT_FALSE(frame().isWindowModified());
  EXPECT_TRUE(window->title().startsWith(QStringLiteral("Lumidrex 5.1 - ring.lxd - ")));
}

// Whatever composes the title, the mark stays while the design has unsaved changes: the activation
// leaving and coming back, maximising and restoring the window, each tiling, a tiled view
// maximised, a new view, and the edits after them.
TEST_F(MainFrameTest, TheMarkOfUnsavedChangesStaysWhateverComposesTheTitle) {
  const QWindow* window = frame().windowHandle();
  ASSERT_NE(window, nullptr);
  const auto edit = [] {
    BeginUndoStep();
    auto line = std::make_unique<CAxisLineObject>();
    AddObject(line, 1);
  };
  const auto marked = [&] {
    QApplication::processEvents();
    QApplication::processEvents();
    return frame().isWindowModified() && window->title().startsWith(QStringLiteral("Lumidrex 5.1 - Untitled*"));
  };
  edit();
  ASSERT_TRUE(marked());

  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(marked());
  ASSERT_EQ(QApplication::activeWindow(), &elsewhere);
  frame().activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &frame());
  EXPECT_TRUE(marked()) << "after the activation came back";
  frame().showNormal();
  EXPECT_TRUE(marked()) << "restored";
  frame().showMaximized();
  EXPECT_TRUE(marked()) << "maximised";
  // The four tilings, then a new view, each from a maximised view: the area then lays the view's
  // buttons into the menu bar and takes them out again.
  for (const int command : {3300, 3301, 3310, 3311, 57648}) {
    frame().ActiveChildFrame()->showMaximized();
    EXPECT_TRUE(marked()) << "a view maximised before " << command;
    frame().OnCommand(command);
    EXPECT_TRUE(marked()) << command;
  }
  frame().ActiveChildFrame()->showMaximized();
  EXPECT_TRUE(marked()) << "a tiled view maximised";
  edit();
  EXPECT_TRUE(marked()) << "a later edit";
  ASSERT_TRUE(frame().ActiveDocument()->DoSave(programFolder.File("ring.lxd")));
  frame().OnUpdateFrameTitle();
  EXPECT_FALSE(frame().isWindowModified());
  // Undo after the save takes the design away from the file, and Redo does not bring the file back.
  const auto markedAs = [&](const char* title) {
    QApplication::processEvents();
    return frame().isWindowModified() && window->title().startsWith(QString::fromUtf8(title));
  };
  for (const int command : {57643, 57644}) {
    frame().OnCommand(command);
    EXPECT_TRUE(markedAs("Lumidrex 5.1 - ring.lxd* - ")) << command;
  }
}

// A render cancelled from its progress window (Cancel, then Yes to the question) gives the main
// window back its activation: Alt+F opens the File menu again.
TEST_F(MainFrameTest, AfterACancelledRenderTheMainWindowHasTheKeys) {
  frame().activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &frame());
  const QString picture = QString::fromStdString(programFolder.File("picture.bmp"));
  WhenModalOpens([&](QWidget* modal) {
    const QList<QLineEdit*> edits = modal->findChildren<QLineEdit*>();
    ASSERT_GE(edits.size(), 3);
    edits[0]->setText(picture);
    edits[1]->setText(QStringLiteral("64"));
    edits[2]->setText(QStringLiteral("48"));
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("OK")) button->click();
    }
    // Once the render runs, its progress window's Cancel, then Yes.
    PressProgressCancel(1000);
  });
  frame().OnCommand(9100);
  QApplication::processEvents();
  EXPECT_TRUE(progressCancelled);
  EXPECT_EQ(QApplication::activeWindow(), &frame());
  QTest::keyClick(&frame().ActiveChildFrame()->viewWidget(), Qt::Key_F, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  menu->close();
}

TEST_F(MainFrameTest, TheIdleStatusTextComesBackAfterAHoverPrompt) {
  ShowStatusText("Picking...");
  EXPECT_EQ(frame().StatusPane()->text(), QStringLiteral("Picking..."));

  QAction* zoomIn = Action(131, 3410);
  ASSERT_NE(zoomIn, nullptr);
  ASSERT_FALSE(zoomIn->statusTip().isEmpty());
  zoomIn->showStatusText(Bar(131)->widgetForAction(zoomIn));
  EXPECT_EQ(frame().statusBar()->currentMessage(), zoomIn->statusTip());
  EXPECT_TRUE(frame().StatusPane()->isHidden());

  // Leaving the button clears the prompt.
  QStatusTipEvent leave{QString()};
  QApplication::sendEvent(Bar(131)->widgetForAction(zoomIn), &leave);
  EXPECT_TRUE(frame().statusBar()->currentMessage().isEmpty());
  EXPECT_FALSE(frame().StatusPane()->isHidden());
  EXPECT_EQ(frame().StatusPane()->text(), QStringLiteral("Picking..."));
}

TEST_F(MainFrameTest, HoldingARepeatingViewButtonRunsTheRepeatUntilItsRelease) {
  auto* zoomIn = qobject_cast<QAbstractButton*>(Bar(131)->widgetForAction(Action(131, 3410)));
  auto* reset = qobject_cast<QAbstractButton*>(Bar(131)->widgetForAction(Action(131, 3440)));
  ASSERT_NE(zoomIn, nullptr);
  ASSERT_NE(reset, nullptr);
  emit reset->pressed();
  EXPECT_FALSE(frame().ViewToolBar()->Controller().Running());
  emit zoomIn->pressed();
  EXPECT_TRUE(frame().ViewToolBar()->Controller().Running());
  emit zoomIn->released();
  EXPECT_FALSE(frame().ViewToolBar()->Controller().Running());
  EXPECT_EQ(RepeatMultiplier, 1.0f);
}

TEST_F(MainFrameTest, NewWindowAddsAViewOfTheSameDocumentThroughThePostedRequest) {
  CVornDoc* document = frame().ActiveDocument();
  ASSERT_NE(document, nullptr);
  frame().ActiveChildFrame()->view().SetViewType(3, 0);
  // The view asks for a window of its own type; the request runs from the main loop.
  frame().OnCommand(3441);
  QApplication::processEvents();
  ASSERT_EQ(frame().MdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(document->Views().size(), 2u);
  EXPECT_EQ(frame().ActiveDocument(), document);
  for (QMdiSubWindow* window : frame().MdiArea()->subWindowList()) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Top (X/Y)"));
  }
}

// Tab held in a view is the navigation key, and Ctrl joins it for the Pan gesture; its repeats
// then come as Ctrl+Tab, the workspace's next-window key, which must not take the active view
// away. Without the held Tab, Ctrl+Tab still goes to the next view.
TEST_F(MainFrameTest, AHeldNavigationKeyWithCtrlKeepsTheActiveView) {
  CChildFrame* active = FourViews();
  ASSERT_EQ(frame().MdiArea()->subWindowList().size(), 4);
  ASSERT_NE(active, nullptr);
  QWidget* view = &active->viewWidget();
  const auto key = [view](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, bool repeat = false) {
    SendKey(view, type, code, modifiers, repeat);
  };
  key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  // The repeats, marked as such or, as some X servers give them, not.
  for (const bool marked : {true, false, true}) {
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier, marked);
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, marked);
    QApplication::processEvents();
  }
  EXPECT_EQ(NavigationFlags & kNavigationTabHeld, kNavigationTabHeld);
  key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  key(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
  QApplication::processEvents();
  EXPECT_EQ(frame().ActiveChildFrame(), active);
  EXPECT_EQ(GetActiveView(), &active->view());
  EXPECT_EQ(NavigationFlags & kNavigationTabHeld, 0);

  CtrlTab(view);
  EXPECT_NE(frame().ActiveChildFrame(), active);
}

// A chord whose Ctrl comes up while another window has the keyboard ends with it: the next
// Ctrl+Tab goes to the next view.
TEST_F(MainFrameTest, AChordEndedInAnotherWindowLeavesCtrlTabItsWork) {
  CChildFrame* active = FourViews();
  ASSERT_NE(active, nullptr);
  QWidget* view = &active->viewWidget();
  SendKey(view, QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  SendKey(view, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(view, &away);
  QApplication::processEvents();
  ASSERT_EQ(NavigationFlags & kNavigationTabHeld, 0);

  CtrlTab(view);
  EXPECT_NE(frame().ActiveChildFrame(), active);
}

TEST_F(MainFrameTest, ClosingWithUnsavedChangesAsksFirst) {
  frame().ActiveDocument()->SetModifiedFlag(true);
  auto cancel = [](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Save changes to Untitled?"));
    box->button(QMessageBox::Cancel)->click();
  };
  WhenModalOpens(cancel);
  EXPECT_FALSE(frame().close());
  EXPECT_TRUE(frame().isVisible());

  // The document's last window asks as well, and stays when cancelled.
  WhenModalOpens(cancel);
  frame().ActiveChildFrame()->close();
  QApplication::processEvents();
  EXPECT_EQ(frame().MdiArea()->subWindowList().size(), 1);

  WhenModalOpens([](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click(); });
  frame().ActiveChildFrame()->close();
  QApplication::processEvents();
  EXPECT_TRUE(frame().MdiArea()->subWindowList().isEmpty());
  EXPECT_EQ(frame().ActiveDocument(), nullptr);
}

TEST_F(MainFrameTest, HelpItemsWithNothingToShowSaySo) {
  struct HelpCase {
    int command;
    QString text;
  };
  // The program folder holds no help file.
  const QString noHelp =
      QStringLiteral("Cannot open file!\n") + QString::fromStdString(programFolder.File("Lumidrex.chm"));
  const HelpCase cases[] = {{57667, noHelp},
                            {57669, noHelp},
                            {1200, QStringLiteral("Lumidrex has no home page.")}};
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.command);
    QAction* item = MenuAction(c.command);
    ASSERT_NE(item, nullptr);
    QString shown;
    WhenModalOpens([&shown](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    item->trigger();
    EXPECT_EQ(shown, c.text);
  }
}

// Every dialog, message and tool window a menu command opens lies within the screen's available
// area, frame and all: a window whose contents need more than the screen has shrinks to it.
TEST_F(MainFrameTest, EveryWindowAMenuCommandOpensIsOnTheScreen) {
  const QRect area = frame().screen()->availableGeometry();
  int command = 0;
  std::set<std::string> opened;
  std::set<std::string> outside;
  const auto closeWindows = [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      const Qt::WindowType type = window->windowType();
      if (!window->isVisible() || (type != Qt::Dialog && type != Qt::Tool)) continue;
      const std::string name = std::to_string(command) + " " + window->windowTitle().toStdString();
      opened.insert(name);
      if (!area.contains(window->frameGeometry())) outside.insert(name);
      // A job's progress runs to its end.
      if (window->findChild<QProgressBar*>() != nullptr) continue;
      if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
      } else {
        window->close();
      }
    }
  };
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, closeWindows);
  watch.start(0);
  std::set<int> commands;
  for (const QAction* action : frame().menuBar()->findChildren<QAction*>()) {
    const int id = ActionCommand(action);
    // Exit ends the program; the recent-file placeholder and the shaded display modes, which
    // render the view at every redraw, open no window.
    if (id > 0 && id != 57665 && id != 57616 && (id < 3103 || id > 3105)) commands.insert(id);
  }
  for (const int id : commands) {
    command = id;
    frame().OnCommand(id);
    QApplication::processEvents();
    closeWindows();
    ProgramCommandQueue().Drain();
  }
  watch.stop();
  // The settings, the layers, the hotkeys, the modelling and manufacturing dialogs among them.
  EXPECT_GT(opened.size(), 60u);
  EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);
}

// The layers and the hotkeys list open whole where the screen has room, not at the two thirds of
// it that Qt gives a window: every layer's row without scrolling, the list its width or the
// screen's.
TEST_F(MainFrameTest, TheLayersAndHotkeysOpenWholeWhereTheScreenHasRoom) {
  const QRect area = frame().screen()->availableGeometry();
  bool layersWhole = false;
  WhenModalOpens([&layersWhole](QWidget* modal) {
    const auto* rows = modal->findChild<QScrollArea*>();
    layersWhole = rows != nullptr && rows->widget()->height() >= rows->widget()->sizeHint().height();
    qobject_cast<QDialog*>(modal)->reject();
  });
  frame().OnCommand(2500);
  EXPECT_TRUE(layersWhole);
  int listWidth = 0;
  int windowWidth = 0;
  WhenModalOpens([&](QWidget* modal) {
    listWidth = modal->findChild<QListWidget*>(QStringLiteral("hotkeys"))->width();
    windowWidth = modal->frameGeometry().width();
    qobject_cast<QDialog*>(modal)->reject();
  });
  frame().OnCommand(1102);
  EXPECT_TRUE(listWidth >= 640 || windowWidth == area.width()) << listWidth << " " << windowWidth;
}

TEST_F(MainFrameTest, DroppedDesignsOpenInTurnIntoTheOneWindow) {
  const std::string first = WriteDesign("first.lxd");
  const std::string second = WriteDesign("second.lxd");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)),
                 QUrl::fromLocalFile(QString::fromStdString(second))});
  // Qt hands a drop to the widget that accepted the drag's entry.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame(), &drop);
  EXPECT_EQ(frame().MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(frame().ActiveDocument()->GetTitle(), "second.lxd");
  EXPECT_EQ(ProgramRecentFiles().Paths(), (std::vector<std::string>{second, first}));
}

}  // namespace
