#pragma once
#include <QToolButton>

#include "accounting/cashreceipts/kai050_procs.h"
#include "shell/kzi020.h"

class QLabel;
class TwCombo;
class TwEdit;
class TwLabel;
class TwMaskEdit;
class TwNumEdit;

// 현금영수증 입력처리(수기입력): cash receipts approved outside the points of sale, entered by
// hand against a sales date, business place, POS and bill (KA046MS). The grid only lists and
// selects; the panel holds the one row that is saved or deleted, by the key it was read with.
class TfrmKAI050 : public TfrmKZI020 {
  Q_OBJECT
 public:
  explicit TfrmKAI050(QWidget* parent = nullptr);

  // Search panel.
  TwCombo* cb_DateType;
  TwMaskEdit* medSaleDateFrom;
  TwMaskEdit* medSaleDateTo;
  TwEdit* edtCardNo;
  // Data panel, in its Enter order.
  TwMaskEdit* edt_SALE_DATE;
  TwEdit* edt_UPJANG_CODE;
  QToolButton* sbt_upjang_code;
  TwLabel* wlb_upjang_code_name;
  TwEdit* edt_POS_NO;
  TwEdit* edt_BILL_NO;
  TwCombo* cb_AGREE_YN;
  TwCombo* cb_INDIVIDUAL_YN;
  TwEdit* edt_CARD_NO;
  TwEdit* edt_TRACK_TWO;
  TwNumEdit* edt_AGREE_AMT;
  TwEdit* edt_AGREE_NO;
  TwMaskEdit* edt_AGREE_DATE;
  TwEdit* edt_MESSAGE;
  QPushButton* bbtExcel;

  enum class Mode { New, Loaded };
  Mode mode() const { return mode_; }
  CashReceiptKey shownKey() const { return shown_; }

  void FormCreate() override;
  void bbtSearchClick() override;
  void bbtAddClick() override;
  void bbtSaveClick() override;
  void bbtCancelClick() override;
  void bbtDeleteClick() override;
  void bbtExcelClick();
  void rgrGridRowChange(int row) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void sbt_upjang_codeClick();
  void edt_UPJANG_CODEExit();
  // Copies the grid's current row into the data panel and remembers its key.
  void ShowRowInPanel();

 private:
  QList<QWidget*> PanelOrder() const;
  void EnablePanel();
  void SetNewRowDefaults(bool withAgreeDate);
  Mode mode_ = Mode::New;
  CashReceiptKey shown_;
};
