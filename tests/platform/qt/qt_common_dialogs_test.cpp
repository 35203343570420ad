/*
 * Checks the Qt versions of the common dialogs: how file filters turn into Qt name filters, where
 * a file dialog opens and how big it is, how the chosen filter comes back, how colour refs map to
 * colours, and what the colour and font dialogs take in and give back. Each dialog test first
 * registers a callback with WhenModalOpens, then calls the matching method of
 * platform().dialogs(). The callback receives the modal widget, checks it and accepts or rejects
 * it. A rejected dialog comes back as an empty optional. The callback has to be registered before
 * the call that opens the modal, or nothing would close it.
 */
#include "platform/qt/qt_common_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHeaderView>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <string_view>

#include "qt_test.h"

namespace {

using QtCommonDialogsTest = QtTest;

TEST_F(QtCommonDialogsTest, FiltersBecomeQtNameFiltersWithStarForStarDotStar) {
  const std::vector<FileFilter> filters = {{"Lumidrex Layer Files (*.lyr)", "*.lyr"},
                                           {"All Files (*.*)", "*.*"},
                                           {"Pictures", "*.bmp;*.jpg"}};
  EXPECT_EQ(QtNameFilters(filters), (QStringList{QStringLiteral("Lumidrex Layer Files (*.lyr)"),
                                                 QStringLiteral("All Files (*)"),
                                                 QStringLiteral("Pictures (*.bmp *.jpg)")}));
}

TEST_F(QtCommonDialogsTest, TheChosenFilterComesBackAsItsIndexAndNoExtensionIsAdded) {
  const TempDir folder;
  FileDialogRequest request;
  request.open = false;
  request.filters = {{"Lumidrex Layer Files (*.lyr)", "*.lyr"}, {"All Files (*.*)", "*.*"}};
  // The index counts from one: 1 preselects the first filter, which is checked at the top of the
  // callback.
  request.filterIndex = 1;
  request.initialFolder = folder.path();
  request.defaultName = "layers";
  WhenModalOpens([](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Lumidrex Layer Files (*.lyr)"));
    // The dialog holds the converted names, so the second filter has to be selected by its Qt form
    // "All Files (*)" rather than the request's own label.
    dialog->selectNameFilter(QStringLiteral("All Files (*)"));
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto answer = platform().dialogs().AskFileName(request);
  ASSERT_TRUE(answer);
  // Choosing the second filter comes back as 2, on the same one-based count the request used. The
  // path keeps the bare name "layers", because the chosen filter has no extension to add.
  EXPECT_EQ(answer->filterIndex, 2);
  EXPECT_EQ(answer->path, folder.File("layers"));

  // Asking again with the same request and rejecting gives an empty optional.
  WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(platform().dialogs().AskFileName(request));
}

// A file dialog opens in a folder that is there: the one asked for, or the nearest above it, and
// without one Documents, or the home folder where that is missing. Never the program's working
// folder, where Qt itself would open.
TEST_F(QtCommonDialogsTest, AFileDialogOpensInAFolderThatIsThere) {
  const TempDir home;
  // HOME and XDG_CONFIG_HOME are saved and pointed into the temporary folder. The test then
  // controls whether a Documents folder exists, and Qt's standard paths stay inside that folder.
  // Both variables are put back after the loop.
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(home.path()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.File("config")));
  // The designs folder exists so that the removed path designs/gone/deeper has an existing
  // ancestor to fall back to.
  std::filesystem::create_directory(home.File("designs"));
  const struct {
    const char* name;
    std::string asked;
    bool documents;  // whether the home folder has one
    std::string opened;
  } cases[] = {
      {"a folder that is there", home.File("designs"), false, home.File("designs")},
      {"a folder since removed", home.File("designs/gone/deeper"), false, home.File("designs")},
      {"none, without Documents", "", false, home.path()},
      {"none, with Documents", "", true, home.File("Documents")},
  };
  // Documents is created only in the last case. The "without Documents" case therefore has to run
  // before it, and reordering the cases would break that case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.documents) std::filesystem::create_directory(home.File("Documents"));
    FileDialogRequest request;
    request.open = true;
    request.filters = {{"Lumidrex Files (*.lxd)", "*.lxd"}};
    request.initialFolder = c.asked;
    QString opened;
    WhenModalOpens([&opened](QWidget* modal) {
      // The opening folder is read before rejecting. The reject is why AskFileName returns empty
      // below.
      opened = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
      qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(platform().dialogs().AskFileName(request));
    EXPECT_EQ(opened.toStdString(), c.opened);
  }
  qputenv("HOME", savedHome);
  // isNull tells an unset variable from an empty one, so a variable that was unset is removed
  // again rather than left set to an empty value.
  if (savedConfig.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", savedConfig);
  }
}

// Every column of the file list, name, size, type and date, lies whole within the list, the last
// three as wide as what they show.
TEST_F(QtCommonDialogsTest, TheFileDialogOpensLargeEnoughForEveryColumnOfItsList) {
  const TempDir folder;
  // A file with a long name gives the name column wide content to fit, so the width checks have
  // something to measure.
  folder.Write("a ring with a rather long name of its own.lxd", std::string_view("TALVERNOSIGN0100#"));
  FileDialogRequest request;
  request.open = true;
  request.filters = {{"Lumidrex Files (*.lxd)", "*.lxd"}};
  request.initialFolder = folder.path();
  WhenModalOpens([](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The lookup by the object name treeView finds the detail list of Qt's widget-based file
    // dialog, so this assertion also requires that dialog rather than a native one.
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    // Processing events after the switch to Detail lets the header lay out its sections before
    // their sizes are read.
    QApplication::processEvents();
    const QHeaderView* header = list->header();
    // Four sections: name, size, type and date.
    ASSERT_EQ(header->count(), 4);
    for (int column = 0; column < header->count(); ++column) {
      SCOPED_TRACE(column);
      EXPECT_FALSE(header->isSectionHidden(column));
      // The right edge of each section must lie within the viewport, so no column is pushed out of
      // sight.
      EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), list->viewport()->width());
      // No heading is cut.
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
      // Column 0, the name, is exempt. Only size, type and date must resize to their contents.
      if (column > 0) EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents);
    }
    dialog->reject();
  });
  EXPECT_FALSE(platform().dialogs().AskFileName(request));
}

TEST_F(QtCommonDialogsTest, ColourRefsKeepTheirByteOrder) {
  // The low byte is red, then green, then blue, so 0x00FF8040 is red 0x40, green 0x80 and blue
  // 0xFF, in both directions.
  EXPECT_EQ(ColorFromColorRef(0x00FF8040), QColor(0x40, 0x80, 0xFF));
  EXPECT_EQ(ColorRefFromColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040u);
}

TEST_F(QtCommonDialogsTest, TheColourDialogKeepsTheCustomColours) {
  CustomColorSet custom;
  // The set is filled with white, so only slot 3 and the slot the callback changes differ.
  custom.fill(0xFFFFFF);
  custom[3] = 0x0000FF;
  WhenModalOpens([](QWidget* modal) {
    // Setting slot 5 while the dialog is open stands for the user editing a custom colour. After
    // the accept, custom[5] shows that such edits are copied back into the caller's set.
    QColorDialog::setCustomColor(5, QColor(0, 255, 0));
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(0x56, 0x34, 0x12));
    // Slot 3 was 0x0000FF, which in colour-ref order is pure red. This shows the caller's set is
    // loaded into the dialog before it opens.
    EXPECT_EQ(QColorDialog::customColor(3), QColor(255, 0, 0));
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->accept();
  });
  // The start colour 0x123456 opens as QColor(0x56, 0x34, 0x12), and the chosen QColor(1, 2, 3)
  // returns as 0x030201.
  EXPECT_EQ(platform().dialogs().AskColor(0x123456, &custom), std::optional<std::uint32_t>(0x030201));
  EXPECT_EQ(custom[5], 0x00FF00u);
  EXPECT_EQ(custom[3], 0x0000FFu);
}

TEST_F(QtCommonDialogsTest, TheFontDialogStartsFromTheLastChoiceAndGivesBackWhatItWasGiven) {
  // The dialog can only select a face that is installed: fonts-liberation, from the package list,
  // brings this one.
  ASSERT_TRUE(QFontDatabase::styles(QStringLiteral("Liberation Sans")).contains(QStringLiteral("Bold Italic")));
  WhenModalOpens([](QWidget* modal) {
    auto* dialog = qobject_cast<QFontDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // ScalableFonts limits the list to scalable faces.
    EXPECT_TRUE(dialog->testOption(QFontDialog::ScalableFonts));
    EXPECT_EQ(dialog->currentFont().family(), QStringLiteral("Liberation Serif"));
    QFont font(QStringLiteral("Liberation Sans"));
    // The dialog works in points: 15 points are 20 pixels at 96 dpi.
    font.setPointSize(15);
    font.setBold(true);
    font.setItalic(true);
    dialog->setCurrentFont(font);
    dialog->accept();
  });
  // FontChoice carries the family, a size in pixels and two style flags. The 20 going in is shown
  // in points, and the 15 points chosen return as 20.
  const std::optional<FontChoice> chosen = platform().dialogs().AskFont({"Liberation Serif", 20, false, false});
  EXPECT_EQ(chosen, (FontChoice{"Liberation Sans", 20, true, true}));

  WhenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  // A default FontChoice is accepted as the starting point, and rejecting the dialog gives an
  // empty optional.
  EXPECT_FALSE(platform().dialogs().AskFont({}));
}

}  // namespace
