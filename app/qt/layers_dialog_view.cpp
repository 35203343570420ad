/*
 * Builds the Qt view of the layers dialog: a grid with one row per layer over the model's working
 * copy, then the move option and buttons to load, save, accept or cancel. Each control writes its
 * edits straight into its own working entry. fill copies the working entries back into the
 * controls, once at the start and again whenever the model reports through onWorkingCopyChanged
 * that its copy changed. The current layer and the move option reach the model only on OK.
 */
#include "app/qt/layers_dialog_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <array>

#include "app/qt/color_swatch_button.h"
#include "app/qt/data_dialog_view.h"
#include "services/layer_file.h"
#include "services/layers_dialog.h"
#include "services/string_table.h"

namespace {

// The controls of one layer row, in column order, kept so that fill can reach them after the grid
// is built.
struct LayerRow {
  QRadioButton* current;
  QLineEdit* name;
  QCheckBox* pickable;
  QCheckBox* visible;
  CColorSwatchButton* color;
};

// The column headings, which are also each control's tooltip: Current, Name, Pick, Show, Colour.
constexpr int kFirstHeadingString = 31804;
// Matches both the number of LayerRow controls and the number of headings read from the string
// table.
constexpr int kColumns = 5;

// The rows, whole where the screen has room for them, scrolling up and down where it has not.
class RowsArea : public QScrollArea {
 public:
  RowsArea(QWidget* rows, QWidget* parent) : QScrollArea(parent) {
    setWidget(rows);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar's width is reserved, so when the bar appears it does not squeeze the
    // columns, which cannot scroll sideways.
    setMinimumWidth(rows->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width());
  }
  // Asks for the full height of the rows, so the dialog opens showing every layer when the screen
  // allows.
  QSize sizeHint() const override { return widget()->sizeHint().expandedTo({minimumWidth(), 0}); }
};

}  // namespace

int RunLayersDialogView(CLayersDlg& model, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Localized(31800));
  // Created without a parent: setWidget in RowsArea hands it to the scroll area, which then owns
  // it.
  auto* rowsWidget = new QWidget;
  auto* grid = new QGridLayout(rowsWidget);
  grid->setContentsMargins(0, 0, 0, 0);
  std::array<QString, kColumns> headings;
  for (int column = 0; column < kColumns; ++column) {
    headings[static_cast<std::size_t>(column)] = Localized(kFirstHeadingString + column);
    grid->addWidget(new QLabel(headings[static_cast<std::size_t>(column)], rowsWidget), 0, column);
  }
  auto* currentLayer = new QButtonGroup(&dialog);
  std::array<LayerRow, kLayerCount> rows;
  // Grid row 0 holds the headings, so layer i sits in row i + 1, and its radio button's id in the
  // group is i.
  for (int i = 0; i < kLayerCount; ++i) {
    LayerEntry& entry = model.working[static_cast<std::size_t>(i)];
    LayerRow& row = rows[static_cast<std::size_t>(i)];
    row = {new QRadioButton(rowsWidget), new QLineEdit(rowsWidget), new QCheckBox(rowsWidget), new QCheckBox(rowsWidget),
           new CColorSwatchButton(rowsWidget)};
    currentLayer->addButton(row.current, i);
    row.name->setMaxLength(kMaxLayerNameUnits);
    // textEdited fires only on typing, so fill's setText does not write back. The check boxes'
    // toggled does fire from fill when the state changes, but it only rewrites the value just
    // read.
    QObject::connect(row.name, &QLineEdit::textEdited, &dialog,
                     [&entry](const QString& text) { entry.name = text.toStdString(); });
    QObject::connect(row.pickable, &QCheckBox::toggled, &dialog, [&entry](bool on) { entry.pickable = on ? 1 : 0; });
    QObject::connect(row.visible, &QCheckBox::toggled, &dialog, [&entry](bool on) { entry.visible = on ? 1 : 0; });
    row.color->onColorChosen = [&entry](std::uint32_t color) { entry.color = color; };
    const std::array<QWidget*, kColumns> controls = {row.current, row.name, row.pickable, row.visible, row.color};
    for (int column = 0; column < kColumns; ++column) {
      QWidget* control = controls[static_cast<std::size_t>(column)];
      control->setToolTip(headings[static_cast<std::size_t>(column)]);
      grid->addWidget(control, i + 1, column);
    }
  }
  auto* rowsArea = new RowsArea(rowsWidget, &dialog);
  // fill leaves the radio buttons alone; the current layer is set once, below.
  const auto fill = [&] {
    for (int i = 0; i < kLayerCount; ++i) {
      const LayerEntry& entry = model.working[static_cast<std::size_t>(i)];
      LayerRow& row = rows[static_cast<std::size_t>(i)];
      row.name->setText(QString::fromStdString(entry.name));
      row.pickable->setChecked(entry.pickable != 0);
      row.visible->setChecked(entry.visible != 0);
      row.color->setColor(entry.color);
    }
  };
  fill();
  model.onWorkingCopyChanged = fill;
  // A selection out of range leaves no radio button checked.
  if (model.selectedLayer >= 0 && model.selectedLayer < kLayerCount) {
    rows[static_cast<std::size_t>(model.selectedLayer)].current->setChecked(true);
  }

  auto* move = new QCheckBox(Localized(31801), &dialog);
  move->setChecked(model.moveOption != 0);
  auto* load = new QPushButton(Localized(31802), &dialog);
  auto* save = new QPushButton(Localized(31803), &dialog);
  auto* ok = new QPushButton(Localized(1), &dialog);
  auto* cancel = new QPushButton(Localized(2), &dialog);
  ok->setDefault(true);
  QObject::connect(load, &QPushButton::clicked, &dialog, [&model] { model.OnLoadLayerFile(); });
  QObject::connect(save, &QPushButton::clicked, &dialog, [&model] { model.OnSaveLayerFile(); });
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(load);
  buttons->addWidget(save);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(rowsArea);
  layout->addWidget(move);
  layout->addLayout(buttons);
  // Whole, not the two thirds of the screen Qt gives a window of its own accord; one too large
  // for the screen is fitted to it as it opens.
  dialog.resize(dialog.sizeHint());

  const int result = dialog.exec();
  // fill captures rows and controls on this stack frame, which are gone once the function returns.
  model.onWorkingCopyChanged = nullptr;
  if (result != QDialog::Accepted) return kAnswerCancel;
  // checkedId is -1 when no radio button is checked, and in that case selectedLayer keeps its
  // value.
  if (currentLayer->checkedId() >= 0) model.selectedLayer = currentLayer->checkedId();
  model.moveOption = move->isChecked() ? 1 : 0;
  return kAnswerOk;
}
