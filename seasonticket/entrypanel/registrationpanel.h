#pragma once
#include <QByteArray>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <functional>
#include <optional>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/entrypanel/fieldcascade.h"
#include "seasonticket/entrypanel/pricedcodes.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/receptionderive.h"

namespace zelu::grid {
class Grid;
}

// The entry panel of the registration screens (new registration, registration and
// modification, hand-out): the applicant and code fields with their captions and pickers,
// the fee labels and the holder's photo, the field cascade, the load of a found reception by
// field name, and the reset. Each screen places one panel and keeps its own buttons, search
// and saves; the fields keep their component names, so a screen finds them by objectName.
//
// The panel comes in two layouts. NewRegistration: the panel is the entry column ("Panel2")
// and FeeAndPhoto() is the fee group with the photo, which the screen places above its grid.
// Modification: the panel is the whole entry area (reception group, fee group, photo and
// ticket panel, cash-receipt group) and also carries the change handler, the pickers, the
// fee and reception checks that the registration/modification and hand-out screens share.
class RegistrationPanel : public QFrame {
  Q_OBJECT
 public:
  enum class Layout { NewRegistration, Modification };
  explicit RegistrationPanel(QWidget* parent = nullptr);
  ~RegistrationPanel() override;

  // Creates the controls; the screen calls it where the panel's controls belong in its tab
  // order. Controls absent from a layout stay null.
  void Build(Layout layout);
  Layout PanelLayout() const { return layout_; }
  // NewRegistration only: the fee group and the photo side by side.
  QWidget* FeeAndPhoto() const { return feeAndPhoto_; }

  // ---- reception group
  QGroupBox* GroupBox1 = nullptr;
  TwMaskEdit* medAcceptDate = nullptr;
  TwLabel* edt_AcceptNo = nullptr;
  TwLabel* edt_GroupNo = nullptr;  // hidden
  TwEdit* edtMemberNo = nullptr;
  QToolButton* sbtMemberNo = nullptr;
  TwLabel* wlbMemberName = nullptr;
  TwEdit* edtAcceptName = nullptr;
  TwLabel* wlbGuestName1 = nullptr;  // new registration: a cancelled member's cancel date
  TwMaskEdit* medIDNo = nullptr;
  TwLabel* medIDNo1 = nullptr;  // new registration: season digit and next reception number
  TwLabel* medIDNo2 = nullptr;
  TwLabel* lblAge = nullptr;
  TwEdit* edt_daeso = nullptr;
  TwLabel* lblDaeSo = nullptr;
  TwEdit* edt_sex = nullptr;
  TwLabel* lblSex = nullptr;
  TwEdit* edtTelNo = nullptr;
  TwLabel* wlbInternet_YN1 = nullptr;
  TwEdit* edtEmail = nullptr;
  TwMaskEdit* medZipCode = nullptr;
  QToolButton* sbtZipCode = nullptr;
  TwLabel* wlbAddress1 = nullptr;
  TwEdit* edtAddress2 = nullptr;
  TwEdit* edtChasu = nullptr;
  QToolButton* sbtSaleGubun = nullptr;
  TwLabel* wlbSaleName = nullptr;
  TwEdit* edtGuestGubun = nullptr;
  QToolButton* sbtGuestGubun = nullptr;
  TwLabel* wlbGuestName = nullptr;
  TwEdit* edtRateGubun = nullptr;
  QToolButton* sbtRateGubun = nullptr;
  TwLabel* wlbRateGubunName = nullptr;
  TwEdit* edtPrintGubun = nullptr;
  QToolButton* sbtPrintGubun = nullptr;
  TwLabel* wlbPrintName = nullptr;
  TwEdit* edtApplyGubun = nullptr;
  QToolButton* sbtApplyGubun = nullptr;
  TwLabel* wlbApplyName = nullptr;
  TwEdit* edtAcceptGubun = nullptr;
  QToolButton* sbtAcceptGubun = nullptr;
  TwLabel* wlbAcceptName = nullptr;
  TwEdit* edtAcceptGubun1 = nullptr;
  QToolButton* sbtAcceptGubun1 = nullptr;
  TwLabel* wlbAcceptName1 = nullptr;
  TwEdit* edtGuestGubun11 = nullptr;
  QToolButton* sbtGuestGubun11 = nullptr;
  TwLabel* wlbGuestName11 = nullptr;
  TwEdit* edtAreaGubun = nullptr;
  QToolButton* sbrAreaGubun = nullptr;
  TwLabel* wlbAreaName = nullptr;
  QGroupBox* grpSign = nullptr;  // modification: hidden
  TwEdit* edtSignGubun = nullptr;
  QToolButton* sbrSignGubun = nullptr;
  TwLabel* wlbSignName = nullptr;
  TwMaskEdit* medBlood_AcceptDate1 = nullptr;
  TwLabel* wlbBlood_Print_Yn = nullptr;
  TwEdit* edt_CompanyName = nullptr;
  TwEdit* edt_CompanyNo = nullptr;
  TwEdit* edt_CompanyPerson1 = nullptr;
  TwEdit* edt_CompanyPerson2 = nullptr;
  TwEdit* edt_ParentsName = nullptr;
  TwEdit* edt_ParentsBirth = nullptr;
  QGroupBox* GroupBox3 = nullptr;  // new registration: the equipment buttons
  QRadioButton* rb_ski = nullptr;
  QRadioButton* rb_board = nullptr;
  TwEdit* edt_FAMILY_NAME = nullptr;
  TwLabel* edt_YearCnt1 = nullptr;
  TwLabel* edt_YearCnt10 = nullptr;
  TwLabel* edt_Use_YN = nullptr;
  TwLabel* edt_MjobDC1 = nullptr;  // hidden club flag, the sixth part of the fee menu code
  TwLabel* edt_MjobGubun = nullptr;
  TwLabel* edt_juminchk = nullptr;
  QToolButton* sbtDname = nullptr;
  TwLabel* edt_Season_No = nullptr;
  TwLabel* wlbMenu_Code = nullptr;
  QPlainTextEdit* meoRemarks = nullptr;
  QPlainTextEdit* meoRemarks1 = nullptr;
  QPlainTextEdit* meoRemarks3 = nullptr;
  TwLabel* edt_Print_YN = nullptr;
  TwLabel* edt_OrgAcceptNo = nullptr;
  TwLabel* wlbOrgSeasonTicket_no = nullptr;
  TwLabel* wlbInternet_Number = nullptr;
  TwLabel* wlbInternet_YN = nullptr;
  TwLabel* lb_Main_SeasonTicketNo = nullptr;
  TwLabel* lb_Main_SeasonTicketName = nullptr;
  QToolButton* sbtMain_SeasonTicketNo = nullptr;
  QPushButton* bbtMain_SeasonTicketNo_Clear = nullptr;
  QPushButton* bbtRate = nullptr;
  QPushButton* bbtAccept = nullptr;

  // ---- fee group
  QGroupBox* GroupBox2 = nullptr;
  TwLabel* wlbMenu_Item1 = nullptr;
  TwLabel* wlbMenu_Item2 = nullptr;
  TwLabel* wlbMenu_Item4 = nullptr;
  TwLabel* wlbMenu_Item5 = nullptr;
  TwLabel* wlbMenu_Item6 = nullptr;
  TwLabel* wlbMenu_Item7 = nullptr;
  TwNumLabel* edt_UnitAmt = nullptr;
  TwNumLabel* edt_DCAmt = nullptr;
  TwNumLabel* edt_SaleAmt = nullptr;
  QLabel* Label31 = nullptr;
  QLabel* Label41 = nullptr;
  TwNumEdit* edt_FeeAmt = nullptr;
  TwNumEdit* wneSeasonTicketAmt = nullptr;
  TwLabel* edt_YearCnt = nullptr;
  TwLabel* edt_MjobDC = nullptr;

  // ---- cash-receipt group (modification)
  QGroupBox* GroupBox4 = nullptr;
  TwEdit* edtTaxGubun = nullptr;
  QToolButton* sbtTaxGubun1 = nullptr;
  TwLabel* wlbTaxGubunName = nullptr;
  TwEdit* edtTaxComGubun = nullptr;
  QToolButton* sbtTaxGubun2 = nullptr;
  TwLabel* wlbTaxComGubunName = nullptr;
  QPlainTextEdit* edtTaxPhone = nullptr;
  TwEdit* edtTaxPrintYN = nullptr;
  TwLabel* wlbAgree_Date = nullptr;
  TwLabel* wlbAgree_No = nullptr;
  TwNumLabel* edt_Agree_Amt = nullptr;

  // ---- photo (image2 shows the fitted copy, Image3 holds the photo as loaded)
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QFrame* pan6 = nullptr;
  QLabel* image2 = nullptr;
  QLabel* Image3 = nullptr;
  QLabel* img_Family = nullptr;
  QPlainTextEdit* mmo_Message = nullptr;
  QPushButton* bbt_Photo_Reg = nullptr;
  QPushButton* bbt_Photo_Del = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  TwLabel* wlbRF_Number = nullptr;
  TwEdit* edtRF_Number = nullptr;
  TwMaskEdit* medBlood_AcceptDate = nullptr;  // hidden on the modification screen
  QComboBox* CbxBlood_PrintYN = nullptr;      // hidden

  // ---- the fee and the codes it was looked up for
  // What a fee is looked up for: the six items of its menu code, and the identification number
  // that derives adult or child, the consecutive purchase and the club.
  struct PricedCodes {
    QString memGubun, rateGubun, chasu, daeso, yearCnt, clubFlag, idNo;
    bool operator==(const PricedCodes&) const = default;
  };
  PricedCodes CodesOnScreen() const;
  // Shows the fee looked up for the codes on screen and keeps those codes.
  void ShowFee(const QString& menuCode, qint64 unitAmt, qint64 saleAmt);
  // True when a fee was looked up and the codes on screen are still the ones it priced.
  bool FeeBelongsToCodes() const { return pricedFor_.belongs(CodesOnScreen()); }

  // ---- field cascade
  // Sets a field's text as the screen does: its change handler runs, and an error raised
  // there goes on to the caller.
  void SetText(QWidget* field, const QString& text) { cascade_.setText(field, text); }
  FieldCascade& Cascade() { return cascade_; }
  // Runs changed(field) on every change of an entry field, memo or mask edit of the panel;
  // then a fee whose codes have changed is cleared, and FeeCleared is sent.
  void ConnectChanges(const std::function<void(QWidget*)>& changed);
  // The modification layout's input fields (focus colours, Enter and F1).
  QList<QWidget*> ModificationInputs() const;

  // ---- pickers
  // A chosen code's name goes into the label, then the code into the field (so that a code
  // the field's change refuses takes its name away with it); a cancelled picker changes
  // nothing and answers false.
  bool PickCode(const QString& head, TwEdit* field, QLabel* label);
  // The zip-code lookup: the code and the lookup's address; cancelled, the focus goes to
  // the zip field.
  void PickAddress();

  // ---- row load
  // A cell of the found reception by field name; nothing when the search did not select it.
  using RowCells = std::function<std::optional<QString>(const QString& field)>;
  // The cells of a grid row; aliases name the grid's field for a field the load asks for.
  static RowCells GridRow(const zelu::grid::Grid* grid, int row, const QHash<QString, QString>& aliases = {});
  struct RowLoad {
    QString seasonYear;  // the season of the stored photo
    // Later change kinds (other than "10") named in K0051; otherwise only "10" is named.
    bool laterKindsFromK0051 = true;
    // A stored photo must be a JPEG (any other stops the load); otherwise it shows what decodes.
    bool photoMustBeJpeg = true;
    // Hand-out: keep the age derived from the identification, show the row's own ticket
    // under 원시즌권번호 and fill the hand-out date.
    bool handOut = false;
    // When set, the stored photo comes from the master row in this state, else from the
    // number's first row in state order; otherwise from any row that has one.
    QString photoState = {};
    // The master table the stored photo is read from.
    reception::MasterTable photoTable = reception::MasterTable::Receptions;
  };
  // Shows the reception: every control whose field the row has. A field the row lacks leaves
  // its control as it is. Field changes cascade as typing does. What an earlier row's display
  // read is forgotten first: until RowShown the shown row takes no action.
  void LoadRow(const RowCells& cells, const RowLoad& options);
  // The stored values of a grid row, as its search returned them (personal fields protected).
  static changecode::StoredCells GridStored(const zelu::grid::Grid* grid, int row);
  // The screen's display of the row completed: the values it read (the row's stored values and
  // the photo the load read) are what a change of the reception compares with.
  void RowShown(const changecode::StoredCells& stored);
  // After a save: what it stored is now what the panel holds as read.
  void RememberWritten(const changecode::ShownReception& written) { shown_.remember(written); }
  // Whether the shown reception's display completed.
  bool RowShownWhole() const { return !shown_.isEmpty(); }
  const changecode::ShownReception& Shown() const { return shown_; }
  // Empties every entry control, the amounts and the photo.
  void ClearFields();

  // ---- layout adjustments of the screens that place the modification layout
  // The caption beside a control of the entry grid (nullptr when it has none).
  QLabel* CaptionOf(QWidget* control) const;
  // Hides a control's whole line of the entry grid: its caption and the controls beside it.
  // Each block of the reception group has a grid of its own, so the hidden line takes no space.
  void HideLine(QWidget* control);
  // The size of the photo box the fitted photo is drawn into.
  void SetPhotoBox(const QSize& box);
  QSize PhotoBox() const { return photoBox_; }

  // ---- photo and equipment
  const QImage& HeldPhoto() const { return heldPhoto_; }
  const QByteArray& HeldPhotoJpeg() const { return heldJpeg_; }
  void ShowPhoto(const QImage& picture, const QByteArray& jpeg);
  void ClearPhoto();
  // The row's photo flag: "Y" shows the stored photo, "N" (or, when lenient, any other flag)
  // clears it with its notice. A stored photo that is no JPEG, when one must be, is shown as
  // such (the loader's message in the photo box) and held as stored, so a save keeps it.
  void ShowStoredPhoto(const QString& flag, const QString& seasonYear, bool mustBeJpeg,
                       const QString& photoState = QString(),
                       reception::MasterTable table = reception::MasterTable::Receptions);
  // The row's named/unnamed code; only the codes 10 and 60 refresh the name beside it.
  void ShowSignGubun(const QString& code);
  void SelectEquipment(const QString& code);
  // "1" ski, "2" board, else empty.
  QString Equipment() const;

  // ---- shared by the registration screens that place the Modification layout
  // How the applicant entry differs between screens; the defaults are the current
  // registration/modification and hand-out screens'.
  struct ApplicantRules {
    // Identification lengths that derive age, adult or child and sex.
    QList<int> deriveLengths{7, 13};
    // The member lookup gives only the identification's first seven digits.
    bool memberIdFirstSeven = true;
    // The identification is the birth date and sex digit: leaving it checks for seven digits
    // only; otherwise it is checked as a resident or business number.
    bool sevenDigitId = false;
    // The consecutive purchase and club of a new entry; empty: the receptions of the previous
    // season.
    std::function<reception::PurchaseHistory(const QString& idNo)> purchase;
    // The count and use flag of the season's reception are shown beside the count.
    bool seasonReceptionShown = true;
    // The table the duplicate check reads.
    reception::MasterTable masterTable = reception::MasterTable::Receptions;
  };
  void SetApplicantRules(ApplicantRules rules);
  // Binds the code and address pickers; each runs under guard (the screen's error guard).
  void BindPickers(const std::function<void(const std::function<void()>&)>& guard);
  // The member lookup: the member's applicant, contact and kind; cancelled, the focus goes to
  // the identification field.
  void PickMember();
  // The change handler of every entry field: a member number fills the contact fields, the
  // identification derives age, adult or child, sex and (no reception loaded) the consecutive
  // purchase and club, a code field shows its name.
  void FieldChanged(QWidget* sender, bool receptionLoaded);
  // Leaving the identification field: a wrong number is emptied unless the clerk goes on; the
  // mask follows the kind of number.
  void IdNumberLeft();
  // The fee check: required fields, the fee menu code, the fee, then the duplicate check.
  void CheckFee(const QString& seasonYear);
  // F2: required fields, the fee when none is checked yet, the duplicate check; then the
  // check buttons close.
  void CheckReception(const QString& seasonYear);
  // True (after the error) when the identification already has a reception of exactly one
  // master row this season.
  bool DuplicateReception(const QString& seasonYear);
  // A new registration's defaults: today, the phase whose window holds today, the change kind
  // "10", the member kind "60" and, where the screen has them, the free and reception kinds.
  struct NewEntryDefaults {
    bool freeAndAcceptKinds = true;          // free kind "92" and reception kind "11"
    bool memberKindWithoutMemberNo = false;  // "60" when no member number (else: no member kind)
  };
  void NewRegistrationDefaults(const NewEntryDefaults& defaults);
  void NewRegistrationDefaults() { NewRegistrationDefaults(NewEntryDefaults{}); }
  // The cash receipt of the shown reception.
  void ShowCashReceiptApproval(const QString& seasonYear);
  // What a change-code action reads: the panel's values with the season, the grid row's
  // states and the change code's name.
  changecode::ChangeInput ReadChangeInput(const QString& seasonYear, const RowCells& row,
                                          const QString& changeName) const;
  // The outcome of a change as the clerk sees it: success, a notice or an error.
  static void ReportChangeOutcome(const changecode::ChangeOutcome& outcome);
  static void SetEnabled(const QList<QWidget*>& controls, bool enabled);

 signals:
  // A fee was cleared because a code it priced changed.
  void FeeCleared();

 private:
  // Empties the menu code and the amounts of a fee whose codes changed.
  void ClearFeeOfOtherCodes();
  void BuildNewRegistration();
  void BuildNewRegistrationFee(QWidget* parent);
  void BuildNewRegistrationPhoto(QWidget* parent);
  void BuildModificationReception(QWidget* parent);
  void BuildModificationFee(QWidget* parent);
  void BuildModificationPhoto(QWidget* parent);
  void BuildCashReceipt(QWidget* parent);
  void IdNumberChanged(bool receptionLoaded);
  void CodeFieldChanged(TwEdit* field);
  void PickRateGubun();
  void PickPrintGubun();
  void PickTaxGubun();
  QString CodeName(const QString& head, const QString& detail) const;

  Layout layout_ = Layout::Modification;
  QWidget* feeAndPhoto_ = nullptr;
  QSize photoBox_{124, 138};
  QImage heldPhoto_;
  QByteArray heldJpeg_;
  QVariant shownPhoto_;                // the stored photo the row's load read (null: none)
  changecode::ShownReception shown_;  // empty until the row's display completed
  QString shownIdNo_, shownZipCode_;  // the identification and zip code as the display left them
  FieldCascade cascade_;
  ApplicantRules rules_;
  seasonticket::PricedFor<PricedCodes> pricedFor_;  // the codes of the fee shown by the fee check
};
