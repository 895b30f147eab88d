#pragma once
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/entrypanel/registrationpanel.h"

class QFileDialog;

// The members the registration and modification screen (KGI160) and the hand-out screen
// (KGI162) declare alike: the entry panel with its controls under their component names (the
// members below that name its controls refer to the panel's), the search panel's and the button
// panel's common controls, and the panel's helpers. Not a form: a screen derives from its base
// form first and from this beside it, so the panel is made right after the form.
class RegistrationScreenMembers {
 public:
  // The entry panel (reception, fee, photo and cash-receipt groups) as a child of form.
  explicit RegistrationScreenMembers(QWidget* form) : panEntry(new RegistrationPanel(form)) {}

  RegistrationPanel* panEntry;

  // Search panel.
  TwMaskEdit* medYear;
  TwEdit* edtSelect;
  QToolButton* sbtSelectGubun;
  TwLabel* wlbSelectName;
  TwEdit* edt_AppName;
  QPushButton* bbtAcceptHelp;
  TwLabel* lbl_AcceptName;

  // Button panel.
  QPushButton* bbtipgum;
  QPushButton* bbtPrint;

  // Fee group.
  QGroupBox*& GroupBox2 = panEntry->GroupBox2;
  TwLabel*& wlbMenu_Item1 = panEntry->wlbMenu_Item1;
  TwLabel*& wlbMenu_Item2 = panEntry->wlbMenu_Item2;
  TwLabel*& wlbMenu_Item4 = panEntry->wlbMenu_Item4;
  TwLabel*& wlbMenu_Item5 = panEntry->wlbMenu_Item5;
  TwLabel*& wlbMenu_Item6 = panEntry->wlbMenu_Item6;
  TwLabel*& wlbMenu_Item7 = panEntry->wlbMenu_Item7;
  TwNumLabel*& edt_UnitAmt = panEntry->edt_UnitAmt;
  TwNumLabel*& edt_DCAmt = panEntry->edt_DCAmt;
  TwNumLabel*& edt_SaleAmt = panEntry->edt_SaleAmt;
  QLabel*& Label31 = panEntry->Label31;
  QLabel*& Label41 = panEntry->Label41;
  TwNumEdit*& edt_FeeAmt = panEntry->edt_FeeAmt;
  TwNumEdit*& wneSeasonTicketAmt = panEntry->wneSeasonTicketAmt;
  TwLabel*& edt_YearCnt = panEntry->edt_YearCnt;
  TwLabel*& edt_MjobDC = panEntry->edt_MjobDC;

  // Cash-receipt group.
  QGroupBox*& GroupBox4 = panEntry->GroupBox4;
  TwEdit*& edtTaxGubun = panEntry->edtTaxGubun;
  QToolButton*& sbtTaxGubun1 = panEntry->sbtTaxGubun1;
  TwLabel*& wlbTaxGubunName = panEntry->wlbTaxGubunName;
  TwEdit*& edtTaxComGubun = panEntry->edtTaxComGubun;
  QToolButton*& sbtTaxGubun2 = panEntry->sbtTaxGubun2;
  TwLabel*& wlbTaxComGubunName = panEntry->wlbTaxComGubunName;
  QPlainTextEdit*& edtTaxPhone = panEntry->edtTaxPhone;
  TwEdit*& edtTaxPrintYN = panEntry->edtTaxPrintYN;
  TwLabel*& wlbAgree_Date = panEntry->wlbAgree_Date;
  TwLabel*& wlbAgree_No = panEntry->wlbAgree_No;
  TwNumLabel*& edt_Agree_Amt = panEntry->edt_Agree_Amt;

  // Reception group.
  QGroupBox*& GroupBox1 = panEntry->GroupBox1;
  TwLabel*& edt_AcceptNo = panEntry->edt_AcceptNo;
  TwLabel*& edt_GroupNo = panEntry->edt_GroupNo;  // hidden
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
  TwLabel*& wlbInternet_YN1 = panEntry->wlbInternet_YN1;
  TwEdit*& edtEmail = panEntry->edtEmail;
  TwMaskEdit*& medZipCode = panEntry->medZipCode;
  QToolButton*& sbtZipCode = panEntry->sbtZipCode;
  TwLabel*& wlbAddress1 = panEntry->wlbAddress1;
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
  TwEdit*& edtGuestGubun11 = panEntry->edtGuestGubun11;
  QToolButton*& sbtGuestGubun11 = panEntry->sbtGuestGubun11;
  TwLabel*& wlbGuestName11 = panEntry->wlbGuestName11;
  TwEdit*& edtAreaGubun = panEntry->edtAreaGubun;
  QToolButton*& sbrAreaGubun = panEntry->sbrAreaGubun;
  TwLabel*& wlbAreaName = panEntry->wlbAreaName;
  QGroupBox*& grpSign = panEntry->grpSign;  // hidden
  TwEdit*& edtSignGubun = panEntry->edtSignGubun;
  QToolButton*& sbrSignGubun = panEntry->sbrSignGubun;
  TwLabel*& wlbSignName = panEntry->wlbSignName;
  TwMaskEdit*& medBlood_AcceptDate1 = panEntry->medBlood_AcceptDate1;
  TwLabel*& wlbBlood_Print_Yn = panEntry->wlbBlood_Print_Yn;
  TwEdit*& edt_CompanyName = panEntry->edt_CompanyName;
  TwEdit*& edt_CompanyNo = panEntry->edt_CompanyNo;
  TwEdit*& edt_CompanyPerson1 = panEntry->edt_CompanyPerson1;
  TwEdit*& edt_CompanyPerson2 = panEntry->edt_CompanyPerson2;
  QRadioButton*& rb_ski = panEntry->rb_ski;
  QRadioButton*& rb_board = panEntry->rb_board;
  TwEdit*& edt_FAMILY_NAME = panEntry->edt_FAMILY_NAME;
  TwLabel*& edt_YearCnt1 = panEntry->edt_YearCnt1;
  TwLabel*& edt_YearCnt10 = panEntry->edt_YearCnt10;
  TwLabel*& edt_Use_YN = panEntry->edt_Use_YN;
  TwLabel*& edt_MjobDC1 = panEntry->edt_MjobDC1;  // hidden club flag, the sixth part of the fee menu code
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
  TwLabel*& lb_Main_SeasonTicketName = panEntry->lb_Main_SeasonTicketName;
  QToolButton*& sbtMain_SeasonTicketNo = panEntry->sbtMain_SeasonTicketNo;
  QPushButton*& bbtMain_SeasonTicketNo_Clear = panEntry->bbtMain_SeasonTicketNo_Clear;
  QPushButton*& bbtRate = panEntry->bbtRate;    // hidden
  QPushButton*& bbtAccept = panEntry->bbtAccept;  // hidden

  // Ticket and photo panel: image2 shows the fitted copy, Image3 holds the photo as loaded
  // (the photo a modification saves).
  QFrame*& Panel3 = panEntry->Panel3;
  TwLabel*& edt_Season_No = panEntry->edt_Season_No;
  TwLabel*& wlbRF_Number = panEntry->wlbRF_Number;
  TwEdit*& edtRF_Number = panEntry->edtRF_Number;
  QLabel*& image2 = panEntry->image2;
  QLabel*& Image3 = panEntry->Image3;
  QLabel*& img_Family = panEntry->img_Family;
  QPlainTextEdit*& mmo_Message = panEntry->mmo_Message;
  QPushButton*& bbt_Photo_Reg = panEntry->bbt_Photo_Reg;
  QPushButton*& bbt_Photo_Del = panEntry->bbt_Photo_Del;
  QRadioButton*& RadioButton1 = panEntry->RadioButton1;
  QRadioButton*& RadioButton2 = panEntry->RadioButton2;
  TwMaskEdit*& medBlood_AcceptDate = panEntry->medBlood_AcceptDate;  // hidden
  QComboBox*& CbxBlood_PrintYN = panEntry->CbxBlood_PrintYN;      // hidden
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  // The photo held in Image3 and, when it came as JPEG, its bytes (what a modification saves).
  const QImage& HeldPhoto() const { return panEntry->HeldPhoto(); }
  const QByteArray& HeldPhotoJpeg() const { return panEntry->HeldPhotoJpeg(); }

 protected:
  // The outcome of a change as the clerk sees it: success, a notice or an error.
  static void ReportChangeOutcome(const changecode::ChangeOutcome& outcome) {
    RegistrationPanel::ReportChangeOutcome(outcome);
  }
  void SetText(QWidget* field, const QString& text) { panEntry->SetText(field, text); }
  static void SetEnabled(const QList<QWidget*>& controls, bool enabled) {
    RegistrationPanel::SetEnabled(controls, enabled);
  }

  bool searching_ = false;  // the grid is being filled by the search
};
