// Two desks on the same rows. A clerk searches; another desk then changes a field the clerk's
// save writes, or removes the row; the clerk edits another field of the row and saves. The save
// is refused with its reason and writes nothing: the other desk's change stays. Without the
// other desk the same edit is saved, so each case shows its edit reaches the database. The
// screens are driven as a clerk drives them, one of each save base and more, on both backends.
// Then the procedures behind them called on their own: a change of a row that is not there is
// a refusal, never a success.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <functional>

#include "accounting/cards/kai060.h"
#include "accounting/closing/kei020.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twnumedit.h"
#include "reports/refunds/khh051.h"
#include "seasonticket/desk/earlierledger/kgi070.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"
#include "tests/support/cannotrun.h"
#include "tests/support/proccall.h"

void RegisterScreensUnderTest();

using zelu::test::TestBackend;

namespace {

// Types into a field and leaves it for `next`, as the clerk does.
void Type(QLineEdit* field, const QString& text, QWidget* next) {
  field->setFocus(Qt::OtherFocusReason);
  field->setText(text);
  next->setFocus(Qt::OtherFocusReason);
}

// Types into a grid cell through its editor.
void TypeCell(zelu::grid::Grid* grid, int row, int col, const QString& text) {
  ASSERT_TRUE(grid->setCurrentCell(row, col));
  grid->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(grid->view(), text.at(0).toLatin1());  // a typed key opens the editor
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor && editor != grid->view()) << "no cell editor";
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
}

int RowOf(zelu::grid::Grid* grid, int col, const QString& value) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (grid->cell(r, col) == value) return r;
  return -1;
}

struct SaveCase {
  const char* name;
  const char* base;                     // the save base the screen derives from
  std::vector<QString> rows;            // the rows the case needs
  std::function<QWidget*()> open;       // opens the screen and searches
  const char* otherDesk;                // another desk's statement, after the search
  std::function<void(QWidget*)> edit;   // the clerk's edit of another field of the row
  std::function<void(QWidget*)> save;
  const char* stored;                   // the row as stored, one text ("" when it is gone)
  const char* afterRefusal;             // the other desk's change kept, the clerk's not written
  const char* afterSave;                // without the other desk: the clerk's edit saved
};

class TwoDesks : public ::testing::TestWithParam<TestBackend> {
 protected:
  TwoDesks() : fx(GetParam()) {}
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    ZELU_REQUIRE_DB(fx.testDb());
    ASSERT_TRUE(fx.available());
    RegisterScreensUnderTest();
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  template <class T>
  T* Show(T* form) {
    screen.reset(form);
    form->resize(1024, 768);
    form->show();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    return form;
  }
  // Runs a statement as another desk: on a connection of its own.
  void OtherDesk(const QString& sql) { zelu::db::SqlQuery(fx.testDb().db()).run(sql); }
  QString Stored(const QString& sql) { return fx.scalar(sql); }
  QStringList Boxes() const {
    QStringList out;
    for (const auto& b : fx.messages.boxes())
      if (b.kind != zelu::MessageService::Kind::Question) out << b.text;
    return out;
  }

  std::vector<SaveCase> Cases();

  zelu::test::DataModuleFixture fx;
  std::unique_ptr<QWidget> screen;
};

std::vector<SaveCase> TwoDesks::Cases() {
  const QString entryRow = QStringLiteral(
                               "INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT, REMARKS) "
                               "VALUES ('%1', '1001', '110', 1, 10000, 10000, '첫째')")
                               .arg(AddDaysToDateText(GetTodayText(), -1));
  const auto kei020 = [this] {
    auto* f = Show(CreateForm<TfrmKEI020>());
    f->edtUpjangCode->setText("1001");
    f->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
    f->edtPayCode->setText("110");
    f->wlbPayCodeName->setText(QStringLiteral("현금"));
    f->bbtSearch->click();
    return f;
  };
  const auto kgi070 = [this] {
    auto* f = Show(CreateForm<TfrmKGI070>());
    f->bbtSearch->click();
    return f;
  };
  const auto kai060 = [this] {
    auto* f = Show(static_cast<TfrmKAI060*>(ScreenFactory::createProgram("KAI060")));
    f->bbtSearch->click();
    return f;
  };
  const auto khh051 = [this] { return Show(static_cast<TfrmKHH051*>(ScreenFactory::createFormClass("TfrmKHH051"))); };
  const auto clickSave = [](auto button) {
    return [button](QWidget* w) { (w->findChild<QPushButton*>(QString::fromLatin1(button)))->click(); };
  };
  const char* const package = "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, SEX_CODE, USE_DATE_FROM, USE_DATE_TO) "
                              "VALUES ('5200000001', 'SKIPKG', 'S', '20261201', '20261231')";
  const char* const group = "INSERT INTO KG040MS (GROUP_NO, GROUP_NAME, DELEGATE_NAME, DELEGATE_TEL, DELEGATE_EMAIL, "
                            "ACCEPT_DATE, CHARGE_EMP_NO) VALUES ('00001', '젤루스키클럽', '대표', '010', 'a@b.c', "
                            "'20261201', 'DEMO01')";
  const auto khh051Name = [](QWidget* w) {
    auto* f = static_cast<TfrmKHH051*>(w);
    TypeCell(f->rgrGrid, RowOf(f->rgrGrid, 0, "5200000001"), 1, "SKIFAM");
  };
  const auto kei020Remarks = [](QWidget* w) {
    auto* f = static_cast<TfrmKEI020*>(w);
    Type(f->amounts.edtRemarks, QStringLiteral("고침"), f->amounts.wneSaleAmt);
  };
  const auto kgi070Tel = [](QWidget* w) {
    auto* f = static_cast<TfrmKGI070*>(w);
    Type(f->edtDelegateTel, "02-555-0000", f->edtDelegateEmail);
  };
  const auto kai060Company = [](QWidget* w) {
    auto* f = static_cast<TfrmKAI060*>(w);
    Type(f->edtCardcompanyCode, "020", f->edtCardNoClass1);
  };
  const char* const packageStored = "SELECT MEMBER_NAME || '|' || USE_DATE_TO FROM BA040MS WHERE MEMBER_NO = '5200000001'";
  const char* const entryStored = "SELECT SALE_AMT || '|' || REMARKS FROM KE030MS WHERE SEQ_NO = 1";
  const char* const groupStored = "SELECT GROUP_NAME || '|' || DELEGATE_TEL FROM KG040MS WHERE GROUP_NO = '00001'";
  const char* const prefixStored =
      "SELECT CARD_COMPANY_CODE FROM KA010MS WHERE CARD_NO_CLASS_1 = '4518' AND CARD_NO_CLASS_4 = '11'";
  return {
      {"PackageMasterPeriodChanged", "TfrmZZI090", {package}, khh051,
       "UPDATE BA040MS SET USE_DATE_TO = '20270115' WHERE MEMBER_NO = '5200000001'", khh051Name, clickSave("bbtSave"),
       packageStored, "SKIPKG|20270115", "SKIFAM|20261231"},
      {"PackageMasterRemoved", "TfrmZZI090", {package}, khh051, "DELETE FROM BA040MS WHERE MEMBER_NO = '5200000001'",
       khh051Name, clickSave("bbtSave"), packageStored, "", "SKIFAM|20261231"},
      {"EntryLineAmountChanged", "TfrmKZI020",
       {"INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')",
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')", entryRow},
       kei020, "UPDATE KE030MS SET SALE_AMT = 20000, NET_AMT = 20000 WHERE SEQ_NO = 1", kei020Remarks,
       clickSave("bbtSave"), entryStored, "20000|첫째", "10000|고침"},
      {"GroupRenamed", "TfrmKZI020", {"INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('DEMO01', '홍길동')", group}, kgi070,
       "UPDATE KG040MS SET GROUP_NAME = '한빛상사' WHERE GROUP_NO = '00001'", kgi070Tel, clickSave("bbtSave"), groupStored,
       "한빛상사|010", "젤루스키클럽|02-555-0000"},
      {"CardPrefixRemoved", "TfrmKZI020",
       {"INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '010', '비씨카드'), ('Z0021', '020', '국민카드')",
        "INSERT INTO KA010MS (CARD_NO_CLASS_1, CARD_NO_CLASS_4, CARD_COMPANY_CODE) VALUES ('4518', '11', '010')"},
       kai060, "DELETE FROM KA010MS WHERE CARD_NO_CLASS_1 = '4518'", kai060Company, clickSave("bbtSave"), prefixStored, "",
       "020"},
  };
}

TEST_P(TwoDesks, ASaveFromAnOlderSearchIsRefusedAndTheOtherDesksChangeStays) {
  for (const SaveCase& c : Cases()) {
    for (const bool otherDesk : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + " (" + c.base + (otherDesk ? ", another desk first)" : ", alone)"));
      for (const char* table : {"BA040MS", "KE030MS", "JA010MS", "ZX010MS", "KG040MS", "QA010MS", "KA010MS"})
        fx.exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
      for (const QString& row : c.rows) fx.exec(row);
      QWidget* form = c.open();
      ASSERT_TRUE(form);
      fx.messages.clear();
      if (otherDesk) OtherDesk(QString::fromUtf8(c.otherDesk));
      c.edit(form);
      c.save(form);
      if (otherDesk) {
        const QStringList boxes = Boxes();
        EXPECT_TRUE(!boxes.isEmpty() && boxes.last().endsWith(zelu::db::kChangedSinceRead)) << boxes.join('/').toStdString();
        EXPECT_EQ(fx.messages.boxesInTransaction(), 0);
        EXPECT_EQ(Stored(QString::fromUtf8(c.stored)), QString::fromUtf8(c.afterRefusal));
      } else {
        EXPECT_EQ(Boxes(), QStringList{});
        EXPECT_EQ(Stored(QString::fromUtf8(c.stored)), QString::fromUtf8(c.afterSave));
      }
      screen.reset();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// A procedure called on its own, by a caller that passes no read values: a change of a row
// that is not there writes nothing and is refused in words, never reported as written.
TEST_P(TwoDesks, AProcedureWhoseChangeMatchesNoRowRefuses) {
  zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  // The entries' place and pay code and the prefix's company name their rows: only the missing row is refused.
  fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME) VALUES ('1001', '리조트 프런트')");
  fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금'), ('Z0021', '010', '비씨카드')");
  // The group's clerk is an employee with a name.
  fx.exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('DEMO01', '홍길동')");
  const zelu::test::ProcArgs audit{{"AU_EMP_NO", "47261958"}, {"AU_IP", "10.0.0.1"}};
  // The identification change takes its right from the session's login.
  const QString savedEmpNo = LoginEmpNo;
  LoginEmpNo = QStringLiteral("47261958");
  const auto restore = qScopeGuard([&] { LoginEmpNo = savedEmpNo; });
  const std::vector<zelu::test::ProcCase> cases = {
      {"EntryLine", "PR_KEI020_01",
       {{"AEDITSTATUS", "1"}, {"ASALE_DATE", "20261213"}, {"AUPJANG_CODE", "1001"}, {"APAY_CODE", "110"}, {"ASEQ_NO", "9"},
        {"ASALE_AMT", "100"}, {"ANET_AMT", "100"}, {"AREMARKS", "x"}},
       zelu::db::kChangedSinceRead},
      {"Adjustment", "PR_KEI030_01",
       {{"AEDITSTATUS", "1"}, {"ASALE_DATE", "20261213"}, {"AUPJANG_CODE", "1001"}, {"ASEQ_NO", "9"}, {"AREMARKS", "x"}},
       zelu::db::kChangedSinceRead},
      {"Group", "PR_KGI070_01",
       {{"AEDITSTATUS", "1"}, {"AGROUP_NO", "09999"}, {"AGROUP_NAME", "x"}, {"ADELEGATE_NAME", "x"}, {"ADELEGATE_TEL", "x"},
        {"ADELEGATE_EMAIL", "x"}, {"AACCEPT_DATE", "20261201"}, {"ACHARGE_EMP_NO", "DEMO01"}},
       zelu::db::kChangedSinceRead},
      {"CardPrefix", "PR_KAI060_01",
       {{"AEDITSTATUS", "1"}, {"ACARD_NO_CLASS_1", "9999"}, {"ACARD_NO_CLASS_4", "99"}, {"ACARD_COMPANY_CODE", "010"}},
       zelu::db::kChangedSinceRead},
      {"CardDeposit", "PR_KAI040_01",
       {{"ASTATUS", "U"}, {"ASALE_DATE", "20261213"}, {"ACARD_COMPANY_CODE", "010"}, {"ASEQ_NO", "9"},
        {"AIPGUM_DATE", "20261213"}, {"AIPGUM_AMT", "100"}, {"ACOMMISSION", "0"}},
       zelu::db::kChangedSinceRead},
      // No state in the WHERE once told the caller a change that matched nothing was made.
      {"IdentificationOfNoReception", "PR_KGI160_01",
       {{"ASEASON_YEAR", "2026"}, {"AACCEPT_NO", "99999"}, {"AID_NO", "9001011"}},
       zelu::db::kChangedSinceRead},
  };
  zelu::test::ExpectRefusals(fx.db(), cases, audit, [this] {
    QStringList counts;
    for (const char* table : {"KE030MS", "KE040MS", "KG040MS", "KA010MS", "KA030MS", "KG220MS"})
      counts << fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)));
    return counts.join('|');
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoDesks, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
