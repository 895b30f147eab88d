#include "accounting/cards/approvalsheet.h"

#include <QHash>
#include <algorithm>

#include "accounting/cards/vanapprovalsheet.h"
#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbError;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcParams;
using zelu::db::SqlQuery;

namespace {

qint64 amountOf(const ProcParams& p, const QString& name) {
  qint64 amount = 0;
  if (!VanApprovalSheet::Amount(p.value(name), &amount)) throw DbError(QStringLiteral("금액이 숫자가 아닙니다: ") + p.value(name));
  return amount;
}

// An empty key value is NULL in the table: compared with IS NULL, the others on the index.
QString keyTerm(const QString& column, const QString& value, const QString& param) {
  return value.isEmpty() ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = :") + param;
}

// A text input as it is stored: without surrounding blanks; a date as "YYYYMMDD" whatever
// form the cell gave it.
QString stored(const ProcParams& p, const char* name) { return p.value(QString::fromLatin1(name)).trimmed(); }
QString storedDate(const ProcParams& p, const char* name) { return VanApprovalSheet::DateText(p.value(QString::fromLatin1(name))); }
// A cancel time "hh:mm:ss" or "hhmmss" as "hhmmss".
QString storedTime(const ProcParams& p) { return stored(p, "ACANCEL_TIME").remove(QLatin1Char(':')); }

// The row's values as they are stored; the amount apart from its sign, which a cancellation gets
// when stored. A text the sheet's forms cannot read is given as it is, so the contract names it.
ProcParams SheetRowContractParams(const ProcParams& p) {
  ProcParams out;
  for (const char* name : {"ASTATUS", "ACANCEL_YN", "AAGREE_NO", "ACARD_NO", "ACARD_COMPANY_NAME", "AT_ID", "ATID_GUBUN"})
    out.setValue(QString::fromLatin1(name), stored(p, name));
  for (const char* name : {"AAGREE_DATE", "ACANCEL_DATE", "AIPGUM_PLANDATE", "AIPGUM_DATE", "ACOMPARE_DATE"})
    out.setValue(QString::fromLatin1(name), storedDate(p, name));
  out.setValue(QStringLiteral("ACANCEL_TIME"), storedTime(p));
  const QString amountText = p.value(QStringLiteral("AAGREE_AMT"));
  qint64 amount = 0;
  const bool cancel = stored(p, "ACANCEL_YN") == QLatin1String("N");
  out.setValue(QStringLiteral("AAGREE_AMT"), amountText.trimmed().isEmpty() || !VanApprovalSheet::Amount(amountText, &amount)
                                                 ? amountText
                                                 : QString::number(cancel ? qAbs(amount) : amount));
  out.setValue(QStringLiteral("AU_EMP_NO"), p.value(QStringLiteral("AU_EMP_NO")));
  out.setValue(QStringLiteral("AU_IP"), p.value(QStringLiteral("AU_IP")));
  return out;
}

// What tells a sheet row apart, and its place (from 1) among the sheet's rows alike in all of it.
struct SheetRow {
  QString cardNo, agreeDate, agreeNo, cancelYn, cancelDate, cancelTime;
  qint64 amount = 0;
  qint64 sheetSeq = 1;
  // A cancellation ("N") is stored with its amount negated whatever sign the sheet shows.
  explicit SheetRow(const ProcParams& p)
      : cardNo(MaskedCardNo(stored(p, "ACARD_NO"))),
        agreeDate(storedDate(p, "AAGREE_DATE")),
        agreeNo(stored(p, "AAGREE_NO")),
        cancelYn(stored(p, "ACANCEL_YN")),
        cancelDate(storedDate(p, "ACANCEL_DATE")),
        cancelTime(storedTime(p)),
        amount(amountOf(p, QStringLiteral("AAGREE_AMT"))),
        sheetSeq(qMax<qint64>(1, p.value(QStringLiteral("ASHEET_SEQ")).toLongLong())) {
    if (cancelYn == QLatin1String("N")) amount = -qAbs(amount);
  }
  // The stored row's identity without its cancel time, which alike rows may leave open.
  QString group() const {
    return QStringList{cardNo, agreeDate, agreeNo, cancelYn, cancelDate, QString::number(amount)}.join(QChar(0x1f));
  }
  // The identity with the cancel time: rows alike in it are one transaction read more than once.
  QString identity() const { return group() + QChar(0x1f) + cancelTime; }
  // Whether this row, once stored, counts as `other` is stored: a stored row without a cancel
  // time matches any time.
  bool countsAs(const SheetRow& other) const { return cancelTime.isEmpty() || cancelTime == other.cancelTime; }
};

// An empty value is NULL on both sides and counts as equal, as IS NULL does in keyTerm().
QString same(const char* column) {
  return QStringLiteral("(K.%1 = S.%1 OR (K.%1 IS NULL AND S.%1 IS NULL))").arg(QLatin1String(column));
}

// The sheet's rows of a slice on their way to KA040MS, in a temporary table created and dropped
// inside the caller's transaction (a failure rolls it away with the rest). Its text columns
// have no length, so only a row that is stored can fail on a value too long for KA040MS.
class SheetTable {
 public:
  static constexpr int kRowsPerLoad = 25;

  explicit SheetTable(zelu::db::DbConnection& db) : db_(db), many_(db), one_(db) {
    SqlQuery(db).run(QStringLiteral(
        "CREATE TEMP TABLE KAI040_SHEET (POS INTEGER PRIMARY KEY, AGREE_DATE VARCHAR, AGREE_NO VARCHAR, CARD_NO VARCHAR, "
        "AGREE_AMT BIGINT, CANCEL_YN VARCHAR, CANCEL_DATE VARCHAR, CANCEL_TIME VARCHAR, CARD_COMPANY_NAME VARCHAR, "
        "T_ID VARCHAR, IPGUM_PLANDATE VARCHAR, IPGUM_DATE VARCHAR, TID_GUBUN VARCHAR, COMPARE_DATE VARCHAR, "
        "EMP_NO VARCHAR, AT TIMESTAMP, IP VARCHAR)"));
    many_.prepare(loadSql(kRowsPerLoad));
    one_.prepare(loadSql(1));
  }
  void drop() { SqlQuery(db_).run(QStringLiteral("DROP TABLE KAI040_SHEET")); }

  // Loads the slice, in statements of kRowsPerLoad rows prepared once.
  void load(std::span<ProcParams> slice, const std::vector<SheetRow>& rows, const QDateTime& now) {
    size_t i = 0;
    for (; i + kRowsPerLoad <= rows.size(); i += kRowsPerLoad) {
      for (int k = 0; k < kRowsPerLoad; ++k) bindRow(many_, k, i + k, slice[i + k], rows[i + k], now);
      many_.execOrThrow();
    }
    for (; i < rows.size(); ++i) {
      bindRow(one_, 0, i, slice[i], rows[i], now);
      one_.execOrThrow();
    }
  }

  // The stored rows alike each loaded row, where there are any: one statement on the approval
  // index; a row without approval date or number alone.
  std::vector<qint64> heldCounts(const std::vector<SheetRow>& rows) {
    std::vector<qint64> held(rows.size(), 0);
    SqlQuery q(db_);
    q.run(QStringLiteral(
              "SELECT POS, HELD FROM (SELECT S.POS, (SELECT COUNT(*) FROM KA040MS K WHERE K.AGREE_DATE = S.AGREE_DATE "
              "AND K.AGREE_NO = S.AGREE_NO AND %1 AND %2 AND %3 AND K.SHEET_AMT = S.AGREE_AMT "
              "AND (K.CANCEL_TIME IS NULL OR K.CANCEL_TIME = S.CANCEL_TIME)) AS HELD FROM KAI040_SHEET S "
              "WHERE S.AGREE_DATE IS NOT NULL AND S.AGREE_NO IS NOT NULL) X WHERE HELD > 0")
              .arg(same("CARD_NO"), same("CANCEL_YN"), same("CANCEL_DATE")));
    while (q.next()) held[q.value(0).toLongLong()] = q.value(1).toLongLong();
    for (size_t i = 0; i < rows.size(); ++i) {
      const SheetRow& r = rows[i];
      if (!r.agreeDate.isEmpty() && !r.agreeNo.isEmpty()) continue;
      const QVariantMap v{{QStringLiteral("AGREE_DATE"), r.agreeDate}, {QStringLiteral("AGREE_NO"), r.agreeNo},
                          {QStringLiteral("CARD_NO"), r.cardNo},       {QStringLiteral("CANCEL_YN"), r.cancelYn},
                          {QStringLiteral("CANCEL_DATE"), r.cancelDate}, {QStringLiteral("CANCEL_TIME"), r.cancelTime},
                          {QStringLiteral("AGREE_AMT"), r.amount}};
      q.run(QStringLiteral("SELECT COUNT(*) FROM KA040MS WHERE %1 AND %2 AND %3 AND %4 AND %5 AND SHEET_AMT = :AGREE_AMT "
                           "AND (CANCEL_TIME IS NULL OR %6)")
                .arg(keyTerm(QStringLiteral("AGREE_DATE"), r.agreeDate, QStringLiteral("AGREE_DATE")),
                     keyTerm(QStringLiteral("AGREE_NO"), r.agreeNo, QStringLiteral("AGREE_NO")),
                     keyTerm(QStringLiteral("CARD_NO"), r.cardNo, QStringLiteral("CARD_NO")),
                     keyTerm(QStringLiteral("CANCEL_YN"), r.cancelYn, QStringLiteral("CANCEL_YN")),
                     keyTerm(QStringLiteral("CANCEL_DATE"), r.cancelDate, QStringLiteral("CANCEL_DATE")),
                     keyTerm(QStringLiteral("CANCEL_TIME"), r.cancelTime, QStringLiteral("CANCEL_TIME"))),
            v);
      held[i] = q.next() ? q.value(0).toLongLong() : 0;
    }
    return held;
  }

  // Stores the loaded rows but those skipped (ascending positions) in their order, and empties
  // the table for the next slice.
  void store(const std::vector<int>& skipped) {
    SqlQuery q(db_);
    q.prepare(QStringLiteral("DELETE FROM KAI040_SHEET WHERE POS BETWEEN :F AND :T"));
    for (size_t i = 0; i < skipped.size();) {
      size_t j = i;
      while (j + 1 < skipped.size() && skipped[j + 1] == skipped[j] + 1) ++j;
      q.bind(QStringLiteral("F"), skipped[i]);
      q.bind(QStringLiteral("T"), skipped[j]);
      q.execOrThrow();
      i = j + 1;
    }
    q.run(QStringLiteral(R"(
INSERT INTO KA040MS (AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, SHEET_AMT, CANCEL_YN, CANCEL_DATE, CANCEL_TIME, CARD_COMPANY_NAME,
                     CARD_COMPANY_CODE, T_ID, IPGUM_PLANDATE, IPGUM_DATE, TID_GUBUN, COMPARE_DATE,
                     I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
SELECT AGREE_DATE, AGREE_NO, CARD_NO, AGREE_AMT, AGREE_AMT, CANCEL_YN, CANCEL_DATE, CANCEL_TIME, CARD_COMPANY_NAME,
       (SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Z0021' AND DETAIL_NAME = S.CARD_COMPANY_NAME),
       T_ID, IPGUM_PLANDATE, IPGUM_DATE, TID_GUBUN, COMPARE_DATE, EMP_NO, AT, IP, EMP_NO, AT, IP
  FROM KAI040_SHEET S ORDER BY POS)"));
    q.run(QStringLiteral("DELETE FROM KAI040_SHEET"));
  }

 private:
  static QString loadSql(int rows) {
    QStringList values;
    for (int k = 0; k < rows; ++k)
      values << QStringLiteral(
                    "(:P%1, :AGREE_DATE%1, :AGREE_NO%1, :CARD_NO%1, :AGREE_AMT%1, :CANCEL_YN%1, :CANCEL_DATE%1, "
                    ":CANCEL_TIME%1, :CARD_COMPANY_NAME%1, :T_ID%1, :IPGUM_PLANDATE%1, :IPGUM_DATE%1, :TID_GUBUN%1, "
                    ":COMPARE_DATE%1, :EMP_NO%1, :AT, :IP%1)")
                    .arg(k);
    return QStringLiteral("INSERT INTO KAI040_SHEET VALUES ") + values.join(QStringLiteral(", "));
  }
  static void bindRow(SqlQuery& q, int k, size_t pos, const ProcParams& p, const SheetRow& r, const QDateTime& now) {
    const QString n = QString::number(k);
    q.bind(QStringLiteral("P") + n, static_cast<qint64>(pos));
    q.bind(QStringLiteral("AGREE_DATE") + n, r.agreeDate);
    q.bind(QStringLiteral("AGREE_NO") + n, r.agreeNo);
    q.bind(QStringLiteral("CARD_NO") + n, r.cardNo);
    q.bind(QStringLiteral("AGREE_AMT") + n, r.amount);
    q.bind(QStringLiteral("CANCEL_YN") + n, r.cancelYn);
    q.bind(QStringLiteral("CANCEL_DATE") + n, r.cancelDate);
    q.bind(QStringLiteral("CANCEL_TIME") + n, r.cancelTime);
    for (const char* column : {"CARD_COMPANY_NAME", "T_ID", "TID_GUBUN"})
      q.bind(QString::fromLatin1(column) + n, p.value(QStringLiteral("A") + QString::fromLatin1(column)).trimmed());
    for (const char* column : {"IPGUM_PLANDATE", "IPGUM_DATE"})
      q.bind(QString::fromLatin1(column) + n, VanApprovalSheet::DateText(p.value(QStringLiteral("A") + QString::fromLatin1(column))));
    // A sheet row is stored unmatched: the comparison gives it its day, whatever the call sends.
    q.bind(QStringLiteral("COMPARE_DATE") + n, QString());
    q.bind(QStringLiteral("EMP_NO") + n, p.value(QStringLiteral("AU_EMP_NO")));
    q.bind(QStringLiteral("IP") + n, p.value(QStringLiteral("AU_IP")));
    q.bind(QStringLiteral("AT"), QVariant(now));
  }

  zelu::db::DbConnection& db_;
  SqlQuery many_;
  SqlQuery one_;
};

// A sheet row is one network transaction: its card, approval date and number, kind, amount and
// cancel date and time, and its place (ASHEET_SEQ, from 1) among the sheet's rows alike in all
// of these. It is stored unless that many alike rows are stored already, so a sheet read again
// adds nothing and two equal partial cancellations of one approval stay two. The stored amount
// compared is the sheet's (SHEET_AMT), which a manual match's split keeps. Rows stored before
// the cancel time was kept match any time.
//
// The stored rows alike each row of a slice are counted in one statement, then the rows of
// the same slice stored before it are added in memory by the same rule, as if each row had
// been counted just before it was stored; the rows to store are written in one statement.
void saveSheetSlice(zelu::db::DbConnection& db, SheetTable& table, std::span<ProcParams> slice) {
  std::vector<SheetRow> rows;
  rows.reserve(slice.size());
  for (ProcParams& p : slice) {
    zelu::db::RequireContract(db, kApprovalSheetRowContract, SheetRowContractParams(p));
    if (const QString problem = ApprovalSheetRowProblem(p); !problem.isEmpty()) throw DbError(problem + QLatin1Char('.'));
    rows.emplace_back(p);
  }
  table.load(slice, rows, zelu::AppClock::now());
  const std::vector<qint64> held = table.heldCounts(rows);
  QHash<QString, std::vector<const SheetRow*>> storedHere;
  std::vector<int> skipped;
  for (size_t i = 0; i < rows.size(); ++i) {
    const SheetRow& r = rows[i];
    std::vector<const SheetRow*>& alike = storedHere[r.group()];
    const qint64 count = held[i] + std::count_if(alike.begin(), alike.end(), [&](const SheetRow* s) { return s->countsAs(r); });
    const bool store = count < r.sheetSeq;
    slice[i].setValue(QStringLiteral("AINSERTED"), store ? QStringLiteral("1") : QStringLiteral("0"));
    if (store)
      alike.push_back(&r);
    else
      skipped.push_back(static_cast<int>(i));
  }
  table.store(skipped);
}

}  // namespace

// A sheet row as stored: the texts trimmed, the dates in "YYYYMMDD" whatever form the sheet
// gave, the amount apart from its sign. Beyond it the row check holds: an amount of zero, an
// approval's below zero, control characters.
const zelu::db::ProcContract kApprovalSheetRowContract = [] {
  zelu::db::ProcContract c{
    .params = {{.name = "ASTATUS", .label = "처리구분", .kind = ParamKind::Code, .required = true, .values = {"I"}},
               {.name = "ACANCEL_YN", .label = "구분", .kind = ParamKind::Code, .required = true, .values = {"Y", "N"}},
               {.name = "AAGREE_AMT", .label = "승인금액", .kind = ParamKind::Amount, .required = true, .meaning = Meaning::Amount,
                .why = "the sheet's amount: not 0, an approval's not below 0 (the row check)"},
               // The comparison reads approvals by their date and number: a row without them is
               // never compared or listed.
               {.name = "AAGREE_DATE", .label = "거래일자", .kind = ParamKind::Day, .required = true, .meaning = Meaning::Day,
                .why = "the sheet's transaction day: any calendar day"},
               {.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20, .required = true,
                .meaning = Meaning::Code, .why = "the approval number as the sheet gives it"},
               {.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Text, .length = 400, .meaning = Meaning::FreeText,
                .why = "the card number as the sheet prints it (masked)"},
               {.name = "ACANCEL_DATE", .label = "취소일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
                .why = "the sheet's cancel day: any calendar day"},
               {.name = "ACANCEL_TIME", .label = "취소시각", .kind = ParamKind::Code, .length = 6, .meaning = Meaning::Code,
                .why = "the sheet's cancel time hhmmss"},
               {.name = "ACARD_COMPANY_NAME", .label = "매입사", .kind = ParamKind::Text, .length = 100, .meaning = Meaning::FreeText,
                .why = "the acquirer's name as the sheet gives it (its code is looked up in list Z0021)"},
               {.name = "AT_ID", .label = "단말기", .kind = ParamKind::Text, .length = 20, .meaning = Meaning::FreeText,
                .why = "the terminal id as the sheet gives it"},
               {.name = "AIPGUM_PLANDATE", .label = "입금예정일", .kind = ParamKind::Day, .meaning = Meaning::Day,
                .why = "the sheet's planned deposit day: any calendar day"},
               {.name = "AIPGUM_DATE", .label = "실입금일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
                .why = "the sheet's deposit day: any calendar day"},
               {.name = "ACOMPARE_DATE", .label = "비교일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
                .why = "not taken: a sheet row is stored unmatched, without a comparison day (the screen passes none)"},
               {.name = "ATID_GUBUN", .label = "일반단말기여부", .kind = ParamKind::Text, .length = 1, .meaning = Meaning::FreeText,
                .why = "the terminal kind as the sheet gives it"},
               zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "a row of the network's sheet: an amount other than zero, an approval's not below zero; stored "
             "unless as many rows alike are stored already"};
  // The sheet's cells as the clerk loaded and edited them in the grid.
  for (zelu::db::ParamRule& r : c.params)
    if (r.meaning != Meaning::Session && r.name != QLatin1String("ASTATUS") && r.name != QLatin1String("ACOMPARE_DATE"))
      r.field = QStringLiteral("KAI041 rgrGrid");
  return c;
}();

QString MaskedCardNo(const QString& cardNo) {
  QString digits = cardNo;
  digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
  if (digits.size() < 13 || digits.size() > 19 || !zelu::fieldcheck::IsDigits(digits)) return cardNo;
  return digits.left(6) + QString(digits.size() - 10, QLatin1Char('*')) + digits.right(4);
}

QString ApprovalSheetRowProblem(const ProcParams& p) {
  using namespace zelu::fieldcheck;
  const QString kind = stored(p, "ACANCEL_YN");
  if (kind != QLatin1String("Y") && kind != QLatin1String("N")) return QStringLiteral("구분이 \"승인\"이나 \"취소\"가 아닙니다");
  if (p.value(QStringLiteral("AAGREE_AMT")).trimmed().isEmpty()) return QStringLiteral("승인금액이 없습니다");
  // A row without its approval number or date could never be matched to a sale.
  if (stored(p, "AAGREE_NO").isEmpty()) return QStringLiteral("승인번호가 없습니다");
  if (stored(p, "AAGREE_DATE").isEmpty()) return QStringLiteral("거래일자가 없습니다");
  qint64 amount = 0;
  if (!VanApprovalSheet::Amount(p.value(QStringLiteral("AAGREE_AMT")), &amount)) return QStringLiteral("승인금액이 숫자가 아닙니다");
  // A cancellation is stored negative whatever its sign; an approval below zero or a row of
  // nothing is no transaction of the network.
  if (amount == 0) return QStringLiteral("승인금액이 0입니다");
  if (kind == QLatin1String("Y") && amount < 0) return QStringLiteral("승인의 승인금액이 음수입니다");
  // The texts against their columns of KA040MS, the dates against the calendar.
  enum Kind { Text, Date, Time };
  const struct {
    const char* param;
    const char* label;
    Kind kind;
    int length;
  } columns[] = {{"ACARD_NO", "카드번호", Text, 400},        {"AAGREE_DATE", "거래일자", Date, 8},
                 {"AAGREE_NO", "승인번호", Text, 20},        {"ACANCEL_DATE", "취소일자", Date, 8},
                 {"ACANCEL_TIME", "취소시각", Time, 6},      {"ACARD_COMPANY_NAME", "매입사", Text, 100},
                 {"AT_ID", "단말기", Text, 20},              {"AIPGUM_PLANDATE", "입금예정일", Date, 8},
                 {"AIPGUM_DATE", "실입금일자", Date, 8},     {"ACOMPARE_DATE", "비교일자", Date, 8},
                 {"ATID_GUBUN", "일반단말기여부", Text, 1}};
  for (const auto& c : columns) {
    const QString label = QString::fromUtf8(c.label);
    const QString problem = c.kind == Date ? DateProblem(label, storedDate(p, c.param), false)
                                           : TextProblem(label, c.kind == Time ? storedTime(p) : stored(p, c.param), c.length);
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

void NumberAlikeSheetRows(std::span<ProcParams> rows) {
  QHash<QString, int> alike;
  for (ProcParams& p : rows) p.setValue(QStringLiteral("ASHEET_SEQ"), QString::number(++alike[SheetRow(p).identity()]));
}

void SaveApprovalSheetRows(zelu::db::DbConnection& db, std::span<ProcParams> rows,
                           const std::function<void(int, int)>& progress) {
  // The rows carry the session's login, whoever calls.
  for (ProcParams& row : rows) zelu::db::StampSession(kApprovalSheetRowContract, row);
  // The rows alike are counted and the new ones stored under the table's lock: two desks loading
  // one sheet at once store its rows once.
  zelu::db::LockInOrder(db, {{}, {QStringLiteral("KA040MS")}});
  constexpr size_t kSlice = 1000;
  const int total = static_cast<int>(rows.size());
  SheetTable table(db);
  for (size_t done = 0; done < rows.size();) {
    const size_t n = std::min(kSlice, rows.size() - done);
    saveSheetSlice(db, table, rows.subspan(done, n));
    done += n;
    if (progress) progress(static_cast<int>(done), total);
  }
  table.drop();
}
