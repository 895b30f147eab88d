// The search of the registration and modification screen, the loading of a found reception
// into the entry panels with the field states of the change code, the reset and the cancel.
#include <QScopedValueRollback>

#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/common/applicant.h"
#include "seasonticket/common/formparts.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/common/ticketlink.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/kgi160_derive.h"
#include "seasonticket/registration/kgi160_procs.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {
// The season's receptions joined with their sale rows of the same state; cell n of the grid
// is field n. The personal columns are read through FN_ZA010MS_04.
const QString kSelect = QStringLiteral(R"(
  SELECT A1.ACCEPT_NO, A1.USE_YN, A1.GROUP_NO, A1.ACCEPT_DATE, A1.MEMBER_NO, A1.APPLICANT_NAME,
         FN_ZA010MS_04(A1.ID_NO) AS ID_NO, FN_ZA010MS_04(A1.TEL_NO) AS TEL_NO, FN_ZA010MS_04(A1.EMAIL) AS EMAIL,
         A1.ZIP_CODE, FN_ZA010MS_04(A1.ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(A1.ADDRESS2) AS ADDRESS2,
         A1.DAESO_GUBUN, A1.CHASU, A1.MEM_GUBUN, A1.RATE_GUBUN, A1.ISSUE_GUBUN, A1.APP_GUBUN, A1.ACCEPT_GUBUN,
         A1.SEASON_UNIT_AMT, A1.SALE_QTY, A1.SEASON_SALE_AMT, A1.SEASON_TICKET_NO, A1.CONFIRM_DATE, A1.YEAR_CHASU,
         A1.D_NAME, A1.REMARKS, A1.NOTICE3, A1.ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A1.MEMBER_NO) AS MEM_NAME,
         CASE WHEN A1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A1.SEX, A1.INTERNET_YN, A1.AFRESERVENO,
         B1.PAY_CODE, B1.PAY_SEQ, B1.SALE_YN, A1.NOTICE2, A1.PRINT_YN, A1.RF_NUMBER, B1.TAX_GUBUN,
         FN_ZA010MS_04(B1.TAX_PHONE) AS TAX_PHONE, B1.TAX_COM_GUBUN, B1.TAX_PRINT_YN, A1.FREE_GUBUN, A1.AREA_CODE,
         A1.AREA_NAME, A1.AGE, A1.ORG_SEASON_TICKET_NO, A1.SIGN_NOSIGN,
         CASE A1.SIGN_NOSIGN WHEN '10' THEN '기명' WHEN '60' THEN '무기명' END AS SIGN_NOSIGN_NAME,
         A1.BLOOD_ACCEPT_DATE, A1.BLOOD_PRINT_YN, A1.COMPANY_NAME, A1.COMPANY_NO, A1.COMPANY_PERSON1,
         A1.COMPANY_PERSON2, A1.EQUIPMENT, A1.FAMILY_NAME
    FROM KG220MS A1
    JOIN KG210MS B1 ON A1.SEASON_YEAR = B1.SEASON_YEAR AND A1.ACCEPT_NO = B1.ACCEPT_NO AND A1.USE_YN = B1.SALE_YN
   WHERE A1.SEASON_YEAR = :SEASON )");
const QString kByName = QStringLiteral(" AND A1.APPLICANT_NAME LIKE :APP_NAME");
const QString kByReception = QStringLiteral(" AND A1.APPLICANT_NAME = :APP_NAME AND A1.ACCEPT_NO = :AACCEPT_NO");
const QString kOrder = QStringLiteral(" ORDER BY A1.ACCEPT_NO ASC, A1.USE_YN ASC");
}  // namespace

// ---------------------------------------------------------------- setting fields

void TfrmKGI160::SetText(QWidget* field, const QString& text) { cascade_.setText(field, text); }

void TfrmKGI160::FieldChanged(QWidget* field) {
  cascade_.changed([this, field] { edtMemberNoChange(field); },
                   [this](const std::function<void()>& handler) { Handle(handler); });
}

void TfrmKGI160::SetEnabled(const QList<QWidget*>& controls, bool enabled) {
  for (QWidget* w : controls)
    if (w) w->setEnabled(enabled);
}

bool TfrmKGI160::ReceptionShown() const {
  return rgrGrid->rowCount() > 0 && rgrGrid->currentRow() >= 0 && !edt_AcceptNo->text().isEmpty();
}

// ---------------------------------------------------------------- creation and show

void TfrmKGI160::FormCreate() {
  TfrmZZI090::FormCreate();
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  Label31->show();
  Label41->hide();
}

void TfrmKGI160::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  medYear->setEnabled(false);
}

// ---------------------------------------------------------------- search

QString TfrmKGI160::SearchSelect() const { return kSelect; }

bool TfrmKGI160::ResetsBeforeSearch(const QString& name, const QString& acceptName) const {
  return zelu::cp949::byteLength(name) < 2 && zelu::cp949::byteLength(acceptName) < 2;
}

void TfrmKGI160::bbtSearchClick() {
  if (ClearsPhotoOnSearch()) ClearPhoto();
  if (edtSelect->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("필수입력항목인 등록수정 항목이 등록되지 않았습니다."));
    edtSelect->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString name = edt_AppName->text();
  const QString acceptName = lbl_AcceptName->text();
  if (name.isEmpty() && acceptName.isEmpty()) {
    ShowInfoMessage(QStringLiteral("필수입력항목인 신청자명을 선택하세요."));
    edt_AppName->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The looked-up reception wins over the typed name.
  if (!acceptName.isEmpty()) {
    qryQuery.prepare(SearchSelect() + kByReception + kOrder);
    qryQuery.bind(QStringLiteral("APP_NAME"), acceptName);
    qryQuery.bind(QStringLiteral("AACCEPT_NO"), edt_AcceptNo->text());
  } else {
    qryQuery.prepare(SearchSelect() + kByName + kOrder);
    qryQuery.bind(QStringLiteral("APP_NAME"), QStringLiteral("%") + name + QStringLiteral("%"));
  }
  qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());

  if (ResetsBeforeSearch(name, acceptName))
    bbtNewRegClick();
  else
    rgrGridRowChange();
  {
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  rgrGridRowChange();
}

void TfrmKGI160::edt_AppNameKeyPress(QChar& key) {
  if (key != QLatin1Char('\r')) return;
  key = QChar();
  if (!edt_AppName->text().isEmpty()) bbtSearch->click();
}

void TfrmKGI160::edtKeyPress(QWidget* sender, QChar& key) {
  if (sender == edt_AppName) {
    edt_AppNameKeyPress(key);
    return;
  }
  TfrmZZI090::edtKeyPress(sender, key);
}

// ---------------------------------------------------------------- row load

void TfrmKGI160::rgrGridRowChange() {
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() > 0 && r >= 0) {
    // Cells by field name; a field the search did not select leaves its control as it is.
    const auto has = [&](const char* field) { return rgrGrid->columnIndex(QString::fromLatin1(field)) >= 0; };
    const auto cell = [&](const char* field) {
      const int c = rgrGrid->columnIndex(QString::fromLatin1(field));
      return c >= 0 ? rgrGrid->cell(r, c) : QString();
    };
    const auto load = [&](QWidget* control, const char* field) {
      if (has(field)) SetText(control, cell(field));
    };
    load(edt_AcceptNo, "ACCEPT_NO");
    load(edt_GroupNo, "GROUP_NO");
    load(medAcceptDate, "ACCEPT_DATE");
    load(edtAcceptName, "APPLICANT_NAME");
    // The member fills the contact fields; the row's own values overwrite them below.
    load(edtMemberNo, "MEMBER_NO");
    load(medIDNo, "ID_NO");
    load(edt_daeso, "DAESO_GUBUN");
    load(edtTelNo, "TEL_NO");
    load(edtEmail, "EMAIL");
    load(medZipCode, "ZIP_CODE");
    load(wlbAddress1, "ADDRESS1");
    load(edtAddress2, "ADDRESS2");

    load(edtChasu, "CHASU");
    load(edtGuestGubun, "MEM_GUBUN");
    load(edtRateGubun, "RATE_GUBUN");
    load(edtPrintGubun, "ISSUE_GUBUN");
    load(edtApplyGubun, "APP_GUBUN");
    // A new registration's kind is named in K0041, every later kind in K0051.
    const QString applyHead = edtApplyGubun->text() == QLatin1String("10") ? QStringLiteral("K0041") : QStringLiteral("K0051");
    wlbApplyName->setText(GetCommonCodeName(applyHead, edtApplyGubun->text()));
    load(edtAcceptGubun, "ACCEPT_GUBUN");
    edt_Season_No->setText(cell("SEASON_TICKET_NO"));

    const qint64 unitAmt = kgi160::AmountOf(cell("SEASON_UNIT_AMT")), saleAmt = kgi160::AmountOf(cell("SEASON_SALE_AMT"));
    edt_UnitAmt->setValue(unitAmt);
    edt_DCAmt->setValue(unitAmt - saleAmt);
    edt_SaleAmt->setValue(saleAmt);
    wneSeasonTicketAmt->setValue(saleAmt);

    const QString years = cell("YEAR_CHASU");
    wlbMenu_Item6->setText(years + QStringLiteral("년"));
    edt_YearCnt1->setText(years);
    // A count that is no whole number leaves the previous count empty; the load goes on.
    bool whole = false;
    const int count = years.toInt(&whole);
    edt_YearCnt10->setText(whole ? QString::number(count - 1) : QString());

    wlbMenu_Item7->setText(cell("D_NAME"));
    load(meoRemarks, "REMARKS");
    load(meoRemarks3, "NOTICE3");
    load(meoRemarks1, "NOTICE2");
    edt_OrgAcceptNo->setText(cell("ORG_ACCEPT_NO"));
    wlbMemberName->setText(cell("MEM_NAME"));

    edt_MjobDC1->setText(wlbMenu_Item7->text().isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    wlbMenu_Code->setText(seasonticket::FeeMenuCode(edtGuestGubun->text(), edtRateGubun->text(), edtChasu->text(),
                                                    edt_daeso->text(), edt_YearCnt1->text(), edt_MjobDC1->text()));

    load(edt_sex, "SEX");
    const QString internet = cell("INTERNET_YN");
    wlbInternet_YN->setText(internet);
    wlbInternet_YN1->setText(internet == QLatin1String("Y") ? QStringLiteral("Internet") : QStringLiteral("현장"));
    wlbInternet_Number->setText(cell("AFRESERVENO"));
    edt_Print_YN->setText(cell("PRINT_YN"));
    wlbRF_Number->setText(cell("RF_NUMBER"));
    load(edtRF_Number, "RF_NUMBER");

    load(edtTaxGubun, "TAX_GUBUN");
    load(edtTaxPhone, "TAX_PHONE");
    load(edtTaxComGubun, "TAX_COM_GUBUN");
    load(edtTaxPrintYN, "TAX_PRINT_YN");

    load(edtGuestGubun11, "FREE_GUBUN");
    load(edtAreaGubun, "AREA_CODE");
    wlbAreaName->setText(cell("AREA_NAME"));
    // The hand-out screen keeps the age derived from the identification and shows the row's
    // own ticket as the original ticket.
    if (!handOut_) lblAge->setText(cell("AGE"));
    wlbOrgSeasonTicket_no->setText(cell(handOut_ ? "SEASON_TICKET_NO" : "ORG_SEASON_TICKET_NO"));

    ShowSignGubun(cell("SIGN_NOSIGN"));

    load(medBlood_AcceptDate1, "BLOOD_ACCEPT_DATE");
    if (handOut_) load(medBlood_AcceptDate, "BLOOD_ACCEPT_DATE");
    wlbBlood_Print_Yn->setText(cell("BLOOD_PRINT_YN"));
    load(edt_CompanyName, "COMPANY_NAME");
    load(edt_CompanyNo, "COMPANY_NO");
    load(edt_CompanyPerson1, "COMPANY_PERSON1");
    load(edt_CompanyPerson2, "COMPANY_PERSON2");
    if (has("EQUIPMENT")) SelectEquipment(cell("EQUIPMENT"));
    load(edt_FAMILY_NAME, "FAMILY_NAME");

    ShowStoredPhoto(cell("PICTURE"));

    ApplyFieldStates(edtSelect->text());
    if (!handOut_) ShowMainTicketLink();
  }
  if (!handOut_) ShowSupervisorPanel();
}

void TfrmKGI160::ApplyFieldStates(const QString& code) {
  const QList<QWidget*> member = {edtMemberNo, sbtMemberNo, wlbMemberName};
  const QList<QWidget*> identification = {medIDNo, edt_daeso};
  const QList<QWidget*> contact = {lblDaeSo, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2};
  const QList<QWidget*> phase = {edtChasu, sbtSaleGubun, wlbSaleName};
  const QList<QWidget*> memberKind = {edtGuestGubun, sbtGuestGubun, wlbGuestName};
  const QList<QWidget*> ticketKind = {edtRateGubun, sbtRateGubun, wlbRateGubunName};
  const QList<QWidget*> issueKind = {edtPrintGubun, sbtPrintGubun, wlbPrintName};
  const QList<QWidget*> apply = {edtApplyGubun, sbtApplyGubun, wlbApplyName};
  const QList<QWidget*> method = {edtAcceptGubun, sbtAcceptGubun, wlbAcceptName};
  const QList<QWidget*> salesMethod = {edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1};
  const QList<QWidget*> area = {edtAreaGubun, sbrAreaGubun, wlbAreaName};
  const QList<QWidget*> sign = {edtSignGubun, sbrSignGubun, wlbSignName};
  const QList<QWidget*> handOut = {medBlood_AcceptDate1, wlbBlood_Print_Yn, medBlood_AcceptDate, CbxBlood_PrintYN};
  const QList<QWidget*> lockedDisplay = {edt_YearCnt1, edt_YearCnt10, edt_MjobDC1, edt_Season_No, wlbMenu_Code,
                                         bbtRate, bbtAccept, wlbInternet_YN, wlbInternet_Number, edt_OrgAcceptNo,
                                         edt_Print_YN};
  const auto lockDisplay = [&] {
    Label31->hide();
    Label41->hide();
    SetEnabled(lockedDisplay, false);
    SetEnabled({meoRemarks, meoRemarks1}, true);
  };
  const auto on = [](std::initializer_list<QList<QWidget*>> groups) {
    for (const auto& g : groups) SetEnabled(g, true);
  };
  const auto off = [](std::initializer_list<QList<QWidget*>> groups) {
    for (const auto& g : groups) SetEnabled(g, false);
  };

  // Every row.
  SetEnabled({edtMemberNo, edtAcceptName, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2}, true);
  SetEnabled({medAcceptDate, edt_AcceptNo, medIDNo, lblDaeSo, edt_sex, lblSex}, false);
  off({phase, memberKind, apply, method});
  SetEnabled(issueKind, edtRateGubun->text() == QLatin1String("99"));

  if (code == QLatin1String("10")) {
    on({issueKind, method});
    off({salesMethod, apply, handOut});
    Label31->show();
    ShowCashReceiptApproval();
  } else if (code == QLatin1String("15")) {
    medAcceptDate->setEnabled(true);
    off({member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method, salesMethod, area, sign,
         handOut});
    lockDisplay();
  } else if (code == QLatin1String("20")) {
    off({{medAcceptDate}, member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method,
         salesMethod, area, sign, {medBlood_AcceptDate1, wlbBlood_Print_Yn}});
    SetText(medBlood_AcceptDate, GetTodayText());
    lockDisplay();
  } else if (code == QLatin1String("30")) {
    off({salesMethod, area, sign, handOut});
    Label31->show();
  } else if (code == QLatin1String("50")) {
    on({issueKind});
    off({method, salesMethod, apply, area, sign, handOut});
    Label31->show();
  } else if (code == QLatin1String("70") || code == QLatin1String("75")) {
    off({member, {edtAcceptName}, identification, contact, ticketKind, issueKind, method, area, sign, handOut});
    if (code == QLatin1String("70")) {
      on({{medAcceptDate}, salesMethod});
      Label31->show();
    } else {
      off({{medAcceptDate}, salesMethod, {bbtRate}});
      Label31->hide();
    }
    Label41->hide();
  } else if (code == QLatin1String("80") || code == QLatin1String("90")) {
    SetEnabled({meoRemarks, meoRemarks1}, true);
    off({{medAcceptDate, edt_AcceptNo, edtMemberNo, edtAcceptName}, identification,
         {lblDaeSo, edtTelNo, edtEmail, medZipCode, edtAddress2, edtChasu, wlbSaleName, edtGuestGubun, wlbGuestName,
          edtRateGubun, wlbRateGubunName},
         issueKind, apply, method, area, sign, handOut, lockedDisplay});
    Label31->show();
  }
}

void TfrmKGI160::ShowCashReceiptApproval() {
  const kgi160::CashReceiptApproval a =
      kgi160::ReadCashReceiptApproval(FormConnection(), medYear->Text(), edt_AcceptNo->text());
  wlbAgree_Date->setText(a.agreeDate);
  wlbAgree_No->setText(a.agreeNo);
  edt_Agree_Amt->setValue(a.agreeAmt);
  SetText(edtTaxPrintYN, a.agreeYn);
}

void TfrmKGI160::ShowMainTicketLink() {
  MainTicketNo.clear();
  lb_Main_SeasonTicketNo->clear();
  lb_Main_SeasonTicketName->clear();
  const bool annual = edtChasu->text() == QLatin1String("70");
  SetEnabled({sbtMain_SeasonTicketNo, bbtMain_SeasonTicketNo_Clear}, annual);
  if (!annual || edt_Season_No->text().isEmpty()) return;
  QString mainNo, mainName;
  if (!seasonticket::GetMainSeasonTicket(FormConnection(), edt_Season_No->text(), mainNo, mainName)) return;
  MainTicketNo = mainNo;
  lb_Main_SeasonTicketNo->setText(mainNo);
  lb_Main_SeasonTicketName->setText(mainName);
}

void TfrmKGI160::ShowSupervisorPanel() {
  if (!IsIdChangeSupervisor(LoginEmpNo)) return;
  sbtGuestGubun->setEnabled(true);
  if (edt_AcceptNo->text().isEmpty()) return;
  pan_ID_NO->show();
  edt_ChangeIDNO->setText(medIDNo->Text());
  SetEnabled({pan_ID_NO, edt_ChangeIDNO, bbtChangeIDNO}, true);
}

// ---------------------------------------------------------------- reset and cancel

void TfrmKGI160::bbtNewRegClick() {
  rgrGrid->clearRows();
  ClearEntryFields();
  SetText(medAcceptDate, GetTodayText());
  // The reception phase whose date window holds today.
  qryTemp.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'K0042' "
                             "AND ITEM1 <= :TODAY AND ITEM2 >= :TODAY ORDER BY DETAIL"),
              {{QStringLiteral("TODAY"), GetTodayText()}});
  const QString phase = qryTemp.next() ? qryTemp.str(QStringLiteral("DETAIL")) : QString();
  qryTemp.close();
  SetText(edtChasu, phase);
  const auto detail = [this](const QString& head, const QString& code) {
    qryTemp.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), code}});
    const bool found = qryTemp.next();
    const seasonticket::CodeValue value{found ? qryTemp.str(QStringLiteral("DETAIL")) : QString(),
                                        found ? qryTemp.str(QStringLiteral("DETAIL_NAME")) : QString()};
    qryTemp.close();
    return value;
  };
  SetText(edtApplyGubun, detail(QStringLiteral("K0041"), QStringLiteral("10")).code);
  const seasonticket::CodeValue freeKind = detail(QStringLiteral("K0035"), QStringLiteral("92"));
  SetText(edtGuestGubun11, freeKind.code);
  wlbGuestName11->setText(freeKind.name);
  if (edtGuestGubun->text().isEmpty()) SetText(edtGuestGubun, detail(QStringLiteral("K0043"), QStringLiteral("60")).code);
  if (edtAcceptGubun->text().isEmpty())
    SetText(edtAcceptGubun, detail(QStringLiteral("K0009"), QStringLiteral("11")).code);
  edtAcceptName->setFocus(Qt::OtherFocusReason);
}

void TfrmKGI160::ClearEntryFields() {
  const QList<QWidget*> emptied = {
      edtSelect,       wlbSelectName,    medAcceptDate,    edtAcceptName,     edtMemberNo,       medIDNo,
      edt_daeso,       edt_sex,          edtTelNo,         edtEmail,          medZipCode,        wlbAddress1,
      edtAddress2,     edtChasu,         edtGuestGubun,    edtRateGubun,      edtApplyGubun,     edtAcceptGubun,
      edtAcceptGubun1, wlbAcceptName1,   edtPrintGubun,    wlbMenu_Item1,     wlbMenu_Item2,     wlbMenu_Item4,
      wlbMenu_Item5,   wlbMenu_Item6,    wlbMenu_Item7,    meoRemarks,        meoRemarks1,       meoRemarks3,
      wlbMemberName,   lblDaeSo,         edt_AcceptNo,     edt_GroupNo,       edt_AppName,       wlbMenu_Code,
      edt_Season_No,   edt_YearCnt1,     edt_YearCnt10,    edt_Use_YN,        edt_MjobDC1,       wlbInternet_YN,
      wlbInternet_YN1, wlbInternet_Number, edt_OrgAcceptNo, edt_Print_YN,     wlbRF_Number,      edtRF_Number,
      edtTaxGubun,     edtTaxPhone,      edtTaxComGubun,   wlbAgree_Date,     wlbAgree_No,       edtTaxPrintYN,
      edtGuestGubun11, wlbGuestName11,   lbl_AcceptName,   lblAge,            edtAreaGubun,      wlbAreaName,
      edtSignGubun,    wlbSignName,      wlbOrgSeasonTicket_no, medBlood_AcceptDate1, wlbBlood_Print_Yn,
      edt_FAMILY_NAME, lb_Main_SeasonTicketNo, lb_Main_SeasonTicketName};
  for (QWidget* field : emptied) SetText(field, QString());
  for (TwNumLabel* amount : {edt_UnitAmt, edt_DCAmt, edt_SaleAmt, edt_Agree_Amt}) amount->setValue(0);
  wneSeasonTicketAmt->setValue(0);
  edt_FeeAmt->setValue(0);
  edt_YearCnt->setText(QStringLiteral("0"));
  edt_MjobDC->setText(QStringLiteral("0"));
  ClearPhoto();
  SelectEquipment(QString());
  MainTicketNo.clear();
}

void TfrmKGI160::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  ClearEntryFields();
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  medYear->setEnabled(false);
  pan_ID_NO->hide();
}

// ---------------------------------------------------------------- photo and equipment

void TfrmKGI160::SelectEquipment(const QString& code) { formparts::selectEquipment(rb_ski, rb_board, code); }

void TfrmKGI160::ShowPhoto(const QImage& picture, const QByteArray& jpeg) {
  heldPhoto_ = picture;
  heldJpeg_ = picture.isNull() ? QByteArray() : jpeg;
  Image3->setPixmap(QPixmap::fromImage(picture));
  image2->setPixmap(QPixmap::fromImage(seasonticket::FitHolderPhoto(picture)));
  mmo_Message->hide();
}

void TfrmKGI160::ShowStoredPhoto(const QString& flag) {
  if (flag == QLatin1String("Y")) {
    SQLQuery7.run(QStringLiteral("SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO "
                                 "AND PICTURE IS NOT NULL"),
                  {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
    const QByteArray jpeg = SQLQuery7.next() ? SQLQuery7.bytes(QStringLiteral("PICTURE")) : QByteArray();
    SQLQuery7.close();
    ShowPhoto(DecodeJpegPhoto(jpeg), jpeg);  // a picture that is no JPEG stops the load here
  } else if (flag == QLatin1String("N")) {
    ClearPhoto();
    mmo_Message->show();
  }
}

void TfrmKGI160::ClearPhoto() {
  heldPhoto_ = QImage();
  heldJpeg_.clear();
  image2->clear();
  Image3->clear();
}

void TfrmKGI160::ShowSignGubun(const QString& code) {
  SetText(edtSignGubun, code);
  // Any other sign code keeps the name shown before.
  if (edtSignGubun->text() == QLatin1String("10") || edtSignGubun->text() == QLatin1String("60"))
    wlbSignName->setText(GetCommonCodeName(QStringLiteral("K0054"), edtSignGubun->text()));
}
