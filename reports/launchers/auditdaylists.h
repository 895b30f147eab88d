#pragma once
#include <QFrame>
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs020.h"

// The audit office's lists of one day from the room and golf systems' tables, each with its
// server report in the button bar's viewer strip:
//   KES100 "객실현금 수불현황"  room folio payments in cash and by card, by building;
//   KES110 "골프프론트 매출현황" golf front desk payments in cash and by card;
//   KES120 "H/U,COMP 현황"     house-use and complimentary rooms occupied that night.
// One class; the screen's statement, columns, code lookup and report are its description.
enum class AuditDayList { RoomCash, GolfFront, HouseUse };

class TAuditDayList : public TfrmZZS020 {
  Q_OBJECT
 public:
  TAuditDayList(AuditDayList kind, QWidget* parent = nullptr);

  const AuditDayList kind;
  TwMaskEdit* medTaskDateFrom;
  TwEdit* edtUpjangCode = nullptr;  // KES100: building; KES120: business place
  QToolButton* sbtUpjangCode = nullptr;
  TwLabel* wlbUpjangName = nullptr;
  QFrame* panViewer;
  zelu::report::TRdviewer40* Rdviewer401;

  void FormCreate() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void sbtUpjangCodeClick();
  void bbtSearchClick() override;

 private:
  void WriteFooters();
  void OpenReport(const QString& date);
};
