#include "shell/zzc010.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "shell/zzc000.h"

bool MaskPixelIsSet(const QByteArray& bits, int x, int y, int width, int height) {
  if (x < 0 || x >= width || y < 0 || y >= height) return true;
  const int index = y * (width / 8) + x / 8;
  if (index >= bits.size()) return true;
  return (static_cast<uint8_t>(bits[index]) >> (7 - x % 8)) & 1;
}

QRegion CreateMaskRegion(const QImage& mask) {
  QRegion region;
  if (mask.isNull()) return region;
  const int height = mask.height();
  const int width = (mask.width() + 15) / 16 * 16;
  // Raw bits, filled with $FF first so the added columns are set.
  QByteArray bits((width * height) / 8, static_cast<char>(0xFF));
  // Dark pixels are the visible shape (clear bits); light ones are set.
  const QImage gray = mask.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x)
      if (line[x] < 128) {
        char& byte = bits[y * (width / 8) + x / 8];
        byte = static_cast<char>(static_cast<uint8_t>(byte) & ~(0x80 >> (x % 8)));
      }
  }
  // One run of clear bits a rectangle, row by row and left to right: already in the banded
  // order the region takes in one call, far cheaper than uniting them one by one.
  QList<QRect> runs;
  for (int y = 0; y < height; ++y) {
    int x0 = -1;
    for (int x = 0; x < width; ++x) {
      const bool set = MaskPixelIsSet(bits, x, y, width, height);
      if (!set && x0 < 0) x0 = x;
      if (set && x0 >= 0) {
        runs.append(QRect(x0, y, x - x0, 1));
        x0 = -1;
      }
    }
    if (x0 >= 0) runs.append(QRect(x0, y, width - x0, 1));
  }
  region.setRects(runs.constData(), static_cast<int>(runs.size()));
  return region;
}

TfrmZZC010::TfrmZZC010(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmZZC010"));
  setFixedSize(537, 284);
  imgImage = new QLabel(this);
  imgImage->setObjectName(QStringLiteral("imgImage"));
  imgImage->setGeometry(0, 0, 537, 284);
  auto makeLabel = [this](const char* name, QRect box, const QFont& font, const QColor& color) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(box);
    l->setFont(font);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);  // the text colour without a style sheet, which is slow to set up
    return l;
  };
  QFont title(QStringLiteral("바탕"));
  title.setPixelSize(24);
  QFont version(QStringLiteral("MS Sans Serif"));
  version.setPixelSize(11);
  version.setBold(true);
  lblProjectNameShadow = makeLabel("lblProjectNameShadow", QRect(243, 154, 213, 24), title, QColor(128, 128, 0));
  lblProjectName = makeLabel("lblProjectName", QRect(242, 153, 213, 24), title, Qt::yellow);
  lblVersion = makeLabel("lblVersion", QRect(340, 180, 115, 13), version, Qt::white);
  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TfrmZZC010::FormCreate() {
  // The pictures come from our own image files built into the program.
  const QImage splash(QStringLiteral(":/MainImg/SPLASH.png"));
  mask_ = QImage(QStringLiteral(":/MainImg/SMASK.png"));
  if (!splash.isNull()) imgImage->setPixmap(QPixmap::fromImage(splash));
  setMask(CreateMaskRegion());
  lblProjectName->setText(ApplicationTitle);
  lblProjectNameShadow->setText(ApplicationTitle);
  lblVersion->setText(GetVersionText());
}

QRegion TfrmZZC010::CreateMaskRegion() const {
  const QRegion r = ::CreateMaskRegion(mask_);
  // An empty region would show the whole window: a missing picture shows nothing instead.
  return r.isEmpty() ? QRegion(0, 0, 1, 1) : r;
}

QString TfrmZZC010::GetVersionText() { return QCoreApplication::applicationVersion(); }
