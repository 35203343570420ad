#pragma once

#include <QMdiArea>

// The main window's MDI area of the views. Ctrl+Tab is its next-window key, but Tab held in a
// view is the navigation key and Ctrl joins it for the Pan gesture: the held Tab repeats with
// Ctrl then, and Ctrl's release would activate another view. While the navigation key is held,
// Tab and Ctrl go to the view alone, which stays active.
class CViewArea : public QMdiArea {
 public:
  using QMdiArea::QMdiArea;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};
