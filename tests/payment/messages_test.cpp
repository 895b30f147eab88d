// Builders and parsers of the card-network messages, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "payment/cardmask.h"
#include "payment/cardmessages.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"

using namespace zelu::payment;
using zelu::cp949::encode;

namespace {

// One expected or given piece of a message. The position counts from 1, so the code that uses it
// subtracts 1 for QByteArray.
struct Field {
  int pos;
  QByteArray bytes;
};

QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Fills up with blanks on the right but does not cut: a 16-digit card number padded to 19 gets
// three blanks, while a text longer than n stays whole.
QByteArray padded(const QByteArray& s, int n) { return s.leftJustified(n, ' '); }

// Compares just the listed pieces, so bytes between them go unchecked. A message that ends too
// early also fails, because mid then returns fewer bytes than expected.
void expectFields(const QByteArray& m, const std::vector<Field>& fields, const char* name) {
  for (const Field& f : fields)
    EXPECT_EQ(m.mid(f.pos - 1, f.bytes.size()), f.bytes) << name << " at " << f.pos;
}

class Messages : public ::testing::Test {
 protected:
  // The builders stamp the current time into the messages, so the clock is fixed. 14:05:09.123 on
  // 3 March appears as "0303140509" in NICE requests and as "030314050912" in KSNET and card
  // reader requests, where the last two digits are the hundredths of the second.
  void SetUp() override { zelu::AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 123))); }
  // The clock is shared by the whole program; without the reset the fixed time would leak into
  // tests that run later.
  void TearDown() override { zelu::AppClock::reset(); }

  // The base request that the tests copy and alter: a keyed approval of 12,000 won without
  // signature. The VAT of 1,090 is one eleventh of the total, rounded down.
  static CardTransaction card() {
    CardTransaction t;
    t.TerminalId = QStringLiteral("DPT0QM4720");
    t.PayKind = kCreditCard;
    t.CardData = QStringLiteral("9410123456781234=2512");
    t.CardNo = QStringLiteral("9410123456781234");
    t.Keyed = true;
    t.Amount = 12000;
    t.Vat = 1090;
    t.BizRegNo = QStringLiteral("3129407725");
    t.SaleDate = QStringLiteral("20240303");
    t.Upjang = QStringLiteral("5057");
    t.PosNo = QStringLiteral("01");
    t.BillNo = 42;
    t.PaySeq = 1;
    return t;
  }
  // Builds on card(). The id stands in both CardData and CardNo, and its length decides Keyed: an
  // 11-digit phone number counts as keyed, a 20-digit number as read. Installments carries the
  // usage here, 0 for personal and 1 for business.
  static CardTransaction cash(const QString& id, int usage) {
    CardTransaction t = card();
    t.PayKind = kCashReceipt;
    t.CardData = t.CardNo = id;
    t.Keyed = id.size() <= 13;
    t.Installments = usage;
    t.BizRegNo.clear();
    return t;
  }
};

// A reply: blanks with fields at 1-based positions.
QByteArray reply(int length, const std::vector<Field>& fields) {
  QByteArray r(length, ' ');
  // A field that lies beyond the given length makes the array grow, which is why the result is
  // truncated afterwards. With length 60 and a field at 239, the array first grows past 239 and is
  // then cut back to 60, giving a reply broken off in the middle.
  for (const Field& f : fields) r.replace(f.pos - 1, f.bytes.size(), f.bytes);
  r.truncate(length);
  return r;
}

}  // namespace

TEST_F(Messages, NiceRequests) {
  struct Case {
    const char* name;
    CardTransaction t;
    int length;
    std::vector<Field> fields;
  };
  CardTransaction cancel = card();
  cancel.Approve = false;
  cancel.Keyed = false;
  cancel.CardData = QStringLiteral("9410123456781234=25121010000");
  cancel.Installments = 3;
  // Nine digits do not fit the eight bytes of the field, so the last eight are sent: "23456789",
  // followed by the date as "240301".
  cancel.OrigApprovalNo = QStringLiteral("123456789");
  cancel.OrigApprovalDate = QStringLiteral("20240301");
  // A business number shorter than ten characters is set to the right, with five blanks before
  // "12345".
  cancel.BizRegNo = QStringLiteral("12345");
  CardTransaction signedCard = card();
  // The signature starts with its own four-digit length: "0012" and then twelve characters.
  signedCard.SignData = QStringLiteral("0012ABCDEFGHIJKL");
  CardTransaction cashBusiness = cash(QStringLiteral("12345678901234567890"), 1);
  CardTransaction cashCancelNamed = cash(QStringLiteral("01012345678"), 0);
  cashCancelNamed.Approve = false;
  cashCancelNamed.OrigApprovalNo = QStringLiteral("12345678");
  cashCancelNamed.OrigApprovalDate = QStringLiteral("20240301");
  CardTransaction cashCancelGeneral = cashCancelNamed;
  // Just CardData changes; CardNo still holds the phone number. The different result below
  // therefore shows that the builder recognises the general number by CardData.
  cashCancelGeneral.CardData = QStringLiteral("0100001234");
  CardTransaction shortTerminal = card();
  // Seven characters are completed to ten with "001", so "7305912" is sent as "7305912001" at both
  // places.
  shortTerminal.TerminalId = QStringLiteral("7305912");

  // The length field is 16 above the size of the message: 241 gives "0257" and 240 gives "0256".
  // With a signature it also counts the twelve signature characters, which are not part of the
  // message: 279 + 12 + 16 = 307. Byte 98 starts three amounts of nine digits: zero, VAT and
  // total. Byte 96 holds the instalments of a card, but the usage plus one for a cash receipt, so
  // personal is "01" and business "02".
  const Case cases[] = {
      {"card approval, keyed, no signature",
       card(),
       241,
       {{1, "0257TAXDPT0QM4720"},
        {18, "0303140509"},
        {28, "020010H1"},
        {36, blanks(10) + "DPT0QM4720"},
        {56, "@37"},
        {59, padded("9410123456781234=2512", 37)},
        {96, "00"},
        {98, "000000000000001090000012000"},
        {125, blanks(26)},
        {151, "3129407725"},
        {161, blanks(80) + "N"}}},
      {"card cancel, read, nine-digit approval number",
       cancel,
       241,
       {{28, "042030"}, {56, "A"}, {96, "03"}, {125, "23456789240301"}, {151, "     12345"}}},
      {"card with signature",
       signedCard,
       279,
       {{1, "0307SIG"}, {240, " Y00461DPT0QM47200509"}, {261, padded("9410123456781234", 19)}}},
      {"cash receipt, personal, keyed", cash(QStringLiteral("01012345678"), 0), 240,
       {{1, "0256TAX"}, {28, "020021"}, {56, "@37"}, {59, padded("01012345678=0000", 37)}, {96, "01"}, {151, "0000000000"}}},
      {"cash receipt, business, read", cashBusiness, 240,
       {{56, "A"}, {59, padded("12345678901234567890", 37)}, {96, "02"}}},
      {"cash cancel of a number does not name the approval", cashCancelNamed, 240,
       {{28, "042021"}, {125, blanks(14)}}},
      {"cash cancel of the general number names the approval", cashCancelGeneral, 240,
       {{125, "12345678240301"}}},
      {"seven-character terminal id", shortTerminal, 241, {{8, "7305912001"}, {46, "7305912001"}}},
  };
  for (const Case& c : cases) {
    const QByteArray m = BuildNiceRequest(c.t);
    EXPECT_EQ(m.size(), c.length) << c.name;
    expectFields(m, c.fields, c.name);
  }
  CardTransaction badTerminal = card();
  // Nine characters fit neither the seven nor the ten character form. The builder then returns an
  // empty message, so a caller has to test for that before sending.
  badTerminal.TerminalId = QStringLiteral("123456789");
  EXPECT_TRUE(BuildNiceRequest(badTerminal).isEmpty());
}

TEST_F(Messages, KsnetRequests) {
  struct Case {
    const char* name;
    CardTransaction t;
    int length;
    std::vector<Field> fields;
  };
  // Unlike a card, a cash receipt has its amounts split. From byte 75 come the total 11,000, a
  // zero, the VAT 1,000 and the remaining 10,000, nine digits each.
  CardTransaction cashCancel = cash(QStringLiteral("1234567890"), 1);
  cashCancel.Approve = false;
  cashCancel.Amount = 11000;
  cashCancel.Vat = 1000;
  cashCancel.OrigApprovalNo = QStringLiteral("123456789012");
  cashCancel.OrigApprovalDate = QStringLiteral("20240301");
  CardTransaction signedCancel = card();
  signedCancel.Approve = false;
  signedCancel.Keyed = false;
  // The signature replaces the one "N" at byte 221 with 31 bytes: "S83", 16 blanks, the length
  // "0008" and the eight characters. The message therefore grows from 223 to 253.
  signedCancel.SignData = QStringLiteral("SIGNDATA");
  signedCancel.OrigApprovalNo = QStringLiteral("30000001");
  signedCancel.OrigApprovalDate = QStringLiteral("20240302");
  const Case cases[] = {
      {"card approval: the amounts after the total are 0 whatever the VAT",
       card(),
       223,
       {{1, "0219\x02JADPT0QM4720    030314050912K"},
        {35, padded("9410123456781234=2512", 37) + "\x1C" + "00"},
        {75, "000012000000000000000000000000000000"},
        {111, "AA0000000000000000"},
        {129, blanks(18 + 69)},
        {216, "N   NN\x03\r"}}},
      {"cash-receipt cancel for a business",
       cashCancel,
       223,
       {{7, "I"}, {34, "K"}, {73, "11"}, {75, "000011000000000000000001000000010000"}, {129, "123456789012240301"}}},
      {"card cancel with signature",
       signedCancel,
       253,
       {{1, "0249"}, {7, "C"}, {34, "S"}, {129, "30000001    240302"}, {221, "S83" + blanks(16) + "0008SIGNDATA\x03\r"}}},
      {"cash-receipt approval, personal", cash(QStringLiteral("01012345678"), 0), 223, {{7, "G"}, {73, "00"}}},
  };
  for (const Case& c : cases) {
    const QByteArray m = BuildKsnetRequest(c.t);
    EXPECT_EQ(m.size(), c.length) << c.name;
    expectFields(m, c.fields, c.name);
  }
}

TEST_F(Messages, CardReaderRequests) {
  struct Case {
    const char* name;
    CardTransaction t;
    std::vector<Field> fields;
  };
  // No card data and not keyed: the reader is to read the card itself, so the 37 bytes from 155
  // stay blank.
  CardTransaction read = card();
  read.CardData.clear();
  read.Keyed = false;
  read.Amount = 50000;
  read.Vat = 4545;
  CardTransaction keyed = card();
  // One won above the limit. Exactly 50,000 gives "X" at byte 454, and 50,001 gives "F".
  keyed.Amount = 50001;
  keyed.Installments = 3;
  CardTransaction cancel = read;
  cancel.Approve = false;
  cancel.OrigApprovalNo = QStringLiteral("30000001");
  cancel.OrigApprovalDate = QStringLiteral("20240301");
  CardTransaction cashBusiness = cash(QStringLiteral("1234567890"), 1);
  cashBusiness.Amount = 11000;
  cashBusiness.Vat = 1000;
  // An empty id still leaves Keyed true, because its length is below the limit in cash(). The
  // blank at byte 82 thus shows that the number is missing, where a given number puts "9" there.
  CardTransaction cashNoId = cash(QString(), 0);
  // These requests have a fixed size of 456 bytes, hence the length field "0452". The amounts have
  // twelve digits each, in the order total, zero, VAT and remainder; for 11,000 with 1,000 VAT the
  // fourth, at byte 231, is 10,000.
  const Case cases[] = {
      {"card approval read by the reader, 50,000 won",
       read,
       {{1, "0452\x02IC010200NDPT0QM4720    030314050912 "},
        {42, blanks(40 + 1 + 72 + 37) + "\x1C" + "00"},
        {195, "000000050000000000000000000000004545000000000000000000000000"},
        {255, blanks(18 + 18 + 163) + "X\x03\r"}}},
      {"keyed card above 50,000 won asks for a signature",
       keyed,
       {{41, "K"}, {155, padded("9410123456781234=2512", 37)}, {193, "03"}, {454, "F"}}},
      {"card cancel", cancel, {{10, "0420"}, {273, "30000001    240301"}}},
      {"cash receipt with a number", cashBusiness,
       {{6, "HK"}, {41, " "}, {82, "9"}, {193, "01"}, {231, "000000010000"}, {454, " "}}},
      {"cash receipt without a number", cashNoId, {{82, " "}, {193, "00"}}},
  };
  for (const Case& c : cases) {
    const QByteArray m = BuildKscatRequest(c.t);
    EXPECT_EQ(m.size(), 456) << c.name;
    expectFields(m, c.fields, c.name);
  }
}

TEST_F(Messages, ReversalsAndRelayLines) {
  const QByteArray niceCard = BuildNiceRequest(card());
  // The reversal is made from the bytes already sent, not built anew: a new build would carry a
  // later time stamp. Bytes 28 to 33 change and the rest must stay equal, so that it still
  // describes the request it takes back.
  const QByteArray reversal = niceReversal(niceCard, kCreditCard);
  EXPECT_EQ(reversal.size(), niceCard.size());
  EXPECT_EQ(reversal.left(27), niceCard.left(27));
  EXPECT_EQ(reversal.mid(27, 6), "042010");
  EXPECT_EQ(reversal.mid(33), niceCard.mid(33));
  EXPECT_EQ(niceReversal(BuildNiceRequest(cash(QStringLiteral("01012345678"), 0)), kCashReceipt).mid(27, 6), "042025");

  const QByteArray ksnet = BuildKsnetRequest(card());
  const QByteArray ksnetE = ksnetReversal(ksnet);
  EXPECT_EQ(ksnetE[6], 'E');
  // Leaves out index 6 on both sides, which proves that the kind byte is the one difference.
  EXPECT_EQ(ksnetE.left(6) + ksnetE.mid(7), ksnet.left(6) + ksnet.mid(7));

  // The relay line replaces the length field of the message with "Y" and its real size, so the
  // first four bytes are dropped. The sale key stands between two bars, and the signature would
  // follow the second.
  EXPECT_EQ(niceRelayLine(card(), niceCard), "Y0241" + niceCard.mid(4) + "|20240303-5057-01-0042-1|");
  CardTransaction signedCard = card();
  signedCard.SignData = QStringLiteral("0012ABCDEFGHIJKL");
  const QByteArray niceSigned = BuildNiceRequest(signedCard);
  // The size now includes the twelve signature characters, 279 + 12 = 291, while the text after
  // the last bar keeps the "0012" in front of them.
  EXPECT_EQ(niceRelayLine(signedCard, niceSigned), "Y0291" + niceSigned.mid(4) + "|20240303-5057-01-0042-1|0012ABCDEFGHIJKL");

  EXPECT_EQ(ksnetRelayLine(card(), ksnet), "Y120240303-5057-01-0042-1|" + ksnet);
  // Four digits are a minimum, not a limit: 42 is padded to "0042", but 12345 is written in full.
  // "Y2" in place of "Y1" announces a signed card.
  signedCard.BillNo = 12345;
  signedCard.PaySeq = 2;
  EXPECT_EQ(ksnetRelayLine(signedCard, ksnet), "Y220240303-5057-01-12345-2|" + ksnet);
  CardTransaction signedCash = cash(QStringLiteral("01012345678"), 0);
  signedCash.SignData = QStringLiteral("X");  // a signature counts on cards only
  EXPECT_EQ(ksnetRelayLine(signedCash, ksnet).left(2), "Y1");
}

TEST_F(Messages, NiceReplies) {
  const QByteArray company = encode(QStringLiteral("비씨카드"));
  // Builds a full reply and varies what the checks depend on: size, length field with header,
  // result code and approval number. The code at 56 and the number at 239 together decide whether
  // it is an approval.
  auto make = [&](int length, const QByteArray& head, const QByteArray& code, const QByteArray& approvalNo) {
    return reply(length, {{1, head},
                          {56, code},
                          {120, "000012000"},
                          {168, "01"},
                          {170, company},
                          {190, "02"},
                          {192, company},
                          {212, "0012345678"},
                          {227, "240303140509"},
                          {239, approvalNo},
                          {264, encode(QStringLiteral("정상승인"))}});
  };
  struct Case {
    const char* name;
    QByteArray reply;
    bool ok;
    const char* code;
  };
  // Replies of 450 and 250 bytes pass whatever their length field says; at 320 the field has to
  // agree. An approval number of seven characters fails although the code remains "0000", so
  // callers must go by the return value and not by ResultCode alone.
  const Case cases[] = {
      {"450 bytes whatever the length field says", make(450, "9999TAX", "0000", "30000001"), true, "0000"},
      {"250 bytes whatever the length field says", make(250, "0000SIG", "0000", "30000001"), true, "0000"},
      {"length field equal to the length", make(320, "0320TAX", "0000", "30000001"), true, "0000"},
      {"length field not equal", make(320, "0450TAX", "0000", "30000001"), false, kFormatErrorCode},
      {"header neither TAX nor SIG", make(450, "0450XXX", "0000", "30000001"), false, kFormatErrorCode},
      {"approval number of seven characters", make(450, "0450TAX", "0000", "3000001"), false, "0000"},
      {"refusal", make(450, "0450TAX", "8001", ""), false, "8001"},
  };
  for (const Case& c : cases) {
    CardTransaction t;
    EXPECT_EQ(ParseNiceReply(c.reply, t), c.ok) << c.name;
    EXPECT_EQ(t.ResultCode, QString::fromLatin1(c.code)) << c.name;
  }
  CardTransaction t;
  ASSERT_TRUE(ParseNiceReply(make(450, "0450TAX", "0000", "30000001"), t));
  EXPECT_EQ(t.ApprovedAmount, 12000);
  EXPECT_EQ(t.IssuerCode, "01");
  EXPECT_EQ(t.IssuerName, QStringLiteral("비씨카드"));
  EXPECT_EQ(t.AcquirerCode, "02");
  EXPECT_EQ(t.AcquirerName, QStringLiteral("비씨카드"));
  EXPECT_EQ(t.MerchantNo, "0012345678");
  // The reply gives the date with a two-digit year, "240303"; the parser puts "20" in front and
  // splits off the time.
  EXPECT_EQ(t.ApprovalDate, "20240303");
  EXPECT_EQ(t.ApprovalTime, "140509");
  EXPECT_EQ(t.ApprovalNo, "30000001");
  EXPECT_EQ(t.Message, QStringLiteral("정상승인"));
  CardTransaction bad;
  // Too short to hold a header, so the parser sets the format error text itself.
  ParseNiceReply("0004", bad);
  EXPECT_EQ(bad.Message, QStringLiteral("수신된 전문 형식이 올바르지 않습니다."));
}

TEST_F(Messages, KsnetReplies) {
  const QByteArray company = encode(QStringLiteral("국민카드"));
  // Bytes 80 onwards have two uses: with flag O they hold the approval number, with any other flag
  // tried here the refusal code.
  auto make = [&](const QByteArray& head, char flag, const QByteArray& codeOrNo) {
    return reply(180, {{1, head},
                       {34, QByteArray(1, flag) + "240303140509"},
                       {48, encode(QStringLiteral("정상승인"))},
                       {80, codeOrNo},
                       {92, "0012345678"},
                       {107, "16"},
                       {109, company},
                       {125, "17"},
                       {127, company}});
  };
  struct Case {
    const char* name;
    QByteArray reply;
    bool ok;
    const char* code;
  };
  // The length field plus its own four bytes may not exceed the reply: 177 + 4 = 181 is refused
  // for 180 bytes. A smaller value passes, as 100 + 4 = 104 shows.
  const Case cases[] = {
      {"approved", make("0176", 'O', "30000001"), true, "0000"},
      {"refused", make("0176", 'X', "8037"), false, "8037"},
      {"length field above the length", make("0177", 'O', "30000001"), false, kFormatErrorCode},
      {"length field below the length", make("0100", 'O', "30000001"), true, "0000"},
      {"four bytes only", "0000", false, kFormatErrorCode},
  };
  for (const Case& c : cases) {
    CardTransaction t;
    t.Amount = 33000;
    EXPECT_EQ(ParseKsnetReply(c.reply, t), c.ok) << c.name;
    EXPECT_EQ(t.ResultCode, QString::fromLatin1(c.code)) << c.name;
  }
  CardTransaction t;
  // The reply has no amount field, so the parser takes the approved amount from the request; it
  // has to be set before parsing.
  t.Amount = 33000;
  ASSERT_TRUE(ParseKsnetReply(make("0176", 'O', "30000001"), t));
  EXPECT_EQ(t.ApprovalNo, "30000001");
  EXPECT_EQ(t.ApprovalDate, "20240303");
  EXPECT_EQ(t.ApprovalTime, "140509");
  // The company codes get a "2" in front, so "16" becomes "216" and "17" becomes "217".
  EXPECT_EQ(t.IssuerCode, "216");
  EXPECT_EQ(t.AcquirerCode, "217");
  EXPECT_EQ(t.IssuerName, QStringLiteral("국민카드"));
  EXPECT_EQ(t.MerchantNo, "0012345678");
  EXPECT_EQ(t.ApprovedAmount, 33000);
}

TEST_F(Messages, CardReaderReplies) {
  // Both message texts, the code and the approval number are always written, whatever the flag.
  // The cases thus show which of them the parser uses for each outcome.
  auto make = [](int length, char flag) {
    return reply(length, {{41, QByteArray(1, flag) + "8037"},
                          {50, "240303140509"},
                          {63, encode(QStringLiteral("한도초과"))},
                          {79, encode(QStringLiteral("카드사문의"))},
                          {95, "30000001"},
                          {107, "UTID0000000000000001"},
                          {127, "0012345678"},
                          {142, "04"},
                          {144, encode(QStringLiteral("삼성카드"))},
                          {160, "05"},
                          {162, encode(QStringLiteral("현대카드"))},
                          {337, "941012******1234"}});
  };
  struct Case {
    const char* name;
    QByteArray reply;
    KscatOutcome outcome;
    QString code;
    QString message;
  };
  // An approval needs 368 bytes; one less turns it into a refusal with the code from the reply. At
  // 95 bytes the outcome is Cancelled with eCAN, while 96 are enough for a proper refusal. An
  // approval leaves ResultCode empty and takes the first text; a refusal joins both with a
  // carriage return.
  const Case cases[] = {
      {"approved", make(368, 'O'), KscatOutcome::Approved, QString(), QStringLiteral("한도초과")},
      // Flagged as approved yet too short to record: named to the cashier, never a plain refusal.
      {"367 bytes are too short for an approval", make(367, 'O'), KscatOutcome::Refused, QStringLiteral("8037"),
       unusableApprovalMessage()},
      {"approval flag in 95 bytes", make(95, 'O'), KscatOutcome::Cancelled, QStringLiteral("eCAN"),
       unusableApprovalMessage()},
      {"refused", make(96, 'X'), KscatOutcome::Refused, QStringLiteral("8037"), QStringLiteral("한도초과\r카드사문의")},
      {"95 bytes", make(95, 'X'), KscatOutcome::Cancelled, QStringLiteral("eCAN"),
       QStringLiteral("기타 오류(사용자 취소 또는 KSNET 거절 등)")},
  };
  for (const Case& c : cases) {
    CardTransaction t;
    t.Amount = 60000;
    QString utid;
    EXPECT_EQ(parseKscatReply(c.reply, t, &utid), c.outcome) << c.name;
    EXPECT_EQ(t.ResultCode, c.code) << c.name;
    EXPECT_EQ(t.Message, c.message) << c.name;
  }
  CardTransaction t;
  t.Amount = 60000;
  QString utid;
  // 368 is a minimum, so a longer reply is accepted too.
  ASSERT_EQ(parseKscatReply(make(400, 'O'), t, &utid), KscatOutcome::Approved);
  EXPECT_EQ(utid, "UTID0000000000000001");
  EXPECT_EQ(t.ApprovalDate, "20240303");
  EXPECT_EQ(t.ApprovalTime, "140509");
  EXPECT_EQ(t.ApprovalNo, "30000001");
  EXPECT_EQ(t.IssuerCode, "04");  // taken as they stand
  EXPECT_EQ(t.IssuerName, QStringLiteral("삼성카드"));
  EXPECT_EQ(t.AcquirerCode, "05");
  EXPECT_EQ(t.AcquirerName, QStringLiteral("현대카드"));
  // The card number comes back from the reader already masked; it fills CardNo, which was empty in
  // the request.
  EXPECT_EQ(t.CardNo, "941012******1234");
  EXPECT_EQ(t.ApprovedAmount, 60000);
}

// Short and garbled replies: refused with the format error, never read past their end and
// never taken as an approval (the address sanitizer of the fuzz build checks the reads).
TEST_F(Messages, ShortAndMalformedRepliesAreRefused) {
  // The least that reads as an approval: flag and time at 34 and the number at 80. A refusal then
  // has to come from the size or the length field.
  auto approvedKsnet = [](int length, const QByteArray& head) {
    return reply(length, {{1, head}, {34, "O240303140509"}, {80, "30000001"}});
  };
  auto approvedNice = [](int length, const QByteArray& head) {
    return reply(length, {{1, head}, {56, "0000"}, {239, "30000001"}});
  };
  struct Case {
    const char* name;
    bool nice;
    QByteArray reply;
  };
  // The cut replies carry "0000" or a length field that matches their size, so the length check
  // alone would let them through. They are refused because a field ends beyond the last byte: the
  // KSNET acquirer name ends at byte 142, the NICE approval number at byte 250.
  const Case cases[] = {
      {"KSNET five bytes from the relay", false, "0000X"},
      {"KSNET empty", false, ""},
      {"KSNET stray approval flag in a short reply", false, approvedKsnet(34, "0000")},
      {"KSNET cut inside the acquirer name", false, approvedKsnet(141, "0000")},
      {"KSNET length field not digits", false, approvedKsnet(180, "01 6")},
      {"KSNET length field with a sign", false, approvedKsnet(180, "-176")},
      {"KSNET approval without its number", false, reply(180, {{1, "0176"}, {34, "O"}})},
      {"NICE empty", true, ""},
      {"NICE length field equal to a short length", true, approvedNice(60, "0060TAX")},
      {"NICE cut inside the approval number", true, approvedNice(249, "0249TAX")},
      {"NICE five bytes", true, "0005T"},
  };
  for (const Case& c : cases) {
    CardTransaction t;
    t.Amount = 33000;
    EXPECT_FALSE(c.nice ? ParseNiceReply(c.reply, t) : ParseKsnetReply(c.reply, t)) << c.name;
    EXPECT_EQ(t.ResultCode, QString::fromLatin1(kFormatErrorCode)) << c.name;
    EXPECT_EQ(t.Message, formatErrorMessage()) << c.name;
    // No part of a number may remain, or a caller could record a refused payment under it.
    EXPECT_TRUE(t.ApprovalNo.isEmpty()) << c.name;
  }
  // The shortest replies that hold every field still parse.
  CardTransaction t;
  t.Amount = 33000;
  // One byte more than the refused 141 and, on the next line, than the refused 249, which fixes
  // both limits exactly.
  EXPECT_TRUE(ParseKsnetReply(approvedKsnet(142, "0000"), t));
  EXPECT_TRUE(ParseNiceReply(approvedNice(250, "0250TAX"), t));
}

TEST(MessageHelpers, BytesNumbersAndMasks) {
  // Each syllable takes two bytes in CP949, six in total, so an odd cut falls inside a character.
  // The split half becomes a blank, which keeps the field at its width and the text decodable.
  const QByteArray hangul = encode(QStringLiteral("가나다"));
  EXPECT_EQ(CutBytes(hangul, 1, 3), encode(QStringLiteral("가")) + ' ');  // byte 3 starts "나"
  EXPECT_EQ(CutBytes(hangul, 1, 4), encode(QStringLiteral("가나")));
  EXPECT_EQ(CutBytes("abcdef", 3, 2), "cd");
  // A count beyond the end returns what is there, without padding; textField, in contrast, fills
  // up to the width.
  EXPECT_EQ(CutBytes("abc", 2, 10), "bc");
  EXPECT_EQ(textField(QStringLiteral("가나다"), 5), encode(QStringLiteral("가나")) + ' ');
  EXPECT_EQ(TextToInt(QStringLiteral(" 42 ")), 42);
  // Text that is no number gives 0 instead of an error, so an error code such as "eFMT" cannot be
  // told from a real zero.
  EXPECT_EQ(TextToInt(QStringLiteral("eFMT")), 0);
  EXPECT_EQ(TextToInt(QString()), 0);
  // The literal is split because A is a hex digit and would otherwise be read as part of the
  // escape. The explicit size of 3 sets the number of bytes taken.
  EXPECT_EQ(HexText(QByteArray("\x02" "A\xFF", 3)), "0241FF");

  struct Case {
    const char* input;
    const char* card;
    const char* id;
  };
  // Both masks first drop everything from "=" on. The card mask keeps six characters in front and
  // four at the end: 16 digits hide six, 11 digits hide one. Ten digits would leave nothing
  // hidden, so they are masked whole. The id mask keeps three and two, so ten digits still show
  // "010" and "34".
  const Case cases[] = {
      {"9410123456781234=2512", "941012******1234", "941***********34"},
      {"8001011234567", "800101***4567", "800********67"},
      {"0100001234", "**********", "010*****34"},
      {"01012345678", "010123*5678", "010******78"},
      {"1234", "****", "****"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(maskCardNumber(QString::fromLatin1(c.input)), QString::fromLatin1(c.card)) << c.input;
    EXPECT_EQ(maskIdNumber(QString::fromLatin1(c.input)), QString::fromLatin1(c.id)) << c.input;
  }
}
