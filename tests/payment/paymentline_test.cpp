// Paid lines: the text the payment dialog hands back and the two parsers the paying screens
// read it with.
#include <gtest/gtest.h>

#include "payment/paymentline.h"

namespace {

// An approved card payment in three installments, with thirteen fields between twelve bars. The
// fourth, the track, is empty, so the round trip also covers a gap in the middle.
const QString kCardLine = QStringLiteral(
    "20000|941012******1234|3||20240303|30000001|01|비씨카드|01|비씨카드|0012345678|정상승인|20240303140509123.bmp");

}  // namespace

// Pins the order of the fields, which the parsers rely on because the text carries no names.
// Installments was never set and still prints as 0, while unset strings print as nothing.
TEST(PaymentLine, TextJoinsThirteenFieldsWithoutEscaping) {
  TPaymentLine terminal;  // a terminal payment: fields 8 to 12 stay empty
  terminal.Amount = 20000;
  terminal.CardNo = QStringLiteral("9410121234561234");
  terminal.ApprovalDate = QStringLiteral("20240303");
  terminal.ApprovalNo = QStringLiteral("77001234");
  terminal.AcquirerCode = QStringLiteral("01");
  terminal.AcquirerName = QStringLiteral("비씨카드");
  EXPECT_EQ(terminal.text(), QStringLiteral("20000|9410121234561234|0||20240303|77001234|01|비씨카드|||||"));

  // Parsing and writing again must give the same text, so neither direction may drop, trim or
  // reformat a field.
  const auto back = TPaymentLine::parse(kCardLine);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->text(), kCardLine);
}

// A line is taken whole or not at all: on failure no output may change, so a caller never sees
// half of a payment.
TEST(PaymentLine, ParseFillsEveryOutputOrNone) {
  struct Case {
    const char* name;
    QString line;
    bool ok;
  };
  // Only the amount and the installments must be numbers; the strings may all be empty. Thirteen
  // fields are the minimum and extra ones are ignored. In "1O000" the second character is the
  // letter O.
  const Case cases[] = {
      {"a card line", kCardLine, true},
      {"only the two numbers filled", QStringLiteral("0||0||||||||||"), true},
      {"fields after the thirteenth are ignored", kCardLine + QStringLiteral("|extra|more"), true},
      {"a negative amount", QStringLiteral("-5000|x|0||||||||||"), true},
      {"empty line", QString(), false},
      {"two fields", QStringLiteral("10000|9410121234561234"), false},
      {"twelve fields", QStringLiteral("10000|a|0|||||||||"), false},
      {"amount not a number", QStringLiteral("1O000|a|0||||||||||"), false},
      {"amount with blanks", QStringLiteral(" 10000|a|0||||||||||"), false},
      {"installments empty", QStringLiteral("10000|a|||||||||||"), false},
      {"installments not a number", QStringLiteral("10000|a|3개월||||||||||"), false},
  };
  for (const Case& c : cases) {
    // The outputs start with values that no case contains, so any write made before the refusal
    // would show.
    qint64 amount = -1;
    int installments = -1;
    QString s[11];
    for (QString& f : s) f = QStringLiteral("untouched");
    // s[0] is the card number, which comes before the installments; the other ten strings follow
    // in line order.
    const bool ok = ParsePaymentLine(c.line, amount, s[0], installments, s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                                     s[8], s[9], s[10]);
    EXPECT_EQ(ok, c.ok) << c.name;
    if (!ok) {
      EXPECT_EQ(amount, -1) << c.name;
      EXPECT_EQ(installments, -1) << c.name;
      for (const QString& f : s) EXPECT_EQ(f, "untouched") << c.name;
    }
  }

  qint64 amount = 0;
  int installments = 0;
  QString cardNo, track, date, no, acqCode, acqName, issCode, issName, merchant, message, sign;
  // Here each output has its own name and expected value, which catches two fields being swapped;
  // the table above checks only success or refusal.
  ASSERT_TRUE(ParsePaymentLine(kCardLine, amount, cardNo, installments, track, date, no, acqCode, acqName, issCode,
                               issName, merchant, message, sign));
  EXPECT_EQ(amount, 20000);
  EXPECT_EQ(cardNo, "941012******1234");
  EXPECT_EQ(installments, 3);
  EXPECT_EQ(track, "");
  EXPECT_EQ(date, "20240303");
  EXPECT_EQ(no, "30000001");
  EXPECT_EQ(acqCode, "01");
  EXPECT_EQ(acqName, QStringLiteral("비씨카드"));
  EXPECT_EQ(issCode, "01");
  EXPECT_EQ(issName, QStringLiteral("비씨카드"));
  EXPECT_EQ(merchant, "0012345678");
  EXPECT_EQ(message, QStringLiteral("정상승인"));
  EXPECT_EQ(sign, "20240303140509123.bmp");
}

// The short parser reads the same thirteen-field line but returns seven values: the first six
// fields and the twelfth, the message. The company and merchant fields between them are skipped.
// For a receipt the third field is the usage and the fourth the reported number.
TEST(PaymentLine, ShortParseKeepsTheCashReceiptFields) {
  const QString receipt = QStringLiteral("30000|01012345678|1|010123*5678|20240303|30000001||||||정상승인|");
  qint64 amount = 0;
  int usage = -1;
  QString idNo, reported, date, no, message;
  ASSERT_TRUE(ParsePaymentLineShort(receipt, amount, idNo, usage, reported, date, no, message));
  EXPECT_EQ(amount, 30000);
  EXPECT_EQ(idNo, "01012345678");
  EXPECT_EQ(usage, 1);
  EXPECT_EQ(reported, "010123*5678");
  EXPECT_EQ(date, "20240303");
  EXPECT_EQ(no, "30000001");
  EXPECT_EQ(message, QStringLiteral("정상승인"));

  // Reset first, because the successful call above has already filled it.
  message = QStringLiteral("untouched");
  EXPECT_FALSE(ParsePaymentLineShort(QStringLiteral("30000|01012345678"), amount, idNo, usage, reported, date, no,
                                     message));
  EXPECT_EQ(message, "untouched");
}
