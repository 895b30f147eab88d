#include "tests/seasonticket/property/deskmodel.h"

#include <QSet>
#include <algorithm>

#include "platform/db/sqlquery.h"
#include "seasonticket/common/receptionstate.h"
#include "tests/support/testdb.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace deskprop {

namespace {

// Member kinds whose tickets are free.
const QStringList kFreeKinds = {"30", "40", "90", "34", "64"};

QString Money(qint64 v) { return QString::number(v); }

}  // namespace

QStringList Snapshot(DbConnection& db) {
  QStringList rows;
  for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS", "BB020MS", "BA040MS",
                            "KG220PR"})
    for (const QString& row : zelu::test::RowsAsText(db, QStringLiteral("SELECT * FROM ") + table))
      rows << QString::fromLatin1(table) + '|' + row;
  std::sort(rows.begin(), rows.end());
  return rows;
}

const QStringList& NetworkLog::cancelled(const zelu::test::CardSim& sim) {
  // A card-reader cancel ("IC01" "0420") names the approval it cancels: number (12) and date.
  const QList<zelu::test::CardSim::Request> fresh = sim.requestsAfter(seen_);
  seen_ += fresh.size();
  for (const auto& r : fresh)
    if (r.channel == QLatin1String("kscat") && r.bytes.mid(5, 2) == "IC" && r.bytes.mid(9, 4) == "0420")
      cancelled_ << QString::fromLatin1(r.bytes);
  return cancelled_;
}

qint64 LiveAtNetwork(const HeldReception& r, const QStringList& cancelled) {
  qint64 live = 0;
  for (const Approval& a : r.cards) {
    const QString field = a.no.leftJustified(12, QLatin1Char(' ')) + a.date.mid(2, 6);
    const bool gone = std::any_of(cancelled.begin(), cancelled.end(), [&](const QString& c) { return c.contains(field); });
    if (!gone) live += a.amount;
  }
  return live;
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
// rows): per reception its state as receptionstate reads it, its ticket, the member kind of
// its live row, the issue flag of its current row, and its live payments.
struct ReceptionRows {
  receptionstate::Stored stored;
  bool cancelledRows = false;
  QString ticketNo, liveMemGubun, printYn;
  qint64 seasonLive = 0, negativePaid = 0;
};

struct Holdings {
  QMap<QString, ReceptionRows> receptions;
  QMap<QString, qint64> billLive;        // "date/bill" -> live POS payments
  QMap<QString, qint64> webReceptions;   // application -> receptions carrying it
  QMap<QString, qint64> webRecorded;     // application -> money recorded on its rows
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
  q.run("SELECT ACCEPT_NO, USE_YN, MEM_GUBUN, PRINT_YN, SEASON_TICKET_NO FROM KG220MS WHERE SEASON_YEAR = :S",
        {{"S", kSeason}});
  while (q.next()) {
    ReceptionRows& r = h.receptions[q.str(0)];
    const QString state = q.str(1);
    if (state == receptionstate::kCancelled || state == receptionstate::kReversing) {
      r.cancelledRows = true;
      if (r.ticketNo.isEmpty()) r.ticketNo = q.str(4);
      continue;
    }
    r.stored.reception = state;
    r.ticketNo = q.str(4);
    r.printYn = q.str(3);
    if (state == receptionstate::kLive) r.liveMemGubun = q.str(2);
  }
  for (ReceptionRows& r : h.receptions)
    if (r.stored.reception.isEmpty() && r.cancelledRows) r.stored.reception = receptionstate::kCancelled;
  q.close();
  q.run("SELECT ACCEPT_NO, SALE_YN, IPGUM_AMT FROM KG210MS WHERE SEASON_YEAR = :S", {{"S", kSeason}});
  while (q.next()) {
    ReceptionRows& r = h.receptions[q.str(0)];
    const QString state = q.str(1);
    if (!r.stored.payments.contains(state)) r.stored.payments << state;
    if (!Paid(state)) continue;
    r.seasonLive += q.int64("IPGUM_AMT");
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
  q.run("SELECT RF_NUMBER, MEMBER_NO, USE_YN, SUSPEND_YN FROM BB020MS ORDER BY RF_NUMBER");
  while (q.next()) h.cards.append({q.str(0), q.str(1), q.str(2) == "Y", q.str(3) == "Y"});
  return h;
}

}  // namespace

QStringList Violations(DbConnection& db, DeskModel& model, const QStringList& cancelled) {
  QStringList broken;
  const auto fail = [&broken](int n, const QString& what, const QString& detail) {
    broken << QStringLiteral("invariant %1: %2: %3").arg(n).arg(what, detail);
  };
  const Holdings h = Read(db);
  QMap<QString, int> liveTickets;  // ticket -> live receptions holding it
  QSet<QString> cardsMayStay;      // tickets cancelled by code 30 or 50 whose card awaits code 75
  for (const ReceptionRows& rows : h.receptions)
    if (rows.stored.reception == receptionstate::kLive) ++liveTickets[rows.ticketNo];
  for (const HeldReception& r : model.receptions) {
    const QString what = QStringLiteral("reception ") + r.acceptNo;
    const ReceptionRows rows = h.receptions.value(r.acceptNo);
    const receptionstate::Stored& stored = rows.stored;
    const qint64 seasonLive = rows.seasonLive;
    const bool live = stored.reception == receptionstate::kLive || stored.reception == receptionstate::kSuspended ||
                      stored.reception == receptionstate::kTransferred;
    if (r.cardAwaitsEnd) cardsMayStay << rows.ticketNo;

    // 1. The money held equals the live payments of the bill and of the season-ticket rows.
    if (!r.billDate.isEmpty()) {
      const qint64 held = LiveAtNetwork(r, cancelled) + r.cash;
      const qint64 posLive = h.billLive.value(r.billDate + '/' + r.acceptNo);
      if (posLive != held)
        fail(1, what, QStringLiteral("held %1 (network and cash) but the bill's live payments are %2")
                          .arg(Money(held), Money(posLive)));
      if (!r.refundedByCode && seasonLive != posLive)
        fail(1, what, QStringLiteral("bill's live payments %1 but season-ticket rows' %2 (reception \"%3\")")
                          .arg(Money(posLive), Money(seasonLive), stored.reception));
    } else if (!r.webNo.isEmpty()) {
      const qint64 expected = live ? r.price : 0;
      if (seasonLive != expected)
        fail(1, what, QStringLiteral("web reception \"%1\" holds %2 on its rows, expected %3")
                          .arg(stored.reception, Money(seasonLive), Money(expected)));
    } else if (seasonLive != 0) {
      fail(1, what, QStringLiteral("free reception has live payments %1").arg(Money(seasonLive)));
    }
    if (r.refundedByCode && !live && seasonLive != 0)
      fail(1, what, QStringLiteral("refunded reception keeps live payments %1").arg(Money(seasonLive)));

    // 2. A live ticket is paid in full at the price of its codes, or is of a free member kind.
    if (stored.reception == receptionstate::kLive) {
      if (kFreeKinds.contains(rows.liveMemGubun)) {
        if (!r.free && r.webNo.isEmpty()) fail(2, what, "a paid reception turned into a free member kind");
      } else if (seasonLive != r.price) {
        fail(2, what, QStringLiteral("live ticket of member kind %1 paid %2, its price %3")
                          .arg(rows.liveMemGubun, Money(seasonLive), Money(r.price)));
      }
    }

    // 4. No reversing row becomes a paid row; the reception and its payments agree.
    if (rows.negativePaid > 0)
      fail(4, what, QStringLiteral("%1 reversing row(s) turned into paid rows").arg(rows.negativePaid));
    if (stored.exists() && !receptionstate::Agrees(stored))
      fail(4, what, QStringLiteral("reception \"%1\" with payments \"%2\"")
                        .arg(stored.reception, stored.payments.join(QLatin1Char(','))));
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
    if (rows.printYn == "Y" && model.printShown.value(it.key()) == "N" &&
        validCards.value(rows.ticketNo) == 0)
      fail(5, QStringLiteral("reception ") + it.key(),
           QStringLiteral("shown printed again (reception \"%1\") without a valid card").arg(rows.stored.reception));
  }
  model.printShown = printShown;
  return broken;
}

}  // namespace deskprop
