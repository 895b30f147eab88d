// The two signature-pad dialogs over scripted pads: every way they end, as the card unit
// receives it.
#include <gtest/gtest.h>

#include <QDir>
#include <deque>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "payment/cardexchange.h"
#include "payment/ksnetsign.h"
#include "payment/nicesign.h"
#include "payment/signaturedialogs.h"
#include "platform/core/appclock.h"
#include "shell/moneyinflight.h"
#include "tests/payment/modaldriver.h"
#include "tests/payment/scriptedpads.h"

using namespace zelu;
using namespace zelu::payment;
using namespace zelu::test;

namespace {

using Outcome = SignatureResult::Outcome;
const QString kPadError = QStringLiteral(
    "전자서명패드 입력(또는 통신) 오류입니다.\r문제가 반복되면 전자서명패드를 다시 연결하거나 컴퓨터를 재부팅 "
    "하시고, 그래도 문제가 지속될 경우 전자서명패드를 설치한 VAN 대리점에 문의하십시오.");
// Both dialogs give this text when the pad's start call returns a refusal; the result code then
// carries the pad's own number.
const QString kRefused = QStringLiteral("전자서명패드에 입력 요청을 할 수 없습니다.");

// Gives each test an empty folder, a stopped clock and an empty log. nice and ksnet each run one
// whole dialog and return only when it has ended.
class SignDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder = dir_.path() + QLatin1Char('/');
    previousCwd_ = QDir::currentPath();
    QDir::setCurrent(folder);
    // The saved bitmap is named by this time down to the millisecond: 20240303140509123.bmp.
    AppClock::set(QDateTime(QDate(2024, 3, 3), QTime(14, 5, 9, 123)));
  }
  void TearDown() override {
    // The old directory is restored here, before the destructor of dir_ deletes the folder that is
    // still current.
    QDir::setCurrent(previousCwd_);
    AppClock::reset();
  }

  // The speed is not set, so each dialog falls back on the default of its own pad. The card number
  // matters too: without one the dialog offers no way on without a signature.
  SignatureRequest request(int port = 3, const QString& cardNo = QStringLiteral("9410121234561234")) const {
    SignatureRequest r;
    r.port = port;
    r.cardNo = cardNo;
    r.amount = 30000;
    r.installments = 3;
    r.folder = folder;
    return r;
  }

  // One NICE signature; act runs on the dialog once it is up.
  SignatureResult nice(ScriptedNicePad::Script script, const SignatureRequest& r,
                       std::function<void(QWidget*)> act = {}) {
    // Each dialog gets its own copy of the script, so the states used up in one run are back in
    // the next. The log is shared and keeps growing until a test clears it. The second factory
    // stays empty because only this dialog is asked for.
    SignatureDialogs dialogs(
        [&](const SignatureRequest&) { return std::make_unique<ScriptedNicePad>(script, folder, log); }, {});
    std::unique_ptr<ModalDriver> driver;
    // The driver has to exist before the call below, which blocks until the dialog ends. Without
    // an action the script alone must end the dialog.
    if (act) driver = std::make_unique<ModalDriver>(act);
    return dialogs.niceSignature(r);
  }
  SignatureResult ksnet(ScriptedKsnetPad::Script script, const SignatureRequest& r,
                        std::function<void(QWidget*, ScriptedKsnetPad&)> act = {}) {
    // Set when the dialog asks for its pad and owned by the dialog from then on. It stays null if
    // no pad is made, as with port 0, so an action may use it only while the dialog is up.
    ScriptedKsnetPad* pad = nullptr;
    SignatureDialogs dialogs({}, [&](const SignatureRequest&) {
      auto p = std::make_unique<ScriptedKsnetPad>(script, log);
      pad = p.get();
      return p;
    });
    std::unique_ptr<ModalDriver> driver;
    if (act) driver = std::make_unique<ModalDriver>([&](QWidget* d) { act(d, *pad); });
    return dialogs.ksnetSignature(r);
  }

  static void press(QWidget* dialog, int key) { QTest::keyClick(keyboardOf(dialog), static_cast<Qt::Key>(key)); }

  QString folder;
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();

 private:
  QTemporaryDir dir_;
  QString previousCwd_;
};

}  // namespace

// The pad's states alone decide the end here: 1 is a signature, 0 the customer's cancel and a
// negative number an error, while 2 means keep polling.
TEST_F(SignDialogs, NiceEndsByThePadsState) {
  struct Case {
    const char* name;
    std::deque<int> states;
    bool bitmap;
    Outcome outcome;
    const char* code;
    QString message;
    const char* file;
  };
  // A pad's number becomes a result code of four characters, filled with blanks on the left: -12
  // gives one blank and -12. The code eCAN is also used when the cashier cancels; only the message
  // tells the two apart.
  const Case cases[] = {
      {"signed", {2, 2, 1}, true, Outcome::Signed, "", "", "20240303140509123.bmp"},
      {"signed without a bitmap", {1}, false, Outcome::Signed, "", "", "20240303140509123.bmp"},
      {"customer cancelled", {2, 0}, true, Outcome::Cancelled, "eCAN", QStringLiteral("고객이 전자 서명을 취소했습니다."),
       ""},
      {"pad error", {2, -12}, true, Outcome::Cancelled, " -12", kPadError, ""},
  };
  for (const Case& c : cases) {
    log->clear();
    // The clock stands still, so every signed case produces the same name, and a file left by the
    // first would make the case without a bitmap fail.
    QFile::remove(folder + "20240303140509123.bmp");
    ScriptedNicePad::Script script;
    script.states = c.states;
    script.writesBitmap = c.bitmap;
    const SignatureResult r = nice(script, request());
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.resultCode, c.code) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    EXPECT_EQ(r.signFileName, c.file) << c.name;
    EXPECT_EQ(r.signData, c.outcome == Outcome::Signed ? script.data : QString()) << c.name;
    EXPECT_EQ(log->first(), "Open 3 115200") << c.name;  // speed 0 is the NICE pad's default
    EXPECT_EQ(log->last(), "Close") << c.name;
    // A signature without a bitmap still counts as signed and still returns the file name,
    // although no such file exists. A caller cannot take the name as proof of the file.
    if (c.outcome == Outcome::Signed) {
      // The pad's bitmap is renamed to the time-stamped name.
      EXPECT_EQ(QFile::exists(folder + c.file), c.bitmap) << c.name;
      EXPECT_FALSE(QFile::exists(folder + "SignDataBmp1.bmp")) << c.name;
      EXPECT_FALSE(QFile::exists(folder + "SignDataBmp2.bmp")) << c.name;
    }
  }
}

TEST_F(SignDialogs, NiceRenamesThePadsBitmap) {
  ScriptedNicePad::Script script;
  script.states = {2, 1};
  const SignatureResult r = nice(script, request());
  ASSERT_EQ(r.outcome, Outcome::Signed);
  QFile saved(folder + r.signFileName);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Of the pad's two bitmaps the first is the one kept.
  EXPECT_EQ(saved.readAll(), "BM SignDataBmp1.bmp");
}

TEST_F(SignDialogs, NiceRefusalsBeforeTheInput) {
  {
    // The default script would sign at once, so the cancel can only come from port 0. The log is
    // new for each test, which makes the check for a missing Open valid.
    const SignatureResult r = nice({}, request(0));
    EXPECT_EQ(r.outcome, Outcome::Cancelled);
    EXPECT_EQ(r.resultCode, "ePOT");
    EXPECT_EQ(r.message, QStringLiteral("전자서명패드 포트 지정이 잘못되었습니다."));
    EXPECT_FALSE(log->join(' ').contains("Open"));  // no pad is opened
  }
  {
    ScriptedNicePad::Script script;
    script.openResult = 0;
    const SignatureResult r = nice(script, request());
    EXPECT_EQ(r.resultCode, "eOPN");
    EXPECT_EQ(r.message, QStringLiteral("전자서명패드를 열 수 없습니다."));
  }
  {
    ScriptedNicePad::Script script;
    script.startResult = 5;
    const SignatureResult r = nice(script, request());
    EXPECT_EQ(r.resultCode, "   5");
    EXPECT_EQ(r.message, kRefused);
  }
}

TEST_F(SignDialogs, NiceKeysActThroughTheButtons) {
  // The state never becomes final, so only a key can end these dialogs.
  ScriptedNicePad::Script waiting;
  waiting.states = {2};
  // Enter confirms, Delete clears, Esc cancels.
  SignatureResult r = nice(waiting, request(), [](QWidget* d) {
    press(d, Qt::Key_Return);
    press(d, Qt::Key_Delete);
    // Esc has to come last, because it ends the dialog and the other two keys need it open.
    press(d, Qt::Key_Escape);
  });
  EXPECT_EQ(r.outcome, Outcome::Cancelled);
  EXPECT_EQ(r.resultCode, "eCAN");
  EXPECT_EQ(r.message, QStringLiteral("전자 서명을 취소했습니다."));
  EXPECT_TRUE(log->contains("Confirm"));
  EXPECT_TRUE(log->contains("ClearSignature"));
  EXPECT_TRUE(log->contains("StopInput"));

  // A digit goes on without a signature.
  log->clear();
  r = nice(waiting, request(), [](QWidget* d) { press(d, Qt::Key_7); });
  EXPECT_EQ(r.outcome, Outcome::NoSignature);
  EXPECT_TRUE(log->contains("StopInput"));

  // Without a card number there is no "수기 승인" and digits do nothing.
  log->clear();
  // Starts as true so that the check below also fails if the action never ran.
  bool noSignShown = true;
  r = nice(waiting, request(3, QString()), [&](QWidget* d) {
    noSignShown = d->findChild<QWidget*>("btnNoSign")->isVisible();
    // Had the digit worked, the dialog would have ended with NoSignature; eCAN shows that it was
    // still open for Esc.
    press(d, Qt::Key_1);
    press(d, Qt::Key_Escape);
  });
  EXPECT_FALSE(noSignShown);
  EXPECT_EQ(r.resultCode, "eCAN");
}

TEST_F(SignDialogs, NiceDisplayText) {
  TfrmNiceSign dialog(std::make_unique<ScriptedNicePad>(ScriptedNicePad::Script{}, folder, log));
  dialog.Setup(3, 0, QStringLiteral("9410121234561234"), 30000, true, folder);
  // With a Hangul syllable counted as two columns, the amount text fills 16: 30,000 won takes 13
  // and gets 3 blanks, 0 won takes 8 and gets 8.
  EXPECT_EQ(dialog.DisplayText(), QStringLiteral("9410121234561234   30000     금액:30,000원   ") + QString(16, ' ') +
                                      QStringLiteral("서명하세요."));
  // A second Setup on the same dialog must replace the text completely. A missing card number and
  // a zero amount keep their places as blanks, 16 + 13 = 29.
  dialog.Setup(3, 0, QString(), 0, true, folder);
  EXPECT_EQ(dialog.DisplayText(),
            QString(29, ' ') + QStringLiteral("금액:0원") + QString(8 + 16, ' ') + QStringLiteral("서명하세요."));
}

TEST_F(SignDialogs, KsnetEndsByThePadsEvents) {
  // A signature is saved under the time-stamped name.
  SignatureResult r = ksnet({}, request(), [](QWidget*, ScriptedKsnetPad& pad) { pad.signs("SIGNDATA"); });
  EXPECT_EQ(r.outcome, Outcome::Signed);
  EXPECT_EQ(r.signData, "SIGNDATA");
  EXPECT_EQ(r.signFileName, "20240303140509123.bmp");
  QFile saved(folder + r.signFileName);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "BMSIGNDATA");
  // The pad must be open and have its mode and option before the signature is started. The default
  // speed is 38400 here against 115200 for the other pad, and the second line comes from the three
  // installments.
  EXPECT_EQ(log->mid(0, 4), (QStringList{"Open 3 38400", "SetMode 3", "SetOption 2",
                                         QStringLiteral("StartSignature [금액:30,000원   |(3개월 할부)| |     서명하세요.]")}));
  EXPECT_EQ(log->last(), "Close");

  // A number entered on the pad.
  r = ksnet({}, request(), [](QWidget*, ScriptedKsnetPad& pad) { pad.entersNumber("1234"); });
  EXPECT_EQ(r.outcome, Outcome::Signed);
  EXPECT_EQ(r.signData, "1234");
  EXPECT_EQ(r.signFileName, "");
}

TEST_F(SignDialogs, KsnetRefusalsAndKeys) {
  struct Case {
    const char* name;
    int port;
    ScriptedKsnetPad::Script script;
    std::function<void(QWidget*, ScriptedKsnetPad&)> act;
    Outcome outcome;
    const char* code;
    QString message;
    // An empty text means the opposite check: the log must not show that a pad was opened.
    const char* call;  // a call the pad must have seen
  };
  const auto key = [](int k) { return [k](QWidget* d, ScriptedKsnetPad&) { press(d, k); }; };
  // The script braces give the IsOpen answer and then the start results. With {1, {0, -9}} the
  // dialog opens normally, Delete asks for the signature again, and the refusal of that second
  // start ends it with two blanks and -9. Enter only passes Confirm to the pad; the dialog ends
  // when the signature arrives.
  const Case cases[] = {
      {"no port", 0, {}, {}, Outcome::Cancelled, "ePOT", QStringLiteral("전자서명패드 포트 지정이 잘못되었습니다."), ""},
      {"not open", 3, {0, {0}}, {}, Outcome::Cancelled, "eOPN", QStringLiteral("전자서명패드를 열 수 없습니다."), "Open"},
      {"start refused", 3, {1, {-2}}, {}, Outcome::Cancelled, "  -2", kRefused, "StartSignature"},
      {"Esc", 3, {}, key(Qt::Key_Escape), Outcome::Cancelled, "eCAN", QStringLiteral("전자 서명을 취소했습니다."),
       "EndInput"},
      {"digit", 3, {}, key(Qt::Key_0), Outcome::NoSignature, "", "", "StopInput"},
      {"Delete asks again and is refused", 3, {1, {0, -9}}, key(Qt::Key_Delete), Outcome::Cancelled, "  -9", kRefused,
       "StopInput"},
      {"Enter confirms", 3, {}, [](QWidget* d, ScriptedKsnetPad& pad) {
         press(d, Qt::Key_Enter);
         pad.signs("S");
       },
       Outcome::Signed, "", "", "Confirm"},
  };
  for (const Case& c : cases) {
    log->clear();
    const SignatureResult r = ksnet(c.script, request(c.port), c.act);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.resultCode, c.code) << c.name;
    EXPECT_EQ(r.message, c.message) << c.name;
    // The log is joined to one string and searched for a part of it, so a bare call name matches
    // whatever its arguments are.
    if (*c.call) {
      EXPECT_TRUE(log->join('\n').contains(c.call)) << c.name;
    } else {
      EXPECT_FALSE(log->join('\n').contains("Open")) << c.name;
    }
  }
  // "새로 받기" starts the signature again with the same lines.
  log->clear();
  // Both starts are accepted here, so Delete leaves the dialog open and Esc is needed to end it.
  ksnet({1, {0, 0}}, request(), [](QWidget* d, ScriptedKsnetPad&) {
    press(d, Qt::Key_Delete);
    press(d, Qt::Key_Escape);
  });
  const QStringList starts = log->filter("StartSignature");
  ASSERT_EQ(starts.size(), 2);
  EXPECT_EQ(starts[0], starts[1]);
}

TEST_F(SignDialogs, KsnetLines) {
  TfrmKSNetSign dialog(std::make_unique<ScriptedKsnetPad>(ScriptedKsnetPad::Script{}, log));
  dialog.Setup(3, 0, QString(), 30000, 1, true, folder);
  // A single month is shown as a lump sum, not as an installment of one month.
  EXPECT_EQ(dialog.DisplayLines().value(1), QStringLiteral("(일시불)"));
  dialog.Setup(3, 0, QString(), 0, 3, true, folder);
  // A zero amount gives an empty first line. The list keeps its four entries, because they are
  // passed on as the four lines of StartSignature.
  EXPECT_EQ(dialog.DisplayLines(), (QStringList{"", QStringLiteral("(3개월 할부)"), " ", QStringLiteral("     서명하세요.")}));
}

// The program quits while a card exchange waits on the customer's signature (a pad that never
// answers): the quit is asked once the dialog is up. The dialog ends, the exchange after it
// still gets the window thread it needs (the network's answer, the main window raised), and the
// exchange returns. With no other window the program's loop ends; a window open under the
// exchange refuses the quit and stays, or, with money in flight on it, closes once the action
// has ended. The wait for the program's loop is bounded: a hang fails the run.
TEST_F(SignDialogs, AQuitDuringASignatureEndsTheExchange) {
  const struct {
    const char* name;
    // quitEnds says whether the quit itself ends the loop, windowStays whether the desk is still
    // visible at the end. With money in flight both are false: the quit is refused at first, and
    // the window closes later.
    bool windowOpen, moneyInFlight, quitEnds, windowStays;
  } cases[] = {{"no other window", false, false, true, false},
               {"a window under the exchange", true, false, false, true},
               {"a window with money in flight", true, true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget desk;
    if (c.windowOpen) desk.show();
    ScriptedNicePad::Script waiting;
    waiting.states = {2};
    SignatureResult result;
    bool afterSignature = false;
    bool exchangeReturned = false;
    std::mutex mutex;
    std::condition_variable changed;
    bool loopEnded = false;
    // Fails the run after 20 seconds if the loop never ends. It leaves by _Exit because the main
    // thread may be stuck and could not be joined. The predicate is tested before the wait, so a
    // loop that ends before this thread gets going is noticed too.
    std::thread bound([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (changed.wait_for(lock, std::chrono::seconds(20), [&] { return loopEnded; })) return;
      std::fprintf(stderr, "a quit during a signature left the program waiting\n");
      std::_Exit(1);
    });
    // Runs only once exec below has started, so the quit meets a running loop.
    QTimer::singleShot(0, [&] {
      {
        // Lives until the inner block ends, so money counts as in flight during the whole exchange
        // and no longer when exchangeReturned is set.
        std::optional<MoneyInFlight> inFlight;
        if (c.moneyInFlight) inFlight.emplace(&desk);
        RunCardExchange([&] {
          RunOnUiThread([&] { result = nice(waiting, request(), [](QWidget*) { QCoreApplication::quit(); }); });
          // A second trip to the window thread after the quit: an exchange that could no longer
          // get that thread would hang here.
          RunOnUiThread([&] { afterSignature = true; });
        });
      }
      exchangeReturned = true;
      // Without this, exec would never return after a refused quit. The 7 tells this exit from the
      // 0 of an accepted quit.
      if (!c.quitEnds) QCoreApplication::exit(7);  // the quit was refused: the loop goes on
    });
    const int exitCode = QCoreApplication::exec();
    {
      const std::lock_guard<std::mutex> lock(mutex);
      loopEnded = true;
    }
    changed.notify_all();
    bound.join();
    // The loop has ended, so events still in the queue must be delivered by hand before the
    // window's visibility is checked.
    QCoreApplication::sendPostedEvents();  // a close held back until the action ended
    EXPECT_TRUE(exchangeReturned);
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_TRUE(afterSignature);
    EXPECT_EQ(exitCode, c.quitEnds ? 0 : 7);
    EXPECT_EQ(desk.isVisible(), c.windowStays);
  }
}
