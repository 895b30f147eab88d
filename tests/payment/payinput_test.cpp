// What the payment dialog accepts as an identification number or a card track, and the VAT
// it sends with an amount.
#include <gtest/gtest.h>

#include "payment/payinput.h"

using namespace zelu::payment;

// One text goes in; out come its kind, the status text, the value to hold and the value to show.
// Held and shown differ only for a card, where the whole track is kept and just the number is
// displayed. Refused and empty texts leave all three strings empty.
TEST(PayInput, IdentificationNumbers) {
  const QString track = QStringLiteral("9410121234561234=25121010000000000000");
  struct Case {
    QString text;
    IdNumberKind kind;
    QString status;
    QString held;
    QString shown;
  };
  // Length alone does not decide. 9001011234568 and 9001011234567 differ only in the check digit:
  // the weights 2 to 9, then 2 to 5, give 124, 124 mod 11 is 3, and 11 - 3 = 8. Likewise
  // 1234567891 passes as a business number and 1234567890 does not.
  const Case cases[] = {
      {"01012345678", IdNumberKind::Mobile, QStringLiteral("휴대폰 번호"), "01012345678", "01012345678"},
      {"0191234567", IdNumberKind::Mobile, QStringLiteral("휴대폰 번호"), "0191234567", "0191234567"},
      {"0121234567", IdNumberKind::Refused, "", "", ""},    // 012 is no mobile prefix
      {"010-000-1234", IdNumberKind::Refused, "", "", ""},  // 12 characters
      {"010123456789", IdNumberKind::Refused, "", "", ""},
      {"9001011234568", IdNumberKind::Resident, QStringLiteral("주민등록번호"), "9001011234568", "9001011234568"},
      {"9001011234567", IdNumberKind::Refused, "", "", ""},  // wrong check digit
      {"900101-123456", IdNumberKind::Refused, "", "", ""},  // 13 characters, not all digits
      {"1234567891", IdNumberKind::Business, QStringLiteral("사업자번호"), "1234567891", "1234567891"},
      {"1234567890", IdNumberKind::Refused, "", "", ""},
      {";" + track + "?", IdNumberKind::Card, QStringLiteral("카드번호"), track, "9410121234561234"},
      {track, IdNumberKind::Card, QStringLiteral("카드번호"), track, "9410121234561234"},
      {"12345678901234=1", IdNumberKind::Refused, "", "", ""},  // 16 characters: not a track
      {"941012123456123412=2512", IdNumberKind::Refused, "", "", ""},
      {"", IdNumberKind::Empty, "", "", ""},
      {"12345", IdNumberKind::Refused, "", "", ""},
      {QStringLiteral("홍길동"), IdNumberKind::Refused, "", "", ""},
  };
  for (const Case& c : cases) {
    const IdNumberClass got = ClassifyIdNumber(c.text);
    EXPECT_EQ(got.kind, c.kind) << c.text.toStdString();
    EXPECT_EQ(got.status, c.status) << c.text.toStdString();
    EXPECT_EQ(got.held, c.held) << c.text.toStdString();
    EXPECT_EQ(got.shown, c.shown) << c.text.toStdString();
  }
}

// Positions count from 1 after a leading ";" is dropped, so a separator at 15 to 17 means a number
// of 14 to 16 digits.
TEST(PayInput, CardTrackNeedsTheSeparatorAt15To17) {
  struct Case {
    QString text;
    bool accepted;
    QString track, cardNo, expiry;
  };
  // The expiry is at most four characters after the separator: "2709101" gives "2709", while "25"
  // is accepted and stays "25". A refused text returns no parts at all, not even the digits it did
  // have.
  const Case cases[] = {
      {";36123456789012=2709101?", true, "36123456789012=2709101", "36123456789012", "2709"},  // at 15
      {"371234567890123=2612", true, "371234567890123=2612", "371234567890123", "2612"},       // at 16
      {"9410121234561234=2512", true, "9410121234561234=2512", "9410121234561234", "2512"},    // at 17
      {"9410121234561234=25", true, "9410121234561234=25", "9410121234561234", "25"},
      {"3612345678901=2709", false, "", "", ""},     // at 14
      {"94101212345612345=2512", false, "", "", ""},  // at 18
      {";9410121234561234?", false, "", "", ""},      // no separator
      {";?", false, "", "", ""},
  };
  for (const Case& c : cases) {
    const CardTrack t = ParseCardTrack(c.text);
    EXPECT_EQ(t.accepted, c.accepted) << c.text.toStdString();
    EXPECT_EQ(t.track, c.track) << c.text.toStdString();
    EXPECT_EQ(t.cardNo, c.cardNo) << c.text.toStdString();
    EXPECT_EQ(t.expiry, c.expiry) << c.text.toStdString();
  }
}

// The amount includes the VAT, so the VAT is its eleventh part: 20000 / 11 = 1818.18 gives 1818,
// and 1 gives 0. Negative amounts are cut towards zero, so -10000 gives -909, where rounding down
// would give -910.
TEST(PayInput, VatIsTruncatedNotRounded) {
  const std::pair<qint64, qint64> cases[] = {{10000, 909}, {11000, 1000}, {30000, 2727}, {20000, 1818},
                                             {110, 10},    {1, 0},        {0, 0},        {1000000, 90909},
                                             {-10000, -909}};
  for (const auto& [amount, vat] : cases) EXPECT_EQ(CalcVat(amount), vat) << amount;
}
