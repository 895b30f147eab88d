#include "seasonticket/reception/receptionstate.h"

#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changesql.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace receptionstate {

namespace {

const QStringList kHistory = {kCancelled, kReversing};

QStringList with(const QString& state) { return QStringList{state} + kHistory; }

}  // namespace

const QList<Rule>& Rules() {
  static const QList<Rule> rules = {
      // Only a live reception's bill is cancelled at the network; a cancel that stopped part way
      // is taken up again (its cancelled and reversing rows stay as they are).
      {Operation::SameDayCancel, "입금취소(현장당일)", {kLive}, with(kLive)},
      {Operation::ChangeData, "10 접수자료", {kLive, kSuspended}, with(kLive) + QStringList{kSuspended}},
      {Operation::ChangeDate, "15 접수일자", {kLive, kSuspended}, with(kLive) + QStringList{kSuspended}},
      // A suspended or cancelled ticket is not handed out.
      {Operation::HandOut, "20 배부", {kLive}, with(kLive)},
      // A suspended reception is resumed before it is cancelled: its payments are "L", and a
      // cancellation reverses live payments only.
      {Operation::Cancel, "30/50/60/70 취소", {kLive}, with(kLive)},
      // A refunded or suspended ticket's card is ended too: it must not open a gate again.
      {Operation::CardEnd, "75 카드사용중지", {kLive, kSuspended, kCancelled},
       with(kLive) + QStringList{kSuspended}},
      {Operation::Suspend, "80 정지", {kLive}, with(kLive)},
      {Operation::Resume, "85 정지해제", {kSuspended}, with(kSuspended)},
      {Operation::IssueAgain, "90 재발급", {kLive}, with(kLive)},
      {Operation::CardPrint, "카드발급", {kLive}, with(kLive)},
      // The new reception carries the whole price: a reception whose deposit cancel stopped part
      // way (some payments reversed, the reception still live) is no longer whole.
      {Operation::TransferOrChange, "양도/변경", {kLive}, {kLive}},
      {Operation::ChangeDepositCancel, "양도/변경 입금취소", {kLive}, with(kLive)},
      {Operation::AmountCorrection, "접수금액 수정", {kLive}, with(kLive)},
  };
  return rules;
}

namespace {

// The distinct states in one column of the reception's rows, locked for the transaction.
QStringList statesOf(DbConnection& db, const QString& column, const QString& table, const QString& seasonYear,
                     const QString& acceptNo, changecode::TablePair tables) {
  SqlQuery q(db);
  const QString named = changecode::OnTables(table, tables);
  q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO")
                .arg(column, named) +
            db.dialect().lockClause(db, named));
  q.bind("SEASON_YEAR", seasonYear);
  q.bind("ACCEPT_NO", changecode::PaddedAcceptNo(acceptNo));
  q.execOrThrow();
  QStringList states;
  while (q.next())
    if (const QString state = q.value(0).toString(); !states.contains(state)) states << state;
  return states;
}

}  // namespace

Stored Read(DbConnection& db, const QString& seasonYear, const QString& acceptNo, changecode::TablePair tables) {
  Stored stored;
  bool cancelled = false;
  for (const QString& state :
       statesOf(db, QStringLiteral("USE_YN"), QStringLiteral("{MASTER}"), seasonYear, acceptNo, tables)) {
    if (kHistory.contains(state))
      cancelled = true;
    else
      stored.reception = state;
  }
  if (stored.reception.isEmpty() && cancelled) stored.reception = kCancelled;
  stored.payments = statesOf(db, QStringLiteral("SALE_YN"), QStringLiteral("{LINES}"), seasonYear, acceptNo, tables);
  return stored;
}

bool Agrees(const Stored& stored) {
  for (const QString& payment : stored.payments) {
    if (kHistory.contains(payment)) continue;
    if (payment != stored.reception) return false;
  }
  return true;
}

QString Refusal(Operation op, const Stored& stored) {
  const Rule* rule = nullptr;
  for (const Rule& r : Rules())
    if (r.op == op) rule = &r;
  Q_ASSERT(rule);
  if (!stored.exists()) return kMsgNoReception;
  if (!rule->receptions.contains(stored.reception)) {
    if (op == Operation::Resume) return kMsgNotSuspended;
    if (stored.reception == kSuspended) return kMsgSuspended;
    if (stored.reception == kCancelled) return kMsgCancelled;
    if (stored.reception == kTransferred) return kMsgTransferred;
    return kMsgPaymentsDisagree;
  }
  if (!Agrees(stored)) return kMsgPaymentsDisagree;
  for (const QString& payment : stored.payments)
    if (!rule->payments.contains(payment)) return kHistory.contains(payment) ? kMsgCancelUnfinished : kMsgPaymentsDisagree;
  return {};
}

zelu::db::SaveLocks Locks(const QString& seasonYear, const QString& acceptNo, changecode::TablePair tables) {
  if (acceptNo.trimmed().isEmpty()) return {};
  return {{{changecode::MasterTable(tables),
            {{QStringLiteral("SEASON_YEAR"), seasonYear.trimmed()},
             {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(acceptNo)}}}},
          {}};
}

QString Check(DbConnection& db, Operation op, const QString& seasonYear, const QString& acceptNo,
              changecode::TablePair tables) {
  return Refusal(op, Read(db, seasonYear, acceptNo, tables));
}

QString Held(const QString& alias) {
  return QStringLiteral("%1.USE_YN IN ('%2', '%3')").arg(alias, kLive, kSuspended);
}

}  // namespace receptionstate
