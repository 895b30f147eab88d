#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/grid/twmaskedit.h"
#include "seasonticket/entrypanel/detailpanel.h"
#include "shell/zzs020.h"

// The reception lists of the current ledger (KG220MS) for the accounting office, read-only:
//   KGI040  every reception of a reception-date range with its payments of the current season
//           by method and channel, filter "전체" / "사용유무(Y)";
//   KGI043  the same with the sums of a typed season, five filter choices, the web approval
//           number and the equipment;
//   KGI042  the receptions still without a photo;
//   KGI041  the ticket changes (KG290MS) of a change-date range, each with its receptions.
// One class; a list is a description of its statement, columns and detail panel. A detail
// panel above the grid shows the current row (and the holder's photo).
enum class ReceptionList { Status, SeasonStatus, WithoutPhoto, Changes };

class TReceptionList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TReceptionList(ReceptionList kind, QWidget* parent);

  const ReceptionList kind;
  TwMaskEdit* medAcceptDateFrom;
  TwMaskEdit* medAcceptDateTo;
  TwMaskEdit* medYear = nullptr;  // KGI043: the season the payments are summed over
  QLineEdit* edtApplicantName;
  QLineEdit* edtSeasonTicketNo;
  QLineEdit* edtMemberNo;
  QGroupBox* grpFilter = nullptr;  // KGI040
  QRadioButton* rb_ALL = nullptr;
  QRadioButton* rb_USE_YN_Y = nullptr;
  QComboBox* cb_Filter = nullptr;  // KGI043
  TDetailPanel* panDetail;
  QLabel* imgPhoto;  // the panel's photo

  // The detail panel's value box of that name (wlbAcceptNo, medIDNo, meoRemarks, ...).
  QWidget* DetailBox(const QString& name) const;

  void bbtSearchClick() override;
  void rgrGridRowChange();
  void rb_ALLClick();
  void rb_USE_YN_YClick();
  void cb_FilterChange();
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  QString Statement() const;
  void ShowRow();
};

#define ZELU_RECEPTION_LIST(NAME)                   \
  class Tfrm##NAME : public TReceptionList {        \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_RECEPTION_LIST(KGI040)
ZELU_RECEPTION_LIST(KGI043)
ZELU_RECEPTION_LIST(KGI042)
ZELU_RECEPTION_LIST(KGI041)
#undef ZELU_RECEPTION_LIST
