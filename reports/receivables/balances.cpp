#include "reports/receivables/balances.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/db/readrules.h"
#include "platform/grid/fieldtypes.h"
#include "reports/receivables/balanceprint.h"
#include "shell/createform.h"
#include "shell/k0main.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::GroupLayout;

namespace {

// The sale date's first day and the months one to six before its month, "YYYYMM", worked
// out once per statement.
const char* const kMonths = R"(WITH P AS MATERIALIZED (
  SELECT YMD_FIRST_DAY(:ASALE_DATE) AS D1,
         SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -1), 1, 6) AS M1, SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -2), 1, 6) AS M2,
         SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -3), 1, 6) AS M3, SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -4), 1, 6) AS M4,
         SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -5), 1, 6) AS M5, SUBSTR(YMD_ADD_MONTHS(:ASALE_DATE, -6), 1, 6) AS M6))";

// Per key: the month's charges (also "Current"), its collections (taken off "Current"), and
// every month of the monthly table from 2004-01 to the month before as the beginning balance,
// the months one to five before in their ageing columns and the older ones in "Over 180". Each
// part is summed per key. The whole monthly table is summed once, as a bare sum per key, and
// the months outside the span (from the sale date's month on, before 2004) are taken off again
// through the month index; only the last months the ageing columns name are read once more
// (through the month index, which also carries the amounts), and the customer lists' "Over 180"
// is the beginning less those five months rather than a second reading. N counts a key's rows in
// the span (never below zero), so a list row whose keys have none is left out. The parts' sums
// are whole numbers (BIGINT), so the sums over them stay integer sums.
const char* const kSums = R"(
SELECT T.{KEY} AS K, 0 AS BEGINNING, CAST(SUM(T.{CHARGE_AMT}) AS BIGINT) AS CHARGE, 0 AS COLLECTION,
       CAST(SUM(T.{CHARGE_AMT}) AS BIGINT) AS BEFORE_0, 0 AS BEFORE_1, 0 AS BEFORE_2, 0 AS BEFORE_3, 0 AS BEFORE_4,
       0 AS BEFORE_5, 0 AS BEFORE_6, COUNT(*) AS N
  FROM {CHARGES} T CROSS JOIN P
 WHERE T.SALE_DATE BETWEEN P.D1 AND :ASALE_DATE{CHARGE_WHERE}
 GROUP BY T.{KEY}
UNION ALL
SELECT T.{KEY}, 0, 0, CAST(SUM(T.{COLLECTION_AMT}) AS BIGINT), -CAST(SUM(T.{COLLECTION_AMT}) AS BIGINT), 0, 0, 0, 0, 0, 0, COUNT(*)
  FROM {COLLECTIONS} T CROSS JOIN P
 WHERE T.{COLLECTION_DATE} BETWEEN P.D1 AND :ASALE_DATE{COLLECTION_WHERE}
 GROUP BY T.{KEY}
UNION ALL
SELECT T.{KEY}, CAST(SUM({BAL}) AS BIGINT), 0, 0, 0, 0, 0, 0, 0, 0, {OLDEST_ALL}, COUNT(*)
  FROM {MONTHLY} T
 GROUP BY T.{KEY}
UNION ALL
SELECT T.{KEY}, -CAST(SUM({BAL}) AS BIGINT), 0, 0, 0, 0, 0, 0, 0, 0, {OLDEST_OUT}, -COUNT(*)
  FROM P CROSS JOIN {MONTHLY} T
 WHERE T.SALE_MONTH > P.M1 OR T.SALE_MONTH < '200401'
 GROUP BY T.{KEY}
UNION ALL
SELECT T.{KEY}, 0, 0, 0, 0,
       CAST(SUM(CASE WHEN T.SALE_MONTH = P.M1 THEN {BAL} ELSE 0 END) AS BIGINT),
       CAST(SUM(CASE WHEN T.SALE_MONTH = P.M2 THEN {BAL} ELSE 0 END) AS BIGINT),
       CAST(SUM(CASE WHEN T.SALE_MONTH = P.M3 THEN {BAL} ELSE 0 END) AS BIGINT),
       CAST(SUM(CASE WHEN T.SALE_MONTH = P.M4 THEN {BAL} ELSE 0 END) AS BIGINT),
       CAST(SUM(CASE WHEN T.SALE_MONTH = P.M5 THEN {BAL} ELSE 0 END) AS BIGINT), {OLDEST_RECENT}, 0
  FROM P CROSS JOIN {MONTHLY} T
 WHERE T.SALE_MONTH BETWEEN {AGED_FROM} AND P.M1 AND T.SALE_MONTH >= '200401'
 GROUP BY T.{KEY})";

const char* const kAmounts = R"(CAST(SUM(S.BEGINNING) AS BIGINT) AS BEGINNING, CAST(SUM(S.CHARGE) AS BIGINT) AS CHARGE,
       CAST(SUM(S.COLLECTION) AS BIGINT) AS COLLECTION,
       CAST(SUM(S.BEGINNING + S.CHARGE - S.COLLECTION) AS BIGINT) AS ENDING,
       CAST(SUM(S.BEFORE_0) AS BIGINT) AS BEFORE_0, CAST(SUM(S.BEFORE_1) AS BIGINT) AS BEFORE_1,
       CAST(SUM(S.BEFORE_2) AS BIGINT) AS BEFORE_2, CAST(SUM(S.BEFORE_3) AS BIGINT) AS BEFORE_3,
       CAST(SUM(S.BEFORE_4) AS BIGINT) AS BEFORE_4, CAST(SUM(S.BEFORE_5) AS BIGINT) AS BEFORE_5,
       CAST(SUM(S.BEFORE_6) AS BIGINT) AS BEFORE_6)";

struct Shape {
  const char* head;  // the key columns of a row
  const char* from;  // the joins after the sums S
  const char* group;
  const char* order;
};
// Every balance is a line: a card company or guest type without its code row and a parent
// member without a member row are lines of their own, named "(미등록)", so the
// totals are the sums of the lines shown.
const Shape kShapes[] = {
    {"'1' AS GUBUN, S.K AS ITEM, {CODE_NAME} AS ITEM_NAME",
     "LEFT JOIN ZX010MS C ON C.HEAD = 'Z0021' AND C.DETAIL = S.K", "S.K, C.DETAIL_NAME", "S.K"},
    {"'2' AS GUBUN, B.GUEST_TYPE AS ITEM, {CODE_NAME} AS ITEM_NAME",
     "LEFT JOIN BB010MS B ON B.MEMBER_NO = S.K LEFT JOIN ZX010MS C ON C.HEAD = 'Z0006' AND C.DETAIL = B.GUEST_TYPE",
     "B.GUEST_TYPE, C.DETAIL_NAME", "CASE WHEN B.GUEST_TYPE IS NULL THEN 1 ELSE 0 END, B.GUEST_TYPE"},
    {"B.CAP_MEMBER_NO AS MEMBER_NO, {MEMBER_NAME} AS MEMBER_NAME",
     "JOIN BB010MS B ON B.MEMBER_NO = S.K LEFT JOIN BB010MS M ON M.MEMBER_NO = B.CAP_MEMBER_NO "
     "WHERE B.GUEST_TYPE = :AGUEST_TYPE",
     "B.CAP_MEMBER_NO, M.MEMBER_NAME", "CASE WHEN B.CAP_MEMBER_NO IS NULL THEN 1 ELSE 0 END, B.CAP_MEMBER_NO"},
};

QString SumsSql(BalanceKind kind) {
  QString sql = QString::fromLatin1(kSums);
  const bool card = kind == BalanceKind::CardCompany;
  const std::pair<const char*, const char*> parts[] = {
      {"{KEY}", card ? "CARD_COMPANY_CODE" : "MEMBER_NO"},
      {"{CHARGES}", card ? "KA020MS" : "KB020MS"},
      {"{CHARGE_AMT}", card ? "USE_AMT" : "SALE_AMT"},
      {"{CHARGE_WHERE}", card ? "" : " AND T.UPJANG_CODE <> '9991'"},
      {"{COLLECTIONS}", card ? "KA030MS" : "KB020DS"},
      {"{COLLECTION_AMT}", card ? "IPGUM_AMT" : "INCOMING"},
      {"{COLLECTION_DATE}", card ? "IPGUM_DATE" : "REAL_DATE"},
      {"{COLLECTION_WHERE}", ""},
      {"{MONTHLY}", card ? "KA050MS" : "KB050MS"},
      // The card list keeps the sixth month alone; the customer lists every older month.
      {"{OLDEST_ALL}", card ? "0" : "CAST(SUM({BAL}) AS BIGINT)"},
      {"{OLDEST_OUT}", card ? "0" : "-CAST(SUM({BAL}) AS BIGINT)"},
      {"{AGED_FROM}", card ? "P.M6" : "P.M5"},
      {"{OLDEST_RECENT}", card ? "CAST(SUM(CASE WHEN T.SALE_MONTH = P.M6 THEN {BAL} ELSE 0 END) AS BIGINT)" : "-CAST(SUM({BAL}) AS BIGINT)"},
      {"{BAL}", "COALESCE(T.CHARGE, 0) - COALESCE(T.COLLECTION, 0)"},
  };
  for (const auto& [name, text] : parts) sql.replace(QLatin1String(name), QLatin1String(text));
  return sql;
}

QString BodySql(BalanceKind kind) {
  const Shape& s = kShapes[static_cast<int>(kind)];
  const QString head = QString::fromLatin1(s.head)
                           .replace(QStringLiteral("{CODE_NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("C.DETAIL_NAME")))
                           .replace(QStringLiteral("{MEMBER_NAME}"), zelu::db::NameOrUnregistered(QStringLiteral("M.MEMBER_NAME")));
  return QStringLiteral("%1\nSELECT %2,\n       %3\n  FROM (%4) S\n  %5\n GROUP BY %6\nHAVING SUM(S.N) > 0")
      .arg(QLatin1String(kMonths), head, QLatin1String(kAmounts), SumsSql(kind), QLatin1String(s.from),
           QLatin1String(s.group));
}

}  // namespace

QString BalanceSql(BalanceKind kind) {
  return BodySql(kind) + QStringLiteral("\n ORDER BY ") + QLatin1String(kShapes[static_cast<int>(kind)].order);
}

QString BalanceSumSql(BalanceKind kind) {
  // The month CTE stays in front; the rows' statement becomes the source of the sums.
  QString body = BodySql(kind);
  const int select = body.indexOf(QStringLiteral("\nSELECT "));
  return body.left(select) + QStringLiteral(R"(
SELECT CAST(SUM(BEGINNING) AS BIGINT) AS BEGINNING, CAST(SUM(CHARGE) AS BIGINT) AS CHARGE,
       CAST(SUM(COLLECTION) AS BIGINT) AS COLLECTION, CAST(SUM(ENDING) AS BIGINT) AS ENDING,
       CAST(SUM(BEFORE_0) AS BIGINT) AS BEFORE_0, CAST(SUM(BEFORE_1) AS BIGINT) AS BEFORE_1,
       CAST(SUM(BEFORE_2) AS BIGINT) AS BEFORE_2, CAST(SUM(BEFORE_3) AS BIGINT) AS BEFORE_3,
       CAST(SUM(BEFORE_4) AS BIGINT) AS BEFORE_4, CAST(SUM(BEFORE_5) AS BIGINT) AS BEFORE_5,
       CAST(SUM(BEFORE_6) AS BIGINT) AS BEFORE_6
  FROM ()") + body.mid(select + 1) + QStringLiteral(") R");
}

QStringList AgeingMonthNames(const QString& saleDate) {
  static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate date = QDate::fromString(saleDate, QStringLiteral("yyyyMMdd"));
  QStringList out;
  for (int k = 0; k <= 6; ++k) out << (date.isValid() ? QString::fromLatin1(names[date.addMonths(-k).month() - 1]) : QString());
  return out;
}

QString FormatBalanceAmount(qint64 value) { return zelu::grid::formatInteger(value, QStringLiteral("#,##0")); }

void OpenWithFooters(TfrmZZS020& form, const QStringList& amountFields, QWidget* emptyFocus) {
  qint64 count = 0;
  std::vector<qint64> sums(static_cast<size_t>(amountFields.size()), 0);
  struct Footers {
    zelu::grid::Grid* grid;
    const QStringList& fields;
    const qint64& count;
    const std::vector<qint64>& sums;
    ~Footers() {
      grid->setFooterText(0, FormatBalanceAmount(count));
      for (int i = 0; i < fields.size(); ++i) grid->setFooterText(grid->columnIndex(fields[i]), FormatBalanceAmount(sums[size_t(i)]));
    }
  } footers{form.rgrGrid, amountFields, count, sums};
  form.cdsQuery.open(form.qryQuery);
  for (int row = 0; row < form.cdsQuery.rowCount(); ++row) {
    ++count;
    for (int i = 0; i < amountFields.size(); ++i) sums[size_t(i)] += form.cdsQuery.int64(row, amountFields[i]);
  }
  if (form.cdsQuery.isEmpty()) {
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    emptyFocus->setFocus();
  } else {
    form.rgrGrid->setFocus();
  }
}

void OnGroupDoubleClick(zelu::grid::Grid* grid, QObject* owner, std::function<void(int group)> handler) {
  struct Filter : QObject {
    Filter(QObject* parent, zelu::grid::Grid* g, std::function<void(int)> h) : QObject(parent), grid(g), handler(std::move(h)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonDblClick && watched == grid->view()->viewport())
        handler(grid->groupAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      return false;
    }
    zelu::grid::Grid* grid;
    std::function<void(int)> handler;
  };
  grid->view()->viewport()->installEventFilter(new Filter(owner, grid, std::move(handler)));
}

namespace {

struct ListColumn {
  const char* field;
  const char* title;
  const char* group;
  int width;
  bool stacked;
};
const char* const kNames[] = {"Accounts Receivable Balance 1", "Accounts Receivable Balance 2",
                              "Accounts Receivable Balance 2"};
const char* const kIds[] = {"KES070", "KES071", "KES080"};

}  // namespace

TBalanceList::TBalanceList(BalanceKind k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const int index = static_cast<int>(kind);
  setObjectName(QStringLiteral("frm") + QLatin1String(kIds[index]));
  setWindowTitle(QLatin1String(kNames[index]));
  const bool members = kind == BalanceKind::ParentMember;

  AddSearchControl(new QLabel(QStringLiteral("* 영업일자")));
  medSaleDate = new TwMaskEdit;
  medSaleDate->setObjectName(QStringLiteral("medSaleDate"));
  medSaleDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medSaleDate->setFixedWidth(86);
  AddSearchControl(medSaleDate);
  BindEdit(medSaleDate);
  medSaleDate->setText(AddDaysToDateText(GetTodayText(), -1));
  if (members) {
    AddSearchControl(new QLabel(QStringLiteral("* 고객유형")));
    edtGuestType = new TwEdit;
    edtGuestType->setObjectName(QStringLiteral("edtGuestType"));
    edtGuestType->setMaxLength(10);
    edtGuestType->setFixedWidth(70);
    AddSearchControl(edtGuestType);
    BindEdit(edtGuestType);
    bbtSearchGuestType = new QToolButton;
    bbtSearchGuestType->setObjectName(QStringLiteral("bbtSearchGuestType"));
    bbtSearchGuestType->setText(QStringLiteral("..."));
    bbtSearchGuestType->setFocusPolicy(Qt::NoFocus);
    AddSearchControl(bbtSearchGuestType);
    BindClick(bbtSearchGuestType, &TBalanceList::bbtSearchGuestTypeClick);
    wlbGuestType = new TwLabel;
    wlbGuestType->setObjectName(QStringLiteral("wlbGuestType"));
    wlbGuestType->setFixedWidth(140);
    AddSearchControl(wlbGuestType);
  }

  const ListColumn columns[] = {
      {members ? "MEMBER_NO" : "ITEM", "No.", "MEMBER", 150, true},
      {members ? "MEMBER_NAME" : "ITEM_NAME", "Name", "MEMBER", 150, true},
      {"BEGINNING", "Beginning", "THIS MONTH", 105, true},
      {"CHARGE", "Charge", "THIS MONTH", 105, true},
      {"COLLECTION", "Collection", "THIS MONTH", 105, true},
      {"ENDING", "Ending", "THIS MONTH", 105, true},
      {"BEFORE_0", "Current", "Current", 88, false},
      {"BEFORE_1", "30-59", "30-59", 88, false},
      {"BEFORE_2", "60-89", "60-89", 88, false},
      {"BEFORE_3", "90-119", "90-119", 88, false},
      {"BEFORE_4", "120-149", "120-149", 88, false},
      {"BEFORE_5", "150-179", "150-179", 88, false},
      {"BEFORE_6", "Over 180", "Over 180", 88, false},
  };
  for (const ListColumn& c : columns) {
    auto& column = rgrGrid->addColumn(QLatin1String(c.field), QLatin1String(c.title), c.width);
    column.setGroup(QLatin1String(c.group), c.stacked ? GroupLayout::Stacked : GroupLayout::SideBySide)
        .setReadOnly(true)
        .setFooter(FooterKind::Text);
    if (QByteArray(c.field).startsWith("BEFORE") || (c.stacked && qstrcmp(c.group, "THIS MONTH") == 0))
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  rgrGrid->setEditable(false);
  rgrGrid->setFooterVisible(true);
  OnGroupDoubleClick(rgrGrid, this, [this](int group) { Handle([this, group] { rgrGridDblClick(group); }); });
}

void TBalanceList::FormShow() {
  if (kind != BalanceKind::ParentMember || !frmK0Main) return;
  const QString date = frmK0Main->KES080SaleDate, guestType = frmK0Main->KES080GuestType;
  if (!date.isEmpty() && !guestType.isEmpty()) {
    medSaleDate->setText(date);
    edtGuestType->setText(guestType);
    wlbGuestType->setText(GetCommonCodeName(QStringLiteral("Z0006"), guestType));
    frmK0Main->KES080SaleDate.clear();
    frmK0Main->KES080GuestType.clear();
    bbtSearch->click();
  }
  frmK0Main->KES080SaleDate.clear();
  frmK0Main->KES080GuestType.clear();
}

void TBalanceList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (sender == medSaleDate && enter) {
    key = 0;
    if (edtGuestType) edtGuestType->setFocus();
    else bbtSearch->click();
  } else if (sender == edtGuestType && enter) {
    key = 0;
    bbtSearch->click();
  } else if (sender == edtGuestType && key == Qt::Key_F1) {
    key = 0;
    bbtSearchGuestTypeClick();
  }
}

void TBalanceList::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edtGuestType) wlbGuestType->setText(GetCommonCodeName(QStringLiteral("Z0006"), edtGuestType->text()));
}

void TBalanceList::bbtSearchGuestTypeClick() {
  QString code = edtGuestType->text(), name;
  if (!ShowCommonCodeHelp(QStringLiteral("Z0006"), code, name)) return;
  edtGuestType->setText(code);
  wlbGuestType->setText(name);
  bbtSearch->click();
}

void TBalanceList::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  if (medSaleDate->Text().trimmed().isEmpty() || !IsValidDateText(medSaleDate->Text())) {
    ShowErrorMessage(QStringLiteral("영업일자을(를) 정확히 입력하십시오."));
    medSaleDate->setFocus();
    return;
  }
  if (edtGuestType) {
    wlbGuestType->setText(GetCommonCodeName(QStringLiteral("Z0006"), edtGuestType->text()));
    if (wlbGuestType->text().isEmpty()) {
      ShowErrorMessage(QStringLiteral("고객유형을(를) 정확히 입력하십시오."));
      edtGuestType->setFocus();
      return;
    }
  }
  Search();
}

void TBalanceList::Search() {
  cdsQuery.close();
  qryQuery.close();
  qryQuery.prepare(BalanceSql(kind));
  qryQuery.bind(QStringLiteral("ASALE_DATE"), medSaleDate->Text());
  if (edtGuestType) qryQuery.bind(QStringLiteral("AGUEST_TYPE"), edtGuestType->text());
  RememberSearch(qryQuery);  // its details and prints read this date and guest type
  QStringList amounts;
  for (int c = 2; c < rgrGrid->columnCount(); ++c) amounts << rgrGrid->column(c).fieldName();
  OpenWithFooters(*this, amounts, medSaleDate);
  if (!cdsQuery.isEmpty()) cdsQuery.first();
}

void TBalanceList::rgrGridDblClick(int group) {
  if (!cdsQuery.isOpen() || cdsQuery.isEmpty() || cdsQuery.recNo() < 0) return;
  const int back = group >= 2 ? group - 2 : 0;
  // Every drill-down counts its months back from the searched date, whatever the field holds now.
  const QString searched = SearchedText(QStringLiteral("ASALE_DATE"));
  if (kind == BalanceKind::ParentMember) {
    OpenProgramKES090(back, cdsQuery.str(QStringLiteral("MEMBER_NO")), QStringLiteral("2"), searched);
    return;
  }
  const QString gubun = cdsQuery.str(QStringLiteral("GUBUN"));
  if (gubun == QLatin1String("1")) {
    OpenProgramKES090(back, cdsQuery.str(QStringLiteral("ITEM")), gubun, searched);
  } else if (gubun == QLatin1String("2")) {
    // Calendar months back from the searched date, the day cut to the month's length.
    const QDate date = QDate::fromString(searched, QStringLiteral("yyyyMMdd"));
    if (!date.isValid()) return;
    OpenProgramKES080(date.addMonths(-back).toString(QStringLiteral("yyyyMMdd")), cdsQuery.str(QStringLiteral("ITEM")));
  }
}

void TBalanceList::bbtPrintClick() {
  TfrmZZS010::bbtPrintClick();
  Print(false);
}

void TBalanceList::bbtPreviewClick() {
  TfrmZZS010::bbtPreviewClick();
  Print(true);
}

void TBalanceList::Print(bool preview) {
  // Every list prints what its last search read, whatever the fields hold now (before a first
  // search, the date in the field).
  const bool members = kind == BalanceKind::ParentMember;
  const QString date = HasSearched() ? SearchedText(QStringLiteral("ASALE_DATE")) : medSaleDate->Text();
  const QString guestType = members ? SearchedText(QStringLiteral("AGUEST_TYPE")) : QString();
  std::unique_ptr<TBalancePrint> form(CreateForm<TBalancePrint>(kind));
  form->qryQuery.close();
  // The same statement as the list: the print shows the figures on the screen.
  form->qryQuery.prepare(BalanceSql(kind));
  form->qrySum.close();
  form->qrySum.prepare(BalanceSumSql(kind));
  for (auto* q : {&form->qryQuery, &form->qrySum}) {
    q->bind(QStringLiteral("ASALE_DATE"), date);
    if (members) q->bind(QStringLiteral("AGUEST_TYPE"), guestType);
  }
  form->Open(date);
  QString condition = QStringLiteral("Period : ") + FormatDateText(date.left(6) + QStringLiteral("01")) + QStringLiteral(" ~ ") +
                      FormatDateText(date);
  if (members)
    condition += QStringLiteral("        Guest Type : ") + guestType + QStringLiteral("[") +
                 GetCommonCodeName(QStringLiteral("Z0006"), guestType) + QStringLiteral("]");
  form->qrlCondition->text = condition;
  RunPrintForm(*form, preview);
}
