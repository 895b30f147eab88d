#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace zelu::db {

class DbConnection;
class ProcParams;

// What a stored procedure accepts, stated next to it and checked by the registry before it runs
// (ProcRegistry::find), inside the caller's transaction: a caller on the shared server that
// never saw a screen gets the refusal its screen would have given.
enum class ParamKind {
  Text,        // free text of at most `length` characters (0 = no limit)
  Code,        // a code of at most `length` characters; when `values` is not empty, one of them
  Day,         // a calendar day "YYYYMMDD"
  PostingDay,  // a day money lands on: a calendar day, not closed, not after the business date
  Amount,      // whole won: an optional minus only when `negative`, digits, fits qint64
  Count,       // a whole number >= 0 that fits qint64 (and `max`, when given)
};

// The rules of meaning a value holds beyond its form. They are checked after every parameter's
// form holds (so they read numbers and days), in the order the parameters are stated.

// Code: the master row the value must name. The table and columns are this program's constants
// (never input); the value, the filter and the day are bound.
struct MasterRow {
  QString table = {};         // "JA010MS"; empty: the code names no master
  QString column = {};        // "UPJANG_CODE"
  QString filterColumn = {};  // a fixed column of the master the row must hold: "HEAD" of ZX010MS
  QString filterValue = {};   // its value: "Z0016"
  // A column the row must hold a value in (not NULL, not blank): a code whose row carries no
  // name ("DETAIL_NAME") is one no screen can show, and none accepts.
  QString namedBy = {};
  // A master with validity columns: the row must be valid on the day of `dayParam` (the business
  // date when empty; no day given there: any row); a NULL column is open on its side.
  QString validFrom = {};  // "USE_DATE_FR"
  QString validTo = {};    // "USE_DATE_TO"
  QString dayParam = {};
};

// Day: a bound is another parameter's name (an empty value there: no bound), kBusinessDay or
// kDayBeforeBusinessDay.
inline const QString kBusinessDay = QStringLiteral("#BUSINESS_DAY");
inline const QString kDayBeforeBusinessDay = QStringLiteral("#DAY_BEFORE_BUSINESS_DAY");

// Amount: the parameter equals the sum of `plus` minus the sum of `minus` (empty counts as 0).
struct Derivation {
  QStringList plus = {};
  QStringList minus = {};
  QString label = {};  // what the refusal calls the sum: "차액과 수수료의 합계"
};

// Count or Amount kept in an INTEGER column: its largest value.
inline constexpr qint64 kIntegerColumnMax = 2147483647;

// What a parameter is, beyond its form: every parameter of a writer states one, so that a value
// no rule was stated for cannot reach a stored row unnoticed. MeaningOf() reads the class from
// the rules where they say it (a code with its list or master, a day with its range, an amount
// with its derivation or bound, a fact, the session); the others state it with `why`.
enum class Meaning {
  Unstated,  // nothing stated: the contract test fails
  Code,      // a code of a list (`values`) or a master row (`master`), or a flag of the call
  Day,       // a day with its range (`notBefore`/`notAfter`, a posting day), or any day (`why`)
  Amount,    // an amount derived from others, bounded (`max`, a check) or the clerk's (`why`)
  Fact,      // a fact of a stored row (`fact`): the writer reads it; a different value is refused
  FreeText,  // the clerk's free text (`why`: what it is and why any text goes)
  Key,       // the key of the row the call names, or one the writer numbers (`why`)
  Session,   // the session's login (employee, workstation): stamped by the registry, never taken
};

// Fact: the stored row a parameter copies. The writer reads the value itself under its lock;
// the contract refuses a value sent that differs from the stored one (an empty value is not
// sent: the writer reads it). The table and columns are this program's constants.
struct StoredFact {
  QString table = {};                          // "KG220MS"
  QString column = {};                         // "SEASON_SALE_AMT"
  QList<QPair<QString, QString>> keys = {};    // parameter -> key column: {"ASEASON_YEAR", "SEASON_YEAR"}
  QString condition = {};                      // a fixed condition of this program's: "USE_YN = 'Y'"
};

struct ParamRule {
  QString name = {};       // "ASALE_DATE"
  QString label = {};      // the Korean field name the refusal names: "매출일자"
  ParamKind kind = ParamKind::Text;
  int length = 0;          // characters, for Text and Code (the column's length)
  bool required = false;   // the empty (or blank) value is refused
  bool negative = false;   // Amount: a negative amount is accepted
  QStringList values = {}; // Code: the values accepted ("1","2","3" for AEDITSTATUS)
  // A bad class this parameter must accept, and why, read by the contract test: "negative: an
  // adjustment reverses a sale"; several as "empty: ...; negative: ..." (names in badclass below).
  QString accepts = {};
  // The values of the status parameter the rule holds for ("2","1": an insert and an update, not
  // a delete that passes only the key); empty: every call.
  QStringList statuses = {};
  QString statusParam = {};  // the status parameter: AEDITSTATUS when empty
  // The rule holds only for a call that passes this parameter (a procedure serving two callers
  // with different parameters); empty: every call.
  QString onlyWith = {};
  MasterRow master = {};     // Code: the row it names
  QString notBefore = {};    // Day, PostingDay: the day it may not precede (a parameter or kBusinessDay)
  QString notAfter = {};     // Day, PostingDay: the day it may not pass
  Derivation equals = {};    // Amount: what it derives from
  qint64 max = 0;            // Amount, Count: the largest accepted (0: any qint64)
  Meaning meaning = Meaning::Unstated;  // stated where the rules above do not say it
  QString why = {};          // what the parameter is, where `meaning` is stated
  StoredFact fact = {};      // Fact: the stored value it must equal
  // A clerk's decision: the screen and field where the clerk types or picks the value
  // ("KGI150 edtApplicantName"), held by the rules above (its list, range, master row, the
  // limit its screen counts). Only a decision may change the stored rows when sent otherwise;
  // every other parameter is refused or ignored, which the contract test measures.
  QString field = {};
};

// The parameter's class: `meaning` when stated, else what its rules say (Unstated when none).
Meaning MeaningOf(const ParamRule& rule);
const char* MeaningName(Meaning meaning);

// A rule that needs more than the parameters' values (a limit counted in stored rows, a day not
// before the stored reception's), stated in the writer's contract beside the rules above and
// run after them, inside the writer's transaction. `refusal` gives the refusal in Korean, ""
// when the call holds. `breaking` turns the writer's valid call (as the contract test builds it)
// into one that breaks the rule: it may change parameters and add the rows that make it break
// (the test rolls them back); the call it leaves must be refused with `badClass`'s refusal.
using CheckFunction = std::function<QString(DbConnection& db, const ProcParams& params)>;
using BreakFunction = std::function<void(DbConnection& db, ProcParams& params)>;
struct ContractCheck {
  QString name = {};      // "transfers per ticket"
  QString badClass = {};  // the bad class it answers (badclass::kLimitReached)
  CheckFunction refusal = {};
  BreakFunction breaking = {};
};

struct ProcContract {
  QList<ParamRule> params = {};
  QString needs = {};  // the states and order the procedure needs, checked by the procedure itself
  QList<ContractCheck> checks = {};  // run after the parameters' rules, in order
};

// The audit parameters of every writing procedure (columns U_EMP_NO and U_IP).
// The registry stamps them with the session's login (SessionLogin), whatever the caller sends.
inline const ParamRule kAuditEmpNo{
    .name = "AU_EMP_NO", .label = "작업자 사번", .kind = ParamKind::Text, .length = 20, .meaning = Meaning::Session};
inline const ParamRule kAuditIp{
    .name = "AU_IP", .label = "작업자 IP", .kind = ParamKind::Text, .length = 40, .meaning = Meaning::Session};

// The stored value of a Fact parameter for the call `params`: {found, value}; not found when the
// row its keys name is not stored (the writer's own checks refuse such a call).
std::pair<bool, QString> StoredFactValue(DbConnection& db, const ParamRule& rule, const ProcParams& params);

// The refusal for the first parameter that breaks its rule ("" when all hold); in Korean, naming
// the label: e.g. "매출일자이(가) 날짜가 아닙니다 (2016011)." Same text on both backends.
// A missing parameter counts as empty. Amounts and counts may have blanks around them (the
// procedures trim them). Every form first, then the rules of meaning, then the checks.
// Throws DbError when a PostingDay rule is met and no rule is installed.
QString ContractRefusal(DbConnection& db, const ProcContract& contract, const ProcParams& params);

// The refusal of the rule of parameter `name` alone (its form, then its meaning), as
// ContractRefusal gives it for the call `params`: a screen's early refusal of one field it is
// about to send ("" when the contract states no rule for it).
QString RuleRefusal(DbConnection& db, const ProcContract& contract, const QString& name, const ProcParams& params);

// The posting-day rule lives in the shell (closed days, the business date); the shell installs it.
using PostingDayRule = std::function<QString(DbConnection&, const QString& label, const QString& day)>;
void SetPostingDayRule(PostingDayRule rule);

// What a writer's amount or count held as a qint64 states it accepts: such an input cannot carry
// a non-number or a figure beyond qint64 (ParamRule::accepts).
inline const QString kTypedNumber = QStringLiteral(
    "non-numeric: the input holds a number, not a text; huge: the input holds a qint64");

// The classes of bad value the contract test sends, named as `accepts` names them.
namespace badclass {
inline const QString kNotADay = QStringLiteral("non-day");
inline const QString kDayAhead = QStringLiteral("day ahead");
inline const QString kClosedDay = QStringLiteral("closed day");
inline const QString kNegative = QStringLiteral("negative");
inline const QString kNotANumber = QStringLiteral("non-numeric");
inline const QString kHuge = QStringLiteral("huge");
inline const QString kEmpty = QStringLiteral("empty");
inline const QString kTooLong = QStringLiteral("too long");
inline const QString kUnknownCode = QStringLiteral("unknown code");
inline const QString kNoMasterRow = QStringLiteral("no master row");      // a code that names nothing
inline const QString kBeforeRange = QStringLiteral("day before range");   // one day before notBefore
inline const QString kAfterRange = QStringLiteral("day after range");     // one day after notAfter
inline const QString kOffDerived = QStringLiteral("off derived");         // one won off what it derives from
inline const QString kSmallest = QStringLiteral("smallest");              // -9223372036854775808
inline const QString kBeyondMax = QStringLiteral("beyond max");           // max + 1
inline const QString kLimitReached = QStringLiteral("limit reached");     // a ContractCheck's limit
inline const QString kStoredOrder = QStringLiteral("stored order");       // a day before the stored row's
inline const QString kMissingPart = QStringLiteral("missing part");       // a value its row needs left out
inline const QString kNothing = QStringLiteral("nothing");                // a row that records nothing (all 0)
inline const QString kWrongDigits = QStringLiteral("wrong digits");       // a code not of its fixed digits
inline const QString kNotStored = QStringLiteral("fact not stored");      // a fact one won (one letter) off the stored row
inline const QString kOtherLogin = QStringLiteral("other login");         // another employee than the session's
inline const QString kUnread = QStringLiteral("refusal unread");          // a breaking call without AERROR_MSG
}  // namespace badclass

}  // namespace zelu::db
