#include "platform/db/proccontract.h"

#include "platform/core/fieldcheck.h"
#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"

namespace zelu::db {
namespace {

PostingDayRule& postingDayRule() {
  static PostingDayRule rule;
  return rule;
}

// The value as the refusal shows it: a cut of it, never pages of text.
QString shown(const QString& value) { return value.left(20); }

// An amount or a count: digits with an optional minus; the refusal when it is none or too big.
QString numberProblem(const ParamRule& rule, const QString& value) {
  const bool minus = value.startsWith(QLatin1Char('-'));
  if (!fieldcheck::IsDigits(minus ? value.mid(1) : value))
    return QStringLiteral("%1이(가) 숫자가 아닙니다 (%2).").arg(rule.label, shown(value));
  bool fits = false;
  value.toLongLong(&fits);
  if (!fits) return QStringLiteral("%1이(가) 너무 큽니다 (%2).").arg(rule.label, shown(value));
  if (minus && value.mid(1).toLongLong() != 0 && !(rule.kind == ParamKind::Amount && rule.negative))
    return QStringLiteral("%1에 음수는 입력할 수 없습니다 (%2).").arg(rule.label, shown(value));
  return {};
}

QString ruleRefusal(DbConnection& db, const ParamRule& rule, const QString& raw) {
  const bool number = rule.kind == ParamKind::Amount || rule.kind == ParamKind::Count;
  const QString value = number ? raw.trimmed() : raw;
  if (value.trimmed().isEmpty()) {
    if (rule.required) return QStringLiteral("%1이(가) 없습니다.").arg(rule.label);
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
      if (!postingDayRule()) throw DbError(QStringLiteral("the posting-day rule is not installed"));
      return postingDayRule()(db, rule.label, value);
    case ParamKind::Amount:
    case ParamKind::Count:
      return numberProblem(rule, value);
  }
  return {};
}

}  // namespace

QString ContractRefusal(DbConnection& db, const ProcContract& contract, const ProcParams& params) {
  for (const ParamRule& rule : contract.params) {
    if (!rule.onlyWith.isEmpty() && !params.contains(rule.onlyWith)) continue;
    const QString status = params.value(rule.statusParam.isEmpty() ? QStringLiteral("AEDITSTATUS") : rule.statusParam);
    if (!rule.statuses.isEmpty() && !rule.statuses.contains(status)) continue;
    if (const QString refusal = ruleRefusal(db, rule, params.value(rule.name)); !refusal.isEmpty()) return refusal;
  }
  return {};
}

void SetPostingDayRule(PostingDayRule rule) { postingDayRule() = std::move(rule); }

}  // namespace zelu::db
