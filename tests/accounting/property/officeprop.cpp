/*
 * Prepares a test database with codes and generated rows, recomputes in plain C++ what the closing
 * tables should hold for those rows, and reads the stored tables back for comparison. The codes
 * are written on a fresh database and survive ClearRows, so each generated case only empties and
 * refills the transaction tables. Each recomputation works from the fixture's lists alone and has
 * a matching reader of one stored table. Both sides yield sorted lines of cells joined by '|', so
 * the column order of a query and of its recomputation must stay the same.
 */
#include "tests/accounting/property/officeprop.h"

#include <QByteArray>
#include <QDate>
#include <QRegularExpression>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace officeprop {

// A setting named in RC_PARAMS wins over ZELU_PROPERTY_RUNS, which wins over defaultCases. With
// RC_PARAMS "max_size=50" alone, the size is 50 while the seed and the number of cases still come
// from here.
rc::detail::TestParams PropertyParams(int defaultCases, int maxSize) {
  // RapidCheck reads RC_PARAMS once a process; what it names there stands, the rest is the
  // property's own.
  const QString given = qEnvironmentVariable("RC_PARAMS");
  rc::detail::TestParams params = rc::detail::configuration().testParams;
  // A fixed seed draws the same cases on every run, so a failure repeats without further settings.
  if (!given.contains(QLatin1String("seed="))) params.seed = 7120261101;
  if (!given.contains(QLatin1String("max_success="))) {
    // The value reads as 0 when the variable is unset or not a number, so only a positive count
    // replaces the default.
    const int runs = qEnvironmentVariableIntValue("ZELU_PROPERTY_RUNS");
    params.maxSuccess = runs > 0 ? runs : defaultCases;
  }
  if (!given.contains(QLatin1String("max_size="))) params.maxSize = maxSize;
  return params;
}

// Commits stop waiting for the disk, which matters with many small inserts per case. Both settings
// belong to the connection, so this has to run again after a close and open; the fixture calls it
// after its reopening for that reason.
void SkipCommitSync(DbConnection& db) {
  SqlQuery q(db);
  q.run(db.backend() == zelu::db::Backend::Sqlite ? QStringLiteral("PRAGMA synchronous = OFF")
                                                  : QStringLiteral("SET synchronous_commit TO off"));
}

// Goes by the pay code and not by ITEM5 of the code rows. Any code other than 110 and 120 counts
// as ETC, including 150, whose ITEM5 is NULL.
QString PayKind(const QString& payCode) {
  if (payCode == QLatin1String("110")) return QStringLiteral("CASH");
  if (payCode == QLatin1String("120")) return QStringLiteral("CARD");
  return QStringLiteral("ETC");
}

namespace {

void exec(DbConnection& db, const QString& sql, const QVariantMap& values = {}) {
  SqlQuery q(db);
  q.run(sql, values);
}

// An empty text is bound as NULL, so a card row without a company is stored with no company at
// all.
QVariant orNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// The collection place is kept apart from kPlaces, so it is tried last. An unknown code gives
// null, and ExpectedDailyCollections dereferences the result directly: the places of its pays and
// extras must be known here.
const Place* placeOf(const QString& code) {
  for (const Place& p : kPlaces)
    if (code == QLatin1String(p.code)) return &p;
  return code == QLatin1String(kCollectionPlace.code) ? &kCollectionPlace : nullptr;
}

QString n(qint64 v) { return QString::number(v); }

// The month is matched as the start of the date, so "20261130" belongs to "202611". A date that is
// not in the closed set adds nothing to the month.
bool inMonth(const QString& date, const QString& month, const std::set<QString>& closed) {
  return date.startsWith(month) && closed.count(date) > 0;
}

}  // namespace

// Plain inserts, meant to run once on a fresh database. ClearRows leaves these tables alone, so
// the codes hold for all cases of a test. A business year is named after the year it ends in: 2026
// runs from 20251101 to 20261031.
void WriteCodes(DbConnection& db) {
  for (const Place& p : kPlaces)
    exec(db, QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) VALUES (:U, :N, :D, :L)"),
         {{"U", p.code}, {"N", QStringLiteral("영업장%1").arg(p.code)}, {"D", p.department}, {"L", p.line}});
  exec(db, QStringLiteral("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, SAUP_CODE2, SAUP_CODE3) "
                          "VALUES ('9991', '미수수납', '9990', '999001')"));
  exec(db, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM5) VALUES ('Z0016', '110', '현금', 'CASH'), "
                          "('Z0016', '120', '신용카드', 'card'), ('Z0016', '150', '기타', NULL)"));
  // The members charges and collections name (a collection names a stored member).
  for (const char* member : kMembers)
    exec(db, QStringLiteral("INSERT INTO BB010MS (MEMBER_NO, MEMBER_NAME) VALUES (:M, :N)"),
         {{"M", QString::fromLatin1(member)}, {"N", QStringLiteral("회원") + QString::fromLatin1(member)}});
  // Division and department names of both naming sets, each its own, so that a statement
  // reading the other set shows.
  for (const NamingSet& set : kNamingSets) {
    // The set's head followed by 1 holds the two-digit division codes, and followed by 2 the
    // four-digit department codes. A department starts with its division, as 0201 with 02.
    exec(db, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, '01', :A), (:H, '02', :B)"),
         {{"H", QString::fromLatin1(set.head) + '1'}, {"A", set.divisions[0]}, {"B", set.divisions[1]}});
    exec(db, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:H, '0101', :A), (:H, '0201', :B)"),
         {{"H", QString::fromLatin1(set.head) + '2'}, {"A", set.departments[0]}, {"B", set.departments[1]}});
  }
  // Business years from 1 November to 31 October.
  for (int y = 2023; y <= 2027; ++y)
    exec(db, QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES ('K0002', :Y, :Y, :F, :T)"),
         {{"Y", QString::number(y)}, {"F", QStringLiteral("%1").arg(y - 1) + QStringLiteral("1101")},
          {"T", QStringLiteral("%1").arg(y) + QStringLiteral("1031")}});
}

// Rows left from one case would be summed into the next. A property that fills a table not listed
// here has to empty it itself, as the one over SA030MS does.
void ClearRows(DbConnection& db) {
  for (const char* table : {"IA010MS", "IA020MS", "IA030MS", "KE030MS", "KE040MS", "KB020MS", "KB020DS", "KE010MS",
                            "KE020MS", "KE020DT", "KF060MS", "KF061MS", "KF070MS", "KF050MS", "KF030MS", "KA020MS",
                            "KA030MS", "KA050MS", "KB050MS", "JH040MS", "ZX020MS", "KB030MS"})
    exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

// SALE_YN follows the sign of the amount: negative is N, zero or more is Y. An empty net is stored
// as NULL, which ExpectedDailySales counts as 0.
void InsertPos(DbConnection& db, const Sale& s, int bill) {
  exec(db, QStringLiteral("INSERT INTO IA010MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, BILL_SEQ, SALE_YN, SALE_AMT, NET_AMT, "
                          "TIP_AMT, VAT_AMT, KOREAN_QTY, FOREIGN_QTY) VALUES (:D, :U, '01', :B, 1, :Y, :A, :N, :T, :V, :K, :F)"),
       {{"D", s.date}, {"U", s.place}, {"B", QString::number(bill)}, {"Y", s.amount < 0 ? "N" : "Y"}, {"A", s.amount},
        {"N", s.netEmpty ? QVariant() : QVariant(s.net)}, {"T", s.tip}, {"V", s.vat}, {"K", s.korean}, {"F", s.foreign}});
}

void InsertPay(DbConnection& db, const Pay& p, int bill) {
  exec(db, QStringLiteral("INSERT INTO IA020MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_CODE, PAY_SEQ, SALE_AMT) "
                          "VALUES (:D, :U, '01', :B, :Y, :P, 1, :A)"),
       {{"D", p.date}, {"U", p.place}, {"B", QString::number(bill)}, {"Y", p.amount < 0 ? "N" : "Y"}, {"P", p.payCode},
        {"A", p.amount}});
}

// Here SALE_YN comes from the approval flag and not from the sign. The amount is stored as given,
// so a cancellation has to carry its own sign.
void InsertCard(DbConnection& db, const Card& c, int bill) {
  exec(db, QStringLiteral("INSERT INTO IA030MS (SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, SALE_YN, PAY_SEQ, SALE_AMT, "
                          "CARD_COMPANY_CODE) VALUES (:D, '2001', '01', :B, :Y, 1, :A, :C)"),
       {{"D", c.date}, {"B", QString::number(bill)}, {"Y", c.approval ? "Y" : "N"}, {"A", c.amount},
        {"C", orNull(c.company)}});
}

void InsertCharge(DbConnection& db, const Charge& c) {
  exec(db, QStringLiteral("INSERT INTO KB020MS (MEMBER_NO, SALE_DATE, UPJANG_CODE, SALE_AMT) VALUES (:M, :D, :U, :A)"),
       {{"M", c.member}, {"D", c.date}, {"U", c.place}, {"A", c.amount}});
}

// The lines are sorted as text because the queries name no order; a recomputation must sort the
// same way before the two are compared.
QStringList Rows(DbConnection& db, const QString& sql, const QVariantMap& values) {
  SqlQuery q(db);
  q.run(sql, values);
  QStringList rows;
  while (q.next()) {
    QStringList cells;
    for (int i = 0; i < q.fieldCount(); ++i) {
      // Sums come back as integers, floats or numeric text depending on the backend.
      QString cell = q.value(i).isNull() ? QString() : q.value(i).toString();
      // Only a fraction of zeros is cut: "1500.00" becomes "1500" and "-3.0" becomes "-3", while
      // "12.5" stays. A code such as "0201" has no point and keeps its leading zero.
      static const QRegularExpression wholeNumber(QStringLiteral("^(-?\\d+)\\.0*$"));
      const QRegularExpressionMatch m = wholeNumber.match(cell);
      cells << (m.hasMatch() ? m.captured(1) : cell);
    }
    rows << cells.join(QLatin1Char('|'));
  }
  rows.sort();
  return rows;
}

// ------------------------------------------------------------------ recomputations

QStringList ExpectedDailySales(const Fixture& f, const QString& date) {
  struct Sum {
    qint64 guests = 0, sale = 0, net = 0, tip = 0, vat = 0;
  };
  std::map<QString, Sum> byPlace;
  for (const auto* rows : {&f.pos, &f.extras, &f.adjustments})
    for (const Sale& s : *rows) {
      // Tested before the map is touched, since indexing creates the entry. A place without rows
      // on the date gets no line, while one whose rows cancel out keeps a line of zeros.
      if (s.date != date) continue;
      Sum& sum = byPlace[s.place];
      sum.guests += s.korean + s.foreign;
      sum.sale += s.amount;
      sum.net += s.netEmpty ? 0 : s.net;
      sum.tip += s.tip;
      sum.vat += s.vat;
    }
  QStringList out;
  for (const auto& [place, s] : byPlace)
    out << QStringList{date, place, n(s.guests), n(s.sale), n(s.net), n(s.tip), n(s.vat)}.join(QLatin1Char('|'));
  out.sort();
  return out;
}

QStringList StoredDailySales(DbConnection& db, const QString& date) {
  return Rows(db, QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, GUESTS, SALE_AMT, NET_AMT, TIP_AMT, VAT_AMT FROM KF060MS "
                                 "WHERE SALE_DATE = :D"),
              {{"D", date}});
}

QStringList ExpectedDailyCollections(const Fixture& f, const QString& date) {
  struct Sum {
    qint64 cash = 0, card = 0, etc = 0;
  };
  std::map<QString, Sum> byLine;
  const auto add = [&](const QString& place, const QString& payCode, qint64 amount) {
    const Place* p = placeOf(place);
    // The key is already three cells, for example "02|0201|020101", so it fills three columns of
    // the output line. Places that share a line are added together.
    Sum& sum = byLine[QStringList{QString::fromLatin1(p->department).left(2), p->department, p->line}.join('|')];
    const QString kind = PayKind(payCode);
    (kind == QLatin1String("CASH") ? sum.cash : kind == QLatin1String("CARD") ? sum.card : sum.etc) += amount;
  };
  for (const Pay& p : f.pays)
    if (p.date == date) add(p.place, p.payCode, p.amount);
  // Extras carry their own pay code and count as collected on their date; adjustments are not part
  // of this sum.
  for (const Sale& s : f.extras)
    if (s.date == date) add(s.place, s.payCode, s.amount);
  QStringList out;
  for (const auto& [line, s] : byLine)
    out << QStringList{date, line, n(s.cash), n(s.card), n(s.etc), n(s.cash + s.card + s.etc)}.join(QLatin1Char('|'));
  out.sort();
  return out;
}

QStringList StoredDailyCollections(DbConnection& db, const QString& date) {
  return Rows(db, QStringLiteral("SELECT SALE_DATE, GUBUN1, GUBUN2, GUBUN3, CASH_AMT, CARD_AMT, ETC_AMT, TOTAL_AMT "
                                 "FROM KF070MS WHERE SALE_DATE = :D"),
              {{"D", date}});
}

QStringList ExpectedReceivables(const Fixture& f, const QStringList& days, const QString& date) {
  // Balance of every place up to and including a day, from the first day of the fixture.
  const auto balances = [&](const QString& upTo, bool onlyThatDay) {
    std::map<QString, std::pair<qint64, qint64>> out;  // place -> (charges, collections)
    for (const Charge& c : f.charges)
      if (onlyThatDay ? c.date == upTo : c.date <= upTo) out[c.place].first += c.amount;
    for (const Charge& c : f.collections)
      if (onlyThatDay ? c.date == upTo : c.date <= upTo) out[c.place].second += c.amount;
    return out;
  };
  // The days must be in ascending order. The first day, or a date not in the list, has nothing
  // carried over.
  const int at = days.indexOf(date);
  // The empty map needs the lambda's own return type, as both branches of the conditional must
  // agree.
  const auto carried = at > 0 ? balances(days[at - 1], false) : decltype(balances(date, false)){};
  const auto today = balances(date, true);
  std::set<QString> places;
  for (const auto& [p, v] : carried) places.insert(p);
  for (const auto& [p, v] : today) places.insert(p);
  QStringList out;
  for (const QString& p : places) {
    // With earlier charges of 500 and collections of 200, 300 is carried. A charge of 100 and a
    // collection of 50 today then give the cells 300, 100, -50 and 350.
    const qint64 trans = carried.count(p) ? carried.at(p).first - carried.at(p).second : 0;
    const qint64 add = today.count(p) ? today.at(p).first : 0;
    const qint64 sub = today.count(p) ? today.at(p).second : 0;
    // A place settled earlier and without movement today drops out of the list.
    if (trans == 0 && add == 0 && sub == 0) continue;
    out << QStringList{date, p, n(trans), n(add), n(-sub), n(trans + add - sub)}.join(QLatin1Char('|'));
  }
  out.sort();
  return out;
}

QStringList StoredReceivables(DbConnection& db, const QString& date) {
  return Rows(db, QStringLiteral("SELECT SALE_DATE, UPJANG_CODE, UNPAID_TRANS, UNPAID_ADD, UNPAID_SUB, UNPAID_SUM FROM KF050MS "
                                 "WHERE SALE_DATE = :D"),
              {{"D", date}});
}

QStringList ExpectedCardUsage(const Fixture& f, const QString& date) {
  std::map<QString, std::pair<qint64, qint64>> byCompany;
  for (const Card& c : f.cards)
    if (c.date == date && !c.company.isEmpty()) {
      // A cancellation takes one off the count, so two approvals and one cancellation count 1. A
      // company whose count and amount reach zero still keeps its line.
      byCompany[c.company].first += c.approval ? 1 : -1;
      byCompany[c.company].second += c.amount;
    }
  QStringList out;
  for (const auto& [company, s] : byCompany) out << QStringList{date, company, n(s.first), n(s.second)}.join('|');
  out.sort();
  return out;
}

QStringList StoredCardUsage(DbConnection& db, const QString& date) {
  return Rows(db, QStringLiteral("SELECT SALE_DATE, CARD_COMPANY_CODE, USE_CNT, USE_AMT FROM KA020MS WHERE SALE_DATE = :D"),
              {{"D", date}});
}

QStringList ExpectedMemberMonth(const Fixture& f, const QString& month, const std::set<QString>& closed) {
  std::map<QString, std::pair<qint64, qint64>> byMember;
  // Charges at place 9991 are left out of the member's charges; collections are taken from every
  // place.
  for (const Charge& c : f.charges)
    if (inMonth(c.date, month, closed) && c.place != QLatin1String("9991")) byMember[c.member].first += c.amount;
  for (const Charge& c : f.collections)
    if (inMonth(c.date, month, closed)) byMember[c.member].second += c.amount;
  QStringList out;
  for (const auto& [member, s] : byMember) out << QStringList{member, month, n(s.first), n(s.second)}.join('|');
  out.sort();
  return out;
}

QStringList StoredMemberMonth(DbConnection& db, const QString& month) {
  return Rows(db, QStringLiteral("SELECT MEMBER_NO, SALE_MONTH, CHARGE, COLLECTION FROM KB050MS WHERE SALE_MONTH = :M"),
              {{"M", month}});
}

QStringList ExpectedCompanyMonth(const Fixture& f, const QString& month, const std::set<QString>& closed) {
  std::map<QString, qint64> byCompany;
  for (const Card& c : f.cards)
    if (inMonth(c.date, month, closed) && !c.company.isEmpty()) byCompany[c.company] += c.amount;
  QStringList out;
  // The collection cell is always expected to be 0, since only card amounts enter this sum.
  for (const auto& [company, amount] : byCompany) out << QStringList{company, month, n(amount), n(0)}.join('|');
  out.sort();
  return out;
}

QStringList StoredCompanyMonth(DbConnection& db, const QString& month) {
  return Rows(db, QStringLiteral("SELECT CARD_COMPANY_CODE, SALE_MONTH, CHARGE, COLLECTION FROM KA050MS WHERE SALE_MONTH = :M"),
              {{"M", month}});
}

// Compares by presence, so the order of the lines does not matter here. An empty result means that
// each line of either list also occurs in the other.
QString Difference(const QStringList& expected, const QStringList& stored) {
  QStringList out;
  for (const QString& e : expected)
    if (!stored.contains(e)) out << QStringLiteral("  - expected ") + e;
  for (const QString& s : stored)
    if (!expected.contains(s)) out << QStringLiteral("  + stored   ") + s;
  return out.join(QLatin1Char('\n'));
}

// Order and repeated lines count here, because a screen's rows have a fixed sequence. A mismatch
// is appended and not raised, so a caller can check several screens and then fail once with all of
// them.
void CompareLists(QStringList& broken, const QString& what, const QStringList& expected, const QStringList& shown) {
  if (expected == shown) return;
  broken << what + QStringLiteral("\n  expected\n    ") + expected.join(QStringLiteral("\n    ")) +
                QStringLiteral("\n  shown\n    ") + shown.join(QStringLiteral("\n    "));
}

}  // namespace officeprop
