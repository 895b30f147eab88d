#pragma once
#include "shell/zzh000.h"

class QPlainTextEdit;
class TwEdit;
class TwMaskEdit;
class TwNumEdit;
namespace zelu::grid {
class Grid;
}

// 입금취소: the cancel lines of one deposit and one new line. The new line is dated today and
// names the depositor; it may not take more than the deposit's unspent balance (its earlier
// cancels and the money its receptions spent taken off), which the procedure checks in the
// line's transaction. The popup closes with OK only after the line's commit.
class TfrmKGH011 : public TfrmZZH000 {
  Q_OBJECT
 public:
  explicit TfrmKGH011(QWidget* parent = nullptr);

  // Set by the opener. JanAmt is the listed balance; CancelYn "N" refuses every cancel.
  QString SeasonYear, SeqNo, IpgumName, JanAmt, CancelYn;

  TwMaskEdit* medCancelDate;
  TwNumEdit* wNumEdit1;
  TwEdit* Edit1;
  QPlainTextEdit* Memo1;
  zelu::grid::Grid* rgrGrid;

  // Appends one loaded line: SEQ_NO_SUB, CANCEL_DATE, CANCEL_AMT, CANCEL_NAME, REFERENCE.
  void AddLine(const QStringList& cells);

  void FormShow() override;
  void bbtOKClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowLine(int row);
};
