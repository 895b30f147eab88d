#pragma once
#include <QByteArray>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <exception>

#include "platform/db/storedproc.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/common/fieldcascade.h"
#include "shell/zzi090.h"

class QFileDialog;
namespace changecode {
struct ChangeInput;
struct ChangeOutcome;
}  // namespace changecode
namespace zelu::report {
class TRdviewer40;
}

// Season-ticket registration and modification (KGI160): the clerk picks a change code
// (K0071), finds the season's receptions by applicant name or through the applicant lookup,
// and sees the current one in the entry panels, with the fields the change code allows
// opened. Besides the modification itself (bbtipgum, filled in by the change-code work) the
// screen checks the fee and the reception (F2), lets a supervisor change the identification
// number, deletes the holder photo, chooses the main ticket and prints the reception sheet.
//
// Every entry field's change runs edtMemberNoChange, whether typed or set by the screen, so
// setting a field in code cascades as typing does; an error raised there stops the handler
// that set the field.
//
// The hand-out screen derives from this class with a fixed change code: the handlers and the
// steps of the row load are virtual, and every control is found by its objectName.
class TfrmKGI160 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGI160(QWidget* parent = nullptr);
  ~TfrmKGI160() override;

  // The grid's columns, in the search's field order.
  enum Column {
    colAcceptNo = 0, colUseYn = 1, colGroupNo = 2, colAcceptDate = 3, colMemberNo = 4, colApplicantName = 5,
    colIdNo = 6, colTelNo = 7, colEmail = 8, colZipCode = 9, colAddress1 = 10, colAddress2 = 11, colDaeso = 12,
    colChasu = 13, colMemGubun = 14, colRateGubun = 15, colIssueGubun = 16, colAppGubun = 17, colAcceptGubun = 18,
    colUnitAmt = 19, colSaleQty = 20, colSaleAmt = 21, colTicketNo = 22, colConfirmDate = 23, colYearChasu = 24,
    colDName = 25, colRemarks = 26, colNotice3 = 27, colOrgAcceptNo = 28, colMemName = 29, colPicture = 30,
    colSex = 31, colInternetYn = 32, colAfReserveNo = 33, colPayCode = 34, colPaySeq = 35, colSaleYn = 36,
    colNotice2 = 37, colPrintYn = 38, colRfNumber = 39, colTaxGubun = 40, colTaxPhone = 41, colTaxComGubun = 42,
    colTaxPrintYn = 43, colFreeGubun = 44, colAreaCode = 45, colAreaName = 46, colAge = 47, colOrgTicketNo = 48,
    colSignNosign = 49, colSignName = 50, colBloodAcceptDate = 51, colBloodPrintYn = 52, colCompanyName = 53,
    colCompanyNo = 54, colCompanyPerson1 = 55, colCompanyPerson2 = 56, colEquipment = 57, colFamilyName = 58
  };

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
  QPushButton* bbtNewReg;
  QPushButton* bbtPreview;
  zelu::report::TRdviewer40* Rdviewer401;  // the report viewer, of no size
  QFrame* pan_ID_NO;
  TwEdit* edt_ChangeIDNO;
  QPushButton* bbtChangeIDNO;

  // Fee group.
  QGroupBox* GroupBox2;
  TwLabel* wlbMenu_Item1;
  TwLabel* wlbMenu_Item2;
  TwLabel* wlbMenu_Item4;
  TwLabel* wlbMenu_Item5;
  TwLabel* wlbMenu_Item6;
  TwLabel* wlbMenu_Item7;
  TwNumLabel* edt_UnitAmt;
  TwNumLabel* edt_DCAmt;
  TwNumLabel* edt_SaleAmt;
  QLabel* Label31;
  QLabel* Label41;
  TwNumEdit* edt_FeeAmt;
  TwNumEdit* wneSeasonTicketAmt;
  TwLabel* edt_YearCnt;
  TwLabel* edt_MjobDC;

  // Cash-receipt group.
  QGroupBox* GroupBox4;
  TwEdit* edtTaxGubun;
  QToolButton* sbtTaxGubun1;
  TwLabel* wlbTaxGubunName;
  TwEdit* edtTaxComGubun;
  QToolButton* sbtTaxGubun2;
  TwLabel* wlbTaxComGubunName;
  QPlainTextEdit* edtTaxPhone;
  TwEdit* edtTaxPrintYN;
  TwLabel* wlbAgree_Date;
  TwLabel* wlbAgree_No;
  TwNumLabel* edt_Agree_Amt;

  // Reception group.
  QGroupBox* GroupBox1;
  TwLabel* edt_AcceptNo;
  TwLabel* edt_GroupNo;  // hidden
  TwMaskEdit* medAcceptDate;
  TwEdit* edtMemberNo;
  QToolButton* sbtMemberNo;
  TwLabel* wlbMemberName;
  TwEdit* edtAcceptName;
  TwMaskEdit* medIDNo;
  TwLabel* lblAge;
  TwEdit* edt_daeso;
  TwLabel* lblDaeSo;
  TwEdit* edt_sex;
  TwLabel* lblSex;
  TwEdit* edtTelNo;
  TwLabel* wlbInternet_YN1;
  TwEdit* edtEmail;
  TwMaskEdit* medZipCode;
  QToolButton* sbtZipCode;
  TwLabel* wlbAddress1;
  TwEdit* edtAddress2;
  TwEdit* edtChasu;
  QToolButton* sbtSaleGubun;
  TwLabel* wlbSaleName;
  TwEdit* edtGuestGubun;
  QToolButton* sbtGuestGubun;
  TwLabel* wlbGuestName;
  TwEdit* edtRateGubun;
  QToolButton* sbtRateGubun;
  TwLabel* wlbRateGubunName;
  TwEdit* edtPrintGubun;
  QToolButton* sbtPrintGubun;
  TwLabel* wlbPrintName;
  TwEdit* edtApplyGubun;
  QToolButton* sbtApplyGubun;
  TwLabel* wlbApplyName;
  TwEdit* edtAcceptGubun;
  QToolButton* sbtAcceptGubun;
  TwLabel* wlbAcceptName;
  TwEdit* edtAcceptGubun1;
  QToolButton* sbtAcceptGubun1;
  TwLabel* wlbAcceptName1;
  TwEdit* edtGuestGubun11;
  QToolButton* sbtGuestGubun11;
  TwLabel* wlbGuestName11;
  TwEdit* edtAreaGubun;
  QToolButton* sbrAreaGubun;
  TwLabel* wlbAreaName;
  QGroupBox* grpSign;  // hidden
  TwEdit* edtSignGubun;
  QToolButton* sbrSignGubun;
  TwLabel* wlbSignName;
  TwMaskEdit* medBlood_AcceptDate1;
  TwLabel* wlbBlood_Print_Yn;
  TwEdit* edt_CompanyName;
  TwEdit* edt_CompanyNo;
  TwEdit* edt_CompanyPerson1;
  TwEdit* edt_CompanyPerson2;
  QRadioButton* rb_ski;
  QRadioButton* rb_board;
  TwEdit* edt_FAMILY_NAME;
  TwLabel* edt_YearCnt1;
  TwLabel* edt_YearCnt10;
  TwLabel* edt_Use_YN;
  TwLabel* edt_MjobDC1;  // hidden club flag, the sixth part of the fee menu code
  QPlainTextEdit* meoRemarks;
  QPlainTextEdit* meoRemarks1;
  QPlainTextEdit* meoRemarks3;
  TwLabel* wlbMenu_Code;
  TwLabel* edt_Print_YN;
  TwLabel* edt_OrgAcceptNo;
  TwLabel* wlbOrgSeasonTicket_no;
  TwLabel* wlbInternet_Number;
  TwLabel* wlbInternet_YN;
  TwLabel* lb_Main_SeasonTicketNo;
  TwLabel* lb_Main_SeasonTicketName;
  QToolButton* sbtMain_SeasonTicketNo;
  QPushButton* bbtMain_SeasonTicketNo_Clear;
  QPushButton* bbtRate;    // hidden
  QPushButton* bbtAccept;  // hidden

  // Ticket and photo panel: image2 shows the fitted copy, Image3 holds the photo as loaded
  // (the photo a modification saves).
  QFrame* Panel3;
  TwLabel* edt_Season_No;
  TwLabel* wlbRF_Number;
  TwEdit* edtRF_Number;
  QLabel* image2;
  QLabel* Image3;
  QLabel* img_Family;
  QPlainTextEdit* mmo_Message;
  QPushButton* bbt_Photo_Reg;
  QPushButton* bbt_Photo_Del;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  TwMaskEdit* medBlood_AcceptDate;  // hidden
  QComboBox* CbxBlood_PrintYN;      // hidden
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  zelu::db::SqlQuery& qryDcInfo;
  zelu::db::SqlQuery& SQLQuery7;
  zelu::db::StoredProc prcChangIDNO;

  // The main ticket stored for the shown reception when it was loaded; empty when none.
  QString MainTicketNo;

  // The photo held in Image3 and, when it came as JPEG, its bytes (what a modification saves).
  const QImage& HeldPhoto() const { return heldPhoto_; }
  const QByteArray& HeldPhotoJpeg() const { return heldJpeg_; }

  // Show, search, row load, reset and cancel (kgi160_search.cpp).
  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  virtual void rgrGridRowChange();
  virtual void bbtNewRegClick();
  void bbtCancelClick() override;
  void edt_AppNameEnter() {}
  void edt_AppNameExit() {}
  virtual void edt_AppNameKeyPress(QChar& key);

  // Pickers and lookups (kgi160_fields.cpp).
  virtual void sbtSelectGubunClick();
  virtual void sbtSaleGubunClick();
  virtual void sbtApplyGubunClick();
  virtual void sbtGuestGubunClick();
  virtual void sbtRateGubunClick();
  virtual void sbtPrintGubunClick();
  virtual void sbtAcceptGubunClick();
  virtual void sbtAcceptGubun1Click();
  virtual void sbtGuestGubun11Click();
  virtual void sbrAreaGubunClick();
  virtual void sbrSignGubunClick();
  virtual void sbtTaxGubunClick();
  virtual void sbtTaxComGubunClick();
  virtual void sbtMemberNoClick();
  virtual void sbtZipCodeClick();
  virtual void bbtAcceptHelpClick();
  virtual void bbt_Photo_RegClick();
  // The shared change and exit handlers of the entry fields.
  virtual void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;

  // Actions (kgi160_actions.cpp).
  virtual void bbtRateClick();
  void bbtSaveClick() override;
  virtual void bbtChangeIDNOClick();
  virtual void bbt_Photo_DelClick();
  virtual void sbtMain_SeasonTicketNoClick();
  virtual void bbtMain_SeasonTicketNo_ClearClick();
  virtual void bbtPrintClick();
  // "등록수정": the modification or cancellation by change code (kgi160_modify.cpp).
  virtual void bbtipgumClick();

 protected:
  // The hand-out screen: its row load keeps the derived age, shows the row's own ticket as the
  // original one and fills the hand-out date; no main-ticket and no supervisor step.
  bool handOut_ = false;
  // Steps of the row load and of the reset, for a screen built on this one.
  virtual void ClearEntryFields();
  virtual void ApplyFieldStates(const QString& changeCode);
  virtual void ShowCashReceiptApproval();
  virtual void ShowMainTicketLink();
  virtual void ShowSupervisorPanel();
  // The reception check's duplicate test: true (after the error) when the identification
  // already has a reception of exactly one master row this season.
  virtual bool DuplicateReception();
  // A reception is shown: the grid has a current row and a reception number is on screen.
  bool ReceptionShown() const;
  // The search's select list up to its season condition, and whether the search starts by
  // clearing the photo and by resetting for short names.
  virtual QString SearchSelect() const;
  virtual bool ClearsPhotoOnSearch() const { return true; }
  virtual bool ResetsBeforeSearch(const QString& name, const QString& acceptName) const;
  // The values the change-code actions read from the screen and the grid's current row.
  changecode::ChangeInput ReadChangeInput() const;
  // The outcome of a change as the clerk sees it: success, a notice or an error.
  static void ReportChangeOutcome(const changecode::ChangeOutcome& outcome);

  // Sets a field's text as the screen does: its change handler runs, and an error raised
  // there goes on to the caller.
  void SetText(QWidget* field, const QString& text);
  void PickCode(const QString& head, TwEdit* field, QLabel* label);
  void ShowPhoto(const QImage& picture, const QByteArray& jpeg);
  void ClearPhoto();
  // The row's photo flag: "Y" shows the stored photo, "N" clears it with its notice; any
  // other flag leaves the photo as it is.
  void ShowStoredPhoto(const QString& flag);
  // The row's named/unnamed code; only the codes 10 and 60 refresh the name beside it.
  void ShowSignGubun(const QString& code);
  void SelectEquipment(const QString& code);
  static void SetEnabled(const QList<QWidget*>& controls, bool enabled);

 private:
  void BuildSearchPanel();
  void BuildButtons();
  void BuildReceptionGroup(QWidget* parent);
  void BuildFeeGroup(QWidget* parent);
  void BuildCashReceiptGroup(QWidget* parent);
  void BuildPhotoPanel(QWidget* parent);
  void BuildGrid();
  void FieldChanged(QWidget* field);
  void IdNumberChanged();
  void CodeFieldChanged(TwEdit* field);

  QImage heldPhoto_;
  QByteArray heldJpeg_;
  FieldCascade cascade_;            // SetText runs the change handlers
  bool searching_ = false;          // the grid is being filled by the search
};

