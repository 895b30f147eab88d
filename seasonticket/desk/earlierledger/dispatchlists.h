#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/grid/grid.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs020.h"

// The dispatch lists "시즌권 발송 조회": the tickets of one season that go out by one ticket kind
// and dispatch method, with the holder's telephone, identification number and address, as a
// mailing list. KGS071 and KGS271 read the current ledger (KGS271 starts on the current season),
// KGS072 the earlier ledger within a ticket-number range. After every search the server report
// "PDA자료" of the season is opened in a hidden viewer. Every condition is a plain equality: an
// empty field matches nothing.
enum class DispatchList { Current, CurrentThisSeason, Earlier };

class TDispatchList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TDispatchList(DispatchList kind, QWidget* parent);

  const DispatchList kind;
  QLineEdit* edtYEAR;
  QLineEdit* edtRate = nullptr;  // current ledger: ticket kind ("K0031")
  QToolButton* sbt_Rate = nullptr;
  QLabel* wlbRate = nullptr;
  QLineEdit* edtTicket_B = nullptr;  // earlier ledger: the ticket-number range
  QLineEdit* edtTicket_E = nullptr;
  QLineEdit* edtGUBUN1 = nullptr;  // earlier ledger: rate kind ("K0011")
  QToolButton* sbt_Issue_Gubun = nullptr;
  QLabel* wlbNAME1 = nullptr;
  QLineEdit* edtGUBUN;  // dispatch method ("K0009")
  QToolButton* sbt_card_company_code;
  QLabel* wlbNAME;
  zelu::grid::Grid* RealDBGrid1 = nullptr;  // earlier ledger: the list shown over rgrGrid
  zelu::report::TRdviewer40* Rdviewer401;

  void bbtSearchClick() override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbt_RateClick();
  void sbt_card_company_codeClick();
  void sbt_Issue_GubunClick();
};

#define ZELU_DISPATCH_LIST(NAME)                    \
  class Tfrm##NAME : public TDispatchList {         \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_DISPATCH_LIST(KGS071)
ZELU_DISPATCH_LIST(KGS271)
ZELU_DISPATCH_LIST(KGS072)
#undef ZELU_DISPATCH_LIST
