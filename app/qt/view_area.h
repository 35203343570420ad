#pragma once

#include <QMdiArea>

// The main window's MDI area of the views. Ctrl+Tab is its next-window key, but Tab held in a
// view is the navigation key and Ctrl joins it for the Pan gesture: the held Tab then repeats with
// Ctrl, and Ctrl's release would activate another view. Once Ctrl goes down while the navigation
// key is held, Tab and Ctrl go to the view alone until Ctrl comes up, and the view stays active.
class CViewArea : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  bool navigationChord_ = false;
};
