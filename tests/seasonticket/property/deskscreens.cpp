// The operations whose checks live in a screen, driven offscreen as the clerk drives them: the
// new registration's fee check and "입금등록", the transfer and change screens, the earlier
// season's cancellation against a fee, and the deposit cancel popup of the earlier ledger. The
// screens stay open over the whole run; each step starts from their search.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/changes/kgi260.h"
#include "seasonticket/desk/earlierledger/kgi010_cancel.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "seasonticket/registration/kgi150.h"
#include "shell/createform.h"
#include "shell/kxh010.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/common/modal.h"
#include "tests/seasonticket/property/deskops.h"

using zelu::test::onModal;
using zelu::test::typeText;

namespace deskprop {

namespace {

template <class Screen>
void Show(Screen* screen, int width, int height) {
  screen->resize(width, height);
  screen->show();
}

void Activate(QWidget* screen) { QApplication::setActiveWindow(screen); }

// The clerk empties the field and types; a field the screen locked takes nothing.
void TypeInto(QLineEdit* field, const QString& text) {
  if (!field->isEnabled() || field->isReadOnly()) return;
  field->setFocus();
  field->clear();
  field->setCursorPosition(0);
  typeText(field, text);
}

void Press(QWidget* screen, Qt::Key key) {
  Activate(screen);
  QTest::keyClick(screen, key);
}

// Picks a code in the common-code picker the button opens; a picker that does not offer it is
// closed. False when no picker opened or the code was not there.
bool PickCode(QAbstractButton* button, const QString& code) {
  bool picked = false;
  onModal([code, &picked](QDialog* d) {
    auto* picker = static_cast<TfrmKXH010*>(d);
    for (int r = 0; r < picker->cdsQuery.rowCount() && !picked; ++r)
      if (picker->cdsQuery.text(r, 0) == code) {
        picker->cdsQuery.setRecNo(r);
        picked = true;
      }
    if (picked)
      QTest::keyClick(d, Qt::Key_F10);
    else
      d->reject();
  });
  button->click();
  zelu::test::dropModalDrives();  // a button that opened nothing leaves no drive for a later popup
  return picked;
}

const QString& OtherRate(const QString& rate) {
  static const QString season = QStringLiteral("10"), night = QStringLiteral("20");
  return rate == season ? night : season;
}

}  // namespace

void Desk::openScreens() {
  kgi150_.reset(CreateForm<TfrmKGI150>());
  Show(kgi150_.get(), 1260, 760);
  kgi250_.reset(CreateForm<TfrmKGI250>());
  Show(kgi250_.get(), 1024, 768);
  kgi260_.reset(CreateForm<TfrmKGI260>());
  Show(kgi260_.get(), 1024, 768);
  kgi180_.reset(static_cast<RegistrationFamilyForm*>(ScreenFactory::createProgram(QStringLiteral("KGI180"))));
  Show(kgi180_.get(), 1024, 700);
}

void Desk::resetScreens() {
  for (QPushButton* cancel : {kgi150_->bbtCancel, kgi250_->bbtCancel, kgi260_->bbtCancel, kgi180_->bbtCancel})
    cancel->click();
}

// "입금등록" of the new registration: a new entry, the fee check, maybe a priced code changed
// afterwards (and checked again), and the payment.
Desk::Step Desk::registerOnScreen(const Op& op) {
  Step step;
  step.ran = true;
  TfrmKGI150& s = *kgi150_;
  const QString rate = op.variant & 1 ? QStringLiteral("20") : QStringLiteral("10");
  const int priced = (op.variant >> 3) & 3;  // 1 a code changed after the fee check, 2 and checked again
  const QString date = typedDate(op, GetTodayText());
  s.bbtCancel->click();
  Activate(&s);
  s.edt_AppName->setFocus();
  s.edt_AppName->clear();
  QTest::keyClick(s.edt_AppName, Qt::Key_F3);  // an empty search: a new registration
  if (date != GetTodayText()) TypeInto(s.medAcceptDate, date);
  TypeInto(s.edtAcceptName, QStringLiteral("고객%1").arg(++serial_));
  TypeInto(s.medIDNo, QStringLiteral("850101%1").arg(serial_ % 2 ? 1 : 2));
  TypeInto(s.edtTelNo, QStringLiteral("010-4000-%1").arg(serial_, 4, 10, QLatin1Char('0')));
  TypeInto(s.edtGuestGubun, QStringLiteral("60"));
  TypeInto(s.edtRateGubun, rate);
  TypeInto(s.edtPrintGubun, QStringLiteral("10"));
  s.bbtRate->click();
  if (priced >= 1) TypeInto(s.edtRateGubun, OtherRate(rate));
  if (priced == 2) s.bbtRate->click();
  step.refusedBefore = dayRefusal(s.medAcceptDate->Text());
  {
    Payer payer(network_, {(op.variant >> 1) & 3, meanwhile(nullptr, s.medAcceptDate->Text()), PayDrawOf(op)});
    s.bbtipgum->click();
    step.taken = payer.taken();
  }
  readBoxes(step);
  return step;
}

// "입금등록" of the transfer screen on the reception: a reissue, or a ticket-kind change priced
// for the other ticket (and maybe changed back after "요금정보"); the change date typed.
Desk::Step Desk::transfer(const Op& op, HeldReception& r, const ReceptionState& state) {
  Step step;
  step.ran = true;
  TfrmKGI250& s = *kgi250_;
  s.bbtCancel->click();
  s.edt_AcceptNo->setText(r.acceptNo);
  Press(&s, Qt::Key_F3);
  const int kind = op.variant % 4;  // 0 reissue, 1 ticket kind, 2 ticket kind changed back, 3 a new holder
  const QString rate = s.edtRateGubun->text();
  if (kind == 1 || kind == 2) {
    PickCode(s.sbtApplyGubun, QStringLiteral("30"));
    TypeInto(s.edtRateGubun, OtherRate(rate));
  }
  if (kind == 3 && PickCode(s.sbtApplyGubun, QStringLiteral("40"))) {
    TypeInto(s.edt_ChangeAppName, QStringLiteral("새주인%1").arg(++serial_));
    TypeInto(s.edt_ChangeIDNo, QStringLiteral("900101%1").arg(serial_ % 2 ? 1 : 2));
    TypeInto(s.edt_ChangeTelNo, QStringLiteral("010-5000-%1").arg(serial_, 4, 10, QLatin1Char('0')));
  }
  const QString date = typedDate(op, s.edt_ChangeDate->Text());
  if (date != s.edt_ChangeDate->Text()) TypeInto(s.edt_ChangeDate, date);
  s.bbtPreview->click();
  if (kind == 2) TypeInto(s.edtRateGubun, rate);
  transferKind_ = s.edtApplyGubun->text();
  oldTicketKept_ = s.chk_OldTicketYN->isChecked();
  chainBefore_ = chainMoney(r);
  step.refusedBefore = StateRefusal(op.kind, state);
  if (step.refusedBefore.isEmpty()) step.refusedBefore = dayRefusal(s.edt_ChangeDate->Text());
  {
    Payer payer(network_, {(op.variant >> 2) & 3, meanwhile(&r, s.edt_ChangeDate->Text()), PayDrawOf(op)});
    s.bbtipgum->click();
    step.taken = payer.taken();
  }
  readBoxes(step);
  return step;
}

// "입금등록" of the change screen: the member change it shows, saved without money.
Desk::Step Desk::change(const Op& op, HeldReception& r, const ReceptionState& state) {
  Step step;
  step.ran = true;
  TfrmKGI260& s = *kgi260_;
  s.bbtCancel->click();
  s.edt_AcceptNo->setText(r.acceptNo);
  Press(&s, Qt::Key_F3);
  const QString date = typedDate(op, s.edt_ChangeDate->Text());
  if (date != s.edt_ChangeDate->Text()) TypeInto(s.edt_ChangeDate, date);
  s.bbtPreview->click();
  transferKind_ = s.edtApplyGubun->text();
  oldTicketKept_ = false;
  chainBefore_ = chainMoney(r);
  step.refusedBefore = StateRefusal(op.kind, state);
  if (step.refusedBefore.isEmpty()) step.refusedBefore = dayRefusal(s.edt_ChangeDate->Text());
  s.bbtipgum->click();
  readBoxes(step);
  return step;
}

// "시즌권취소" of the earlier season's screen: code 70, the reception found by its holder, the
// sales method, and the fee paid in the dialog.
Desk::Step Desk::feeCancel(const Op& op, HeldReception& r, const ReceptionState& state) {
  Step step;
  step.ran = true;
  RegistrationFamilyForm& s = *kgi180_;
  const QString name = fx_.scalar("SELECT APPLICANT_NAME FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A",
                                  {{"S", r.season}, {"A", r.acceptNo}});
  s.bbtCancel->click();
  Activate(&s);
  PickCode(s.sbtSelectGubun, QStringLiteral("70"));
  Activate(&s);
  TypeInto(s.edt_AppName, name);
  QTest::keyClick(s.edt_AppName, Qt::Key_F3);
  int row = -1;
  for (int i = 0; i < s.rgrGrid->rowCount() && row < 0; ++i)
    if (s.rgrGrid->cell(i, RegistrationFamilyForm::colAcceptNo) == r.acceptNo) row = i;
  if (row < 0) {
    step.refused = true;
    step.message = QStringLiteral("the earlier screen does not find %1").arg(r.key());
    return step;
  }
  s.rgrGrid->setCurrentCell(row, 0);
  TypeInto(s.panEntry->edtAcceptGubun1, QStringLiteral("10"));
  step.refusedBefore = StateRefusal(op.kind, state);
  if (step.refusedBefore.isEmpty()) step.refusedBefore = dayRefusal(GetTodayText());
  {
    Payer payer(network_, {op.variant & 3, meanwhile(&r, GetTodayText()), PayDrawOf(op)});
    s.bbtipgum1->click();
    step.taken = payer.taken();
  }
  readBoxes(step);
  if (!step.refused) r.feeCancelled = true;
  return step;
}

// The deposit cancel popup of the earlier ledger, opened on a deposit as its list opens it: a
// part of the deposit, all it still holds, or more.
Desk::Step Desk::earlierCancel(const Op& op) {
  Step step;
  if (model_.deposits.isEmpty()) return step;
  step.ran = true;
  const QString seqNo = model_.deposits.at(model_.deposits.size() - 1 - (op.target / 10) % model_.deposits.size());
  zelu::db::SqlQuery q(fx_.db());
  q.run("SELECT D.IPGUM_NAME, COALESCE(D.IPGUM_AMT, 0) + COALESCE(D.IPGUM_AMT_BANK, 0) + COALESCE(D.IPGUM_AMT_CARD, 0) + "
        "COALESCE(D.CANCEL_AMT, 0) - (SELECT COALESCE(SUM(S.SEASON_TICKET_AMT), 0) FROM KG020MS S "
        "WHERE S.SEASON_YEAR = D.SEASON_YEAR AND S.SEQ_NO = D.SEQ_NO) AS BALANCE FROM KG010MS D "
        "WHERE D.SEASON_YEAR = :E AND D.SEQ_NO = :N",
        {{"E", kEarlierSeason}, {"N", seqNo}});
  q.next();
  const QString depositor = q.str(0);
  const qint64 balance = q.int64("BALANCE");
  q.close();
  std::unique_ptr<TfrmKGH011> popup(CreateForm<TfrmKGH011>());
  popup->SeasonYear = kEarlierSeason;
  popup->SeqNo = seqNo;
  popup->IpgumName = depositor;
  popup->JanAmt = QString::number(balance);
  if (balance == 0) popup->CancelYn = QStringLiteral("N");
  q.run("SELECT SEQ_NO_SUB, CANCEL_DATE, CANCEL_AMT, CANCEL_NAME, REFERENCE FROM KG011MS "
        "WHERE SEASON_YEAR = :E AND SEQ_NO = :N ORDER BY SEQ_NO_SUB",
        {{"E", kEarlierSeason}, {"N", seqNo}});
  while (q.next()) popup->AddLine({q.str(0), q.str(1), q.str(2), q.str(3), q.str(4)});
  q.close();
  popup->show();
  Activate(popup.get());
  const qint64 amounts[3] = {50000, balance, balance + 10000};
  popup->wNumEdit1->setValue(amounts[op.variant % 3]);
  step.refusedBefore = dayRefusal(GetTodayText());
  popup->bbtOK->click();
  readBoxes(step);
  step.refused = popup->result() != QDialog::Accepted;
  return step;
}

}  // namespace deskprop
