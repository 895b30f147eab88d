/*
 * Works out which stored receptions an operation may act on, and counts what the steps ran into.
 * ReadStates folds the reception, payment and card tables into one ReceptionState per season and
 * reception number. WantsOf turns an operation kind into conditions, Accepts tests a model
 * reception and its stored state against them, and Count adds to the counters in Reach, using
 * WantsOf again to spot a refused state.
 */
#include "tests/seasonticket/property/desktargets.h"

#include "platform/db/sqlquery.h"
#include "seasonticket/reception/changecode.h"
#include "tests/seasonticket/property/deskops.h"

using zelu::db::SqlQuery;

namespace deskprop {

QMap<QString, ReceptionState> ReadStates(zelu::db::DbConnection& db) {
  QMap<QString, ReceptionState> states;
  QMap<QString, QString> tickets;
  SqlQuery q(db);
  q.run("SELECT SEASON_YEAR, ACCEPT_NO, USE_YN, SEASON_TICKET_NO FROM KG220MS WHERE SEASON_YEAR IN (:S, :E)",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  while (q.next()) {
    const QString key = q.str(0) + '/' + q.str(1);
    ReceptionState& s = states[key];
    const QString state = q.str(2);
    // A live row's state wins whatever order the rows arrive in: "C" is set only while the state
    // is empty, and a live row overwrites it. Rows N, Y, C give "Y" with reversing set.
    if (state == "C" || state == "N") {
      s.reversing = s.reversing || state == "N";
      if (s.state.isEmpty()) s.state = "C";
    } else {
      s.state = state;
      tickets.insert(key, q.str(3));
    }
  }
  q.close();
  q.run("SELECT DISTINCT SEASON_YEAR, ACCEPT_NO FROM KG210MS WHERE SALE_YN IN ('C', 'N') AND SEASON_YEAR IN (:S, :E)",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  // Needs the states from the query above, since only a "Y" reception can be marked. The lookup
  // also creates an entry with an empty state for a reception that has payment rows but no row in
  // KG220MS.
  while (q.next())
    if (ReceptionState& s = states[q.str(0) + '/' + q.str(1)]; s.state == "Y") s.cancelUnfinished = true;
  q.close();
  QSet<QString> held, valid;
  // A suspended card counts as held even when its USE_YN is "Y"; a ticket with several cards can
  // land in both sets.
  q.run("SELECT MEMBER_NO, SUSPEND_YN, USE_YN FROM BB020MS WHERE SUSPEND_YN = 'Y' OR USE_YN = 'Y'");
  while (q.next()) (q.str(1) == "Y" ? held : valid).insert(q.str(0));
  // Only live rows recorded a ticket, so a reception in state "C" keeps both card flags false.
  for (auto it = tickets.begin(); it != tickets.end(); ++it) {
    states[it.key()].heldCard = held.contains(it.value());
    states[it.key()].validCard = valid.contains(it.value());
  }
  return states;
}

// Kinds without a case of their own want state "Y" in either season; an empty season means no
// restriction.
Wants WantsOf(OpKind kind) {
  Wants w;
  w.states = {"Y"};
  switch (kind) {
    case OpKind::SameDayCancel: w.deskBill = true; break;
    case OpKind::Code10:
    case OpKind::Code15: w.states = {"Y", "L"}; break;
    case OpKind::Code50: w.web = true; break;
    case OpKind::Code75: w.states = {"Y", "L", "C"}; break;
    case OpKind::Code80: w.card = true; break;
    case OpKind::CardPrint: w.season = kSeason; break;  // the card procedure finds the clock's season's tickets
    case OpKind::Code85: w.states = {"L"}; break;
    case OpKind::Transfer:
    case OpKind::Change: w.season = kSeason; break;
    case OpKind::DepositCancel:
      w.season = kSeason;
      w.changed = true;
      break;
    case OpKind::FeeCancel: w.season = kEarlierSeason; break;
    default: break;
  }
  return w;
}

// The wanted season is not compared here, so a caller that depends on it has to match it
// separately.
bool Accepts(const Wants& wants, const HeldReception& r, const ReceptionState& s) {
  if (!wants.states.contains(s.state)) return false;
  if (wants.deskBill && (r.origin != Origin::Desk || r.bill.isEmpty())) return false;
  if (wants.web && r.origin != Origin::Web) return false;
  if (wants.changed && r.origin != Origin::Transfer && r.origin != Origin::Change) return false;
  if (wants.card && !s.validCard) return false;
  return true;
}

bool ActsOnReception(OpKind kind) {
  switch (kind) {
    case OpKind::Register:
    case OpKind::FreeRegister:
    case OpKind::WebBatch:
    case OpKind::WebSingle:
    case OpKind::EarlierDeposit:
    case OpKind::EarlierReception:
    case OpKind::EarlierCancel:
    case OpKind::DailyClose:
    // A kind not listed above counts as acting on a reception, so a new one that does not must be
    // added to the list.
    case OpKind::NextDay: return false;
    default: return true;
  }
}

QString ChangeCodeOf(OpKind kind) {
  static const QMap<OpKind, QString> codes = {
      {OpKind::Code10, changecode::kReceptionData},    {OpKind::Code15, changecode::kReceptionDate},
      {OpKind::Code20, changecode::kHandOut},          {OpKind::Code30, changecode::kCancelOnSite},
      {OpKind::Code50, changecode::kCancelInternet},   {OpKind::Code60, changecode::kCancelTenPercent},
      {OpKind::Code70, changecode::kCancelFlatFee},    {OpKind::Code75, changecode::kCardInvalidated},
      {OpKind::Code80, changecode::kSuspension},       {OpKind::Code85, changecode::kResumption},
      {OpKind::Code90, changecode::kIssueAgain}};
  return codes.value(kind);
}

void Count(Reach& reach, const Op& op, Event event, const ReceptionState* target) {
  // The event's number is the index, so the entries must follow the order of Event's values; the
  // null entry counts nothing.
  static const char* const events[] = {nullptr, "event: the network refuses", "event: the network stops part way",
                                       "event: the day closes while the dialog is open",
                                       "event: another desk suspends the reception meanwhile"};
  if (events[int(event)]) ++reach.met[QString::fromLatin1(events[int(event)])];
  if (!target) return;
  ++reach.met[QStringLiteral("reception met in state %1").arg(target->state.isEmpty() ? "-" : target->state)];
  if (target->reversing) ++reach.met[QStringLiteral("reception met with reversing rows (N)")];
  if (target->heldCard) ++reach.met[QStringLiteral("reception met whose card a suspension holds")];
  if (target->cancelUnfinished) ++reach.met[QStringLiteral("reception met whose cancel stopped part way")];
  // Only the state is compared, not the other wants: Code85 meeting "Y" is counted, Code10 meeting
  // "L" is not.
  if (!WantsOf(op.kind).states.contains(target->state))
    ++reach.met[QStringLiteral("reception met in a state its operation refuses")];
}

}  // namespace deskprop
