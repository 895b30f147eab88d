#pragma once
#include <QByteArray>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <exception>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/entrypanel/registrationpanel.h"
#include "seasonticket/registration/kgi150_save.h"
#include "shell/zzi090.h"

class QFileDialog;

// "시즌권 신규등록" (KGI150): a new on-site season-ticket registration. The search starts a new
// registration with its defaults, or shows the season's receptions of an applicant name in the
// grid and the current one in the entry fields, locked. The clerk enters the applicant, picks
// the codes, and the screen derives age, adult or child, sex, the member kind of a youth or
// a resort member, the consecutive-purchase count and club membership (kgi150_fields.cpp).
//
// Every entry field's change runs edtMemberNoChange, whether typed or set by the screen, so
// setting a field in code cascades as typing does; an error raised there stops the handler
// that set the field.
//
// The fee check (bbtRateClick) and the reception confirmation (bbtSaveClick, F2) are in
// kgi150_fee.cpp, the free registration (bbtipgum1Click) in kgi150_free.cpp. The deposit
// (bbtipgumClick, kgi150_deposit.cpp) takes the payment, prints the slips and posts the sale
// with the reception; the same-day cancel (bbtDeleteClick, kgi150_cancel.cpp) undoes it.
class TfrmKGI150 : public TfrmZZI090 {
  Q_OBJECT
 public:
  // MEM_GUBUN of the applicant's club membership last season, found on leaving the
  // identification field.
  QString CustomerLookupMemberKind;
  explicit TfrmKGI150(QWidget* parent = nullptr);
  ~TfrmKGI150() override;

  // The entry panel (the entry column, and the fee group and photo above the grid); the
  // members below that name its controls refer to the panel's.
  RegistrationPanel* panEntry = new RegistrationPanel(this);

  // Search panel.
  TwMaskEdit* medYear;
  TwEdit* edt_AppName;
  // Button panel.
  QPushButton* bbtipgum;
  QPushButton* bbtipgum1;
  QPushButton* BitBtn2;
  QPushButton* bbtNewReg;

  // Entry group.
  QFrame* Panel2 = panEntry;
  QGroupBox*& GroupBox1 = panEntry->GroupBox1;
  TwMaskEdit*& medAcceptDate = panEntry->medAcceptDate;
  TwLabel*& edt_AcceptNo = panEntry->edt_AcceptNo;
  TwEdit*& edtMemberNo = panEntry->edtMemberNo;
  QToolButton*& sbtMemberNo = panEntry->sbtMemberNo;
  TwLabel*& wlbMemberName = panEntry->wlbMemberName;
  TwEdit*& edtAcceptName = panEntry->edtAcceptName;
  TwLabel*& wlbGuestName1 = panEntry->wlbGuestName1;
  TwMaskEdit*& medIDNo = panEntry->medIDNo;
  TwLabel*& medIDNo1 = panEntry->medIDNo1;
  TwLabel*& medIDNo2 = panEntry->medIDNo2;
  TwLabel*& lblAge = panEntry->lblAge;
  TwEdit*& edtTelNo = panEntry->edtTelNo;
  TwEdit*& edt_daeso = panEntry->edt_daeso;
  TwLabel*& lblDaeSo = panEntry->lblDaeSo;
  TwEdit*& edtEmail = panEntry->edtEmail;
  TwEdit*& edt_sex = panEntry->edt_sex;
  TwLabel*& lblSex = panEntry->lblSex;
  TwMaskEdit*& medZipCode = panEntry->medZipCode;
  QToolButton*& sbtZipCode = panEntry->sbtZipCode;
  TwLabel*& wlbAddress1 = panEntry->wlbAddress1;
  TwEdit*& edtAddress2 = panEntry->edtAddress2;
  TwEdit*& edtChasu = panEntry->edtChasu;
  QToolButton*& sbtSaleGubun = panEntry->sbtSaleGubun;
  TwLabel*& wlbSaleName = panEntry->wlbSaleName;
  TwEdit*& edtGuestGubun11 = panEntry->edtGuestGubun11;
  QToolButton*& sbtGuestGubun11 = panEntry->sbtGuestGubun11;
  TwLabel*& wlbGuestName11 = panEntry->wlbGuestName11;
  TwEdit*& edtGuestGubun = panEntry->edtGuestGubun;
  QToolButton*& sbtGuestGubun = panEntry->sbtGuestGubun;
  TwLabel*& wlbGuestName = panEntry->wlbGuestName;
  TwEdit*& edtAreaGubun = panEntry->edtAreaGubun;
  QToolButton*& sbrAreaGubun = panEntry->sbrAreaGubun;
  TwLabel*& wlbAreaName = panEntry->wlbAreaName;
  TwEdit*& edtRateGubun = panEntry->edtRateGubun;
  QToolButton*& sbtRateGubun = panEntry->sbtRateGubun;
  TwLabel*& wlbRateGubunName = panEntry->wlbRateGubunName;
  TwEdit*& edtSignGubun = panEntry->edtSignGubun;
  QToolButton*& sbrSignGubun = panEntry->sbrSignGubun;
  TwLabel*& wlbSignName = panEntry->wlbSignName;
  TwEdit*& edtPrintGubun = panEntry->edtPrintGubun;
  QToolButton*& sbtPrintGubun = panEntry->sbtPrintGubun;
  TwLabel*& wlbPrintName = panEntry->wlbPrintName;
  TwEdit*& edt_CompanyName = panEntry->edt_CompanyName;
  TwEdit*& edt_CompanyNo = panEntry->edt_CompanyNo;
  TwEdit*& edt_CompanyPerson1 = panEntry->edt_CompanyPerson1;
  TwEdit*& edt_CompanyPerson2 = panEntry->edt_CompanyPerson2;
  TwEdit*& edtApplyGubun = panEntry->edtApplyGubun;
  QToolButton*& sbtApplyGubun = panEntry->sbtApplyGubun;
  TwLabel*& wlbApplyName = panEntry->wlbApplyName;
  TwEdit*& edtAcceptGubun = panEntry->edtAcceptGubun;
  QToolButton*& sbtAcceptGubun = panEntry->sbtAcceptGubun;
  TwLabel*& wlbAcceptName = panEntry->wlbAcceptName;
  TwEdit*& edt_ParentsName = panEntry->edt_ParentsName;
  TwEdit*& edt_ParentsBirth = panEntry->edt_ParentsBirth;
  TwEdit*& edtAcceptGubun1 = panEntry->edtAcceptGubun1;
  QToolButton*& sbtAcceptGubun1 = panEntry->sbtAcceptGubun1;
  TwLabel*& wlbAcceptName1 = panEntry->wlbAcceptName1;
  QGroupBox*& GroupBox3 = panEntry->GroupBox3;
  QRadioButton*& rb_ski = panEntry->rb_ski;
  QRadioButton*& rb_board = panEntry->rb_board;
  QPlainTextEdit*& meoRemarks = panEntry->meoRemarks;
  QPlainTextEdit*& meoRemarks1 = panEntry->meoRemarks1;
  QPlainTextEdit*& meoRemarks3 = panEntry->meoRemarks3;
  TwEdit*& edt_FAMILY_NAME = panEntry->edt_FAMILY_NAME;
  TwLabel*& edt_YearCnt1 = panEntry->edt_YearCnt1;
  TwLabel*& edt_YearCnt10 = panEntry->edt_YearCnt10;
  TwLabel*& edt_Use_YN = panEntry->edt_Use_YN;
  TwLabel*& edt_Season_No = panEntry->edt_Season_No;
  TwLabel*& wlbMenu_Code = panEntry->wlbMenu_Code;
  QPushButton*& bbtRate = panEntry->bbtRate;
  QPushButton*& bbtAccept = panEntry->bbtAccept;
  // Hidden state: club flag (the sixth fee item), club member kind, the customer lookup's
  // answer, the shown row's group number, and the club lookup button nothing reaches.
  TwLabel*& edt_MjobDC1 = panEntry->edt_MjobDC1;
  TwLabel*& edt_MjobGubun = panEntry->edt_MjobGubun;
  TwLabel*& edt_juminchk = panEntry->edt_juminchk;
  TwLabel*& edt_GroupNo = panEntry->edt_GroupNo;
  QToolButton*& sbtDname = panEntry->sbtDname;

  // Fee group.
  QGroupBox*& GroupBox2 = panEntry->GroupBox2;
  TwLabel*& wlbMenu_Item5 = panEntry->wlbMenu_Item5;
  TwLabel*& wlbMenu_Item2 = panEntry->wlbMenu_Item2;
  TwLabel*& wlbMenu_Item1 = panEntry->wlbMenu_Item1;
  TwLabel*& wlbMenu_Item4 = panEntry->wlbMenu_Item4;
  TwNumLabel*& edt_UnitAmt = panEntry->edt_UnitAmt;
  TwLabel*& wlbMenu_Item6 = panEntry->wlbMenu_Item6;
  TwLabel*& wlbMenu_Item7 = panEntry->wlbMenu_Item7;
  TwNumLabel*& edt_DCAmt = panEntry->edt_DCAmt;
  TwNumLabel*& edt_SaleAmt = panEntry->edt_SaleAmt;
  TwNumEdit*& wneSeasonTicketAmt = panEntry->wneSeasonTicketAmt;
  TwNumEdit*& edt_FeeAmt = panEntry->edt_FeeAmt;

  // Photo panel: image2 shows the copy fitted into its box; Image3 holds the photo as loaded.
  QFrame*& Panel3 = panEntry->Panel3;
  QFrame*& Panel4 = panEntry->Panel4;
  QFrame*& pan6 = panEntry->pan6;
  QLabel*& image2 = panEntry->image2;
  QPlainTextEdit*& mmo_Message = panEntry->mmo_Message;
  QPushButton*& bbt_Photo_Reg = panEntry->bbt_Photo_Reg;
  QLabel*& Image3 = panEntry->Image3;
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  zelu::db::SqlQuery& SQLQuery7;

  // The photo as loaded and, when it was a JPEG file or a stored photo, its bytes; the
  // HolderPhoto of the save is made from these.
  const QImage& HeldPhoto() const { return panEntry->HeldPhoto(); }
  const QByteArray& HeldPhotoJpeg() const { return panEntry->HeldPhotoJpeg(); }

  void FormShow() override;
  void bbtSearchClick() override;
  void bbtNewRegClick();
  void rgrGridRowChange();
  void bbtCancelClick() override;
  void ClearEntryFields();

  // Pickers and buttons (kgi150_pickers.cpp).
  void sbtSaleGubunClick();
  void sbtGuestGubunClick();
  void sbtGuestGubun11Click();
  void sbtRateGubunClick();
  void sbtPrintGubunClick();
  void sbtApplyGubunClick();
  void sbtAcceptGubunClick();
  void sbtAcceptGubun1Click();
  void sbtAreaGubunClick();
  void sbtSignGubunClick();
  void sbtMemberNoClick();
  void sbtZipCodeClick();
  void bbt_Photo_RegClick();

  // The applicant-name search field: Enter searches when it holds a name; entering and
  // leaving it change nothing.
  void edt_AppNameEnter() {}
  void edt_AppNameExit() {}
  void edt_AppNameKeyPress(QChar& key);

  // Shared change and exit handlers of the entry fields (kgi150_fields.cpp).
  void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;

  // Fee check and reception confirmation (kgi150_fee.cpp); free registration (kgi150_free.cpp).
  void bbtRateClick();
  void bbtSaveClick() override;
  void bbtipgum1Click();
  // "입금등록" (kgi150_deposit.cpp) and "입금취소(현장당일)" (kgi150_cancel.cpp).
  void bbtipgumClick();
  void bbtDeleteClick() override;

  // The progress panel of the same-day cancel; created on first use.
  QLabel* panApproval = nullptr;

  // What the payment buttons read (kgi150_fee.cpp). The fee as checked: menu code, list price,
  // discount, sale amount and the amount to pay, in whole won.
  struct FeeState {
    QString menuCode;
    qint64 unitAmt = 0, dcAmt = 0, saleAmt = 0, ticketAmt = 0;
  };
  FeeState CurrentFee() const;
  // F2 confirmed the reception (until the entry is cleared).
  bool ReceptionConfirmed() const { return receptionConfirmed_; }
  // The entry shows a reception found by the search, which is stored already.
  bool ReceptionShownFromGrid() const;
  // Shows why and returns true when the reception on screen must not be saved again: it has
  // its ticket number, or it was found by the search.
  bool RefuseSavedReception();
  // Shows why and returns true when no fee was checked for the codes on screen.
  bool RefuseFeeOfOtherCodes();
  // Shows the notice, focuses the field and returns true when name, identification number or
  // telephone is empty.
  bool RefuseMissingHolder();
  // The reception and buyer rows' values as the screen holds them (the photo as HolderPhoto).
  kgi150::ReceptionRecord ReceptionFromScreen() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();

  // Sets a field's text as the screen does: its change handler runs, and an error raised
  // there goes on to the caller.
  void SetText(QWidget* field, const QString& text) { panEntry->SetText(field, text); }
  // Sets a code field to code detail of head (empty when the list has no such code) and the
  // label, when given, to its name.
  void SetCode(TwEdit* field, const QString& head, const QString& detail, QLabel* label = nullptr);
  void FieldChanged(QWidget* field);
  void PickCode(const QString& head, TwEdit* field, QLabel* label) { panEntry->PickCode(head, field, label); }
  void Lock(const QList<QWidget*>& controls);
  void ShowPhoto(const QImage& picture, const QByteArray& jpeg) { panEntry->ShowPhoto(picture, jpeg); }
  void ClearPhoto() { panEntry->ClearPhoto(); }
  void SelectEquipment(const QString& code) { panEntry->SelectEquipment(code); }

  // Deposit and same-day cancel.
  void RegisterDeposit();
  void ShowApprovalPanel(const QString& text);
  void HideApprovalPanel();

  // Part of the change handler (kgi150_fields.cpp).
  void MemberNumberChanged();
  void IdNumberChanged();
  void CodeFieldChanged(TwEdit* field);
  void IdNumberLeft();
  QString CurrentSeason() const;
  bool TicketIssued();
  void RegisterFree();
  void FeeCleared();

  bool receptionConfirmed_ = false;    // F2 confirmed the reception on screen
  bool searching_ = false;             // the grid is being filled by the search
  bool showingRow_ = false;            // a found reception is being shown
  bool suppressChanges_ = false;       // a field is set back without its change handler
  bool idChangeRunning_ = false;       // the identification number's change is being handled
  bool idLeftMeanwhile_ = false;       // ... and its field was left meanwhile
  Qt::FocusReason lastFocusOutReason_ = Qt::OtherFocusReason;
};

