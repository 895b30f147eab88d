#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "seasonticket/earlier/registrationvariant.h"
#include "seasonticket/entrypanel/registrationpanel.h"
#include "shell/zzi090.h"

class QFileDialog;
namespace zelu::report {
class TRdviewer40;
}

// The earlier registration screens (KGI170, KGI180, KGI190, KGI200) and the staff tickets'
// screen KGI360: the clerk finds a season's receptions by applicant or ticket number and sees
// one in the entry panel with its photo, amounts and states, its fields opened or locked by the
// change code. A short search text starts a new registration instead. Only the "등록수정" of
// KGI180 and KGI360 writes: the shown reception changed or closed by its change code.
//
// One form for the family; each screen passes its Variant. The entry area is the registration
// panel of seasonticket/common (modification layout) with the lines these screens lack
// hidden; its controls keep their component names, so code and tests find them by objectName.
class RegistrationFamilyForm : public TfrmZZI090 {
  Q_OBJECT
 public:
  RegistrationFamilyForm(const earlier::Variant& variant, QWidget* parent);
  ~RegistrationFamilyForm() override;

  const earlier::Variant& variant() const { return variant_; }

  // The grid's columns, in the search's field order (RowID follows the last one).
  enum Column {
    colAcceptNo = 0, colUseYn = 1, colGroupNo = 2, colAcceptDate = 3, colMemberNo = 4, colApplicantName = 5,
    colIdNo = 6, colTelNo = 7, colEmail = 8, colZipCode = 9, colAddress1 = 10, colAddress2 = 11, colDaeso = 12,
    colChasu = 13, colMemGubun = 14, colRateGubun = 15, colIssueGubun = 16, colAppGubun = 17, colAcceptGubun = 18,
    colUnitAmt = 19, colSaleQty = 20, colSaleAmt = 21, colTicketNo = 22, colConfirmDate = 23, colYearChasu = 24,
    colDName = 25, colRemarks = 26, colOrgAcceptNo = 27, colMemName = 28, colPicture = 29, colSex = 30,
    colInternetYn = 31, colAfReserveNo = 32, colPayCode = 33, colPaySeq = 34, colSaleYn = 35, colNotice2 = 36,
    colPrintYn = 37, colRfNumber = 38, colEquipment = 39,  // KGI170 only, hidden
    // KGI360 only: the lines' cash receipt.
    colTaxGubun = 39, colTaxPhone = 40, colTaxComGubun = 41, colTaxPrintYn = 42
  };

  RegistrationPanel* panEntry = new RegistrationPanel(this);

  // Search panel.
  TwMaskEdit* medYear;
  QPushButton* btnMinus;
  QPushButton* btnPlus;
  TwEdit* edtSelect;
  QToolButton* sbtSelectGubun;
  TwLabel* wlbSelectName;
  TwEdit* edt_AppName;
  QComboBox* cbbNormalAgreeYN = nullptr;  // KGI200

  // Button bar and the controls the screens add to the entry panel.
  QPushButton* bbtNewReg;
  QPushButton* bbtipgum;
  QPushButton* bbtPrint;
  QPushButton* bbtPreview;
  QPushButton* bbtipgum1;
  QPushButton* bbt_GroupSearch;
  QPushButton* bbtGroup;
  QLineEdit* edtSeason_no = nullptr;  // KGI200
  zelu::report::TRdviewer40* Rdviewer401;
  QFileDialog* dlgOpenPic = nullptr;  // while the photo button's dialog is open

  // Creation, show, search, cancel (registrationfamily.cpp).
  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void bbtSaveClick() override;
  void btnMinusClick();
  void btnPlusClick();
  void edt_AppNameKeyPress(QChar& key);
  void edt_AppNameKeyDown(int& key);
  void bbtNewRegClick();
  void bbtRateClick();
  void bbtPrintClick();

  // Lookups and the photo (registrationfamily_display.cpp).
  void sbtSelectGubunClick();
  void sbtMemberNoClick();
  void bbt_Photo_RegClick();
  void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

  // Record display (registrationfamily_display.cpp).
  void rgrGridRowChange();

  // "등록수정": the shown reception changed or closed by the change code
  // (registrationfamily_modify.cpp).
  void bbtipgumClick();
  changecode::ChangeInput ReadChangeInput() const;

  // "시즌권취소": the shown reception cancelled against a fee paid at the desk
  // (registrationfamily_cancel.cpp).
  void bbtipgum1Click();
  void CancelSeasonTicket();

  // The next reception number of the shown season, for display only: a number that a payment
  // carries is reserved by the deposit service.
  QString NextAcceptNo() const;

 protected:
  void ClearEntryPanel();
  void ApplyLocks(const QString& changeCode);
  void StepYear(int by);
  // The season year of a screen fixed to one year: its setting, else the variant's year.
  QString FixedYear() const;
  bool YearEditable() const;

 private:
  void BuildSearchPanel();
  void SetApplicantRules();
  void BuildButtons();
  void AdaptEntryPanel();
  void AddGridColumns();
  void FieldChanged(QWidget* field);
  QString SearchText() const { return edt_AppName->text(); }

  const earlier::Variant& variant_;
  bool searching_ = false;  // the grid is being filled by the search
};
