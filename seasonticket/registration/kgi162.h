#pragma once
#include <QCheckBox>
#include <QTimer>

#include "seasonticket/common/registrationpanel.h"
#include "shell/zzi090.h"

class QFileDialog;
namespace changecode {
struct ChangeInput;
}

// Season-ticket hand-out (KGI162): the registration entry panel locked to change code "20"
// (시즌권불출). The clerk finds the reception, checks the holder against the shown data and
// photo, and records the hand-out date, flag and remark with "일자 등록". Cancelling or closing
// with a shown reception whose hand-out date is not stored yet offers to store it first; after
// a save the screen returns to the search and gives the name field the focus.
class TfrmKGI162 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGI162(QWidget* parent = nullptr);

  // The entry panel, as on the registration and modification screen; the members below that
  // name its controls refer to the panel's.
  RegistrationPanel* panEntry = new RegistrationPanel(this);

  // Search panel.
  TwMaskEdit* medYear;
  TwEdit* edtSelect;
  QToolButton* sbtSelectGubun;
  TwLabel* wlbSelectName;
  TwEdit* edt_AppName;
  QPushButton* bbtAcceptHelp;
  TwLabel* lbl_AcceptName;
  // Button panel: "일자 등록"; this screen prints nothing.
  QPushButton* bbtipgum;
  QPushButton* bbtPrint;

  // Reception group.
  TwLabel*& edt_AcceptNo = panEntry->edt_AcceptNo;
  TwLabel*& edt_GroupNo = panEntry->edt_GroupNo;
  TwMaskEdit*& medAcceptDate = panEntry->medAcceptDate;
  TwEdit*& edtMemberNo = panEntry->edtMemberNo;
  QToolButton*& sbtMemberNo = panEntry->sbtMemberNo;
  TwLabel*& wlbMemberName = panEntry->wlbMemberName;
  TwEdit*& edtAcceptName = panEntry->edtAcceptName;
  TwMaskEdit*& medIDNo = panEntry->medIDNo;
  TwLabel*& lblAge = panEntry->lblAge;
  TwEdit*& edt_daeso = panEntry->edt_daeso;
  TwLabel*& lblDaeSo = panEntry->lblDaeSo;
  TwEdit*& edt_sex = panEntry->edt_sex;
  TwLabel*& lblSex = panEntry->lblSex;
  TwEdit*& edtTelNo = panEntry->edtTelNo;
  TwEdit*& edtEmail = panEntry->edtEmail;
  TwMaskEdit*& medZipCode = panEntry->medZipCode;
  QToolButton*& sbtZipCode = panEntry->sbtZipCode;
  TwEdit*& edtAddress2 = panEntry->edtAddress2;
  TwEdit*& edtChasu = panEntry->edtChasu;
  QToolButton*& sbtSaleGubun = panEntry->sbtSaleGubun;
  TwLabel*& wlbSaleName = panEntry->wlbSaleName;
  TwEdit*& edtGuestGubun = panEntry->edtGuestGubun;
  QToolButton*& sbtGuestGubun = panEntry->sbtGuestGubun;
  TwLabel*& wlbGuestName = panEntry->wlbGuestName;
  TwEdit*& edtRateGubun = panEntry->edtRateGubun;
  QToolButton*& sbtRateGubun = panEntry->sbtRateGubun;
  TwLabel*& wlbRateGubunName = panEntry->wlbRateGubunName;
  TwEdit*& edtPrintGubun = panEntry->edtPrintGubun;
  QToolButton*& sbtPrintGubun = panEntry->sbtPrintGubun;
  TwLabel*& wlbPrintName = panEntry->wlbPrintName;
  TwEdit*& edtApplyGubun = panEntry->edtApplyGubun;
  QToolButton*& sbtApplyGubun = panEntry->sbtApplyGubun;
  TwLabel*& wlbApplyName = panEntry->wlbApplyName;
  TwEdit*& edtAcceptGubun = panEntry->edtAcceptGubun;
  QToolButton*& sbtAcceptGubun = panEntry->sbtAcceptGubun;
  TwLabel*& wlbAcceptName = panEntry->wlbAcceptName;
  TwEdit*& edtAcceptGubun1 = panEntry->edtAcceptGubun1;
  QToolButton*& sbtAcceptGubun1 = panEntry->sbtAcceptGubun1;
  TwLabel*& wlbAcceptName1 = panEntry->wlbAcceptName1;
  TwEdit*& edtAreaGubun = panEntry->edtAreaGubun;
  QToolButton*& sbrAreaGubun = panEntry->sbrAreaGubun;
  TwLabel*& wlbAreaName = panEntry->wlbAreaName;
  QGroupBox*& grpSign = panEntry->grpSign;
  TwEdit*& edtSignGubun = panEntry->edtSignGubun;
  QToolButton*& sbrSignGubun = panEntry->sbrSignGubun;
  TwLabel*& wlbSignName = panEntry->wlbSignName;
  TwMaskEdit*& medBlood_AcceptDate1 = panEntry->medBlood_AcceptDate1;
  TwLabel*& wlbBlood_Print_Yn = panEntry->wlbBlood_Print_Yn;
  TwEdit*& edt_CompanyName = panEntry->edt_CompanyName;
  TwEdit*& edt_CompanyNo = panEntry->edt_CompanyNo;
  TwEdit*& edt_CompanyPerson1 = panEntry->edt_CompanyPerson1;
  QRadioButton*& rb_ski = panEntry->rb_ski;
  TwEdit*& edt_FAMILY_NAME = panEntry->edt_FAMILY_NAME;
  TwLabel*& edt_YearCnt1 = panEntry->edt_YearCnt1;
  TwLabel*& edt_YearCnt10 = panEntry->edt_YearCnt10;
  TwLabel*& edt_MjobDC1 = panEntry->edt_MjobDC1;
  QPlainTextEdit*& meoRemarks = panEntry->meoRemarks;
  QPlainTextEdit*& meoRemarks1 = panEntry->meoRemarks1;
  QPlainTextEdit*& meoRemarks3 = panEntry->meoRemarks3;
  TwLabel*& wlbMenu_Code = panEntry->wlbMenu_Code;
  TwLabel*& edt_Print_YN = panEntry->edt_Print_YN;
  TwLabel*& edt_OrgAcceptNo = panEntry->edt_OrgAcceptNo;
  TwLabel*& wlbOrgSeasonTicket_no = panEntry->wlbOrgSeasonTicket_no;
  TwLabel*& wlbInternet_Number = panEntry->wlbInternet_Number;
  TwLabel*& wlbInternet_YN = panEntry->wlbInternet_YN;
  TwLabel*& lb_Main_SeasonTicketNo = panEntry->lb_Main_SeasonTicketNo;
  QPushButton*& bbtRate = panEntry->bbtRate;
  QPushButton*& bbtAccept = panEntry->bbtAccept;
  // Fee group.
  TwLabel*& wlbMenu_Item4 = panEntry->wlbMenu_Item4;
  QLabel*& Label31 = panEntry->Label31;
  QLabel*& Label41 = panEntry->Label41;
  // Cash-receipt approval; the entry fields move to their own group, GroupBox3.
  QGroupBox*& GroupBox4 = panEntry->GroupBox4;
  // Ticket and photo panel.
  QFrame*& Panel3 = panEntry->Panel3;
  TwLabel*& edt_Season_No = panEntry->edt_Season_No;
  QPushButton*& bbt_Photo_Reg = panEntry->bbt_Photo_Reg;
  QPushButton*& bbt_Photo_Del = panEntry->bbt_Photo_Del;
  QRadioButton*& RadioButton1 = panEntry->RadioButton1;
  TwMaskEdit*& medBlood_AcceptDate = panEntry->medBlood_AcceptDate;
  QComboBox*& CbxBlood_PrintYN = panEntry->CbxBlood_PrintYN;
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  QGroupBox* GroupBox3;        // the cash-receipt entry fields
  QCheckBox* Checkedt_date;    // use the corrected date instead of today
  TwMaskEdit* medBlood_EdtDate;
  QPlainTextEdit* meoBloodRemarks;
  QTimer* Timer1;
  zelu::db::SqlQuery& qryRegCheck;

  // The photo held in Image3 and, when it came as JPEG, its bytes.
  const QImage& HeldPhoto() const { return panEntry->HeldPhoto(); }
  const QByteArray& HeldPhotoJpeg() const { return panEntry->HeldPhotoJpeg(); }

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void bbtNewRegClick();
  void bbtCancelClick() override;
  void bbtCloseClick() override;
  void edt_AppNameKeyPress(QChar& key);
  void sbtSelectGubunClick();
  void sbtMemberNoClick();
  void bbtAcceptHelpClick();
  void bbt_Photo_RegClick();
  void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  // The fee check and the reception check (F2).
  void bbtRateClick();
  void bbtSaveClick() override;
  // "일자 등록": the hand-out save.
  void bbtipgumClick();
  void Timer1Timer();

  // Age in the season by this screen's rule: a first digit "0" or "1" means 2000 to 2019,
  // any other (a "2" too) 1900 + YY.
  static int HandOutAge(const QString& idNo, const QString& seasonYear);

 protected:
  void ClearEntryFields();
  void ApplyFieldStates(const QString& changeCode);
  changecode::ChangeInput ReadChangeInput() const;
  static void ReportChangeOutcome(const changecode::ChangeOutcome& outcome) {
    RegistrationPanel::ReportChangeOutcome(outcome);
  }
  void SetText(QWidget* field, const QString& text) { panEntry->SetText(field, text); }
  static void SetEnabled(const QList<QWidget*>& controls, bool enabled) {
    RegistrationPanel::SetEnabled(controls, enabled);
  }

 private:
  void BuildButtons();
  void BuildHandOutFields();
  void HideAbsentControls();
  void FieldChanged(QWidget* field);
  // True when the shown reception's hand-out date is not stored (not eight characters).
  bool HandOutDateMissing();
  // The hand-out save in one transaction; its message shown after it. True when stored.
  bool SaveHandOut();
  // The reminders' save: stored, the screen goes back to the search; false when refused.
  bool SaveFromReminder();
  void RestoreHandOutCode();
  // Cancel: the base form's cancel, the entry emptied, the hand-out code restored.
  void ResetToSearch();

  bool searching_ = false;  // the grid is being filled by the search
};
