// Module load codes, module results and the signature step, with test doubles in place of
// the modules and the pad dialogs.
#include "payment/cardmodules.h"
#include "tests/payment/cardunit_fixture.h"

using namespace zelu;
using namespace zelu::test;
using payment::ModuleLoad;

namespace {

class Modules : public CardUnitTest {};

// Every module fails to load the same way.
class FailingLoader : public payment::CardModuleLoader {
 public:
  explicit FailingLoader(ModuleLoad how) : how_(how) {}
  ModuleLoad loadNice(const QString&, std::unique_ptr<payment::NiceModule>&) override { return how_; }
  ModuleLoad loadKsnet(const QString&, std::unique_ptr<payment::KsnetModule>&) override { return how_; }
  ModuleLoad loadKscat(const QString&, std::unique_ptr<payment::KscatModule>&) override { return how_; }

 private:
  ModuleLoad how_;
};

// A NICE module that answers every send with one result, counting the sends.
class FixedNice : public payment::NiceModule {
 public:
  explicit FixedNice(int result, int* sends) : result_(result), sends_(sends) {}
  int Pos_Send(const QString&, int, const QByteArray&, const QByteArray&, QByteArray&) override {
    ++*sends_;
    return result_;
  }

 private:
  int result_;
  int* sends_;
};

class FixedNiceLoader : public payment::CardModuleLoader {
 public:
  explicit FixedNiceLoader(int result) : result_(result) {}
  ModuleLoad loadNice(const QString&, std::unique_ptr<payment::NiceModule>& m) override {
    m = std::make_unique<FixedNice>(result_, &sends);
    return ModuleLoad::Loaded;
  }
  int sends = 0;

 private:
  int result_;
};

class CancellingPad : public payment::SignatureProvider {
 public:
  payment::SignatureResult niceSignature(const payment::SignatureRequest&) override { return cancel(); }
  payment::SignatureResult ksnetSignature(const payment::SignatureRequest&) override { return cancel(); }
  static payment::SignatureResult cancel() {
    payment::SignatureResult r;
    r.outcome = payment::SignatureResult::Outcome::Cancelled;
    r.resultCode = QStringLiteral("eCAN");
    r.message = QStringLiteral("전자 서명을 취소했습니다.");
    return r;
  }
};

}  // namespace

TEST_F(Modules, LoadCodes) {
  struct Case {
    int kind;
    ModuleLoad load;
    const char* code;
    QString message;
  };
  const QString nice = QStringLiteral("NicePosV205.dll 파일을 불러올 수 없습니다.");
  auto dl2 = [](const char* f) {
    return QStringLiteral("신용카드 모듈(%1)을 열 수 없습니다.\r파일이 깨졌거나 바이러스 감염 등일 수 있습니다.").arg(f);
  };
  auto dl3 = [](const char* f) {
    return QStringLiteral("신용카드 모듈 함수를 불러올 수 없습니다.\r오래된 파일(%1)이거나 파일이 깨졌을 수 있습니다.").arg(f);
  };
  auto dl4 = [](const char* f) { return QStringLiteral("신용카드 모듈(%1)을 여는 동안 에러가 발생했습니다.").arg(f); };
  const Case cases[] = {
      {1, ModuleLoad::FileMissing, "eDLL", nice},
      {1, ModuleLoad::NotLoadable, "eDLL", nice},
      {1, ModuleLoad::EntryMissing, "eDLL", nice},
      {1, ModuleLoad::LoadError, "eDLL", nice},
      {2, ModuleLoad::FileMissing, "eDL1", QStringLiteral("KSNet_ADSL.dll 파일이 없습니다.")},
      {2, ModuleLoad::NotLoadable, "eDL2", dl2("KSNet_ADSL.dll")},
      {2, ModuleLoad::EntryMissing, "eDL3", dl3("KSNet_ADSL.dll")},
      {2, ModuleLoad::LoadError, "eDL4", dl4("KSNet_ADSL.dll")},
      {3, ModuleLoad::FileMissing, "eDL1", QStringLiteral("ksnetcomm.dll 파일이 없습니다.")},
      {3, ModuleLoad::NotLoadable, "eDL2", dl2("ksnetcomm.dll")},
      {3, ModuleLoad::EntryMissing, "eDL3", dl3("ksnetcomm.dll")},
      {3, ModuleLoad::LoadError, "eDL4", dl4("ksnetcomm.dll")},
  };
  CardSim sim(simArgs({}));  // the reader service must be up for a kind-3 run to start
  ZELU_START_SIM(sim);
  pointAt(sim);
  for (const Case& c : cases) {
    FailingLoader loader(c.load);
    payment::SetCardModuleLoader(&loader);
    KsnetUseInternet = true;
    CardCall call;
    call.vanKind = c.kind;
    EXPECT_FALSE(call.run(folder)) << c.kind << c.code;
    EXPECT_EQ(call.resultCode, QString::fromLatin1(c.code)) << c.kind;
    EXPECT_EQ(call.message, c.message) << c.kind << c.code;
    // A KSNET module that cannot be loaded sends the next request back to the relay; the
    // other kinds leave the KSNET transport alone.
    EXPECT_EQ(KsnetUseInternet, c.kind != 2) << c.kind << c.code;
  }
  EXPECT_TRUE(sim.requests().isEmpty());
  EXPECT_FALSE(exists("CardDrv.ini"));
}

TEST_F(Modules, NiceModuleResults) {
  struct Case {
    int result;
    int sends;
    const char* code;
    QString message;
  };
  const Case cases[] = {
      {-6, 1, "e -6", QStringLiteral("서명패드 설정이 잘못되었거나 서명자료에 문제가 있습니다.")},
      {-7, 1, "e -7", QStringLiteral("서명패드 설정이 잘못되었거나 서명자료에 문제가 있습니다.")},
      // A reply with nothing in it counts as no answer.
      {1, 4, "e -999",
       QStringLiteral("VAN사와 통신이 불안정합니다.\r반드시 재무팀에 연락하여 카드사에 해당 카드 승인자료가 있는지 확인하십시오.")},
  };
  setting("NICE_HOST", "not-an-address");  // the reachability check cannot run: counts as reachable
  for (const Case& c : cases) {
    FixedNiceLoader loader(c.result);
    payment::SetCardModuleLoader(&loader);
    CardCall call;
    call.vanKind = 1;
    call.cardData = QStringLiteral("9410123456781234=2512");
    call.keyed = true;
    EXPECT_FALSE(call.run(folder));
    EXPECT_EQ(call.resultCode, QString::fromLatin1(c.code));
    EXPECT_EQ(call.message, c.message) << c.code;
    EXPECT_EQ(loader.sends, c.sends) << c.code;
  }
}

TEST_F(Modules, SignatureStepComesBeforeAnySend) {
  CardSim sim(simArgs({}));
  ZELU_START_SIM(sim);
  pointAt(sim);
  struct Case {
    int kind;
    bool cancellingPad;
    const char* code;
    QString message;
  };
  const Case cases[] = {
      {1, true, "eCAN", QStringLiteral("전자 서명을 취소했습니다.")},
      {2, true, "eCAN", QStringLiteral("전자 서명을 취소했습니다.")},
      // Until the pad dialogs are installed no pad can be opened.
      {1, false, "eOPN", QStringLiteral("전자서명패드를 열 수 없습니다.")},
  };
  for (const Case& c : cases) {
    CancellingPad pad;
    payment::SetSignatureProvider(c.cancellingPad ? &pad : nullptr);
    CardCall call;
    call.vanKind = c.kind;
    call.cardData = QStringLiteral("9410123456781234=2512");
    call.padPort = 4;
    EXPECT_FALSE(call.run(folder));
    EXPECT_EQ(call.resultCode, QString::fromLatin1(c.code)) << c.kind;
    EXPECT_EQ(call.message, c.message) << c.kind;
  }
  EXPECT_TRUE(sim.requests().isEmpty());
  // Cash receipts never ask for a signature.
  CashCall cash;
  cash.vanKind = 1;
  EXPECT_TRUE(cash.run(folder)) << cash.message.toStdString();
}
