/*
 * Gives the additional-sales and adjustment entry screens their amount fields and writes their
 * rows. kAmounts drives it: grid columns, edits, select list, parameter names, contract and
 * written columns are derived from that table, whose first entry is the total and whose others are
 * its parts. The withPayCode flag picks the table, the key and whether the parts must add up. For
 * a save, SalesAmountRowLocks names what to lock, then SaveSalesAmountRow repeats the main checks
 * before it numbers and inserts a row, or compares and updates one.
 */
#include "accounting/salesamounts.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <iterator>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twnumedit.h"
#include "shell/closedday.h"
#include "shell/kzi020.h"
#include "shell/services.h"

namespace {

// The edit is a pointer to a member, so one constant table serves whichever panel it is applied to
// with panel.*a.edit.
struct AmountField {
  const char* field;
  const char* title;
  TwNumEdit* TSalesAmountPanel::*edit;
  const char* name;
};
// The order carries meaning: entry 0 is the total, the rest are its parts, and an entry's position
// is also its grid column.
const AmountField kAmounts[] = {
    {"SALE_AMT", "판매금액", &TSalesAmountPanel::wneSaleAmt, "wneSaleAmt"},
    {"NET_AMT", "공급가", &TSalesAmountPanel::wneNetAmt, "wneNetAmt"},
    {"TIP_AMT", "봉사료", &TSalesAmountPanel::wneTipAmt, "wneTipAmt"},
    {"VAT_AMT", "부가세", &TSalesAmountPanel::wneVatAmt, "wneVatAmt"},
    {"EDU_AMT", "교육세", &TSalesAmountPanel::wneEduAmt, "wneEduAmt"},
    {"VILLAGE_AMT", "농특세", &TSalesAmountPanel::wneVillageAmt, "wneVillageAmt"},
    {"SPORTS_AMT", "체육기금", &TSalesAmountPanel::wneSportsAmt, "wneSportsAmt"},
    {"TOUR_AMT", "관광기금", &TSalesAmountPanel::wneTourAmt, "wneTourAmt"},
    {"ASSOC_AMT", "협회비", &TSalesAmountPanel::wneAssocAmt, "wneAssocAmt"},
    {"EXCISE_AMT", "특소세", &TSalesAmountPanel::wneExciseAmt, "wneExciseAmt"},
    {"ETC1_AMT", "기타세금1", &TSalesAmountPanel::wneEtc1Amt, "wneEtc1Amt"},
    {"ETC2_AMT", "기타세금2", &TSalesAmountPanel::wneEtc2Amt, "wneEtc2Amt"},
};
// The remarks column follows the twelve amounts, so this must equal the number of entries in
// kAmounts. It also relies on the grid having no columns before BuildSalesAmountPanel runs.
constexpr int kRemarksColumn = 12;

// Returns a fresh list, so a caller may append to it without changing what others get.
QStringList amountFields() {
  QStringList out;
  for (const auto& a : kAmounts) out << QString::fromLatin1(a.field);
  return out;
}

}  // namespace

// Creates grid columns and edits in one pass over kAmounts, so both have the same order. The edits
// belong to panData; the panel just keeps pointers to them.
void BuildSalesAmountPanel(TfrmKZI020* form, TSalesAmountPanel& panel) {
  using zelu::grid::DataType;
  auto* layout = new QGridLayout(form->panData);
  layout->setContentsMargins(8, 6, 8, 6);
  int i = 0;
  for (const auto& a : kAmounts) {
    const QString title = QString::fromUtf8(a.title);
    form->rgrGrid->addColumn(a.field, title, 80).setType(DataType::Long).setDisplayFormat("#,##0");
    auto* edit = new TwNumEdit(form->panData);
    edit->setObjectName(QString::fromLatin1(a.name));
    edit->setHint(title);
    edit->setDisplayFormat("#,##0");
    panel.*a.edit = edit;
    // Four label and edit pairs fit in a row: VILLAGE_AMT with i = 5 gets row 1, label column 2
    // and edit column 3.
    layout->addWidget(new QLabel(title, form->panData), i / 4, (i % 4) * 2);
    layout->addWidget(edit, i / 4, (i % 4) * 2 + 1);
    ++i;
  }
  form->rgrGrid->addColumn("REMARKS", QStringLiteral("참고사항"), 250);
  // Hidden, but it carries the number that tells an update which row to change.
  form->rgrGrid->addColumn("SEQ_NO", QStringLiteral("순번"), 40).setVisible(false);
  panel.edtRemarks = new TwEdit(form->panData);
  panel.edtRemarks->setObjectName(QStringLiteral("edtRemarks"));
  panel.edtRemarks->setHint(QStringLiteral("참고사항"));
  // The same limit as AREMARKS has in SalesAmountContract; change them together.
  panel.edtRemarks->setMaxLength(100);
  // The twelve amounts fill rows 0 to 2, and the remarks edit spans the seven columns beside its
  // label. A thirteenth amount would land on this row.
  layout->addWidget(new QLabel(QStringLiteral("참고사항"), form->panData), 3, 0);
  layout->addWidget(panel.edtRemarks, 3, 1, 1, 7);
}

// Keeps the order of the grid columns: amounts, remarks, sequence number.
QString SalesAmountSelectList() { return amountFields().join(QStringLiteral(", ")) + QStringLiteral(", REMARKS, SEQ_NO"); }

// A parameter is its column's name with "A" in front, as in SALE_AMT and ASALE_AMT. The date,
// place and pay code are not part of this list.
QStringList SalesAmountProcParams() {
  QStringList out{QStringLiteral("ASEQ_NO")};
  for (const QString& f : amountFields()) out << QLatin1Char('A') + f;
  out << QStringLiteral("AREMARKS") << QStringLiteral("AU_EMP_NO") << QStringLiteral("AU_DATE") << QStringLiteral("AU_IP")
      << QStringLiteral("AEDITSTATUS");
  return out;
}

namespace {
// Compares the first value with the sum of the others: 11000 against 10000, 0 and 1000 balances.
// An empty list balances too, as 0 equals 0.
bool balances(const QList<qint64>& values) {
  qint64 parts = 0;
  for (qsizetype i = 1; i < values.size(); ++i) parts += values[i];
  return values.value(0) == parts;
}
}  // namespace

// Gives the index of the first changed or added row whose parts miss the total, or -1 when there
// is none.
int FirstRowWithUnbalancedParts(const TfrmKZI020* form) {
  const auto* grid = form->rgrGrid;
  for (int r = 0; r < grid->rowCount(); ++r) {
    // Untouched rows are skipped, so an older row that does not balance cannot block the saving of
    // others.
    if (grid->rowStatus(r) == zelu::grid::TEditStatus::Unchanged) continue;
    QList<qint64> values;
    for (int c = 0; c < kRemarksColumn; ++c) values << zelu::grid::toInt64(grid->cell(r, c));
    if (!balances(values)) return r;
  }
  return -1;
}

void ShowRowInPanel(const TfrmKZI020* form, const TSalesAmountPanel& panel, int row) {
  int c = 0;
  // The running column number works because the grid columns were added in the order of kAmounts.
  for (const auto& a : kAmounts) (panel.*a.edit)->setValue(zelu::grid::toInt64(form->rgrGrid->cell(row, c++)));
  panel.edtRemarks->setText(form->rgrGrid->cell(row, kRemarksColumn));
}

// Applies the same rule to what is typed in the edits, which may differ from the grid row.
bool PanelPartsBalance(const TSalesAmountPanel& panel) {
  QList<qint64> values;
  for (const auto& a : kAmounts) values << (panel.*a.edit)->Value();
  return balances(values);
}

// The callback places the controls, and is called for the code, the button and the name in that
// order; the parent owns them.
UpjangFields AddUpjangFields(QWidget* parent, const std::function<void(QWidget*)>& add) {
  UpjangFields f;
  f.code = new TwEdit(parent);
  f.code->setObjectName(QStringLiteral("edtUpjangCode"));
  f.code->setMaxLength(4);
  f.code->setFixedWidth(50);
  add(f.code);
  f.picker = new QToolButton(parent);
  f.picker->setObjectName(QStringLiteral("sbtUpjangCode"));
  f.picker->setFocusPolicy(Qt::NoFocus);
  add(f.picker);
  f.name = new TwLabel(parent);
  f.name->setObjectName(QStringLiteral("wlbUpjangName"));
  f.name->setFixedWidth(120);
  add(f.name);
  return f;
}

void LookUpUpjang(QLineEdit* code, QLabel* name) {
  // The lookup works on copies, so a cancel or a locked edit leaves the shown code and name as
  // they were.
  QString chosen = code->text(), chosenName;
  // While rows are edited the place is fixed (its edit is locked): the lookup only shows.
  if (ShowUpjangHelp(chosen, chosenName) && code->isEnabled()) {
    code->setText(chosen);
    name->setText(chosenName);
  } else if (code->isEnabled()) {
    code->setFocus(Qt::OtherFocusReason);
  }
}

// Looks the code up again and compares names, so a code altered after its name was shown does not
// count as chosen.
bool UpjangChosen(const QLineEdit* code, const QLabel* name) {
  return !name->text().isEmpty() && GetUpjangName(code->text()) == name->text();
}

namespace {
// What the closing sums from the row: every amount a whole number (empty is 0) and, for an
// additional sale (whose amount is also money taken), the parts adding up to the sales amount;
// else refused before anything is written. An adjustment may move one part alone.
void requireAmounts(const zelu::db::ProcParams& params, bool partsAddUp) {
  qint64 sale = 0, parts = 0;
  for (const auto& a : kAmounts) {
    const QString text = params.value(QLatin1Char('A') + QLatin1String(a.field)).trimmed();
    bool ok = text.isEmpty();
    // Text such as "1,000" or "12.5", or a number too large for 64 bits, fails the conversion and
    // is refused below by its title.
    const qint64 value = ok ? 0 : text.toLongLong(&ok);
    if (!ok)
      throw zelu::db::ProcRefusal(
          QStringLiteral("%1이(가) 숫자가 아닙니다 (%2).").arg(QString::fromUtf8(a.title), text.left(20)));
    (&a == &kAmounts[0] ? sale : parts) += value;
  }
  if (partsAddUp && sale != parts)
    throw zelu::db::ProcRefusal(
        QStringLiteral("판매금액(%1)과 세부 금액의 합계(%2)가 다릅니다.").arg(sale).arg(parts));
  // An additional sale of nothing is no sale (its screen's row check, said again).
  if (partsAddUp && sale == 0) throw zelu::db::ProcRefusal(QStringLiteral("판매금액을(를) 정확히 입력하십시오."));
}

// The row's written columns as the save writes them from its parameters.
QVariantMap amountValues(const zelu::db::ProcParams& params) {
  // The conversion gives 0 for text that is no number, which is why SaveSalesAmountRow calls
  // requireAmounts first. The same function is handed to RequireUnchangedSinceRead, so the
  // comparison and the write share one conversion.
  QVariantMap values{{QStringLiteral("REMARKS"), params.value(QStringLiteral("AREMARKS"))}};
  for (const QString& f : amountFields()) values.insert(f, params.value(QLatin1Char('A') + f).toLongLong());
  return values;
}
}  // namespace

// Starts with the seven rules both screens share, then adds the pay code and the amounts. The
// steps below address rules by position, so their order matters.
zelu::db::ProcContract SalesAmountContract(bool withPayCode) {
  using zelu::db::ParamKind;
  // The entry screen and its field where the clerk types or picks each value.
  const QString screen = withPayCode ? QStringLiteral("KEI020 ") : QStringLiteral("KEI030 ");
  zelu::db::ProcContract c{
      {{.name = "ASALE_DATE", .label = withPayCode ? QStringLiteral("영업일자") : QStringLiteral("조정일자"),
        .kind = ParamKind::PostingDay, .required = true, .field = screen + QStringLiteral("medSaleDate")},
       // A place the entry screens list and correct it under, and the closing sums it by.
       {.name = "AUPJANG_CODE", .label = "영업장", .kind = ParamKind::Code, .length = 4, .required = true,
        .master = {.table = "JA010MS", .column = "UPJANG_CODE"}, .field = screen + QStringLiteral("edtUpjangCode")},
       {.name = "AEDITSTATUS", .label = "작업구분", .kind = ParamKind::Code, .required = true, .values = {"2", "1"},
        .field = screen + QStringLiteral("rgrGrid")},
       {.name = "ASEQ_NO", .label = "순번", .kind = ParamKind::Count, .required = true, .statuses = {"1"},
        .max = zelu::db::kIntegerColumnMax, .meaning = zelu::db::Meaning::Key,
        .why = "the row the clerk changes (none matched is refused); a new row is numbered by the writer and one sent "
                "with a number is refused",
        .field = screen + QStringLiteral("rgrGrid")},
       {.name = "AREMARKS", .label = "참고사항", .kind = ParamKind::Text, .length = 100, .required = true,
        .meaning = zelu::db::Meaning::FreeText, .why = "the clerk's reason for the entry",
        .field = screen + QStringLiteral("edtRemarks")},
       zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
      "a changed row (\"1\") still holds what was read"};
  // The additional-sales screen offers today and yesterday only (its two date buttons).
  if (withPayCode) c.params[0].notBefore = zelu::db::kDayBeforeBusinessDay;
  // Index 2 places the pay code directly after the place; the date stays at index 0.
  if (withPayCode)
    c.params.insert(2, {.name = "APAY_CODE", .label = "입금방법", .kind = ParamKind::Code, .length = 3, .required = true,
                        .master = {.table = "ZX010MS", .column = "DETAIL", .filterColumn = "HEAD", .filterValue = "Z0016"},
                        .field = screen + QStringLiteral("edtPayCode")});
  // The amounts go in last and in table order, which the index calculation below depends on.
  for (const auto& a : kAmounts)
    c.params.append({.name = QLatin1Char('A') + QLatin1String(a.field), .label = QString::fromUtf8(a.title),
                     .kind = ParamKind::Amount, .negative = true,
                     .accepts = QStringLiteral("negative: a negative amount enters a reduction"),
                     .meaning = zelu::db::Meaning::Amount,
                     .why = QStringLiteral("the clerk's typed amount; a negative one enters a reduction"),
                     .field = screen + QLatin1String(a.name)});
  // An additional sale is money taken: its amount is its parts' sum (an adjustment may move one
  // part alone).
  if (withPayCode) {
    // Counts back twelve from the end to the total: with 7 shared rules, the pay code and 12
    // amounts there are 20, so index 8 is ASALE_AMT. Nothing may be appended to the list while
    // this reference is in use.
    zelu::db::ParamRule& sale = c.params[c.params.size() - qsizetype(std::size(kAmounts))];
    for (const auto& a : kAmounts)
      if (&a != &kAmounts[0]) sale.equals.plus << QLatin1Char('A') + QLatin1String(a.field);
    sale.equals.label = QStringLiteral("세부 금액의 합계");
    sale.why = QStringLiteral("the additional sale: the sum of its parts");
  }
  return c;
}

// Checks the place before the pay code and returns the first refusal text; an empty text means
// neither was refused.
QString SalesAmountKeyRefusal(zelu::db::DbConnection& db, const zelu::db::ProcParams& params, bool withPayCode) {
  const zelu::db::ProcContract contract = SalesAmountContract(withPayCode);
  for (const char* name : {"AUPJANG_CODE", "APAY_CODE"})
    if (const QString refusal = zelu::db::RuleRefusal(db, contract, QLatin1String(name), params); !refusal.isEmpty())
      return refusal;
  return {};
}

namespace {
QString salesAmountTable(bool withPayCode) { return withPayCode ? QStringLiteral("KE030MS") : QStringLiteral("KE040MS"); }

// The row's date, place (and pay code): its key without SEQ_NO.
QVariantMap salesAmountGroup(const zelu::db::ProcParams& params, bool withPayCode) {
  // The map's keys serve as column names and as bind names in the statements, so they must match
  // both.
  QVariantMap key{{QStringLiteral("SALE_DATE"), params.value(QStringLiteral("ASALE_DATE"))},
                  {QStringLiteral("UPJANG_CODE"), params.value(QStringLiteral("AUPJANG_CODE"))}};
  if (withPayCode) key.insert(QStringLiteral("PAY_CODE"), params.value(QStringLiteral("APAY_CODE")));
  return key;
}
}  // namespace

// An added row locks the table and a changed row just itself. An unknown status asks for no lock,
// and SaveSalesAmountRow refuses it.
zelu::db::SaveLocks SalesAmountRowLocks(const zelu::db::ProcParams& params, bool withPayCode) {
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  const QString table = salesAmountTable(withPayCode);
  // A new row does not exist yet and gets its number from the highest one present, so there is no
  // single row to lock.
  if (status == QLatin1String("2")) return {{}, {table}};
  if (status != QLatin1String("1")) return {};
  QVariantMap key = salesAmountGroup(params, withPayCode);
  key.insert(QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO")).toLongLong());
  return {{{table, key}}, {}};
}

// Runs the checks first and writes afterwards, throwing on a refusal. On an insert it also changes
// params by storing the new row's number there.
void SaveSalesAmountRow(zelu::db::DbConnection& db, zelu::db::ProcParams& params, bool withPayCode) {
  const QString table = salesAmountTable(withPayCode);
  QString key = QStringLiteral("SALE_DATE = :SALE_DATE AND UPJANG_CODE = :UPJANG_CODE");
  if (withPayCode) key += QStringLiteral(" AND PAY_CODE = :PAY_CODE");
  QVariantMap keyValues = salesAmountGroup(params, withPayCode);
  // Two maps are needed: keyValues identifies the row for the comparison, while values supplies
  // the binds of the statements.
  QVariantMap values = keyValues;
  values.insert(amountValues(params));
  values.insert(QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO")));
  values.insert(QStringLiteral("IP"), params.value(QStringLiteral("AU_IP")));
  // One reading of the clock, so a new row's entry time and change time are identical.
  values.insert(QStringLiteral("NOW"), zelu::AppClock::now());
  RequirePostingDay(db, withPayCode ? QStringLiteral("영업일자") : QStringLiteral("조정일자"),
                    values.value(QStringLiteral("SALE_DATE")).toString());
  // Said again here for a caller of the function itself, which passes no contract.
  if (withPayCode)
    if (const QString refusal = zelu::db::RuleRefusal(db, SalesAmountContract(true), QStringLiteral("ASALE_DATE"), params);
        !refusal.isEmpty())
      throw zelu::db::ProcRefusal(refusal);
  // Adjustments pass false here, so their amounts must be whole numbers but need not add up.
  requireAmounts(params, withPayCode);
  zelu::db::SqlQuery q(db);
  const QString status = params.value(QStringLiteral("AEDITSTATUS"));
  const QStringList written = amountFields() << QStringLiteral("REMARKS");
  if (status == QLatin1String("2")) {
    // An added row is numbered here: a number sent with it names a row the caller meant to
    // change, and adding one instead would count the entry twice.
    if (!params.value(QStringLiteral("ASEQ_NO")).trimmed().isEmpty())
      throw zelu::db::ProcRefusal(QStringLiteral("새로 추가하는 행에는 순번을 지정할 수 없습니다. 다시 조회하십시오."));
    // Must come before the MAX query; otherwise two saves at the same time could read the same
    // highest number and both use the next one.
    db.dialect().lockForNumbering(db, table);
    // Numbers run separately within a date, place and, where used, pay code: 1, 2 and 5 give 6,
    // and a group without rows starts at 1.
    q.run(QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 AS NEXT_NO FROM %1 WHERE %2").arg(table, key), values);
    q.next();
    const qint64 seqNo = q.int64(QStringLiteral("NEXT_NO"));
    values.insert(QStringLiteral("SEQ_NO"), seqNo);
    QStringList columns{QStringLiteral("SALE_DATE"), QStringLiteral("UPJANG_CODE")};
    if (withPayCode) columns << QStringLiteral("PAY_CODE");
    columns << QStringLiteral("SEQ_NO") << written;
    QStringList binds;
    // Column names double as bind names, so a column added to this list also needs an entry in
    // values.
    for (const QString& c : columns) binds << QLatin1Char(':') + c;
    q.run(QStringLiteral("INSERT INTO %1 (%2, I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP) "
                         "VALUES (%3, :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP)")
              .arg(table, columns.join(QStringLiteral(", ")), binds.join(QStringLiteral(", "))),
          values);
    params.setValue(QStringLiteral("ASEQ_NO"), QString::number(seqNo));  // the row's number, for the caller
  } else if (status == QLatin1String("1")) {
    values.insert(QStringLiteral("SEQ_NO"), params.value(QStringLiteral("ASEQ_NO")).toLongLong());
    // The comparison needs the complete key, since date, place and pay code alone can match
    // several rows.
    keyValues.insert(QStringLiteral("SEQ_NO"), values.value(QStringLiteral("SEQ_NO")));
    // Has to run before the UPDATE, which would overwrite the stored values it compares.
    zelu::db::RequireUnchangedSinceRead(db, params, table, keyValues, written, amountValues);
    QStringList sets;
    for (const QString& c : written) sets << c + QStringLiteral(" = :") + c;
    q.run(QStringLiteral("UPDATE %1 SET %2, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP WHERE %3 AND SEQ_NO = :SEQ_NO")
              .arg(table, sets.join(QStringLiteral(", ")), key),
          values);
    // An UPDATE that matches no row is not an SQL error, so the number of changed rows is checked
    // separately.
    zelu::db::RequireRowsAffected(q);
  } else {
    // Any status other than "1" or "2" ends here, before anything is written.
    throw zelu::db::DbError(QStringLiteral("처리할 수 없는 작업입니다."));
  }
}
