#pragma once
#include "seasonticket/desk/currentledger/webapplications.h"

// HomePage입금처리: the bank-transfer web applications, paid or not; "입금 처리" turns the
// current application's payment state between paid and unpaid, "저장 [결재 예정]" keeps the
// transfer's date and payer as typed. Each write is its own transaction.
class TfrmKGS077 : public TWebApplicationList {
  Q_OBJECT
 public:
  explicit TfrmKGS077(QWidget* parent = nullptr);

  QLineEdit* edt_date;
  QLineEdit* edt_name;
  QPushButton* btnSave;

  void btn_SaveClick();
  void btnSaveClick();

 protected:
  void ShowRow(int row) override;

 private:
  // Calls the procedure with the values in one transaction; after the commit the list is
  // searched again, a failure shows the database's message.
  void Write(const char* procName, const QList<QPair<QString, QString>>& values);
};
