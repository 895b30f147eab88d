#pragma once
#include "seasonticket/desk/currentledger/webapplications.h"

// HomePage접수처리: web applications with the earlier-ledger ticket made from them;
// "시즌권 접수 처리" turns the current paid application into a deposit of the earlier ledger's
// season and its reception, in one transaction.
class TfrmKGS078 : public TWebApplicationList {
  Q_OBJECT
 public:
  explicit TfrmKGS078(QWidget* parent = nullptr);

  QPushButton* btnSave;  // the payment screen's button, hidden here

  void btn_handlingClick();

 private:
  // Why the current application may not be taken; empty when it may.
  QString Refusal();
};
