#include "app/qt/view_area.h"

#include <QKeyEvent>

#include "scene/vorn_view.h"

bool CViewArea::eventFilter(QObject* object, QEvent* event) {
  if ((NavigationFlags & kNavigationTabHeld) != 0 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    // Past the area's own filter, on to the view.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Control) {
      return QAbstractScrollArea::eventFilter(object, event);
    }
  }
  return QMdiArea::eventFilter(object, event);
}
