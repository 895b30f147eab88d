#include "seasonticket/registration/kgi162.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>

#include "platform/core/cp949.h"
#include "platform/db/dberror.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/formparts.h"
#include "seasonticket/common/applicant.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/common/seasonlookups.h"
#include "seasonticket/registration/kgi160_derive.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace {
const QString kHandOutName = QStringLiteral("시즌권불출");

// A control and the caption beside it in its entry grid, both hidden: the control is absent
// on this screen.
void hideWithCaption(QWidget* control) {
  // The control sits in the grid itself or in a row of controls that does.
  const auto gridOf = [](QWidget* w) {
    return w && w->parentWidget() ? qobject_cast<QGridLayout*>(w->parentWidget()->layout()) : nullptr;
  };
  QWidget* cell = control;
  QGridLayout* grid = gridOf(cell);
  if (!grid || grid->indexOf(cell) < 0) {
    cell = control->parentWidget();
    grid = gridOf(cell);
  }
  cell->hide();
  if (!grid) return;
  const int index = grid->indexOf(cell);
  if (index < 0) return;
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
  if (column == 0) return;
  if (QLayoutItem* item = grid->itemAtPosition(row, column - 1); item && item->widget()) item->widget()->hide();
}
}  // namespace

TfrmKGI162::TfrmKGI162(QWidget* parent) : TfrmKGI160(parent), qryRegCheck(CreateQuery()) {
  handOut_ = true;
  setObjectName(QStringLiteral("frmKGI162"));
  bbtipgum->setText(QStringLiteral("일자 등록"));
  bbtPrint->hide();  // this screen prints nothing
  HideAbsentControls();
  grpSign->show();
  for (TwEdit* e : {edtChasu, edtApplyGubun, edtPrintGubun, edtGuestGubun, edtRateGubun}) e->setMaxLength(1);
  BuildHandOutFields();
  BuildHandOutGrid();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, [this] { Handle([this] { Timer1Timer(); }); });
}

void TfrmKGI162::HideAbsentControls() {
  pan_ID_NO->hide();
  for (QWidget* control : std::initializer_list<QWidget*>{lb_Main_SeasonTicketNo, meoRemarks3, edt_CompanyName,
                                                          edt_CompanyNo, edt_CompanyPerson1, rb_ski,
                                                          edt_FAMILY_NAME})
    hideWithCaption(control);
  bbt_Photo_Del->hide();
  RadioButton1->parentWidget()->hide();  // the season choice: "사진 등록" loads a file only
}

void TfrmKGI162::BuildHandOutFields() {
  // The cash-receipt entry fields get their own group; the approval stays in GroupBox4.
  GroupBox3 = new QGroupBox(QStringLiteral("현금 영수증 정보"), GroupBox4->parentWidget());
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  auto* receipt = new QGridLayout(GroupBox3);
  receipt->setContentsMargins(6, 4, 6, 4);
  receipt->setVerticalSpacing(2);
  auto* approvalGrid = static_cast<QGridLayout*>(GroupBox4->layout());
  for (int r = 0; r < 4; ++r) {
    QWidget* captionLabel = approvalGrid->itemAtPosition(r, 0)->widget();
    QWidget* controls = approvalGrid->itemAtPosition(r, 1)->widget();
    receipt->addWidget(captionLabel, r, 0);
    receipt->addWidget(controls, r, 1);
  }
  if (auto* right = qobject_cast<QGridLayout*>(GroupBox4->parentWidget()->layout())) right->addWidget(GroupBox3, 3, 0);

  // The hand-out fields under the photo.
  auto* l3 = static_cast<QGridLayout*>(Panel3->layout());
  auto* handOut = new QWidget(Panel3);
  auto* h = new QGridLayout(handOut);
  h->setContentsMargins(0, 0, 0, 0);
  h->setVerticalSpacing(2);
  medBlood_AcceptDate->setParent(handOut);
  medBlood_AcceptDate->show();
  h->addWidget(new QLabel(QStringLiteral("불 출\n일 자"), handOut), 0, 0);
  h->addWidget(medBlood_AcceptDate, 0, 1);
  auto* flagCaption = new QLabel(QStringLiteral("불 출\n유 무"), handOut);
  flagCaption->hide();
  CbxBlood_PrintYN->setParent(handOut);
  CbxBlood_PrintYN->hide();
  h->addWidget(flagCaption, 0, 2);
  h->addWidget(CbxBlood_PrintYN, 0, 3);
  Checkedt_date = new QCheckBox(handOut);
  Checkedt_date->setObjectName(QStringLiteral("Checkedt_date"));
  medBlood_EdtDate = new TwMaskEdit(handOut);
  medBlood_EdtDate->setObjectName(QStringLiteral("medBlood_EdtDate"));
  medBlood_EdtDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medBlood_EdtDate->setFixedWidth(86);
  h->addWidget(Checkedt_date, 1, 0);
  h->addWidget(new QLabel(QStringLiteral("일 자\n수 정"), handOut), 1, 1);
  h->addWidget(medBlood_EdtDate, 1, 2, 1, 2);
  meoBloodRemarks = new QPlainTextEdit(handOut);
  meoBloodRemarks->setObjectName(QStringLiteral("meoBloodRemarks"));
  meoBloodRemarks->setFixedHeight(40);
  meoBloodRemarks->setTabChangesFocus(true);
  connect(meoBloodRemarks, &QPlainTextEdit::textChanged, this, [this] {
    // At most 100 bytes, as its column keeps.
    const QString text = meoBloodRemarks->toPlainText();
    if (zelu::cp949::byteLength(text) <= 100) return;
    meoBloodRemarks->setPlainText(zelu::cp949::truncateToBytes(text, 100));
    meoBloodRemarks->moveCursor(QTextCursor::End);
  });
  h->addWidget(meoBloodRemarks, 2, 0, 1, 4);
  l3->addWidget(handOut, 4, 0, 1, 3);
  for (QWidget* input : std::initializer_list<QWidget*>{medBlood_AcceptDate, medBlood_EdtDate, meoBloodRemarks})
    BindEdit(input);
}

void TfrmKGI162::BuildHandOutGrid() {
  // The reception's columns up to its remarks are those of the modification grid; the rest
  // follow this screen's select list. The row load finds every one by its field name.
  struct Col {
    const char *field, *title;
  };
  static const Col tail[] = {
      {"ORG_ACCEPT_NO", "원접수번호"},        {"MEM_NAME", "회원명"},          {"PICTURE", "Pic"},
      {"SEX", "성별"},                        {"INTERNET_YN", "인터넷접수여부"}, {"AFRESERVENO", "인터넷접수번호"},
      {"PAY_CODE", "계정코드"},               {"PAY_SEQ", "접수번호순번"},     {"SALE_YN", "입금사용여부"},
      {"NOTICE2", "영업참고사항"},            {"PRINT_YN", "프린터출력"},      {"RF_NUMBER", "RF_NUMBER"},
      {"TAX_GUBUN", "현금영수증 구분"},       {"TAX_PHONE", "현금영수증 번호"}, {"TAX_COM_GUBUN", "사업자 구분"},
      {"TAX_PRINT_YN", "출력 여부"},          {"FREE_GUBUN", "무료구분"},      {"AREA_CODE", "지역코드"},
      {"AREA_NAME", "지역명"},                {"AGE", "나이"},                 {"ORG_SEASON_TICKET_NO", "원시즌권번호"},
      {"SIGN_NOSIGN", "기명코드"},            {"SIGN_NOSIGN_NAME", "기명/무기명"}, {"BLOOD_ACCEPT_DATE", "혈관등록일자"},
      {"BLOOD_PRINT_YN", "시즌권불출유무"},   {"BLOOD_REMARKS", "혈관등록참조"}};
  struct Kept {
    QString field, title;
    int width;
    bool visible;
  };
  QList<Kept> kept;
  const int lastKept = rgrGrid->columnIndex(QStringLiteral("REMARKS"));
  for (int c = 0; c <= lastKept; ++c)
    kept.append({rgrGrid->column(c).fieldName(), rgrGrid->column(c).title(), rgrGrid->column(c).width(),
                 rgrGrid->column(c).isVisible()});
  rgrGrid->clearColumns();
  for (const Kept& k : kept) rgrGrid->addColumn(k.field, k.title, k.width).setVisible(k.visible);
  for (const Col& c : tail) rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), 70);
  for (const char* amount : {"SEASON_UNIT_AMT", "SEASON_SALE_AMT"})
    rgrGrid->column(rgrGrid->columnIndex(QString::fromLatin1(amount)))
        .setType(zelu::grid::DataType::Long)
        .setDisplayFormat(QStringLiteral("#,##0"));
}

// ---------------------------------------------------------------- creation, show, search

void TfrmKGI162::FormCreate() {
  TfrmKGI160::FormCreate();
  RestoreHandOutCode();
  Label31->show();
  Label41->hide();
}

void TfrmKGI162::RestoreHandOutCode() {
  edtSelect->setText(changecode::kHandOut);
  wlbSelectName->setText(kHandOutName);
  edtSelect->setEnabled(false);
  sbtSelectGubun->setEnabled(false);
}

void TfrmKGI162::FormShow() {
  TfrmKGI160::FormShow();
  Checkedt_date->setChecked(false);
}

QString TfrmKGI162::SearchSelect() const {
  return QStringLiteral(R"(
  SELECT A1.ACCEPT_NO, A1.USE_YN, A1.GROUP_NO, A1.ACCEPT_DATE, A1.MEMBER_NO, A1.APPLICANT_NAME,
         FN_ZA010MS_04(A1.ID_NO) AS ID_NO, FN_ZA010MS_04(A1.TEL_NO) AS TEL_NO, FN_ZA010MS_04(A1.EMAIL) AS EMAIL,
         A1.ZIP_CODE, FN_ZA010MS_04(A1.ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(A1.ADDRESS2) AS ADDRESS2,
         A1.DAESO_GUBUN, A1.CHASU, A1.MEM_GUBUN, A1.RATE_GUBUN, A1.ISSUE_GUBUN, A1.APP_GUBUN, A1.ACCEPT_GUBUN,
         A1.SEASON_UNIT_AMT, A1.SALE_QTY, A1.SEASON_SALE_AMT, A1.SEASON_TICKET_NO, A1.CONFIRM_DATE, A1.YEAR_CHASU,
         A1.D_NAME, A1.REMARKS, A1.ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A1.MEMBER_NO) AS MEM_NAME,
         CASE WHEN A1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A1.SEX, A1.INTERNET_YN, A1.AFRESERVENO,
         B1.PAY_CODE, B1.PAY_SEQ, B1.SALE_YN, A1.NOTICE2, A1.PRINT_YN, A1.RF_NUMBER, B1.TAX_GUBUN,
         FN_ZA010MS_04(B1.TAX_PHONE) AS TAX_PHONE, B1.TAX_COM_GUBUN, B1.TAX_PRINT_YN, A1.FREE_GUBUN, A1.AREA_CODE,
         A1.AREA_NAME, A1.AGE, A1.ORG_SEASON_TICKET_NO, A1.SIGN_NOSIGN,
         CASE A1.SIGN_NOSIGN WHEN '10' THEN '기명' WHEN '60' THEN '무기명' END AS SIGN_NOSIGN_NAME,
         A1.BLOOD_ACCEPT_DATE, A1.BLOOD_PRINT_YN, A1.BLOOD_REMARKS
    FROM KG220MS A1
    JOIN KG210MS B1 ON A1.SEASON_YEAR = B1.SEASON_YEAR AND A1.ACCEPT_NO = B1.ACCEPT_NO AND A1.USE_YN = B1.SALE_YN
   WHERE A1.SEASON_YEAR = :SEASON )");
}

bool TfrmKGI162::ResetsBeforeSearch(const QString& name, const QString& acceptName) const {
  return zelu::cp949::byteLength(name) < 3 && zelu::cp949::byteLength(acceptName) < 4;
}

// ---------------------------------------------------------------- row load

void TfrmKGI162::rgrGridRowChange() {
  TfrmKGI160::rgrGridRowChange();
  const int r = rgrGrid->currentRow();
  if (rgrGrid->rowCount() > 0 && r >= 0)
    meoBloodRemarks->setPlainText(rgrGrid->cell(r, rgrGrid->columnIndex(QStringLiteral("BLOOD_REMARKS"))));
}

void TfrmKGI162::ApplyFieldStates(const QString& code) {
  // Every row.
  SetEnabled({edtMemberNo, edtAcceptName, edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2}, true);
  SetEnabled({medAcceptDate, edt_AcceptNo, medIDNo, lblDaeSo, edt_sex, lblSex, edt_daeso}, false);
  SetEnabled({edtChasu, sbtSaleGubun, wlbSaleName, edtGuestGubun, sbtGuestGubun, wlbGuestName, edtApplyGubun,
              sbtApplyGubun, wlbApplyName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName},
             false);
  SetEnabled({edtPrintGubun, sbtPrintGubun, wlbPrintName}, edtRateGubun->text() == QLatin1String("99"));
  if (code != changecode::kHandOut) return;
  CbxBlood_PrintYN->setCurrentText(QStringLiteral("Y"));
  SetEnabled({medAcceptDate, edtMemberNo, sbtMemberNo, wlbMemberName, edtAcceptName, medIDNo, edt_daeso, lblDaeSo,
              edtTelNo, edtEmail, medZipCode, sbtZipCode, edtAddress2, edtRateGubun, sbtRateGubun, wlbRateGubunName,
              edtPrintGubun, sbtPrintGubun, wlbPrintName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName,
              edtAcceptGubun1, sbtAcceptGubun1, wlbAcceptName1, edt_YearCnt1, edt_YearCnt10, edt_MjobDC1,
              wlbMenu_Code, bbtRate, bbtAccept, wlbInternet_YN, wlbInternet_Number, edt_OrgAcceptNo, edt_Print_YN,
              edtAreaGubun, sbrAreaGubun, wlbAreaName, edtSignGubun, sbrSignGubun, wlbSignName,
              medBlood_AcceptDate1, wlbBlood_Print_Yn, bbt_Photo_Reg},
             false);
  Label31->hide();
  Label41->hide();
  SetEnabled({meoRemarks, meoRemarks1, edt_Season_No, medBlood_AcceptDate, Checkedt_date, medBlood_EdtDate,
              meoBloodRemarks},
             true);
}

// ---------------------------------------------------------------- fields

int TfrmKGI162::HandOutAge(const QString& idNo, const QString& seasonYear) {
  const int yy = idNo.left(2).toInt();
  const QChar first = idNo.isEmpty() ? QChar() : idNo.at(0);
  if (first == QLatin1Char('0') || first == QLatin1Char('1')) return seasonYear.right(2).toInt() - yy;
  return seasonYear.toInt() - (1900 + yy);
}

void TfrmKGI162::edtMemberNoChange(QWidget* sender) {
  TfrmKGI160::edtMemberNoChange(sender);
  if (sender != medIDNo) return;
  const QString idNo = medIDNo->Text();
  if (idNo.size() != 7 && idNo.size() != 13) return;
  // This screen counts a first digit "2" as the 1900s.
  const int age = HandOutAge(idNo, GetSeasonYear());
  const seasonticket::CodeValue ageGroup = seasonticket::AgeGroupFor(age);
  SetText(edt_daeso, ageGroup.code);
  lblDaeSo->setText(ageGroup.name);
  wlbMenu_Item4->setText(ageGroup.name);
  lblAge->setText(QString::number(age));
}

void TfrmKGI162::sbtMemberNoClick() {
  MemberHelpRow member;
  if (!ShowMemberHelpFull(member)) {
    medIDNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetText(edtMemberNo, member.memberNo);
  wlbMemberName->setText(member.memberName);
  SetText(edtGuestGubun, member.memCode);
}

void TfrmKGI162::bbt_Photo_RegClick() {
  formparts::PhotoFile photo;
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) ShowPhoto(photo.picture, photo.jpeg);
}

// ---------------------------------------------------------------- reset, reminders, save

void TfrmKGI162::ClearEntryFields() {
  TfrmKGI160::ClearEntryFields();
  SetText(medBlood_AcceptDate, QString());
  CbxBlood_PrintYN->setCurrentIndex(-1);
  SetText(medBlood_EdtDate, QString());
  meoBloodRemarks->clear();
  Checkedt_date->setChecked(false);
  edtSelect->setEnabled(false);
  sbtSelectGubun->setEnabled(false);
}

bool TfrmKGI162::HandOutDateMissing() {
  if (edt_AcceptNo->text().isEmpty()) return false;
  qryRegCheck.run(QStringLiteral("SELECT BLOOD_ACCEPT_DATE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR "
                                 "AND ACCEPT_NO = :ACCEPT_NO"),
                  {{QStringLiteral("SEASON_YEAR"), medYear->Text()}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
  const QString stored = qryRegCheck.next() ? qryRegCheck.str(QStringLiteral("BLOOD_ACCEPT_DATE")) : QString();
  qryRegCheck.close();
  return stored.size() != 8;
}

void TfrmKGI162::bbtCancelClick() {
  if (HandOutDateMissing() &&
      ShowQuestionMessage(QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 취소하시겠습니까?")) &&
      !SaveFromReminder())
    return;
  TfrmKGI160::bbtCancelClick();
  RestoreHandOutCode();
  medYear->setEnabled(false);
}

void TfrmKGI162::bbtCloseClick() {
  if (HandOutDateMissing() &&
      ShowQuestionMessage(QStringLiteral("불출일자가 저장되지 않았습니다. 저장하시고 종료하시겠습니까?")) &&
      !SaveFromReminder())
    return;
  TfrmKGI160::bbtCloseClick();
}

bool TfrmKGI162::SaveFromReminder() {
  // A save refused again stays on the screen with its message instead of asking once more.
  if (!SaveHandOut()) return false;
  bbtCancel->click();
  Timer1->start();
  return true;
}

bool TfrmKGI162::SaveHandOut() {
  changecode::ChangeOutcome outcome;
  QString failure;
  bool failed = false;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!Checkedt_date->isChecked()) SetText(medBlood_AcceptDate, GetTodayText());
    changecode::ChangeInput in = ReadChangeInput();
    in.handOutRemarks = meoBloodRemarks->toPlainText();
    in.useCorrectedHandOutDate = Checkedt_date->isChecked();
    in.correctedHandOutDate = medBlood_EdtDate->Text();
    in.handOutFlag = CbxBlood_PrintYN->currentText();
    if (!ConnectDB(&failure)) {
      failed = true;
    } else {
      try {
        zelu::db::DbTransaction tx(FormConnection());
        outcome = changecode::RecordHandOut(FormConnection(), in);
        if (outcome.done()) tx.commit();
      } catch (const zelu::db::DbError& e) {
        failed = true;
        failure = e.message();
      }
    }
  }
  // Shown once the transaction has ended.
  if (failed) {
    if (!failure.isEmpty()) ShowErrorMessage(failure);
    return false;
  }
  ReportChangeOutcome(outcome);
  return outcome.done();
}

void TfrmKGI162::bbtipgumClick() {
  // Back to the search, also after an error; the cancel's reminder then offers the save once
  // more, and a save refused again stays on the screen.
  SaveHandOut();
  bbtCancel->click();
  Timer1->start();
}

void TfrmKGI162::Timer1Timer() {
  if (!edt_AppName->isEnabled()) return;  // not back in search mode yet
  Timer1->stop();
  edt_AppName->setFocus(Qt::OtherFocusReason);
}
