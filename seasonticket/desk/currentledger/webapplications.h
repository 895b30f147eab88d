#pragma once
#include <QComboBox>
#include <QLineEdit>

#include "platform/grid/twmaskedit.h"
#include "seasonticket/entrypanel/detailpanel.h"
#include "shell/zzs020.h"

namespace zelu::report {
class TRdviewer40;
}

// One choice of "입금 방법": the application's FCASH and FCOMPLETECODE it lists (empty: any).
struct TWebPaymentFilter {
  const char* item;
  const char* cash;
  const char* state;
};

struct TWebListColumn {
  const char* field;
  const char* title;
  int width;  // 0: hidden
};

// What distinguishes the two web-application screens.
struct TWebApplicationScreen {
  const char* programId;
  const char* caption;
  const char* statement;  // parameters DATE_FROM, DATE_TO, NAME, NUMBER, FCASH, FCOMPLETECODE
  QList<TWebListColumn> columns;
  QList<TDetailLine> detail;
  QList<TWebPaymentFilter> filters;  // the first is also the one before a pick
  const char* report;
  bool reportHasNumber;  // the number box is a value of the report request
};

// The desk's lists of web season-ticket applications (KG015MS): an application-date period,
// applicant and number conditions and the payment filter, the list with its row count, a
// detail panel with the web photo above it, and after every search the server report of the
// same selection in the viewer strip. Printing and Excel go through that report only.
class TWebApplicationList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TWebApplicationList(const TWebApplicationScreen& kind, QWidget* parent);

  TwMaskEdit* medAcceptDateFrom;
  TwMaskEdit* medAcceptDateTo;
  QLineEdit* edtApplicantName;
  QLineEdit* edtSeasonTicketNo;
  QComboBox* CbxGubun;
  TDetailPanel* panDetail;
  QFrame* Panel3;
  zelu::report::TRdviewer40* Rdviewer401;
  QPushButton* btn_Save;      // 입금 처리
  QPushButton* btn_handling;  // 시즌권 접수 처리

  void bbtSearchClick() override;
  void rgrGridRowChange();
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

  // The chosen filter (the first before a pick).
  const TWebPaymentFilter& Filter() const;

 protected:
  // After a row is shown in the detail panel.
  virtual void ShowRow(int /*row*/) {}
  // A field of the current row; empty without one.
  QString Current(const char* field) const;
  bool HasCurrentRow() const { return !cdsQuery.isEmpty() && cdsQuery.recNo() >= 0; }

  const TWebApplicationScreen& kind_;

 private:
  void OpenReport();
};
