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

qint64 Sum(DbConnection& db, const QString& sql, const QVariantMap& values) {
  SqlQuery q(db);
  q.run(sql, values);
  return q.next() ? q.int64(QStringLiteral("V")) : 0;
}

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

QStringList Violations(DbConnection& db, const DeskModel& model, const QStringList& cancelled) {
  QStringList broken;
  const auto fail = [&broken](int n, const QString& what, const QString& detail) {
    broken << QStringLiteral("invariant %1: %2: %3").arg(n).arg(what, detail);
  };
  zelu::db::DbTransaction tx(db);  // Read locks on PostgreSQL; rolled back at the end
  for (const HeldReception& r : model.receptions) {
    const QString what = QStringLiteral("reception ") + r.acceptNo;
    const receptionstate::Stored stored = receptionstate::Read(db, kSeason, r.acceptNo);
    const QVariantMap key{{"S", kSeason}, {"A", r.acceptNo}};
    const qint64 seasonLive = Sum(db,
                                  "SELECT COALESCE(SUM(IPGUM_AMT), 0) AS V FROM KG210MS WHERE SEASON_YEAR = :S "
                                  "AND ACCEPT_NO = :A AND SALE_YN IN ('Y', 'L', 'T')",
                                  key);
    const bool live = stored.reception == receptionstate::kLive || stored.reception == receptionstate::kSuspended ||
                      stored.reception == receptionstate::kTransferred;

    // 1. The money held equals the live payments of the bill and of the season-ticket rows.
    if (!r.billDate.isEmpty()) {
      const qint64 held = LiveAtNetwork(r, cancelled) + r.cash;
      const qint64 posLive = Sum(db,
                                 "SELECT COALESCE(SUM(SALE_AMT), 0) AS V FROM IA020MS WHERE SALE_DATE = :D AND "
                                 "UPJANG_CODE = '5057' AND POS_NO = '01' AND BILL_NO = :A",
                                 {{"D", r.billDate}, {"A", r.acceptNo}});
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
      SqlQuery q(db);
      q.run("SELECT MEM_GUBUN FROM KG220MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND USE_YN = 'Y'", key);
      const QString memGubun = q.next() ? q.str(0) : QString();
      q.close();
      if (kFreeKinds.contains(memGubun)) {
        if (!r.free && r.webNo.isEmpty()) fail(2, what, "a paid reception turned into a free member kind");
      } else if (seasonLive != r.price) {
        fail(2, what, QStringLiteral("live ticket of member kind %1 paid %2, its price %3")
                          .arg(memGubun, Money(seasonLive), Money(r.price)));
      }
    }

    // 4. No reversing row becomes a paid row; the reception and its payments agree.
    const qint64 negativePaid = Sum(db,
                                    "SELECT COUNT(*) AS V FROM KG210MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A "
                                    "AND SALE_YN IN ('Y', 'L', 'T') AND IPGUM_AMT < 0",
                                    key);
    if (negativePaid > 0) fail(4, what, QStringLiteral("%1 reversing row(s) turned into paid rows").arg(negativePaid));
    if (stored.exists() && !receptionstate::Agrees(stored))
      fail(4, what, QStringLiteral("reception \"%1\" with payments \"%2\"")
                        .arg(stored.reception, stored.payments.join(QLatin1Char(','))));
  }

  // 3. A web application has at most one reception, and its money is recorded once.
  for (auto it = model.webApplications.begin(); it != model.webApplications.end(); ++it) {
    const QVariantMap no{{"N", it.key()}};
    const qint64 receptions =
        Sum(db, "SELECT COUNT(DISTINCT ACCEPT_NO) AS V FROM KG220MS WHERE AFRESERVENO = :N", no);
    if (receptions > 1) fail(3, "application " + it.key(), QStringLiteral("received %1 times").arg(receptions));
    const qint64 recorded =
        Sum(db, "SELECT COALESCE(SUM(IPGUM_AMT), 0) AS V FROM KG210MS WHERE AFRESERVENO = :N AND SALE_YN <> 'N'", no);
    if (recorded > it.value())
      fail(3, "application " + it.key(),
           QStringLiteral("%1 recorded for an application of %2").arg(Money(recorded), Money(it.value())));
  }

  // 5. A valid card belongs to one live ticket, and a live ticket has at most one valid card.
  SqlQuery cards(db);
  cards.run(QStringLiteral(
      "SELECT C.RF_NUMBER, C.MEMBER_NO, (SELECT COUNT(*) FROM KG220MS R WHERE R.SEASON_TICKET_NO = C.MEMBER_NO "
      "AND R.USE_YN = 'Y') AS LIVE, (SELECT COUNT(*) FROM BB020MS O WHERE O.MEMBER_NO = C.MEMBER_NO "
      "AND O.USE_YN = 'Y') AS VALID FROM BB020MS C WHERE C.USE_YN = 'Y' ORDER BY C.RF_NUMBER"));
  while (cards.next()) {
    const QString what = QStringLiteral("card ") + cards.str(0);
    if (cards.int64("LIVE") != 1)
      fail(5, what, QStringLiteral("valid for ticket %1 with %2 live reception(s)").arg(cards.str(1)).arg(cards.int64("LIVE")));
    if (cards.int64("VALID") > 1)
      fail(5, what, QStringLiteral("ticket %1 has %2 valid cards").arg(cards.str(1)).arg(cards.int64("VALID")));
  }
  return broken;
}

}  // namespace deskprop
