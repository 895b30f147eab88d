// Network kind 2 (KSNET): the relay first, the internet module after a relay failure.
#include "payment/cardmessages.h"
#include "tests/payment/cardunit_fixture.h"

using namespace zelu;
using namespace zelu::test;

namespace {

// KsnetUseInternet outlives a call: a relay failure sets it and the next call reads it to pick its
// road. The tests that loop over cases therefore assign it in each round, because the value left
// by the round before would send the request the wrong way.
class Ksnet : public CardUnitTest {
 protected:
  // A keyed card sale of 33,000 won, 3,000 of it VAT. Each call returns a fresh value, so a test
  // can change fields such as billNo without affecting another request.
  static CardCall card() {
    CardCall c;
    c.vanKind = 2;
    c.cardData = QStringLiteral("9410123456781234=2512");
    c.keyed = true;
    c.amount = 33000;
    c.vat = 3000;
    return c;
  }
};

}  // namespace

TEST_F(Ksnet, RelayApprovalSendsTheExactLine) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call = card();
  call.billNo = 7;
  call.paySeq = 2;
  ASSERT_TRUE(call.run(folder)) << call.message.toStdString();
  EXPECT_EQ(call.message, QStringLiteral("[전용선] 정상승인"));
  EXPECT_EQ(call.resultCode, "0000");
  EXPECT_EQ(call.issuerCode, "201");
  EXPECT_EQ(call.approvedAmount, 33000);
  EXPECT_FALSE(KsnetUseInternet);

  // The expected message comes from the same builder, so this test pins the relay framing and the
  // values handed to the builder, not the byte layout. The builder stamps the time into the
  // message, so both builds must see the same clock.
  payment::CardTransaction t;
  t.TerminalId = QStringLiteral("DPT0QM4720");
  t.CardData = QStringLiteral("9410123456781234=2512");
  t.Keyed = true;
  t.Amount = 33000;
  t.Vat = 3000;
  const auto sent = sim.requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].channel, "relay");
  // The line is "Y1" for a request without signature, the sale key, a bar, the message and CR LF.
  // In the key, bill number 7 is padded to "0007" and paySeq 2 follows as it is.
  EXPECT_EQ(sent[0].bytes, "Y120240303-5057-01-0007-2|" + BuildKsnetRequest(t) + "\r\n");
  EXPECT_FALSE(exists("CardDemon.dat"));  // relay results are not queued
}

// Each round makes two calls: the first fails on the relay and sets the flag, the second must then
// arrive at the internet module.
TEST_F(Ksnet, RelayFailureSendsTheNextRequestOverTheInternetModule) {
  struct Case {
    const char* name;
    QStringList simArgs;
    bool closedRelay;
    QString code, message;
  };
  const QString svr = QStringLiteral("VAN 전용선 서버와 통신할 수 없습니다.\r인터넷망으로 승인하려면 다시 시도 하십시오.");
  const Case cases[] = {
      {"relay refuses the line", {"--relay", "refuse"}, false, "eSVR", svr},
      {"relay not listening", {}, true, "eSVR", svr},
      {"relay never answers", {"--relay", "hold"}, false, "eTMO",
       QStringLiteral("VAN 전용선 서버의 응답이 없습니다.\r승인되었을 수 있으므로 반드시 재무팀에 연락하여 해당 "
                      "승인자료가 있는지 확인한 후 다시 시도하십시오.")},
      {"relay answers garbage", {"--answer", "short"}, false, "eFMT",
       QStringLiteral("[전용선] 수신된 전문 형식이 올바르지 않습니다.\r인터넷망으로 승인하려면 다시 시도 하십시오.")},
  };
  for (const Case& c : cases) {
    // The round before left the flag set; without this the first call would skip the relay.
    KsnetUseInternet = false;
    // A queue file left by an earlier retry would satisfy the check at the end of the round even
    // if this retry queued nothing.
    QFile::remove(folder + "CardDemon.dat");
    CardSim sim(simArgs(c.simArgs));
    ZELU_START_SIM(sim);
    pointAt(sim);
    // A short read timeout keeps the round in which the relay holds its answer from stalling the
    // test.
    setting("RELAY_READ_TIMEOUT", "1");
    // Set after pointAt, so that the closed port is the one in force when the call runs.
    if (c.closedRelay) setting("RELAY_PORT", QString::number(closedPort()));
    CardCall first = card();
    EXPECT_FALSE(first.run(folder)) << c.name;
    EXPECT_EQ(first.resultCode, c.code) << c.name;
    EXPECT_EQ(first.message, c.message) << c.name;
    EXPECT_TRUE(KsnetUseInternet) << c.name;
    // The failing call must not change roads by itself: the request may already have been
    // approved, so a second attempt has to be a new call.
    EXPECT_TRUE(sim.requests("ksnet").isEmpty()) << c.name;
    if (c.code == "eFMT") continue;  // the simulator answers short on every road

    CardCall retry = card();
    ASSERT_TRUE(retry.run(folder)) << c.name << ": " << retry.message.toStdString();
    // The prefix "[전용선] " marks relay results, so its absence shows which road answered.
    EXPECT_EQ(retry.message, QStringLiteral("정상승인"));
    const auto sent = sim.requests("ksnet");
    ASSERT_EQ(sent.size(), 1) << c.name;
    // Index 6 is the seventh byte, the kind of the request: "A" is a card approval, "E" a
    // reversal. The retry must be a fresh approval.
    EXPECT_EQ(sent[0].bytes.mid(6, 1), "A");
    EXPECT_TRUE(exists("CardDemon.dat")) << c.name;  // a direct answer of the internet module is queued
  }
}

TEST_F(Ksnet, ShortRelayReplyIsRefused) {
  // Five bytes on the relay line: refused as malformed, the next request goes over the
  // internet module, nothing is queued as approved.
  CardSim sim(simArgs({"--reply", "0000X"}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call = card();
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "eFMT");
  EXPECT_EQ(call.message,
            QStringLiteral("[전용선] 수신된 전문 형식이 올바르지 않습니다.\r인터넷망으로 승인하려면 다시 시도 하십시오."));
  EXPECT_EQ(call.approvalNo, "?");
  EXPECT_TRUE(KsnetUseInternet);
  EXPECT_FALSE(exists("CardDemon.dat"));
  // Exactly one line reached the relay, so a malformed answer does not make the same call send
  // again.
  ASSERT_EQ(sim.requests("relay").size(), 1);
}

// A refusal is a valid answer, which proves that the relay works, so the flag stays false. The two
// message parts of the reply are joined by a space.
TEST_F(Ksnet, RefusalOverTheRelayStaysOnTheRelay) {
  CardSim sim(simArgs({"--answer", "refuse", "--refuse-code", "8037", "--refuse-message1", QStringLiteral("한도초과"),
                       "--refuse-message2", QStringLiteral("카드사문의")}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call = card();
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "8037");
  EXPECT_EQ(call.message,
            QStringLiteral("[전용선] 한도초과 카드사문의\r인터넷망으로 승인하려면 다시 시도 하십시오."));
  EXPECT_FALSE(KsnetUseInternet);
}

TEST_F(Ksnet, InternetModuleSilence) {
  struct Case {
    const char* name;
    bool cash;
    int sends;
    QString code, message;
  };
  // For a card, four sends means the approval request and three reversals, as the approval may
  // have gone through unseen. A cash receipt is sent once and not reversed; it ends with a
  // differently spelled code and an empty message.
  const Case cases[] = {
      {"card approval: reversal and four sends", false, 4, QStringLiteral("e -2"),
       QStringLiteral("VAN사와 통신이 불안정합니다.\r반드시 재무팀에 연락하여 해당 카드 승인자료가 있는지 확인하십시오.")},
      {"cash receipt: one send", true, 1, QStringLiteral("e-02"), QString()},
  };
  for (const Case& c : cases) {
    CardSim sim(simArgs({"--answer", "silent"}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    KsnetUseInternet = true;
    QString code, message;
    if (c.cash) {
      CashCall cash;
      cash.vanKind = 2;
      EXPECT_FALSE(cash.run(folder));
      code = cash.resultCode;
      message = cash.message;
    } else {
      CardCall call = card();
      EXPECT_FALSE(call.run(folder));
      code = call.resultCode;
      message = call.message;
    }
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    const auto sent = sim.requests("ksnet");
    ASSERT_EQ(sent.size(), c.sends) << c.name;
    // Starts at 1 because the first send is the request itself; for the cash receipt the loop does
    // not run.
    for (int i = 1; i < c.sends; ++i) EXPECT_EQ(sent[i].bytes.mid(6, 1), "E") << c.name;
    EXPECT_TRUE(KsnetUseInternet) << c.name;
  }
}

// The simulator stays silent on the approval and answers the reversal. That answer ends the
// repeats, so there are two sends instead of the four seen under full silence, and the code is
// eCAN.
TEST_F(Ksnet, AnsweredReversalIsReported) {
  CardSim sim(simArgs({"--answer", "reversal-only"}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  KsnetUseInternet = true;
  CardCall call = card();
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "eCAN");
  EXPECT_EQ(call.message, QStringLiteral("VAN사와 통신이 불안정하여 망상취소 하였습니다.\r(승인되지 않았거나, 승인 후 "
                                         "취소되었을 수 있습니다.)"));
  const auto sent = sim.requests("ksnet");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].bytes.mid(6, 1), "A");
  EXPECT_EQ(sent[1].bytes.mid(6, 1), "E");
}

TEST_F(Ksnet, ApprovalWithoutItsNumberIsReversedOrNamed) {
  // Flag "O" without an approval number: done at the network, yet not recordable. The
  // internet module reverses a card approval; a cash receipt there and anything over the relay
  // is named to the cashier, who is never asked to approve again over the internet.
  QByteArray reply(180, ' ');
  // "0176" is the length of 180 bytes less the four of the length field itself. Index 33 is byte
  // 34, the approval flag, followed by the time 2024-03-03 14:05:09; the bytes of the approval
  // number stay blank.
  reply.replace(0, 4, "0176");
  reply.replace(33, 13, "O240303140509");
  const QString named = QStringLiteral(
      "VAN사에서 처리되었으나 응답 자료가 올바르지 않습니다.\r반드시 재무팀에 연락하여 카드사에 해당 자료가 있는지 "
      "확인한 후 다시 시도하십시오.");
  struct Case {
    const char* name;
    bool internet, cash;
    QString code, message;
    int sends;
  };
  const Case cases[] = {
      {"internet card", true, false, QStringLiteral("eCAN"),
       QStringLiteral("VAN사와 통신이 불안정하여 망상취소 하였습니다.\r(승인되지 않았거나, 승인 후 취소되었을 수 있습니다.)"), 2},
      {"internet cash receipt", true, true, QStringLiteral("eFMT"), named, 1},
      {"relay card", false, false, QStringLiteral("eFMT"), QStringLiteral("[전용선] ") + named, 1},
  };
  for (const Case& c : cases) {
    // The fixed reply answers the reversal as well, which is why the internet card case ends as
    // reversed after two sends.
    CardSim sim(simArgs({"--reply", QString::fromLatin1(reply)}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    KsnetUseInternet = c.internet;
    QString code, message;
    if (c.cash) {
      CashCall cash;
      cash.vanKind = 2;
      EXPECT_FALSE(cash.run(folder)) << c.name;
      code = cash.resultCode;
      message = cash.message;
    } else {
      CardCall call = card();
      EXPECT_FALSE(call.run(folder)) << c.name;
      code = call.resultCode;
      message = call.message;
    }
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    const auto sent = sim.requests(c.internet ? "ksnet" : "relay");
    ASSERT_EQ(sent.size(), c.sends) << c.name;
    if (c.sends > 1) {
      EXPECT_EQ(sent[1].bytes.mid(6, 1), "E") << c.name;
    }
    EXPECT_FALSE(exists("CardDemon.dat")) << c.name;
  }
}
