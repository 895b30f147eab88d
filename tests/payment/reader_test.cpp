// Network kind 3, the card-reader service every screen of the season-ticket desk uses, end to
// end against the simulator.
#include <QDeadlineTimer>
#include <QThread>

#include "payment/cardmessages.h"
#include "tests/payment/cardunit_fixture.h"

using namespace zelu;
using namespace zelu::test;

namespace {

class Reader : public CardUnitTest {};

// Written to CardDrv.ini before a call that must fail; comparing the bytes afterwards shows that
// the call left the earlier record alone.
const QByteArray kDrvBefore = "[Approval]\nApprovalNo=before\n";

}  // namespace

TEST_F(Reader, ApprovalFillsEveryOutputAndWritesTheIniAndStepLog) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call;
  ASSERT_TRUE(call.run(folder)) << call.message.toStdString();
  EXPECT_EQ(call.approvalDate, "20240303");
  EXPECT_EQ(call.approvalNo, "30000001");
  EXPECT_EQ(call.acquirerCode, "01");
  EXPECT_EQ(call.acquirerName, QStringLiteral("비씨카드"));
  EXPECT_EQ(call.issuerCode, "01");
  EXPECT_EQ(call.issuerName, QStringLiteral("비씨카드"));
  EXPECT_EQ(call.approvedAmount, 30000);
  EXPECT_EQ(call.merchantNo, "0012345678");
  EXPECT_EQ(call.resultCode, "");
  EXPECT_EQ(call.message, QStringLiteral("정상승인"));
  EXPECT_EQ(call.signFileName, "");
  EXPECT_EQ(call.cardNo, "941012******1234");
  EXPECT_EQ(LastCardUtid, "KSCAT000000000000001");

  const auto sent = sim.requests();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].channel, "kscat");
  // The first four digits give the length of what follows them: 4 + 452 = 456 bytes.
  EXPECT_EQ(sent[0].bytes.size(), 456);
  EXPECT_EQ(sent[0].bytes.left(14), "0452\x02IC010200N");
  // The amount takes 12 digits from offset 194, filled with zeros on the left, so 30000 becomes
  // 000000030000.
  EXPECT_EQ(sent[0].bytes.mid(194, 12), "000000030000");

  const IniFile ini(folder + QStringLiteral("CardDrv.ini"));
  // LastTime is ApprovalDate followed by ApprovalTime: 20240303 and 140509 give 20240303140509.
  // CardNo must be empty here even though the call itself returned the masked number.
  const struct {
    const char* key;
    QString value;
  } keys[] = {{"LastTime", "20240303140509"}, {"Approval", "1"},          {"Type", "1"},
              {"CardNo", ""},                 {"Upjang", "5057"},        {"PosNo", "01"},
              {"Amt", "30000"},               {"CompanyCode", "01"},     {"CompanyName", QStringLiteral("비씨카드")},
              {"IssueCode", "01"},            {"IssueName", QStringLiteral("비씨카드")},
              {"ApprovalNo", "30000001"},     {"JoinNo", "0012345678"},  {"ApprovalDate", "20240303"},
              {"ApprovalTime", "140509"},     {"SignFileName", ""},      {"Card_UTID", "KSCAT000000000000001"}};
  // The fallback "missing" differs from every expected value, so an absent key cannot pass for one
  // that is present but empty, such as SignFileName.
  for (const auto& k : keys) EXPECT_EQ(ini.readString("Approval", k.key, "missing"), k.value) << k.key;

  // A successful sale leaves two entries in the day's log, one before the request and one after
  // the answer, each closed by an empty line. 14:05:09 is written as an afternoon 02:05 without
  // seconds.
  EXPECT_EQ(fileText("log/20240303.log"),
            QStringLiteral("[2024-03-03 오후 02:05 카드 1]\r\n승인 요청 전\r\n\r\n"
                           "[2024-03-03 오후 02:05 카드 2]\r\n승인 성공\r\n\r\n"));
  // Reader results are neither logged nor queued for the companion program.
  EXPECT_FALSE(exists("CardLog"));
  EXPECT_FALSE(exists("CardDemon.dat"));
}

TEST_F(Reader, RefusalSetsOnlyTheCodeAndTheTwoPartMessage) {
  CardSim sim(simArgs({"--answer", "refuse", "--refuse-code", "8037", "--refuse-message1", QStringLiteral("한도초과"),
                       "--refuse-message2", QStringLiteral("카드사문의")}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  writeFile("CardDrv.ini", kDrvBefore);
  CardCall call;
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.resultCode, "8037");
  EXPECT_EQ(call.message, QStringLiteral("한도초과\r카드사문의"));
  // A question mark, or -1 for the amount, marks an output the call never wrote. A caller must not
  // find half an approval after a refusal.
  for (const QString& untouched : {call.approvalDate, call.approvalNo, call.acquirerCode, call.acquirerName,
                                   call.issuerCode, call.issuerName, call.merchantNo, call.signFileName, call.cardNo})
    EXPECT_EQ(untouched, "?");
  EXPECT_EQ(call.approvedAmount, -1);
  EXPECT_EQ(fileBytes("CardDrv.ini"), kDrvBefore);
  EXPECT_TRUE(fileText("log/20240303.log").endsWith(QStringLiteral("카드 2]\r\n승인 거절\r\n\r\n")));
}

TEST_F(Reader, CashReceiptSetsAllFiveOutputsEitherWay) {
  {
    CardSim sim(simArgs({}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    CashCall cash;
    ASSERT_TRUE(cash.run(folder));
    EXPECT_EQ(cash.approvalDate, "20240303");
    EXPECT_EQ(cash.approvalNo, "30000001");
    EXPECT_EQ(cash.resultCode, "");
    EXPECT_EQ(cash.message, QStringLiteral("정상승인"));
    EXPECT_EQ(cash.cardNo, "010123*5678");  // as the reader reported it
    EXPECT_EQ(IniFile(folder + "CardDrv.ini").readString("Approval", "Type"), "2");
    // ApprovalCash writes no step log.
    EXPECT_FALSE(exists("log/20240303.log"));
  }
  CardSim sim(simArgs({"--answer", "refuse"}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CashCall cash;
  EXPECT_FALSE(cash.run(folder));
  // Unlike a refused card sale, which leaves its other outputs alone, a refused cash receipt
  // clears the date and the number.
  EXPECT_EQ(cash.approvalDate, "");
  EXPECT_EQ(cash.approvalNo, "");
  EXPECT_EQ(cash.resultCode, "7003");
  EXPECT_EQ(cash.message, QStringLiteral("거래정지카드\r카드사 문의요망"));
  EXPECT_EQ(cash.cardNo, "01012345678");
}

TEST_F(Reader, ShortReplyIsACancel) {
  CardSim sim(simArgs({"--answer", "short"}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call;
  EXPECT_FALSE(call.run(folder));
  // A reply cut short gets eCAN and a message that names a cancel or a refusal as possible causes.
  EXPECT_EQ(call.resultCode, "eCAN");
  EXPECT_EQ(call.message, QStringLiteral("기타 오류(사용자 취소 또는 KSNET 거절 등)"));
  EXPECT_EQ(call.approvalNo, "?");
}

TEST_F(Reader, AbsentService) {
  struct Case {
    const char* name;
    const char* program;  // READER_PROGRAM; nullptr = the default "KSCAT.exe"
    QByteArray file;      // what lies at KSCAT.exe; empty = nothing
    bool executable;
    const char* code;
    QString message;
  };
  const QString serviceMessage =
      QStringLiteral("KSCAT 프로그램이 실행(서비스 시작)되지 않았거나, IC리더가 연결되지 않았습니다(전산실에 문의).");
  // The cases follow the start of the service step by step: the file is absent, it exists but
  // cannot run, it runs but nothing answers on the port, and no program is to be started. The last
  // two end alike because only the connection fails.
  const Case cases[] = {
      {"program missing", nullptr, {}, false, "eFIL", QStringLiteral("KSCAT.exe 파일이 없습니다.")},
      {"program cannot start", nullptr, "not a program", false, "eEXE",
       QStringLiteral("KSNET CAT 프로그램을 실행할 수 없습니다.")},
      {"program started but not listening yet", nullptr, "#!/bin/sh\ntouch started\n", true, "-1", serviceMessage},
      {"no start program configured", "", {}, false, "-1", serviceMessage},
  };
  for (const Case& c : cases) {
    // Each case starts without the files of the one before; otherwise the script of the third case
    // would still lie there in the fourth.
    QFile::remove(folder + "KSCAT.exe");
    QFile::remove(folder + "ZELU_K.ini");
    setting("READER_PORT", QString::number(closedPort()));
    // A null program leaves the setting out, so the default name applies; an empty string writes
    // the setting and so turns the start off.
    if (c.program) setting("READER_PROGRAM", QString::fromLatin1(c.program));
    if (!c.file.isEmpty()) writeFile("KSCAT.exe", c.file, c.executable);
    writeFile("CardDrv.ini", kDrvBefore);
    CardCall call;
    EXPECT_FALSE(call.run(folder)) << c.name;
    EXPECT_EQ(call.resultCode, QString::fromLatin1(c.code)) << c.name;
    EXPECT_EQ(call.message, c.message) << c.name;
    EXPECT_EQ(call.approvalNo, "?") << c.name;
    EXPECT_EQ(fileBytes("CardDrv.ini"), kDrvBefore) << c.name;
    if (c.executable) {  // the service program was started in the program folder
      // The script runs as a process of its own and may create its file after run has returned,
      // hence the polling for at most 10 seconds. It uses a relative name, so finding the file in
      // the folder also proves the working directory.
      QDeadlineTimer limit(10000);
      while (!exists("started") && !limit.hasExpired()) QThread::msleep(10);
      EXPECT_TRUE(exists("started")) << c.name;
    }
  }
}

TEST_F(Reader, SignatureBitmapOnlyAbove50000Won) {
  struct Case {
    qint64 amount;
    char flag;
    const char* signFile;
  };
  // The limit itself still needs no signature: 50000 sends X and names no file, while one won more
  // sends F and returns sign.bmp.
  const Case cases[] = {{50000, 'X', ""}, {50001, 'F', "sign.bmp"}};
  for (const Case& c : cases) {
    CardSim sim(simArgs({}));
    ZELU_START_SIM(sim);
    pointAt(sim);
    writeFile("sign.bmp", "an old signature");  // never taken for this sale
    CardCall call;
    call.amount = c.amount;
    ASSERT_TRUE(call.run(folder)) << c.amount;
    EXPECT_EQ(sim.requests().value(0).bytes.at(453), c.flag) << c.amount;
    EXPECT_EQ(call.signFileName, QString::fromLatin1(c.signFile)) << c.amount;
    EXPECT_EQ(IniFile(folder + "CardDrv.ini").readString("Approval", "SignFileName"), QString::fromLatin1(c.signFile));
    // The old file must be gone in both cases: deleted at 50000, and replaced at 50001 by one that
    // starts with BM.
    EXPECT_EQ(exists("sign.bmp"), c.amount > 50000) << c.amount;
    if (c.amount > 50000) {
      EXPECT_TRUE(fileBytes("sign.bmp").startsWith("BM"));
    }
  }
}

TEST_F(Reader, InputRules) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall lumpSum;  // one month is sent as a lump sum
  lumpSum.installments = 1;
  ASSERT_TRUE(lumpSum.run(folder));
  CardCall cancel;  // a cancel without its date cancels an approval of the sale date
  cancel.approve = false;
  cancel.origNo = QStringLiteral("30000001");
  ASSERT_TRUE(cancel.run(folder));
  CashCall general;  // the general number goes as personal even when asked for business
  general.idNo = QStringLiteral(" 0100001234 ");
  general.personal = false;
  ASSERT_TRUE(general.run(folder));
  CashCall business;
  business.personal = false;
  ASSERT_TRUE(business.run(folder));

  const auto sent = sim.requests();
  ASSERT_EQ(sent.size(), 4);
  // Offset 192 holds the installment months of a card sale and, for a cash receipt, 00 for
  // personal or 01 for business.
  EXPECT_EQ(sent[0].bytes.mid(192, 2), "00");
  EXPECT_EQ(sent[1].bytes.mid(9, 4), "0420");
  // The original approval number is padded to 12 characters and followed by its date as yymmdd;
  // with no date given, the sale date 2024-03-03 becomes 240303.
  EXPECT_EQ(sent[1].bytes.mid(272, 18), "30000001    240303");
  EXPECT_EQ(sent[2].bytes.mid(192, 2), "00");
  EXPECT_EQ(sent[3].bytes.mid(192, 2), "01");
}

TEST_F(Reader, ApprovalFlagInAReplyTooShortToRecordIsNamed) {
  // The reader flags the request as approved, but the reply ends before the approval's fields:
  // the cashier is told to have it checked, not shown the network's "approved" as a refusal.
  QByteArray reply(200, ' ');
  // The length digits agree with the buffer, 4 + 196 = 200 bytes, so the reply is complete as a
  // message and short only in its fields.
  reply.replace(0, 4, "0196");
  reply.replace(40, 5, "O0000");
  reply.replace(62, 8, "APPROVED");
  CardSim sim(simArgs({"--reply", QString::fromLatin1(reply)}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  CardCall call;
  EXPECT_FALSE(call.run(folder));
  EXPECT_EQ(call.message, QStringLiteral("VAN사에서 처리되었으나 응답 자료가 올바르지 않습니다.\r반드시 재무팀에 연락하여 "
                                         "카드사에 해당 자료가 있는지 확인한 후 다시 시도하십시오."));
  EXPECT_EQ(call.approvalNo, "?");
}
