#pragma once
#include "shell/kzi020.h"

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;
namespace zelu::report {
class TRdviewer40;
}

// The deposits of the earlier ledger of one season and deposit-date period, kept in a grid
// with a data panel. Both deposit screens are this class; they differ in three points, set
// by their description: the amounts of a loaded row are editable, deposit processing is
// offered, and the reception screen is handed the deposit's balance.
struct DepositScreenKind {
  const char* programId;
  const char* caption;
  bool corrections;  // KGI011: editable amounts, 입금처리, balance handed on
};

class TDepositLedgerForm : public TfrmKZI020 {
  Q_OBJECT
 public:
  TDepositLedgerForm(const DepositScreenKind& kind, QWidget* parent);

  // Grid columns, in the order of the search's select list.
  enum Column {
    colIpgumDate, colIpgumName, colPayName, colCash, colBank, colCard, colCancel, colJan, colReferenceList,
    colSeqNo, colPayCode, colTicketNo, colTot, colNameEng, colReference
  };

  QLabel *lblYear, *lblIpgumDate, *lblIpgumName;
  QSpinBox* spnYear;
  TwMaskEdit *medIpgumDateFrom, *medIpgumDateTo, *medIpgumDate1;
  TwEdit *edtIpgumName, *edtIpgumName1, *edtIpgumName2, *edtPayCode;
  TwLabel *wlbSeqNo, *wlbPayCodeName;
  TwNumEdit *wneIpgumAmt, *wNumEdit1, *wNumEdit2;
  QPlainTextEdit* meoReference;
  QToolButton* sbtSearchPayCode;
  QPushButton *bbtIpgumClick, *bbtIpgumCancelClick;
  zelu::report::TRdviewer40* Rdviewer401;

  QString SeasonYear() const;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void bbtSearchClick() override;
  void bbtAddClick() override;
  void bbtSaveClick() override;
  void rgrGridRowChange(int row) override;
  void rgrGridKeyDown(int key, Qt::KeyboardModifiers shift) override;
  bool ValidateRow() override;
  void SaveRows() override;
  void bbtIpgumClickClick();
  void bbtIpgumCancelClickClick();
  void rgrGridDblClick();

 protected:
  const DepositScreenKind kind_;

 private:
  int saveRuns_ = 0;
  void BuildSearchPanel();
  void BuildDataPanel();
  void Reload();
  // The three amount cells of a row are filled (a loaded row, or one typed in full).
  bool AmountsFilled(int row) const;
  qint64 DepositTotal(int row) const;
  void ShowReceptionDetails();
};

// 시즌권 입금: deposits of the desk; the amounts of a loaded deposit are locked.
class TfrmKGI010 : public TDepositLedgerForm {
  Q_OBJECT
 public:
  explicit TfrmKGI010(QWidget* parent = nullptr);
};

// 시즌권 입금 수정: the same deposits for corrections, with deposit processing.
class TfrmKGI011 : public TDepositLedgerForm {
  Q_OBJECT
 public:
  explicit TfrmKGI011(QWidget* parent = nullptr);
};
