#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "accounting/closing/kei020.h"
#include "accounting/closing/kei020_procs.h"
#include "accounting/closing/kei030.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/createform.h"
#include "shell/kah030.h"
#include "shell/kxh010.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "tests/shell/datamodule_fixture.h"

namespace zelu::accounting {
void RegisterEntryScreens();
}  // namespace zelu::accounting

using zelu::test::TestBackend;

namespace {

// The calls of the procedures as they arrived: "AEDITSTATUS|ASEQ_NO".
std::vector<QString>& Calls() {
  static std::vector<QString> calls;
  return calls;
}

struct Entry {
  const char* name;
  bool adjustment;   // TfrmKEI030 instead of TfrmKEI020
  qint64 sale, net, vat, excise;
  const char* remarks;
  const char* refusal;  // empty: stored
};

// Each row is entered into the new row an empty search opens, then saved.
const Entry kEntries[] = {
    {"NegativeBalanced", false, -5000, -4545, -455, 0, "환불 정정", ""},
    {"PartsShortRefused", false, 10000, 9000, 999, 0, "부족", "판매금액을 확인해 주십시요."},
    {"PartsShortAdjusted", true, 10000, 9000, 999, 0, "조정", ""},
    {"ZeroRefused", false, 0, 0, 0, 0, "영", "판매금액을(를) 정확히 입력하십시오."},
    {"NoRemarkRefused", false, 1000, 1000, 0, 0, "", "참고사항을(를) 정확히 입력하십시오."},
    {"NoRemarkAdjustmentRefused", true, 1000, 1000, 0, 0, "", "참고사항을(를) 정확히 입력하십시오."},
    {"ExciseStored", false, 1210, 1000, 110, 100, "특소세", ""},
};

class EntryScreens : public ::testing::TestWithParam<TestBackend> {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    fx = std::make_unique<zelu::test::DataModuleFixture>(GetParam());
    ZELU_REQUIRE_DB(fx->testDb());
    ASSERT_TRUE(fx->available());
    fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')");
    zelu::accounting::RegisterEntryScreens();
    for (const char* proc : {"PR_KEI020_01", "PR_KEI030_01"}) {
      auto real = zelu::db::ProcRegistry::find(QString::fromLatin1(proc));
      ASSERT_TRUE(real);
      zelu::db::ProcRegistry::add(QString::fromLatin1(proc), {}, [real](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
        Calls().push_back(p.value("AEDITSTATUS") + "|" + p.value("ASEQ_NO"));
        real(db, p);
      });
    }
    Calls().clear();
  }
  void TearDown() override {
    zelu::accounting::RegisterEntryScreens();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fx.reset();
  }

  // Opens a screen with the search panel filled as its lookups fill it, and searches.
  template <class T>
  std::unique_ptr<T> Searched() {
    std::unique_ptr<T> form(CreateForm<T>());
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtUpjangCode->setText("1001");
    form->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
    if constexpr (std::is_same_v<T, TfrmKEI020>) {
      form->edtPayCode->setText("110");
      form->wlbPayCodeName->setText(QStringLiteral("현금"));
    }
    form->bbtSearch->click();
    return form;
  }
  static void Fill(const TSalesAmountPanel& p, qint64 sale, qint64 net, qint64 vat, qint64 excise, const QString& remarks) {
    p.wneSaleAmt->setValue(sale);
    p.wneNetAmt->setValue(net);
    p.wneVatAmt->setValue(vat);
    p.wneExciseAmt->setValue(excise);
    p.edtRemarks->setText(remarks);
  }
  QStringList Stored(const QString& table) {
    zelu::db::SqlQuery q(fx->db());
    q.run(QStringLiteral("SELECT SEQ_NO, SALE_AMT, NET_AMT, VAT_AMT, EXCISE_AMT, REMARKS, I_EMP_NO, U_EMP_NO FROM %1 "
                         "WHERE UPJANG_CODE = '1001' AND SALE_DATE = :D ORDER BY SEQ_NO").arg(table),
          {{"D", AddDaysToDateText(GetTodayText(), table == "KE030MS" ? -1 : 0)}});
    QStringList rows;
    while (q.next())
      rows << QStringList{q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5), q.str(6), q.str(7)}.join(' ');
    return rows;
  }
  QStringList Boxes() const {
    QStringList out;
    for (const auto& b : fx->messages.boxes())
      if (b.kind != zelu::MessageService::Kind::Question) out << b.text;
    return out;
  }
  template <class T>
  void EnterAndSave(const Entry& e) {
    auto form = Searched<T>();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1) << Boxes().join("/").toStdString();  // the empty search opened a new row
    Fill(form->amounts, e.sale, e.net, e.vat, e.excise, QString::fromUtf8(e.remarks));
    form->bbtSave->click();
    const QString table = e.adjustment ? "KE040MS" : "KE030MS";
    if (*e.refusal) {
      EXPECT_EQ(Boxes(), QStringList{QString::fromUtf8(e.refusal)});
      EXPECT_TRUE(Stored(table).isEmpty());
      EXPECT_TRUE(Calls().empty());
      return;
    }
    EXPECT_EQ(Boxes(), QStringList{});
    const QString row = QStringList{"1", QString::number(e.sale), QString::number(e.net), QString::number(e.vat),
                                    QString::number(e.excise), QString::fromUtf8(e.remarks), "DEMO01", "DEMO01"}
                            .join(' ');
    EXPECT_EQ(Stored(table), QStringList{row});
    EXPECT_EQ(Calls(), std::vector<QString>{"2|"});
    // A new search shows the row again, the excise under 특소세.
    auto again = Searched<T>();
    ASSERT_EQ(again->rgrGrid->rowCount(), 1);
    EXPECT_EQ(again->amounts.wneExciseAmt->Value(), e.excise);
    EXPECT_EQ(again->rgrGrid->cell(0, 9), QString::number(e.excise));
    EXPECT_EQ(again->rgrGrid->cell(0, 13), "1");
  }

  // A new row saved, then corrected twice before any new search: each correction is written to
  // the stored row, under the number the save gave it.
  template <class T>
  void SaveThenCorrect(const QString& table) {
    fx->messages.clear();
    Calls().clear();
    auto form = Searched<T>();
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    Fill(form->amounts, 1000, 1000, 0, 0, QStringLiteral("처음"));
    form->bbtSave->click();
    EXPECT_EQ(Boxes(), QStringList{});
    EXPECT_EQ(form->rgrGrid->cell(0, 13), "1");  // the number the save gave the row
    Fill(form->amounts, 2000, 2000, 0, 0, QStringLiteral("고침"));
    form->bbtSave->click();
    Fill(form->amounts, 3000, 2700, 300, 0, QStringLiteral("또 고침"));
    form->bbtSave->click();
    EXPECT_EQ(Boxes(), QStringList{});
    EXPECT_EQ(Stored(table), QStringList{"1 3000 2700 300 0 또 고침 DEMO01 DEMO01"});
    EXPECT_EQ(Calls(), (std::vector<QString>{"2|", "1|1", "1|1"}));
  }

  std::unique_ptr<zelu::test::DataModuleFixture> fx;
};

// Presses a key in a field and answers the popup it opens with Escape; the popup's class.
QString PopupOfKey(QWidget* field, int key) {
  QString opened;
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, &opened] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    opened = QString::fromLatin1(dialog->metaObject()->className());
    dialog->reject();
  });
  timer->start();
  field->setFocus();
  QTest::keyClick(field, static_cast<Qt::Key>(key));
  if (!opened.isEmpty()) return opened;
  timer->stop();
  timer->deleteLater();
  return {};
}

}  // namespace

TEST_P(EntryScreens, EachEntryIsStoredOrRefusedWithItsMessage) {
  for (const Entry& e : kEntries) {
    SCOPED_TRACE(e.name);
    fx->exec("DELETE FROM KE030MS");
    fx->exec("DELETE FROM KE040MS");
    fx->messages.clear();
    Calls().clear();
    if (e.adjustment) EnterAndSave<TfrmKEI030>(e);
    else EnterAndSave<TfrmKEI020>(e);
  }
}

// A row that does not add up is refused at save even when another row is current; it becomes
// the current row and nothing is saved. A changed row is updated by its key.
TEST_P(EntryScreens, SumCheckCoversEveryRowAndAChangedRowKeepsItsNumber) {
  auto form = Searched<TfrmKEI020>();
  Fill(form->amounts, 10000, 9000, 999, 0, QStringLiteral("첫째"));
  form->bbtAdd->click();
  ASSERT_EQ(form->rgrGrid->rowCount(), 2);
  Fill(form->amounts, 2000, 2000, 0, 0, QStringLiteral("둘째"));
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{QStringLiteral("판매금액을 확인해 주십시요.")});
  EXPECT_EQ(form->rgrGrid->currentRow(), 0);
  EXPECT_TRUE(Stored("KE030MS").isEmpty());
  fx->messages.clear();

  EXPECT_EQ(form->amounts.wneSaleAmt->Value(), 10000);  // the panel shows the refused row
  form->amounts.wneTipAmt->setValue(1);                 // 봉사료 1 makes it add up
  form->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{});
  EXPECT_EQ(Stored("KE030MS"), (QStringList{"1 10000 9000 999 0 첫째 DEMO01 DEMO01", "2 2000 2000 0 0 둘째 DEMO01 DEMO01"}));

  auto again = Searched<TfrmKEI020>();
  ASSERT_EQ(again->rgrGrid->rowCount(), 2);
  again->rgrGrid->setCurrentCell(1, 0);
  Calls().clear();
  Fill(again->amounts, 3000, 3000, 0, 0, QStringLiteral("둘째 고침"));
  again->bbtSave->click();
  EXPECT_EQ(Boxes(), QStringList{});
  EXPECT_EQ(Calls(), std::vector<QString>{"1|2"});  // the row is written once, as it is last
  EXPECT_EQ(Stored("KE030MS"), (QStringList{"1 10000 9000 999 0 첫째 DEMO01 DEMO01", "2 3000 3000 0 0 둘째 고침 DEMO01 DEMO01"}));
}

TEST_P(EntryScreens, ARowCorrectedRightAfterItsSaveIsWrittenUnderItsNumber) {
  {
    SCOPED_TRACE("KEI020");
    SaveThenCorrect<TfrmKEI020>("KE030MS");
  }
  {
    SCOPED_TRACE("KEI030");
    SaveThenCorrect<TfrmKEI030>("KE040MS");
  }
}

// A place (or pay code) searched while it named its row and gone by the save is refused before
// the save asks, by the writer's own check, with the writer's words; nothing is called or stored.
TEST_P(EntryScreens, SaveRefusesAPlaceOrPayCodeNoLongerOnItsListWithTheWritersCheck) {
  const struct {
    const char* name;
    bool adjustment;
    const char* removed;
    const char* refusal;
  } cases[] = {
      {"PlaceGone", false, "DELETE FROM JA010MS", "영업장이(가) 등록되지 않은 코드입니다 (1001)."},
      {"PlaceGoneFromAdjustment", true, "DELETE FROM JA010MS", "영업장이(가) 등록되지 않은 코드입니다 (1001)."},
      {"PayCodeGone", false, "DELETE FROM ZX010MS WHERE HEAD = 'Z0016'", "입금방법이(가) 등록되지 않은 코드입니다 (110)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx->exec("DELETE FROM JA010MS");
    fx->exec("DELETE FROM ZX010MS");
    fx->exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE, USE_YN) VALUES ('1001', '리조트 프런트', '10', 'Y')");
    fx->exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0016', '110', '현금')");
    fx->messages.clear();
    Calls().clear();
    std::unique_ptr<TfrmKZI020> form;
    TSalesAmountPanel* amounts = nullptr;
    if (c.adjustment) {
      auto f = Searched<TfrmKEI030>();
      amounts = &f->amounts;
      form = std::move(f);
    } else {
      auto f = Searched<TfrmKEI020>();
      amounts = &f->amounts;
      form = std::move(f);
    }
    ASSERT_EQ(form->rgrGrid->rowCount(), 1) << Boxes().join("/").toStdString();
    fx->exec(c.removed);
    Fill(*amounts, 1000, 1000, 0, 0, QStringLiteral("추가"));
    form->bbtSave->click();
    EXPECT_EQ(Boxes(), QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Stored(c.adjustment ? "KE040MS" : "KE030MS").isEmpty());
  }
}

// The search refuses a date the database would not take and codes not chosen by their lookups.
TEST_P(EntryScreens, SearchRefusals) {
  struct Case {
    const char* date;
    const char* upjang;
    const char* upjangName;
    QStringList boxes;
  };
  const Case cases[] = {
      {"20261341", "1001", "리조트 프런트", {"일자가 잘못되었습니다.", "* 영업일자을(를) 정확히 입력하십시오."}},
      {"", "1001", "리조트 프런트", {"* 영업일자을(를) 정확히 입력하십시오."}},
      {nullptr, "1001", "", {"* 영업장을(를) 정확히 입력하십시오."}},
      {nullptr, "3010", "리조트 프런트", {"* 영업장을(를) 정확히 입력하십시오."}},  // typed over the lookup
  };
  for (const Case& c : cases) {
    std::unique_ptr<TfrmKEI020> form(CreateForm<TfrmKEI020>());
    fx->messages.clear();
    if (c.date) form->medSaleDate->setText(QString::fromLatin1(c.date));
    form->edtUpjangCode->setText(QString::fromLatin1(c.upjang));
    form->wlbUpjangName->setText(QString::fromUtf8(c.upjangName));
    form->edtPayCode->setText("110");
    form->wlbPayCodeName->setText(QStringLiteral("현금"));
    form->bbtSearch->click();
    EXPECT_EQ(Boxes(), c.boxes) << c.date << c.upjang;
    EXPECT_EQ(form->rgrGrid->rowCount(), 0);
  }
  // Adjustments are saved under the searched date: it must be a calendar day as well.
  for (const char* date : {"20261345", ""}) {
    std::unique_ptr<TfrmKEI030> form(CreateForm<TfrmKEI030>());
    fx->messages.clear();
    form->medSaleDate->setText(QString::fromLatin1(date));
    form->edtUpjangCode->setText("1001");
    form->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
    form->bbtSearch->click();
    EXPECT_EQ(Boxes(), QStringList{"조정일자을(를) 정확히 입력하십시오."}) << date;
    EXPECT_EQ(form->rgrGrid->rowCount(), 0);
  }
}

// Four workstations add rows of one date, place and pay code at once: every row gets its own
// number.
TEST_P(EntryScreens, ConcurrentSavesNeverShareANumber) {
  QString source = fx->testDb().dataSource();
  if (GetParam() == TestBackend::Postgres)
    source += QStringLiteral(" options=-csearch_path=%1,public").arg(fx->scalar("SELECT current_schema()"));
  constexpr int kDesks = 4, kEach = 10;
  const QString yesterday = AddDaysToDateText(GetTodayText(), -1);
  std::atomic<int> failures{0};
  std::vector<std::thread> desks;
  for (int d = 0; d < kDesks; ++d) {
    desks.emplace_back([&, d] {
      zelu::db::DbConnection db(QStringLiteral("kei020desk%1").arg(d));
      db.setDataSource(source);
      db.setUserName(GetParam() == TestBackend::Postgres ? qEnvironmentVariable("ZELU_TEST_PG_USER", "postgres")
                                                         : QStringLiteral("ZELU"));
      db.setPassword(qEnvironmentVariable("PGPASSWORD"));
      if (!db.open()) {
        failures += kEach;
        return;
      }
      for (int i = 0; i < kEach; ++i) {
        zelu::db::ProcParams p;
        // Yesterday, as the screen opens.
        p.setValue(QStringLiteral("ASALE_DATE"), yesterday);
        for (const auto& [k, v] : {std::pair{"AUPJANG_CODE", "9999"}, {"APAY_CODE", "110"}, {"ASALE_AMT", "100"},
                                   {"ANET_AMT", "100"}, {"AREMARKS", "동시"}, {"AEDITSTATUS", "2"}, {"AU_EMP_NO", "DESK"}})
          p.setValue(QString::fromLatin1(k), QString::fromUtf8(v));
        try {
          zelu::db::DbTransaction tx(db);
          PR_KEI020_01(db, p);
          tx.commit();
        } catch (const zelu::db::DbError&) {
          ++failures;
        }
      }
      db.close();
    });
  }
  for (std::thread& t : desks) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(fx->scalar("SELECT COUNT(*) FROM KE030MS WHERE UPJANG_CODE = '9999'"), "40");
  EXPECT_EQ(fx->scalar("SELECT COUNT(DISTINCT SEQ_NO) FROM KE030MS WHERE UPJANG_CODE = '9999'"), "40");
  EXPECT_EQ(fx->scalar("SELECT MAX(SEQ_NO) FROM KE030MS WHERE UPJANG_CODE = '9999'"), "40");
}

// F1 opens the business-place lookup from the panel and the search fields, the pay-code one
// from the pay code; a cancelled business-place lookup leaves the focus on its code. Leaving
// 기타세금2 with parts that do not add up sends the focus back to 판매금액 with the message.
TEST_P(EntryScreens, LookupKeysDateButtonsAndTheSumCheckOnLeavingTheLastPart) {
  std::unique_ptr<TfrmKEI020> form(CreateForm<TfrmKEI020>());
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(PopupOfKey(form->edtUpjangCode, Qt::Key_F1), "TfrmKAH030");
  EXPECT_EQ(form->focusWidget(), form->edtUpjangCode);
  EXPECT_EQ(PopupOfKey(form->edtPayCode, Qt::Key_F1), "TfrmKXH010");
  form->edtUpjangCode->setText("1001");
  form->wlbUpjangName->setText(QStringLiteral("리조트 프런트"));
  form->edtPayCode->setText("110");
  form->wlbPayCodeName->setText(QStringLiteral("현금"));
  // The date buttons work while searching (the search panel is locked while editing).
  form->btnPlus->click();
  EXPECT_EQ(form->medSaleDate->Text(), GetTodayText());
  form->btnMinus->click();
  EXPECT_EQ(form->medSaleDate->Text(), AddDaysToDateText(GetTodayText(), -1));
  EXPECT_EQ(form->wlbyoil->text(), GetWeekdayName(form->medSaleDate->Text()));

  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->bbtSearch->click();
  EXPECT_EQ(PopupOfKey(form->amounts.wneNetAmt, Qt::Key_F1), "TfrmKAH030");
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  fx->messages.clear();
  form->amounts.wneSaleAmt->setValue(500);
  form->amounts.wneEtc2Amt->setFocus();
  form->amounts.edtRemarks->setFocus();
  EXPECT_EQ(Boxes(), QStringList{QStringLiteral("판매금액을 확인해 주십시요.")});
  EXPECT_EQ(QApplication::focusWidget(), form->amounts.wneSaleAmt);

  std::unique_ptr<TfrmKEI030> adjust(CreateForm<TfrmKEI030>());
  adjust->medSaleDate->setText("20261213");
  EXPECT_EQ(adjust->wlbyoil->text(), GetWeekdayName("20261213"));
  adjust->medSaleDate->setText("20261232");
  EXPECT_EQ(adjust->wlbyoil->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, EntryScreens, ::testing::Values(TestBackend::Sqlite, TestBackend::Postgres),
                         [](const auto& info) { return info.param == TestBackend::Sqlite ? "Sqlite" : "Postgres"; });
