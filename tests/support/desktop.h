#pragma once
// The clerk's desktop, 1024×768 with a 40-pixel task bar at its foot, and what of a popup lies
// off it. A test program measuring against it makes the offscreen screen the desktop's free
// area (1024×728 at the origin; the offscreen platform draws no task bar) before its
// application starts:
//   const bool kOnTheClerksDesktop = zelu::test::UseTheClerksScreen();  // at namespace scope
#include <QAbstractScrollArea>
#include <QByteArray>
#include <QPushButton>
#include <QRect>
#include <QSaveFile>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "shell/zzmain.h"
#include "tests/support/testpaths.h"

namespace zelu::test {

inline QRect TheClerksDesktop() { return {0, 0, 1024, 768 - 40}; }

// Under the offscreen platform: one screen, the free area of the desktop. Runs before main().
inline bool UseTheClerksScreen() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return false;
  const QString path = BinPath(QStringLiteral("offscreen-desktop.json"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1024, "height": 728,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  if (!file.commit()) return false;
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
  return true;
}

// What of a shown popup lies off the desktop: an inner area beyond the least one, the window
// (a title bar counted above it while its frame is not known) beyond the desktop, a visible
// button outside the popup or the desktop. Empty when it fits.
inline QStringList OffTheDesktop(const QWidget* popup) {
  QStringList faults;
  const QRect desktop = TheClerksDesktop();
  const QSize least = TfrmZZMain::LeastClientSize();
  if (popup->width() > least.width() || popup->height() > least.height())
    faults << QStringLiteral("inner area %1×%2 beyond %3×%4")
                  .arg(popup->width())
                  .arg(popup->height())
                  .arg(least.width())
                  .arg(least.height());
  QRect outer = popup->frameGeometry();
  outer.setTop(std::min(outer.top(), popup->geometry().top() - TfrmZZMain::kTitleBarHeight));
  if (!desktop.contains(outer))
    faults << QStringLiteral("window (%1,%2 %3×%4) off the desktop")
                  .arg(outer.x())
                  .arg(outer.y())
                  .arg(outer.width())
                  .arg(outer.height());
  for (const QPushButton* b : popup->findChildren<QPushButton*>()) {
    if (!b->isVisible()) continue;
    bool scrolled = false;
    for (const QWidget* p = b->parentWidget(); p && p != popup; p = p->parentWidget())
      scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(p);
    if (scrolled) continue;
    const QRect r(b->mapTo(popup, QPoint(0, 0)), b->size());
    const QRect onDesktop(b->mapToGlobal(QPoint(0, 0)), b->size());
    if (!popup->rect().contains(r) || !desktop.contains(onDesktop))
      faults << QStringLiteral("button %1 \"%2\" out of view").arg(b->objectName(), b->text());
  }
  return faults;
}

}  // namespace zelu::test
