#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QSerialPort>
#include <QSignalSpy>

#include "tests/shell/shellfixture.h"

using CardReader = ShellFixture;

TEST_F(CardReader, EachReceiveEventIsOneReading) {
  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  TfrmK0Main* main = StartMain();
  EXPECT_EQ(main->RFPort(), 0);
  EXPECT_EQ(main->comRF15693, nullptr);  // no port configured, no reader
  QSignalSpy reads(main, &TfrmZZMain::WM_RFCARDREAD);

  // No screen open: the reading is dropped.
  RFCardNo = "STALE";
  main->comRF15693RxChar("E004015012");
  EXPECT_EQ(RFCardNo, "");
  EXPECT_EQ(reads.count(), 0);

  main->OpenProgram("a", "KGI150");
  struct Step {
    QByteArray chunk;
    QString cardNo;
    int reads;  // WM_RFCARDREAD sent so far
  };
  const Step steps[] = {
      {"E004015012AB", "E004015012", 1},  // twelve characters: the first ten, one message
      {"E0040", "E0040", 1},              // five and five in two events: nothing
      {"15012", "15012", 1},
      {"E004015099", "E004015099", 2},    // exactly ten
      {"", "", 2},
  };
  for (const Step& s : steps) {
    main->comRF15693RxChar(s.chunk);
    EXPECT_EQ(RFCardNo, s.cardNo) << s.chunk.constData();
    EXPECT_EQ(reads.count(), s.reads) << s.chunk.constData();
  }
  EXPECT_EQ(reads.first().at(0).value<QWidget*>(), main->ActiveScreen());
}

TEST_F(CardReader, ReadsFromItsSerialPort) {
  // A pseudo-terminal stands in for the reader: the program opens the terminal side, the
  // test writes a card number into the other side.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const QString device = QString::fromLocal8Bit(ptsname(master));
  WriteIni("ZELU_K.ini", "[RF15693]\nPORT=7\n[SERIAL]\nCOM7=" + device + "\n");

  ScopedPrograms programs;
  programs.add<TestRootScreen>({"KGI150"});
  TfrmK0Main* main = StartMain();
  ASSERT_NE(main->comRF15693, nullptr);
  EXPECT_TRUE(main->comRF15693->isOpen());
  EXPECT_EQ(main->comRF15693->baudRate(), 19200);
  EXPECT_TRUE(messages_.boxes().isEmpty());
  main->OpenProgram("a", "KGI150");
  QSignalSpy reads(main, &TfrmZZMain::WM_RFCARDREAD);

  ASSERT_EQ(::write(master, "E004015012", 10), 10);
  EXPECT_TRUE(QTest::qWaitFor([&] { return reads.count() == 1; }, 5000));
  EXPECT_EQ(RFCardNo, "E004015012");
  main_.reset();  // closes the port
  ::close(master);
}

TEST_F(CardReader, PortThatCannotOpenLeavesTheReaderOff) {
  WriteIni("ZELU_K.ini", "[RF15693]\nPORT=9\n[SERIAL]\nCOM9=" + AppPath + "no-such-tty\n");
  TfrmK0Main* main = StartMain();
  ASSERT_EQ(messages_.boxes().size(), 1);
  EXPECT_EQ(messages_.lastText(),
            QStringLiteral("RFID리더 포트(COM9)를 열 수 없습니다.\r해당 포트를 다른 장치나 프로그램에서 사용중일 수 있습니다."));
  EXPECT_FALSE(main->comRF15693->isOpen());
  EXPECT_TRUE(main->mayShow());  // the program goes on
}
