/*
 * Sets the default fonts and colours of the button parts, bounds the caption index and loads image
 * bundles. Each bundle is registered under a root of its own; pathOf builds image paths below that
 * root, and unload releases it.
 */
#include "payment/vmposbuttonparts.h"

#include <QFileInfo>
#include <QResource>
#include <atomic>

#include "payment/vmpaint.h"

using namespace zelu::payment;

namespace {
// Button texts are drawn without antialiasing so the small point sizes stay crisp, pixel for pixel.
QFont buttonFont(int points) {
  QFont f(QStringLiteral("굴림체"), points);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}
}  // namespace

TVMPosButtonNumber::TVMPosButtonNumber(std::function<void()> changed)
    : TVMPosButtonPart(std::move(changed)), font_(buttonFont(8)), color_(clGreen), colorShadow_(clWhite) {}

TVMPosButtonCaption::TVMPosButtonCaption(std::function<void()> changed)
    : TVMPosButtonPart(std::move(changed)), font_(buttonFont(9)), color_(clBlack), colorShadow_(clWhite) {}

bool TVMPosButtonCaption::setIndex(int index) {
  if (index < 0 || index >= Count()) return false;
  index_ = index;
  changed();
  return true;
}

TVMPosButtonImage::~TVMPosButtonImage() { unload(); }

void TVMPosButtonImage::unload() {
  if (root_.isEmpty()) return;
  QResource::unregisterResource(dllName_, root_);
  root_.clear();
}

void TVMPosButtonImage::setDLLName(const QString& name) {
  // Has to run before dllName_ changes, because unregistering needs the file name and root used to
  // register.
  unload();
  dllName_ = name;
  if (!name.isEmpty()) {
    // A new root each time (/vmposbutton/1, then /vmposbutton/2) keeps equal image names in two
    // bundles apart.
    static std::atomic<int> next{0};
    const QString root = QStringLiteral("/vmposbutton/%1").arg(++next);
    if (QResource::registerResource(name, root)) root_ = root;
  }
  changed();
}

QString TVMPosButtonImage::pathOf(const QString& name) const {
  if (name.isEmpty()) return {};
  if (dllName_.isEmpty()) return QFileInfo::exists(name) ? name : QString();
  // A bundle that failed to load gives no path; the name is not tried as a plain file.
  if (root_.isEmpty()) return {};
  const QString path = QLatin1Char(':') + root_ + QLatin1Char('/') + name;
  return QFileInfo::exists(path) ? path : QString();
}
