#pragma once
#include <QCheckBox>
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
#include "seasonticket/changes/changerules.h"
#include "seasonticket/changes/transferbooking.h"
#include "seasonticket/entrypanel/fieldcascade.h"
#include "seasonticket/entrypanel/pricedcodes.h"
#include "shell/zzi090.h"

class QFileDialog;

// The design the transfer-of-holder screen (KGI250) and the change screen (KGI260) share: one
// reception of the season is searched and shown with its old holder and ticket, a change kind
// is chosen, the new holder and codes are entered with their derivations, "요금정보" prices the
// change and "입금등록" checks it and hands it to the screen's save. Where the two screens
// differ, the screen given at construction decides.
//
// Every new-holder and code field's change runs edt_ChangeMemNoChange, whether typed or set by
// the screen, so setting a field in code cascades as typing does.
class TfrmChangeForm : public TfrmZZI090 {
  Q_OBJECT
 public:
  using Screen = changerules::Screen;
  explicit TfrmChangeForm(Screen screen, QWidget* parent = nullptr);
  ~TfrmChangeForm() override;

  bool IsTransfer() const { return screen_ == Screen::Transfer; }

  // The photo displays.
  static constexpr QSize kPhotoBox{136, 162};

  // Grid columns used by name (the statement's order).
  enum Column {
    colAcceptNo = 0, colUseYn = 1, colGroupNo = 2, colAcceptDate = 3, colMemberNo = 4, colApplicantName = 5,
    colIdNo = 6, colTelNo = 7, colEmail = 8, colZipCode = 9, colAddress1 = 10, colAddress2 = 11, colChasu = 12,
    colMemGubun = 13, colRateGubun = 14, colDaeso = 15, colIssueGubun = 16, colAppGubun = 17, colAcceptGubun = 18,
    colUnitAmt = 19, colSaleQty = 20, colSaleAmt = 21, colTicketAmt = 22, colTicketNo = 23, colConfirmDate = 24,
    colYearChasu = 25, colDName = 26, colRemarks = 27, colOrgAcceptNo = 28, colMemName = 29, colPicture = 30,
    colSex = 31, colInternetYn = 32, colAfReserveNo = 33, colNotice2 = 34, colNotice3 = 35, colRfNumber = 36,
    colAreaCode = 37, colAreaName = 38, colAge = 39, colOrgTicketNo = 40, colSignNosign = 41, colSignName = 42,
    colBloodAcceptDate = 43, colBloodPrintYn = 44, colEquipment = 45
  };

  // Search panel.
  TwMaskEdit* medYear;
  QPushButton* bbtAcceptHelp;
  TwLabel* edt_AcceptNo;
  TwLabel* lbl_AcceptName;
  QToolButton* btnMinus;  // hidden
  QToolButton* btnPlus;   // hidden
  QPushButton* BitBtn1;   // hidden

  // Old holder (always locked).
  TwEdit* edtMemberNo;
  QToolButton* sbtMemberNo;
  TwLabel* wlbMemberName;
  TwMaskEdit* medIDNo;
  TwEdit* edtAcceptName;
  TwEdit* edtTelNo;
  TwEdit* edtEmail;
  TwMaskEdit* medZipCode;
  QToolButton* sbtZipCode;
  TwLabel* wlbAddress1;
  TwEdit* edt_Address2;
  TwMaskEdit* medAcceptDate;
  TwEdit* edt_daeso;
  TwLabel* lblDaeSo;
  TwEdit* edt_sex;
  TwLabel* lblSex;
  TwLabel* lblOldAge;
  QPlainTextEdit* meoRemarks;
  QPlainTextEdit* meoRemarks1;
  TwLabel* wlbInternet_YN1;
  TwLabel* edt_GroupNo;  // hidden

  // Old ticket.
  TwLabel *wlbMenu_Item5, *wlbMenu_Item2, *wlbMenu_Item1, *wlbMenu_Item4, *wlbMenu_Item6, *wlbMenu_Item7;
  TwLabel* edt_YearCnt1;
  TwLabel* edt_MjobDC1;
  TwNumEdit* edt_UnitAmt1;
  TwNumEdit* edt_DCAmt1;
  TwNumEdit* edt_SaleAmt1;
  TwLabel* edt_Internet_YN;
  TwLabel* edt_Internet_Rsv;
  TwLabel *wlbOldAreaGubun, *wlbOldAreaName, *wlbOldSignCode, *wlbOldSignName;
  TwLabel *wlbBlood_Accept_date, *wlbBlood_Print_Yn, *wlbOrgSeasonTicket_no;
  TwLabel* wlbNotice3 = nullptr;  // transfer screen

  // New codes.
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
  TwEdit* edtAcceptGubun;
  QToolButton* sbtAcceptGubun;
  TwLabel* wlbAcceptName;
  TwEdit* edtAreaGubun = nullptr;  // transfer screen
  QToolButton* sbrAreaGubun = nullptr;
  TwLabel* wlbAreaName = nullptr;
  TwEdit* edtSignGubun = nullptr;  // transfer screen
  QToolButton* sbrSignGubun = nullptr;
  TwLabel* wlbSignName = nullptr;
  TwEdit* edt_YearCnt2;
  TwEdit* edt_MjobDC2;
  QPushButton* bbtPreview;

  // The change and the new holder.
  TwEdit* edtApplyGubun;
  QToolButton* sbtApplyGubun;
  TwLabel* wlbApplyName;
  TwLabel* edt_OrgAcceptNo;
  TwEdit* edt_ChangeMemNo;
  QPushButton* bbt_ChangeMemNo;
  TwLabel* wlb_ChangeMemName;
  TwMaskEdit* edt_ChangeIDNo;
  TwEdit* edt_ChangeAppName;
  TwEdit* edt_ChangeTelNo;
  TwEdit* edt_ChangeEmail;
  TwMaskEdit* edt_ChangeZipCode;
  QPushButton* bbt_ChangeZipCode;
  TwLabel* wlb_ChangeAddress1;
  TwEdit* wlb_ChangeAddress2;
  TwMaskEdit* edt_ChangeDate;
  TwEdit* edt_ChangeDaeso;
  TwLabel* lbl_ChangeDaeso;
  TwEdit* edt_ChangeSex;
  TwLabel* lbl_ChangeSex;
  TwLabel* lblNewAge = nullptr;  // transfer screen
  QPlainTextEdit* mmo_ChangeRemarks;
  QPlainTextEdit* mmo_ChangeRemarks1;
  QPlainTextEdit* meoRemarks3 = nullptr;          // transfer screen
  TwLabel* wlbOrgSeasonTicket_no1 = nullptr;      // transfer screen
  QCheckBox* chk_OldTicketYN = nullptr;           // transfer screen
  TwLabel* edt_juminchk;                          // hidden: the customer lookup's answer

  // New ticket price.
  TwNumLabel* lbl_ChangeUintAmt;
  TwLabel* wlb_ChangeYearCnt;
  TwLabel* wlb_ChangeMJOC;
  TwNumLabel* lbl_ChangeDcAmt;
  TwNumEdit* edt_ChangeSaleAmt;

  // Payment.
  TwLabel* edt_AcceptNo1;
  TwLabel* wlbSeasonNum1;
  TwLabel* wlbMenu_Code;
  TwNumEdit* edt_SubAmt;
  TwNumEdit* edt_FeeAmt;
  TwNumEdit* edt_SaleAmt;
  TwNumEdit* edt_FinalAmt;
  QPushButton* bbtipgum;
  QPushButton* bbtipgumcancel;
  QLabel* panApproval = nullptr;  // the cancel's busy panel, created on first use

  // Ticket and photos.
  TwLabel* wlbSeasonNum;
  TwLabel* wlbRFNum;
  TwEdit* edtRF_Number;
  TwNumEdit* edt_SubAmt11;
  TwLabel* wlbBlood_Accept_date_Copy = nullptr;  // transfer screen
  QLabel* Image4;  // the old holder's photo as shown
  QLabel* image2;  // the new holder's photo as shown
  QPlainTextEdit* mmo_OldMessage;
  QPlainTextEdit* mmo_Message;
  QPushButton* bbt_Photo_Reg;
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  // Hidden copies of the loaded row's codes, kept for the history.
  TwEdit *edtChasu0, *edtGuestGubun0, *edtRateGubun0, *edt_daeso0, *edtPrintGubun0, *edtApplyGubun0,
      *edtApplyGubun1, *edtAcceptGubun0;
  QRadioButton* rb_Ski;  // RG_Equip, hidden
  QRadioButton* rb_Board;

  // The unscaled pictures: Image3 the new holder's, Image6 the replaced reception's.
  QImage Image3, Image6;
  QByteArray Image3Jpeg, Image6Jpeg;  // their bytes as loaded (a stored photo also when it cannot be shown)

  // Candidate numbers of the new ticket between "입금등록" and the save.
  QString NewTicketNo60, NewTicketNo61;

  // Handlers.
  void FormShow() override;
  void bbtAcceptHelpClick();
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void sbtApplyGubunClick();
  void sbtSaleGubunClick();
  void sbtGuestGubunClick();
  void sbtRateGubunClick();
  void sbtPrintGubunClick();
  void sbtAcceptGubunClick();
  void sbtZipCodeClick();
  void bbtPreviewClick();
  void bbtipgumClick();
  void bbtCancelClick() override;
  // "입금취소" (and the hidden bbtDelete): depositcancel.cpp.
  void bbtDeleteClick() override;
  void btnMinusClick();
  void btnPlusClick();
  void bbt_ChangeMemNoClick();
  void edt_ChangeMemNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edt_ChangeSaleAmtKeyDown();
  void edt_FeeAmtKeyDown();
  void sbrAreaGubunClick();
  void sbrSignGubunClick();
  void bbt_Photo_RegClick();

  // Shared operations.
  void ClearScreen();
  void CopyHolderToChange();
  void ClearChangeHolder();
  void WarnRepeatedChange();
  void WarnDuplicateHolder();
  void FitHolderPhotos();

  // Number previews, without a lock (the saves take theirs under the numbering lock).
  static QString PadLeftChar(const QString& text, int length, QChar fill);
  QString NextAcceptNo();
  QString NextSeasonTicketNo60();
  QString NextSeasonTicketNo61();
  QString NextChangeSeq();  // transfer screen

  // The replaced reception, the new holder and the new codes as both saves read them; the
  // transfer screen adds its own fields, the payment and the photos.
  transferbooking::TransferInput TicketInputFromScreen();
  // The new reception's photo for a change kind: the replaced reception's while the holder
  // stays; for a new holder the new holder's (Image3), which follows the holder fields: the
  // replaced holder's while they are copied, emptied with them, set by the photo button.
  QByteArray NewTicketPhoto(const QString& kind) const;

 protected:
  // What "입금등록" hands over to once its checks pass.
  virtual void HandOver() = 0;
  void SetText(QWidget* field, const QString& text) { cascade_.setText(field, text); }
  static void Lock(const QList<QWidget*>& controls, bool locked);
  QString CellOf(int col) const;
  QString CodeName(const QString& head, const QString& code);
  // Both holders' inputs, codes, amounts and the three buttons: the replaced-reception set.
  QList<QWidget*> ReceptionControls() const;
  QList<QWidget*> NewHolderInputs() const;
  void ApplyKindLocks(const QString& kind);
  void ShowAmountTotal(qint64 total);
  void PricingTransfer();
  void PricingChange();
  bool RequiredCodesGiven();
  // What "요금정보" prices: the change kind, the new ticket's codes, the new holder's number
  // that derives adult or child, and whether the replaced ticket stays in use.
  struct PricedCodes {
    QString kind, memGubun, rateGubun, chasu, daeso, yearCnt, clubFlag, idNo;
    bool oldTicketKept = false;
    bool operator==(const PricedCodes&) const = default;
  };
  PricedCodes CodesOnScreen() const;
  // True when "요금정보" priced the codes on screen.
  bool PriceBelongsToCodes() const { return pricedFor_.belongs(CodesOnScreen()); }
  // After a change of a field: a price whose codes changed is cleared with its totals.
  void ClearPriceOfOtherCodes();
  void YearsFromCurrentSeason();
  // edt_YearCnt2 and the club flag (and name) from the holder's live ticket of the season.
  void HolderCountAndClub(bool byWholeId, bool clubName);
  void IdNumberChanged();
  void IdNumberLeft();

  // KGI260: the kind's member kind at search time.
  QString SearchMemGubun;

 private:
  void Build();
  void BuildSearchPanel();
  void BuildButtons();
  // Each fills one column of the entry area, its groups packed from the top.
  void BuildOldHolder(class QVBoxLayout* column);
  void BuildCodesAndChange(class QVBoxLayout* column);
  void BuildPriceAndPhotos(class QVBoxLayout* column);
  void ConnectHandlers();
  void PickCode(const QString& head, TwEdit* field, QLabel* name);
  void ShowPicture(const QByteArray& jpeg);

  Screen screen_;
  FieldCascade cascade_;
  seasonticket::PricedFor<PricedCodes> pricedFor_;  // the codes of the price "요금정보" shows
  // The replaced reception as the row's display read it (TransferInput::replacedAsRead); empty
  // until that display completed.
  QVariantMap replacedAsRead_;
  bool searching_ = false;
  Qt::FocusReason lastFocusOutReason_ = Qt::OtherFocusReason;
  bool eventFilter(QObject* watched, QEvent* event) override;
};
