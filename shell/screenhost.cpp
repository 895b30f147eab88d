/*
 * Climbs from the widget's parent, so a widget is never its own host.
 */
#include "shell/screenhost.h"

#include <QWidget>

ScreenHost* ScreenHost::Of(const QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* host = dynamic_cast<ScreenHost*>(w)) return host;
  return nullptr;
}
