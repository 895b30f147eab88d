/*
 * Builds the SQL CASE expressions and small lookups by which the Korean texts of a web application
 * become ledger codes. The SQL functions run nothing: they return text that a caller splices into
 * its own statement, so the row alias there has to match. Those without a parameter are fixed to
 * alias A, the others put the given alias before each column. Literals are compared exactly, and a
 * text that matches none ends in the ELSE code, or in NULL where the CASE has no ELSE.
 */
#include "seasonticket/desk/currentledger/webapplication.h"

namespace webreception {

QString MemberClassCodeSql() {
  return QStringLiteral(
      "CASE A.FISMEMBER WHEN '정회원' THEN '10' WHEN '창립회원' THEN '20' WHEN '일반' THEN '60' "
      "WHEN '대학(원)생' THEN '60' WHEN '타사시즌권' THEN '60' END");
}

// A "무료소인" is split by the start of the member number: 00123 gives 41, 12300 gives 91, and a NULL
// number also ends in 91 because the comparison is not true.
QString MemberKindCodeSql() {
  return QStringLiteral(
      "CASE A.FMEM_GU WHEN '정회원' THEN '10' WHEN '창립회원' THEN '20' WHEN '일반' THEN '60' "
      "WHEN '대학생' THEN '81' WHEN '타사시즌권' THEN '82' WHEN '시니어' THEN '85' WHEN '청소년' THEN '88' "
      "WHEN '무료소인' THEN CASE WHEN SUBSTR(A.FMEMBERNO, 1, 2) = '00' THEN '41' ELSE '91' END END");
}

QString TicketKindCodeSql() {
  return QStringLiteral(
      "CASE A.SEASON_KIND WHEN '통합권I' THEN '10' WHEN '통합권II' THEN '11' WHEN '패밀리통합권I' THEN '50' "
      "WHEN '패밀리통합권II' THEN '51' WHEN '젤린통합권I' THEN '60' WHEN '젤린통합권II' THEN '61' "
      "WHEN '젤린패밀리통합권I' THEN '70' WHEN '젤린패밀리통합권II' THEN '71' ELSE '99' END");
}

QString SexCodeSql() {
  return QStringLiteral(
      "CASE SUBSTR(A.JUMIN2, 1, 1) WHEN '1' THEN '1' WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '4' THEN '2' END");
}

QString AcceptMethodCodeSql() {
  return QStringLiteral("CASE A.RECEIPT_KIND WHEN '현장' THEN '11' WHEN '택배' THEN '01' ELSE '00' END");
}

namespace {
// "A" becomes "A.", while an empty alias adds no dot, which would break the SQL.
QString qualified(const QString& row) { return row.isEmpty() ? QString() : row + QLatin1Char('.'); }
}  // namespace

QString AgeGroupCodeSql(const QString& row) {
  return QStringLiteral("CASE %1DAESO_KIND WHEN '대인' THEN '1' WHEN '소인' THEN '2' ELSE '0' END").arg(qualified(row));
}

QString EarlierAcceptMethodCodeSql(const QString& row) {
  return QStringLiteral("CASE %1RECEIPT_KIND WHEN '현장' THEN '03' WHEN '택배' THEN '33' ELSE '00' END").arg(qualified(row));
}

QString EarlierIssueKindCodeSql(const QString& row) {
  return QStringLiteral("CASE WHEN %1FMEM_GU = '일반' THEN '2' ELSE '1' END").arg(qualified(row));
}

QString EarlierTicketKindCodeSql(const QString& row) {
  return QStringLiteral(
             "CASE %1SEASON_KIND WHEN '통합' THEN '1' WHEN '주중' THEN '2' WHEN '야심' THEN '3' "
             "WHEN '패밀리통합' THEN '11' WHEN '3대가족' THEN '12' ELSE '99' END")
      .arg(qualified(row));
}

QString EarlierIdentificationSql(const QString& row) {
  return QStringLiteral("REPLACE(FN_ZA010MS_04(%1FJUMINNO), '-', '')").arg(qualified(row));
}

// The hyphen is already stripped by the inner expression, so position 7, counted from 1, is the
// sex digit.
QString EarlierSexCodeSql(const QString& row) {
  return QStringLiteral("CASE SUBSTR(%1, 7, 1) WHEN '1' THEN '1' WHEN '3' THEN '1' WHEN '2' THEN '2' WHEN '4' THEN '2' END")
      .arg(EarlierIdentificationSql(row));
}

// Index 6 is the seventh digit: "123456-3" becomes "1234563" and yields "1". Anything shorter
// leaves a null character that matches neither test.
QString SexOfIdentification(const QString& clear) {
  const QString digits = QString(clear).remove(QLatin1Char('-'));
  const QChar digit = digits.size() > 6 ? digits[6] : QChar();
  if (digit == QLatin1Char('1') || digit == QLatin1Char('3')) return QStringLiteral("1");
  if (digit == QLatin1Char('2') || digit == QLatin1Char('4')) return QStringLiteral("2");
  return {};
}

// The outer parentheses keep the OR together when a caller puts AND or NOT beside it.
QString ReceivedSql() {
  return QStringLiteral(
      "(EXISTS (SELECT 1 FROM KG220MS RECEIVED WHERE RECEIVED.AFRESERVENO = A.FRESERVENO) "
      "OR EXISTS (SELECT 1 FROM KG010MS DEPOSITED WHERE DEPOSITED.AFRESERVENO = A.FRESERVENO))");
}

// "Cancel" leaves the method empty, so cancelled applications of any method are selected.
PaymentFilter PaymentFilterFor(const QString& choice) {
  if (choice == QLatin1String("Bank")) return {QStringLiteral("Bank"), QStringLiteral("Y")};
  if (choice == QLatin1String("Cancel")) return {QString(), QStringLiteral("C")};
  if (choice == QLatin1String("Card")) return {QStringLiteral("Card"), QStringLiteral("Y")};
  if (choice == QLatin1String("NoBank")) return {QStringLiteral("NoBank"), QStringLiteral("N")};
  return {QString(), QStringLiteral("Y")};  // "전 체": paid applications of any method
}

QString PayCodeOf(const QString& method) {
  if (method == QLatin1String("Bank")) return QStringLiteral("110");
  if (method == QLatin1String("NoBank")) return QStringLiteral("115");
  if (method == QLatin1String("Card")) return QStringLiteral("120");
  return {};
}

// "NoBank" is refused here although PayCodeOf has a code for it.
QString WebDepositMethodRefusal(const QString& method) {
  if (method == QLatin1String("Bank") || method == QLatin1String("Card")) return {};
  return QStringLiteral("입금방법이 Bank, Card인 신청만 접수처리할 수 있습니다.  입금방법:") + method;
}

}  // namespace webreception
