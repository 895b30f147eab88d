#pragma once
// The valid call of a procedure or writer, built from its contract: what the tests that call every
// registered writer by name send when only one value, or none, is to be wrong.
#include <QMap>
#include <QString>

#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"

namespace zelu::test {

// A value of the rule's kind that its form accepts; days are `today`.
inline QString ValidValue(const zelu::db::ParamRule& rule, const QString& today) {
  using zelu::db::ParamKind;
  switch (rule.kind) {
    case ParamKind::Day:
    case ParamKind::PostingDay:
      return today;
    case ParamKind::Amount:
      return QStringLiteral("1000");
    case ParamKind::Count:
      return QStringLiteral("1");
    case ParamKind::Code:
      return rule.values.isEmpty() ? QStringLiteral("1") : rule.values.first();
    case ParamKind::Text:
      return QStringLiteral("가");
  }
  return {};
}

inline bool Derives(const zelu::db::ParamRule& rule) {
  return !rule.equals.plus.isEmpty() || !rule.equals.minus.isEmpty();
}

// What a rule's parts make of the call (its Derivation).
inline qint64 Derived(const zelu::db::ParamRule& rule, const QMap<QString, QString>& args) {
  qint64 sum = 0;
  for (const QString& p : rule.equals.plus) sum += args.value(p).trimmed().toLongLong();
  for (const QString& p : rule.equals.minus) sum -= args.value(p).trimmed().toLongLong();
  return sum;
}

// The contract's valid values with `given` over them; an amount derived from others, unless
// given, is what they make.
inline QMap<QString, QString> ValidCall(const zelu::db::ProcContract& contract, const QMap<QString, QString>& given,
                                        const QString& today) {
  QMap<QString, QString> args = given;
  for (const zelu::db::ParamRule& rule : contract.params)
    if (!args.contains(rule.name)) args.insert(rule.name, ValidValue(rule, today));
  for (const zelu::db::ParamRule& rule : contract.params)
    if (Derives(rule) && !given.contains(rule.name)) args.insert(rule.name, QString::number(Derived(rule, args)));
  return args;
}

// The valid call with every fact not given read from its stored row (a fact sent must be what
// the row holds); a fact whose row is not stored keeps its valid value.
inline QMap<QString, QString> ValidCall(zelu::db::DbConnection& db, const zelu::db::ProcContract& contract,
                                        const QMap<QString, QString>& given, const QString& today) {
  QMap<QString, QString> args = ValidCall(contract, given, today);
  zelu::db::ProcParams params;
  for (auto it = args.cbegin(); it != args.cend(); ++it) params.setValue(it.key(), it.value());
  for (const zelu::db::ParamRule& rule : contract.params)
    if (!rule.fact.table.isEmpty() && !given.contains(rule.name))
      if (const auto [found, stored] = zelu::db::StoredFactValue(db, rule, params); found) args.insert(rule.name, stored);
  return args;
}

}  // namespace zelu::test
