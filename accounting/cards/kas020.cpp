/*
 * Shows card sales from IA030MS as an upper list of totals and a lower list of the payments behind
 * its current row, in three kinds that share one class. The kind picks the texts and columns from
 * a table, the search fields, the statements and the print form. A search checks the dates, loads
 * the upper list and keeps the conditions it used; the lower list and the print work from those
 * kept conditions, not from the fields, which may have been edited since. Each change of the
 * current row loads the lower list again.
 */
#include "accounting/cards/kas020.h"

#include <QLabel>
#include <QLocale>
#include <QToolButton>

#include "accounting/cards/cardsalesprint.h"
#include "accounting/excelexport/excelautomationexport.h"
#include "platform/db/readrules.h"
#include "platform/db/rollup.h"
#include "platform/grid/fieldtypes.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/createform.h"
#include "shell/norowsfound.h"
#include "shell/panelinput.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor clPlaceGreen(0xC0, 0xDC, 0xC0);
const QColor kTotalColour(0xFF, 0x8E, 0xFF);  // $FF8EFF: the grand-total row
// The $ notation puts blue first and QColor takes red first, so $CCFFFF becomes FF, FF, CC here.
const QColor kDateColour(0xFF, 0xFF, 0xCC);   // $CCFFFF
const QString kAmountFormat = QStringLiteral("#,##0");
// Must stay equal to the literal in ByPlaceSql: the cell styler recognises the grand-total row by
// this text.
const QString kTotalName = QStringLiteral("총계");

// "%.0n": thousands separators, no decimals.
QString FormatAmount(qint64 value) { return zelu::grid::formatInteger(value, QStringLiteral("#,##0")); }

// Per business place of the period, one card company or all, then the grand total; a place
// without its name row is a line of its own ("(미등록)"), so the total is the sum of the lines.
// The card company is the payment's own code, also one without its name row, as the detail
// reads it.
QString ByPlaceSql() {
  zelu::db::Rollup rollup;
  rollup.source = QStringLiteral(R"(
    SELECT T1.UPJANG_CODE, %1 AS UPJANG_NAME, T1.BILL_NO, T1.SALE_AMT
      FROM IA030MS T1
      LEFT JOIN JA010MS T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE
     WHERE T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
       AND (T1.CARD_COMPANY_CODE = :DETAIL OR COALESCE(:DETAIL, '') = ''))")
                      .arg(zelu::db::NameOrUnregistered(QStringLiteral("T2.UPJANG_NAME")));
  // Rolling up code and name gives three levels: the place line, a subtotal per code, and the
  // grand total. The code comes first, so places that share a name, such as the unregistered ones,
  // stay separate lines.
  rollup.groups = {QStringLiteral("UPJANG_CODE"), QStringLiteral("UPJANG_NAME")};
  rollup.measures = {{zelu::db::RollupAggregate::Count, QStringLiteral("BILL_NO"), QStringLiteral("BILL_NO")},
                     {zelu::db::RollupAggregate::Sum, QStringLiteral("SALE_AMT"), QStringLiteral("SALE_AMT")}};
  // Keeps the first and last level only: 3 places give 3 lines, 3 subtotals and 1 total, of which
  // 4 rows remain. The total must also count at least one payment; otherwise a period without
  // sales would return a lone total row and the search would not see it as empty.
  return QStringLiteral(R"(
SELECT CASE WHEN R.GROUPING_UPJANG_CODE = 1 THEN '총계' ELSE R.UPJANG_NAME END AS UPJANG_NAME,
       R.BILL_NO, R.SALE_AMT, R.UPJANG_CODE
  FROM (%1) R
 WHERE (R.GROUPING_UPJANG_CODE = 0 AND R.GROUPING_UPJANG_NAME = 0)
    OR (R.GROUPING_UPJANG_CODE = 1 AND R.BILL_NO > 0)
 ORDER BY R.ROLLUP_SEQ)")
      .arg(zelu::db::rollupSql(rollup));
}

// Per card company of the period, one place or all; the payments without a card company are a
// line of their own, last on both backends.
const char* const kByCompanySql = R"(
SELECT MAX(T1.CARD_COMPANY_NAME) AS CARD_COMPANY_NAME, COUNT(T1.BILL_NO) AS BILL_NO, SUM(T1.SALE_AMT) AS SALE_AMT,
       T1.CARD_COMPANY_CODE
  FROM IA030MS T1
 WHERE T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND (T1.UPJANG_CODE = :UPJANG_CODE OR COALESCE(:UPJANG_CODE, '') = '')
 GROUP BY T1.CARD_COMPANY_CODE
 ORDER BY CASE WHEN T1.CARD_COMPANY_CODE IS NULL THEN 1 ELSE 0 END, T1.CARD_COMPANY_CODE)";

// Per terminal of the day; a POS without its terminal row is a line of its own (no TID), so
// the total is the day's card sales.
const char* const kByTerminalSql = R"(
SELECT T2.CARD_TID, T1.UPJANG_CODE, %1 AS UPJANG_NAME, T1.POS_NO, SUM(T1.SALE_AMT) AS SALE_AMT
  FROM IA030MS T1
  LEFT JOIN JA010DT T2 ON T1.UPJANG_CODE = T2.UPJANG_CODE AND T1.POS_NO = T2.POS_NO
  LEFT JOIN JA010MS T3 ON T1.UPJANG_CODE = T3.UPJANG_CODE
 WHERE T1.SALE_DATE = :SALE_DATE
   AND (T2.CARD_TID = :CARD_TID OR COALESCE(:CARD_TID, '') = '')
 GROUP BY T1.UPJANG_CODE, T1.POS_NO, T2.CARD_TID, T3.UPJANG_NAME
 ORDER BY T1.UPJANG_CODE, T1.POS_NO, T2.CARD_TID)";

// The payments behind a list row, the card number as stored, last (the grid shows it masked
// from its clear text, read for the rows shown): every payment the row counts, also of a place
// or card company without its name row, and the line of the payments without a card company.
const char* const kPlaceDetailSql = R"(
SELECT T1.SALE_DATE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ, T1.SALE_AMT, CAST(NULL AS VARCHAR(40)) AS CARD_NO, T1.AGREE_NO,
       T1.CARD_NO AS STORED_CARD_NO
  FROM IA030MS T1
 WHERE T1.UPJANG_CODE = :UPJANG_CODE
   AND T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND (COALESCE(:DETAIL, '') = '' OR T1.CARD_COMPANY_CODE = :DETAIL)
 ORDER BY T1.SALE_DATE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";
// %1 is the place name and %2 the card company condition; both are put in by GetGridDetail. The
// condition isn't written as a plain equals sign because that never matches a NULL code, and the
// line of payments without a card company has one.
const char* const kCompanyDetailSql = R"(
SELECT T1.SALE_DATE, %1 AS UPJANG_NAME, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ, T1.SALE_AMT,
       CAST(NULL AS VARCHAR(40)) AS CARD_NO, T1.AGREE_NO, T1.CARD_NO AS STORED_CARD_NO
  FROM IA030MS T1
  LEFT JOIN JA010MS T3 ON T1.UPJANG_CODE = T3.UPJANG_CODE
 WHERE %2
   AND T1.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND T1.UPJANG_CODE = COALESCE(:UPJANG_CODE, T1.UPJANG_CODE)
 ORDER BY T1.SALE_DATE, T1.UPJANG_CODE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";
// Finds the payments by place and POS, not by TID, so a POS without a terminal row also shows its
// payments.
const char* const kTerminalDetailSql = R"(
SELECT T1.SALE_DATE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ, T1.SALE_AMT, CAST(NULL AS VARCHAR(40)) AS CARD_NO, T1.AGREE_NO,
       T1.CARD_NO AS STORED_CARD_NO
  FROM IA030MS T1
 WHERE T1.SALE_DATE = :SALE_DATE AND T1.UPJANG_CODE = :UPJANG_CODE AND T1.POS_NO = :POS_NO
 ORDER BY T1.SALE_DATE, T1.POS_NO, T1.BILL_NO, T1.PAY_SEQ)";

// A null field marks an unused slot, which the constructor skips; the field names are the column
// names of the kind's list statement. Hidden columns carry codes that identify the row but need no
// room on screen.
struct ListColumn {
  const char* field;
  const char* title;
  int width;
  bool visible;
};
struct KindText {
  const char* objectName;
  const char* caption;
  const char* group;        // of the upper list; empty: none
  const char* detailGroup;
  ListColumn columns[5];
  // In the order of the select list of the kind's detail statement, with null for an unused slot.
  // The constructor also recognises the date, amount and card number columns by these titles, so
  // rewording one here takes away its format or masking unless the comparison there changes too.
  const char* detailTitles[8];
};
// Indexed by Kind, so the entries must keep the order of the enum: ByPlace, ByCompany, ByTerminal.
const KindText kKinds[] = {
    {"frmKAS020", "영업장별 카드매출현황 조회,출력", "영업장별 집계 내역", "영업장별 상세 발생 내역",
     {{"UPJANG_NAME", "영업장", 140, true}, {"BILL_NO", "발생건수", 80, true}, {"SALE_AMT", "발생금액", 120, true},
      {"UPJANG_CODE", "영업장코드", 60, false}, {nullptr, nullptr, 0, false}},
     {"발생일자", "POS번호", "순번1", "순번2", "발생금액", "카드번호", "승인번호", nullptr}},
    {"frmKAS030", "카드사별 카드매출현황 조회,출력", "카드사별 집계 내역", "카드사별 상세 발생 내역",
     {{"CARD_COMPANY_NAME", "카드사", 140, true}, {"BILL_NO", "발생건수", 80, true}, {"SALE_AMT", "발생금액", 120, true},
      {"CARD_COMPANY_CODE", "카드사코드", 60, false}, {nullptr, nullptr, 0, false}},
     {"발생일자", "업장명", "POS번호", "순번1", "순번2", "발생금액", "카드번호", "승인번호"}},
    {"frmKAS011", "신용카드 TID 조회", "", "",
     {{"CARD_TID", "TID", 90, true}, {"UPJANG_CODE", "영업장코드", 60, false}, {"UPJANG_NAME", "영업장명", 120, true},
      {"POS_NO", "POS번호", 60, true}, {"SALE_AMT", "발생금액", 120, true}},
     {"발생일자", "POS번호", "순번1", "순번2", "발생금액", "카드번호", "승인번호", nullptr}},
};
}  // namespace

TCardSalesList::TCardSalesList(Kind k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const KindText& text = kKinds[kind];
  setObjectName(QString::fromLatin1(text.objectName));
  setWindowTitle(QString::fromUtf8(text.caption));
  const auto addLabel = [this](const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(TwMaskEdit::DateMask);
    m->setFixedWidth(86);
    AddSearchControl(m);
    return m;
  };
  // Null first, because not every kind creates them: ShowCodeName, edtEnter, edtKeyDown and the
  // search tell by the null that a control doesn't exist.
  wlbYoil = nullptr;
  medDateTo = nullptr;
  sbtCode = nullptr;
  wlbCodeName = nullptr;
  edtCode = new TwEdit(panSearch);
  if (kind == ByTerminal) {
    lblSaleDate = addLabel(QStringLiteral(" * 발생일자"));
    medDateFrom = dateEdit("medSaleDate");
    wlbYoil = new TwLabel(panSearch);
    wlbYoil->setObjectName(QStringLiteral("wlbYoil"));
    wlbYoil->setFixedWidth(60);
    AddSearchControl(wlbYoil);
    addLabel(QStringLiteral("신용카드 TID"));
    edtCode->setObjectName(QStringLiteral("edtCardTid"));
    edtCode->setMaxLength(10);
    edtCode->setFixedWidth(90);
    AddSearchControl(edtCode);
  } else {
    lblSaleDate = addLabel(QStringLiteral("* 발생일자"));
    medDateFrom = dateEdit("med_sale_date_from");
    medDateFrom->setColor(kDateColour);
    addLabel(QStringLiteral("~"));
    medDateTo = dateEdit("med_sale_date_to");
    const bool byPlace = kind == ByPlace;
    addLabel(byPlace ? QStringLiteral("카드사") : QStringLiteral("영업장"));
    edtCode->setObjectName(byPlace ? QStringLiteral("edt_card_comp_code") : QStringLiteral("edt_upjang_code"));
    edtCode->setMaxLength(4);
    edtCode->setFixedWidth(50);
    AddSearchControl(edtCode);
    sbtCode = new QToolButton(panSearch);
    sbtCode->setObjectName(byPlace ? QStringLiteral("sbt_card_comp_code") : QStringLiteral("sbt_upjang_code"));
    // A click leaves the focus in the code field, so opening the help doesn't count as leaving
    // that field.
    sbtCode->setFocusPolicy(Qt::NoFocus);
    AddSearchControl(sbtCode);
    wlbCodeName = new TwLabel(panSearch);
    wlbCodeName->setObjectName(byPlace ? QStringLiteral("wlb_card_comp_name") : QStringLiteral("wlb_upjang_code_name"));
    wlbCodeName->setFixedWidth(120);
    AddSearchControl(wlbCodeName);
    BindClick(sbtCode, &TCardSalesList::sbtCodeClick);
  }
  // Only the from date starts filled. The to date stays empty until it is entered, when edtEnter
  // copies the from date into it.
  medDateFrom->setText(GetTodayText());
  if (kind == ByTerminal) {
    // Print knows ByPlace and treats every other kind as ByCompany, so the terminal list must not
    // reach it.
    for (QPushButton* b : {bbtPrint, bbtPreview}) {
      b->hide();
      b->setEnabled(false);
    }
  }

  // The list above, the payments of its current row below.
  splLists = new QSplitter(Qt::Vertical);
  splLists->setObjectName(QStringLiteral("splLists"));
  // The new splitter takes the first place in the form's own splitter, then the upper grid moves
  // into it; adding a widget to a QSplitter changes its parent. Spare height is shared 1 to 2
  // between the upper and the lower list.
  splSplitter->insertWidget(0, splLists);
  splLists->addWidget(rgrGrid);
  RealGrid1 = new zelu::grid::Grid(splLists);
  RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
  splLists->setStretchFactor(0, 1);
  splLists->setStretchFactor(1, 2);

  const QString group = QString::fromUtf8(text.group), detailGroup = QString::fromUtf8(text.detailGroup);
  for (const ListColumn& c : text.columns) {
    if (!c.field) continue;
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                    .setVisible(c.visible).setGroup(group).setReadOnly(true);
    const QString field = col.fieldName();
    if (field == QLatin1String("BILL_NO") || field == QLatin1String("SALE_AMT"))
      col.setType(DataType::Long).setDisplayFormat(kAmountFormat);
  }
  if (kind != ByPlace) {
    // The footers are written by the search's walk over the rows.
    rgrGrid->column(0).setFooter(FooterKind::Text);
    // Relies on the Long types set in the loop above, so it has to come after it. The place list
    // gets no footer, as its total is a row of the list.
    for (int c = 1; c < rgrGrid->columnCount(); ++c)
      if (rgrGrid->column(c).type() == DataType::Long) rgrGrid->column(c).setFooter(FooterKind::Text);
    rgrGrid->setFooterVisible(true);
  } else {
    rgrGrid->setCellStyler([this](int row, int, zelu::grid::CellStyle& style) {
      // The styler may be asked about a row the data doesn't have, for which no text can be read.
      if (row < 0 || row >= cdsQuery.rowCount()) return;
      style.background = cdsQuery.text(row, QStringLiteral("UPJANG_NAME")) == kTotalName ? kTotalColour : clPlaceGreen;
    });
  }
  int d = 0;
  QString cardField;
  for (const char* title : text.detailTitles) {
    // Skipped before the counter moves on, so the names D0, D1 and so on have no gap and match the
    // positions in the statement.
    if (!title) continue;
    auto& col = RealGrid1->addColumn(QStringLiteral("D%1").arg(d++), QString::fromUtf8(title), 85)
                    .setGroup(detailGroup).setReadOnly(true);
    if (col.title() == QStringLiteral("발생일자")) col.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    // Found by title because the position differs: the amount is D4 for places and terminals but
    // D5 for card companies, whose detail has the place name as an extra column.
    if (col.title() == QStringLiteral("발생금액"))
      col.setType(DataType::Long).setDisplayFormat(kAmountFormat).setFooter(FooterKind::Sum, kAmountFormat).setWidth(115);
    if (col.title() == QStringLiteral("카드번호")) {
      col.setWidth(130);
      cardField = col.fieldName();
    }
  }
  // The stored number, after the shown columns (where the statements put it): the card column
  // shows it masked from its clear text.
  RealGrid1->dataset()->addField(QStringLiteral("STORED_CARD_NO"));
  // The card column is D5 or D6 depending on the kind, so its name is taken from the loop above.
  // Its own value from the statement is NULL; what is seen comes from this function.
  ShowPersonalInClear(*RealGrid1->dataset(), {QStringLiteral("STORED_CARD_NO")},
                      {{cardField, [](const QStringList& clear) { return MaskCardNoSixFour(clear[0]); }}});
  RealGrid1->column(0).setFooter(FooterKind::Count, kAmountFormat);
  RealGrid1->setFooterVisible(true);

  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int, int) { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

void TCardSalesList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medDateFrom && medDateFrom->Text().trimmed().isEmpty()) medDateFrom->setText(GetTodayText());
  // An empty to date becomes the from date, which makes a period of one day.
  if (medDateTo && sender == medDateTo && medDateTo->Text().trimmed().isEmpty()) medDateTo->setText(medDateFrom->Text());
}

void TCardSalesList::ShowCodeName() {
  if (!wlbCodeName) return;
  const QString code = edtCode->text().trimmed();
  // The code narrows the list by the other dimension: the place list takes a card company, the
  // card company list a place.
  wlbCodeName->setText(kind == ByPlace ? GetCommonCodeName(QStringLiteral("Z0021"), code) : GetUpjangName(code));
}

void TCardSalesList::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edtCode) ShowCodeName();
  if (kind == ByTerminal && sender == medDateFrom) {
    const QString date = medDateFrom->Text().trimmed();
    // A date still incomplete leaves the weekday as it was; eight characters that are no date
    // clear it.
    if (date.size() == 8) wlbYoil->setText(IsOracleDate(date) ? GetWeekdayName(date) : QString());
  }
}

void TCardSalesList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  // The terminal list has no help button, so there F1 passes through with its key unchanged.
  if (key == Qt::Key_F1 && sender == edtCode && sbtCode) {
    key = 0;
    sbtCodeClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medDateFrom) {
    (medDateTo ? static_cast<QWidget*>(medDateTo) : edtCode)->setFocus(Qt::TabFocusReason);
  } else if (medDateTo && sender == medDateTo) {
    edtCode->setFocus(Qt::TabFocusReason);
  } else if (sender == edtCode) {
    // Enter searches while the focus is still in the field, so edtExit hasn't yet written the
    // name.
    ShowCodeName();
    bbtSearch->click();
  } else {
    return;
  }
  key = 0;
}

void TCardSalesList::edtKeyPress(QWidget* sender, QChar& key) {
  TfrmZZS020::edtKeyPress(sender, key);
  if (kind == ByTerminal && sender == edtCode) FilterDigitKey(sender, key);
}

void TCardSalesList::sbtCodeClick() {
  QString code = edtCode->text().trimmed(), name = wlbCodeName->text();
  // The help takes the present code and name and returns the choice in the same variables. When
  // nothing is chosen both fields stay as they were. Button and F1 lead here only for the kinds
  // that have a name label.
  const bool chosen = kind == ByPlace ? ShowCommonCodeHelp(QStringLiteral("Z0021"), code, name) : ShowUpjangHelp(code, name);
  if (!chosen) return;
  edtCode->setText(code);
  wlbCodeName->setText(name);
}

void TCardSalesList::bbtSearchClick() {
  // The terminal list covers one day, so its to date is the from date, and the kept period is
  // valid for every kind.
  const QString from = medDateFrom->Text().trimmed(), to = medDateTo ? medDateTo->Text().trimmed() : from;
  if (kind == ByTerminal) {
    if (!IsOracleDate(from)) {
      ShowErrorMessage(QStringLiteral("날짜 형식과 맞지 않습니다.\r확인하시고 다시 입력하시기 바랍니다."));
      medDateFrom->setFocus(Qt::OtherFocusReason);
      return;
    }
  } else {
    // The from date is tested first, so with two wrong dates the message and the focus go to it.
    for (auto [date, edit] : {std::pair{from, medDateFrom}, std::pair{to, medDateTo}})
      if (date.isEmpty() || !IsValidDateText(date)) {
        ShowErrorMessage(lblSaleDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
        edit->setFocus(Qt::OtherFocusReason);
        return;
      }
    // Compares texts, not dates; this gives the right order as long as both are written year first
    // at a fixed width.
    if (from > to) {
      ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
      medDateFrom->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  TfrmZZS020::bbtSearchClick();
  // All checks lie before this point: a refused search leaves the old rows and their kept
  // conditions together.
  cdsQuery.close();
  const QString code = edtCode->text().trimmed();
  ShowCodeName();  // the code searched names the print, also when F3 came from its own field
  switch (kind) {
    case ByPlace:
      qryQuery.prepare(ByPlaceSql());
      qryQuery.bind(QStringLiteral("DETAIL"), code);
      break;
    case ByCompany:
      qryQuery.prepare(QString::fromUtf8(kByCompanySql));
      qryQuery.bind(QStringLiteral("UPJANG_CODE"), code);
      break;
    case ByTerminal:
      qryQuery.prepare(QString::fromUtf8(kByTerminalSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("T3.UPJANG_NAME"))));
      qryQuery.bind(QStringLiteral("CARD_TID"), code);
      break;
  }
  if (kind == ByTerminal) {
    qryQuery.bind(QStringLiteral("SALE_DATE"), from);
  } else {
    qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
    qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  }
  cdsQuery.open(qryQuery);
  // The rows are read from cdsQuery from here on, so the query can be closed at once.
  qryQuery.close();
  // The terminal list has no BILL_NO, hence the test for the field. WriteTotals reads both as
  // 64-bit integers.
  for (const char* field : {"BILL_NO", "SALE_AMT"})
    if (cdsQuery.fieldIndex(QString::fromLatin1(field)) >= 0) cdsQuery.setFieldType(QString::fromLatin1(field), DataType::Long);
  // Kept also when no row was found; editing the fields later changes neither the detail nor the
  // print until the next search.
  from_ = from;
  to_ = to;
  code_ = code;
  codeName_ = wlbCodeName ? wlbCodeName->text() : QString();
  searched_ = true;
  // Runs before the test for an empty result, so a search without rows sets the footers to 0
  // instead of leaving the old totals.
  if (kind != ByPlace) WriteTotals();

  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    edtCode->clear();
    if (wlbCodeName) wlbCodeName->clear();
    medDateFrom->setFocus(Qt::OtherFocusReason);
    // No current row exists to load payments for, so the payments of the previous search are
    // removed here.
    RealGrid1->clearRows();
    RealGrid1->recalcFooters();
    return;
  }
  rgrGrid->setFocus(Qt::OtherFocusReason);
  GetGridDetail();
}

// The footers of the per-company and per-terminal lists: the row count and the totals in
// 64 bits; the list is left on its last row.
void TCardSalesList::WriteTotals() {
  // Two lines with 2 and 3 payments of 1,000 and 2,500 give the footers 2, 5 and 3,500: the first
  // counts lines, not payments. For the terminal list, without BILL_NO, that sum stays 0 and no
  // column is written for it.
  qint64 count = 0, sums[2] = {0, 0};
  const char* const fields[] = {"BILL_NO", "SALE_AMT"};
  for (int row = 0; row < cdsQuery.rowCount(); ++row) {
    ++count;
    for (int f = 0; f < 2; ++f)
      if (cdsQuery.fieldIndex(QString::fromLatin1(fields[f])) >= 0) sums[f] += cdsQuery.int64(row, QString::fromLatin1(fields[f]));
  }
  rgrGrid->setFooterText(0, QString::number(count));
  for (int f = 0; f < 2; ++f) {
    const int col = rgrGrid->columnIndex(QString::fromLatin1(fields[f]));
    if (col >= 0) rgrGrid->setFooterText(col, FormatAmount(sums[f]));
  }
  cdsQuery.last();
}

void TCardSalesList::rgrGridRowChange() {
  // A row change can also come from rows being taken away, when there is nothing to load.
  if (!cdsQuery.isEmpty()) GetGridDetail();
}

void TCardSalesList::GetGridDetail() {
  // Cleared first, so that without a current row the lower list ends up empty instead of showing
  // another row's payments.
  RealGrid1->clearRows();
  const int row = cdsQuery.recNo();
  if (row >= 0) {
    // One query object is made at the first need and prepared again for each row, instead of a new
    // one per row change.
    if (!detailQuery_) detailQuery_ = &CreateQuery();
    zelu::db::SqlQuery& q = *detailQuery_;
    switch (kind) {
      case ByPlace:
        q.prepare(QString::fromUtf8(kPlaceDetailSql));
        // The grand-total line stands for no single place and has no code, so no payments appear
        // below it.
        q.bind(QStringLiteral("UPJANG_CODE"), cdsQuery.text(row, QStringLiteral("UPJANG_CODE")));
        q.bind(QStringLiteral("DETAIL"), code_);
        break;
      case ByCompany:
        // Both texts go in with one arg call, which fills %1 and %2 in a single pass and never
        // looks for markers inside the inserted text.
        q.prepare(QString::fromUtf8(kCompanyDetailSql)
                      .arg(zelu::db::NameOrUnregistered(QStringLiteral("T3.UPJANG_NAME")),
                           zelu::db::SameCode(QStringLiteral("T1.CARD_COMPANY_CODE"), QStringLiteral(":CARD_COMPANY_CODE"))));
        q.bind(QStringLiteral("CARD_COMPANY_CODE"), cdsQuery.text(row, QStringLiteral("CARD_COMPANY_CODE")));
        q.bind(QStringLiteral("UPJANG_CODE"), code_);
        break;
      case ByTerminal:
        q.prepare(QString::fromUtf8(kTerminalDetailSql));
        q.bind(QStringLiteral("UPJANG_CODE"), cdsQuery.text(row, QStringLiteral("UPJANG_CODE")));
        q.bind(QStringLiteral("POS_NO"), cdsQuery.text(row, QStringLiteral("POS_NO")));
        break;
    }
    if (kind == ByTerminal) {
      q.bind(QStringLiteral("SALE_DATE"), from_);
    } else {
      q.bind(QStringLiteral("SALE_DATE_FROM"), from_);
      q.bind(QStringLiteral("SALE_DATE_TO"), to_);
    }
    // The grid's fields are D0, D1 and so on, unlike the statement's names, so values are matched
    // by position; the stored card number comes last in both.
    RealGrid1->dataset()->openByPosition(q);
    q.close();
  }
  // Outside the branch, so count and sum are also brought up to date when no row was loaded.
  RealGrid1->recalcFooters();
}

void TCardSalesList::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TCardSalesList::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

void TCardSalesList::Print(bool preview) {
  if (!CheckSearchedBeforePrint(searched_)) return;
  // The cast gives both branches one pointer type. The unique_ptr owns the form and deletes it
  // when Print ends, after RunPrintForm has returned.
  std::unique_ptr<TCardSalesPrint> form(kind == ByPlace ? static_cast<TCardSalesPrint*>(CreateForm<TfrmKAP020>())
                                                        : CreateForm<TfrmKAP030>());
  // Prints the conditions of the last search, so paper and screen agree even if the fields were
  // edited afterwards.
  form->Open(from_, to_, code_);
  form->qrlCondition->text = QStringLiteral("발생일자   : ") + FormatDateText(from_) + QStringLiteral(" ~ ") + FormatDateText(to_);
  form->qrlCondition1->text = (kind == ByPlace ? QStringLiteral("카 드 사   : ") : QStringLiteral("영 업 장   : ")) + codeName_;
  RunPrintForm(*form, preview);
}

void TCardSalesList::bbtExcelClick() {
  TfrmZZS020::bbtExcelClick();
  // Exports the lower list, the payments of the current row, and not the totals above; the
  // terminal list exports nothing here.
  if (kind != ByTerminal) ExcelAutomationExport(RealGrid1, windowTitle());
}
