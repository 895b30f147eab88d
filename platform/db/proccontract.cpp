/*
 * Checks a procedure call's parameters against its contract and gives back the first refusal in
 * Korean, or an empty text when the call holds. ContractRefusal() makes separate passes over the
 * rules: form, meaning, stored facts, and last the contract's own checks. The later passes convert
 * numbers and compare days without testing them again, so they rely on the form pass having gone
 * first. RuleRefusal() runs form and meaning for one field only. PostingDay rules call a function
 * that SetPostingDayRule() must have installed.
 */
#include "platform/db/proccontract.h"

#include <QDate>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"

namespace zelu::db {
namespace {

// A static inside the function is built on first use, so the rule can be installed from any
// start-up code whatever the order of initialisation. It is empty until then.
PostingDayRule& postingDayRule() {
  static PostingDayRule rule;
  return rule;
}

// The value as the refusal shows it: a cut of it, never pages of text.
QString shown(const QString& value) { return value.left(20); }

// Expects eight characters: "20160131" is shown as "2016-01-31".
QString shownDay(const QString& d) { return QStringLiteral("%1-%2-%3").arg(d.left(4), d.mid(4, 2), d.mid(6)); }

// An amount or a count: digits with an optional minus; the refusal when it is none or too big.
QString numberProblem(const ParamRule& rule, const QString& value) {
  const bool minus = value.startsWith(QLatin1Char('-'));
  if (!fieldcheck::IsDigits(minus ? value.mid(1) : value))
    return QStringLiteral("%1이(가) 숫자가 아닙니다 (%2).").arg(rule.label, shown(value));
  bool fits = false;
  const qint64 number = value.toLongLong(&fits);
  // The text is known to be digits here, so a failed conversion means it lies outside qint64, as
  // 9223372036854775808 does.
  if (!fits) return QStringLiteral("%1이(가) 너무 큽니다 (%2).").arg(rule.label, shown(value));
  // The number itself, not its digits without the minus: the smallest qint64 has no positive.
  if (number < 0 && !(rule.kind == ParamKind::Amount && rule.negative))
    return QStringLiteral("%1에 음수는 입력할 수 없습니다 (%2).").arg(rule.label, shown(value));
  // The limit holds on both sides: with max 100 and negatives accepted, -100 passes and -101 is
  // refused.
  if (rule.max > 0 && (number > rule.max || number < -rule.max))
    return QStringLiteral("%1이(가) 너무 큽니다 (%2).").arg(rule.label, shown(value));
  return {};
}

QString formRefusal(DbConnection& db, const ParamRule& rule, const QString& raw) {
  const bool number = rule.kind == ParamKind::Amount || rule.kind == ParamKind::Count;
  // Only numbers are trimmed. For the other kinds the value is checked as sent, so surrounding
  // blanks count towards the length.
  const QString value = number ? raw.trimmed() : raw;
  if (value.trimmed().isEmpty()) {
    if (rule.required) return QStringLiteral("%1이(가) 없습니다.").arg(rule.label);
    // A blank Text or Code still goes on to the checks below: thirty blanks are too long for a
    // length of 20, and a single blank is not in a list of values. A blank optional day or number
    // has nothing left to check.
    if (rule.kind != ParamKind::Text && rule.kind != ParamKind::Code) return {};
  }
  switch (rule.kind) {
    case ParamKind::Text:
    case ParamKind::Code:
      if (rule.length > 0 && value.size() > rule.length)
        return QStringLiteral("%1이(가) %2자를 넘습니다 (%3자).").arg(rule.label).arg(rule.length).arg(value.size());
      if (rule.kind == ParamKind::Code && !rule.values.isEmpty() && !value.isEmpty() && !rule.values.contains(value))
        return QStringLiteral("%1이(가) 처리할 수 없는 값입니다 (%2).").arg(rule.label, shown(value));
      return {};
    case ParamKind::Day:
      if (const QString problem = fieldcheck::DateProblem(rule.label, value, rule.required); !problem.isEmpty())
        return problem + QLatin1Char('.');
      return {};
    case ParamKind::PostingDay:
      // A missing rule is a set-up error and not the clerk's, so it throws; returning an empty
      // text would accept the day unchecked.
      if (!postingDayRule()) throw DbError(QStringLiteral("the posting-day rule is not installed"));
      return postingDayRule()(db, rule.label, value);
    case ParamKind::Amount:
    case ParamKind::Count:
      return numberProblem(rule, value);
  }
  return {};
}

// Days are kept as YYYYMMDD so that comparing them as text orders them by date.
QString businessDay() { return AppClock::today().toString(QStringLiteral("yyyyMMdd")); }

// A bound's day and what the refusal calls it; an empty day when the bound is not given.
std::pair<QString, QString> boundDay(const ProcContract& contract, const QString& bound, const ProcParams& params) {
  if (bound == kBusinessDay) return {businessDay(), QStringLiteral("업무일자")};
  if (bound == kDayBeforeBusinessDay)
    return {AppClock::today().addDays(-1).toString(QStringLiteral("yyyyMMdd")), QStringLiteral("업무일자 전날")};
  const QString day = params.value(bound).trimmed();
  // A bound parameter with no rule in the contract is called by its own name.
  QString label = bound;
  for (const ParamRule& r : contract.params)
    if (r.name.compare(bound, Qt::CaseInsensitive) == 0) label = r.label;
  // A bound that is no day is its own rule's refusal (or none when it has no rule): no bound here.
  if (!QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid()) return {};
  return {day, label};
}

QString masterRefusal(DbConnection& db, const ParamRule& rule, const QString& value, const ProcParams& params) {
  const MasterRow& m = rule.master;
  // Table and column names cannot be bound, so they are put into the text and must come from the
  // contract's constants. Everything that comes from the call is bound.
  QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :CODE").arg(m.table, m.column);
  QVariantMap binds{{QStringLiteral("CODE"), value}};
  if (!m.filterColumn.isEmpty()) {
    sql += QStringLiteral(" AND %1 = :FILTER").arg(m.filterColumn);
    binds.insert(QStringLiteral("FILTER"), m.filterValue);
  }
  if (!m.namedBy.isEmpty()) sql += QStringLiteral(" AND %1 IS NOT NULL AND TRIM(%1) <> ''").arg(m.namedBy);
  const QString day = m.dayParam.isEmpty() ? businessDay() : params.value(m.dayParam).trimmed();
  // When dayParam names a parameter that was left empty, the validity columns are not tested and a
  // row of any period will do.
  if ((!m.validFrom.isEmpty() || !m.validTo.isEmpty()) && !day.isEmpty()) {
    binds.insert(QStringLiteral("DAY"), day);
    // Both ends count as valid: a row from 20160101 to 20160131 is accepted on either of those
    // days.
    if (!m.validFrom.isEmpty()) sql += QStringLiteral(" AND (%1 IS NULL OR %1 <= :DAY)").arg(m.validFrom);
    if (!m.validTo.isEmpty()) sql += QStringLiteral(" AND (%1 IS NULL OR %1 >= :DAY)").arg(m.validTo);
  }
  SqlQuery q(db);
  q.run(sql, binds);
  if (q.next()) return {};
  return QStringLiteral("%1이(가) 등록되지 않은 코드입니다 (%2).").arg(rule.label, shown(value));
}

// The rules of meaning of one parameter whose form holds.
QString meaningRefusal(DbConnection& db, const ProcContract& contract, const ParamRule& rule, const ProcParams& params) {
  const QString raw = params.value(rule.name);
  const QString value = raw.trimmed();
  // An empty value has no meaning to check unless it is derived. An empty derived amount goes on
  // and counts as 0, so it passes with parts 500 minus 500 and is refused with 500 minus 300.
  if (value.isEmpty() && rule.equals.plus.isEmpty() && rule.equals.minus.isEmpty()) return {};
  // The code is looked up as sent, blanks included, not in its trimmed form.
  if (rule.kind == ParamKind::Code && !rule.master.table.isEmpty()) return masterRefusal(db, rule, raw, params);
  if (rule.kind == ParamKind::Day || rule.kind == ParamKind::PostingDay) {
    // The day on the bound itself is accepted, here and for notAfter. With notBefore 20160110, the
    // value 20160110 passes and 20160109 is refused.
    if (!rule.notBefore.isEmpty())
      if (const auto [day, label] = boundDay(contract, rule.notBefore, params); !day.isEmpty() && value < day)
        return QStringLiteral("%1(%2)이(가) %3(%4)보다 앞섭니다.").arg(rule.label, shownDay(value), label, shownDay(day));
    if (!rule.notAfter.isEmpty())
      if (const auto [day, label] = boundDay(contract, rule.notAfter, params); !day.isEmpty() && value > day)
        return QStringLiteral("%1(%2)이(가) %3(%4) 이후입니다.").arg(rule.label, shownDay(value), label, shownDay(day));
  }
  if (rule.kind == ParamKind::Amount && !(rule.equals.plus.isEmpty() && rule.equals.minus.isEmpty())) {
    // Parts that each fit qint64 may not fit summed: such a sum is refused, never wrapped.
    qint64 derived = 0;
    // The flag gathers every step, so a sum that leaves qint64 part way is refused even if a later
    // minus part would bring it back. With plus 5000 and 300 and minus 1000 the derived figure is
    // 4300.
    bool overflow = false;
    for (const QString& p : rule.equals.plus)
      overflow |= __builtin_add_overflow(derived, params.value(p).trimmed().toLongLong(), &derived);
    for (const QString& p : rule.equals.minus)
      overflow |= __builtin_sub_overflow(derived, params.value(p).trimmed().toLongLong(), &derived);
    if (overflow) return QStringLiteral("%1이(가) 너무 큽니다.").arg(rule.equals.label);
    if (value.toLongLong() != derived)
      return QStringLiteral("%1(%2)이(가) %3(%4)와(과) 다릅니다.")
          .arg(rule.label, QString::number(value.toLongLong()), rule.equals.label, QString::number(derived));
  }
  return {};
}

// A fact sent that is not what the stored row holds ("" when it is, or when it is not sent).
QString factRefusal(DbConnection& db, const ParamRule& rule, const ProcParams& params) {
  const QString value = params.value(rule.name).trimmed();
  if (rule.fact.table.isEmpty() || value.isEmpty()) return {};
  const auto [found, stored] = StoredFactValue(db, rule, params);
  // With no stored row there is nothing to compare, so an absent row is not refused here.
  if (!found) return {};
  const bool number = rule.kind == ParamKind::Amount || rule.kind == ParamKind::Count;
  // Numbers are compared by value, so "0100" equals a stored 100. Other kinds are compared as
  // text, leaving out blanks at either end.
  if (number ? value.toLongLong() == stored.trimmed().toLongLong() : value == stored.trimmed()) return {};
  return QStringLiteral("%1(%2)이(가) 저장된 값(%3)과 다릅니다. 다른 곳에서 변경되었을 수 있으니 다시 조회하십시오.")
      .arg(rule.label, shown(value), shown(stored.trimmed()));
}

bool ruleHolds(const ParamRule& rule, const ProcParams& params) {
  // Presence decides here, not content: a parameter passed with an empty value still brings the
  // rule into force.
  if (!rule.onlyWith.isEmpty() && !params.contains(rule.onlyWith)) return false;
  const QString status = params.value(rule.statusParam.isEmpty() ? QStringLiteral("AEDITSTATUS") : rule.statusParam);
  // A call without the status parameter has an empty status, so a rule limited to "1" and "2" is
  // not applied to it.
  return rule.statuses.isEmpty() || rule.statuses.contains(status);
}

}  // namespace

// Each pass covers all parameters before the next begins. A malformed last parameter is therefore
// reported before an unknown code in the first, and a derived amount is summed only after the
// forms of all parameters with rules in force are known to hold. The checks run last and can count
// on every rule above. Each check needs its refusal function set, since calling an empty
// std::function throws.
QString ContractRefusal(DbConnection& db, const ProcContract& contract, const ProcParams& params) {
  for (const ParamRule& rule : contract.params)
    if (ruleHolds(rule, params))
      if (const QString refusal = formRefusal(db, rule, params.value(rule.name)); !refusal.isEmpty()) return refusal;
  for (const ParamRule& rule : contract.params)
    if (ruleHolds(rule, params))
      if (const QString refusal = meaningRefusal(db, contract, rule, params); !refusal.isEmpty()) return refusal;
  for (const ParamRule& rule : contract.params)
    if (ruleHolds(rule, params))
      if (const QString refusal = factRefusal(db, rule, params); !refusal.isEmpty()) return refusal;
  for (const ContractCheck& check : contract.checks)
    if (const QString refusal = check.refusal(db, params); !refusal.isEmpty()) return refusal;
  return {};
}

std::pair<bool, QString> StoredFactValue(DbConnection& db, const ParamRule& rule, const ProcParams& params) {
  const StoredFact& f = rule.fact;
  if (f.table.isEmpty() || f.keys.isEmpty()) return {false, {}};
  QStringList where;
  QVariantMap binds;
  for (qsizetype i = 0; i < f.keys.size(); ++i) {
    const QString key = params.value(f.keys[i].first);
    // A blank key names no row, so the answer is "not found" without a query.
    if (key.trimmed().isEmpty()) return {false, {}};
    where << QStringLiteral("%1 = :K%2").arg(f.keys[i].second).arg(i);
    // Binds are numbered by position, so two keys give "A = :K0 AND B = :K1" and the same
    // parameter may serve two columns.
    binds.insert(QStringLiteral("K%1").arg(i), key);
  }
  if (!f.condition.isEmpty()) where << f.condition;
  SqlQuery q(db);
  // The three texts go into one arg() call, which fills all markers in a single pass; a % inside
  // the fixed condition is not taken for a marker. Only the first row is read, so the keys and
  // condition must single out one row.
  q.run(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(f.column, f.table, where.join(QStringLiteral(" AND "))), binds);
  if (!q.next()) return {false, {}};
  return {true, q.str(0)};
}

// A stated meaning wins, then a stored fact, then what the kind's own rules show. A Day with
// neither bound, an Amount with no derivation or max, and any Text stay Unstated unless the
// contract says otherwise.
Meaning MeaningOf(const ParamRule& rule) {
  if (rule.meaning != Meaning::Unstated) return rule.meaning;
  if (!rule.fact.table.isEmpty()) return Meaning::Fact;
  switch (rule.kind) {
    case ParamKind::Code:
      if (!rule.values.isEmpty() || !rule.master.table.isEmpty()) return Meaning::Code;
      break;
    case ParamKind::PostingDay:
      return Meaning::Day;
    case ParamKind::Day:
      if (!rule.notBefore.isEmpty() || !rule.notAfter.isEmpty()) return Meaning::Day;
      break;
    case ParamKind::Amount:
    case ParamKind::Count:
      if (!rule.equals.plus.isEmpty() || !rule.equals.minus.isEmpty() || rule.max > 0) return Meaning::Amount;
      break;
    case ParamKind::Text:
      break;
  }
  return Meaning::Unstated;
}

const char* MeaningName(Meaning meaning) {
  // There is no default label, so a compiler that checks enum switches can point out a new meaning
  // left unnamed. The return below the switch serves values outside the enum.
  switch (meaning) {
    case Meaning::Unstated: return "unstated";
    case Meaning::Code: return "code";
    case Meaning::Day: return "day";
    case Meaning::Amount: return "amount";
    case Meaning::Fact: return "fact";
    case Meaning::FreeText: return "free text";
    case Meaning::Key: return "key";
    case Meaning::Session: return "session";
  }
  return "unstated";
}

QString RuleRefusal(DbConnection& db, const ProcContract& contract, const QString& name, const ProcParams& params) {
  for (const ParamRule& rule : contract.params) {
    // One name may have several rules for different statuses or callers. The first that holds for
    // this call decides alone, and later ones with the same name are not tried.
    if (rule.name.compare(name, Qt::CaseInsensitive) != 0 || !ruleHolds(rule, params)) continue;
    if (const QString refusal = formRefusal(db, rule, params.value(rule.name)); !refusal.isEmpty()) return refusal;
    // Stored facts and the contract's checks are left to ContractRefusal(), so an empty text here
    // does not mean the whole call will be accepted.
    return meaningRefusal(db, contract, rule, params);
  }
  return {};
}

// The rule is shared by the whole process and replaced without a lock, so it belongs in start-up,
// before any thread checks a contract.
void SetPostingDayRule(PostingDayRule rule) { postingDayRule() = std::move(rule); }

}  // namespace zelu::db
