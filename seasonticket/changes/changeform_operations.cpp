// The change screens' shared operations on the holder fields, the change kind and the code pickers.
#include "seasonticket/changes/changeform.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/numbering.h"
#include "shell/services.h"
#include "shell/zzc000.h"

// ---------------------------------------------------------------- shared operations

void TfrmChangeForm::ClearScreen() {
  // Drops what the form remembers outside its fields first, so a cleared screen carries nothing
  // over from the previous reception.
  pricedFor_.reset();
  replacedAsRead_.clear();
  edt_AcceptNo->clear();
  lbl_AcceptName->clear();
  // Matched by object name, so renaming one of these widgets means changing the list too;
  // otherwise its value is wiped on every clear.
  static const QStringList keep = {QStringLiteral("medYear"),        QStringLiteral("edtChasu0"),
                                   QStringLiteral("edtGuestGubun0"), QStringLiteral("edtRateGubun0"),
                                   QStringLiteral("edt_daeso0"),     QStringLiteral("edtPrintGubun0"),
                                   QStringLiteral("edtApplyGubun0"), QStringLiteral("edtAcceptGubun0")};
  for (QWidget* w : panMain->findChildren<QWidget*>()) {
    if (keep.contains(w->objectName())) continue;
    // Numeric controls are tested first and get 0, while text controls become empty. Types not
    // named here, such as buttons and checkboxes, are left alone.
    if (auto* n = qobject_cast<TwNumEdit*>(w)) n->setValue(0);
    else if (auto* nl = qobject_cast<TwNumLabel*>(w)) nl->setValue(0);
    else if (qobject_cast<TwEdit*>(w) || qobject_cast<TwMaskEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
             qobject_cast<TwLabel*>(w))
      SetText(w, QString());
  }
  // Years and club flags must read "0", not empty. This has to follow the loop, which would blank
  // them again.
  for (QWidget* flag : std::initializer_list<QWidget*>{edt_YearCnt1, edt_MjobDC1, edt_YearCnt2, edt_MjobDC2})
    SetText(flag, QStringLiteral("0"));
  ShowPicture({});
}

void TfrmChangeForm::CopyHolderToChange() {
  // With no reception loaded there is nothing to copy, and the fields keep both their content and
  // their locks.
  if (rgrGrid->rowCount() == 0) return;
  edt_GroupNo->setText(CellOf(colGroupNo));
  SetText(edt_ChangeMemNo, CellOf(colMemberNo));
  SetText(edt_ChangeAppName, CellOf(colApplicantName));
  // The new holder's ID field works with seven characters, six for the birth date and one for the
  // sex, so the rest of the number is not copied.
  SetText(edt_ChangeIDNo, CellOf(colIdNo).left(7));
  SetText(edt_ChangeTelNo, CellOf(colTelNo));
  SetText(edt_ChangeEmail, CellOf(colEmail));
  SetText(edt_ChangeZipCode, CellOf(colZipCode));
  wlb_ChangeAddress1->setText(CellOf(colAddress1));
  SetText(wlb_ChangeAddress2, CellOf(colAddress2));
  edt_OrgAcceptNo->setText(CellOf(colOrgAcceptNo));
  edt_Internet_YN->setText(CellOf(colInternetYn));
  // Any value other than Y, an empty one included, is shown as an on-site reception.
  wlbInternet_YN1->setText(CellOf(colInternetYn) == QLatin1String("Y") ? QStringLiteral("Internet")
                                                                        : QStringLiteral("현장"));
  edt_Internet_Rsv->setText(CellOf(colAfReserveNo));
  // The holder stays: so does the photo.
  Image3 = Image6;
  // Picture and JPEG data move together. If the replaced holder has no photo, both end up empty
  // and the notice on the photo area is left as it is.
  Image3Jpeg = Image6Jpeg;
  if (!Image3.isNull()) {
    FitHolderPhotos();
    mmo_Message->hide();
  }
  // Only the change screen takes area, sign, blood and original ticket details from the grid here.
  // TicketInputFromScreen later reads most of them from these labels.
  if (!IsTransfer()) {
    wlbOldAreaGubun->setText(CellOf(colAreaCode));
    wlbOldAreaName->setText(CellOf(colAreaName));
    wlbOrgSeasonTicket_no->setText(CellOf(colOrgTicketNo));
    wlbOldSignCode->setText(CellOf(colSignNosign));
    wlbOldSignName->setText(CellOf(colSignName));
    wlbBlood_Accept_date->setText(CellOf(colBloodAcceptDate));
    wlbBlood_Print_Yn->setText(CellOf(colBloodPrintYn));
  }
  // The person does not change for these kinds, so the copied details are closed to editing.
  // ClearChangeHolder opens the inputs again when a new holder is to be entered.
  Lock({edt_ChangeAppName, edt_ChangeIDNo, edt_ChangeDaeso, edt_ChangeSex, edt_ChangeTelNo, edt_ChangeEmail,
        edt_ChangeZipCode, wlb_ChangeAddress1, wlb_ChangeAddress2},
       true);
}

void TfrmChangeForm::ClearChangeHolder() {
  // The new holder's fields and photo: nothing of the replaced holder stays for them.
  for (QWidget* w : std::initializer_list<QWidget*>{edt_ChangeMemNo, wlb_ChangeMemName, edt_ChangeAppName,
                                                    edt_ChangeIDNo, edt_ChangeDaeso, lbl_ChangeDaeso, edt_ChangeSex,
                                                    lbl_ChangeSex, edt_ChangeTelNo, edt_ChangeEmail,
                                                    edt_ChangeZipCode, wlb_ChangeAddress1, wlb_ChangeAddress2,
                                                    mmo_ChangeRemarks, mmo_ChangeRemarks1, meoRemarks3, lblNewAge,
                                                    lblDaeSo, lblSex})
    if (w) SetText(w, QString());
  // Both forms of the photo go, so the old holder's JPEG data cannot stay behind an empty picture.
  Image3 = QImage();
  Image3Jpeg.clear();
  image2->clear();
  // The notice may have been hidden by an earlier copy or a registered photo, so its text is set
  // and it is shown again.
  mmo_Message->setPlainText(formparts::kNoPhotoNotice);
  mmo_Message->show();
  // An earlier kind may have locked these inputs, so they are opened before the name field gets
  // the focus.
  Lock(NewHolderInputs(), false);
  edt_ChangeAppName->setFocus(Qt::OtherFocusReason);
}

// Counts changes of the kind now selected, for this original reception and season. One earlier
// change is enough to warn, and the user may still go on. edt_OrgAcceptNo and the kind must be set
// before the call.
void TfrmChangeForm::WarnRepeatedChange() {
  const int count = changerules::ChangeCount(FormConnection(), medYear->Text(), edt_OrgAcceptNo->text(),
                                             {edtApplyGubun->text()});
  if (count >= 1)
    ShowErrorMessage(IsTransfer() ? QStringLiteral("시즌권이 1번이상 재발급되었습니다. 재차 명의변경인지 확인 바랍니다.")
                                  : QStringLiteral("시즌권이 1번이상 재발급되었습니다. 확인 바랍니다."));
}

void TfrmChangeForm::WarnDuplicateHolder() {
  // Only the transfer screen looks for another live ticket of the same person.
  if (!IsTransfer()) return;
  // The stored ID is cut to seven characters because the screen field holds no more. Name and ID
  // must both match, and tickets no longer in use are ignored.
  qryTemp.run(QStringLiteral("SELECT ACCEPT_NO, SEASON_TICKET_NO FROM KG220MS WHERE SEASON_YEAR = :SEASON "
                             "AND APPLICANT_NAME = :APPLICANT_NAME AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO "
                             "AND USE_YN = 'Y'"),
              {{QStringLiteral("SEASON"), medYear->Text()},
               {QStringLiteral("APPLICANT_NAME"), edt_ChangeAppName->text()},
               {QStringLiteral("ID_NO"), edt_ChangeIDNo->Text()}});
  // One match is enough for the warning, so further rows are not read.
  const QString found = qryTemp.next() ? qryTemp.str(0) : QString();
  qryTemp.close();
  if (!found.isEmpty())
    ShowErrorMessage(QStringLiteral(" 이름 + 생년월일이 같은 번호로 등록된 시즌권이 있습니다. 확인 바랍니다."));
}

// ---------------------------------------------------------------- change kind and pickers

void TfrmChangeForm::ApplyKindLocks(const QString& kind) {
  // The member lookup button is locked or opened on the transfer screen only; elsewhere its place
  // in the list is null, which Lock has to accept.
  const QList<QWidget*> dates = {edt_ChangeDate, IsTransfer() ? bbt_ChangeMemNo : nullptr, lbl_ChangeDaeso,
                                 lbl_ChangeSex, edt_OrgAcceptNo, bbt_ChangeZipCode};
  const QList<QWidget*> round = {edtChasu, sbtSaleGubun, wlbSaleName};
  const QList<QWidget*> member = {edtGuestGubun, sbtGuestGubun, wlbGuestName};
  const QList<QWidget*> ticket = {edtRateGubun, sbtRateGubun, wlbRateGubunName};
  const QList<QWidget*> printAccept = {edtPrintGubun, sbtPrintGubun, wlbPrintName,
                                       edtAcceptGubun, sbtAcceptGubun, wlbAcceptName};
  const QList<QWidget*> years = {edt_YearCnt2, edt_MjobDC2};
  const QList<QWidget*> areaSign = {edtAreaGubun, sbrAreaGubun, wlbAreaName, edtSignGubun, sbrSignGubun, wlbSignName};
  // Kind 40 brings a new holder on both screens, kind 50 on the change screen only. This flag
  // opens most of the groups below.
  const bool newHolder = kind == QLatin1String("40") || (!IsTransfer() && kind == QLatin1String("50"));
  const bool kindKnown = newHolder || kind == QLatin1String("20") || kind == QLatin1String("30") ||
                         (IsTransfer() && kind == QLatin1String("60"));
  // An unknown or empty kind leaves all locks as they were.
  if (!kindKnown) return;
  Lock(dates, !newHolder);
  // The sales round stays closed for every known kind, even with a new holder.
  Lock(round, true);
  // Each group opens for a new holder, and some for one more kind: the member kind for 60 on the
  // transfer screen, the ticket kind for 30. So kind 30 on the change screen leaves the ticket
  // kind as the one open group.
  Lock(member, !(newHolder || (IsTransfer() && kind == QLatin1String("60"))));
  Lock(ticket, !(newHolder || kind == QLatin1String("30")));
  Lock(printAccept, !newHolder);
  Lock(years, !newHolder);
  // The change screen and kind 20 of the transfer screen leave the area and sign locks untouched.
  if (IsTransfer() && kind != QLatin1String("20")) Lock(areaSign, !newHolder);
}

// Code and name are written together, and only after a choice, so a cancelled picker cannot leave
// a code beside the wrong name.
void TfrmChangeForm::PickCode(const QString& head, TwEdit* field, QLabel* name) {
  QString code, codeName;
  if (!ShowCommonCodeHelp(head, code, codeName)) return;
  SetText(field, code);
  name->setText(codeName);
}

void TfrmChangeForm::sbtSaleGubunClick() { PickCode(QStringLiteral("K0042"), edtChasu, wlbSaleName); }
void TfrmChangeForm::sbtGuestGubunClick() { PickCode(QStringLiteral("K0043"), edtGuestGubun, wlbGuestName); }
void TfrmChangeForm::sbtPrintGubunClick() { PickCode(QStringLiteral("K0032"), edtPrintGubun, wlbPrintName); }
void TfrmChangeForm::sbtAcceptGubunClick() { PickCode(QStringLiteral("K0009"), edtAcceptGubun, wlbAcceptName); }
void TfrmChangeForm::sbrAreaGubunClick() { PickCode(QStringLiteral("K0053"), edtAreaGubun, wlbAreaName); }
void TfrmChangeForm::sbrSignGubunClick() { PickCode(QStringLiteral("K0054"), edtSignGubun, wlbSignName); }

void TfrmChangeForm::sbtRateGubunClick() {
  PickCode(QStringLiteral("K0031"), edtRateGubun, wlbRateGubunName);
  // The print kind follows the ticket kind when list K0032 has the same code.
  const QString kind = edtRateGubun->text();
  if (kind == QLatin1String("10") || kind == QLatin1String("20") || kind == QLatin1String("30")) {
    qryTemp.run(QStringLiteral("SELECT DETAIL FROM ZX010MS WHERE HEAD = 'K0032' AND DETAIL = :DETAIL"),
                {{QStringLiteral("DETAIL"), kind}});
    const QString print = qryTemp.next() ? qryTemp.str(0) : QString();
    qryTemp.close();
    // The print kind is emptied when the list has no such code, so one from an earlier ticket kind
    // does not remain. Only the code is written here; edt_ChangeMemNoChange sets the name when
    // called for this field.
    SetText(edtPrintGubun, print);
  } else if (kind == QLatin1String("50")) {
    // Kind 50 has no automatic match, so the user picks the print kind. Ticket kinds not named
    // here keep the current one.
    sbtPrintGubunClick();
  }
}

void TfrmChangeForm::sbtZipCodeClick() {
  QString zip, address;
  // After a cancelled search the focus returns to the postcode, but only if that field is enabled.
  if (ShowAddressHelp(QString(), zip, address)) {
    SetText(edt_ChangeZipCode, zip);
    wlb_ChangeAddress1->setText(address);
  } else if (edt_ChangeZipCode->isEnabled()) {
    edt_ChangeZipCode->setFocus(Qt::OtherFocusReason);
  }
}

void TfrmChangeForm::sbtApplyGubunClick() {
  // The two screens offer different lists of change kinds, and the same code can lead to different
  // steps on each.
  const QString head = IsTransfer() ? QStringLiteral("K0051") : QStringLiteral("K0052");
  QString code, name;
  if (ShowCommonCodeHelp(head, code, name)) {
    SetText(edtApplyGubun, code);
    wlbApplyName->setText(name);
  }
  // Taken from the field, not from the picker, so cancelling repeats the steps for the kind
  // already entered.
  const QString kind = edtApplyGubun->text();
  auto& db = FormConnection();
  if (IsTransfer()) {
    if (kind == QLatin1String("20") || kind == QLatin1String("30") || kind == QLatin1String("60")) {
      // The copy has to come first: HolderCountAndClub searches by the name and ID it puts on the
      // screen. For kind 20 the club name is left as it is.
      CopyHolderToChange();
      HolderCountAndClub(false, kind != QLatin1String("20"));
    } else if (kind == QLatin1String("40")) {
      ClearChangeHolder();
      const auto years = changerules::ConsecutiveYears(db, edt_ChangeAppName->text(), edt_ChangeIDNo->Text(),
                                                       medYear->Text(), true);
      SetText(edt_YearCnt2, years.cnt);
      wlb_ChangeMJOC->clear();
      SetText(edt_MjobDC2, QStringLiteral("0"));
    }
    // Set after the copy or the clearing, because both change locks themselves and would otherwise
    // override the rules of the kind.
    ApplyKindLocks(kind);
    if (kind == QLatin1String("40")) {
      WarnDuplicateHolder();
      WarnRepeatedChange();
    }
    return;
  }

  static const QMap<QString, QString> words = {{QStringLiteral("20"), QStringLiteral("재발급")},
                                               {QStringLiteral("30"), QStringLiteral("권종변경")},
                                               {QStringLiteral("40"), QStringLiteral("명의 변경")},
                                               {QStringLiteral("50"), QStringLiteral("회원변경")}};
  // A kind outside the table gives no message and matches none of the branches below. For kind 20
  // the reception number is added to the text.
  if (words.contains(kind))
    ShowInfoMessage(words.value(kind) + (kind == QLatin1String("20") ? edt_AcceptNo->text() : QString()));
  if (kind == QLatin1String("20")) {
    CopyHolderToChange();
    WarnRepeatedChange();
    HolderCountAndClub(false, false);
    ApplyKindLocks(kind);
    WarnRepeatedChange();
  } else if (kind == QLatin1String("30")) {
    // Same order as on the transfer screen: copy the holder, search with the copied values, then
    // set the locks.
    CopyHolderToChange();
    HolderCountAndClub(false, false);
    ApplyKindLocks(kind);
  } else if (kind == QLatin1String("40") || kind == QLatin1String("50")) {
    // The holder changes, so the fields are emptied for new input and no count is looked up yet.
    // IdNumberChanged finds the years once the ID is entered.
    ClearChangeHolder();
    ApplyKindLocks(kind);
  }
}

void TfrmChangeForm::HolderCountAndClub(bool byWholeId, bool clubName) {
  // The holder's count and club of this season: by name and birth digits, or by the whole ID.
  const QString holder = byWholeId ? QStringLiteral("ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)")
                                   : QStringLiteral("APPLICANT_NAME = :APPLICANT_NAME "
                                                    "AND SUBSTR(FN_ZA010MS_04(ID_NO), 1, 7) = :ID_NO");
  // The name is bound only when the condition contains its placeholder, so the parameters always
  // match the SQL text.
  QVariantMap params = {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ID_NO"), edt_ChangeIDNo->Text()}};
  if (!byWholeId) params.insert(QStringLiteral("APPLICANT_NAME"), edt_ChangeAppName->text());
  qryTemp.run(QStringLiteral("SELECT COALESCE(YEAR_CHASU, '0') AS CNT11, D_NAME FROM KG220MS "
                             "WHERE SEASON_YEAR = :SEASON AND USE_YN = 'Y' AND %1")
                  .arg(holder),
              params);
  // Both stay empty when no live reception is found, which empties the years field. A row with no
  // year count gives "0" instead, through COALESCE.
  QString cnt, club;
  if (qryTemp.next()) {
    cnt = qryTemp.str(0);
    club = qryTemp.str(1);
  }
  qryTemp.close();
  SetText(edt_YearCnt2, cnt);
  // The club field is a flag: "1" when the reception names a club, "0" when it does not or when no
  // row was found.
  SetText(edt_MjobDC2, club.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
  // The name label is changed only on request, so a caller can refresh the count and the flag
  // alone.
  if (clubName) wlb_ChangeMJOC->setText(club);
}
