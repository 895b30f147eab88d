#pragma once
#include <exception>

#include "platform/db/storedproc.h"
#include "seasonticket/registration/registrationscreenmembers.h"
#include "shell/zzi090.h"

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
// The entry area is the registration panel (seasonticket/common), which the hand-out screen
// places too; the members that name its controls (RegistrationScreenMembers) refer to the
// panel's.
class TfrmKGI160 : public TfrmZZI090, public RegistrationScreenMembers {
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

  // Button panel, besides "등록수정" and print.
  QPushButton* bbtNewReg;
  QPushButton* bbtPreview;
  zelu::report::TRdviewer40* Rdviewer401;  // the report viewer, of no size
  QFrame* pan_ID_NO;
  TwEdit* edt_ChangeIDNO;
  QPushButton* bbtChangeIDNO;

  zelu::db::SqlQuery& qryDcInfo;
  zelu::db::SqlQuery& SQLQuery7;
  zelu::db::StoredProc prcChangIDNO;

  // The main ticket stored for the shown reception when it was loaded; empty when none.
  QString MainTicketNo;

  // Show, search, row load, reset and cancel (kgi160_search.cpp).
  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void bbtNewRegClick();
  void bbtCancelClick() override;
  void edt_AppNameEnter() {}
  void edt_AppNameExit() {}
  void edt_AppNameKeyPress(QChar& key);

  // Lookups (kgi160_fields.cpp); the code and address pickers are the panel's.
  void sbtSelectGubunClick();
  void sbtMemberNoClick();
  void bbtAcceptHelpClick();
  void bbt_Photo_RegClick();
  // The shared change and exit handlers of the entry fields.
  void edtMemberNoChange(QWidget* sender);
  void edtExit(QWidget* sender) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;

  // Actions (kgi160_actions.cpp).
  void bbtRateClick();
  void bbtSaveClick() override;
  void bbtChangeIDNOClick();
  void bbt_Photo_DelClick();
  void sbtMain_SeasonTicketNoClick();
  void bbtMain_SeasonTicketNo_ClearClick();
  void bbtPrintClick();
  // "등록수정": the modification or cancellation by change code (kgi160_modify.cpp).
  void bbtipgumClick();

 protected:
  // Steps of the row load and of the reset.
  void ClearEntryFields();
  void ApplyFieldStates(const QString& changeCode);
  void ShowMainTicketLink();
  void ShowSupervisorPanel();
  // A reception is shown: the grid has a current row and a reception number is on screen.
  bool ReceptionShown() const;
  // The values the change-code actions read from the screen and the grid's current row.
  changecode::ChangeInput ReadChangeInput() const;

  void ClearPhoto() { panEntry->ClearPhoto(); }
  void ShowPhoto(const QImage& picture, const QByteArray& jpeg) { panEntry->ShowPhoto(picture, jpeg); }

 private:
  void BuildSearchPanel();
  void BuildButtons();
  void FieldChanged(QWidget* field);
};

// Registers the screen's writer DeleteReceptionPhoto with its contract (zelu::db::WriterRegistry).
void RegisterKGI160Writers();
