/*
 * Drives the edit, number, mask and combo widgets and the labels by keystroke and by code, then
 * checks the shown text, the stored value and the number of Change signals. The number formatting
 * and parsing helpers are checked first, on their own, since the number widgets show their values
 * in the same patterns. Text or a value set in code follows other rules than typing: it can pass a
 * length limit or change a read-only combo, which keystrokes cannot. Signal counts run on through
 * a test, so each expected count includes the steps before it.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"

namespace {
// Types text one character at a time as a keyboard would, Hangul included.
void typeText(QWidget* w, const QString& text) {
  // QTest::keyClicks passes its characters on as Latin-1, which would lose Hangul, so the events
  // are built here. The character travels only in the event's text, the key itself being unknown.
  // The loop goes by UTF-16 unit, which is one whole syllable for Hangul.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}
}  // namespace

TEST(TwFormat, NumbersWithDisplayPatterns) {
  struct Case {
    qint64 value;
    const char* format;
    const char* shown;
  };
  // The patterns differ most at zero: "#,##0" shows "0" while "#,###" shows nothing. Zeros set the
  // least number of digits, so 5 under "000" becomes "005", and text after the pattern is kept as
  // a suffix. The last case is the smallest qint64, which has no positive counterpart, so
  // formatting by negating the value first would overflow.
  const Case cases[] = {
      {1234567, "#,##0", "1,234,567"},  {0, "#,##0", "0"},       {-1234, "#,##0", "-1,234"},
      {999, ",0", "999"},               {1000, ",0", "1,000"},   {0, "#,###", ""},
      {1234, "0", "1234"},              {5, "000", "005"},       {25000, "#,##0원", "25,000원"},
      {1234, "", "1234"},               {-9223372036854775807LL - 1, "#,##0", "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(TwFormatNumber(c.value, c.format), QString::fromUtf8(c.shown)) << c.format;

  qint64 v = -1;
  EXPECT_TRUE(TwParseNumber("1,234", &v));
  EXPECT_EQ(v, 1234);
  // Empty text counts as zero and is a success: v still holds 1234 here, so the 0 read next must
  // have been written by this call.
  EXPECT_TRUE(TwParseNumber("", &v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(TwParseNumber("-50", &v));
  EXPECT_EQ(v, -50);
  EXPECT_FALSE(TwParseNumber("12a", &v));
  // Twenty nines exceed the qint64 range, and the parse must refuse them rather than wrap to some
  // other amount.
  EXPECT_FALSE(TwParseNumber("99999999999999999999", &v));
}

TEST(TwEdit, MaxLengthCountsCp949BytesOfTypedText) {
  TwEdit edit;
  edit.setMaxLength(5);
  typeText(&edit, QStringLiteral("가나다"));  // 2 + 2 bytes fit, the third does not
  EXPECT_EQ(edit.text(), QStringLiteral("가나"));
  // Two syllables use 4 of the 5 bytes, so "a" takes the last one and "b" is refused.
  QTest::keyClicks(&edit, QStringLiteral("ab"));
  EXPECT_EQ(edit.text(), QStringLiteral("가나a"));

  // Text set in code is not cut, and can still be shortened by the user.
  edit.setText(QStringLiteral("가나다라"));
  EXPECT_EQ(edit.text(), QStringLiteral("가나다라"));
  // The cursor goes to the end so that Backspace removes the last syllable. That takes the text
  // from 8 bytes to 6, still over the limit of 5, so the letter typed next is refused although the
  // text has just become shorter.
  edit.end(false);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("가나다"));
  QTest::keyClick(&edit, Qt::Key_A);
  EXPECT_EQ(edit.text(), QStringLiteral("가나다"));

  // A paste is cut to the room left.
  edit.clear();
  QApplication::clipboard()->setText(QStringLiteral("12가34"));
  QTest::keyClicks(&edit, QStringLiteral("x"));
  QTest::keySequence(&edit, QKeySequence::Paste);
  EXPECT_EQ(edit.text(), QStringLiteral("x12가"));  // 4 bytes of room: "3" no longer fits
}

TEST(TwEdit, ChangeFiresForTypingAndForCode) {
  TwEdit edit;
  QSignalSpy changes(&edit, &TwEdit::Change);
  // Two keys give two signals, one for each character, whereas setText gives a single one for the
  // whole new text.
  QTest::keyClicks(&edit, QStringLiteral("ab"));
  EXPECT_EQ(changes.count(), 2);
  edit.setText(QStringLiteral("code"));
  EXPECT_EQ(changes.count(), 3);
  edit.setText(QStringLiteral("code"));  // unchanged text: no change
  EXPECT_EQ(changes.count(), 3);
  edit.clear();
  EXPECT_EQ(changes.count(), 4);
}

TEST(TwEdit, ReadOnlyLookHintAndTag) {
  TwEdit edit;
  EXPECT_EQ(TwBackground(&edit), TwWindowColor);
  edit.setReadOnly(true);
  EXPECT_EQ(TwBackground(&edit), TwReadOnlyColor);
  edit.setReadOnly(false);
  EXPECT_EQ(TwBackground(&edit), TwWindowColor);
  edit.setHint(QStringLiteral("회원번호"));
  edit.setTag(11);
  // Screens bind by the properties, whatever the widget's class.
  EXPECT_EQ(edit.property("Hint").toString(), QStringLiteral("회원번호"));
  EXPECT_EQ(edit.property("Tag").toInt(), 11);
}

TEST(TwNumEdit, ValueFormatAndChange) {
  TwNumEdit edit;
  QSignalSpy changes(&edit, &TwNumEdit::Change);
  edit.setValue(1234567);
  EXPECT_EQ(edit.text(), "1,234,567");
  EXPECT_EQ(changes.count(), 1);
  edit.setValue(1234567);
  EXPECT_EQ(changes.count(), 1);
  edit.setValue(9000000000LL);  // beyond 32 bits
  EXPECT_EQ(edit.Value(), 9000000000LL);
  EXPECT_EQ(edit.text(), "9,000,000,000");
  // A new format redraws the text from the stored value at once; the value itself is untouched.
  edit.setDisplayFormat(QStringLiteral("0"));
  EXPECT_EQ(edit.text(), "9000000000");
  EXPECT_EQ(edit.property("Value").toLongLong(), 9000000000LL);

  // Typing replaces the digits; letters and a second sign are refused.
  edit.setDisplayFormat(QStringLiteral("#,##0"));
  edit.setValue(0);
  // The setValue(0) above also changed the value, so its signal is dropped before the typing is
  // counted.
  changes.clear();
  edit.selectAll();
  QTest::keyClicks(&edit, QStringLiteral("-12a-34"));
  EXPECT_EQ(edit.Value(), -1234);
  EXPECT_EQ(changes.count(), 4);  // -, 1, 2, 3, 4 typed: "-" alone leaves the value 0
}

TEST(TwNumEdit, TypedFractionIsCutNeverShiftsDigits) {
  // A "." in a whole-won field ends the whole part: nothing typed after it moves into the value.
  const struct {
    // A maxLength of 0 sets no limit. A letter is skipped and the digits after it still count, so
    // "12a34" gives 1234, but a point ends the number for good, so "1234.9.5" also gives 1234.
    // With a limit of 5, "123456.7" stops at 12345.
    const char* typed;
    int maxLength;
    qint64 value;
    const char* shown;  // away from the focus
  } cases[] = {
      {"1234.9", 0, 1234, "1,234"},       {"1234.9.5", 0, 1234, "1,234"}, {"1234.", 0, 1234, "1,234"},
      {"-1234.99", 0, -1234, "-1,234"},   {"0.5", 0, 0, "0"},             {".5", 0, 0, "0"},
      {"12a34", 0, 1234, "1,234"},        {"1,234", 0, 1234, "1,234"},    {"123456.7", 5, 12345, "12,345"},
      {"1234.56", 6, 1234, "1,234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TwNumEdit edit;
    edit.setMaxLength(c.maxLength);
    // No case expects 777, so a case whose typing had no effect fails, those expecting 0 included.
    edit.setValue(777);
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.Value(), c.value);
    edit.setDisplayFormat(QStringLiteral("#,##0"));  // shows the value as it is outside the focus
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
  }
}

TEST(TwNumEdit, ShowsPlainDigitsWhileFocused) {
  QWidget window;
  // Both edits are children of the window, which deletes them when it leaves scope. The second
  // edit is there to take the focus away from the first.
  auto* edit = new TwNumEdit(&window);
  auto* other = new TwEdit(&window);
  other->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  // Focus events reach a widget only in an active window, so the test stops here if the window
  // never becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setValue(25000);
  edit->setFocus();
  EXPECT_EQ(edit->text(), "25000");
  other->setFocus();
  EXPECT_EQ(edit->text(), "25,000");
  edit->setReadOnly(true);
  EXPECT_EQ(TwBackground(edit), TwReadOnlyColor);
}

TEST(TwMaskEdit, DateMaskGivesDigitsOnly) {
  TwMaskEdit edit;  // "9999-99-99;0;_"
  QSignalSpy changes(&edit, &TwMaskEdit::Change);
  edit.setText(QStringLiteral("20240105"));
  EXPECT_EQ(edit.displayText(), "2024-01-05");
  EXPECT_EQ(edit.Text(), "20240105");
  EXPECT_GE(changes.count(), 1);
  // Typed separators fall onto the mask's own literals, so a date with dashes and one without give
  // the same eight digits.
  edit.setText(QStringLiteral("2024-02-29"));
  EXPECT_EQ(edit.Text(), "20240229");
  edit.clear();
  EXPECT_EQ(edit.Text(), "");
  // Typing starts at the cursor, so it is first moved to the first place of the mask. The "a" does
  // not fit a digit place and is passed over, leaving 202412.
  edit.home(false);
  QTest::keyClicks(&edit, QStringLiteral("2024a12"));
  EXPECT_EQ(edit.Text(), "202412");

  // A zip code mask with a blank of its own; a mask that keeps its literals.
  edit.setEditMask(QStringLiteral("999-99;0; "));
  edit.setText(QStringLiteral("25440"));
  EXPECT_EQ(edit.displayText(), "254-40");
  EXPECT_EQ(edit.Text(), "25440");
  // The middle part of the mask decides what Text() returns: with 0 the literals are left out, as
  // in "25440" above, and with 1 they stay, as in "2024-03".
  edit.setEditMask(QStringLiteral("9999-99;1;_"));
  edit.setText(QStringLiteral("202403"));
  EXPECT_EQ(edit.Text(), "2024-03");
}

TEST(TwCombo, ChangeAndReadOnly) {
  TwCombo combo;
  combo.addItems({QStringLiteral("현금"), QStringLiteral("카드"), QStringLiteral("외상")});
  QSignalSpy changes(&combo, &TwCombo::Change);
  combo.setText(QStringLiteral("카드"));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(changes.count(), 1);
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(combo.currentIndex(), 2);
  EXPECT_EQ(changes.count(), 2);

  combo.setReadOnly(true);
  // Up would move from index 2 to 1 in an editable combo; read-only, it must leave the choice
  // alone, and showPopup must not open the list either.
  QTest::keyClick(&combo, Qt::Key_Up);
  EXPECT_EQ(combo.currentIndex(), 2);
  combo.showPopup();
  EXPECT_FALSE(combo.view()->isVisible());
  EXPECT_EQ(TwBackground(&combo), TwReadOnlyColor);
  combo.setCurrentIndex(0);  // code still chooses
  EXPECT_EQ(changes.count(), 3);
  // A text that is not among the items clears the choice instead of keeping the former one.
  combo.setText(QStringLiteral("없음"));
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(TwLabels, TextNumbersAndStyle) {
  TwLabel label;
  label.setText(QStringLiteral("<b>회원</b>"));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);  // a name from the database is never markup
  label.setLabelStyle(TwLabelStyle::mlbsDeep);
  EXPECT_EQ(label.frameShadow(), QFrame::Sunken);

  TwNumLabel amount;
  EXPECT_EQ(amount.text(), "0");
  // No format has been set yet, so the thousands separator comes from the label's default.
  amount.setValue(-40000);
  EXPECT_EQ(amount.text(), "-40,000");
  amount.setDisplayFormat(QStringLiteral(",0"));
  amount.setValue(1500000);
  EXPECT_EQ(amount.text(), "1,500,000");
  EXPECT_EQ(amount.Value(), 1500000);
}
