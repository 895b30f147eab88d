// Two desks on the same rows, each with a connection of its own to one database (on SQLite two
// connections to one file), both driving the screens as a clerk does: random interleavings of a
// search for editing, edits of fields, saves, and another desk's cancellation, suspension or
// resumption of the reception, over a reception (changes by code 10 and 15 on the registration
// and modification screen, the amount correction), an office entry line, a credit customer, a
// card deposit, the places' close flags of a day, an earlier-ledger reception (corrected and
// deleted) and a bank application's transfer date and payer. After every step:
// a save either wrote what it says or refused and changed nothing; no save changes a field it
// was not asked to, so no desk's saved work is undone by another desk's save from an older
// search; no save succeeds over a field or a state that changed since its search. Every shrunk
// sequence a run found is kept as a fixed case below.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <QApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <array>
#include <iostream>
#include <memory>

#include "accounting/cards/kai040.h"
#include "accounting/closing/kei010.h"
#include "accounting/closing/kei020.h"
#include "accounting/receivables/kbi050.h"
#include "cardissue/kgi300.h"
#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/core/messageservice.h"
#include "platform/grid/gridmodel.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/desk/currentledger/kgs077.h"
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "seasonticket/registration/registration.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/common/seasonfixture.h"

void RegisterCardIssueScreens();
void RegisterCardsScreens();
void RegisterClosingScreens();
void RegisterReceivablesScreens();
void RegisterEarlierLedgerScreens();
void RegisterCurrentLedgerScreens();

using zelu::test::TestBackend;

namespace {

enum class Kind {
  Read10,      // search the reception for code 10 (holder and reception data)
  Read15,      // search it for code 15 (reception date and notes)
  ReadAmounts, // search its lines on the amount correction
  ReadEntry,   // search the office's entry lines
  ReadCredit,  // search the credit customers
  ReadDeposit, // search the card deposits of a usage row
  ReadClose,   // search yesterday's places for their close flags
  ReadDelete,  // search an earlier-ledger reception to delete it
  ReadCorrect, // search the same reception to correct it
  ReadPayer,   // search a bank application for its transfer date and payer
  Edit,        // edit a field of what the desk shows (on a desk showing nothing: a search first)
  Save,        // save what the desk shows (on a desk showing nothing: a search and an edit)
  Cancel,      // code 30, searched and pressed at once
  Suspend,     // code 80
  Resume,      // code 85
};
constexpr int kKinds = 15;
// Edits and saves most (on a desk showing nothing they search first), so that most saves have
// something of their own and something of the other desk's to meet.
constexpr std::array<int, kKinds> kKindWeights = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 28, 20, 2, 2, 2};

struct Op {
  Op(int d = 0, int k = 0, int a = 0) : desk(d), kind(k), arg(a) {}
  int desk;  // 0 or 1
  int kind;  // Kind
  int arg;   // which field and which value
};

// A sequence: the two screens its edits and saves search first when their desk shows nothing
// (both desks meet on them), and its steps.
struct Sequence {
  std::array<int, 2> focus;  // Kind::Read10 ... Kind::ReadPayer
  std::vector<Op> ops;
};

std::string Describe(const Sequence& sequence) {
  const std::vector<Op>& ops = sequence.ops;
  static const char* const names[] = {"Read10",    "Read15",     "ReadAmounts", "ReadEntry", "ReadCredit",
                                      "ReadDeposit", "ReadClose", "ReadDelete",  "ReadCorrect", "ReadPayer",
                                      "Edit",      "Save",       "Cancel",      "Suspend",   "Resume"};
  std::string out;
  for (const Op& op : ops)
    out += std::string(out.empty() ? "" : ", ") + "{" + std::to_string(op.desk) + ", Kind::" + names[op.kind] + ", " +
           std::to_string(op.arg) + "}";
  return "{{" + std::to_string(sequence.focus[0]) + ", " + std::to_string(sequence.focus[1]) + "}, {" + out + "}}";
}

}  // namespace

namespace rc {
template <>
struct Arbitrary<Op> {
  static Gen<int> Uniform(int from, int to) { return gen::resize(100, gen::inRange(from, to)); }
  static Gen<Op> arbitrary() {
    constexpr int total = [] {
      int t = 0;
      for (int w : kKindWeights) t += w;
      return t;
    }();
    return gen::construct<Op>(Uniform(0, 2), gen::map(Uniform(0, total), [](int d) {
                                for (int k = 0; k < kKinds; ++k) {
                                  if (d < kKindWeights[k]) return k;
                                  d -= kKindWeights[k];
                                }
                                return 0;
                              }),
                              Uniform(0, 64));
  }
};
}  // namespace rc

namespace {

// The stored values the steps look at, by name: "R." the reception's row (the one not
// reversing), "L<seq>." its payment lines, "E." the entry line, "C." the credit customer, "D."
// the card deposit.
using Snapshot = QMap<QString, QString>;

const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");
const QString kSaved = QStringLiteral("자료를 저장했습니다.");

// The values a desk types: a few of each, so that two desks often type different ones.
const QStringList kTels = {"010-1111-2222", "010-3333-4444", "02-555-6666", "031-777-8888"};
const QStringList kDates = {"20261105", "20261110", "20261201", "20261210"};
const qint64 kAmounts[] = {430000, 440000, 460000, 470000};
const QStringList kPayers = {"입금자A", "입금자B", "입금자C", "입금자D"};

// The program's one data module is the desk that acts: its connection, lookups and the
// transaction a message box must not open in.
class AtDesk {
 public:
  AtDesk(TfrmZZD000* desk, TfrmZZD000* home) : home_(home) { Use(desk); }
  ~AtDesk() { Use(home_); }
  static void Use(TfrmZZD000* dm) {
    frmZZD000 = dm;
    zelu::MessageService::setTransactionProbe([dm] { return dm->dbsDB.inTransaction(); });
  }

 private:
  TfrmZZD000* home_;
};

// What a desk shows and what it was asked to change.
struct View {
  Kind screen = Kind::Read10;
  std::unique_ptr<QWidget> form;
  bool open = false;          // searched, not yet saved
  Snapshot read;              // the stored values when it searched
  QMap<QString, QString> edits;  // field -> the value a save must store
  QSet<QString> follows;         // fields a save of the edits may change besides (derived)
  QString searchSays;            // the box the search showed (a list's report request), if any
};

class TwoDeskProperty : public ::testing::TestWithParam<TestBackend> {
 protected:
  TwoDeskProperty() : fx(GetParam(), true) {}
  void SetUp() override {
    zelu::AppClock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ZELU_REQUIRE_DATA_MODULE(fx);
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterRegistrationScreens();
    RegisterCardIssueScreens();
    RegisterClosingScreens();
    RegisterCardsScreens();
    RegisterReceivablesScreens();
    RegisterEarlierLedgerScreens();
    RegisterCurrentLedgerScreens();
    zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "EARLIER_LEDGER_SEASON", "2031");
    desks[0] = frmZZD000;
    second = fx.secondDataModule();
    ASSERT_TRUE(second->dbsDB.isConnected());
    desks[1] = second.get();
    if (GetParam() == TestBackend::Postgres) {
      for (TfrmZZD000* d : desks) zelu::db::SqlQuery(d->dbsDB).run(QStringLiteral("SET synchronous_commit TO off"));
    } else {
      fx.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
  }
  void TearDown() override {
    for (View& v : views) Close(v);
    EXPECT_EQ(zelu::test::dropModalDrives(), 0);
    second.reset();
    zelu::AppClock::reset();
  }

  // Reception 90007 of 2026-11-02, paid by card in two lines, its card in use; the entry line
  // of yesterday at place 1001 in cash; a credit customer; a card company's usage of 1 December
  // with one deposit against it.
  void Seed() {
    for (const char* table : {"KG220MS", "KG210MS"})
      fx.exec(QStringLiteral("DELETE FROM %1 WHERE ACCEPT_NO = '90007'").arg(QString::fromLatin1(table)));
    fx.exec("DELETE FROM BB020MS WHERE RF_NUMBER = 'RF7'");
    fx.exec("INSERT INTO KG220MS (SEASON_YEAR, ACCEPT_NO, USE_YN, ACCEPT_DATE, APPLICANT_NAME, ID_NO, TEL_NO, EMAIL, "
            "ADDRESS1, ADDRESS2, CHASU, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT, SEASON_TICKET_NO, YEAR_CHASU, "
            "INTERNET_YN, RF_NUMBER, PRINT_YN, REMARKS) VALUES ('2026', '90007', 'Y', '20261102', '박해지', "
            "FN_ZA010MS_03('8203152'), FN_ZA010MS_03('010-2222-3333'), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), "
            "FN_ZA010MS_10('강원도 평창군 올림픽로 715'), '20', 500000, 1, 450000, '6126000007', '1', 'N', 'RF7', "
            "'Y', '처음')");
    for (int seq : {1, 2})
      fx.exec("INSERT INTO KG210MS (SEASON_YEAR, ACCEPT_NO, SALE_YN, PAY_CODE, PAY_SEQ, UNIT_AMT, SALE_AMT, "
              "IPGUM_AMT, CHANGE_FEE, IPGUM_TOT, ACCEPT_DATE) VALUES ('2026', '90007', 'Y', '120', :Q, 500000, "
              ":A, :A, 0, :A, '20261102')",
              {{"Q", seq}, {"A", seq == 1 ? 150000 : 300000}});
    fx.exec("INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, USE_YN) VALUES ('RF7', '6126000007', 1, 'Y')");
    fx.exec("DELETE FROM KE030MS");
    fx.exec("DELETE FROM JA010MS WHERE UPJANG_CODE = '1001'");
    fx.exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')");
    fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'Z0016' AND DETAIL = '110'");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')");
    fx.exec("INSERT INTO KE030MS (SALE_DATE, UPJANG_CODE, PAY_CODE, SEQ_NO, SALE_AMT, NET_AMT, REMARKS) "
            "VALUES (:D, '1001', '110', 1, 10000, 10000, '첫째')",
            {{"D", AddDaysToDateText(GetTodayText(), -1)}});
    zelu::test::CloseOnly(fx.db(), QString());
    fx.exec("DELETE FROM BB010MS WHERE MEMBER_NO = '0012345678'");
    fx.exec("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES ('0012345678', '김회원')");
    fx.exec("DELETE FROM KB010MS");
    fx.exec("INSERT INTO KB010MS (MEMBER_NO, DATE_FROM, DATE_TO, TEL_NO, TRUST_YN, REMARKS, CHECK_BALANCE) "
            "VALUES ('0012345678', '20261201', '20270331', FN_ZA010MS_03('033-1'), 'Y', '외상', 'N')");
    fx.exec("DELETE FROM ZX010MS WHERE HEAD = 'Z0021' AND DETAIL = '01'");
    fx.exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0021', '01', '비씨카드')");
    fx.exec("DELETE FROM KA020MS WHERE SALE_DATE = '20261201'");
    fx.exec("DELETE FROM KA030MS WHERE SALE_DATE = '20261201'");
    fx.exec("INSERT INTO KA020MS (SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT) VALUES ('20261201', '01', 3, 100000)");
    fx.exec("INSERT INTO KA030MS (SALE_DATE, CARD_COMPANY_CODE, SEQ_NO, IPGUM_DATE, IPGUM_AMT, COMMISSION) "
            "VALUES ('20261201', '01', '1', '20261203', 60000, 1000)");
    // Yesterday's close flags of two places, both listed by their sales.
    const QVariantMap day{{"D", Yesterday()}};
    fx.exec("DELETE FROM KE020MS WHERE SALE_DATE = :D", day);
    fx.exec("DELETE FROM IA010MS WHERE SALE_DATE = :D AND UPJANG_CODE = '2001'", day);
    fx.exec("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, NET_AMT, VAT_AMT, "
            "KOREAN_QTY, FOREIGN_QTY) VALUES (:D, '2001', '01', '9001', 1, 'Y', 2200, 2000, 200, 1, 0)",
            day);
    fx.exec("INSERT INTO KE020MS (SALE_DATE, UPJANG_CODE, CLOSE_YN) VALUES (:D, '1001', 'Y'), (:D, '2001', 'Y')", day);
    // An earlier-ledger reception of deposit 7 of season 2031 with its ticket's issue row.
    fx.exec("DELETE FROM KG020MS WHERE SEASON_YEAR = '2031'");
    fx.exec("DELETE FROM KG010MS WHERE SEASON_YEAR = '2031'");
    fx.exec("DELETE FROM KG030MS WHERE SEASON_TICKET_NO = '6131000001'");
    fx.exec("INSERT INTO KG010MS (SEASON_YEAR, SEQ_NO, IPGUM_DATE, IPGUM_NAME, PAY_CODE, IPGUM_AMT) "
            "VALUES ('2031', '7', '20311210', '홍길동', '10', 300000)");
    fx.exec("INSERT INTO KG020MS (SEASON_YEAR, SEQ_NO, ACCEPT_NO, ACCEPT_DATE, APPLICANT_NAME, SEX, ID_NO, TEL_NO, "
            "DAESO_GUBUN, RATE_GUBUN, SEASON_TICKET_AMT, SEASON_TICKET_NO, I_EMP_NO, REMARKS) VALUES ('2031', '7', "
            "'00001', '20311210', '홍길동', '2', FN_ZA010MS_03('9001011234567'), FN_ZA010MS_03('010-1234-5678'), "
            "'1', '1', 100000, '6131000001', 'DEMO01', '처음')");
    fx.exec("INSERT INTO KG030MS (SEASON_TICKET_NO, ISSUE_YN, AVAILABLE_YN) VALUES ('6131000001', 'N', 'Y')");
    // A bank application with its transfer date and payer.
    fx.exec("DELETE FROM KG015MS WHERE FRESERVENO = '000301'");
    fx.exec("INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, FCASH, FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FTOTALPRICE, "
            "FMEMBERNAME, FJUMINNO, RECEIVE_DATE, RECEIVE_NAME) VALUES ('000301', '20261210101500', 'Bank', 'N', '입금', "
            "'예약', 450000, '홍길동', FN_ZA010MS_03('800101-1234567'), '20261201', '앞입금')");
  }

  static QString Yesterday() { return AddDaysToDateText(GetTodayText(), -1); }

  Snapshot Stored() {
    Snapshot s;
    zelu::db::SqlQuery q(fx.db());
    q.run("SELECT USE_YN, FN_ZA010MS_04(TEL_NO), REMARKS, ACCEPT_DATE, SEASON_SALE_AMT FROM KG220MS "
          "WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '90007' AND USE_YN <> 'N'");
    if (q.next()) {
      int c = 0;
      for (const char* f : {"USE_YN", "TEL_NO", "REMARKS", "ACCEPT_DATE", "SEASON_SALE_AMT"})
        s[QStringLiteral("R.") + QString::fromLatin1(f)] = q.str(c++).trimmed();
    }
    q.run("SELECT PAY_SEQ, SALE_YN, SALE_AMT, IPGUM_AMT, ACCEPT_DATE FROM KG210MS "
          "WHERE SEASON_YEAR = '2026' AND ACCEPT_NO = '90007' AND SALE_YN <> 'N'");
    while (q.next()) {
      const QString line = QStringLiteral("L") + q.str(0) + '.';
      int c = 1;
      for (const char* f : {"SALE_YN", "SALE_AMT", "IPGUM_AMT", "ACCEPT_DATE"})
        s[line + QString::fromLatin1(f)] = q.str(c++).trimmed();
    }
    q.run("SELECT SALE_AMT, REMARKS FROM KE030MS WHERE SEQ_NO = 1");
    if (q.next()) {
      s["E.SALE_AMT"] = q.str(0);
      s["E.REMARKS"] = q.str(1).trimmed();
    }
    q.run("SELECT FN_ZA010MS_04(TEL_NO), DATE_TO, REMARKS, TRUST_YN FROM KB010MS WHERE MEMBER_NO = '0012345678'");
    if (q.next()) {
      int c = 0;
      for (const char* f : {"TEL_NO", "DATE_TO", "REMARKS", "TRUST_YN"})
        s[QStringLiteral("C.") + QString::fromLatin1(f)] = q.str(c++).trimmed();
    }
    q.run("SELECT IPGUM_AMT, COMMISSION FROM KA030MS WHERE SALE_DATE = '20261201' AND CARD_COMPANY_CODE = '01'");
    if (q.next()) {
      s["D.IPGUM_AMT"] = q.str(0);
      s["D.COMMISSION"] = q.str(1);
    }
    q.run("SELECT UPJANG_CODE, CLOSE_YN FROM KE020MS WHERE SALE_DATE = :D", {{"D", Yesterday()}});
    while (q.next()) s[QStringLiteral("K") + q.str(0) + QStringLiteral(".CLOSE_YN")] = q.str(1);
    q.run("SELECT APPLICANT_NAME, FN_ZA010MS_04(TEL_NO), SEASON_TICKET_NO FROM KG020MS "
          "WHERE SEASON_YEAR = '2031' AND ACCEPT_NO = '00001'");
    if (q.next()) {
      int c = 0;
      for (const char* f : {"APPLICANT_NAME", "TEL_NO", "SEASON_TICKET_NO"})
        s[QStringLiteral("G.") + QString::fromLatin1(f)] = q.str(c++).trimmed();
    }
    q.run("SELECT RECEIVE_DATE, RECEIVE_NAME FROM KG015MS WHERE FRESERVENO = '000301'");
    if (q.next()) {
      s["P.RECEIVE_DATE"] = q.str(0).trimmed();
      s["P.RECEIVE_NAME"] = q.str(1).trimmed();
    }
    return s;
  }

  void Close(View& v) {
    v.form.reset();
    v.open = false;
    v.edits.clear();
    v.follows.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T>
  T* Show(View& v, T* form) {
    v.form.reset(form);
    form->resize(1024, 768);
    form->show();
    Activate(v);
    return form;
  }
  // The desk's screen is the one the clerk works in: keys go to its focus.
  static void Activate(View& v) {
    QApplication::setActiveWindow(v.form.get());
    QCoreApplication::processEvents();
  }

  // The desk's screen searched anew; false when it found nothing to edit.
  bool Read(View& v, Kind screen, const QString& code = {}) {
    Close(v);
    v.screen = screen;
    if (screen == Kind::ReadAmounts) {
      auto* f = Show(v, static_cast<TfrmKGI300*>(ScreenFactory::createProgram("KGI300")));
      f->edt_AcceptNo->setText("90007");
      f->bbtSearch->click();
      v.open = f->rgrGrid->rowCount() > 0;
    } else if (screen == Kind::ReadCredit) {
      auto* f = Show(v, static_cast<TfrmKBI050*>(ScreenFactory::createProgram("KBI050")));
      f->bbtSearch->click();
      v.open = f->rgrGrid->rowCount() > 0 && f->edtMemberNo1->text() == "0012345678";
    } else if (screen == Kind::ReadDeposit) {
      auto* f = Show(v, CreateForm<TfrmKAI040>());
      f->med_sale_date_from->setText("20261201");
      f->med_sale_date_to->setText("20261201");
      f->edt_card_company_code->setText("01");
      f->bbtSearch->click();
      v.open = f->rgrGrid1->rowCount() > 0;
    } else if (screen == Kind::ReadClose) {
      auto* f = Show(v, static_cast<TfrmKEI010*>(ScreenFactory::createProgram("KEI010")));
      f->medSaleDate->setText(Yesterday());
      f->bbtSearch->click();
      v.open = f->rgrMaechul->rowCount() > 0;
    } else if (screen == Kind::ReadDelete || screen == Kind::ReadCorrect) {
      const bool deleting = screen == Kind::ReadDelete;
      auto* f = Show(v, static_cast<TReceptionLedgerForm*>(ScreenFactory::createProgram(deleting ? "KGI030" : "KGI035")));
      f->medAcceptFrom->setText("20311201");
      f->medAcceptTo->setText("20311231");
      f->edtIpgumNo->setText(deleting ? "20317" : "20316131000001");
      f->bbtSearch->click();
      v.open = f->rgrGrid->rowCount() > 0 && f->rgrGrid->rowStatus(0) != zelu::grid::TEditStatus::Inserted;
    } else if (screen == Kind::ReadPayer) {
      auto* f = Show(v, static_cast<TfrmKGS077*>(ScreenFactory::createProgram("KGS077")));
      f->medAcceptDateFrom->setText("20261201");
      f->medAcceptDateTo->setText("20261214");
      const qsizetype shown = fx.messages.boxes().size();
      f->bbtSearch->click();
      v.searchSays = fx.messages.boxes().size() > shown ? fx.messages.boxes()[shown].text : QString();
      // The list holds the demo's applications too: the clerk picks the seeded one.
      for (int r = 0; r < f->cdsQuery.rowCount(); ++r)
        if (f->cdsQuery.text(r, "FRESERVENO") == "000301") v.open = f->rgrGrid->setCurrentCell(r, 0);
    } else if (screen == Kind::ReadEntry) {
      auto* f = Show(v, CreateForm<TfrmKEI020>());
      f->edtUpjangCode->setText("1001");
      f->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
      f->edtPayCode->setText("110");
      f->wlbPayCodeName->setText(QStringLiteral("현금"));
      f->bbtSearch->click();
      v.open = f->rgrGrid->rowCount() > 0;
    } else {
      auto* f = Show(v, static_cast<TfrmKGI160*>(ScreenFactory::createProgram("KGI160")));
      f->edtSelect->setText(code.isEmpty() ? (screen == Kind::Read10 ? "10" : "15") : code);
      f->wlbSelectName->setText(QStringLiteral("변경"));
      f->edt_AppName->setFocus();
      zelu::test::typeText(f->edt_AppName, QStringLiteral("박해지"));
      QTest::keyClick(f->edt_AppName, Qt::Key_F3);
      v.open = f->edt_AcceptNo->text() == "90007";
    }
    v.read = Stored();
    // The delete takes every field of the row, edited or not: none may have changed since.
    if (screen == Kind::ReadDelete && v.open)
      for (const QString& field : v.read.keys())
        if (field.startsWith("G.")) v.edits[field] = QString();
    return v.open;
  }

  // Types into a field as the clerk does: the old text selected and typed over, then left.
  static void TypeOver(QWidget* field, const QString& text, QWidget* next) {
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    zelu::test::typeText(field, text);
    next->setFocus(Qt::OtherFocusReason);
  }
  static void TypeCell(zelu::grid::Grid* g, int row, int col, const QString& text) {
    if (!g->setCurrentCell(row, col)) return;
    QTableView* view = g->view();
    const QRect rect = view->visualRect(g->gridModel()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == view) return;
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // A deposit cell as the office types it: a digit opens the editor, the text replaces it.
  static void TypeDepositCell(zelu::grid::Grid* grid, int col, const QString& text) {
    if (!grid->setCurrentCell(0, col)) return;
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), '0');
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : grid->view()->findChildren<QLineEdit*>())
      if (e->isVisible()) edit = e;
    if (!edit) return;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  }

  // One edit of what the desk shows, by arg: which field and which value. Returns what it did
  // ("" when the field takes no edit now).
  QString Edit(View& v, int arg) {
    if (!v.open) return {};
    Activate(v);
    const int value = arg % 4;
    if (v.screen == Kind::Read10 || v.screen == Kind::Read15) {
      auto* f = static_cast<TfrmKGI160*>(v.form.get());
      const bool remarks = arg / 4 % 2 == 0;
      if (remarks) {
        if (!f->meoRemarks->isEnabled() || f->meoRemarks->isReadOnly()) return {};
        const QString text = QStringLiteral("메모%1").arg(value);
        TypeOver(f->meoRemarks, text, f->edt_AppName);
        v.edits["R.REMARKS"] = text;
        return "remarks";
      }
      if (v.screen == Kind::Read10) {
        if (!f->edtTelNo->isEnabled() || f->edtTelNo->isReadOnly()) return {};
        TypeOver(f->edtTelNo, kTels[value], f->edt_AppName);
        v.edits["R.TEL_NO"] = kTels[value];
        return "telephone";
      }
      if (!f->medAcceptDate->isEnabled() || f->medAcceptDate->isReadOnly()) return {};
      zelu::test::typeDate(f->medAcceptDate, kDates[value]);
      f->edt_AppName->setFocus(Qt::OtherFocusReason);
      v.edits["R.ACCEPT_DATE"] = kDates[value];
      for (const QString& field : v.read.keys())
        if (field.startsWith('L') && field.endsWith(".ACCEPT_DATE")) v.follows << field;
      return "reception date";
    }
    if (v.screen == Kind::ReadAmounts) {
      auto* f = static_cast<TfrmKGI300*>(v.form.get());
      const int seq = arg / 4 % 2 + 1;
      for (int r = 0; r < f->rgrGrid->rowCount(); ++r)
        if (f->rgrGrid->cell(r, 1) == "Y" && f->rgrGrid->cell(r, 4).toInt() == seq) {
          TypeCell(f->rgrGrid, r, 5, QString::number(kAmounts[value]));
          v.edits[QStringLiteral("L%1.SALE_AMT").arg(seq)] = QString::number(kAmounts[value]);
          v.follows << "R.SEASON_SALE_AMT";
          return "line amount";
        }
      return {};
    }
    if (v.screen == Kind::ReadCredit) {
      auto* f = static_cast<TfrmKBI050*>(v.form.get());
      switch (arg / 4 % 3) {
        case 0:
          TypeOver(f->edtTelNo, kTels[value], f->edtRemarks);
          v.edits["C.TEL_NO"] = kTels[value];
          return "credit telephone";
        case 1:
          zelu::test::typeDate(f->medDateTo, "2027" + kDates[value].mid(4));  // a year on
          f->edtRemarks->setFocus(Qt::OtherFocusReason);
          v.edits["C.DATE_TO"] = f->medDateTo->Text();
          return "credit period";
        default:
          TypeOver(f->edtRemarks, QStringLiteral("외상%1").arg(value), f->edtTelNo);
          v.edits["C.REMARKS"] = QStringLiteral("외상%1").arg(value);
          return "credit remarks";
      }
    }
    if (v.screen == Kind::ReadClose) {
      auto* f = static_cast<TfrmKEI010*>(v.form.get());
      const QString place = arg / 4 % 2 == 0 ? "1001" : "2001";
      for (int r = 0; r < f->rgrMaechul->rowCount(); ++r)
        if (f->rgrMaechul->cell(r, 0) == place) {
          f->rgrMaechul->setCurrentCell(r, 4);
          f->rgrMaechul->view()->setFocus();
          QTest::keyClick(f->rgrMaechul->view(), Qt::Key_Space);
          v.edits["K" + place + ".CLOSE_YN"] = f->rgrMaechul->cell(r, 4);
          return "close flag";
        }
      return {};
    }
    if (v.screen == Kind::ReadDelete) return "reception to delete";
    if (v.screen == Kind::ReadCorrect) {
      auto* f = static_cast<TReceptionLedgerForm*>(v.form.get());
      f->edtTelNo->setFocus(Qt::OtherFocusReason);
      f->edtTelNo->setText(kTels[value]);
      f->edtExit(f->edtTelNo);
      v.edits["G.TEL_NO"] = kTels[value];
      return "earlier telephone";
    }
    if (v.screen == Kind::ReadPayer) {
      auto* f = static_cast<TfrmKGS077*>(v.form.get());
      if (arg / 4 % 2 == 0) {
        f->edt_name->setText(kPayers[value]);
        v.edits["P.RECEIVE_NAME"] = kPayers[value];
        return "payer";
      }
      f->edt_date->setText(kDates[value]);
      v.edits["P.RECEIVE_DATE"] = kDates[value];
      return "transfer date";
    }
    if (v.screen == Kind::ReadDeposit) {
      auto* f = static_cast<TfrmKAI040*>(v.form.get());
      const bool commission = arg / 4 % 2 == 1;
      const QString amount = QString::number(commission ? 1000 + 500 * (value + 1) : 60000 + 5000 * (value + 1));
      TypeDepositCell(f->rgrGrid1, commission ? 2 : 1, amount);
      v.edits[commission ? "D.COMMISSION" : "D.IPGUM_AMT"] = amount;
      return commission ? "deposit commission" : "deposit amount";
    }
    auto* f = static_cast<TfrmKEI020*>(v.form.get());
    if (arg / 4 % 2 == 0) {
      const QString text = QStringLiteral("고침%1").arg(value);
      TypeOver(f->amounts.edtRemarks, text, f->amounts.wneSaleAmt);
      v.edits["E.REMARKS"] = text;
      return "entry remarks";
    }
    const QString amount = QString::number(11000 + 1000 * value);
    TypeOver(f->amounts.wneSaleAmt, amount, f->amounts.edtRemarks);
    v.edits["E.SALE_AMT"] = amount;
    return "entry amount";
  }

  // Presses the save of what the desk shows; true when the screen said it saved.
  bool Save(View& v) {
    Activate(v);
    if (v.screen == Kind::ReadAmounts) {
      auto* f = static_cast<TfrmKGI300*>(v.form.get());
      f->bbtSave->click();
      return f->Message() == kSaved;
    }
    if (v.screen == Kind::ReadEntry) {
      auto* f = static_cast<TfrmKEI020*>(v.form.get());
      f->bbtSave->click();
      return f->Message() == kSaved;
    }
    if (v.screen == Kind::ReadDeposit) {
      auto* f = static_cast<TfrmKAI040*>(v.form.get());
      f->bbtSave->click();
      return f->Message() == kSaved;
    }
    const qsizetype shown = fx.messages.boxes().size();
    const auto boxesSince = [&] {
      QStringList texts;
      for (qsizetype i = shown; i < fx.messages.boxes().size(); ++i) texts << fx.messages.boxes()[i].text;
      return texts;
    };
    if (v.screen == Kind::ReadClose) {
      static_cast<TfrmKEI010*>(v.form.get())->bbtSave->click();
      return boxesSince() == QStringList{QStringLiteral("'영업장 마감저장' 작업을 진행하시겠습니까?")};
    }
    if (v.screen == Kind::ReadDelete) {
      auto* f = static_cast<TReceptionLedgerForm*>(v.form.get());
      f->bbtSave->click();
      return f->Message() == QStringLiteral("자료를 삭제했습니다.");
    }
    if (v.screen == Kind::ReadCorrect) {
      static_cast<TReceptionLedgerForm*>(v.form.get())->bbtSave->click();
      return boxesSince() == QStringList{QStringLiteral("데이타를 저장하시겠습니까?"),
                                         QStringLiteral("회원:60, 비회원:61로 시즌권번호 부여 확인")};
    }
    if (v.screen == Kind::ReadPayer) {
      static_cast<TfrmKGS077*>(v.form.get())->btnSave->click();
      const QStringList said = boxesSince();
      return (said.isEmpty() ? QString() : said.first()) == v.searchSays;
    }
    if (v.screen == Kind::ReadCredit) {
      static_cast<TfrmKBI050*>(v.form.get())->bbtSave->click();
      return fx.messages.lastText() == QStringLiteral("자료를 정상적으로 변경했습니다.");
    }
    auto* f = static_cast<TfrmKGI160*>(v.form.get());
    QTest::mouseClick(f->bbtipgum, Qt::LeftButton);
    return fx.messages.lastText() == kDone;
  }

  static QString ScreenName(Kind screen) {
    static const char* const names[] = {"code 10", "code 15",     "amounts",           "entry",
                                        "credit customer", "deposit", "close flags", "reception delete",
                                        "reception correction", "payer"};
    return QString::fromLatin1(names[int(screen)]);
  }

  // Runs the sequence from the seeded rows; the first broken rule, or "".
  QString Run(const Sequence& sequence, QMap<QString, int>* reach = nullptr) {
    const std::vector<Op>& ops = sequence.ops;
    for (View& v : views) Close(v);
    Seed();
    for (size_t i = 0; i < ops.size(); ++i) {
      const Op& op = ops[i];
      View& v = views[op.desk];
      const Kind kind = Kind(op.kind);
      const AtDesk at(desks[op.desk], desks[0]);
      fx.messages.clear();
      const int inTransactionBefore = fx.messages.boxesInTransaction();
      const Snapshot before = Stored();
      const QString step = QStringLiteral("step %1 (desk %2): ").arg(i).arg(op.desk);
      QString what;
      bool acts = false, said = false;
      QSet<QString> mayChange;
      QMap<QString, QString> mustStore;
      Snapshot read;
      // An edit or a save on a desk that shows nothing searches first: the screen by arg.
      // The screen it searches then: mostly the one the other desk shows, else one of the
      // sequence's two.
      const View& other = views[1 - op.desk];
      const Kind searchFirst = op.arg % 4 < 2 && other.open ? other.screen : Kind(sequence.focus[op.arg % 2]);
      // An edit or a save on a desk that shows nothing is a search and an edit.
      const Kind acted = kind == Kind::Save && !v.open ? Kind::Edit : kind;
      if (acted == Kind::Edit && !v.open) Read(v, searchFirst);
      switch (acted) {
        case Kind::Read10:
        case Kind::Read15:
        case Kind::ReadAmounts:
        case Kind::ReadEntry:
        case Kind::ReadCredit:
        case Kind::ReadDeposit:
        case Kind::ReadClose:
        case Kind::ReadDelete:
        case Kind::ReadCorrect:
        case Kind::ReadPayer:
          what = (Read(v, acted) ? "search on " : "search found nothing on ") + ScreenName(acted);
          break;
        case Kind::Edit:
          what = Edit(v, op.arg / 4);
          if (what.isEmpty()) what = "no edit";
          break;
        case Kind::Save:
          acts = true;
          what = QStringLiteral("save of %1 on ").arg(QStringList(v.edits.keys()).join(',')) + ScreenName(v.screen);
          said = Save(v);
          mustStore = v.edits;
          mayChange = v.follows;
          read = v.read;
          Close(v);
          break;
        case Kind::Cancel:
        case Kind::Suspend:
        case Kind::Resume: {
          const QString code = kind == Kind::Cancel ? "30" : kind == Kind::Suspend ? "80" : "85";
          if (!Read(v, Kind::Read10, code)) {
            what = "no reception to change";
            break;
          }
          acts = true;
          what = "code " + code;
          read = v.read;
          said = Save(v);
          for (const QString& field : before.keys())
            if (field == "R.USE_YN" || field.endsWith(".SALE_YN")) mayChange << field;
          Close(v);
          break;
        }
      }
      if (reach) {
        (*reach)[(acts && what.startsWith("save") ? "save on " + ScreenName(v.screen) : what) +
                 (acts ? (said ? " (done)" : " (refused)") : "")]++;
        if (acts && said && read.value("R.USE_YN") != "Y") (*reach)["done on a reception not in use"]++;
        if (acts && read != before) (*reach)[QStringLiteral("saved after another desk's change") + (said ? " (done)" : " (refused)")]++;
      }
      const QString broken = Check(before, Stored(), acts, said, read, mustStore, mayChange);
      if (!broken.isEmpty()) return step + what + ": " + broken + " [said: " + fx.messages.lastText() + "]";
      if (fx.messages.boxesInTransaction() != inTransactionBefore) return step + what + ": a message box opened in a transaction";
    }
    return {};
  }

  // The rules of a step.
  static QString Check(const Snapshot& before, const Snapshot& after, bool acts, bool said, const Snapshot& read,
                       const QMap<QString, QString>& mustStore, const QSet<QString>& mayChange) {
    if (!acts) return after == before ? QString() : QStringLiteral("rows changed without a save");
    QStringList changed;
    QSet<QString> fields(before.keyBegin(), before.keyEnd());
    for (auto it = after.keyBegin(); it != after.keyEnd(); ++it) fields << *it;
    for (const QString& f : fields)
      if (before.value(f) != after.value(f)) changed << f;
    changed.sort();
    if (!said)
      return changed.isEmpty() ? QString() : "refused, yet changed " + changed.join(',');
    for (const QString& f : changed)
      if (!mustStore.contains(f) && !mayChange.contains(f))
        return QStringLiteral("changed %1 it was not asked to (%2 -> %3; read %4)")
            .arg(f, before.value(f), after.value(f), read.value(f));
    for (auto it = mustStore.begin(); it != mustStore.end(); ++it) {
      if (after.value(it.key()) != it.value())
        return QStringLiteral("said saved, but %1 holds %2, not %3").arg(it.key(), after.value(it.key()), it.value());
      if (before.value(it.key()) != read.value(it.key()))
        return QStringLiteral("saved %1 over another desk's %2 (read %3)")
            .arg(it.key(), before.value(it.key()), read.value(it.key()));
    }
    if (!mustStore.isEmpty() && read.value("R.USE_YN") != before.value("R.USE_YN") &&
        !QStringList(mustStore.keys()).filter(QRegularExpression("^[RL]")).isEmpty())
      return QStringLiteral("saved the reception after its state changed from %1 to %2")
          .arg(read.value("R.USE_YN"), before.value("R.USE_YN"));
    return {};
  }

  zelu::test::SeasonDataModule fx;
  std::unique_ptr<TfrmZZD000> second;
  std::array<TfrmZZD000*, 2> desks{};
  std::array<View, 2> views;
};

// The default run: a fixed seed and 150 sequences of up to 16 steps. ZELU_PROPERTY_RUNS sets
// the number of sequences of a longer run; RC_PARAMS given by the environment is used as it
// stands.
constexpr int kDefaultSequences = 150;
constexpr int kMaxLength = 16;

void ConfigureRapidCheck() {
  if (qEnvironmentVariableIsSet("RC_PARAMS")) return;
  const int runs = qEnvironmentVariableIntValue("ZELU_PROPERTY_RUNS");
  qputenv("RC_PARAMS", QStringLiteral("seed=7920261216 max_success=%1 max_size=%2 verbose_progress=0")
                           .arg(runs > 0 ? runs : kDefaultSequences)
                           .arg(kMaxLength)
                           .toLatin1());
}

TEST_P(TwoDeskProperty, NoSaveUndoesAnotherDesksWorkOrClaimsWhatItDidNotWrite) {
  ConfigureRapidCheck();
  QMap<QString, int> reach;
  rc::detail::checkGTest([&] {
    Sequence sequence;
    // The reception's screens, code 10's most, more often than the office's; half the
    // sequences keep both desks on one screen, so that every screen meets the other desk's saves.
    for (int& screen : sequence.focus)
      screen = *rc::gen::map(rc::Arbitrary<Op>::Uniform(0, 14),
                             [](int d) { return std::array{0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9}[d]; });
    if (*rc::Arbitrary<Op>::Uniform(0, 2) == 0) sequence.focus[1] = sequence.focus[0];
    sequence.ops = *rc::gen::resize(kMaxLength, rc::gen::arbitrary<std::vector<Op>>());
    const QString broken = Run(sequence, &reach);
    if (!broken.isEmpty()) {
      RC_LOG() << Describe(sequence) << '\n' << broken.toStdString() << '\n';
      RC_FAIL("a save broke a rule");
    }
  });
  std::cout << "What the steps met:\n";
  for (auto it = reach.begin(); it != reach.end(); ++it) std::cout << "  " << it.value() << "x " << it.key().toStdString() << '\n';
  if (HasFailure()) return;
  // Every save is met done and refused; saves meet another desk's change since their search.
  for (const char* what : {"save on code 10 (done)", "save on code 10 (refused)", "save on code 15 (done)",
                           "save on code 15 (refused)", "save on amounts (done)", "save on amounts (refused)",
                           "save on entry (done)", "save on entry (refused)", "save on credit customer (done)",
                           "save on credit customer (refused)", "save on deposit (done)",
                           "save on close flags (done)", "save on close flags (refused)",
                           "save on reception delete (done)", "save on reception correction (done)",
                           "save on payer (done)", "save on payer (refused)",
                           "code 30 (done)", "code 80 (done)",
                           "code 85 (done)", "saved after another desk's change (done)",
                           "saved after another desk's change (refused)"})
    EXPECT_GT(reach.value(QString::fromLatin1(what)), 0) << what;
}

// The shrunk sequences the property found, replayed as they are; each failed before saves
// compared the row with what they had read. Desk 1 edits one field and saves; desk 0, which
// searched before that save, edits another field of the same row and saves: its save wrote
// desk 1's field back to what it had read, and said it saved.
const std::vector<Sequence> kFoundSequences = {
    {{0, 0}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Read10), 0}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{0, 0}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{1, 1}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{2, 2}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{4, 4}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{5, 5}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    // The amount correction after another desk cancelled the reception: nothing written, and
    // it said it saved.
    {{2, 2}, {{0, int(Kind::Edit), 0}, {1, int(Kind::Cancel), 0}, {0, int(Kind::Save), 0}}},
    // The office's close flags and a bank application's payer, as the first ones: the later save
    // wrote back the other place's flag, or the payer, the other desk had saved.
    {{6, 6}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    {{9, 9}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 20}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
    // A reception corrected at one desk, then deleted at the other from its older search.
    {{8, 7}, {{1, int(Kind::Edit), 0}, {0, int(Kind::Edit), 3}, {1, int(Kind::Save), 0}, {0, int(Kind::Save), 0}}},
};

TEST_P(TwoDeskProperty, FoundSequencesKeepEachDesksWork) {
  for (const Sequence& sequence : kFoundSequences) EXPECT_EQ(Run(sequence).toStdString(), "") << Describe(sequence);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoDeskProperty, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return zelu::test::backendName(info.param); });

}  // namespace
