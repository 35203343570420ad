#include "platform/qt/qt_windows_on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// The size the frame adds to the client area when the window was last fitted.
constexpr char kFittedFrame[] = "lumidrexFittedFrame";
// Where the window was last moved to be on the screen.
constexpr char kFittedPlace[] = "lumidrexFittedPlace";

}  // namespace

void FitOnScreen(QWidget& window) {
  if (window.isMaximized() || window.isFullScreen() || window.isMinimized()) return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  // The frame's parts beside the client area; none before the window manager framed it.
  const int extraWidth = frame.width() - client.width();
  const int extraHeight = frame.height() - client.height();
  const QSize most(area.width() - extraWidth, area.height() - extraHeight);
  if (client.width() > most.width() || client.height() > most.height()) {
    window.resize(client.size().boundedTo(most).expandedTo(window.minimumSize().boundedTo(most)));
  }
  const QRect fitted = window.frameGeometry();
  const int x = std::clamp(fitted.x(), area.left(), std::max(area.left(), area.right() + 1 - fitted.width()));
  const int y = std::clamp(fitted.y(), area.top(), std::max(area.top(), area.bottom() + 1 - fitted.height()));
  if (x != fitted.x() || y != fitted.y()) {
    window.move(x, y);
    window.setProperty(kFittedPlace, window.pos());
  }
}

bool StandsWhereFitted(const QWidget& window) {
  const QVariant place = window.property(kFittedPlace);
  return place.isValid() && place.toPoint() == window.pos();
}

WindowsOnScreen::WindowsOnScreen() { QApplication::instance()->installEventFilter(this); }

WindowsOnScreen::~WindowsOnScreen() {
  if (QApplication::instance() != nullptr) QApplication::instance()->removeEventFilter(this);
}

bool WindowsOnScreen::eventFilter(QObject* watched, QEvent* event) {
  const bool show = event->type() == QEvent::Show;
  const bool activated = event->type() == QEvent::WindowActivate;
  if (!show && !activated && event->type() != QEvent::Resize) return false;
  auto* window = qobject_cast<QWidget*>(watched);
  if (window == nullptr || !window->isWindow()) return false;
  // Menus, tooltips and the like place themselves; the main window is the user's to size, and
  // Qt keeps its restored place on a screen.
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Dialog && type != Qt::Tool && type != Qt::SplashScreen) return false;
  // An X11 window manager frames a window only after it is shown, and says so by no event of its
  // own; the window is fitted again, frame and all, when it is first activated with its frame. A
  // window the user moved keeps its place.
  const QSize frame = window->frameGeometry().size() - window->size();
  if (activated && window->property(kFittedFrame).toSize() == frame) return false;
  if (show || window->isVisible()) {
    FitOnScreen(*window);
    window->setProperty(kFittedFrame, frame);
  }
  return false;
}
