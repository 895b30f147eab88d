#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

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
  Count,       // a whole number >= 0 that fits qint64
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
};

struct ProcContract {
  QList<ParamRule> params = {};
  QString needs = {};  // the states and order the procedure needs, checked by the procedure itself
};

// The audit parameters of every writing procedure (columns U_EMP_NO and U_IP).
inline const ParamRule kAuditEmpNo{.name = "AU_EMP_NO", .label = "작업자 사번", .kind = ParamKind::Text, .length = 20};
inline const ParamRule kAuditIp{.name = "AU_IP", .label = "작업자 IP", .kind = ParamKind::Text, .length = 40};

// The refusal for the first parameter that breaks its rule ("" when all hold); in Korean, naming
// the label: e.g. "매출일자이(가) 날짜가 아닙니다 (2016011)." Same text on both backends.
// A missing parameter counts as empty. Amounts and counts may have blanks around them (the
// procedures trim them). Throws DbError when a PostingDay rule is met and no rule is installed.
QString ContractRefusal(DbConnection& db, const ProcContract& contract, const ProcParams& params);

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
}  // namespace badclass

}  // namespace zelu::db
