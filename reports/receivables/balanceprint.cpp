/*
 * Lays out and fills two printed receivables lists. Each constructor builds the header, detail and
 * summary bands on the inherited qrpReport and keeps pointers to the labels whose text depends on
 * the data. Open then reads the rows into cdsQuery and the totals from qrySum, and writes those
 * labels. The caller prepares and binds qryQuery and qrySum with the same parameters before Open,
 * and prints after it.
 */
#include "reports/receivables/balanceprint.h"

#include "platform/db/connection.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::report::BandKind;

namespace {
const QColor kHeadFill(230, 230, 230);
// The order is the column order on paper, and the index is shared with kAmountHeads and qrlTotal.
// Entries from index 4 on are the ageing columns, which also get a month label.
const char* const kBalanceAmountFields[] = {"BEGINNING", "CHARGE",   "COLLECTION", "ENDING",   "BEFORE_0", "BEFORE_1",
                                     "BEFORE_2",  "BEFORE_3", "BEFORE_4",   "BEFORE_5", "BEFORE_6"};
const char* const kAmountHeads[] = {"Beginnig", "Charge", "Collection", "Ending",  "Current", "30-59",
                                    "60-89",    "90-119", "120-149",    "150-179", "Over 180"};
}  // namespace

// The kind indexes both arrays, so their order must follow the values of BalanceKind.
TBalancePrint::TBalancePrint(BalanceKind kind) : qrySum(frmZZD000->dbsDB) {
  const char* const ids[] = {"frmKEP070", "frmKEP071", "frmKEP080"};
  const char* const titles[] = {"Accounts Receivable Balance 1", "Accounts Receivable Balance 2",
                                "Accounts Receivable Balance 2"};
  setObjectName(QLatin1String(ids[static_cast<int>(kind)]));
  qrlTitle->text = QLatin1String(titles[static_cast<int>(kind)]);
  if (kind == BalanceKind::ParentMember) {
    qrlCompany->text = QStringLiteral("(주)달목펼마산리조트");
    qrlCompanyEng->text = QStringLiteral("DALMOK PYEOLMASAN RESORT");
  }
  // These names must match the column aliases of BalanceSql: the parent member statement yields
  // MEMBER_NO and MEMBER_NAME, the other two ITEM and ITEM_NAME.
  const bool members = kind == BalanceKind::ParentMember;
  const QString keyField = QLatin1String(members ? "MEMBER_NO" : "ITEM");
  const QString nameField = QLatin1String(members ? "MEMBER_NAME" : "ITEM_NAME");

  auto& r = qrpReport;
  const double row = 16;
  const double noW = 60, nameW = 120;
  // The eleven amount columns share equally what the number and name columns leave: a page width
  // of 1060 gives (1060 - 180) / 11 = 80 each.
  const double w = (r.pageWidth() - noW - nameW) / 11;
  // Two rows high: "TODAY" spans the first four amount columns and the month names stand over the
  // other seven, with the column heads below.
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 2 * row);
  auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), row);
  auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), row + 4);
  // Returns the label itself, so that the loop can keep its address for Open to fill in.
  const auto headLabel = [&](const QString& name, const QRectF& rect, const QString& text) -> zelu::report::Element& {
    return head.addLabel(name, rect, text).setAlignment(Qt::AlignCenter).setFrame().setFill(kHeadFill).setFont(QString(), 8);
  };
  headLabel(QStringLiteral("qrlHeadNo"), {0, 0, noW, 2 * row}, QStringLiteral("No."));
  headLabel(QStringLiteral("qrlHeadName"), {noW, 0, nameW, 2 * row}, QStringLiteral("Name"));
  headLabel(QStringLiteral("qrlToday"), {noW + nameW, 0, 4 * w, row}, QStringLiteral("TODAY"));
  detail.addField(QStringLiteral("qrd") + keyField, {2, 0, noW - 4, row}, keyField).setFont(QString(), 8);
  detail.addField(QStringLiteral("qrd") + nameField, {noW + 2, 0, nameW - 4, row}, nameField).setFont(QString(), 8);
  summary.addLabel(QStringLiteral("qrlTotalCaption"), {2, 2, noW + nameW - 4, row}, QStringLiteral("TOTAL")).setFont(QString(), 8, true);
  for (int i = 0; i < 11; ++i) {
    const double x = noW + nameW + i * w;
    const QString field = QLatin1String(kBalanceAmountFields[i]);
    // Index 4 (BEFORE_0) gives qrlMonth[0] and index 10 (BEFORE_6) gives qrlMonth[6].
    if (i >= 4)
      qrlMonth[i - 4] = &headLabel(QStringLiteral("qrlMonth%1").arg(i - 4), {x, 0, w, row}, QString());
    headLabel(QStringLiteral("qrlHead") + field, {x, row, w, row}, QLatin1String(kAmountHeads[i]));
    detail.addField(QStringLiteral("qrd") + field, {x + 2, 0, w - 4, row}, field)
        .setFormat(QStringLiteral("#,##0"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
        .setFont(QString(), 8);
    // A plain label, not a field, because its text comes from qrySum and not from the detail rows.
    qrlTotal[i] = &summary.addLabel(QStringLiteral("qrlTotal") + field, {x + 2, 2, w - 4, row}, QString())
                       .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
                       .setFont(QString(), 8, true);
  }
}

void TBalancePrint::Open(const QString& saleDate) {
  // The lines and their totals are read at one moment, so the printed total is their sum.
  zelu::db::DbTransaction snapshot(frmZZD000->dbsDB, zelu::db::TransactionKind::ReadSnapshot);
  cdsQuery.open(qryQuery);
  // Whole numbers, as the BIGINT casts in BalanceSql deliver them.
  for (const char* f : kBalanceAmountFields) cdsQuery.setFieldType(QLatin1String(f), DataType::Long);
  // A failure throws here, before a total label is written and before the commit.
  qrySum.execOrThrow();
  // The sums have no GROUP BY, so even an empty list yields one row; zero is printed should no row
  // come.
  const bool any = qrySum.next();
  for (int i = 0; i < 11; ++i)
    qrlTotal[i]->text = FormatBalanceAmount(any ? qrySum.int64(QLatin1String(kBalanceAmountFields[i])) : 0);
  qrySum.close();
  snapshot.commit();
  // Entry k is the month k before the sale date's: 20240331 gives Mar, Feb, Jan, Dec, Nov, Oct,
  // Sep. An invalid date gives empty names, leaving the month heads blank.
  const QStringList months = AgeingMonthNames(saleDate);
  for (int k = 0; k < 7; ++k) qrlMonth[k]->text = months.value(k);
}

TfrmKEP090::TfrmKEP090() : qrySum(frmZZD000->dbsDB) {
  setObjectName(QStringLiteral("frmKEP090"));
  qrlTitle->text = QStringLiteral("Transaction Data Inquiry");
  auto& r = qrpReport;
  const double row = 16;
  struct Col {
    const char* field;
    const char* head;
    double width;
    bool amount;
  };
  // The widths are proportions, not final sizes. The amount flag gives a column its number format
  // and a total label.
  const Col cols[] = {{"SALE_DATE", "Date", 80, false},  {"UPJANG_NAME", "Locatoin", 170, false},
                      {"BILL", "Bill", 60, false},       {"INVOICE", "Invoice", 80, false},
                      {"CHARGE", "Charge", 110, true},   {"COLLECTION", "Collection", 110, true}};
  double total = 0;
  for (const Col& c : cols) total += c.width;
  // The widths add up to 610, so a page width of 732 gives a scale of 1.2 and the 80 of the date
  // column becomes 96.
  const double scale = r.pageWidth() / total;
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), row + 4);
  auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), row);
  auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), row + 4);
  summary.addLabel(QStringLiteral("qrlTotalCaption"), {2, 2, 150, row}, QStringLiteral("TOTAL")).setFont(QString(), 8, true);
  double x = 0;
  for (const Col& c : cols) {
    const double w = c.width * scale;
    const QString field = QLatin1String(c.field);
    head.addLabel(QStringLiteral("qrlHead") + field, {x, 0, w, row + 4}, QLatin1String(c.head))
        .setAlignment(Qt::AlignCenter)
        .setFrame()
        .setFill(kHeadFill);
    auto& cell = detail.addField(QStringLiteral("qrd") + field, {x + 2, 0, w - 4, row}, field).setFont(QString(), 8);
    // CHARGE sets qrlChargeSum and another amount column sets qrlCollectionSum, so a third one
    // would overwrite that pointer and needs a member of its own.
    if (c.amount) {
      cell.setFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      auto& sum = summary.addLabel(QStringLiteral("qrlSum") + field, {x + 2, 2, w - 4, row}, QString())
                      .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
                      .setFont(QString(), 8, true);
      (qstrcmp(c.field, "CHARGE") == 0 ? qrlChargeSum : qrlCollectionSum) = &sum;
    } else if (qstrcmp(c.field, "SALE_DATE") == 0 || qstrcmp(c.field, "INVOICE") == 0) {
      // The date mask relies on Open typing these same two fields as Date.
      cell.setFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    }
    x += w;
  }
}

// Unlike the balance print it takes no date, since none of its heads depend on one.
void TfrmKEP090::Open() {
  // The lines and their totals are read at one moment, so the printed total is their sum.
  zelu::db::DbTransaction snapshot(frmZZD000->dbsDB, zelu::db::TransactionKind::ReadSnapshot);
  cdsQuery.open(qryQuery);
  for (const char* f : {"CHARGE", "COLLECTION"}) cdsQuery.setFieldType(QLatin1String(f), DataType::Long);
  for (const char* f : {"SALE_DATE", "INVOICE"}) cdsQuery.setFieldType(QLatin1String(f), DataType::Date);
  qrySum.execOrThrow();
  const bool any = qrySum.next();
  qrlChargeSum->text = FormatBalanceAmount(any ? qrySum.int64(QStringLiteral("CHARGE")) : 0);
  qrlCollectionSum->text = FormatBalanceAmount(any ? qrySum.int64(QStringLiteral("COLLECTION")) : 0);
  qrySum.close();
  snapshot.commit();
}
