/*
 * Checks the text of the deposit slips: the header line, the card slip, the cash-receipt slip and
 * its cancellation. The slip builders return one string with a carriage return between lines, so
 * the tests hand them amounts and payment lines and compare the text. Besides its arguments the
 * header draws on two globals, the application clock and LoginUserName, which the fixture pins
 * before each test and puts back afterwards. Rules are 42 characters wide, the same as the
 * header's width in CP949 bytes.
 */
#include <gtest/gtest.h>

#include "payment/paymentline.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "seasonticket/posting/depositslips.h"
#include "shell/zzc000.h"

using namespace seasonslip;

namespace {

class DepositSlips : public ::testing::Test {
 protected:
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)));
    saved = LoginUserName;
    // Four syllables take eight CP949 bytes, two more than the header leaves for a name, so the
    // last syllable does not appear in the expected text.
    LoginUserName = QStringLiteral("홍길동님");
  }
  void TearDown() override {
    zelu::AppClock::reset();
    LoginUserName = saved;
  }
  QString saved;
};

TEST_F(DepositSlips, HeaderCountsBytesAsThePrinterDoes) {
  const QString header = SlipHeader("20261214", "00007");
  EXPECT_EQ(header, QStringLiteral("2026-12-14 09:05 5057-01-00007 담당:홍길동"));
  // A shorter name is padded to six bytes, here three letters and three spaces, so the header
  // keeps its width.
  LoginUserName = QStringLiteral("Kim");
  EXPECT_EQ(SlipHeader("20261214", "00007"), QStringLiteral("2026-12-14 09:05 5057-01-00007 담당:Kim   "));
  // A Hangul syllable counts as two bytes: date 11, time 6, bill number 13, label 6 and name 6
  // make 42, although the string holds fewer characters.
  EXPECT_EQ(zelu::cp949::byteLength(header), 11 + 6 + 13 + 6 + 6);
}

TEST_F(DepositSlips, AmountsWithTheirVat) {
  EXPECT_EQ(AmountWithVat(110000), QStringLiteral("110,000원(VAT:10,000원 포함"));
  // The VAT is one eleventh of the amount, rounded to the nearest won: 1000 / 11 = 90.9 gives 91,
  // and -60000 / 11 = -5454.5 gives -5455.
  EXPECT_EQ(AmountWithVat(1000), QStringLiteral("1,000원(VAT:91원 포함"));
  EXPECT_EQ(AmountWithVat(-60000), QStringLiteral("-60,000원(VAT:-5,455원 포함"));
  EXPECT_EQ(GroupedAmount(1234567), "1,234,567");
  EXPECT_EQ(GroupedAmount(100), "100");
}

TEST_F(DepositSlips, CardSlipsShowTheNumberMaskedOnBothCopies) {
  TPaymentLine l;
  l.Amount = 110000;
  l.CardNo = "9410121234561234";
  l.Installments = 2;
  l.ApprovalDate = "20261214";
  l.ApprovalNo = "30000001";
  l.AcquirerName = QStringLiteral("비씨카드");
  l.MerchantNo = "0012345678";
  const QString rule(42, '='), h = "H";
  const QStringList body = {rule,
                            QStringLiteral("   품　　목 : 시즌권"),
                            QStringLiteral("   카드종류 : 비씨카드"),
                            QStringLiteral("   카드번호 : 9410-1212-XXXX-1234"),
                            QStringLiteral("   승인일자 : 2026-12-14"),
                            QStringLiteral("   할부기간 : 2개월 할부"),
                            QStringLiteral("   승인금액 : 110,000원(VAT:10,000원 포함"),
                            QStringLiteral("   승인번호 : 30000001"),
                            QStringLiteral("   가맹번호 : 0012345678")};
  EXPECT_EQ(CardSlip(h, l, false), (QStringList{QStringLiteral("{Z}신용카드 승인전표{S}(고객용)"), h} + body + QStringList{rule})
                                       .join('\r'));
  // The company copy has a signing line and four blank lines before the closing rule; the
  // customer's copy has neither.
  EXPECT_EQ(CardSlip(h, l, true), (QStringList{QStringLiteral("{Z}신용카드 승인전표{S}(회사용)"), h} + body +
                                   QStringList{QStringLiteral("---- 고객서명 "), "", "", "", "", rule})
                                      .join('\r'));
  // Once a signature file is named the signing space is left out, and a single installment prints
  // as a lump sum instead of a number of months.
  l.SignFileName = "sign.bmp";
  l.Installments = 1;
  const QString signedCopy = CardSlip(h, l, true);
  EXPECT_FALSE(signedCopy.contains(QStringLiteral("고객서명")));
  EXPECT_TRUE(signedCopy.contains(QStringLiteral("할부기간 : 일시불")));
}

TEST_F(DepositSlips, CashReceiptSlipAndItsCancel) {
  TPaymentLine l;
  l.Amount = 60000;
  l.CardNo = "8501011234567";
  // For a cash receipt this field carries the kind, not months: 1 selects the business-expense
  // title.
  l.Installments = 1;
  l.ApprovalDate = "20261214";
  l.ApprovalNo = "40000001";
  const QString slip = CashReceiptSlip("H", l);
  EXPECT_TRUE(slip.startsWith(QStringLiteral("{Z}현금(지출증빙){S}H\r") + QString(42, '=')));
  EXPECT_TRUE(slip.contains(QStringLiteral("   승인금액 : 60,000원(VAT:5,455원 포함\r   승인번호 : 40000001\r") +
                            QString(42, '-') + QStringLiteral("\r국세청 세미래 콜센터 : 126 (내선2번)\r")));
  EXPECT_TRUE(slip.endsWith(QString(42, '=')));
  // A personal number on paper: the birth date and the first digit of the rest at most.
  EXPECT_TRUE(slip.contains(QStringLiteral("   식별번호 : 850101-1XXXXXX\r")));
  EXPECT_FALSE(slip.contains("8501011234567"));
  EXPECT_TRUE(CashReceiptCancelSlip("H", false, "8501011234567", "20261215", "50000001", 60000)
                  .contains(QStringLiteral("   식별번호 : 850101-1XXXXXX\r")));
  // A mobile number: its first three and last four digits.
  l.CardNo = "01012345678";
  EXPECT_TRUE(CashReceiptSlip("H", l).contains(QStringLiteral("   식별번호 : 010XXXX5678\r")));
  // The amount is passed positive; the cancel slip prints it and its VAT negative.
  const QString cancel = CashReceiptCancelSlip("H", false, "01012345678", "20261215", "50000001", 60000);
  EXPECT_FALSE(cancel.contains("01012345678"));
  EXPECT_TRUE(cancel.startsWith(QStringLiteral("{Z}현금(소득공제){S}H")));
  EXPECT_TRUE(cancel.contains(QStringLiteral("   품　　목 : 시즌권 취소\r   식별번호 : 010XXXX5678\r"
                                             "   승인일자 : 2026-12-15\r   승인금액 : -60,000원(VAT:-5,455원 포함\r"
                                             "   승인번호 : 50000001\r")));
}

}  // namespace
