#pragma once
#include <QLabel>

#include <QHash>

#include "platform/db/rowcheck.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi090.h"

// Reception amount correction (KGI300): the sale, paid and transfer-fee amounts of a
// reception's KG210MS lines of the current season, edited in the grid. The save runs the
// base's row save through PR_KGI300_01, then writes every line's amounts into KG210MS and its
// sale amount into the KG220MS master of the line's state, in one transaction.
class TfrmKGI300 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGI300(QWidget* parent = nullptr);

  TwMaskEdit* medYear;
  TwEdit* edt_AcceptNo;
  QToolButton* bbtAcceptHelp;
  QLabel* lbl_AcceptName;

  void FormShow() override;
  void bbtAcceptHelpClick();
  void edt_AcceptNoChange();
  void bbtSearchClick() override;
  void bbtSaveClick() override;

  // Each line as the search read it (its key and amounts), by LineKeyText.
  QHash<QString, zelu::db::ReadRow> ReadLines;

 private:
  QVariantMap LineKey(int row) const;
  QString LineKeyText(int row) const;
  zelu::db::ReadRow ReadLine(int row) const;
};

// Registers the screen's writer SaveReceptionAmounts with its contract (zelu::db::WriterRegistry).
void RegisterReceptionAmountsWriter();
