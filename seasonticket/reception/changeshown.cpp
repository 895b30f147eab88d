// The reception as a screen read it for editing, and the checks every change makes against it
// inside its transaction: the row was shown whole, and still holds what was read in the columns
// the change writes.
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/changesql.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace changecode {

namespace {

// The reception row's columns a change writes, or copies into a reversing row.
const QStringList& masterColumns() {
  // RF_NUMBER is not listed and PICTURE is added apart in ShownFrom. RequireShownRow throws
  // DbError for a column missing from the shown row, so a change that starts writing another
  // column needs that column here too.
  static const QStringList columns = {
      "ACCEPT_NO",       "USE_YN",          "GROUP_NO",       "ACCEPT_DATE",     "MEMBER_NO",
      "APPLICANT_NAME",  "ID_NO",           "TEL_NO",         "EMAIL",           "ZIP_CODE",
      "ADDRESS1",        "ADDRESS2",        "DAESO_GUBUN",    "CHASU",           "MEM_GUBUN",
      "RATE_GUBUN",      "APP_GUBUN",       "ACCEPT_GUBUN",   "ISSUE_GUBUN",     "FREE_GUBUN",
      "SEASON_UNIT_AMT", "SEASON_SALE_AMT", "SEASON_TICKET_NO", "YEAR_CHASU",    "D_NAME",
      "SEX",             "AFRESERVENO",     "INTERNET_YN",    "REMARKS",         "ORG_ACCEPT_NO",
      "NOTICE2",         "NOTICE3",         "AREA_CODE",      "AREA_NAME",       "AGE",
      "ORG_SEASON_TICKET_NO", "SIGN_NOSIGN", "BLOOD_ACCEPT_DATE", "BLOOD_PRINT_YN", "BLOOD_REMARKS",
      "EQUIPMENT",       "FAMILY_NAME",     "COMPANY_NAME",   "COMPANY_NO",      "COMPANY_PERSON1",
      "COMPANY_PERSON2"};
  return columns;
}

// The shown payment line: its key and the cash-receipt columns code 10 writes.
const QStringList& lineColumns() {
  // PAY_CODE and PAY_SEQ must stay in the list: lineShown takes a line as shown only when both
  // were read, and lineKey finds the row by them.
  static const QStringList columns = {"PAY_CODE", "PAY_SEQ", "SALE_YN", "TAX_GUBUN", "TAX_PHONE", "TAX_COM_GUBUN"};
  return columns;
}

const QString kPicture = QStringLiteral("PICTURE");

// USE_YN is part of the key, so a row that has since moved to another state is not matched by it.
// ReadStoredFacts binds the same map, but there USE_YN only steers the sort.
QVariantMap masterKey(const ChangeInput& in) {
  return {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
          {QStringLiteral("ACCEPT_NO"), PaddedAcceptNo(in.acceptNo)},
          {QStringLiteral("USE_YN"), in.rowUseYn}};
}

// Tests that the two key cells were read, not that they hold a value; a null cell still counts as
// present.
bool lineShown(const ChangeInput& in) {
  return in.shown.line.contains(QStringLiteral("PAY_CODE")) && in.shown.line.contains(QStringLiteral("PAY_SEQ"));
}

// Meaningful only after lineShown is true: otherwise PAY_CODE and PAY_SEQ come out as invalid
// variants. The state comes from rowSaleYn, not from the SALE_YN cell of the shown line.
QVariantMap lineKey(const ChangeInput& in) {
  return {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
          {QStringLiteral("ACCEPT_NO"), PaddedAcceptNo(in.acceptNo)},
          {QStringLiteral("SALE_YN"), in.rowSaleYn},
          {QStringLiteral("PAY_CODE"), in.shown.line.value(QStringLiteral("PAY_CODE"))},
          {QStringLiteral("PAY_SEQ"), in.shown.line.value(QStringLiteral("PAY_SEQ"))}};
}

// The shown line's read values of those columns it has.
QVariantMap lineValues(const ChangeInput& in, const QStringList& columns) {
  QVariantMap values;
  // A column that was not read is skipped here, whereas RequireShownRow treats the same case on
  // the reception row as an error.
  for (const QString& c : columns)
    if (in.shown.line.contains(c)) values.insert(c, in.shown.line.value(c));
  return values;
}

}  // namespace

// Lays the values just written over the remembered ones, so the next change is checked against
// them. Columns absent from the argument keep their earlier value: with only REMARKS written,
// ACCEPT_NO stays as first read.
void ShownReception::remember(const ShownReception& written) {
  for (auto it = written.master.cbegin(); it != written.master.cend(); ++it) master.insert(it.key(), it.value());
  for (auto it = written.line.cbegin(); it != written.line.cend(); ++it) line.insert(it.key(), it.value());
}

// Builds the shown reception from any source of cells. No value from the callback means the source
// lacks the column, which is then left out; a null variant means the column was read as null, and
// is kept.
ShownReception ShownFrom(const StoredCells& stored, const QVariant& photo) {
  ShownReception shown;
  for (const QString& c : masterColumns())
    if (const std::optional<QVariant> v = stored(c)) shown.master.insert(c, *v);
  for (const QString& c : lineColumns())
    if (const std::optional<QVariant> v = stored(c)) shown.line.insert(c, *v);
  // Must come before the picture is inserted, since after that the master map could no longer be
  // empty. Line cells found without a master cell are dropped as well.
  if (shown.master.isEmpty()) return {};
  shown.master.insert(kPicture, photo);
  return shown;
}

ShownReception ReadShown(DbConnection& db, TablePair tables, const ChangeInput& in) {
  // Takes only the first row of the sorted result, so the ORDER BY decides which row is shown.
  // With no row the map stays empty.
  const auto read = [&](const QString& sql, const QString& state, QVariantMap& values) {
    SqlQuery q(db);
    q.run(OnTables(sql, tables), {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
                                  {QStringLiteral("ACCEPT_NO"), PaddedAcceptNo(in.acceptNo)},
                                  {QStringLiteral("STATE"), state}});
    if (!q.next()) return;
    for (const QString& name : q.fieldNames()) values.insert(name, q.value(name));
  };
  QVariantMap line, master;
  // Lines in the shown sale state sort first, then the lowest PAY_CODE and PAY_SEQ. If no line has
  // that state, a line in another state is taken instead.
  read(QStringLiteral("SELECT * FROM {LINES} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                      "ORDER BY CASE WHEN SALE_YN = :STATE THEN 0 ELSE 1 END, PAY_CODE, PAY_SEQ"),
       in.rowSaleYn, line);
  // The state only sorts and does not filter: with rowUseYn Y and rows N and Y, the Y row is read;
  // with only an N row, that one is.
  read(QStringLiteral("SELECT * FROM {MASTER} WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                      "ORDER BY CASE WHEN USE_YN = :STATE THEN 0 ELSE 1 END, USE_YN"),
       in.rowUseYn, master);
  if (master.isEmpty()) return {};
  // The master cells go in second, so for a name both tables have, such as ACCEPT_NO, the master's
  // value wins.
  QVariantMap cells = line;
  for (auto it = master.cbegin(); it != master.cend(); ++it) cells.insert(it.key(), it.value());
  return ShownFrom(
      [&cells](const QString& column) -> std::optional<QVariant> {
        // Asks contains first, because value() alone would give an invalid variant for an absent
        // column and ShownFrom would record it as read.
        if (!cells.contains(column)) return std::nullopt;
        return cells.value(column);
      },
      master.value(QStringLiteral("PICTURE")));
}

bool ShownWhole(const ChangeInput& in) {
  return !in.shown.isEmpty() && in.shown.master.contains(QStringLiteral("ACCEPT_NO")) &&
         zelu::db::SameStoredValue(in.shown.master.value(QStringLiteral("ACCEPT_NO")), PaddedAcceptNo(in.acceptNo));
}

// Works from the values in in.shown, not from the edited fields, so it detects a change made by
// someone else since the screen read the row.
void RequireShownRow(DbConnection& db, TablePair tables, const ChangeInput& in, const QStringList& columns) {
  zelu::db::ReadRow read{MasterTable(tables), masterKey(in), {}};
  for (const QString& c : columns) {
    // A column the screen never read cannot be checked: a fault of the screen, not of the input.
    if (!in.shown.master.contains(c))
      throw zelu::db::DbError(QStringLiteral("change code: column %1 of the reception was not read").arg(c));
    read.values.insert(c, in.shown.master.value(c));
  }
  zelu::db::RequireUnchanged(db, read, kMsgRowUnchanged);
}

// Columns of the line that were not read are left out of the comparison rather than refused.
void RequireShownLine(DbConnection& db, TablePair tables, const ChangeInput& in, const QStringList& columns) {
  if (!lineShown(in)) return;
  zelu::db::RequireUnchanged(db, {LineTable(tables), lineKey(in), lineValues(in, columns)}, kMsgRowUnchanged);
}

// Rereads through the same keys as the checks. The result holds just the written columns, which is
// the form remember merges.
ShownReception ReadBackShown(DbConnection& db, TablePair tables, const ChangeInput& in, const QStringList& columns,
                             const QStringList& lineWritten) {
  ShownReception written;
  written.master = zelu::db::ReadStoredValues(db, MasterTable(tables), masterKey(in), columns);
  if (lineShown(in)) {
    // Narrows the written columns to those the screen had read, so the reread adds no line column
    // it never showed.
    const QStringList read = lineValues(in, lineWritten).keys();
    written.line = zelu::db::ReadStoredValues(db, LineTable(tables), lineKey(in), read);
  }
  return written;
}

}  // namespace changecode

namespace changecode {

// The WHERE clause has no state, so a number whose row changed state still yields facts. When no
// row exists, found stays false with empty texts and zero amounts.
StoredFacts ReadStoredFacts(DbConnection& db, TablePair tables, const ChangeInput& in) {
  SqlQuery q(db);
  q.run(OnTables(QStringLiteral("SELECT SEASON_TICKET_NO, RF_NUMBER, CHASU, INTERNET_YN, AFRESERVENO, ACCEPT_DATE, "
                                "SEASON_UNIT_AMT, SEASON_SALE_AMT FROM {MASTER} "
                                "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO "
                                "ORDER BY CASE WHEN USE_YN = :USE_YN THEN 0 ELSE 1 END, USE_YN"),
                 tables),
        masterKey(in));
  StoredFacts facts;
  if (!q.next()) return facts;
  facts.found = true;
  facts.ticketNo = q.str(QStringLiteral("SEASON_TICKET_NO"));
  facts.rfNumber = q.str(QStringLiteral("RF_NUMBER"));
  facts.chasu = q.str(QStringLiteral("CHASU"));
  facts.internetYn = q.str(QStringLiteral("INTERNET_YN"));
  facts.internetNo = q.str(QStringLiteral("AFRESERVENO"));
  facts.acceptDate = q.str(QStringLiteral("ACCEPT_DATE"));
  facts.unitAmt = q.int64(QStringLiteral("SEASON_UNIT_AMT"));
  facts.saleAmt = q.int64(QStringLiteral("SEASON_SALE_AMT"));
  return facts;
}

// Each scope adds to the one before: Card compares ticket and card, InPlace adds the phase,
// Cancellation adds amounts and internet fields.
QString FactRefusal(const StoredFacts& stored, const ChangeInput& in, FactScope scope) {
  const bool phase = scope != FactScope::Card;
  const bool cancellation = scope == FactScope::Cancellation;
  // Trims both sides, so blanks padding a stored value do not count as a change.
  const auto differs = [](const QString& handed, const QString& kept) { return handed.trimmed() != kept.trimmed(); };
  const struct {
    bool differs;
    const char* label;
  } facts[] = {
      {differs(in.seasonTicketNo, stored.ticketNo), "시즌권번호"},
      {differs(in.rfNumber, stored.rfNumber), "RF번호"},
      {phase && differs(in.chasu, stored.chasu), "접수차수"},
      {cancellation && in.unitAmt != stored.unitAmt, "금액"},
      {cancellation && in.saleAmt != stored.saleAmt, "판매금액"},
      {cancellation && differs(in.internetYn, stored.internetYn), "인터넷 여부"},
      {cancellation && differs(in.internetNo, stored.internetNo), "인터넷 예약번호"},
  };
  // The table's order sets which field is named: if both the ticket number and the amount differ,
  // the refusal names the ticket number.
  for (const auto& f : facts)
    if (f.differs) return kMsgFactChanged.arg(QString::fromUtf8(f.label));
  return {};
}

// Works on its own copy, so the caller's input keeps the handed values. Test found first: facts
// without a row would blank these fields and zero the amounts.
ChangeInput WithStoredFacts(ChangeInput in, const StoredFacts& stored) {
  in.seasonTicketNo = stored.ticketNo;
  in.rfNumber = stored.rfNumber;
  in.chasu = stored.chasu;
  in.internetYn = stored.internetYn;
  in.internetNo = stored.internetNo;
  in.unitAmt = stored.unitAmt;
  in.saleAmt = stored.saleAmt;
  return in;
}

}  // namespace changecode
