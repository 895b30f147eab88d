/*
 * Builds the SQL for amounts per employee number and for their totals, and runs it from a search
 * screen and a print form. Both statements wrap the same bill-line query and the same amount
 * expressions, so detail and total count the same lines. A search keeps its parameters in
 * lastParameters_ and fills the grid. A print does not copy the grid: it binds the kept parameters
 * to queries of its own form and reads the database again. The names in kAmountFields tie the SQL
 * aliases, grid columns, footers, print columns and total labels together.
 */
#include "reports/receivables/kes060.h"

#include "platform/db/connection.h"
#include "platform/db/readrules.h"
#include "reports/receivables/balances.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::GroupLayout;
using zelu::report::BandKind;

namespace {

// The lines of the month's bills paid (also partly) with "170" at the food-and-beverage
// outlets, under the account, each with its menu row valid on its date (items left empty on
// both sides match); a bill counts with all its lines, a line without a menu row valid on its
// date under "other".
const char* const kLines = R"(
  SELECT L.SALE_DATE, L.MEMBER_ADD_NO, M.MENU_GUBUN_CODE, COALESCE(L.NET_AMT, 0) AS NET_AMT,
         COALESCE(L.VAT_AMT, 0) AS VAT_AMT, COALESCE(L.TIP_AMT, 0) AS TIP_AMT, COALESCE(L.SALE_AMT, 0) AS SALE_AMT
    FROM (SELECT DISTINCT P.SALE_DATE, P.UPJANG_CODE, P.POS_NO, P.BILL_NO, P.SALE_YN
            FROM IA020MS P
            JOIN JA010MS J ON J.UPJANG_CODE = P.UPJANG_CODE AND J.UPJANG_TYPE = '30'
           WHERE P.PAY_CODE = '170' AND P.SALE_DATE BETWEEN YMD_FIRST_DAY(:ASALE_DATE) AND :ASALE_DATE) B
    JOIN IA010MS L ON L.SALE_DATE = B.SALE_DATE AND L.UPJANG_CODE = B.UPJANG_CODE AND L.POS_NO = B.POS_NO
                  AND L.BILL_NO = B.BILL_NO AND L.SALE_YN = B.SALE_YN
    LEFT JOIN JB010MS M ON %1
   WHERE L.ACCEPT_MEMBER_NO = :AACCEPT_MEMBER_NO)";

// Puts the menu join condition for aliases M and L, taken at the line's own sale date, into
// kLines. A line keeps the menu group valid on the day it was sold, even when the report is run
// for a later day of the month.
QString Lines() {
  return QString::fromUtf8(kLines).arg(zelu::db::MenuRowOn(QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("L.SALE_DATE")));
}

// Returns twelve SUM expressions over the alias X, which the calling statement must give to the
// Lines() subquery. The prefix goes in front of each alias; both callers pass an empty one, so the
// aliases equal the names in kAmountFields.
QString Amounts(const QString& prefix) {
  // The day's columns, then the month's: food, beverage, other, VAT, service, total.
  QStringList out;
  for (const char* span : {"DAY", "MTD"}) {
    // The month's columns need no date test, because kLines reads only from the first of the month
    // to the sale date. For a sale date of the 6th, a '31' line of the 5th with NET_AMT 10000 adds
    // 0 to DAY_FOOD and 10000 to MTD_FOOD.
    const QString when = QLatin1String(span) == QLatin1String("DAY") ? QStringLiteral("X.SALE_DATE = :ASALE_DATE AND ")
                                                                     : QString();
    // The three tests split the net amount without gap or overlap. COALESCE matters in the last
    // one: NULL NOT IN (...) is not true in SQL, so a line without a menu group would otherwise
    // drop out of all three columns.
    const std::pair<const char*, QString> parts[] = {
        {"FOOD", QStringLiteral("X.MENU_GUBUN_CODE = '31'")},
        {"BEVERAGE", QStringLiteral("X.MENU_GUBUN_CODE = '33'")},
        {"OTHER", QStringLiteral("COALESCE(X.MENU_GUBUN_CODE, ' ') NOT IN ('31', '33')")},
    };
    for (const auto& [name, test] : parts)
      out << QStringLiteral("CAST(COALESCE(SUM(CASE WHEN %1%2 THEN X.NET_AMT ELSE 0 END), 0) AS BIGINT) AS %3%4_%5")
                 .arg(when, test, prefix, QLatin1String(span), QLatin1String(name));
    const std::pair<const char*, const char*> whole[] = {{"VAT", "VAT_AMT"}, {"SVC", "TIP_AMT"}, {"TOTAL", "SALE_AMT"}};
    // The day condition ends in AND, so 1 = 1 completes it, and for the month it stands alone as a
    // condition that holds for each line. TOTAL sums the stored SALE_AMT; it is not worked out
    // from the other five columns.
    for (const auto& [name, column] : whole)
      out << QStringLiteral("CAST(COALESCE(SUM(CASE WHEN %1 1 = 1 THEN X.%2 ELSE 0 END), 0) AS BIGINT) AS %3%4_%5")
                 .arg(when, QLatin1String(column), prefix, QLatin1String(span), QLatin1String(name));
  }
  return out.join(QStringLiteral(",\n       "));
}

// Must match the aliases made by Amounts(). The order counts too: the grid and the print take
// indexes 0 to 5 as the day and 6 to 11 as the month, with i % 6 choosing the title. Index 7,
// MTD_BEVERAGE, thus gets "BEV." under "MTD".
const char* const kAmountFields[] = {"DAY_FOOD", "DAY_BEVERAGE", "DAY_OTHER", "DAY_VAT", "DAY_SVC", "DAY_TOTAL",
                                     "MTD_FOOD", "MTD_BEVERAGE", "MTD_OTHER", "MTD_VAT", "MTD_SVC", "MTD_TOTAL"};

}  // namespace

// One line per employee number of the lines, also a number without its employee row
// ("(미등록)"), so the lines add up to the totals (EntertainmentSumSql).
QString EntertainmentSql() {
  // Grouping is by number alone, so the employee columns go through MAX. The join relies on one
  // QA010MS row per EMP_NO, since a second one would count that employee's amounts twice. Numbers
  // without a duty code sort last. The three-argument arg() replaces the markers in one pass and
  // does not search the inserted SQL for markers again.
  static const QString sql = QStringLiteral(R"(SELECT X.MEMBER_ADD_NO, %3 AS EMP_NAME,
       MAX(E.EMP_DUTY_CODE) AS EMP_DUTY_CODE, MAX(FN_GET_CODE_NAME(:AEMP_DUTY_CODE, E.EMP_DUTY_CODE)) AS EMP_DUTY_CODE_NAME,
       %1
  FROM (%2) X
  LEFT JOIN QA010MS E ON E.EMP_NO = X.MEMBER_ADD_NO
 GROUP BY X.MEMBER_ADD_NO
 ORDER BY CASE WHEN MAX(E.EMP_DUTY_CODE) IS NULL THEN 1 ELSE 0 END, MAX(E.EMP_DUTY_CODE), X.MEMBER_ADD_NO)")
                                .arg(Amounts(QString()), Lines(),
                                     zelu::db::NameOrUnregistered(QStringLiteral("COALESCE(MAX(E.EMP_E_NAME), MAX(E.EMP_K_NAME))")));
  return sql;
}

// Leaves out the employee join and the grouping, so it yields one row even when no line matches;
// the outer COALESCE in Amounts() then turns the empty sums into 0. It has no AEMP_DUTY_CODE
// parameter.
QString EntertainmentSumSql() {
  static const QString sql = QStringLiteral("SELECT %1\n  FROM (%2) X").arg(Amounts(QString()), Lines());
  return sql;
}

TfrmKES060::TfrmKES060(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKES060"));
  setWindowTitle(QStringLiteral("접대할인 처리 집계표"));
  AddSearchControl(new QLabel(QStringLiteral("* 영업일자")));
  medSaleDate = new TwMaskEdit;
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setFixedWidth(86);
  AddSearchControl(medSaleDate);
  BindEdit(medSaleDate);
  medSaleDate->setText(AddDaysToDateText(GetTodayText(), -1));
  AddSearchControl(new QLabel(QStringLiteral("* 우대할인번호")));
  edtAcceptMemberNo = new TwEdit;
  edtAcceptMemberNo->setObjectName(QStringLiteral("edtAcceptMemberNo"));
  edtAcceptMemberNo->setMaxLength(10);
  edtAcceptMemberNo->setFixedWidth(90);
  edtAcceptMemberNo->setText(QStringLiteral("9099999820"));
  AddSearchControl(edtAcceptMemberNo);
  BindEdit(edtAcceptMemberNo);

  struct Col {
    const char* field;
    const char* title;
    const char* group;
    int width;
  };
  const Col cols[] = {{"MEMBER_ADD_NO", "No.", "Employee", 150}, {"EMP_NAME", "Name", "Employee", 150},
                      {"EMP_DUTY_CODE", "Code", "Position", 110}, {"EMP_DUTY_CODE_NAME", "Name", "Position", 110}};
  // The footers are plain text because OpenWithFooters writes the row count and the sums into them
  // after reading.
  for (const Col& c : cols)
    rgrGrid->addColumn(QLatin1String(c.field), QLatin1String(c.title), c.width)
        .setGroup(QLatin1String(c.group), GroupLayout::Stacked)
        .setReadOnly(true)
        .setFooter(FooterKind::Text);
  const char* const titles[] = {"FOOD", "BEV.", "OTHER", "VAT", "SVC", "TOTAL"};
  for (int i = 0; i < 12; ++i)
    rgrGrid->addColumn(QLatin1String(kAmountFields[i]), QLatin1String(titles[i % 6]), 90)
        .setGroup(i < 6 ? QStringLiteral("TODAY") : QStringLiteral("MTD"), GroupLayout::Stacked)
        .setReadOnly(true)
        .setFooter(FooterKind::Text)
        .setType(DataType::Long)
        .setDisplayFormat(QStringLiteral("#,##0"));
  rgrGrid->setEditable(false);
  rgrGrid->setFooterVisible(true);
}

// The base handler runs first and gets the key by reference, so the test below sees whatever it
// leaves there. Enter moves from the date to the account number, and from there starts the search.
void TfrmKES060::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  key = 0;
  if (sender == medSaleDate) edtAcceptMemberNo->setFocus();
  else if (sender == edtAcceptMemberNo) bbtSearch->click();
}

void TfrmKES060::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  // Returning here leaves lastParameters_ untouched, so a print after a rejected date still
  // repeats the last accepted search.
  if (medSaleDate->Text().trimmed().isEmpty() || !IsValidDateText(medSaleDate->Text())) {
    ShowErrorMessage(QStringLiteral("영업일자을(를) 정확히 입력하십시오."));
    medSaleDate->setFocus();
    return;
  }
  cdsQuery.close();
  qryQuery.close();
  qryQuery.prepare(EntertainmentSql());
  // The keys must be the parameter names of EntertainmentSql(), as the loop below binds by key.
  // The map is replaced before the rows are read, so a search that finds nothing also becomes the
  // one a print repeats.
  lastParameters_ = {{QStringLiteral("AEMP_DUTY_CODE"), QStringLiteral("Q008")},
                     {QStringLiteral("ASALE_DATE"), medSaleDate->Text()},
                     {QStringLiteral("AACCEPT_MEMBER_NO"), edtAcceptMemberNo->text()}};
  for (auto it = lastParameters_.cbegin(); it != lastParameters_.cend(); ++it) qryQuery.bind(it.key(), it.value());
  QStringList amounts;
  for (const char* f : kAmountFields) amounts << QLatin1String(f);
  OpenWithFooters(*this, amounts, medSaleDate);
}

void TfrmKES060::bbtPrintClick() {
  TfrmZZS010::bbtPrintClick();
  Print(false);
}

void TfrmKES060::bbtPreviewClick() {
  TfrmZZS010::bbtPreviewClick();
  Print(true);
}

// The print form lives until RunPrintForm returns. The order is fixed: bind both queries, then
// Open() to read them and fill the totals, then run the form.
void TfrmKES060::Print(bool preview) {
  std::unique_ptr<TfrmKEP060> form(CreateForm<TfrmKEP060>());
  // The detail, the total and the date line of the last search, whatever the fields hold now.
  const auto searched = [this](const char* name) {
    // Before the first search the map is empty, and each lookup then gives a null of string type
    // instead of an invalid QVariant.
    return lastParameters_.value(QString::fromLatin1(name), QVariant(QMetaType(QMetaType::QString)));
  };
  form->qryQuery.prepare(EntertainmentSql());
  for (const QString& name : form->qryQuery.parameterNames()) form->qryQuery.bind(name, searched(name.toLatin1().constData()));
  // The sum statement uses only two of the three kept parameters, so they are bound by name here.
  form->qrySum.prepare(EntertainmentSumSql());
  form->qrySum.bind(QStringLiteral("ASALE_DATE"), searched("ASALE_DATE"));
  form->qrySum.bind(QStringLiteral("AACCEPT_MEMBER_NO"), searched("AACCEPT_MEMBER_NO"));
  form->Open();
  const QString date = searched("ASALE_DATE").toString();
  form->qrlCondition->text = QStringLiteral("Date : ") + FormatDateText(date) + QStringLiteral(" [") +
                             GetEnglishWeekdayName(date) + QStringLiteral("]");
  RunPrintForm(*form, preview);
}

// Lays out the bands; the total labels stay empty until Open() fills them. The twelve amount
// columns share what the three employee columns leave of the page: a width of 1020 would give
// (1020 - 300) / 12 = 60 each, with index 7 starting at 300 + 7 * 60 = 720. Heading, detail and
// total use the same x, which keeps them aligned.
TfrmKEP060::TfrmKEP060() : qrySum(frmZZD000->dbsDB) {
  setObjectName(QStringLiteral("frmKEP060"));
  qrlTitle->text = QStringLiteral("Daily Entertainment REPORT");
  auto& r = qrpReport;
  const double row = 16;
  const double noW = 80, nameW = 130, posW = 90;
  const double w = (r.pageWidth() - noW - nameW - posW) / 12;
  auto& head = r.addBand(BandKind::ColumnHeader, QStringLiteral("qrbColumn"), 2 * row);
  auto& detail = r.addBand(BandKind::Detail, QStringLiteral("qrbDetail"), row);
  auto& summary = r.addBand(BandKind::Summary, QStringLiteral("qrbSummary"), row + 4);
  const QColor fill(230, 230, 230);
  const auto headLabel = [&](const QString& name, const QRectF& rect, const QString& text) {
    head.addLabel(name, rect, text).setAlignment(Qt::AlignCenter).setFrame().setFill(fill).setFont(QString(), 8);
  };
  headLabel(QStringLiteral("qrlHeadNo"), {0, 0, noW, 2 * row}, QStringLiteral("Employee No."));
  headLabel(QStringLiteral("qrlHeadName"), {noW, 0, nameW, 2 * row}, QStringLiteral("Name"));
  headLabel(QStringLiteral("qrlHeadPosition"), {noW + nameW, 0, posW, 2 * row}, QStringLiteral("Position"));
  const double x0 = noW + nameW + posW;
  headLabel(QStringLiteral("qrlToday"), {x0, 0, 6 * w, row}, QStringLiteral("TODAY"));
  headLabel(QStringLiteral("qrlMtd"), {x0 + 6 * w, 0, 6 * w, row}, QStringLiteral("MTD"));
  detail.addField(QStringLiteral("qrdMEMBER_ADD_NO"), {2, 0, noW - 4, row}, QStringLiteral("MEMBER_ADD_NO")).setFont(QString(), 8);
  detail.addField(QStringLiteral("qrdEMP_NAME"), {noW + 2, 0, nameW - 4, row}, QStringLiteral("EMP_NAME")).setFont(QString(), 8);
  detail.addField(QStringLiteral("qrdEMP_DUTY_CODE_NAME"), {noW + nameW + 2, 0, posW - 4, row}, QStringLiteral("EMP_DUTY_CODE_NAME"))
      .setFont(QString(), 8);
  summary.addLabel(QStringLiteral("qrlTotalCaption"), {2, 2, x0 - 4, row}, QStringLiteral("TOTAL")).setFont(QString(), 8, true);
  const char* const heads[] = {"FOOD", "BEV.", "OTHERS", "VAT", "SVC", "TOTAL"};
  for (int i = 0; i < 12; ++i) {
    const double x = x0 + i * w;
    const QString field = QLatin1String(kAmountFields[i]);
    headLabel(QStringLiteral("qrlHead") + field, {x, row, w, row}, QLatin1String(heads[i % 6]));
    detail.addField(QStringLiteral("qrd") + field, {x + 2, 0, w - 4, row}, field)
        .setFormat(QStringLiteral("#,##0"))
        .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
        .setFont(QString(), 8);
    qrlTotal[i] = &summary.addLabel(QStringLiteral("qrlTotal") + field, {x + 2, 2, w - 4, row}, QString())
                       .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
                       .setFont(QString(), 8, true);
  }
}

// Needs both queries prepared and bound by the caller.
void TfrmKEP060::Open() {
  // The lines and their totals are read at one moment, so the printed total is their sum.
  zelu::db::DbTransaction snapshot(frmZZD000->dbsDB, zelu::db::TransactionKind::ReadSnapshot);
  cdsQuery.open(qryQuery);
  for (const char* f : kAmountFields) cdsQuery.setFieldType(QLatin1String(f), DataType::Long);
  qrySum.execOrThrow();
  const bool any = qrySum.next();
  // The totals are copied into the labels as text here, while qrySum is still open on its single
  // row.
  for (int i = 0; i < 12; ++i) qrlTotal[i]->text = FormatBalanceAmount(any ? qrySum.int64(QLatin1String(kAmountFields[i])) : 0);
  qrySum.close();
  snapshot.commit();
}
