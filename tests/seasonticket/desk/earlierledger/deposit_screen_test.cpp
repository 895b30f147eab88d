// The deposit screens and their popups driven as the clerk drives them.
#include <QAbstractItemModelTester>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include "platform/db/connection.h"
#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/gridmodel.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi010_processing.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi010_cancel.h"
#include "seasonticket/desk/earlierledger/kgi010_receptions.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "seasonticket/desk/earlierledger/kgs020.h"
#include "seasonticket/desk/earlierledger/yearspin.h"
#include "seasonticket/reception/earlierledger.h"
#include "seasonticket/desk/earlierledger/kgi010.h"
#include "seasonticket/desk/earlierledger/kgi030.h"
#include "shell/k0main.h"
#include "shell/screenfactory.h"
#include "tests/seasonticket/desk/deskfixture.h"

using zelu::test::onModal;
using zelu::test::openPopup;

class DepositScreen : public DeskTest {
 protected:
  void TearDown() override {
    tester.reset();
    form.reset();
    DeskTest::TearDown();
  }
  TDepositLedgerForm* open(const QString& programId, const QString& from = "20311214", const QString& to = "20311214") {
    form.reset(static_cast<TDepositLedgerForm*>(ScreenFactory::createProgram(programId)));
    form->resize(1024, 700);
    form->show();
    QApplication::setActiveWindow(form.get());
    tester = std::make_unique<QAbstractItemModelTester>(form->rgrGrid->gridModel());
    form->medIpgumDateFrom->setText(from);
    form->medIpgumDateTo->setText(to);
    form->bbtSearch->click();
    return form.get();
  }
  // Types a new row's fields into the panel.
  void enterRow(const QString& name, qint64 cash, const QString& remarks = {}) {
    form->edtIpgumName1->setText(name);
    form->wneIpgumAmt->setValue(cash);
    form->meoReference->setPlainText(remarks);
    form->WritePanelToRow();
    form->edtExit(form->meoReference);
  }
  QString rows(const QString& where = "1 = 1") {
    return scalar("SELECT " + QStringLiteral("COUNT(*)") + " FROM KG010MS WHERE SEASON_YEAR = '2031' AND " + where);
  }
  std::unique_ptr<TDepositLedgerForm> form;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// A deposit under a pay code without its name row is listed like any other.
TEST_P(DepositScreen, ADepositWhosePayCodeHasNoNameIsListed) {
  addDeposit("7", "20311214", "코드없음", 5000);
  fx->exec("UPDATE KG010MS SET PAY_CODE = '999' WHERE SEQ_NO = '7'");
  open("KGI011");
  ASSERT_GE(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colIpgumName), "코드없음");
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colCash), "5000");
}

// A new deposit saved and numbered; 100,000 processed as cash 50,000 + bank 50,000. Its cash is
// split once: pressing "입금처리" again on it (its cash now in the parts), or on one of its parts,
// is refused before the popup opens and nothing is written. Another deposit is processed as a card transfer, refused
// until the card fields are complete.
TEST_P(DepositScreen, ClerkRecordsAndProcessesDeposits) {
  open("KGI011");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colIpgumDate), "20311214");
  enterRow("홍길동", 100000);
  form->bbtSave->click();
  EXPECT_EQ(scalar("SELECT SEQ_NO || '|' || PAY_CODE || '|' || IPGUM_AMT || '|' || CANCEL_AMT FROM KG010MS"), "1|110|100000|0");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->wneIpgumAmt->Value(), 100000);

  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH010*>(d);
    EXPECT_EQ(p->wnlTotalAmt->Value(), 100000);
    p->wne_Cash->setValue(50000);
    p->wne_yegum->setValue(50000);
    p->bbtOK->click();
  });
  form->bbtIpgumClick->click();
  EXPECT_EQ(scalar("SELECT SEQ_NO || ':' || PAY_CODE || ':' || IPGUM_AMT || ':' || IPGUM_AMT_BANK || ':' || ORG_SEQ_NO "
                   "FROM KG010MS WHERE SEQ_NO = '2'"),
            "2:10:50000:0:1");
  EXPECT_EQ(scalar("SELECT SEQ_NO || ':' || PAY_CODE || ':' || IPGUM_AMT || ':' || IPGUM_AMT_BANK || ':' || ORG_SEQ_NO "
                   "FROM KG010MS WHERE SEQ_NO = '3'"),
            "3:15:0:50000:1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA030MS"), "0");
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);

  const struct {
    int row;
    QString refusal;
  } again[] = {{0, "현금을(를) 정확히 입력하십시오."},  // its cash passed into the parts
               {1, "입금처리로 나뉜 입금은 다시 입금처리할 수 없습니다."}};
  for (const auto& a : again) {
    SCOPED_TRACE(a.row);
    form->rgrGrid->setCurrentCell(a.row, 0);
    bool opened = false;
    onModal([&opened](QDialog* d) {
      opened = true;
      d->reject();
    });
    fx->messages.clear();
    form->bbtIpgumClick->click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(zelu::test::dropModalDrives(), 1);
    EXPECT_EQ(boxes(), QStringList{a.refusal});
    EXPECT_EQ(rows(), "3");
  }

  fx->messages.clear();
  form->bbtAdd->click();
  enterRow("김카드", 100000);
  form->bbtSave->click();
  ASSERT_EQ(form->rgrGrid->rowCount(), 4);
  form->rgrGrid->setCurrentCell(3, 0);
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH010*>(d);
    p->wne_CardParts->setValue(100000);
    p->bbtOK->click();
    p->wne_CardPartsAmt->setValue(100000);
    p->edt_CardPartsNo->setText("9410123412341234");
    p->edt_CardPartsComp->setText("99");
    p->edt_CardPartsValid->setText("2812");
    p->edt_CardAgreeNo->setText("30012345");
    p->bbtOK->click();
    p->edt_CardPartsComp->setText("01");
    p->bbtOK->click();
  });
  fx->messages.clear();
  form->bbtIpgumClick->click();
  EXPECT_EQ(boxes(), (QStringList{"금액을(를) 먼저 입력하십시오.", "등록되지 않은 카드회사 코드 입니다"}));
  EXPECT_EQ(scalar("SELECT PAY_CODE || ':' || IPGUM_AMT_CARD || ':' || BILL_NO || ':' || ORG_SEQ_NO FROM KG010MS "
                   "WHERE SEQ_NO = '5'"),
            "20:100000:00001:4");
  EXPECT_EQ(scalar("SELECT BILL_NO || ':' || SALE_AMT || ':' || CARD_COMPANY_NAME || ':' || PAY_SEQ || ':' || POS_NO "
                   "FROM IA030MS WHERE UPJANG_CODE = '9999'"),
            "00001:100000:비씨카드:1:03");
}

// The desk road of one deposit: 100,000 saved on KGI011 and processed into 50,000 cash and
// 50,000 bank. Its money passes into the parts: the saved row keeps none of it, receptions and
// cancels draw on the parts alone, and KGS020 sums it once.
TEST_P(DepositScreen, AProcessedDepositsMoneyIsCountedOnce) {
  open("KGI011");
  enterRow("홍길동", 100000);
  form->bbtSave->click();
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH010*>(d);
    p->wne_Cash->setValue(50000);
    p->wne_yegum->setValue(50000);
    p->bbtOK->click();
  });
  form->bbtIpgumClick->click();
  ASSERT_EQ(form->rgrGrid->rowCount(), 3);
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colCash), "0");

  // A reception of 30,000 on the bank part; the saved row has nothing left to spend.
  const auto reception = [this](const char* seq, const char* acceptNo) {
    zelu::db::ProcParams p;
    for (const auto& [k, v] : {std::pair{"ASEASON_YEAR", "2031"}, {"AACCEPT_NO", acceptNo}, {"AACCEPT_DATE", "20311214"},
                               {"AAPPLICANT_NAME", "홍길동"}, {"AID_NO", "9001011234567"}, {"ATEL_NO", "010-1234-5678"},
                               {"ARATE_GUBUN", "1"}, {"ASEASON_TICKET_AMT", "30000"}, {"ASEQ_NO", seq}, {"AEDITSTATUS", "2"},
                               {"AU_EMP_NO", "DESK01"}})
      p.setValue(QString::fromLatin1(k), QString::fromUtf8(v));
    try {
      zelu::db::DbTransaction tx(fx->db());
      PR_KGI030_02(fx->db(), p);
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_EQ(reception("3", "00001"), "");
  EXPECT_NE(reception("1", "00002"), "");
  // Cancels give back what each row still holds: the saved row nothing, the cash part 50,000.
  const auto cancel = [this](const char* seq, qint64 amount) {
    zelu::db::ProcParams p;
    for (const auto& [k, v] : {std::pair{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", seq}, {"ACANCEL_DATE", "20311214"},
                               {"ACANCEL_NAME", "홍길동"}, {"AU_EMP_NO", "DESK01"}})
      p.setValue(QString::fromLatin1(k), QString::fromUtf8(v));
    p.setValue("ACANCEL_AMT", QString::number(amount));
    zelu::db::DbTransaction tx(fx->db());
    PR_KGI011_01(fx->db(), p);
    tx.commit();
    return p.value("AERROR_MSG");
  };
  EXPECT_EQ(cancel("1", 1), "취소금액이 취소할 수 있는 잔액(0원)보다 클 수 없습니다.");
  EXPECT_EQ(cancel("2", 20000), "");
  EXPECT_EQ(cancel("3", 20001), "취소금액이 취소할 수 있는 잔액(20,000원)보다 클 수 없습니다.");
  // What is left: 100,000 taken in, 30,000 spent, 20,000 given back.
  EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(SUM(%1) AS BIGINT) FROM KG010MS D").arg(QLatin1String(kDepositBalanceOfD))),
            "50000");

  std::unique_ptr<TfrmKGS020> list(static_cast<TfrmKGS020*>(ScreenFactory::createProgram("KGS020")));
  list->show();
  list->spnSeasonYear->setValue(2031);
  list->medIpgumDateFrom->setText("20311214");
  list->medIpgumDateTo->setText("20311214");
  list->bbtSearch->click();
  QStringList footers;
  for (int c : {0, 3, 4, 5, 6, 7}) footers << list->rgrGrid->footerText(c);
  EXPECT_EQ(footers.join('|'), "3|50,000|50,000|0|-20,000|80,000");
}

// KGI011: a card transfer's card amount corrected moves its card row on "9999"/"03" with it, in
// the same save; its date is not moved, and a card row the reconciliation matched keeps its
// amount: both refused, and neither row changes.
TEST_P(DepositScreen, ACardTransferCorrectionMovesItsCardRow) {
  {
    zelu::db::DbTransaction tx(fx->db());
    zelu::db::ProcParams card;
    for (const auto& [k, v] : {std::pair{"ASALE_DATE", "20311214"}, {"ASALE_AMT", "100000"}, {"ACARD_NO", "9410123412341234"},
                               {"AVALID_THRU", "2812"}, {"AHALBU_MONTH", "0"}, {"AAGREE_NO", "30012345"},
                               {"ACARD_COMPANY_CODE", "01"}, {"ACARD_COMPANY_NAME", "비씨카드"}, {"AAGREE_DATE", "20311214"},
                               {"ANORMAL_AGREE_YN", "N"}, {"ASALE_YN", "Y"}, {"AAGREE_YN", "Y"}})
      card.setValue(QString::fromLatin1(k), QString::fromUtf8(v));
    PR_KGH010_01(fx->db(), card);
    zelu::db::ProcParams row;
    for (const auto& [k, v] : {std::pair{"ASEASON_YEAR", "2031"}, {"ASEQ_NO", "1"}, {"AIPGUM_DATE", "20311214"},
                               {"AIPGUM_NAME", "김카드"}, {"APAY_CODE", "20"}, {"AIPGUM_AMT", "100000"}})
      row.setValue(QString::fromLatin1(k), QString::fromUtf8(v));
    row.setValue("ABILL_NO", card.value("ABILL_NO"));
    PR_KGH010_02(fx->db(), row);
    tx.commit();
  }
  const auto both = [this] {
    return scalar("SELECT IPGUM_DATE || ':' || IPGUM_AMT_CARD FROM KG010MS WHERE SEQ_NO = '1'") + "/" +
           scalar("SELECT SALE_DATE || ':' || SALE_AMT FROM IA030MS WHERE UPJANG_CODE = '9999' AND POS_NO = '03'");
  };
  open("KGI011", "20311201", "20311214");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  form->wNumEdit2->setValue(90000);
  form->WritePanelToRow();
  form->bbtSave->click();
  EXPECT_EQ(both(), "20311214:90000/20311214:90000");

  const struct {
    const char* name;
    const char* date;
    qint64 card;
    QString refusal;
  } refused[] = {
      {"a new date", "20311213", 90000, "카드대체 입금은 입금일자를 수정할 수 없습니다."},
      {"a matched card row", "20311214", 80000, "카드 대사가 끝난 카드대체 입금은 카드입금을 수정할 수 없습니다."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    if (QString::fromLatin1(r.name) == "a matched card row")
      fx->exec("INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, SALE_AMT) "
               "SELECT AGREE_DATE, AGREE_NO, SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, SALE_AMT FROM IA030MS");
    ASSERT_EQ(form->rgrGrid->rowCount(), 1);
    fx->messages.clear();
    form->medIpgumDate1->setText(QString::fromLatin1(r.date));
    form->wNumEdit2->setValue(r.card);
    form->WritePanelToRow();
    form->bbtSave->click();
    EXPECT_TRUE(boxes().join('|').contains(r.refusal)) << boxes().join('|').toStdString();
    EXPECT_EQ(both(), "20311214:90000/20311214:90000");
  }
}

// A failure inside a processing leaves none of its rows and keeps the popup open.
TEST_P(DepositScreen, FailedProcessingLeavesNothing) {
  addDeposit("1", "20311214", "홍길동", 100000);
  auto real = zelu::db::ProcRegistry::find("PR_KGH010_02");
  zelu::db::ProcRegistry::add("PR_KGH010_02", {}, [real](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
    if (p.value("APAY_CODE") == "15") throw zelu::db::DbError("bank row refused");
    real(db, p);
  });
  open("KGI011");
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH010*>(d);
    p->wne_CardParts->setValue(50000);
    p->wne_yegum->setValue(50000);
    p->wne_CardPartsAmt->setValue(50000);
    p->edt_CardPartsNo->setText("9410123412341234");
    p->edt_CardPartsComp->setText("01");
    p->edt_CardPartsValid->setText("2812");
    p->edt_CardAgreeNo->setText("30012345");
    p->bbtOK->click();
    EXPECT_TRUE(p->isVisible());
    p->bbtClose->click();
  });
  form->bbtIpgumClick->click();
  EXPECT_EQ(boxes(), QStringList{"bank row refused"});
  EXPECT_EQ(rows(), "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA030MS"), "0");
}

// A card part next to a cash part still needs its card fields: without a card number nothing
// is stored and the popup stays open on the card number.
TEST_P(DepositScreen, ACardPartBesideCashNeedsItsCardNumber) {
  addDeposit("1", "20311214", "홍길동", 100000);
  open("KGI011");
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH010*>(d);
    p->wne_Cash->setValue(50000);
    p->wne_CardParts->setValue(50000);
    p->wne_CardPartsAmt->setValue(50000);
    p->bbtOK->click();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->pan_Card->isEnabled());
    p->bbtClose->click();
  });
  form->bbtIpgumClick->click();
  EXPECT_EQ(boxes(), QStringList{"카드번호을(를) 먼저 입력하십시오."});
  EXPECT_EQ(rows(), "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA030MS"), "0");
}

// Cancels against a balance of 70,000 (100,000 less an earlier 30,000): 80,000 and 0 refused
// with the popup open, 50,000 taken as a line dated today in the depositor's name; a deposit
// with nothing left refuses every cancel.
TEST_P(DepositScreen, CancelLinesAgainstTheListedBalance) {
  addDeposit("1", "20311214", "홍길동", 100000, 0, 0, -30000);
  addCancelLine("1", 1, 30000);
  addDeposit("2", "20311214", "김철수", 50000, 0, 0, -50000);
  open("KGI010");
  ASSERT_EQ(form->rgrGrid->rowCount(), 2);
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colJan), "70000");
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH011*>(d);
    EXPECT_EQ(p->rgrGrid->rowCount(), 1);
    EXPECT_EQ(p->medCancelDate->Text(), "20311214");
    EXPECT_EQ(p->Edit1->text(), "홍길동");
    // The earlier cancel line is listed, not offered again: the new line starts empty.
    EXPECT_EQ(p->wNumEdit1->Value(), 0);
    EXPECT_TRUE(p->Memo1->toPlainText().isEmpty());
    for (qint64 amount : {80000, 0}) {
      p->wNumEdit1->setValue(amount);
      p->bbtOK->click();
      EXPECT_TRUE(p->isVisible()) << amount;
    }
    p->wNumEdit1->setValue(50000);
    p->Memo1->setPlainText("일부 환불");
    p->bbtOK->click();
  });
  form->bbtIpgumCancelClick->click();
  EXPECT_EQ(boxes(), (QStringList{"입금취소하시겠습니까?", "취소금액이 취소할 수 있는 잔액(70,000원)보다 클 수 없습니다.",
                                  "취소금액에 0 은 입력할 수 없습니다.!"}));
  EXPECT_EQ(scalar("SELECT SEQ_NO_SUB || ':' || CANCEL_DATE || ':' || CANCEL_AMT || ':' || CANCEL_NAME || ':' || REFERENCE "
                   "FROM KG011MS WHERE SEQ_NO = '1' AND SEQ_NO_SUB = 2"),
            "2:20311214:50000:홍길동:일부 환불");
  EXPECT_EQ(form->rgrGrid->cell(0, TDepositLedgerForm::colJan), "20000");

  fx->messages.clear();
  form->rgrGrid->setCurrentCell(1, 0);
  onModal([](QDialog* d) {
    auto* p = static_cast<TfrmKGH011*>(d);
    p->wNumEdit1->setValue(1000);
    p->bbtOK->click();
    EXPECT_TRUE(p->isVisible());
    p->bbtClose->click();
  });
  form->bbtIpgumCancelClick->click();
  EXPECT_EQ(boxes(), (QStringList{"입금취소하시겠습니까?", "취소할수 없는 사항입니다"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG011MS WHERE SEQ_NO = '2'"), "0");
}

// A new row with negative cash is refused; a remark with "/" and a line break is shown in the
// list with "/" but comes back and is saved again exactly as typed.
TEST_P(DepositScreen, RowCheckAndRemarksRoundTrip) {
  open("KGI010");
  enterRow("가나", -1);
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{"입금액이 정확하지 않습니다"});
  EXPECT_EQ(rows(), "0");
  enterRow("가나", 1000, "3/4 환불\n메모");
  form->bbtSave->click();
  EXPECT_EQ(scalar("SELECT REFERENCE FROM KG010MS"), "3/4 환불\n메모");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  EXPECT_EQ(form->rgrGrid->displayText(0, TDepositLedgerForm::colReferenceList), "3/4 환불/메모");
  EXPECT_EQ(form->meoReference->toPlainText(), "3/4 환불\n메모");
  form->edtIpgumName1->setText("가나다");
  form->WritePanelToRow();
  form->bbtSave->click();
  EXPECT_EQ(scalar("SELECT IPGUM_NAME || '|' || REFERENCE FROM KG010MS"), "가나다|3/4 환불\n메모");

  fx->messages.clear();
  form->bbtAdd->click();
  form->medIpgumDate1->setText("20310231");
  form->WritePanelToRow();
  form->bbtSave->click();
  EXPECT_EQ(boxes(), QStringList{"입금일자을(를) 정확히 입력하십시오."});
}

// KGI011: a new deposit's bank or card part below 0 is no money received. The row check speaks
// only of cash; the save's procedure refuses it in words and nothing is written.
TEST_P(DepositScreen, ANewDepositsNegativeBankOrCardPartIsRefused) {
  open("KGI011");
  for (TwNumEdit* part : {form->wNumEdit1, form->wNumEdit2}) {
    fx->messages.clear();
    form->edtIpgumName1->setText("가나");
    form->wneIpgumAmt->setValue(100000);
    part->setValue(-50000);
    form->WritePanelToRow();
    form->bbtSave->click();
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_TRUE(boxes().last().contains(part->Hint() + "에 음수는 입력할 수 없습니다 (-50000).")) << boxes().join('/').toStdString();
    EXPECT_EQ(rows(), "0");
  }
}

// On a closed sale day: the processing of a deposit dated on it and a cancel line (dated today)
// are refused before their popups open; a new deposit dated on it is refused by the save, and
// nothing is written.
TEST_P(DepositScreen, AClosedDayIsRefusedBeforeThePopups) {
  addDeposit("1", "20311213", "홍길동", 100000);
  fx->exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN) VALUES ('20311213', 'Y'), ('20311214', 'Y')");
  const auto closedOn = [](const char* day) {
    return QStringLiteral("일마감 작업이 처리되었으로 더 이상 입력할 수 없습니다. (마감일자 %1)\r"
                          "일마감작업에서 재마감 요청으로 마감을 취소한 뒤 입력하시기 바랍니다.")
        .arg(QString::fromLatin1(day));
  };
  open("KGI011", "20311213", "20311214");
  ASSERT_EQ(form->rgrGrid->rowCount(), 1);
  for (QPushButton* button : {form->bbtIpgumClick, form->bbtIpgumCancelClick}) {
    bool opened = false;
    onModal([&opened](QDialog* d) {
      opened = true;
      d->reject();
    });
    fx->messages.clear();
    button->click();
    EXPECT_FALSE(opened) << button->text().toStdString();
    EXPECT_EQ(zelu::test::dropModalDrives(), 1);
    EXPECT_EQ(boxes(), QStringList{closedOn(button == form->bbtIpgumClick ? "2031-12-13" : "2031-12-14")});
  }
  fx->messages.clear();
  form->bbtAdd->click();
  enterRow("김마감", 5000);
  form->bbtSave->click();
  EXPECT_TRUE(boxes().join('|').contains(closedOn("2031-12-14"))) << boxes().join('|').toStdString();
  EXPECT_EQ(rows(), "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM KG011MS"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM IA030MS"), "0");
}

DESK_BACKENDS(DepositScreen);

class DepositScreenLocal : public DepositScreen {
 protected:
  DepositScreenLocal() { sqliteOnly_ = true; }
};

// KGI010 locks the amounts of a loaded deposit and offers no processing; KGI011 does both. A
// deposit whose total is 0 is marked, cannot be cancelled and opens no receptions.
TEST_F(DepositScreenLocal, LocksAndCancelledDeposits) {
  addDeposit("1", "20311214", "홍길동", 100000);
  addDeposit("2", "20311214", "김철수", 0);
  for (const char* id : {"KGI010", "KGI011"}) {
    const bool corrections = QString(id) == "KGI011";
    open(id);
    EXPECT_EQ(form->bbtIpgumClick->isHidden(), !corrections) << id;
    EXPECT_EQ(form->wneIpgumAmt->isReadOnly(), !corrections) << id;
    EXPECT_FALSE(form->edtIpgumName1->isReadOnly()) << id;
    EXPECT_EQ(form->rgrGrid->footerText(TDepositLedgerForm::colCash), "100,000");
    form->rgrGrid->setCurrentCell(1, 0);
    EXPECT_EQ(form->Message(), "입금이 취소된 항목입니다.");
    EXPECT_FALSE(form->bbtIpgumCancelClick->isEnabled());
    EXPECT_TRUE(form->edtIpgumName1->isReadOnly());
    fx->messages.clear();
    form->rgrGridDblClick();
    EXPECT_EQ(boxes(), QStringList{"입금이 취소된 항목입니다."});
    form->rgrGrid->setCurrentCell(0, 0);
    EXPECT_TRUE(form->bbtIpgumCancelClick->isEnabled());
    EXPECT_EQ(form->Message(), "");
    // A new row keeps nothing of the row before: after a deposit that could be cancelled,
    // nothing to cancel; after a cancelled one, its date and name to fill and no mark.
    form->bbtAdd->click();
    ASSERT_EQ(form->rgrGrid->currentRow(), 2) << id;
    EXPECT_FALSE(form->bbtIpgumCancelClick->isEnabled()) << id;
    open(id);
    form->rgrGrid->setCurrentCell(1, 0);
    ASSERT_TRUE(form->edtIpgumName1->isReadOnly());
    form->bbtAdd->click();
    ASSERT_EQ(form->rgrGrid->currentRow(), 2) << id;
    EXPECT_FALSE(form->edtIpgumName1->isReadOnly()) << id;
    EXPECT_FALSE(form->medIpgumDate1->isReadOnly()) << id;
    EXPECT_EQ(form->Message(), "") << id;
    EXPECT_FALSE(form->bbtIpgumCancelClick->isEnabled()) << id;
  }
  // A search date the calendar does not have.
  fx->messages.clear();
  form->bbtCancel->click();
  form->medIpgumDateFrom->setText("20310230");
  form->bbtSearch->click();
  EXPECT_EQ(boxes(), (QStringList{"일자가 잘못되었습니다.", "입금일자을(를) 정확히 입력하십시오."}));
}

// F1 on a deposit without receptions tells so; with receptions it lists them.
TEST_F(DepositScreenLocal, ReceptionDetailsOnF1) {
  addDeposit("1", "20311214", "홍길동", 100000);
  addDeposit("2", "20311214", "김철수", 200000);
  addReception("2", "00001", "김하나");
  addReception("2", "00002", "김두울");
  open("KGI010");
  form->rgrGrid->setFocus();
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_F1);
  EXPECT_EQ(boxes(), QStringList{"시즌권 접수 내용이 없습니다"});
  form->rgrGrid->setCurrentCell(1, 0);
  QStringList shown;
  onModal([&](QDialog* d) {
    auto* p = static_cast<TfrmKGH012*>(d);
    shown << QString::number(p->rgrGrid->rowCount()) << p->edtApplicantName->text() << p->medAcceptDate->Text()
          << p->rgrGrid->cell(1, 1);
    EXPECT_TRUE(p->bbtOK->isHidden());
    p->bbtClose->click();
  });
  QTest::keyClick(form->rgrGrid->view(), Qt::Key_F1);
  EXPECT_EQ(shown, (QStringList{"2", "김하나", "20311210", "2031-12-10"}));
}

// The processing popup's keys: Enter on cash moves the whole total on to the card transfer;
// Enter there opens the card panel with the amount; Esc closes it; Up moves the total back.
TEST_F(DepositScreenLocal, ProcessingPopupMovesTheTotalWithTheCursor) {
  auto p = openPopup<TfrmKGH010>([](TfrmKGH010* popup) { popup->SetPaymentTotal(100000); });
  p->wne_Cash->setFocus();
  EXPECT_EQ(p->wne_Cash->Value(), 100000);
  EXPECT_FALSE(p->pan_Card->isVisible());
  QTest::keyClick(p->wne_Cash, Qt::Key_Return);
  EXPECT_EQ(p->wne_Cash->Value(), 0);
  EXPECT_EQ(p->wne_CardParts->Value(), 100000);
  EXPECT_TRUE(p->wne_CardParts->hasFocus());
  EXPECT_TRUE(p->pan_Card->isVisible());
  EXPECT_FALSE(p->pan_Card->isEnabled());
  QTest::keyClick(p->wne_CardParts, Qt::Key_Return);
  EXPECT_TRUE(p->pan_Card->isEnabled());
  EXPECT_EQ(p->wne_CardPartsAmt->Value(), 100000);
  EXPECT_TRUE(p->wne_CardPartsAmt->hasFocus());
  QTest::keyClick(p->wne_CardPartsAmt, Qt::Key_Escape);
  EXPECT_FALSE(p->pan_Card->isEnabled());
  EXPECT_TRUE(p->isVisible());
  EXPECT_TRUE(p->wne_CardParts->hasFocus());
  QTest::keyClick(p->wne_CardParts, Qt::Key_Up);
  EXPECT_EQ(p->wne_CardParts->Value(), 0);
  EXPECT_EQ(p->wne_Cash->Value(), 100000);
  EXPECT_FALSE(p->pan_Card->isVisible());
  EXPECT_EQ(p->wnlUnpaidAmt->Value(), 0);
  p->reject();
}

// Double-clicking a deposit hands it to the reception screen through the main window's slots,
// replacing an open reception tab.
class DepositMain : public DepositScreen {
 protected:
  DepositMain() {
    withDemo_ = true;
    sqliteOnly_ = true;
  }
};

TEST_F(DepositMain, DoubleClickOpensTheReceptionsOfTheDeposit) {
  auto main = std::make_unique<TfrmK0Main>();
  ASSERT_TRUE(main->OpenProgram("시즌권 입금 수정", "KGI011"));
  auto* screen = dynamic_cast<TDepositLedgerForm*>(main->ProgramScreen("KGI011"));
  ASSERT_NE(screen, nullptr);
  screen->spnYear->setValue(2026);
  screen->medIpgumDateFrom->setText("20261201");
  screen->medIpgumDateTo->setText("20261203");
  screen->bbtSearch->click();
  ASSERT_EQ(screen->rgrGrid->rowCount(), 5);
  // 김민수's first deposit has one reception, his second none: a new row with the balance.
  screen->rgrGrid->setCurrentCell(1, 0);
  screen->rgrGridDblClick();
  QPointer<QWidget> first = main->ProgramScreen("KGI030");
  auto* receptions = dynamic_cast<TReceptionLedgerForm*>(first.data());
  ASSERT_NE(receptions, nullptr);
  EXPECT_EQ(receptions->edtIpgumNo->text(), "20262");
  EXPECT_EQ(receptions->medAcceptFrom->Text(), "20261201");
  EXPECT_EQ(receptions->medAcceptTo->Text(), "20261201");
  ASSERT_EQ(receptions->rgrGrid->rowCount(), 1);
  EXPECT_EQ(receptions->rgrGrid->cell(0, TReceptionLedgerForm::colSeqNo), "2");
  EXPECT_EQ(receptions->wneSeasonTicketAmt->Value(), 300000);
  EXPECT_TRUE(frmK0Main->IpgumNo.isEmpty());
  screen->rgrGrid->setCurrentCell(0, 0);
  screen->rgrGridDblClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  receptions = dynamic_cast<TReceptionLedgerForm*>(main->ProgramScreen("KGI030"));
  ASSERT_NE(receptions, nullptr);
  ASSERT_EQ(receptions->rgrGrid->rowCount(), 1);
  EXPECT_EQ(receptions->rgrGrid->cell(0, TReceptionLedgerForm::colApplicantName), "김민수");
  EXPECT_EQ(receptions->rgrGrid->cell(0, TReceptionLedgerForm::colJan), "200000");
  EXPECT_EQ(main->TabCount(), 2);
  main.reset();
}

// The reception tab holding a row the clerk typed and did not save asks before it goes,
// whoever closes it: the deposit screen opening the receptions of another deposit, or the
// window menu's close of the tab. "No" keeps the tab, its row and its typing; "yes" lets it go.
// A row the reception screen filled in itself is nothing typed: reopened without a word.
class DepositOpener : public DepositScreen {
 protected:
  DepositOpener() { withDemo_ = true; }
};

TEST_P(DepositOpener, AReceptionTabWithTypedRowsAsksBeforeItCloses) {
  auto main = std::make_unique<TfrmK0Main>();
  ASSERT_TRUE(main->OpenProgram("시즌권 입금", "KGI010"));
  auto* deposits = dynamic_cast<TDepositLedgerForm*>(main->ProgramScreen("KGI010"));
  ASSERT_NE(deposits, nullptr);
  deposits->spnYear->setValue(2026);
  deposits->medIpgumDateFrom->setText("20261201");
  deposits->medIpgumDateTo->setText("20261203");
  deposits->bbtSearch->click();
  ASSERT_GE(deposits->rgrGrid->rowCount(), 2);
  const auto openReceptions = [&](int row) {
    deposits->rgrGrid->setCurrentCell(row, 0);
    deposits->rgrGridDblClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dynamic_cast<TReceptionLedgerForm*>(main->ProgramScreen("KGI030"));
  };
  const QString question = "저장하지 않은 자료가 있습니다.\n저장하지 않고 닫으시겠습니까?";

  // The second deposit has no reception: a new row the screen fills in. Reopened: no question.
  QPointer<TReceptionLedgerForm> receptions = openReceptions(1);
  ASSERT_NE(receptions, nullptr);
  ASSERT_EQ(receptions->rgrGrid->rowCount(), 1);
  fx->messages.clear();
  receptions = openReceptions(1);
  ASSERT_NE(receptions, nullptr);
  EXPECT_TRUE(fx->messages.boxes().isEmpty()) << boxes().join(" / ").toStdString();

  // The clerk types the applicant's name into the new row.
  receptions->edtAcceptName->setText("홍접수");
  receptions->edtExit(receptions->edtAcceptName);  // the field left
  ASSERT_EQ(receptions->rgrGrid->cell(0, TReceptionLedgerForm::colApplicantName), "홍접수");

  // Another deposit's receptions asked for, the clerk keeps the row; then the tab's close.
  fx->messages.clear();
  fx->messages.answerNext(false);
  EXPECT_EQ(openReceptions(0), receptions.data());
  EXPECT_EQ(boxes(), QStringList{question});
  ASSERT_FALSE(receptions.isNull());
  EXPECT_EQ(receptions->rgrGrid->cell(0, TReceptionLedgerForm::colApplicantName), "홍접수");
  EXPECT_EQ(main->ActiveScreen(), receptions.data());
  fx->messages.clear();
  fx->messages.answerNext(false);
  main->mmuMenuWindowCloseClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(boxes(), QStringList{question});
  ASSERT_FALSE(receptions.isNull());
  EXPECT_EQ(main->ProgramScreen("KGI030"), receptions.data());

  // Yes: the tab goes and the other deposit's receptions come.
  fx->messages.clear();
  fx->messages.answerNext(true);
  TReceptionLedgerForm* other = openReceptions(0);
  EXPECT_EQ(boxes(), QStringList{question});
  EXPECT_TRUE(receptions.isNull());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(main->TabCount(), 2);
  main.reset();
}

DESK_BACKENDS(DepositOpener);
