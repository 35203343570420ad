#include "app/qt/view_area.h"

#include <QKeyEvent>

#include "scene/vorn_view.h"

bool CViewArea::eventFilter(QObject* object, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
    return QMdiArea::eventFilter(object, event);
  }
  const int key = static_cast<const QKeyEvent*>(event)->key();
  if (key == Qt::Key_Control && event->type() == QEvent::KeyPress && (NavigationFlags & kNavigationTabHeld) != 0) {
    navigationChord_ = true;
  }
  // The chord lasts until Ctrl's release, not the navigation flag: a repeating key's releases
  // do not always come marked as repeats, and each of them ends the view's hold for a moment.
  const bool chord = navigationChord_ && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Control);
  if (key == Qt::Key_Control && event->type() == QEvent::KeyRelease) navigationChord_ = false;
  // Past the area's own filter, on to the view.
  if (chord) return QAbstractScrollArea::eventFilter(object, event);
  return QMdiArea::eventFilter(object, event);
}
