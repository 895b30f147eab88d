// The new holder's entry: member lookup, the shared change handler with its derivations, the
// ID check on leaving, the amount keys, photo registration and the number previews.
#include <QFileDialog>
#include <algorithm>
#include <memory>

#include "payment/kbh050.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/changes/changeform.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/applicant.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionderive.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using changerules::Thousands;

// ---------------------------------------------------------------- member lookup

void TfrmChangeForm::bbt_ChangeMemNoClick() {
  // Filled in only when the user picks a member. Closing the lookup without a choice changes
  // nothing and puts the focus on the ID field.
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    edt_ChangeIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A cancelled member is only announced: the fields below are still filled. A cancel date of four
  // characters or fewer counts as no cancellation.
  if (member.cancelDate.size() > 4) ShowInfoMessage(QStringLiteral("해약된 회원입니다."));
  SetText(edt_ChangeMemNo, member.memberNo);
  wlb_ChangeMemName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
  wlbGuestName->setText(CodeName(QStringLiteral("K0043"), member.memCode));
  // Birth date and sex digit of a number written "YYMMDD-S******".
  SetText(edt_ChangeIDNo, member.idNo.left(6) + member.idNo.mid(7, 1));
  // The contact fields are overwritten, even by empty values, so details typed for someone else do
  // not stay beside the chosen member.
  SetText(edt_ChangeEmail, member.email);
  SetText(edt_ChangeTelNo, member.mobileTel);
  SetText(edt_ChangeZipCode, member.homePost);
  wlb_ChangeAddress1->setText(member.address1);
  SetText(wlb_ChangeAddress2, member.address2);
  // CP949 stores a Hangul syllable in two bytes, so a name shorter than two syllables is replaced
  // by the member's. A longer name already entered stays, since the holder need not be the member.
  if (zelu::cp949::byteLength(edt_ChangeAppName->text()) < 4) SetText(edt_ChangeAppName, member.memberName);
}

// ---------------------------------------------------------------- shared change handler

void TfrmChangeForm::edt_ChangeMemNoChange(QWidget* sender) {
  // One handler serves several fields and tells them apart by sender. The member number and ID
  // branches return early; the code fields share the table further down.
  if (sender == edt_ChangeMemNo) {
    qryTemp.run(QStringLiteral("SELECT FN_ZA010MS_04(ID_NO) AS ID_NO, FN_ZA010MS_04(MOBILE_TEL) AS M_TEL, "
                               "FN_ZA010MS_04(E_MAIL) AS E_MAIL, HOME_POST, FN_ZA010MS_04(HOME_ADDRESS1) AS ADDRESS1, "
                               "FN_ZA010MS_04(HOME_ADDRESS2) AS ADDRESS2 FROM BA020MS WHERE MEMBER_NO = :MEMBER_NO"),
                {{QStringLiteral("MEMBER_NO"), edt_ChangeMemNo->text()}});
    // These stay empty when no row matches, so an unknown member number clears the contact fields
    // instead of leaving the previous member's.
    QString id, tel, email, zip, a1, a2;
    if (qryTemp.next()) {
      id = qryTemp.str(0);
      tel = qryTemp.str(1);
      email = qryTemp.str(2);
      zip = qryTemp.str(3);
      a1 = qryTemp.str(4);
      a2 = qryTemp.str(5);
    }
    qryTemp.close();
    SetText(edt_ChangeIDNo, IsTransfer() ? id.left(7) : id.left(6) + id.mid(7, 1));
    SetText(edt_ChangeTelNo, tel);
    SetText(edt_ChangeEmail, email);
    SetText(edt_ChangeZipCode, zip);
    wlb_ChangeAddress1->setText(a1);
    SetText(wlb_ChangeAddress2, a2);
    return;
  }
  if (sender == edt_ChangeIDNo) {
    // Nothing is derived until all seven characters are there, which keeps the age and reception
    // queries from running on a half-typed number.
    if (edt_ChangeIDNo->Text().size() == 7) IdNumberChanged();
    return;
  }
  // Ties a code field to the code list its name comes from and to the label that shows it. A new
  // code field needs just one more row in the table.
  struct CodeField {
    TwEdit* field;
    const char* head;
    QLabel* name;
  };
  const CodeField codes[] = {{edtChasu, "K0042", wlbSaleName},         {edtGuestGubun, "K0043", wlbGuestName},
                             {edtRateGubun, "K0031", wlbRateGubunName}, {edtApplyGubun, "K0051", wlbApplyName},
                             {edtAcceptGubun, "K0009", wlbAcceptName},  {edtPrintGubun, "K0032", wlbPrintName}};
  for (const CodeField& c : codes)
    if (c.field == sender) c.name->setText(CodeName(QString::fromLatin1(c.head), c.field->text()));
  // The checkbox may be absent, hence the null test. Kinds 30 and 60 tick it, and a change to
  // another kind unticks it again.
  if (sender == edtApplyGubun && chk_OldTicketYN)
    chk_OldTicketYN->setChecked(edtApplyGubun->text() == QLatin1String("30") ||
                                edtApplyGubun->text() == QLatin1String("60"));
}

// Runs once the ID has seven characters. Age, age group and sex come from the ID alone; after that
// the change screen and the transfer screen each find the consecutive years in their own way.
void TfrmChangeForm::IdNumberChanged() {
  const QString id = edt_ChangeIDNo->Text();
  const int age = changerules::HolderAge(screen_, id, medYear->Text(), zelu::AppClock::today());
  const seasonticket::CodeValue group = seasonticket::AgeGroupFor(age);
  SetText(edt_ChangeDaeso, group.code);
  lbl_ChangeDaeso->setText(group.name);
  if (lblNewAge) lblNewAge->setText(QString::number(age));
  // The seventh character carries the sex: 9001012 gives "2" and so 여자. A digit other than 1 to 4
  // leaves both sex fields as they were.
  const QString sexDigit = id.mid(6, 1);
  if (sexDigit == QLatin1String("1") || sexDigit == QLatin1String("3")) {
    SetText(edt_ChangeSex, sexDigit);
    lbl_ChangeSex->setText(QStringLiteral("남자"));
  } else if (sexDigit == QLatin1String("2") || sexDigit == QLatin1String("4")) {
    SetText(edt_ChangeSex, sexDigit);
    lbl_ChangeSex->setText(QStringLiteral("여자"));
  }
  auto& db = FormConnection();

  // The change screen needs a loaded reception before it looks for years, and it never reaches the
  // customer lookup below.
  if (!IsTransfer()) {
    if (rgrGrid->rowCount() == 0) return;
    YearsFromCurrentSeason();
    return;
  }

  // The old applicant's live receptions this season decide how the new holder's years are found.
  const QString count =
      changerules::LiveReceptions(db, edtAcceptName->text(), medIDNo->Text(), GetSeasonYear()).count;
  // Captures by reference, so name, ID and kind are read when it is called, after the lookup
  // dialog has closed. Kind 40 takes cnt, other kinds cnt10; the label gets the value with its
  // unit and edt_YearCnt2 the bare number that is saved.
  const auto deriveYears = [&] {
    const auto years =
        changerules::ConsecutiveYears(db, edt_ChangeAppName->text(), edt_ChangeIDNo->Text(), GetPrevSeasonYear());
    const QString value = edtApplyGubun->text() == QLatin1String("40") ? years.cnt : years.cnt10;
    wlb_ChangeYearCnt->setText(value + QStringLiteral("년"));
    SetText(edt_YearCnt2, value);
  };
  if (changerules::CountCallsCustomerLookup(count)) {
    {
      // The answer is this holder's: a lookup closed with Esc leaves none.
      edt_juminchk->clear();
      // The dialog belongs to this inner block and is destroyed at its end, before the code below
      // moves the focus.
      std::unique_ptr<TfrmKBH050> lookup(CreateForm<TfrmKBH050>());
      lookup->CustomerLookupName = edtAcceptName->text();
      lookup->CustomerLookupIdNo = medIDNo->Text();
      if (lookup->exec() == QDialog::Accepted) {
        // The telephone goes to the old applicant's field, not the new holder's, because the
        // lookup was opened with the old applicant's name and ID.
        SetText(edtTelNo, lookup->CurrentText(2));
        edt_juminchk->setText(lookup->CustomerLookupResult);
      }
    }
    // Only "1" and "0" lead on. After Esc the field is empty, neither branch runs, and the years
    // stay as they were.
    if (edt_juminchk->text() == QLatin1String("1")) {
      deriveYears();
      // A missing telephone number is filled with "00", so this path does not leave the field
      // empty.
      if (edt_ChangeTelNo->text().size() < 2) SetText(edt_ChangeTelNo, QStringLiteral("00"));
      // A transfer to another person (40) starts without an area; the other kinds carry over the
      // old reception's area code and name.
      if (edtApplyGubun->text() == QLatin1String("40")) {
        SetText(edtAreaGubun, QString());
        wlbAreaName->clear();
      } else {
        SetText(edtAreaGubun, wlbOldAreaGubun->text());
        wlbAreaName->setText(wlbOldAreaName->text());
      }
      edt_ChangeEmail->setFocus(Qt::OtherFocusReason);
    } else if (edt_juminchk->text() == QLatin1String("0")) {
      deriveYears();
      edt_ChangeTelNo->setFocus(Qt::OtherFocusReason);
    }
  } else if (changerules::CountDerivesYears(count) && rgrGrid->rowCount() == 0) {
    // Reached when the count does not call for the lookup and no reception is loaded in the grid.
    deriveYears();
    edt_ChangeTelNo->setFocus(Qt::OtherFocusReason);
  }
}

// The change screen's years: the count from last season's tickets of the same telephone, the
// current season's own count, and the club.
void TfrmChangeForm::YearsFromCurrentSeason() {
  // Kinds 40 and 50 show last season's count, matched by telephone as well; other kinds show cnt10
  // of the current season. With cnt 3 and cnt10 5, kind 50 shows 3 and kind 20 shows 5.
  auto& db = FormConnection();
  const QString name = edt_ChangeAppName->text();
  const QString id = edt_ChangeIDNo->Text();
  const QString cnt =
      changerules::ConsecutiveYears(db, name, id, GetPrevSeasonYear(), false, edt_ChangeTelNo->text()).cnt;
  const QString cnt10 = changerules::ConsecutiveYears(db, name, id, GetSeasonYear()).cnt10;
  const QString kind = edtApplyGubun->text();
  const QString value = kind == QLatin1String("40") || kind == QLatin1String("50") ? cnt : cnt10;
  wlb_ChangeYearCnt->setText(value + QStringLiteral("년"));
  SetText(edt_YearCnt2, value);
  // The club is looked up for the same name and ID as the years, so both describe one holder.
  const changerules::HolderClub club = changerules::ClubOf(db, name, id);
  wlb_ChangeMJOC->setText(club.job);
  SetText(edt_MjobDC2, club.count);
}

// ---------------------------------------------------------------- leaving the ID field

void TfrmChangeForm::edtExit(QWidget* sender) {
  // The base handling runs for every field and on both screens; the ID check is added for the
  // transfer screen alone.
  TfrmZZI090::edtExit(sender);
  if (!IsTransfer() || sender != edt_ChangeIDNo) return;
  // A popup or another window taking the focus is no leaving of the field.
  if (lastFocusOutReason_ == Qt::ActiveWindowFocusReason || lastFocusOutReason_ == Qt::PopupFocusReason) return;
  IdNumberLeft();
}

// Checks the ID's length, then sets the member kind from last season's reception and today's
// membership, and last the consecutive years.
void TfrmChangeForm::IdNumberLeft() {
  const QString id = edt_ChangeIDNo->Text();
  if (id.isEmpty()) return;
  // A number of the wrong length may be kept on request, but then nothing is derived from it.
  // Answering no empties the field and returns the focus to it.
  if (id.size() != 7) {
    if (!ShowQuestionMessage(QStringLiteral("주민/사업자번호가 틀립니다. 계속 하시겠습니까?"))) {
      SetText(edt_ChangeIDNo, QString());
      edt_ChangeIDNo->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  // Shows the seven digits as six, a dash and one, such as 900101-1.
  edt_ChangeIDNo->setEditMask(QStringLiteral("999999-9;0; "));
  auto& db = FormConnection();
  const QString name = edt_ChangeAppName->text();
  const changerules::SeasonReceptions previous = changerules::LiveReceptions(db, name, id, GetPrevSeasonYear());
  // Without a live reception last season there is no member kind to carry over, so the field is
  // emptied and the membership is not queried.
  if (previous.count.isEmpty()) {
    SetText(edtGuestGubun, QString());
    wlbGuestName->clear();
  } else {
    // Having had a reception is not enough: the membership is checked as of today. If no
    // membership is found, the member kind on the screen is left alone.
    const reception::Membership member = reception::ResortMembership(db, name, id, GetTodayText());
    if (!member.count.isEmpty()) {
      if (!member.cancelDate.isEmpty()) {
        ShowInfoMessage(QStringLiteral("해약된 회원입니다. 확인하세요."));
        SetText(edtGuestGubun, QString());
        wlbGuestName->clear();
      } else {
        // The member kind of the holder's own reception of last season.
        SetText(edtGuestGubun, previous.memGubun);
        wlbGuestName->setText(CodeName(QStringLiteral("K0043"), previous.memGubun));
      }
    }
  }
  // Runs after every outcome above, so the years match the ID even when the member kind was
  // cleared.
  SetText(edt_YearCnt2, changerules::ConsecutiveYears(db, name, id, GetPrevSeasonYear(), true).cnt);
}

// ---------------------------------------------------------------- amount keys

void TfrmChangeForm::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // Both the main and the keypad Enter key start the calculation. Other keys and other fields go
  // to the base handler.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (sender == edt_ChangeSaleAmt || sender == edt_FeeAmt)) {
    key = 0;
    if (sender == edt_ChangeSaleAmt)
      edt_ChangeSaleAmtKeyDown();
    else
      edt_FeeAmtKeyDown();
    return;
  }
  TfrmZZI090::edtKeyDown(sender, key, shift);
}

void TfrmChangeForm::edt_ChangeSaleAmtKeyDown() {
  // edt_SubAmt11 keeps the signed difference, while edt_SubAmt holds what is collected. With an
  // old price of 250000 and a fee of 10000, a new price of 300000 gives 50000 and a total of
  // 60000; a new price of 200000 gives -50000, collects 0 and totals 10000.
  edt_SubAmt11->setValue(edt_ChangeSaleAmt->Value() - edt_SaleAmt1->Value());
  const qint64 diff = edt_SubAmt11->Value();
  if (diff >= 0) {
    edt_SubAmt->setValue(diff);
    ShowAmountTotal(edt_SubAmt->Value() + edt_FeeAmt->Value());
    ShowInfoMessage(QStringLiteral("시즌권 판매 가격 차액이 %1원입니다. 확인하세요.").arg(Thousands(diff)));
  } else {
    // A new price below the replaced one leaves no difference to collect, and the difference
    // of a price entered before is not collected either: only the fee is due.
    edt_SubAmt->setValue(0);
    ShowAmountTotal(edt_FeeAmt->Value());
    ShowInfoMessage(QStringLiteral("시즌권 판매 가격 차액이  %1원입니다. 확인하세요.").arg(Thousands(diff)));
  }
  edt_SubAmt->setFocus(Qt::OtherFocusReason);
}

void TfrmChangeForm::edt_FeeAmtKeyDown() {
  // A zero fee takes edt_SubAmt as it stands. Any other fee first derives it again from
  // edt_SubAmt11, which replaces an amount typed over it: a difference of -50000 with a fee of
  // 10000 gives 0 and a total of 10000.
  const qint64 fee = edt_FeeAmt->Value();
  if (fee == 0) {
    ShowAmountTotal(edt_SubAmt->Value());
    ShowInfoMessage(QStringLiteral("시즌권 수수료가   %1원입니다. 확인하세요.").arg(Thousands(fee)));
  } else {
    edt_SubAmt->setValue(std::max<qint64>(edt_SubAmt11->Value(), 0));  // a lower price is no refund here
    ShowAmountTotal(edt_SubAmt->Value() + fee);
    ShowInfoMessage(QStringLiteral("시즌권 수수료가 %1원입니다. 확인하세요.").arg(Thousands(fee)));
  }
  edt_SaleAmt->setFocus(Qt::OtherFocusReason);
}

// Keeps the sale and final amounts equal; both amount keys set their totals through here.
void TfrmChangeForm::ShowAmountTotal(qint64 total) {
  edt_SaleAmt->setValue(total);
  edt_FinalAmt->setValue(total);
}

// ---------------------------------------------------------------- photo

void TfrmChangeForm::bbt_Photo_RegClick() {
  formparts::PhotoFile photo;
  // Without a usable file the current photo stays. The picture and its JPEG data are replaced
  // together, so what is shown matches what is kept.
  if (!formparts::OpenPhotoFile(this, dlgOpenPic, photo)) return;
  Image3 = photo.picture;
  Image3Jpeg = photo.jpeg;
  FitHolderPhotos();
  mmo_Message->hide();
}

// ---------------------------------------------------------------- number previews

QString TfrmChangeForm::PadLeftChar(const QString& text, int length, QChar fill) {
  return seasonticket::PadLeft(text, length, fill);
}

QString TfrmChangeForm::NextAcceptNo() { return seasonticket::PeekNextAcceptNo(FormConnection(), medYear->Text(), medAcceptDate->Text()); }

// Ticket numbers run per season and ticket kind, so 60 and 61 have separate previews.
QString TfrmChangeForm::NextSeasonTicketNo60() {
  return seasonticket::PeekNextTicketNo(FormConnection(), medYear->Text(), QStringLiteral("60"));
}

QString TfrmChangeForm::NextSeasonTicketNo61() {
  return seasonticket::PeekNextTicketNo(FormConnection(), medYear->Text(), QStringLiteral("61"));
}

QString TfrmChangeForm::NextChangeSeq() {
  // The sequence counts within one season and original reception: no earlier change gives 1, a
  // highest of 2 gives 3. COALESCE is needed because MAX over no rows is NULL.
  qryTemp.run(QStringLiteral("SELECT COALESCE(MAX(CHANGE_SEQ), 0) + 1 AS SEQ FROM KG290MS "
                             "WHERE SEASON_YEAR = :SEASON AND ORG_ACCEPT_NO = :ORG_ACCEPT_NO"),
              {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ORG_ACCEPT_NO"), edt_OrgAcceptNo->text()}});
  const qint64 seq = qryTemp.next() ? qryTemp.int64(QStringLiteral("SEQ")) : 1;
  qryTemp.close();
  return QString::number(seq);
}
