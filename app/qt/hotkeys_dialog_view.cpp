/*
 * Builds the Qt views for the hotkey list dialog and for the dialog that defines one hotkey, both
 * driven by models from the services layer. The list shows each of the model's lines with tab
 * stops set from the list font, drawn by a delegate. The same one-line layout measures x positions
 * for the column headings and, through UseQtHotkeyListMetrics, for the services layer. While the
 * list dialog runs, the model's onListChanged refills the list, and the buttons call the model's
 * actions directly. The define dialog writes its choices back to the model only when it is
 * accepted.
 */
#include "app/qt/hotkeys_dialog_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/qt/data_dialog_view.h"
#include "services/hotkey_keys.h"
#include "services/hotkeys_dialog.h"
#include "services/string_table.h"

namespace {

// One line laid out with the list's tab stops.
void LayOut(QTextLayout& layout, const QFont& font) {
  QTextOption option;
  option.setTabStopDistance(HotkeyListTabWidth(font));
  option.setWrapMode(QTextOption::NoWrap);
  layout.setFont(font);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
}

// Draws each line with the list's tab stops, which a plain item view would ignore.
class TabbedLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    // The text is taken out before the style draws, so the background, selection and focus come
    // from the style while the text itself is drawn afterwards with the tab stops.
    initStyleOption(&plain, index);
    const QString line = plain.text;
    plain.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    QTextLayout layout(line);
    LayOut(layout, option.font);
    painter->save();
    // The pen follows the selection so that the text stays readable on the highlight colour.
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QFontMetrics metrics(option.font);
    // Centred vertically: in a 24-pixel row with a 16-pixel font height, the text starts 4 pixels
    // below the row's top.
    const int top = option.rect.top() + (option.rect.height() - metrics.height()) / 2;
    layout.draw(painter, QPointF(option.rect.left() + kMargin, top));
    painter->restore();
  }

  // As wide as the tabbed line, so the list scrolls sideways only when lines are that long.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QTextLayout layout(index.data().toString());
    LayOut(layout, option.font);
    // Only the width comes from the laid-out line; the height stays the one the default delegate
    // asks for.
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    return {static_cast<int>(layout.lineAt(0).naturalTextWidth()) + 2 * kMargin, plain.height()};
  }

  // Space left of the text when painting; sizeHint counts it on both sides.
  static constexpr int kMargin = 3;
};

// Opens with room for the lines, and narrower or shorter where the screen is.
class HotkeyList : public QListWidget {
 public:
  using QListWidget::QListWidget;
  QSize sizeHint() const override { return {640, 360}; }
};

}  // namespace

QFont HotkeyListFont() { return QApplication::font(); }

// Two and a half average characters: with an average width of 7 pixels, 7 * 10 / 4 gives 17,
// because the integer division drops the half.
int HotkeyListTabWidth(const QFont& font) { return QFontMetrics(font).averageCharWidth() * 10 / 4; }

// The x offset of the cursor before character index, with tabs expanded; passing the text's length
// gives the width of the whole line.
int HotkeyLineX(const QString& line, int index, const QFont& font) {
  QTextLayout layout(line);
  LayOut(layout, font);
  return static_cast<int>(layout.lineAt(0).cursorToX(index));
}

void UseQtHotkeyListMetrics() {
  const QFont font = HotkeyListFont();
  // The font is copied into the measuring function so that it outlives this call. A UTF-8 piece is
  // measured as the x at its end, with the same tab stops the list draws.
  SetHotkeyListMetrics({HotkeyListTabWidth(font), [font](std::string_view text) {
                          const QString part = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                          return HotkeyLineX(part, static_cast<int>(part.size()), font);
                        }});
}

int RunHotkeysDialogView(CHotkeysDlg& model, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Localized(31600));
  auto* list = new HotkeyList(&dialog);
  list->setObjectName(QStringLiteral("hotkeys"));
  list->setSortingEnabled(false);
  list->setFont(HotkeyListFont());
  list->setItemDelegate(new TabbedLineDelegate(list));
  const auto fill = [&model, list] {
    list->clear();
    for (const std::string& line : model.lines) list->addItem(QString::fromStdString(line));
    // A selection outside the refilled list is left unset rather than passed to setCurrentRow.
    if (model.selection >= 0 && model.selection < list->count()) list->setCurrentRow(model.selection);
  };
  fill();
  // The model calls this after its actions change its lines, so loads and edits show while the
  // dialog is open.
  model.onListChanged = fill;
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&model](int row) { model.selection = row; });
  // A double-click does what the first action button does.
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&model] { model.OnDefineHotkey(); });

  auto* headings = new QGridLayout;
  auto* keysHeading = new QLabel(Localized(31601), &dialog);
  auto* commandsHeading = new QLabel(Localized(31602), &dialog);
  headings->addWidget(keysHeading, 0, 0);
  headings->addWidget(commandsHeading, 0, 1);
  // The path column starts after the separator of nine tabs and a bar.
  headings->setColumnMinimumWidth(0, HotkeyLineX(QStringLiteral("\t\t\t\t\t\t\t\t\t|\t"), 10, list->font()));
  headings->setColumnStretch(1, 1);

  auto* buttons = new QVBoxLayout;
  const std::pair<int, void (CHotkeysDlg::*)()> actions[] = {
      {31603, &CHotkeysDlg::OnDefineHotkey},   {31604, &CHotkeysDlg::OnRemoveHotkey},
      {31605, &CHotkeysDlg::OnLoadHotkeyFile}, {31606, &CHotkeysDlg::OnSaveHotkeyFile},
      {31607, &CHotkeysDlg::OnSaveHotkeysAsText},
  };
  for (const auto& [text, action] : actions) {
    auto* button = new QPushButton(Localized(text), &dialog);
    // Not auto-default, so Enter presses OK rather than whichever action button last had focus.
    button->setAutoDefault(false);
    // The binding is copied by an init-capture, because a structured binding cannot be named in a
    // lambda capture before C++20; the copy keeps the member pointer after the loop ends.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&model, action = action] { (model.*action)(); });
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* ok = new QPushButton(Localized(1), &dialog);
  auto* cancel = new QPushButton(Localized(2), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* left = new QVBoxLayout;
  left->addLayout(headings);
  left->addWidget(list);
  auto* layout = new QHBoxLayout(&dialog);
  layout->addLayout(left, 1);
  layout->addLayout(buttons);
  // Whole, not the two thirds of the screen Qt gives a window of its own accord; one too large
  // for the screen is fitted to it as it opens.
  dialog.resize(dialog.sizeHint());

  const int result = dialog.exec();
  // fill refers to the list, which is destroyed with the dialog when this function returns, so the
  // model must not keep calling it.
  model.onListChanged = nullptr;
  return result == QDialog::Accepted ? kAnswerOk : kAnswerCancel;
}

int RunHotkeyDefineView(CHotkeyDefineDlg& model, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(Localized(31600));
  auto* ctrl = new QCheckBox(QStringLiteral("Ctrl"), &dialog);
  auto* shift = new QCheckBox(QStringLiteral("Shift"), &dialog);
  auto* key = new QComboBox(&dialog);
  key->setEditable(false);
  for (int index = 0; index < kHotkeyKeyCount; ++index) {
    const std::string_view name = HotkeyKeyName(index);
    key->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  ctrl->setChecked(model.ctrl != 0);
  shift->setChecked(model.shift != 0);
  // An index out of range becomes -1, which leaves the combo box without a current key.
  key->setCurrentIndex(model.keyIndex >= 0 && model.keyIndex < kHotkeyKeyCount ? model.keyIndex : -1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(Localized(1));
  buttons->button(QDialogButtonBox::Cancel)->setText(Localized(2));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(ctrl);
  row->addWidget(shift);
  row->addWidget(key, 1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // When the dialog is cancelled or closed, the model keeps the values it came with.
  if (dialog.exec() != QDialog::Accepted) return kAnswerCancel;
  model.ctrl = ctrl->isChecked() ? 1 : 0;
  model.shift = shift->isChecked() ? 1 : 0;
  // Can be -1 when the dialog opened with no key and none was picked.
  model.keyIndex = key->currentIndex();
  return kAnswerOk;
}
