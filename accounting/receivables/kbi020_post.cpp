// The collection popup's confirmation: the checks, then the whole collection in one
// transaction.
#include <QApplication>
#include <QScopeGuard>

#include "accounting/receivables/kbi020_popup.h"
#include "accounting/receivables/kbi020_procs.h"
#include "platform/db/connection.h"
#include "shell/closedday.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
// Ending that refuse appends to a field's name, so the text passed to it has to be a bare name and
// not a sentence.
const QString kPostIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");

// Clears the procedure's parameters before setting the new ones, so a dbpProc1 or dbpProc4 reused
// in a loop carries nothing over from the previous row. The audit values go with the rest, which
// is why SetAudit follows every call.
void setParams(zelu::db::StoredProc& proc, std::initializer_list<std::pair<const char*, QString>> values) {
  proc.clearParams();
  for (const auto& [name, value] : values) proc.setParam(QLatin1String(name), value);
}

// Collapses line breaks and padding in the label, so that the name fits into a one-line message.
QString kindName(const QLabel* label) { return label->text().simplified(); }
}  // namespace

// Runs the cheap total checks, then CheckBeforePosting, then PostCollection, and closes the popup
// as Accepted only when both return true. Each of them has already shown its own message on
// failure, so the early return stays silent and the entries remain for correction.
void TfrmKBH020::bbtOKClick() {
  Guard(bbtOK);
  // An equal amount passes: 300,000 collected against a total of 300,000 goes on, 300,001 is
  // refused.
  if (wne_IpgumAmt->Value() > wne_SaleAmt->Value()) {
    ShowErrorMessage(QStringLiteral("입금금액이 결제총액 보다 클 수 없습니다."));
    wne_Cash->setFocus(Qt::OtherFocusReason);
    return;
  }
  // With nothing to collect the popup still closes as Accepted, the same result as after a
  // posting, so that result alone does not tell the opener that rows were written.
  if (wne_IpgumAmt->Value() == 0) {
    ShowErrorMessage(QStringLiteral("입금처리할 금액이 없습니다."));
    done(QDialog::Accepted);
    return;
  }
  if (!CheckBeforePosting() || !PostCollection()) return;
  done(QDialog::Accepted);
}

// Nothing is written on a collection that the closings or the payment lists would read
// wrongly: a negative amount (it would raise the balance it collects), a date that is no
// calendar day, or a card kind whose amount its rows do not make up (the payment rows, which
// the letters and prints read, would miss the difference).
bool TfrmKBH020::CheckBeforePosting() {
  // Returns false so that a check can report, move the focus and leave in one return statement.
  const auto refuse = [this](const QString& what, QWidget* focus) {
    ShowErrorMessage(what + kPostIncorrect);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
  };
  // Each kind is tested because a total hides a negative part: cash 50,000 and deposit -20,000 add
  // up to 30,000.
  for (int k = 0; k < pkCount; ++k)
    if (KindAmounts[k]->Value() < 0) return refuse(kindName(KindLabels[k]) + QStringLiteral(" 금액"), KindAmounts[k]);
  // The same connection on which PostCollection later opens its transaction.
  zelu::db::DbConnection& db = dbpProc1.connection();
  for (const auto& [date, title] : {std::pair{medIpgumDate, QStringLiteral("입금일자")},
                                    std::pair{medOrgDate, QStringLiteral("처리일자")}})
    if (!IsOracleDate(date->Text())) return refuse(title, date);
  // Only kinds with an amount need a processing date; the date of an unused kind is neither
  // checked nor posted.
  for (int k = 0; k < pkCount; ++k)
    if (KindAmounts[k]->Value() != 0 && !IsOracleDate(RealDates[k]))
      return refuse(kindName(KindLabels[k]) + QStringLiteral(" 처리일자"), KindAmounts[k]);
  // Said here before the writers say it: a day ahead or closed, and a settlement processed on
  // another day than the payment (the two would fall on different closings).
  const auto refuseWhy = [this](const QString& why, QWidget* focus) {
    ShowErrorMessage(why);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
  };
  // The refusal functions return a whole sentence, or an empty string when there is no objection,
  // so their text goes to refuseWhy, which appends nothing.
  if (const QString why = PostingDayRefusal(db, QStringLiteral("입금일자"), medIpgumDate->Text()); !why.isEmpty())
    return refuseWhy(why, medIpgumDate);
  for (int k = 0; k < pkCount; ++k) {
    if (KindAmounts[k]->Value() == 0) continue;
    // The two dates are compared as text and must be identical. RealDates has no field per kind,
    // so the focus goes to the one processing date field.
    if (const QString why = SettlementDayRefusal(medIpgumDate->Text(), RealDates[k]); !why.isEmpty())
      return refuseWhy(kindName(KindLabels[k]) + QStringLiteral(": ") + why, medOrgDate);
  }
  const std::pair<PaymentKind, zelu::grid::Grid*> cardKinds[] = {{pkEasyCheck, rgr_CardEasyGrid},
                                                                 {pkCard, rgr_CardGrid}};
  for (const auto& [kind, grid] : cardKinds) {
    // A card kind with amount 0 is skipped even if its grid holds rows; PostSettlements and
    // PostPayment skip it by the same test.
    if (KindAmounts[kind]->Value() == 0) continue;
    qint64 rows = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QString row = QStringLiteral("%1 %2번 ").arg(kindName(KindLabels[kind]), grid->cell(r, 0));
      // The cell must hold plain digits. Text that toLongLong cannot read, such as "10,000",
      // counts as 0 and then shows up as a difference in the sum below.
      const qint64 amount = grid->cell(r, 1).toLongLong();
      // Refused before it is added, because another row could offset it: 70,000 and -20,000 would
      // match a kind amount of 50,000.
      if (amount < 0) return refuse(row + QStringLiteral("금액"), KindAmounts[kind]);
      rows += amount;
      // The approval date is optional: an empty one passes here and in PR_KBI020_02, but one that
      // is given must be a calendar day.
      const QString agreeDate = grid->cell(r, 11);
      if (!agreeDate.isEmpty() && !IsOracleDate(agreeDate)) return refuse(row + QStringLiteral("승인일자"), KindAmounts[kind]);
    }
    // Rows of 30,000 and 20,000 satisfy a kind amount of 50,000. An empty grid sums to 0 and is
    // refused, since the kind's amount is not 0 here.
    if (rows == KindAmounts[kind]->Value()) continue;
    ShowErrorMessage(QStringLiteral("%1 금액이 카드 내역의 합계와 다릅니다.").arg(kindName(KindLabels[kind])));
    KindAmounts[kind]->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The writers' own rules, after the days as the writers say them: a place the collection
  // counts at on the closing's receivables, and no more than the member owes now (another desk
  // may have collected since).
  if (const QString why = CollectionPlaceRefusal(db, wcbUpjangCode->currentText().left(4)); !why.isEmpty()) {
    // The focus goes to the place list, or to the type list when there is no place to choose from.
    ShowErrorMessage(why);
    (wcbUpjangCode->count() > 0 ? static_cast<QWidget*>(wcbUpjangCode) : wcbUpjangType)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Compares the whole total with the balance, without a lock. PR_KBI020_04 repeats the test per
  // settlement under the numbering lock, so a collection that passes here can still be refused
  // while posting.
  if (const QString why = CollectionBeyondBalanceRefusal(db, edtMemberNo->text(), wne_IpgumAmt->Value()); !why.isEmpty()) {
    ShowErrorMessage(why);
    wne_Cash->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// Takes the bill number and writes all rows inside one transaction, turning a DbError into a
// message and a false result. BillNo holds the posted number only after a true result.
bool TfrmKBH020::PostCollection() {
  zelu::db::DbConnection& db = dbpProc1.connection();
  // BillNo is overwritten inside the transaction. After a rollback that number belongs to no bill,
  // so the earlier one is put back.
  const QString previewBillNo = BillNo;
  QString failure;
  bool failed = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor however the block is left, including by an exception the catch below
    // does not take.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      // Declared inside the try block, so an exception destroys it, and ends the transaction,
      // before the catch body runs.
      zelu::db::DbTransaction tx(db);
      // The payment rows count on the collection's date, each settlement on its own date.
      QStringList dates{medIpgumDate->Text()};
      // The list may repeat a day: cash and deposit both processed on the payment date give three
      // equal entries.
      for (int k = 0; k < pkCount; ++k)
        if (KindAmounts[k]->Value() != 0) dates << RealDates[k];
      // Tested again inside the transaction, because a day may have been closed since
      // CheckBeforePosting looked.
      RequireOpenDays(db, dates);
      // Takes the numbering lock and then the day's highest number plus one: 42 after 41, or 1 on
      // a day without any. It must come before PostPayment, which sends BillNo with each row, and
      // PR_KBI020_01 refuses any number but the next.
      BillNo = NextCollectionBillNo(db, medIpgumDate->Text());
      // The settlements have to come first. The bill, the payment line and the payment rows are
      // each checked against settlements of the day not yet recorded, and with none stored
      // PR_KBI020_01 refuses the bill.
      PostSettlements();
      PostPayment();
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      // A flag of its own, because the message can be empty and an empty text alone would pass for
      // success.
      failed = true;
      failure = e.message();
    }
  }
  // The boxes open after the commit or the rollback.
  if (failed) {
    BillNo = previewBillNo;
    if (!failure.isEmpty()) ShowErrorMessage(failure);
    return false;
  }
  ShowInfoMessage(QStringLiteral("정상적으로 처리 하였습니다."));
  return true;
}

// Sets who posts and from which address; the time is added by the procedures. Call it after
// setParams, which clears these two values.
void TfrmKBH020::SetAudit(zelu::db::StoredProc& proc) const {
  proc.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
  proc.setParam(QStringLiteral("AU_IP"), LocalIP);
}

// Writes one settlement per kind with an amount; the two card kinds also get a single row each
// here, however many card rows their grids hold.
void TfrmKBH020::PostSettlements() {
  for (int k = 0; k < pkCount; ++k) {
    const qint64 amount = KindAmounts[k]->Value();
    if (amount == 0) continue;
    // AUPJANG_CODE is the fixed collection point, while AREAL_UPJANG is the chosen place, cut to
    // the same four characters that CheckBeforePosting tested. The settlement code keeps
    // easy-check ("125") apart from card ("120"); the payment rows use "120" for both.
    setParams(dbpProc1, {{"ASALE_DATE", medIpgumDate->Text()},
                         {"AMEMBER_NO", edtMemberNo->text()},
                         {"AUPJANG_CODE", kCollectionUpjang},
                         {"AREAL_DATE", RealDates[k]},
                         {"AREAL_UPJANG", wcbUpjangCode->currentText().left(4)},
                         {"APAY_CODE", SettlementCodeOf(static_cast<PaymentKind>(k))},
                         {"AINCOMING", QString::number(amount)},
                         {"AREMARKS", edtRemarks->text()}});
    SetAudit(dbpProc1);
    // Each row lowers the balance the next one is checked against: with 100,000 owed, 60,000 cash
    // leaves 40,000, so a deposit of 40,000 still passes.
    dbpProc1.exec();
  }
}

// Writes the bill, then its payment line, then the payment rows. The order matters because
// PR_KBI020_03 and PR_KBI020_02 both refuse a bill that is not the member's and the day's latest.
void TfrmKBH020::PostPayment() {
  const QString date = medIpgumDate->Text();
  const QString member = edtMemberNo->text();
  const QString zero = QStringLiteral("0");
  // PR_KBI020_01 refuses other values for the fixed codes, the zeros and the empty columns it
  // stores, so a change here needs the same change in kBillFixed or kBillZeros. AEDU_AAMT is the
  // spelling the procedure reads for EDU_AMT.
  setParams(dbpProc2, {{"ASALE_DATE", date},        {"AUPJANG_CODE", kCollectionUpjang},
                       {"APOS_NO", kCollectionPos}, {"ABILL_NO", BillNo},
                       {"ABILL_SEQ", "1"},          {"ASALE_YN", SaleYN},
                       {"AMENU_CODE", "0000000000"}, {"AMENU_ITEM1", "1"},
                       {"AMENU_ITEM2", "1"},        {"AMENU_ITEM3", "1"},
                       {"AMENU_ITEM4", "1"},        {"AMENU_ITEM5", "1"},
                       {"ATAX_YN", "N"},            {"ATAX_CALCU_CODE", "2"},
                       {"AUNIT_AMT", zero},         {"ASALE_QTY", zero},
                       {"ADC_RATE", zero},          {"ADC_AMT", zero},
                       {"ASALE_AMT", zero},         {"ANET_AMT", zero},
                       {"AVAT_AMT", zero},          {"AEXCISE_AMT", zero},
                       {"AEDU_AAMT", zero},         {"AVILLAGE_AMT", zero},
                       {"ASPORTS_AMT", zero},       {"ATOUR_AMT", zero},
                       {"AASSOC_AMT", zero},        {"ATIP_AMT", zero},
                       {"AETC1_AMT", zero},         {"AETC2_AMT", zero},
                       {"AKOREAN_QTY", zero},       {"AFOREIGN_QTY", zero},
                       {"AMEMBER_NO", member},      {"ATICKET_KIND", {}},
                       {"ATABLE_NO", {}},           {"AMEMBER_GROUP_CODE", {}},
                       {"AGUEST_TYPE", {}},         {"AACCEPT_MEMBER_NO", {}},
                       {"AMEMBER_ADD_NO", {}},      {"AKEYIN_YN", {}},
                       {"AMODIFY_YN", {}},          {"ACOOK_METHOD", {}},
                       {"ASET_MENU_BILL_SEQ", {}},  {"ASET_MENU_BILL_SEQ1", {}},
                       {"ASET_MENU_BILL_SEQ2", {}}, {"ASET_MENU_BILL_SEQ3", {}},
                       {"ASET_MENU_BILL_SEQ4", {}}, {"ASET_MENU_BILL_SEQ5", {}},
                       {"ASERIES_TICKET_CODE", {}}, {"ASERIES_TICKET_NAME", {}},
                       {"AREMARKS", {}},            {"ADC_REMARKS", {}}});
  SetAudit(dbpProc2);
  dbpProc2.exec();

  // The amount must equal the settlements not yet on a line: 50,000 cash and 30,000 card need
  // exactly 80,000. The member's name is sent empty, and the procedure reads it from BB010MS.
  setParams(dbpProc3, {{"ASALE_DATE", date},          {"AUPJANG_CODE", kCollectionUpjang},
                       {"APOS_NO", kCollectionPos},   {"ABILL_NO", BillNo},
                       {"ASALE_YN", SaleYN},          {"APAY_CODE", "171"},
                       {"APAY_SEQ", "1"},             {"ASALE_AMT", QString::number(wne_IpgumAmt->Value())},
                       {"AMEMBER_NO", member},        {"AMEMBER_NAME", {}},
                       {"AGOLF_LOCKER_NO", {}},       {"AHOTEL_UPJANG_CODE", {}},
                       {"AHOTEL_RSV_NO", {}},         {"AHOTEL_MANAGE_NO", {}},
                       {"AHOTEL_SEQ_NO", {}},         {"AHOTEL_ROOM_NO", {}},
                       {"AREMARKS", {}},              {"AGOLF_LOCKER_SEQ", {}}});
  SetAudit(dbpProc3);
  dbpProc3.exec();

  // One payment row per plain kind, one per card row, in the order of the kinds.
  for (int k = 0; k < pkCount; ++k) {
    const qint64 amount = KindAmounts[k]->Value();
    if (amount == 0) continue;
    // The card kinds send no amount of their own; CheckBeforePosting has made sure that their rows
    // add up to it.
    if (k == pkEasyCheck || k == pkCard) {
      PostCardRows(k == pkEasyCheck ? rgr_CardEasyGrid : rgr_CardGrid, k == pkEasyCheck);
      continue;
    }
    const QString value = QString::number(amount);
    // The pay code comes from the amount field's hint, so changing that hint changes what is
    // stored. The number is "1" for each plain kind because rows are counted per pay code, and
    // each has a single row on the bill.
    setParams(dbpProc4, {{"AMEMBER_NO", member},          {"AIPGUM_DATE", date},
                         {"ASALE_DATE", date},            {"AUPJANG_CODE", kCollectionUpjang},
                         {"APOS_NO", kCollectionPos},     {"ABILL_NO", BillNo},
                         {"ASALE_YN", SaleYN},            {"APAY_CODE", KindAmounts[k]->Hint()},
                         {"ASEQ_NO", "1"},                {"APAY_SEQ", "1"},
                         {"AIPGUM_AMT", value},           {"ASALE_AMT", value},
                         {"AREMARKS", edtRemarks->text()}});
    // Sent empty on purpose: PR_KBI020_02 refuses a card value on a row whose pay code is not
    // "120".
    for (const char* empty : {"ASLIP_NO", "AMEMBER_NAME", "AGOLF_LOCKER_NO", "AGOLF_LOCKER_SEQ", "AHOTEL_UPJANG_CODE",
                              "AHOTEL_RSV_NO", "AHOTEL_MANAGE_NO", "AHOTEL_SEQ_NO", "AHOTEL_ROOM_NO", "AAGREE_YN",
                              "ACARD_NO", "AVALID_THRU", "AHALBU_MONTH", "AAGREE_NO", "AORG_AGREE_NO",
                              "ACARD_COMPANY_CODE", "ACARD_COMPANY_NAME", "AISSUE_COMPANY_CODE",
                              "AISSUE_COMPANY_NAME", "ACARD_JOIN_NO", "AAGREE_DATE", "ANORMAL_AGREE_YN", "ATRACK_TWO"})
      dbpProc4.setParam(QLatin1String(empty), QString());
    SetAudit(dbpProc4);
    dbpProc4.exec();
  }
}

// Posts one payment row per grid row. Both grids must keep the same column order, since only the
// remark and ANORMAL_AGREE_YN depend on easyCheck; column 13 is read for easy-check rows alone.
void TfrmKBH020::PostCardRows(const zelu::grid::Grid* grid, bool easyCheck) {
  const QString date = medIpgumDate->Text();
  for (int r = 0; r < grid->rowCount(); ++r) {
    const auto cell = [&](int c) { return grid->cell(r, c); };
    // Column 0 must count 1, 2, 3 without gaps, as the procedure compares it with its own count
    // plus one, kept apart for "N" and "Y" rows. The company columns must match its lookup of the
    // card number or be empty. Amounts draw on both card settlements together: with 30,000
    // easy-check and 20,000 card settled, a first row of 30,000 leaves 20,000.
    setParams(dbpProc4, {{"AMEMBER_NO", edtMemberNo->text()},
                         {"AIPGUM_DATE", date},
                         {"ASALE_DATE", date},
                         {"AUPJANG_CODE", kCollectionUpjang},
                         {"APOS_NO", kCollectionPos},
                         {"ABILL_NO", BillNo},
                         {"ASALE_YN", SaleYN},
                         {"APAY_CODE", "120"},
                         {"ASEQ_NO", cell(0)},
                         {"APAY_SEQ", cell(0)},
                         {"AIPGUM_AMT", cell(1)},
                         {"ASALE_AMT", cell(1)},
                         {"AREMARKS", easyCheck ? cell(13) : edtRemarks->text()},
                         {"ASLIP_NO", {}},
                         {"AMEMBER_NAME", {}},
                         {"AGOLF_LOCKER_NO", {}},
                         {"AGOLF_LOCKER_SEQ", {}},
                         {"AHOTEL_UPJANG_CODE", {}},
                         {"AHOTEL_RSV_NO", {}},
                         {"AHOTEL_MANAGE_NO", {}},
                         {"AHOTEL_SEQ_NO", {}},
                         {"AHOTEL_ROOM_NO", {}},
                         {"AAGREE_YN", SaleYN},
                         {"ACARD_NO", cell(2)},
                         {"AVALID_THRU", cell(4)},
                         {"AHALBU_MONTH", cell(3)},
                         {"AAGREE_NO", cell(5)},
                         {"AORG_AGREE_NO", {}},
                         {"ACARD_COMPANY_CODE", cell(6)},
                         {"ACARD_COMPANY_NAME", cell(7)},
                         {"AISSUE_COMPANY_CODE", cell(8)},
                         {"AISSUE_COMPANY_NAME", cell(9)},
                         {"ACARD_JOIN_NO", cell(10)},
                         {"AAGREE_DATE", cell(11)},
                         {"ANORMAL_AGREE_YN", easyCheck ? "N" : "Y"},
                         {"ATRACK_TWO", cell(12)}});
    SetAudit(dbpProc4);
    dbpProc4.exec();
  }
}
