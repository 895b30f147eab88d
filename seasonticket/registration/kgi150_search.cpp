// The search of the new-registration screen: a new registration with its defaults, or the
// found reception shown locked; clearing and cancel; the handlers still to come.
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_derive.h"
#include "seasonticket/registration/kgi150_save.h"
#include "seasonticket/reception/receptionfacts.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using namespace kgi150;

namespace {
// The season's receptions of an applicant name; the row load reads the cells by field name.
// The personal fields come as stored and are read in clear for the rows shown.
const QString kSearchSql = QStringLiteral(R"(
  SELECT A.ACCEPT_NO,
         CASE A.USE_YN WHEN 'Y' THEN '접수' WHEN 'N' THEN '취소' WHEN 'C' THEN '취소원본' WHEN 'T' THEN '취소대체' END
           AS USE_YN_NAME,
         A.GROUP_NO, A.ACCEPT_DATE, A.MEMBER_NO, A.APPLICANT_NAME, A.ID_NO, A.TEL_NO, A.EMAIL, A.ZIP_CODE,
         A.ADDRESS1, A.ADDRESS2, A.DAESO_GUBUN, A.CHASU,
         A.MEM_GUBUN, A.RATE_GUBUN, A.ISSUE_GUBUN, A.APP_GUBUN, A.ACCEPT_GUBUN, A.SEASON_UNIT_AMT, A.SALE_QTY,
         A.SEASON_TICKET_AMT, A.SEASON_TICKET_NO, A.CONFIRM_DATE, A.YEAR_CHASU, A.D_NAME, A.REMARKS,
         A.ORG_ACCEPT_NO, (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A.MEMBER_NO) AS MEMBER_NAME,
         CASE WHEN A.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PHOTO_YN, A.SEX, A.USE_YN, A.AREA_CODE,
         A.AREA_NAME, A.SIGN_NOSIGN, CASE A.SIGN_NOSIGN WHEN '10' THEN '기명' WHEN '60' THEN '무기명' END AS SIGN_NAME,
         A.COMPANY_NAME, A.COMPANY_NO, A.COMPANY_PERSON1, A.COMPANY_PERSON2, A.PARENTS_NAME, A.PARENTS_BIRTH,
         A.EQUIPMENT, A.FAMILY_NAME
    FROM KG220MS A
   WHERE A.SEASON_YEAR = :SEASON AND A.APPLICANT_NAME LIKE :APP_NAME
   ORDER BY A.ACCEPT_NO ASC, A.USE_YN ASC)");

}  // namespace

// ---------------------------------------------------------------- setting fields

void TfrmKGI150::FieldChanged(QWidget* field) {
  if (suppressChanges_) return;
  panEntry->Cascade().changed([this, field] { edtMemberNoChange(field); },
                   [this](const std::function<void()>& handler) { Handle(handler); });
}

void TfrmKGI150::SetCode(TwEdit* field, const QString& head, const QString& detail, QLabel* label) {
  qryTemp.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
              {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), detail}});
  QString code, name;
  if (qryTemp.next()) {
    code = qryTemp.str(QStringLiteral("DETAIL"));
    name = qryTemp.str(QStringLiteral("DETAIL_NAME"));
  }
  qryTemp.close();
  SetText(field, code);
  if (label) label->setText(name);
}

QString TfrmKGI150::CurrentSeason() const {
  const QString year = medYear->Text();
  return year.isEmpty() ? GetSeasonYear() : year;
}

// ---------------------------------------------------------------- show and search

void TfrmKGI150::FormShow() {
  TfrmZZI090::FormShow();
  // Every query of the screen works on the current season.
  medYear->setText(GetSeasonYear());
  medYear->setEnabled(false);
  sbtDname->setEnabled(false);
}

void TfrmKGI150::bbtSearchClick() {
  qryQuery.prepare(kSearchSql);
  qryQuery.bind(QStringLiteral("SEASON"), CurrentSeason());
  // An empty name is bound as nothing and finds nothing.
  const QString name = edt_AppName->text();
  qryQuery.bind(QStringLiteral("APP_NAME"), name.isEmpty() ? QString() : QStringLiteral("%") + name + QStringLiteral("%"));
  {
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{edtGuestGubun11, sbtGuestGubun11, wlbGuestName11})
    w->setEnabled(false);
  bool newRegistration = false;
  if (rgrGrid->rowCount() == 0) {
    bbtNewRegClick();
    newRegistration = true;
  }
  if (NameShowsFoundReception(edt_AppName->text())) {
    rgrGridRowChange();
  } else {
    bbtNewRegClick();
    newRegistration = true;
  }
  // The registration defaults belong to a new registration, never to a reception on show.
  if (!newRegistration) return;
  SetText(edtAcceptGubun1, QStringLiteral("10"));
  switch (SeasonPartFor(GetTodayText())) {
    case SearchSeasonPart::Late:
      SetText(edtChasu, QStringLiteral("50"));
      break;
    case SearchSeasonPart::Spring:
      SetText(edtChasu, QStringLiteral("60"));
      for (TwEdit* field : {edtRateGubun, edtPrintGubun, edtApplyGubun, edtAcceptGubun1})
        SetText(field, QStringLiteral("10"));
      SetText(edtGuestGubun11, QStringLiteral("94"));
      wlbGuestName11->setText(QStringLiteral("시즌권(스프링)"));
      break;
    case SearchSeasonPart::Regular:
      break;
  }
  // A registration starts without a member kind.
  SetText(edtGuestGubun, QString());
}

void TfrmKGI150::bbtNewRegClick() {
  rgrGrid->clearRows();
  ClearEntryFields();
  SetText(medAcceptDate, GetTodayText());
  // The reception phase whose date window holds today.
  SetText(edtChasu, seasonticket::PhaseOfDay(FormConnection(), GetTodayText()));
  SetCode(edtApplyGubun, QStringLiteral("K0041"), QStringLiteral("10"));  // new registration
  if (edtMemberNo->text().isEmpty()) SetCode(edtGuestGubun, QStringLiteral("K0043"), QStringLiteral("60"));
  if (edtAcceptGubun->text().isEmpty()) SetCode(edtAcceptGubun, QStringLiteral("K0009"), QStringLiteral("11"));
  for (QWidget* w : std::initializer_list<QWidget*>{edtAcceptGubun, sbtAcceptGubun, wlbAcceptName}) w->setEnabled(false);
  if (edtAreaGubun->text().isEmpty()) SetCode(edtAreaGubun, QStringLiteral("K0053"), QStringLiteral("36"));
  if (edtSignGubun->text().isEmpty()) SetCode(edtSignGubun, QStringLiteral("K0054"), QStringLiteral("10"));  // named
  rb_board->setChecked(true);
  edtAcceptName->setFocus(Qt::OtherFocusReason);
}

void TfrmKGI150::ClearEntryFields() {
  SetText(edt_AppName, QString());
  panEntry->ClearFields();
  sbtDname->setEnabled(false);
  sbtGuestGubun11->setEnabled(false);
  receptionConfirmed_ = false;
}

// ---------------------------------------------------------------- a found reception

void TfrmKGI150::rgrGridRowChange() {
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || r < 0) return;
  const QScopedValueRollback showing(showingRow_, true);
  // This screen's select names the sale amount, member name and photo flag its own way; every
  // later change kind keeps the name its code field shows, and a photo that does not decode
  // shows nothing.
  static const QHash<QString, QString> aliases = {{QStringLiteral("SEASON_SALE_AMT"), QStringLiteral("SEASON_TICKET_AMT")},
                                                  {QStringLiteral("MEM_NAME"), QStringLiteral("MEMBER_NAME")},
                                                  {QStringLiteral("PICTURE"), QStringLiteral("PHOTO_YN")}};
  panEntry->LoadRow(RegistrationPanel::GridRow(rgrGrid, r, aliases),
                    {.seasonYear = CurrentSeason(), .laterKindsFromK0051 = false, .photoMustBeJpeg = false});

  Lock({medAcceptDate, edt_AcceptNo, edtMemberNo, sbtMemberNo, wlbMemberName, edtAcceptName, medIDNo, edt_daeso,
        lblDaeSo, edt_sex, lblSex, edtTelNo, edtEmail, medZipCode, sbtZipCode, wlbAddress1, edtAddress2,
        edtChasu, sbtSaleGubun, wlbSaleName, edtGuestGubun11, sbtGuestGubun11, wlbGuestName11, edtGuestGubun,
        sbtGuestGubun, wlbGuestName, edtAreaGubun, sbrAreaGubun, wlbAreaName, edtRateGubun, sbtRateGubun,
        wlbRateGubunName, edtSignGubun, sbrSignGubun, wlbSignName, edtPrintGubun, sbtPrintGubun, wlbPrintName,
        edtApplyGubun, sbtApplyGubun, wlbApplyName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName,
        edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1, edt_YearCnt1, edt_MjobDC1, meoRemarks, edt_Season_No,
        wlbMenu_Code, bbtRate, bbtAccept});
}

void TfrmKGI150::Lock(const QList<QWidget*>& controls) {
  for (QWidget* w : controls) w->setEnabled(false);
}

// ---------------------------------------------------------------- cancel

void TfrmKGI150::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  ClearEntryFields();
  medYear->setEnabled(false);
  medIDNo->setEditMask(QStringLiteral("999999-9;0; "));
}

void TfrmKGI150::edt_AppNameKeyPress(QChar& key) {
  if (key != QLatin1Char('\r')) return;
  key = QChar();
  if (!edt_AppName->text().isEmpty()) bbtSearchClick();
}
