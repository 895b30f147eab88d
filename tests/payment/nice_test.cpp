// Network kind 1 (NICE): direct answers, tries with reversal, and the relay fall-back.
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include "payment/cardmessages.h"
#include "tests/payment/cardunit_fixture.h"

using namespace zelu;
using namespace zelu::test;

namespace {

// Runs the card unit for network kind 1 against a simulated card network and checks the outcome
// from three sides: the result fields handed back, the raw bytes the simulator received, and the
// files left in the program folder. A test starts the simulator and points the settings at it
// before it runs a call. The relay path is reached by then moving the direct port to a closed one.
// Tests of failures vary the simulator's answers and compare how often the unit sends and what it
// tells the cashier.
class Nice : public CardUnitTest {
 protected:
  static CardCall keyedCard() {
    CardCall c;
    c.vanKind = 1;
    c.cardData = QStringLiteral("9410123456781234=2512");
    c.keyed = true;
    c.amount = 12000;
    c.vat = 1090;
    return c;
  }
};

// Signs every request with the same data.
class FixedSignature : public payment::SignatureProvider {
 public:
  // Keeps a copy of the request, so that the test can check after the run which card number,
  // amount and port the pad was given.
  payment::SignatureResult niceSignature(const payment::SignatureRequest& r) override {
    seen = r;
    payment::SignatureResult s;
    s.outcome = payment::SignatureResult::Outcome::Signed;
    s.signData = QStringLiteral("0012ABCDEFGHIJKL");
    s.signFileName = QStringLiteral("20240303140509123.bmp");
    return s;
  }
  payment::SignatureResult ksnetSignature(const payment::SignatureRequest& r) override { return niceSignature(r); }
  payment::SignatureRequest seen;
};

}  // namespace

TEST_F(Nice, DirectApprovalIsQueuedForTheCompanionProgram) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  // The server has to listen before the run, because the card unit probes it at the start. The
  // process id in the name keeps test processes running side by side apart, and removeServer
  // clears a socket left by a crashed run, which would make listen fail.
  QLocalServer companion;
  const QString name = QStringLiteral("zelu-carddemon-%1").arg(QCoreApplication::applicationPid());
  QLocalServer::removeServer(name);
  ASSERT_TRUE(companion.listen(name));
  setting("COMPANION_SOCKET", name);
  writeFile("CardDemon.exe", "#!/bin/sh\n", true);
  writeFile("CardDemon.dat", "an earlier line\r\n");

  CardCall call = keyedCard();
  ASSERT_TRUE(call.run(folder)) << call.message.toStdString();
  EXPECT_EQ(call.resultCode, "0000");
  EXPECT_EQ(call.approvalNo, "30000001");
  EXPECT_EQ(call.approvedAmount, 12000);
  EXPECT_EQ(call.cardNo, "9410123456781234");
  const auto sent = sim.requests("nice");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].bytes.size(), 241);
  EXPECT_EQ(sent[0].bytes.mid(27, 6), "020010");

  // The queue keeps its earlier lines and gets the 22 fields at their byte widths.
  const QByteArray dat = fileBytes("CardDemon.dat");
  ASSERT_TRUE(dat.startsWith("an earlier line\r\n")) << dat.constData();
  ASSERT_TRUE(dat.endsWith("\r\n"));
  // Cuts out the new line alone: the earlier line is 15 characters plus CR LF, so 17 bytes go at
  // the front, and 19 off the size also drops the closing CR LF.
  const QByteArray line = dat.mid(17, dat.size() - 19);
  // Offsets and widths count CP949 bytes, not characters: the four-syllable company name takes 8
  // bytes and needs 12 blanks to fill 20. Each row starts where the one before ends, for example
  // 37 + 20 = 57. The last row's width of -1 makes mid take the rest of the line, since the
  // message has no padding.
  const struct {
    int from, width;
    QByteArray value;
  } fields[] = {{0, 8, "20240303"},
                {8, 4, "5057"},
                {12, 2, "01"},
                {14, 10, "0042      "},
                {24, 3, "N1Y"},
                {27, 10, "     12000"},
                {37, 20, "941012******1234    "},
                {57, 2, "00"},
                {59, 12, "30000001    "},
                {71, 8, "20240303"},
                {79, 6, "140509"},
                {85, 4, "01  "},
                {89, 20, cp949::encode(QStringLiteral("비씨카드")) + QByteArray(12, ' ')},
                {109, 4, "01  "},
                {113, 20, cp949::encode(QStringLiteral("비씨카드")) + QByteArray(12, ' ')},
                {133, 15, "0012345678     "},
                {148, 12, QByteArray(12, ' ')},
                {160, 8, QByteArray(8, ' ')},
                {168, 4, "0000"},
                {172, -1, cp949::encode(QStringLiteral("정상승인"))}};
  for (const auto& f : fields) EXPECT_EQ(line.mid(f.from, f.width), f.value) << "CardDemon.dat at " << f.from;

  // The companion is probed when the card unit starts and then told of the new line.
  QByteArray notices;
  // A probe may connect without sending anything, so connections are taken until one brings bytes.
  // Those already pending are looked for first, as waiting would only notice new ones; five
  // seconds without a connection end the loop.
  while (notices.isEmpty() && (companion.hasPendingConnections() || companion.waitForNewConnection(5000))) {
    QLocalSocket* s = companion.nextPendingConnection();
    if (!s) break;
    // Waits until the peer closes or is quiet for a second. Nothing is read meanwhile, so the
    // bytes pile up for readAll.
    while (s->waitForReadyRead(1000)) {
    }
    notices += s->readAll();
  }
  EXPECT_EQ(notices, "4625\n");
}

TEST_F(Nice, SilenceOnEveryTryEndsInAReversal) {
  struct Case {
    const char* name;
    bool cash;
    QByteArray first, retry;
    QString message;
  };
  const Case cases[] = {
      {"card", false, "020010", "042010",
       QStringLiteral("VAN사와 통신이 불안정합니다.\r반드시 재무팀에 연락하여 카드사에 해당 카드 승인자료가 있는지 확인하십시오.")},
      {"cash receipt", true, "020021", "042025",
       QStringLiteral("VAN사와 통신이 불안정하여 정상 처리되지 않았으므로 다시 시도하십시오.")},
  };
  for (const Case& c : cases) {
    // A fresh simulator for each case starts the request list empty, so the count of four belongs
    // to this case alone.
    CardSim sim(simArgs({"--answer", "silent"}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    QString code, message;
    bool ok = true;
    if (c.cash) {
      CashCall cash;
      cash.vanKind = 1;
      ok = cash.run(folder);
      code = cash.resultCode;
      message = cash.message;
    } else {
      CardCall call = keyedCard();
      ok = call.run(folder);
      code = call.resultCode;
      message = call.message;
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(code, "e -2") << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    const auto sent = sim.requests("nice");
    // One original request and three reversals. This must stop the test on a mismatch, because the
    // loop below indexes up to 3.
    ASSERT_EQ(sent.size(), 4) << c.name;
    EXPECT_EQ(sent[0].bytes.mid(27, 6), c.first) << c.name;
    for (int i = 1; i < 4; ++i) {
      EXPECT_EQ(sent[i].bytes.mid(27, 6), c.retry) << c.name << " try " << i;
      // With the six bytes at 27 to 32 cut out, a reversal must equal the first request; any other
      // difference would mean it no longer names the same transaction.
      EXPECT_EQ(sent[i].bytes.left(27) + sent[i].bytes.mid(33), sent[0].bytes.left(27) + sent[0].bytes.mid(33));
    }
    // A server that takes the request and stays silent is no reason for the detour: the request
    // may already have been carried out, and the relay would send it a second time.
    EXPECT_TRUE(sim.requests("relay").isEmpty());
    EXPECT_FALSE(exists("CardDrv.ini")) << c.name;
    EXPECT_FALSE(exists("CardDemon.dat")) << c.name;
  }
}

TEST_F(Nice, AnsweredReversalAsksForANewApproval) {
  CardSim sim(simArgs({"--answer", "reversal-only"}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call = keyedCard();
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "eCAN");
  EXPECT_EQ(call.message, QStringLiteral("VAN사와 통신이 불안정하여 승인 후 취소 처리 하였습니다.\r다시 승인 하십시오."));
  // The first send stays unanswered and the second, a reversal, is answered, which ends the tries
  // early.
  EXPECT_EQ(sim.requests("nice").size(), 2);
  EXPECT_EQ(call.approvalNo, "?");
}

TEST_F(Nice, UnreachableServerGoesOverTheRelayWithTheExactLine) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  // Set after pointAt so that this value is the one in force. Nothing listens on the port, so the
  // direct server counts as unreachable and the request goes to the relay.
  setting("NICE_PORT", QString::number(closedPort()));
  FixedSignature pad;
  payment::SetSignatureProvider(&pad);
  CardCall call = keyedCard();
  call.padPort = 3;
  ASSERT_TRUE(call.run(folder)) << call.message.toStdString();
  EXPECT_EQ(call.message, QStringLiteral("[전용선] 정상승인"));
  EXPECT_EQ(call.signFileName, "20240303140509123.bmp");
  EXPECT_EQ(pad.seen.cardNo, "9410123456781234");
  EXPECT_EQ(pad.seen.amount, 12000);
  EXPECT_EQ(pad.seen.port, 3);

  // Builds the expected request with the program's own builder, so this test pins the relay line
  // around the request rather than the field layout. The values must match those of keyedCard, the
  // fixture and the signature above.
  payment::CardTransaction t;
  t.TerminalId = QStringLiteral("DPT0QM4720");
  t.CardData = QStringLiteral("9410123456781234=2512");
  t.CardNo = QStringLiteral("9410123456781234");
  t.Keyed = true;
  t.Amount = 12000;
  t.Vat = 1090;
  t.BizRegNo = QStringLiteral("3129407725");
  t.SignData = QStringLiteral("0012ABCDEFGHIJKL");
  const QByteArray request = BuildNiceRequest(t);
  // Pins the four leading characters here, because the relay line replaces them and the comparison
  // below could not notice a change in them.
  ASSERT_EQ(request.left(4), "0307");
  const auto sent = sim.requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].channel, "relay");
  EXPECT_EQ(sent[0].bytes, "Y0291" + request.mid(4) + "|20240303-5057-01-0042-1|0012ABCDEFGHIJKL\r\n");
  // Relay results are not queued; the detour is in the card log.
  EXPECT_FALSE(exists("CardDemon.dat"));
  EXPECT_TRUE(fileText("CardLog/20240303.log").contains(QStringLiteral("VAN 서버 PING 에러로 전용선으로 우회")));
  EXPECT_EQ(IniFile(folder + "CardDrv.ini").readString("Approval", "ApprovalNo"), "30000001");
}

TEST_F(Nice, RelayFailures) {
  struct Case {
    const char* name;
    QStringList simArgs;
    bool closedRelay;
    QString code, message;
  };
  const QString svr = QStringLiteral("VAN 인터넷망 및 전용선 서버와 통신할 수 없습니다.\r잠시 후 다시 시도 하십시오.");
  const QString timeout = QStringLiteral(
      "VAN 전용선 서버의 응답이 없습니다.\r승인되었을 수 있으므로 반드시 재무팀에 연락하여 해당 승인자료가 있는지 "
      "확인한 후 다시 시도하십시오.");
  // The code tells the cashier whether money may have moved: without a connection or with one
  // closed early it is eSVR and a plain retry is offered, while a relay that holds the request
  // gives eTMO and a warning that it may have been approved.
  const Case cases[] = {
      {"relay closes without a line", {"--relay", "refuse"}, false, "eSVR", svr},
      {"relay not listening", {}, true, "eSVR", svr},
      {"relay never answers", {"--relay", "hold"}, false, "eTMO", timeout},
  };
  for (const Case& c : cases) {
    CardSim sim(simArgs(c.simArgs));
    ZELU_START_SIM(sim);
    pointAt(sim);
    setting("NICE_PORT", QString::number(closedPort()));
    // Keeps the case in which the relay never answers short.
    setting("RELAY_READ_TIMEOUT", "1");
    if (c.closedRelay) setting("RELAY_PORT", QString::number(closedPort()));
    CardCall call = keyedCard();
    EXPECT_FALSE(call.run(folder)) << c.name;
    EXPECT_EQ(call.resultCode, c.code) << c.name;
    EXPECT_EQ(call.message, c.message) << c.name;
    EXPECT_FALSE(exists("CardDrv.ini")) << c.name;
  }
}

TEST_F(Nice, CashReceiptNumberOfThirteenCharactersOrFewerIsKeyed) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  struct Case {
    const char* id;
    char entry;
    QByteArray field;
  };
  // The two numbers sit on either side of the limit: 13 characters get the entry mark @ and
  // "=0000" appended, 14 get A and go out unchanged.
  const Case cases[] = {
      {"8001011234567", '@', "8001011234567=0000"},
      {"80010112345678", 'A', "80010112345678"},
  };
  for (const Case& c : cases) {
    CashCall cash;
    cash.vanKind = 1;
    cash.idNo = QString::fromLatin1(c.id);
    ASSERT_TRUE(cash.run(folder)) << c.id;
  }
  const auto sent = sim.requests("nice");
  ASSERT_EQ(sent.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sent[i].bytes.at(55), cases[i].entry) << cases[i].id;
    // The field is 37 bytes, filled with blanks on the right: the 13-character number plus "=0000"
    // makes 18, leaving 19 blanks.
    EXPECT_EQ(sent[i].bytes.mid(58, 37), cases[i].field.leftJustified(37, ' ')) << cases[i].id;
  }
}

TEST_F(Nice, TerminalIdThatIsNotTenCharactersIsNotApproved) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call = keyedCard();
  call.terminalId = QStringLiteral("123456789");
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "e -2");
  // value(0) gives an empty request when the list is empty, so this holds both when nothing
  // arrived and when the first message had no bytes.
  EXPECT_TRUE(sim.requests("nice").value(0).bytes.isEmpty());
}

TEST_F(Nice, ApprovalWithoutAUsableNumberIsReversedOrNamed) {
  // Code "0000" with a seven-character approval number: done at the network, yet nothing can
  // be recorded. A direct approval is reversed on the next try; a cancel, and anything over the
  // relay (which has no reversal), is named to the cashier rather than left as a plain failure.
  QByteArray reply(450, ' ');
  // Each replacement is as long as the text it replaces, which keeps the reply at 450 bytes and
  // the later offsets in place.
  reply.replace(0, 7, "0450TAX");
  reply.replace(55, 4, "0000");
  reply.replace(238, 7, "3000001");
  reply.replace(263, 2, "OK");
  const QString named = QStringLiteral(
      "VAN사에서 처리되었으나 응답 자료가 올바르지 않습니다.\r반드시 재무팀에 연락하여 카드사에 해당 자료가 있는지 "
      "확인한 후 다시 시도하십시오.");
  struct Case {
    const char* name;
    bool relay, approve;
    QString message;
    int niceSends;
  };
  const Case cases[] = {
      {"direct approval", false, true,
       QStringLiteral("VAN사와 통신이 불안정하여 승인 후 취소 처리 하였습니다.\r다시 승인 하십시오."), 2},
      {"direct cancel", false, false, named, 1},
      {"relay approval", true, true, QStringLiteral("[전용선] ") + named, 0},
  };
  for (const Case& c : cases) {
    CardSim sim(simArgs({"--reply", QString::fromLatin1(reply)}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    if (c.relay) setting("NICE_PORT", QString::number(closedPort()));
    CardCall call = keyedCard();
    call.approve = c.approve;
    // A cancel has to name the approval it undoes, by date and number.
    if (!c.approve) {
      call.origDate = QStringLiteral("20240302");
      call.origNo = QStringLiteral("30000001");
    }
    EXPECT_FALSE(call.run(folder)) << c.name;
    EXPECT_EQ(call.message, c.message) << c.name;
    const auto sent = sim.requests("nice");
    // Counts direct sends only, hence 0 for the relay case. The cancel stops at 1, as it is not
    // followed by a reversal.
    ASSERT_EQ(sent.size(), c.niceSends) << c.name;
    if (c.niceSends > 1) {
      EXPECT_EQ(sent[1].bytes.mid(27, 6), "042010") << c.name;
    }
    EXPECT_FALSE(exists("CardDemon.dat")) << c.name;
  }
}
