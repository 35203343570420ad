#pragma once

#include <QObject>

class QWidget;

// Moves a window, frame and all, into the available area of its screen, first making it no
// larger than that area. A maximised, full-screen or minimised window is left to the window
// manager.
void FitOnScreen(QWidget& window);
// Whether the window stands where FitOnScreen last moved it: a place neither the program nor the
// user chose.
bool StandsWhereFitted(const QWidget& window);

// Keeps every dialog, tool window and splash the program opens on the screen: fitted when it is
// shown, when the window manager has framed it and when it grows (a longer title widens a
// dialog). Lives as long as the application's windows.
class WindowsOnScreen : public QObject {
 public:
  WindowsOnScreen();
  ~WindowsOnScreen() override;
  WindowsOnScreen(const WindowsOnScreen&) = delete;
  WindowsOnScreen& operator=(const WindowsOnScreen&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
