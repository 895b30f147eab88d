#pragma once
// Small random office fixtures (sales, payments, card approvals, receivables on a few days
// across a month and a business-year border) and the plain sums the office's figures must
// equal, written from the fixture's rows without the program's statements.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>
#include <vector>

namespace zelu::db {
class DbConnection;
}

namespace officeprop {

// Sets the fixed seed and the number of cases of the default run (RC_PARAMS from the
// environment is used as it stands; ZELU_PROPERTY_RUNS sets the number of cases).
void ConfigureRapidCheck(int defaultCases, int maxSize);
// Thousands of commits a run: the throw-away test database need not survive a power cut.
void SkipCommitSync(zelu::db::DbConnection& db);

// The places: two share reporting line 010101, 2002 sells on a line without targets; "9991" is
// the collection place.
struct Place {
  const char* code;
  const char* division;    // GUBUN1
  const char* department;  // GUBUN2
  const char* line;        // GUBUN3
};
inline const Place kPlaces[] = {{"1001", "01", "0101", "010101"},
                                {"1002", "01", "0101", "010101"},
                                {"2001", "02", "0201", "020101"},
                                {"2002", "02", "0201", "020199"}};
constexpr int kPlaceCount = 4;
// Pay codes: cash, card (its kind written in small letters), a code without a kind and one
// without a name row (both count as ETC).
inline const char* const kPayCodes[] = {"110", "120", "150", "160"};
QString PayKind(const QString& payCode);  // CASH, CARD or ETC
inline const char* const kMembers[] = {"M1", "M2", "M3"};
inline const char* const kCompanies[] = {"C1", "C2", ""};  // "" a line without a company

// The rows of the fixture, as they were written.
struct Sale {  // IA010MS, or KE030MS (pay code set) / KE040MS (adjustment) entered by the office
  QString date, place, payCode;
  qint64 amount = 0, net = 0, tip = 0, vat = 0;
  bool netEmpty = false;  // NET_AMT written empty
  int korean = 0, foreign = 0;
};
struct Pay {  // IA020MS
  QString date, place, payCode;
  qint64 amount = 0;
};
struct Card {  // IA030MS
  QString date, company;
  bool approval = true;
  qint64 amount = 0;
};
struct Charge {  // KB020MS (place "9991" a collection bill), KB020DS (REAL_DATE, REAL_UPJANG)
  QString member, date, place;
  qint64 amount = 0;
};

struct Fixture {
  std::vector<Sale> pos, extras, adjustments;
  std::vector<Pay> pays;
  std::vector<Card> cards;
  std::vector<Charge> charges, collections;
};

// The code rows every property needs: places, pay codes, business years 1 November to 31 October.
void WriteCodes(zelu::db::DbConnection& db);
// Empties every table the properties write, keeping the code rows.
void ClearRows(zelu::db::DbConnection& db);

// Writers of fixture rows that arrive from outside the office (POS, receivables).
void InsertPos(zelu::db::DbConnection& db, const Sale& s, int bill);
void InsertPay(zelu::db::DbConnection& db, const Pay& p, int bill);
void InsertCard(zelu::db::DbConnection& db, const Card& c, int bill);
void InsertCharge(zelu::db::DbConnection& db, const Charge& c);
void InsertCollection(zelu::db::DbConnection& db, const Charge& c);

// The rows a statement gives, each "a|b|c", sorted.
QStringList Rows(zelu::db::DbConnection& db, const QString& sql, const QVariantMap& values = {});

// The plain recomputations of the closing's figures of a closed day (each row "date|key|...",
// as ClosedFigures reads them) and of a month's rows over its closed days.
QStringList ExpectedDailySales(const Fixture& f, const QString& date);        // KF060MS
QStringList ExpectedDailyCollections(const Fixture& f, const QString& date);  // KF070MS
QStringList ExpectedReceivables(const Fixture& f, const QStringList& days, const QString& date);  // KF050MS
QStringList ExpectedCardUsage(const Fixture& f, const QString& date);         // KA020MS
QStringList ExpectedMemberMonth(const Fixture& f, const QString& month, const std::set<QString>& closed);  // KB050MS
QStringList ExpectedCompanyMonth(const Fixture& f, const QString& month, const std::set<QString>& closed);  // KA050MS
// The same figures as the closing stored them.
QStringList StoredDailySales(zelu::db::DbConnection& db, const QString& date);
QStringList StoredDailyCollections(zelu::db::DbConnection& db, const QString& date);
QStringList StoredReceivables(zelu::db::DbConnection& db, const QString& date);
QStringList StoredCardUsage(zelu::db::DbConnection& db, const QString& date);
QStringList StoredMemberMonth(zelu::db::DbConnection& db, const QString& month);
QStringList StoredCompanyMonth(zelu::db::DbConnection& db, const QString& month);

// What differs between two row lists, for the log ("- expected" / "+ stored").
QString Difference(const QStringList& expected, const QStringList& stored);

}  // namespace officeprop
