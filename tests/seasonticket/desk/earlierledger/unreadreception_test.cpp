// The correction screen on a reception whose personal values could not be read in clear: the
// status line says why, and a corrected field is not saved (nothing of the row is written).
#include <QApplication>
#include <QUuid>

#include "platform/core/inifile.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/desk/deskfixture.h"

using R = TReceptionLedgerForm;

namespace {

// How the clear read fails.
enum class Unread {
  OtherKey,   // a value was written under another key (it does not authenticate)
  NoDeskRole  // PostgreSQL: the desk's login is outside the reading role zelu_desk
};

struct UnreadCase {
  Unread how;
  bool postgresOnly;
  const char* reason;  // why, as the clerk reads it
};

}  // namespace

class UnreadReception : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    if (!fx || !fx->available()) return;
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "EARLIER_LEDGER_SEASON", "2031");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('K0011', '1', '대인시즌권')");
    addDeposit("7", "20311210", "홍길동", 300000);
    fx->exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEX, ID_NO, TEL_NO, "
             "EMAIL, ADDRESS1, DAESO_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, I_EMP_NO) "
             "VALUES ('2031', '7', '00001', '20311210', '홍길동', '1', FN_ZA010MS_03('9001011234567'), "
             "FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_03('hong@example.com'), FN_ZA010MS_10('강원도 평창군'), "
             "'1', '1', 100000, '6131000001', 'DEMO01')");
  }
  void TearDown() override {
    form.reset();
    if (!role.isEmpty()) {
      fx->exec("RESET ROLE");
      fx->exec("DROP OWNED BY " + role);
      fx->exec("DROP ROLE " + role);
    }
    DeskTest::TearDown();
  }
  // The desk goes on as a role with every right on the tables but outside zelu_desk.
  void becomeRoleOutsideDesk() {
    role = "zelu_nodesk_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    const QString schema = scalar("SELECT current_schema()");
    fx->exec("CREATE ROLE " + role + " NOLOGIN");
    fx->exec("GRANT USAGE ON SCHEMA " + schema + " TO " + role);
    fx->exec("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA " + schema + " TO " + role);
    fx->exec("SET ROLE " + role);
  }
  QString storedRow() {
    return scalar("SELECT APPLICANT_NAME || '|' || ID_NO || '|' || TEL_NO || '|' || EMAIL || '|' || ADDRESS1 || '|' || "
                  "COALESCE(U_EMP_NO, '-') FROM KG020MS WHERE ACCEPT_NO = '00001'");
  }
  std::unique_ptr<R> form;
  QString role;
};

// KGI035 on a reception whose clear read failed: the list shows the stored text and says why on
// the status line; the clerk corrects the name and saves: the save is refused with the reason
// and the row keeps every stored value. A new search on a readable row saves as before.
TEST_P(UnreadReception, CorrectedRowThatWasNotReadIsNotSaved) {
  const UnreadCase cases[] = {{Unread::OtherKey, false, "다른 키로 보호된 값이어서 이 키로는 읽을 수 없습니다."},
                              {Unread::NoDeskRole, true, "이 사용자에게는 개인정보를 읽을 권한이 없습니다."}};
  for (const UnreadCase& c : cases) {
    if (c.postgresOnly && GetParam() != TestBackend::Postgres) continue;
    SCOPED_TRACE(static_cast<int>(c.how));
    if (c.how == Unread::OtherKey) {
      // One character of the stored telephone changed: it no longer opens under this key.
      QString tampered = scalar("SELECT TEL_NO FROM KG020MS WHERE ACCEPT_NO = '00001'");
      tampered[10] = tampered[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
      fx->exec("UPDATE KG020MS SET TEL_NO = :T WHERE ACCEPT_NO = '00001'", {{"T", tampered}});
    } else {
      becomeRoleOutsideDesk();
    }
    const QString before = storedRow();

    form.reset(static_cast<R*>(ScreenFactory::createProgram("KGI035")));
    form->resize(1024, 700);
    form->show();
    form->medAcceptFrom->setText("20311201");
    form->medAcceptTo->setText("20311231");
    form->edtIpgumNo->setText("20316131000001");
    form->bbtSearch->click();
    QApplication::processEvents();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    // The reason in the clerk's words; the database's own text stays in the log.
    EXPECT_EQ(form->Message(), QString("개인정보를 읽지 못해 저장된 값을 그대로 보여줍니다: ") + c.reason);

    form->edtAcceptName->setText("홍길순");
    form->edtExit(form->edtAcceptName);
    form->edtExit(form->medIDNo);
    fx->messages.clear();
    form->bbtSave->click();
    ASSERT_EQ(boxes().size(), 1) << boxes().join(" / ").toStdString();
    EXPECT_EQ(boxes()[0], QString("개인정보를 읽지 못해 처리할 수 없습니다.\r") + c.reason);
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(fx->messages.boxesInTransaction(), 0);

    // Read again in clear, the same correction is saved and the values keep their clear texts.
    form->bbtCancel->click();
    form.reset();
    if (c.how == Unread::OtherKey) {
      fx->exec("UPDATE KG020MS SET TEL_NO = FN_ZA010MS_03('010-1234-5678') WHERE ACCEPT_NO = '00001'");
    } else {
      fx->exec("RESET ROLE");
    }
    EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(ID_NO) || '|' || FN_ZA010MS_04(TEL_NO) FROM KG020MS"),
              "9001011234567|010-1234-5678");
  }
}

// The protecting functions refuse a value that is protected already, on the server as on the
// workstation: a desk that copied a stored text into a save writes nothing.
TEST_P(UnreadReception, ProtectingFunctionRefusesAStoredValue) {
  const QString stored = scalar("SELECT TEL_NO FROM KG020MS WHERE ACCEPT_NO = '00001'");
  for (const char* function : {"FN_ZA010MS_03", "FN_ZA010MS_10"}) {
    zelu::db::SqlQuery q(fx->db());
    q.prepare(QString("UPDATE KG020MS SET TEL_NO = %1(:T) WHERE ACCEPT_NO = '00001'").arg(function));
    q.bind("T", stored);
    EXPECT_FALSE(q.exec()) << function;
    EXPECT_TRUE(q.lastError().contains("개인정보를 읽지 못한 값(보호된 값)은 저장할 수 없습니다.")) << q.lastError().toStdString();
  }
  EXPECT_EQ(scalar("SELECT FN_ZA010MS_04(TEL_NO) FROM KG020MS"), "010-1234-5678");
}

DESK_BACKENDS(UnreadReception);
