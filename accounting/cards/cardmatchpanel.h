#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"

namespace zelu::db {
class DbConnection;
}

// The matching panel of the card reconciliation screens (panEachMenu): the own row's keys as
// labels, the network row's values as edits, and its mode in the group box caption. Matching
// pairs a network row with an own row; correction changes an own row. Saving calls
// PR_KAI043_02 ("2" matching, "1" correction) in one transaction.
class CardMatchPanel : public QFrame {
  Q_OBJECT
 public:
  enum class Mode { Hidden, Correction, Matching };
  static const QString kCorrectionCaption;
  static const QString kMatchingCaption;

  explicit CardMatchPanel(QWidget* parent = nullptr);

  QGroupBox* grbDefault;
  QLabel* lbl_date;
  QLabel* lbl_UpjangCode;
  QLabel* lbl_PosNo;
  QLabel* lbl_BillNo;
  QLabel* lbl_PaySeq;
  QLabel* lbl_SaleYN;
  TwEdit* edt_AgreeDate;
  TwEdit* edt_CardNo;
  TwEdit* edt_AgreeNo;
  TwEdit* edt_AgreeAmt;
  TwEdit* edt_AmtSpare;
  TwEdit* edt_CancelYN;
  TwEdit* Card_Remarks;
  QPushButton* bbt_Menu_Save;
  QPushButton* bbt_Menu_Cancel;

  Mode mode() const;
  // Shows the panel in a mode (the caption tells it).
  void showMode(Mode mode);
  void clearOwn();
  // Opens the matching of a network approval: no own row yet, no spare amount of an earlier
  // match, the approval's date, card number, approval number and amount.
  void startMatching(const QString& agreeDate, const QString& cardNo, const QString& agreeNo, const QString& agreeAmt);
  void setOwn(const QString& saleDate, const QString& upjangCode, const QString& posNo, const QString& billNo,
              const QString& paySeq = {}, const QString& saleYn = {});

  // PR_KAI043_02 with the panel's values in one transaction. Returns the database's message on
  // failure (everything rolled back), or the refusal of a correction's approval date that is no
  // calendar day (nothing run); empty on success. Opens no box.
  QString Save(zelu::db::DbConnection& db, const QString& empNo, const QString& ip) const;
  // A correction of a listed row: the values the row was read with, by the parameter that
  // writes each (the card number in its stored form); the save writes only while the row still
  // holds them. Emptied by startMatching.
  QList<QPair<QString, QString>> readValues;
};

// One column of the reconciliation lists, walked once into a grid.
struct CardListColumn {
  const char* group;
  const char* field;
  const char* title;
  int width;
  bool money;  // a 64-bit amount shown "0,"
  bool shown;
  zelu::grid::FooterKind footer;
};

// Adds the columns (read-only, under their group titles) and shows the footer row.
void AddCardListColumns(zelu::grid::Grid* grid, const CardListColumn* columns, int count);
// A read-only list grid named as its component, with those columns.
zelu::grid::Grid* NewCardList(const char* name, const CardListColumn* columns, int count);
