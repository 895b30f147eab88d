#include "tests/seasonticket/property/deskmodel.h"

#include <QDate>
#include <QSet>
#include <algorithm>

#include "platform/db/dialect.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/receptionstate.h"
#include "tests/support/testdb.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace deskprop {

namespace {

// Member kinds whose tickets are free.
const QStringList kFreeKinds = {"30", "40", "90", "34", "64"};

// The tables the desk's operations write.
const char* const kDeskTables[] = {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS", "BB020MS",
                                   "BA040MS", "KG220PR", "KG290MS", "KG010MS", "KG011MS", "KG020MS"};

QString Money(qint64 v) { return QString::number(v); }

bool CalendarDay(const QString& text) {
  return text.size() == 8 && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

// A day column and the rows it is read over. A posting column holds the day money and its
// rows are booked on: a closed day gains no row there. Every day column holds a calendar day
// or nothing.
struct DayColumn {
  const char* table;
  const char* column;
  bool posting;
  const char* where;  // which rows, when not all
};
const DayColumn kDayColumns[] = {
    {"IA010MS", "SALE_DATE", true, nullptr},
    {"IA020MS", "SALE_DATE", true, nullptr},
    {"IA030MS", "SALE_DATE", true, nullptr},
    {"IA035MS", "SALE_DATE", true, nullptr},
    {"IA030MS", "AGREE_DATE", false, nullptr},
    {"IA035MS", "AGREE_DATE", false, nullptr},
    // A payment row's day. A cancel date is no booking: a cancelled row's names the reception
    // date the cancellation showed (an older reception's may be a closed day) or the change
    // date of the change screens' deposit cancel, a reversing row's the day the payment it
    // reverses was taken; the reversal is booked by its own rows' days.
    {"KG210MS", "ACCEPT_DATE", true, nullptr},
    {"KG210MS", "CANCEL_DATE", false, nullptr},
    {"KG210MS", "CONFIRM_DATE", false, nullptr},
    {"KG220MS", "ACCEPT_DATE", true, nullptr},
    {"KG220MS", "CANCEL_DATE", false, nullptr},
    {"KG220MS", "CONFIRM_DATE", false, nullptr},
    {"KG220MS", "FROM_DATE", false, nullptr},
    {"KG220MS", "TO_DATE", false, nullptr},
    {"KG220MS", "PRINT_DATE", false, nullptr},
    {"KG220MS", "BLOOD_ACCEPT_DATE", false, nullptr},
    {"KG010MS", "IPGUM_DATE", true, nullptr},
    {"KG011MS", "CANCEL_DATE", true, nullptr},
    {"KG290MS", "CHANGE_DATE", false, nullptr},
    {"BB020MS", "ISSUE_DATE", false, nullptr},
    {"BA040MS", "USE_DATE_FROM", false, nullptr},
    {"BA040MS", "USE_DATE_TO", false, nullptr},
};

}  // namespace

QStringList Snapshot(DbConnection& db) {
  QStringList rows;
  if (db.dialect().backend() == zelu::db::Backend::Postgres) {
    // One round trip: each row as PostgreSQL writes a record.
    static const QString sql = [] {
      QStringList parts;
      for (const char* table : kDeskTables)
        parts << QStringLiteral("SELECT '%1' AS T, R::TEXT AS ROW_TEXT FROM %1 R").arg(QLatin1String(table));
      return parts.join(QStringLiteral(" UNION ALL "));
    }();
    SqlQuery q(db);
    q.run(sql);
    while (q.next()) rows << q.str(0) + '|' + q.str(1);
  } else {
    for (const char* table : kDeskTables)
      for (const QString& row : zelu::test::RowsAsText(db, QStringLiteral("SELECT * FROM ") + table))
        rows << QString::fromLatin1(table) + '|' + row;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

QSet<QString> ClosedDays(DbConnection& db) {
  QSet<QString> days;
  SqlQuery q(db);
  q.run("SELECT SALE_DATE FROM KE010MS");
  while (q.next()) days.insert(q.str(0));
  return days;
}

DayCounts CountDays(DbConnection& db) {
  // One statement for every column: a round trip each would cost more than the counting.
  static const QString sql = [] {
    QStringList parts;
    for (int i = 0; i < int(std::size(kDayColumns)); ++i) {
      const DayColumn& c = kDayColumns[i];
      parts << QStringLiteral("SELECT %1 AS COL, %2 AS DAY, COUNT(*) AS N FROM %3%4 GROUP BY %2")
                   .arg(i)
                   .arg(QLatin1String(c.column), QLatin1String(c.table),
                        c.where ? QStringLiteral(" WHERE ") + QLatin1String(c.where) : QString());
    }
    return parts.join(QStringLiteral(" UNION ALL "));
  }();
  DayCounts counts;
  SqlQuery q(db);
  q.run(sql);
  while (q.next()) {
    const DayColumn& c = kDayColumns[q.int64("COL")];
    const QString key = QStringLiteral("%1.%2=%3").arg(QLatin1String(c.table), QLatin1String(c.column), q.str(1).trimmed());
    (c.posting ? counts.posting : counts.anyDay)[key] += q.int64("N");
  }
  return counts;
}

QStringList DayViolations(const DayCounts& before, const DayCounts& after, const QSet<QString>& closedBefore,
                          const QString& businessDate) {
  QStringList broken;
  QSet<QString> keys;
  for (const QMap<QString, qint64>* counts : {&before.posting, &after.posting})
    for (auto it = counts->begin(); it != counts->end(); ++it) keys.insert(it.key());
  for (const QString& key : keys) {
    const QString day = key.section('=', 1);
    const qint64 was = before.posting.value(key), is = after.posting.value(key);
    if (is > was && CalendarDay(day) && day > businessDate)
      broken << QStringLiteral("invariant 7: %1: %2 row(s) dated %3, after the business date %4")
                    .arg(key.section('=', 0, 0))
                    .arg(is - was)
                    .arg(day, businessDate);
    if (!closedBefore.contains(day) || was == is) continue;
    broken << QStringLiteral("invariant 7: %1: %2 row(s) %3 the closed day %4")
                  .arg(key.section('=', 0, 0))
                  .arg(qAbs(is - was))
                  .arg(is > was ? QStringLiteral("booked on") : QStringLiteral("moved off"), day);
  }
  for (const QMap<QString, qint64>* counts : {&after.posting, &after.anyDay}) {
    const QMap<QString, qint64>& was = counts == &after.posting ? before.posting : before.anyDay;
    for (auto it = counts->begin(); it != counts->end(); ++it) {
      const QString value = it.key().section('=', 1);
      if (value.isEmpty() || CalendarDay(value) || it.value() <= was.value(it.key())) continue;
      if (counts == &after.posting && after.anyDay.contains(it.key())) continue;  // said once, of all its rows
      broken << QStringLiteral("invariant 7: %1: \"%2\" stored, no calendar day").arg(it.key().section('=', 0, 0), value);
    }
  }
  return broken;
}

qint64 TransferFee(const HeldReception& r) { return r.oldTicketKept && r.transferKind != "20" ? 0 : 40000; }

qint64 ChainMoney(const DeskModel& model, const HeldReception& last, const std::function<qint64(const QString&)>& billLive,
                  bool* priced) {
  qint64 money = 0;
  if (priced) *priced = true;
  for (const HeldReception* r = &last; r;
       r = model.receptions.contains(r->replaced) ? &*model.receptions.constFind(r->replaced) : nullptr) {
    if (r->origin == Origin::Transfer)
      money += billLive(r->bill) - TransferFee(*r);
    else if (r->origin == Origin::Desk)
      money += billLive(r->bill);
    else if (r->origin == Origin::Web)
      money += model.webApplications.value(r->webNo);
    else if (r->origin == Origin::Free && priced)
      *priced = false;
  }
  return money;
}

QSet<QString> ReversedPayments(DbConnection& db, const QString& season, const QString& acceptNo) {
  SqlQuery q(db);
  q.run("SELECT PAY_CODE, PAY_SEQ FROM KG210MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND SALE_YN = 'N'",
        {{"S", season}, {"A", acceptNo}});
  QSet<QString> payments;
  while (q.next()) payments.insert(q.str(0) + '/' + q.str(1));
  return payments;
}

QStringList CardsInUse(DbConnection& db, const QString& ticketNo) {
  SqlQuery q(db);
  q.run("SELECT RF_NUMBER FROM BB020MS WHERE MEMBER_NO = :T AND (USE_YN = 'Y' OR SUSPEND_YN = 'Y')", {{"T", ticketNo}});
  QStringList cards;
  while (q.next()) cards << q.str(0);
  return cards;
}

namespace {

// What the database holds, read in a few whole-table queries (the tables hold one sequence's
// rows): per reception its state as receptionstate reads it, its ticket and codes of its
// current row, the issue flag of its current row, and its live payments.
struct ReceptionRows {
  receptionstate::Stored stored;
  bool cancelledRows = false;
  QString ticketNo, memGubun, rateGubun, chasu, daeso, printYn, age;
  qint64 seasonLive = 0;  // IPGUM_TOT of its live rows: the money and the fee
  qint64 negativePaid = 0;
  qint64 liveFee = 0;     // CHANGE_FEE of its live rows
  struct Reversal {
    qint64 paid = 0, fee = 0;
    QString payment;  // pay code/sequence
  };
  QList<Reversal> reversals;  // its 'N' payment rows
};

struct Holdings {
  QMap<QString, ReceptionRows> receptions;  // by "season/number"
  QMap<QString, qint64> billLive;           // "date/bill" -> live POS payments
  QMap<QString, qint64> webReceptions;      // application -> receptions carrying it
  QMap<QString, qint64> webRecorded;        // application -> money recorded on its rows
  QMap<QString, qint64> prices;             // "season/mem/rate/chasu/daeso" -> sale amount
  QMap<QString, qint64> depositBalances;    // deposit number -> unspent balance
  struct Card {
    QString rfNumber, ticketNo;
    bool valid = false, held = false;
  };
  QList<Card> cards;
};

bool Paid(const QString& saleYn) { return saleYn == "Y" || saleYn == "L" || saleYn == "T"; }

Holdings Read(DbConnection& db) {
  Holdings h;
  SqlQuery q(db);
  // Cancelled ("C") and reversing ("N") rows are history beside the current row.
  q.run("SELECT SEASON_YEAR, ACCEPT_NO, USE_YN, MEM_GUBUN, RATE_GUBUN, CHASU, DAESO_GUBUN, PRINT_YN, "
        "SEASON_TICKET_NO, AGE FROM KG220MS WHERE SEASON_YEAR IN (:S, :E)",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  while (q.next()) {
    ReceptionRows& r = h.receptions[q.str(0) + '/' + q.str(1)];
    const QString state = q.str(2);
    if (state == receptionstate::kCancelled || state == receptionstate::kReversing) {
      r.cancelledRows = true;
      if (r.ticketNo.isEmpty()) r.ticketNo = q.str(8);
      continue;
    }
    r.stored.reception = state;
    r.memGubun = q.str(3);
    r.rateGubun = q.str(4);
    r.chasu = q.str(5);
    r.daeso = q.str(6);
    r.printYn = q.str(7);
    r.ticketNo = q.str(8);
    r.age = q.str(9).trimmed();
  }
  for (ReceptionRows& r : h.receptions)
    if (r.stored.reception.isEmpty() && r.cancelledRows) r.stored.reception = receptionstate::kCancelled;
  q.close();
  // A paid row whose reversing copy ("N", same pay code and sequence) is written is given back,
  // even while it still reads "Y": a cancel that stopped part way leaves it so, to go on later.
  q.run("SELECT SEASON_YEAR, ACCEPT_NO, SALE_YN, IPGUM_AMT, IPGUM_TOT, CHANGE_FEE, PAY_CODE, PAY_SEQ FROM KG210MS "
        "WHERE SEASON_YEAR IN (:S, :E) ORDER BY CASE SALE_YN WHEN 'N' THEN 0 ELSE 1 END",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  QSet<QString> reversed;
  while (q.next()) {
    const QString key = q.str(0) + '/' + q.str(1);
    ReceptionRows& r = h.receptions[key];
    const QString state = q.str(2), payment = key + '/' + q.str(6) + '/' + q.str(7);
    if (!r.stored.payments.contains(state)) r.stored.payments << state;
    if (state == receptionstate::kReversing) {
      r.reversals.append({-q.int64("IPGUM_AMT"), q.int64("CHANGE_FEE"), q.str(6) + '/' + q.str(7)});
      reversed.insert(payment);
    }
    if (!Paid(state) || reversed.contains(payment)) continue;
    r.seasonLive += q.int64("IPGUM_TOT");
    r.liveFee += q.int64("CHANGE_FEE");
    if (q.int64("IPGUM_AMT") < 0) ++r.negativePaid;
  }
  q.close();
  q.run("SELECT SALE_DATE, BILL_NO, SUM(SALE_AMT) AS V FROM IA020MS WHERE UPJANG_CODE = '5057' AND POS_NO = '01' "
        "GROUP BY SALE_DATE, BILL_NO");
  while (q.next()) h.billLive[q.str(0) + '/' + q.str(1)] = q.int64("V");
  q.close();
  q.run("SELECT AFRESERVENO, COUNT(DISTINCT ACCEPT_NO) AS V FROM KG220MS WHERE AFRESERVENO IS NOT NULL "
        "GROUP BY AFRESERVENO");
  while (q.next()) h.webReceptions[q.str(0)] = q.int64("V");
  q.close();
  q.run("SELECT AFRESERVENO, SUM(IPGUM_AMT) AS V FROM KG210MS WHERE AFRESERVENO IS NOT NULL AND SALE_YN <> 'N' "
        "GROUP BY AFRESERVENO");
  while (q.next()) h.webRecorded[q.str(0)] = q.int64("V");
  q.close();
  q.run("SELECT SEASON_YEAR, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, MENU_ITEM4, SALE_AMT FROM KM010MS "
        "WHERE UPJANG_CODE = '5057' AND SEASON_YEAR IN (:S, :E)",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  while (q.next())
    h.prices[QStringList{q.str(0), q.str(1), q.str(2), q.str(3), q.str(4)}.join('/')] = q.int64("SALE_AMT");
  q.close();
  q.run("SELECT D.SEQ_NO, COALESCE(D.IPGUM_AMT, 0) + COALESCE(D.IPGUM_AMT_BANK, 0) + COALESCE(D.IPGUM_AMT_CARD, 0) + "
        "COALESCE(D.CANCEL_AMT, 0) - (SELECT COALESCE(SUM(S.SEASON_TICKET_AMT), 0) FROM KG020MS S "
        "WHERE S.SEASON_YEAR = D.SEASON_YEAR AND S.SEQ_NO = D.SEQ_NO) AS BALANCE FROM KG010MS D "
        "WHERE D.SEASON_YEAR = :E",
        {{"E", kEarlierSeason}});
  while (q.next()) h.depositBalances[q.str(0)] = q.int64("BALANCE");
  q.close();
  q.run("SELECT RF_NUMBER, MEMBER_NO, USE_YN, SUSPEND_YN FROM BB020MS ORDER BY RF_NUMBER");
  while (q.next()) h.cards.append({q.str(0), q.str(1), q.str(2) == "Y", q.str(3) == "Y"});
  return h;
}

// Ten per cent of a paid amount, to the nearest won.
qint64 TenPercent(qint64 paid) { return paid >= 0 ? (paid + 5) / 10 : -((-paid + 5) / 10); }

}  // namespace

QStringList Violations(DbConnection& db, DeskModel& model, const std::function<qint64(const HeldBill&)>& liveAtNetwork) {
  QStringList broken;
  const auto fail = [&broken](int n, const QString& what, const QString& detail) {
    broken << QStringLiteral("invariant %1: %2: %3").arg(n).arg(what, detail);
  };
  const Holdings h = Read(db);

  // 1. The money held for every bill (at the network and in cash) equals its live payments;
  // no bill of the desk holds money nobody took.
  for (auto it = model.bills.begin(); it != model.bills.end(); ++it) {
    const qint64 held = liveAtNetwork(it.value()) + it.value().cash + it.value().terminalMoney();
    const qint64 posLive = h.billLive.value(it.key());
    if (posLive != held)
      fail(1, "bill " + it.key(),
           QStringLiteral("held %1 (network and cash) but its live payments are %2").arg(Money(held), Money(posLive)));
  }
  for (auto it = h.billLive.begin(); it != h.billLive.end(); ++it)
    if (it.value() != 0 && !model.bills.contains(it.key()))
      fail(1, "bill " + it.key(), QStringLiteral("live payments %1 that no payment took").arg(Money(it.value())));
  // A deposit never gives back or spends more than it holds.
  for (auto it = h.depositBalances.begin(); it != h.depositBalances.end(); ++it)
    if (it.value() < 0) fail(1, "deposit " + it.key(), QStringLiteral("balance %1").arg(Money(it.value())));

  QMap<QString, int> liveTickets;  // ticket -> live receptions holding it
  QSet<QString> cardsMayStay;      // tickets cancelled by code 30 or 50 whose card awaits code 75
  for (const ReceptionRows& rows : h.receptions)
    if (rows.stored.reception == receptionstate::kLive) ++liveTickets[rows.ticketNo];

  for (const HeldReception& r : model.receptions) {
    const QString what = QStringLiteral("reception ") + r.key();
    const ReceptionRows rows = h.receptions.value(r.key());
    const receptionstate::Stored& stored = rows.stored;
    const bool live = stored.reception == receptionstate::kLive || stored.reception == receptionstate::kSuspended;
    if (r.cardAwaitsEnd) cardsMayStay << rows.ticketNo;
    const bool refunded = !r.cancelCode.isEmpty() || r.feeCancelled;

    // 1. A reception's live season-ticket rows hold what its own bill holds.
    if (!r.bill.isEmpty() && !refunded && stored.reception != receptionstate::kTransferred) {
      const qint64 posLive = h.billLive.value(r.bill);
      if (rows.seasonLive != posLive)
        fail(1, what, QStringLiteral("bill's live payments %1 but season-ticket rows' %2 (reception \"%3\")")
                          .arg(Money(posLive), Money(rows.seasonLive), stored.reception));
    } else if (r.origin == Origin::Web) {
      const qint64 expected = live ? model.webApplications.value(r.webNo) : 0;
      if (rows.seasonLive != expected)
        fail(1, what, QStringLiteral("web reception \"%1\" holds %2 on its rows, expected %3")
                          .arg(stored.reception, Money(rows.seasonLive), Money(expected)));
    } else if ((r.origin == Origin::Free || r.origin == Origin::Change) && rows.seasonLive != 0) {
      fail(1, what, QStringLiteral("reception without money has live payments %1").arg(Money(rows.seasonLive)));
    }
    if (refunded && !live && rows.seasonLive != 0)
      fail(1, what, QStringLiteral("refunded reception keeps live payments %1").arg(Money(rows.seasonLive)));

    // 2. A live ticket is paid in full at the price of its season and codes (a transfer's
    // ticket by its chain), or is of a free member kind; its number is its season's.
    if (stored.reception == receptionstate::kLive && !r.cancelPending) {
      const QString priceKey = QStringList{r.season, rows.memGubun, rows.rateGubun, rows.chasu, rows.daeso}.join('/');
      bool chainPriced = true;
      const qint64 chain = ChainMoney(model, r, [&](const QString& bill) { return h.billLive.value(bill); }, &chainPriced);
      if (kFreeKinds.contains(rows.memGubun)) {
        // Free by "무료등록" or a web application, or the transfer of such a ticket.
        if (!r.freeRequested && r.origin != Origin::Web && chainPriced && chain > 0)
          fail(2, what, "a paid reception turned into a free member kind");
      } else if (r.origin == Origin::Desk || r.origin == Origin::Free) {
        if (!h.prices.contains(priceKey))
          fail(2, what, QStringLiteral("live ticket of codes %1 that have no price").arg(priceKey));
        else if (rows.seasonLive != h.prices.value(priceKey))
          fail(2, what, QStringLiteral("live ticket of codes %1 paid %2, its price %3")
                            .arg(priceKey, Money(rows.seasonLive), Money(h.prices.value(priceKey))));
      } else if ((r.origin == Origin::Transfer || r.origin == Origin::Change) && chainPriced && chain != r.chainExpected) {
        fail(2, what, QStringLiteral("live ticket of codes %1 paid %2 over its chain, expected %3")
                          .arg(priceKey, Money(chain), Money(r.chainExpected)));
      }
      const QString series = rows.ticketNo.left(2);
      if ((series != "60" && series != "61") || rows.ticketNo.mid(2, 2) != r.season.right(2) || rows.ticketNo.size() != 10)
        fail(2, what, QStringLiteral("live ticket %1 of season %2").arg(rows.ticketNo, r.season));
      if (liveTickets.value(rows.ticketNo) > 1)
        fail(2, what, QStringLiteral("ticket %1 held by %2 live receptions").arg(rows.ticketNo).arg(liveTickets.value(rows.ticketNo)));
    }

    // 11. A holder's age is counted to the season's year from the birth year the digit after
    // the birth date gives, and prices the ticket: a child of twelve or less pays a child's
    // ticket (age group "2"), everyone older an adult's ("1").
    if (r.birthYear && !rows.daeso.isEmpty()) {
      const int age = r.season.toInt() - r.birthYear;
      const QString group = age <= 12 ? QStringLiteral("2") : QStringLiteral("1");
      if (rows.age != QString::number(age) || rows.daeso != group)
        fail(11, what, QStringLiteral("holder born in %1: age %2, age group %3; expected %4, %5")
                           .arg(r.birthYear)
                           .arg(rows.age, rows.daeso)
                           .arg(age)
                           .arg(group));
    }

    // 4. No reversing row becomes a paid row; the reception and its payments agree.
    if (rows.negativePaid > 0)
      fail(4, what, QStringLiteral("%1 reversing row(s) turned into paid rows").arg(rows.negativePaid));
    if (stored.exists() && !receptionstate::Agrees(stored))
      fail(4, what, QStringLiteral("reception \"%1\" with payments \"%2\"")
                        .arg(stored.reception, stored.payments.join(QLatin1Char(','))));

    // 9. A fee taken is the fee its rule gives: code 60 ten per cent of each payment it
    // reverses, code 70 40,000 once, a cancellation on the earlier screen 20,000 once,
    // a transfer 40,000 unless it leaves the replaced ticket in use (a reissue always); a
    // transfer whose deposit cancel the network stopped part way keeps what was not given back
    // yet, its fee's share of it too, as invariant 2 leaves such a reception aside.
    if (r.cancelCode == "60" || r.cancelCode == "70" || r.feeCancelled) {
      qint64 fees = 0;
      int reversed = 0;
      for (const ReceptionRows::Reversal& v : rows.reversals) {
        if (r.reversedBefore.contains(v.payment)) continue;
        fees += v.fee;
        ++reversed;
        if (r.cancelCode == "60" && v.fee != TenPercent(v.paid))
          fail(9, what, QStringLiteral("code 60 took a fee of %1 on a payment of %2").arg(Money(v.fee), Money(v.paid)));
      }
      if (r.cancelCode == "70" && reversed > 0 && fees != 40000)
        fail(9, what, QStringLiteral("code 70 took fees of %1").arg(Money(fees)));
      if (r.feeCancelled && fees != 20000)
        fail(9, what, QStringLiteral("the earlier screen's cancellation took fees of %1").arg(Money(fees)));
    }
    if (r.origin == Origin::Transfer && live && !r.cancelPending) {
      const qint64 fee = TransferFee(r);
      if (rows.liveFee != fee)
        fail(9, what, QStringLiteral("transfer kind %1 took a fee of %2, its rule %3")
                          .arg(r.transferKind, Money(rows.liveFee), Money(fee)));
    }
  }

  // 3. A web application has at most one reception, and its money is recorded once.
  for (auto it = model.webApplications.begin(); it != model.webApplications.end(); ++it) {
    const qint64 receptions = h.webReceptions.value(it.key());
    if (receptions > 1) fail(3, "application " + it.key(), QStringLiteral("received %1 times").arg(receptions));
    const qint64 recorded = h.webRecorded.value(it.key());
    if (recorded > it.value())
      fail(3, "application " + it.key(),
           QStringLiteral("%1 recorded for an application of %2").arg(Money(recorded), Money(it.value())));
  }

  // 5. A valid card belongs to one live ticket (or to a ticket cancelled by code 30 or 50 until
  // code 75 ends it), and a live ticket has at most one valid card; a card ended for good is
  // never valid again; no step but a card print shows a ticket printed without a valid card.
  QMap<QString, int> validCards;
  for (const Holdings::Card& c : h.cards)
    if (c.valid) ++validCards[c.ticketNo];
  for (const Holdings::Card& c : h.cards) {
    const QString what = QStringLiteral("card ") + c.rfNumber;
    if (model.endedCards.contains(c.rfNumber) && (c.valid || c.held))
      fail(5, what, QStringLiteral("ended for good, but %1 again").arg(c.valid ? "valid" : "held by a suspension"));
    if (!c.valid) continue;
    const int live = liveTickets.value(c.ticketNo);
    if (live != 1 && !(live == 0 && cardsMayStay.contains(c.ticketNo)))
      fail(5, what, QStringLiteral("valid for ticket %1 with %2 live reception(s)").arg(c.ticketNo).arg(live));
    if (validCards.value(c.ticketNo) > 1)
      fail(5, what, QStringLiteral("ticket %1 has %2 valid cards").arg(c.ticketNo).arg(validCards.value(c.ticketNo)));
  }
  QMap<QString, QString> printShown;
  for (auto it = h.receptions.begin(); it != h.receptions.end(); ++it) {
    const ReceptionRows& rows = it.value();
    if (rows.printYn.isEmpty()) continue;
    printShown.insert(it.key(), rows.printYn);
    if (rows.printYn == "Y" && model.printShown.value(it.key()) == "N" && validCards.value(rows.ticketNo) == 0)
      fail(5, QStringLiteral("reception ") + it.key(),
           QStringLiteral("shown printed again (reception \"%1\") without a valid card").arg(rows.stored.reception));
  }
  model.printShown = printShown;
  return broken;
}

}  // namespace deskprop
