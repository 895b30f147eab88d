#pragma once
#include <functional>

#include "platform/grid/dataset.h"
#include "shell/kzi020.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;
class TwNumLabel;

// The receptions of the earlier ledger (KG020MS) hanging off the deposits of a deposit-date
// period, in a grid with a data panel. Both reception screens are this class:
//   KGI030  the receptions of one deposit as the deposit screens hand it over, with the
//           deposit's balance, the club and the purchase-year count; its save deletes the
//           current reception (PR_KGI030_05); "복사" copies a row;
//   KGI035  the same receptions by season year and ticket number, corrected and added through
//           PR_KGI030_02.
struct ReceptionScreenKind {
  const char* programId;
  const char* caption;
  bool deleting;  // KGI030
};

class TReceptionLedgerForm : public TfrmKZI020 {
  Q_OBJECT
 public:
  TReceptionLedgerForm(const ReceptionScreenKind& kind, QWidget* parent);

  // Grid columns, in the order of the search's select list (KGI035 ends at colPubTicketNo).
  enum Column {
    colAcceptDate, colAcceptNo, colMemberNo, colMemberName, colApplicantName, colSex, colIdNo, colTelNo, colEmail,
    colEmpName, colEtc, colSeasonYear, colSexCode, colDaesoCode, colDaeso, colZipCode, colAddress1, colAddress2,
    colAcceptGubun, colAcceptName, colIssueGubun, colIssueName, colRateGubun, colAmount, colEmpNo, colRemarks,
    colTicketNo, colSeqNo, colRateName, colPubTicketNo, colNameEng, colJan, colClub, colYears
  };

  QLabel *lblAcceptDate, *lblIpgumNo;
  TwMaskEdit *medAcceptFrom, *medAcceptTo;
  TwEdit* edtIpgumNo;
  TwNumLabel* wNumLabel1;  // the deposit amount handed over by the deposit screen
  QPushButton* bbtCopy;

  TwMaskEdit *medAcceptDate, *medIDNo, *medZipCode;
  TwEdit *edtSeasonYear, *edtMemberNo, *edtAcceptName, *edtAcceptName1, *edtTelNo, *edtEmail, *edtAddress2;
  TwEdit *edtAcceptGubun, *edtIssueGubun, *edtRateGubun;
  TwLabel *wlbMemberName, *wlbEtc, *wlbAddress1, *wlbAcceptName, *wlbIssueName, *wlbRateGubunName;
  TwLabel *wLabel1, *wLabel3, *wlbMem, *wlbYear;
  TwCombo *cbbSex, *cbbDaeso;
  TwNumEdit *wneSeasonTicketAmt, *wNumEdit1;
  QPlainTextEdit* meoRemarks;
  QToolButton *sbtMemberNo, *sbtZipCode, *sbtAcceptGubun, *sbtIssueGubun, *sbtRateGubun;

  void FormCreate() override;
  void FormShow() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void bbtSearchClick() override;
  void bbtSaveClick() override;
  void bbtCopyClick();
  bool ValidateRow() override;
  void SaveRows() override;
  void sbtMemberNoClick();
  void sbtZipCodeClick();
  void LookUpCode(const QString& head, TwEdit* code, TwLabel* name);

  // KG020MS rows of the season whose readable identification number is idNo.
  static qint64 CountReceptionsOfId(zelu::db::DbConnection& db, const QString& seasonYear, const QString& idNo);
  // The search statement of the screen (KGI030 with its balance, club and year columns).
  static QString SearchSql(bool deleting);
  // KGI030's club and year columns, looked up for the rows shown (a screenful, the current
  // row; every row for a sort, the export or the print) on the connection given.
  static zelu::grid::Dataset::Lookup ClubAndYears(std::function<zelu::db::DbConnection&()> connection);

 protected:
  const ReceptionScreenKind kind_;

 private:
  int saveRuns_ = 0;
  void BuildSearchPanel();
  void BuildDataPanel();
  bool CheckDbDate(const QString& text);
  void CheckDuplicateTicket();
  // The member count of the save; false after showing the database's message.
  bool CountMemberReceptions(QString& count);
  void DeleteCurrentReception();
};

// 시즌권 접수
class TfrmKGI030 : public TReceptionLedgerForm {
  Q_OBJECT
 public:
  explicit TfrmKGI030(QWidget* parent = nullptr);
};

// 시즌권 접수 수정
class TfrmKGI035 : public TReceptionLedgerForm {
  Q_OBJECT
 public:
  explicit TfrmKGI035(QWidget* parent = nullptr);
};
