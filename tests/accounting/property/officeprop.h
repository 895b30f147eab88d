#pragma once
// Small random office fixtures (sales, payments, card approvals, receivables on a few days
// across a month and a business-year border) and the plain sums the office's figures must
// equal, written from the fixture's rows without the program's statements.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>
#include <sstream>
#include <vector>

namespace zelu::db {
class DbConnection;
}

namespace officeprop {

// The settings of one property: the fixed seed (RC_PARAMS "seed=N" picks another), its own
// number of cases (ZELU_PROPERTY_RUNS, or RC_PARAMS "max_success=N", runs more) and its own
// largest size, whichever property ran before it in the process.
rc::detail::TestParams PropertyParams(int defaultCases, int maxSize);

// Runs a property under PropertyParams and fails the running test with RapidCheck's report
// (the shrunk case and its log) when a case breaks it.
template <typename Testable>
void CheckProperty(int defaultCases, int maxSize, Testable&& testable) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  rc::detail::TestMetadata metadata;
  metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
  metadata.description = info->name();
  const auto result =
      rc::detail::checkTestable(std::forward<Testable>(testable), metadata, PropertyParams(defaultCases, maxSize));
  if (!result.template is<rc::detail::SuccessResult>()) {
    std::ostringstream report;
    rc::detail::printResultMessage(result, report);
    FAIL() << report.str();
  }
}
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
// The place a receivable collection's bill and payment line are written for.
inline constexpr Place kCollectionPlace{"9991", "99", "9990", "999001"};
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

// The two sets of division and department names (heads J0011/J0012 and J1011/J1012): the
// names of divisions 01 and 02 and of departments 0101 and 0201.
struct NamingSet {
  const char* head;
  const char* divisions[2];
  const char* departments[2];
};
inline const NamingSet kNamingSets[] = {{"J001", {"콘도사업부", "스키사업부"}, {"객실팀", "리프트팀"}},
                                        {"J101", {"콘도", "스키"}, {"객실", "리프트"}}};

inline const QString kMoreThanOwedText = QStringLiteral("미입금액까지만 입금할 수 있습니다.");
// What a member owes: its charges at every place but the collection place, less its
// settlements. A collection of more is refused by the writer and stores nothing.
template <class Row>
qint64 OwedBy(const std::vector<Row>& charges, const std::vector<Row>& settlements, const QString& member) {
  qint64 owed = 0;
  for (const Row& c : charges)
    if (c.member == member && c.place != QLatin1String(kCollectionPlace.code)) owed += c.amount;
  for (const Row& s : settlements)
    if (s.member == member) owed -= s.amount;
  return owed;
}

// The code rows every property needs: places, pay codes, business years 1 November to 31 October.
void WriteCodes(zelu::db::DbConnection& db);
// Empties every table the properties write, keeping the code rows.
void ClearRows(zelu::db::DbConnection& db);

// Writers of fixture rows that arrive from outside the office (the POS, the desks' charges).
void InsertPos(zelu::db::DbConnection& db, const Sale& s, int bill);
void InsertPay(zelu::db::DbConnection& db, const Pay& p, int bill);
void InsertCard(zelu::db::DbConnection& db, const Card& c, int bill);
void InsertCharge(zelu::db::DbConnection& db, const Charge& c);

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
// When the rows a screen shows differ from the expected ones, adds both lists in full under
// `what` to `broken`, for the log.
void CompareLists(QStringList& broken, const QString& what, const QStringList& expected, const QStringList& shown);

}  // namespace officeprop
