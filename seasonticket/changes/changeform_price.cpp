// "요금정보" and "입금등록" of the change screens: the required codes, the price lookup, the
// pricing rules of each screen, the count checks and the candidate ticket numbers.
#include "platform/db/sqlquery.h"
#include "seasonticket/changes/changeform.h"
#include "seasonticket/changes/transferbooking.h"
#include "seasonticket/reception/applicant.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using changerules::PriceInput;
using changerules::PriceResult;
using changerules::Thousands;

namespace {
const QString kCountRepeatedTransfer = QStringLiteral("명의 변경된 시즌권 입니다. 원접수 번호는  ");
const QString kCountTail = QStringLiteral("     입니다. 확인 바랍니다.");
const QString kPriceOfOtherCodes =
    QStringLiteral("지금 입력된 코드의 요금이 조회되지 않았습니다.\r요금정보로 요금을 다시 조회하십시오.");
}  // namespace

// ---------------------------------------------------------------- the price and its codes

TfrmChangeForm::PricedCodes TfrmChangeForm::CodesOnScreen() const {
  // The old-ticket flag belongs to the snapshot because it decides the transfer fee, so ticking
  // the box changes what a price was found for. The null test covers a form without that check
  // box, which then counts as unticked.
  return {edtApplyGubun->text(),  edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
          edt_ChangeDaeso->text(), edt_YearCnt2->text(), edt_MjobDC2->text(),  edt_ChangeIDNo->Text(),
          chk_OldTicketYN && chk_OldTicketYN->isChecked()};
}

// Nothing is touched unless pricedFor_ reports its price lost for the codes now shown. Otherwise
// everything a pricing run wrote is wiped together, from the menu code to the total, so that no
// amount of the earlier codes stays next to the new ones.
void TfrmChangeForm::ClearPriceOfOtherCodes() {
  if (!pricedFor_.lost(CodesOnScreen())) return;
  wlbMenu_Code->clear();
  for (TwNumLabel* amount : {lbl_ChangeUintAmt, lbl_ChangeDcAmt}) amount->setValue(0);
  for (TwNumEdit* amount : {edt_ChangeSaleAmt, edt_SubAmt, edt_FeeAmt}) amount->setValue(0);
  ShowAmountTotal(0);
}

// The table order decides which message appears: the loop stops at the first empty field, reports
// it and moves the focus there. Each entry must really be a TwEdit, since the static_cast below
// does not check it.
bool TfrmChangeForm::RequiredCodesGiven() {
  const std::pair<QWidget*, const char*> required[] = {
      {edt_ChangeDaeso, "필수입력항목인 대소구분이 입력되지 않았습니다."},
      {edtChasu, "필수입력항목인 차수가 선택되지 않았습니다."},
      {edtGuestGubun, "필수입력항목인 회원구분이 선택되지 않았습니다."},
      {edtRateGubun, "필수입력항목인 권종구분이 선택되지 않았습니다."},
      {edtPrintGubun, "필수입력항목인 발권종류가 선택되지 않았습니다."}};
  for (const auto& [field, text] : required)
    if (static_cast<TwEdit*>(field)->text().isEmpty()) {
      ShowInfoMessage(QString::fromUtf8(text));
      field->setFocus(Qt::OtherFocusReason);
      return false;
    }
  return true;
}

void TfrmChangeForm::bbtPreviewClick() {
  if (IsTransfer())
    PricingTransfer();
  else
    PricingChange();
}

namespace {
// The discount label is written only when the result carries a discount. A transfer priced by
// difference carries none, so the label then keeps the figure it already had.
void applyPrice(const PriceResult& r, TwNumLabel* unit, TwNumLabel* dc, TwNumEdit* newSale, TwNumEdit* diff,
                TwNumEdit* fee) {
  unit->setValue(r.unit);
  if (r.dc) dc->setValue(*r.dc);
  newSale->setValue(r.newSale);
  diff->setValue(r.diff);
  fee->setValue(r.fee);
}
}  // namespace

// Prices the transfer screen: looks up the fee row, lets PriceTransfer choose between the old
// price and the difference, then shows the amounts, the menu code and the total.
void TfrmChangeForm::PricingTransfer() {
  if (!RequiredCodesGiven()) return;
  const QString kind = edtApplyGubun->text();
  QString years = edt_YearCnt1->text();
  // The year count selects the fee row through MENU_ITEM5, so forcing "1" here prices the ticket
  // as a first-year one. That holds for kind "40" and whenever the two texts differ.
  if (wlbMenu_Item2->text() != wlbGuestName->text() || kind == QLatin1String("40")) years = QStringLiteral("1");
  const changerules::MenuRow menu = changerules::LookUpMenu(
      FormConnection(), changerules::Screen::Transfer,
      {.seasonYear = medYear->Text(), .memGubun = edtGuestGubun->text(), .rateGubun = edtRateGubun->text(),
       .chasu = edtChasu->text(), .daeso = edt_ChangeDaeso->text(), .years = years, .club = edt_MjobDC2->text()});
  // Without a fee row the looked-up amounts are 0. For kind "40" and an old sale of 0 or more,
  // PriceTransfer then keeps the old price.
  PriceInput in;
  in.lookedUnit = menu.unit;
  in.lookedSale = menu.sale;
  in.sameMemGubun = menu.sameMemGubun;
  in.kind = kind;
  in.oldUnit = edt_UnitAmt1->Value();
  in.oldDc = edt_DCAmt1->Value();
  in.oldSale = edt_SaleAmt1->Value();
  in.oldMemGubun = CellOf(colMemGubun);
  in.newMemGubun = edtGuestGubun->text();
  in.oldTicketKept = chk_OldTicketYN->isChecked();
  const PriceResult r = changerules::PriceTransfer(in);
  applyPrice(r, lbl_ChangeUintAmt, lbl_ChangeDcAmt, edt_ChangeSaleAmt, edt_SubAmt, edt_FeeAmt);

  if (kind != QLatin1String("40")) {
    wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                    edt_ChangeDaeso->text(), edt_YearCnt2->text(),
                                                    edt_MjobDC2->text()));
  } else {
    WarnDuplicateHolder();
    // Two or more earlier transfers only raise a message here, and pricing goes on. The refusal
    // comes later, in bbtipgumClick.
    if (changerules::ChangeCount(FormConnection(), medYear->Text(), edt_OrgAcceptNo->text(), {QStringLiteral("40")}) >= 2)
      ShowErrorMessage(kCountRepeatedTransfer + edt_OrgAcceptNo->text() + kCountTail);
    wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                    edt_ChangeDaeso->text(), QStringLiteral("1"),
                                                    edt_MjobDC2->text()));
  }
  ShowAmountTotal(r.total());
  // Recorded last, when the amounts are on screen, as the codes that ClearPriceOfOtherCodes later
  // compares with.
  pricedFor_.set(CodesOnScreen());
}

// Prices the change screen by kind: "40" and "50" can be stopped by an earlier change, "30" only
// warns about one, and "20" keeps the old price without a lookup. Other kinds price nothing and go
// straight to the check of the required codes.
void TfrmChangeForm::PricingChange() {
  const QString kind = edtApplyGubun->text();
  auto& db = FormConnection();
  const QString org = edt_OrgAcceptNo->text();
  const auto menuCode = [&] {
    wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                    edt_ChangeDaeso->text(), edt_YearCnt2->text(),
                                                    edt_MjobDC2->text()));
  };
  // The looked-up amounts are left out here because lookUp fills them. Kind "20" never calls it,
  // and PriceChange does not read them for that kind.
  PriceInput in;
  in.kind = kind;
  in.oldUnit = edt_UnitAmt1->Value();
  in.oldDc = edt_DCAmt1->Value();
  in.oldSale = edt_SaleAmt1->Value();
  in.oldMemGubun = edtGuestGubun0->text();
  in.newMemGubun = edtGuestGubun->text();
  // The season year is bound like every other value.
  const auto lookUp = [&](const QString& memGubun) {
    // The menu code is read back from the label, so menuCode() has to run before this lookup. In
    // the other order the row would be searched with the code of an earlier pricing.
    const changerules::MenuRow menu = changerules::LookUpMenu(
        db, changerules::Screen::Change,
        {.seasonYear = GetSeasonYear(), .memGubun = memGubun, .rateGubun = edtRateGubun->text(),
         .chasu = edtChasu->text(), .daeso = edt_ChangeDaeso->text(), .years = edt_YearCnt2->text(),
         .club = edt_MjobDC2->text(), .menuCode = wlbMenu_Code->text()});
    in.lookedUnit = menu.unit;
    in.lookedSale = menu.sale;
  };
  // The amounts are shown and recorded even when the difference is negative. The result is
  // returned so that the caller can test negativeStop afterwards.
  const auto apply = [&] {
    const PriceResult r = changerules::PriceChange(in);
    applyPrice(r, lbl_ChangeUintAmt, lbl_ChangeDcAmt, edt_ChangeSaleAmt, edt_SubAmt, edt_FeeAmt);
    ShowAmountTotal(r.total());
    pricedFor_.set(CodesOnScreen());
    return r;
  };

  if (kind == QLatin1String("50") || kind == QLatin1String("40")) {
    // One earlier change of the same kind is enough to stop, before any label is changed.
    if (changerules::ChangeCount(db, medYear->Text(), org, {kind}) >= 1) {
      ShowErrorMessage(kCountRepeatedTransfer + org + kCountTail);
      return;
    }
    menuCode();
    // For kind "50" the first item is searched with SearchMemGubun while the menu code comes from
    // edtGuestGubun, so the two can name different member kinds.
    lookUp(kind == QLatin1String("50") ? SearchMemGubun : edtGuestGubun->text());
    const PriceResult r = apply();
    // Only kind "40" can stop here, as a member change has a difference of 0. A new sale of
    // 200,000 against an old one of 250,000 gives -50,000.
    if (r.negativeStop) {
      ShowInfoMessage(QStringLiteral("회원변경시 금액은  %1원입니다. 확인하세요.").arg(Thousands(r.diff)));
      return;
    }
  } else if (kind == QLatin1String("30")) {
    if (changerules::ChangeCount(db, medYear->Text(), org, {kind}) >= 1)
      ShowErrorMessage(QStringLiteral("권종 변경된 시즌권 입니다. 원접수 번호는 ") + org + kCountTail);
    HolderCountAndClub(true, false);
    menuCode();
    lookUp(edtGuestGubun->text());
    const PriceResult r = apply();
    if (r.negativeStop) {
      ShowInfoMessage(QStringLiteral("시즌권 판매 가격이 %1원입니다. 확인하세요.").arg(Thousands(r.diff)));
      return;
    }
  } else if (kind == QLatin1String("20")) {
    WarnRepeatedChange();
    HolderCountAndClub(true, false);
    menuCode();
    apply();
  }
  // The codes are checked after pricing, so amounts can already be shown when the message appears.
  // bbtipgumClick asks again before it goes on.
  RequiredCodesGiven();
}

// ---------------------------------------------------------------- "입금등록"

void TfrmChangeForm::bbtipgumClick() {
  // The change saves the price "요금정보" found for the codes shown, and only with every required code.
  if (!IsTransfer()) {
    if (!RequiredCodesGiven()) return;
    if (!PriceBelongsToCodes()) {
      ShowErrorMessage(kPriceOfOtherCodes);
      bbtPreview->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // A "no" leaves here, before any ticket number is drawn.
  if (edt_SaleAmt->Value() == 0 &&
      !ShowQuestionMessage(IsTransfer() ? QStringLiteral("판매 금액이 0원 입니다. \r처리하시겠습니까?")
                                        : QStringLiteral("회원변경시 금액이 0원 입니다. \r처리하시겠습니까?")))
    return;
  if (chk_OldTicketYN && chk_OldTicketYN->isChecked()) {
    // The old ticket goes on being used: no new number is drawn.
    NewTicketNo60 = NewTicketNo61 = wlbOrgSeasonTicket_no1->text();
  } else {
    // Both series are fetched and the member kind picks one below. These are candidates:
    // TakeChangeNumbers takes its own number when a change is saved.
    NewTicketNo60 = NextSeasonTicketNo60();
    NewTicketNo61 = NextSeasonTicketNo61();
  }
  // Kind "50" shows the "60" number on the transfer screen and the "61" number on the change
  // screen. With the old ticket kept, both variables hold the same number.
  wlbSeasonNum1->setText(changerules::TicketSeries(screen_, edtGuestGubun->text()) == QLatin1String("61")
                             ? NewTicketNo61
                             : NewTicketNo60);
  const QString kind = edtApplyGubun->text();
  auto& db = FormConnection();
  const QString org = edt_OrgAcceptNo->text();
  if (IsTransfer()) {
    if (kind == QLatin1String("40")) {
      WarnDuplicateHolder();
      // The booking's own limit: seven rows of transfers of one original reception are the
      // most; the message has always said five.
      if (const QString refusal = transferbooking::TransferLimitRefusal(db, medYear->Text(), edt_AcceptNo->text(),
                                                                        org, kind);
          !refusal.isEmpty()) {
        ShowErrorMessage(refusal);
        return;
      }
    }
    HandOver();
    return;
  }
  // A reissue on the change screen ends with the warning and is not handed over. After the next
  // test only "40" and "50" remain.
  if (kind == QLatin1String("20")) {
    WarnRepeatedChange();
    return;
  }
  if (kind != QLatin1String("40") && kind != QLatin1String("50")) return;
  // The kinds are counted together, so one earlier "20" and one earlier "40" already reach the
  // limit of 2. The message does not stop the hand-over.
  QStringList kinds = {QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
  if (kind == QLatin1String("50")) kinds << QStringLiteral("50");
  if (changerules::ChangeCount(db, medYear->Text(), org, kinds) >= 2)
    ShowErrorMessage(QStringLiteral("시즌권이 2번이상 발급 및 명의변경되었습니다. 확인 바랍니다."));
  HandOver();
}
