// The payment-screen controls, pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "payment/vmgradient.h"
#include "payment/vmpaint.h"
#include "payment/vmposbutton.h"

using namespace zelu::payment;

namespace {

QImage picture(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// The smallest rectangle holding every pixel of exactly this colour.
QRect boundsOf(const QImage& image, const QColor& color) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

TEST(Gradient, TitleOf400StepsPaints140BandsBetweenTwoSolidEnds) {
  TVMGradient g;  // the signature dialogs' title
  g.resize(465, 62);
  g.setVertical(false);
  g.setColorFrom(clWhite);
  g.setColorTo(colorFromBgr(0xD2A54A));
  g.setStep(400);
  g.setSkipStart(130);
  g.setSkipEnd(130);
  const QImage image = picture(g);
  // 465 / 400 * 130 = 151.125 pixels at each end.
  for (int x : {0, 150}) EXPECT_EQ(at(image, x, 31), clWhite) << x;
  for (int x : {314, 464}) EXPECT_EQ(at(image, x, 31), QColor(0x4A, 0xA5, 0xD2)) << x;
  EXPECT_NE(at(image, 151, 31), at(image, 152, 31));  // the second band starts right after the first
  QSet<QRgb> colours;
  int previousRed = 256;
  for (int x = 0; x < 465; ++x) {
    const QColor c = at(image, x, 31);
    colours.insert(c.rgb());
    EXPECT_LE(c.red(), previousRed) << x;  // from white down to the end colour, never back
    previousRed = c.red();
    EXPECT_EQ(at(image, x, 0), c) << x;  // bands run across the full height
    EXPECT_EQ(at(image, x, 61), c) << x;
  }
  EXPECT_EQ(colours.size(), 140);  // the first band is white, the last the end colour
}

TEST(Gradient, SkipsAreBroughtIntoRangeWhenPainted) {
  TVMGradient g;
  g.setStep(250);
  g.setSkipStart(300);
  g.setSkipEnd(-4);
  EXPECT_EQ(g.SkipEnd(), 0);
  picture(g);
  EXPECT_EQ(g.SkipStart(), 249);
  EXPECT_EQ(g.SkipEnd(), 0);
  g.setStep(0);
  EXPECT_EQ(g.Step(), 1);
}

TEST(Gradient, ASingleMiddleBandIsPaintedInTheStartColour) {
  TVMGradient g;  // vertical, 30 high: 10 pixels each for the start, the band and the end
  g.resize(20, 30);
  g.setColorFrom(colorFromBgr(0x0000FF));
  g.setColorTo(colorFromBgr(0x00FF00));
  g.setStep(3);
  g.setSkipStart(1);
  g.setSkipEnd(1);
  const QImage image = picture(g);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(at(image, 10, y), QColor(255, 0, 0)) << y;
  for (int y = 20; y < 30; ++y) EXPECT_EQ(at(image, 10, y), QColor(0, 255, 0)) << y;
}

TEST(Gradient, DefaultsAndTheTwoPixelBorder) {
  TVMGradient g;
  EXPECT_EQ(g.size(), QSize(150, 50));
  QImage image = picture(g);
  EXPECT_EQ(at(image, 75, 0), QColor(0, 0, 255));  // $FF0000 is blue
  // 50 bands over 50 pixels: the last band starts just outside, the 49th fills the last row.
  EXPECT_EQ(at(image, 75, 48), QColor(0, 0, 10));
  EXPECT_EQ(at(image, 75, 49), QColor(0, 0, 5));

  const QColor up(1, 1, 1), down(2, 2, 2), left(3, 3, 3), right(4, 4, 4);
  g.setBorder(true);
  g.setColorBorderUp(up);
  g.setColorBorderDown(down);
  g.setColorBorderLeft(left);
  g.setColorBorderRight(right);
  image = picture(g);
  const struct {
    int x, y;
    QColor color;
  } pixels[] = {{0, 0, up},      {149, 0, up},     {1, 1, up},       {148, 1, up},    {0, 1, left},
                {0, 48, left},   {1, 2, left},     {1, 47, left},    {149, 1, right}, {149, 48, right},
                {148, 2, right}, {148, 47, right}, {0, 49, down},    {149, 49, down}, {1, 48, down},
                {148, 48, down}, {2, 2, at(image, 75, 2)}, {147, 47, at(image, 75, 47)}};
  for (const auto& p : pixels) EXPECT_EQ(at(image, p.x, p.y), p.color) << p.x << "," << p.y;
  EXPECT_NE(at(image, 2, 2), left);
}

TEST(PosButton, FrameLinesLeaveTheirEndPointsOut) {
  TVMPosButton b;
  EXPECT_EQ(b.size(), QSize(60, 55));
  const QColor face(0xFF, 0xD8, 0x00), border(0x6F, 0x0F, 0x00), light = clWhite, dark(0xF0, 0xA8, 0x00);
  const struct {
    int x, y;
    QColor color;
  } up[] = {{0, 0, border},  {59, 54, border}, {30, 0, border}, {1, 1, light},   {57, 1, light},  {58, 1, face},
            {1, 52, light},  {1, 53, face},    {2, 2, light},   {55, 2, light},  {56, 2, face},   {2, 51, light},
            {2, 52, face},   {2, 53, dark},    {58, 53, dark},  {58, 2, dark},   {58, 52, dark},  {3, 52, dark},
            {57, 52, dark},  {57, 3, dark},    {57, 51, dark},  {30, 30, face}};
  QImage image = picture(b);
  for (const auto& p : up) EXPECT_EQ(at(image, p.x, p.y), p.color) << p.x << "," << p.y;

  b.setGroupIndex(1);
  b.setDown(true);  // the Down colours: highlight $00A8F0, shadow white
  image = picture(b);
  EXPECT_EQ(at(image, 1, 1), dark);
  EXPECT_EQ(at(image, 2, 53), clWhite);
  EXPECT_EQ(at(image, 30, 30), face);
}

TEST(PosButton, NumberAtItsCornerMovesTwoPixelsWhileDown) {
  TVMPosButton b;
  EXPECT_FALSE(boundsOf(picture(b), clGreen).isValid());  // Number 0 shows nothing
  b.Number().setNumber(12);
  const QRect upBounds = boundsOf(picture(b), clGreen);
  // The reference: "12" in the number font with its top left corner at (7, 5).
  QImage reference(b.size(), QImage::Format_RGB32);
  reference.fill(Qt::white);
  {
    QPainter p(&reference);
    p.setFont(b.Number().Font());
    p.setPen(clGreen);
    p.drawText(QRect(7, 5, 60, 55), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("12"));
  }
  ASSERT_TRUE(upBounds.isValid());
  EXPECT_EQ(upBounds, boundsOf(reference, clGreen));
  b.setGroupIndex(1);
  b.setDown(true);
  EXPECT_EQ(boundsOf(picture(b), clGreen), upBounds.translated(2, 2));

  b.setEnabled(false);  // drawn in the system's disabled colours
  EXPECT_FALSE(boundsOf(picture(b), clGreen).isValid());
  EXPECT_TRUE(boundsOf(picture(b), clBtnShadow).isValid());
}

TEST(PosButton, CaptionIndexStaysWithinTheLines) {
  TVMPosButton b;
  b.Caption().setCaption({QStringLiteral("현금"), QStringLiteral("카드")});
  EXPECT_TRUE(b.Caption().setIndex(1));
  EXPECT_FALSE(b.Caption().setIndex(2));
  EXPECT_FALSE(b.Caption().setIndex(-1));
  EXPECT_EQ(b.Caption().Index(), 1);
  EXPECT_EQ(b.Caption().Count(), 2);
  // The caption is drawn in its colour, centred.
  b.resize(100, 44);
  b.Caption().setColor(QColor(0, 0, 200));
  const QRect text = boundsOf(picture(b), QColor(0, 0, 200));
  ASSERT_TRUE(text.isValid());
  EXPECT_LE(std::abs((text.left() + text.right()) / 2 - 50), 4);
  EXPECT_LE(std::abs((text.top() + text.bottom()) / 2 - 22), 4);
}

TEST(PosButton, GroupWithoutAllUpKeepsOneButtonDown) {
  QWidget parent;
  TVMPosButton first(&parent), second(&parent), other(&parent);
  first.setGroupIndex(1);
  second.setGroupIndex(1);
  other.setGroupIndex(2);
  first.setDown(true);
  other.setDown(true);
  QSignalSpy clicks(&second, &TVMPosButton::OnClick);

  QTest::mouseClick(&second, Qt::LeftButton);
  EXPECT_TRUE(second.Down());
  EXPECT_FALSE(first.Down());
  EXPECT_TRUE(other.Down());  // another group
  QTest::mouseClick(&second, Qt::LeftButton);
  EXPECT_TRUE(second.Down());  // pressing a down button leaves it down
  second.setDown(false);
  EXPECT_TRUE(second.Down());  // nor can the program raise it
  EXPECT_EQ(clicks.count(), 2);
}

namespace {
class BeepCounter : public QWidget {
 public:
  bool event(QEvent* e) override {
    if (e->type() == TVMPosButton::BeepEvent::kType) beeps.append(static_cast<TVMPosButton::BeepEvent*>(e)->beep());
    return QWidget::event(e);
  }
  QList<int> beeps;
};
}  // namespace

TEST(PosButton, ClickSoundsAndWritesItsCodeIntoTheAssociatedField) {
  BeepCounter parent;
  TVMPosButton b(&parent);
  QLineEdit field(&parent);
  QSignalSpy entered(&field, &QLineEdit::returnPressed);
  b.setAssociate(&field);
  b.Caption().setCode({QStringLiteral("50000")});
  b.Click();
  EXPECT_EQ(parent.beeps, QList<int>{4});
  EXPECT_EQ(field.text(), "50000");
  QCoreApplication::processEvents();
  EXPECT_EQ(entered.count(), 1);

  b.Click(true);  // run by a key handler: no sound
  EXPECT_EQ(parent.beeps, QList<int>{4});
}
