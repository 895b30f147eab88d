#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "platform/db/storedproc.h"

// What every closing procedure reads from its parameters.
struct ClosingStep {
  QString saleDate;  // ASALE_DATE, "YYYYMMDD"
  bool close;        // AEDITSTATUS "2"; "3" cancels
  // :EMP, :IP and :NOW for the audit columns, and :D, the date.
  QVariantMap values;
  // The last day the month figures count: the date when closing, the day before when
  // cancelling (then possibly in the month before: nothing of this month counts).
  QString monthEnd() const;
  QString monthStart() const { return saleDate.left(6) + QStringLiteral("01"); }
};

// The step's values; a wrong date or status sets AERROR_MSG and gives nothing.
std::optional<ClosingStep> ReadClosingStep(zelu::db::ProcParams& params);

// The first thing every closing step does, so that a step called on its own is held to the
// closing's rules as the whole run is: reads the step (ReadClosingStep), takes the closing's
// lock and refuses, in AERROR_MSG, giving nothing, a step the day's state does not allow:
// closing ("2") a closed day, a day after an open one, a day with a place whose 마감여부 is not
// "Y", a day with a collection whose settlements its payment line does not hold, or a day with
// an open request (but by an approver); cancelling ("3") an open day, a day
// before a closed one, or a day without an open request (but by an approver or an exempt
// employee). The day's state and its figures change only at the last step (PR_KEI010_02), so
// every step of one run sees the state the first one saw, and a run stopped half way has changed
// nothing but its run record.
// Then the run's order, read from the day's run record (KE010DT) under the same lock: the first
// step ("11") starts the day's run; every later one is refused unless the step before it
// (kClosingStepOrder) ran last in a run of the same status on the day, and records itself as
// run; the last ("02") ends the run. Throws DbError.
inline const char* const kClosingStepOrder[] = {"11", "12", "13", "14", "15", "16", "17", "02"};
std::optional<ClosingStep> BeginClosingStep(zelu::db::DbConnection& db, zelu::db::ProcParams& params,
                                           const QString& stepNo);

// Every figure of a closing (`step.close`) or a cancellation of the day: the daily sales
// (KF060MS, KF061MS), collections (KF070MS), receivables (KF050MS, the month's KB050MS), advance
// receipts (KF030MS) and card usage (KA020MS, the month's KA050MS), in that order. The last step
// (PR_KEI010_02) writes them, after the steps before it took their turns. Throws DbError.
void WriteClosingFigures(zelu::db::DbConnection& db, const ClosingStep& step);

// The six audit columns and their values, for an INSERT's column and select lists.
inline const char* const kAuditColumns = "I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP";
inline const char* const kAuditValues = ":EMP, :NOW, :IP, :EMP, :NOW, :IP";
