#pragma once
#include "shell/zzmain.h"

// This program's main window ("영업회계관리"): the tabbed main window with the screen
// factory (ScreenFactory, filled by the screen folders) and the parameter fields through
// which one screen hands values to another that it opens:
//
//   main->closeProgram("KBI020");             // the target is made afresh
//   frmK0Main->SaleDateFrom = ...;            // fill the fields
//   CallProgram("고객미수금 입금", "KBI020");   // opened and shown during this call
//   frmK0Main->SaleDateFrom.clear();          // clear what was written
class TfrmK0Main : public TfrmZZMain {
  Q_OBJECT
 public:
  explicit TfrmK0Main(QWidget* parent = nullptr);
  ~TfrmK0Main() override;

  QString SaleDateFrom;
  QString SaleDateTo;
  QString MemberNo;
  QString SeasonYear;
  QString IpgumNo;
  QString IpgumDateFrom;
  QString IpgumDateTo;
  QString IpgumAmt;
  // Handed to the receivable-balance report KES080 and the transaction inquiry KES090 by
  // OpenProgramKES080/KES090; the opened screen reads them when shown and clears them.
  QString KES080SaleDate;
  QString KES080GuestType;
  int KES090Mode = -1;
  QString KES090SaleDate;  // the date the months are counted back from; empty: yesterday
  QString KES090SearchWord;
  QString KES090Kind;

 protected:
  QWidget* CreateProgram(const QString& programId) override;
};

// The one main window, alive from start-up to the end of the run.
inline TfrmK0Main* frmK0Main = nullptr;
