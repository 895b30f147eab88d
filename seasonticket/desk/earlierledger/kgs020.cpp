/*
 * Lists the deposits of one season and date range, totals them under the grid and prints them. A
 * search checks the dates, copies the conditions into members, runs the statement and fills the
 * footer. Printing runs the same statement again with those members and not with the fields on
 * screen, so the paper follows the last search even after the fields were edited. Grid, footer and
 * printed sums all take their amount fields from one column table, addressed by position.
 */
#include "seasonticket/desk/earlierledger/kgs020.h"

#include <QLabel>

#include "platform/grid/fieldtypes.h"
#include "platform/db/readrules.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "seasonticket/desk/earlierledger/yearspin.h"
#include "shell/createform.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);
const QColor clAqua(0x00, 0xFF, 0xFF);
const QString kKgs020AmountFormat = QStringLiteral("#,##0");
const QString kDateFormat = QStringLiteral("yyyy-mm-dd");
const QString kKgs020Incorrect = QStringLiteral("을(를) 정확히 입력하십시오.");

// The deposits of a season and a deposit-date period whose depositor's name contains the
// given text (empty: all), with the pay method's name ("(미등록)" for a code without its name
// row: the deposit still counts); a deposit from a web application
// (AFRESERVENO) is "인터넷", one made at the desk "현장". Balance = the three parts + the
// cancelled amount (0 or negative).
const char* const kKgs020ListSql = R"(
SELECT TRIM(T1.IPGUM_DATE) AS IPGUM_DATE, T1.IPGUM_NAME, {PAY_NAME} AS DETAIL_NAME,
       COALESCE(T1.IPGUM_AMT, 0) AS IPGUM_AMT, COALESCE(T1.IPGUM_AMT_BANK, 0) AS IPGUM_AMT_BANK,
       COALESCE(T1.IPGUM_AMT_CARD, 0) AS IPGUM_AMT_CARD, COALESCE(T1.CANCEL_AMT, 0) AS CANCEL_AMT,
       COALESCE(T1.IPGUM_AMT, 0) + COALESCE(T1.IPGUM_AMT_BANK, 0) + COALESCE(T1.IPGUM_AMT_CARD, 0)
         + COALESCE(T1.CANCEL_AMT, 0) AS JAN_AMT,
       REPLACE(T1.REFERENCE, :LINE_BREAK, '/') AS REFERENCE,
       CASE WHEN COALESCE(T1.AFRESERVENO, '') = '' THEN '현장' ELSE '인터넷' END AS REMARK
  FROM KG010MS T1
  LEFT JOIN ZX010MS T2 ON T2.HEAD = 'Z0016' AND T2.DETAIL = T1.PAY_CODE
 WHERE T1.SEASON_YEAR = :SEASON_YEAR
   AND T1.IPGUM_DATE BETWEEN :IPGUM_DATE_FROM AND :IPGUM_DATE_TO
   AND T1.IPGUM_NAME LIKE '%' || COALESCE(:IPGUM_NAME, '') || '%'
 ORDER BY T1.IPGUM_DATE, CAST(T1.SEQ_NO AS BIGINT))";

// Search and print both take their statement from here, so the two cannot select or sort
// differently. The pay method's name expression goes in as text, and the conditions stay named
// parameters for BindConditions.
QString ListSql() {
  return QString::fromUtf8(kKgs020ListSql).replace(QStringLiteral("{PAY_NAME}"),
                                             zelu::db::NameOrUnregistered(QStringLiteral("T2.DETAIL_NAME")));
}

struct Column {
  const char* field;
  const char* title;
  int width;
  Qt::Alignment alignment;
};
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter, kCenter = Qt::AlignCenter,
                        kRight = Qt::AlignRight | Qt::AlignVCenter;
// Positions matter here: the constructor treats 0 as the date and 2 as the hidden pay method, and
// the amounts are the unbroken run from 3 to 7. Inserting or moving a column means adjusting those
// numbers and the two constants below.
const Column kKgs020Columns[] = {
    {"IPGUM_DATE", "입금일자", 80, kCenter},    {"IPGUM_NAME", "입금자명", 100, kLeft},
    {"DETAIL_NAME", "입금구분", 70, kCenter},   {"IPGUM_AMT", "입금 (현금)", 90, kRight},
    {"IPGUM_AMT_BANK", "입금 (은행)", 90, kRight}, {"IPGUM_AMT_CARD", "입금 (카드)", 90, kRight},
    {"CANCEL_AMT", "취소금액", 90, kRight},     {"JAN_AMT", "잔액", 90, kRight},
    {"REFERENCE", "참고사항", 200, kLeft},      {"REMARK", "판매구분", 60, kCenter},
};
// IPGUM_AMT is at 3 and JAN_AMT at 7, so the sum array of a search has 7 - 3 + 1 = 5 entries.
constexpr int kFirstAmount = 3, kLastAmount = 7;

// Cash, cancelled amount and balance print with thousands separators, bank and card without.
const TListPrintColumn kKgs020PrintColumns[] = {
    {"IPGUM_DATE", "입금일자", 70, "yyyy-mm-dd", Qt::AlignHCenter, nullptr},
    {"IPGUM_NAME", "입금자명", 90, "", Qt::AlignLeft, nullptr},
    {"IPGUM_AMT", "입금(현금)", 80, "#,##0", Qt::AlignRight, "qrlIpgumAmtSum"},
    {"IPGUM_AMT_BANK", "입금(은행)", 80, "0", Qt::AlignRight, "qrlIpgumAmtBankSum"},
    {"IPGUM_AMT_CARD", "입금(카드)", 80, "0", Qt::AlignRight, "qrlIpgumAmtCardSum"},
    {"CANCEL_AMT", "취소금액", 80, "#,##0", Qt::AlignRight, "qrlCancelAmtSum"},
    {"JAN_AMT", "잔  액", 80, "#,##0", Qt::AlignRight, "qrlJanAmtSum"},
    {"REFERENCE", "참고사항", 200, "", Qt::AlignLeft, nullptr},
};

// The season of the list at start: this year from August on, else the year of a year ago.
QString DefaultSeasonYear() {
  // Characters 4 and 5 of the date are the month, always two digits, so comparing them as text is
  // sound. "20250815" has month "08" and gives 2025; "20250310" goes back 365 days to "20240310"
  // and gives 2024. From January to July, 365 days back always lands in the previous year, leap
  // years included.
  const QString today = GetTodayText();
  return today.mid(4, 2) >= QLatin1String("08") ? today.left(4) : AddDaysToDateText(today, -365).left(4);
}
}  // namespace

// The members set here only point at elements that the report already has. The first condition
// line has no member here; PrintList writes it through qrlCondition.
TfrmKGP020::TfrmKGP020()
    : TDeskListPrint(QStringLiteral("frmKGP020"), QStringLiteral("시즌권입금 현황"), kKgs020PrintColumns, 3) {
  qrlCondition1 = conditions[1];
  qrlCondition2 = conditions[2];
  auto* summary = qrpReport.band(QStringLiteral("qrbSummary"));
  // The lookup goes by name, so these names must match the sum names in kKgs020PrintColumns.
  qrlIpgumAmtSum = summary->element(QStringLiteral("qrlIpgumAmtSum"));
  qrlIpgumAmtBankSum = summary->element(QStringLiteral("qrlIpgumAmtBankSum"));
  qrlIpgumAmtCardSum = summary->element(QStringLiteral("qrlIpgumAmtCardSum"));
  qrlCancelAmtSum = summary->element(QStringLiteral("qrlCancelAmtSum"));
  qrlJanAmtSum = summary->element(QStringLiteral("qrlJanAmtSum"));
}

TfrmKGS020::TfrmKGS020(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKGS020"));
  setWindowTitle(QStringLiteral("시즌권 입금현황 조회"));
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    l->setObjectName(QString::fromLatin1(name));
    AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    // The 0 in the mask keeps the dashes out of the text: the field shows 2025-03-10 while Text()
    // gives "20250310", the form that the date checks and the statement work with.
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(80);
    m->setText(GetTodayText());
    AddSearchControl(m);
    return m;
  };
  lblSeasonYear = label("lblSeasonYear", QStringLiteral("* 시즌년도"));
  spnSeasonYear = new TYearSpin(panSearch);
  spnSeasonYear->setObjectName(QStringLiteral("spnSeasonYear"));
  spnSeasonYear->setValue(DefaultSeasonYear().toInt());
  AddSearchControl(spnSeasonYear);
  lblIpgumDate = label("lblIpgumDate", QStringLiteral("입금일자"));
  medIpgumDateFrom = dateEdit("medIpgumDateFrom");
  lblSeparator = label("lblSeparator", QStringLiteral("~"));
  medIpgumDateTo = dateEdit("medIpgumDateTo");
  lblIpgumName = label("lblIpgumName", QStringLiteral("입금자명"));
  edtIpgumName = new TwEdit(panSearch);
  edtIpgumName->setObjectName(QStringLiteral("edtIpgumName"));
  edtIpgumName->setFixedWidth(110);
  AddSearchControl(edtIpgumName);

  for (int i = 0; i < int(std::size(kKgs020Columns)); ++i) {
    const Column& c = kKgs020Columns[i];
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setAlignment(c.alignment);
    if (i == 0) col.setType(DataType::Date).setDisplayFormat(kDateFormat);
    // The pay method is still queried and keeps its position, but it is not shown.
    if (i == 2) col.setVisible(false);
    if (i >= kFirstAmount && i <= kLastAmount) col.setType(DataType::Long).setDisplayFormat(kKgs020AmountFormat);
    // These footer cells hold plain text and do not add up anything themselves. bbtSearchClick
    // writes the row count under the date and the totals under the amounts.
    if (i == 0 || (i >= kFirstAmount && i <= kLastAmount))
      col.setFooter(FooterKind::Text).setFooterStyle(Qt::blue, true);
  }
  rgrGrid->setFooterVisible(true);
  // A deposit with a cancelled part is aqua, every other one money green.
  rgrGrid->setCellStyler([this](int row, int, zelu::grid::CellStyle& style) {
    style.background = cdsQuery.int64(row, QStringLiteral("CANCEL_AMT")) < 0 ? clAqua : clMoneyGreen;
  });
  BindEdits(panSearch);
}

// An empty date is filled when its field gains the focus: the start with today, the end with the
// start. With a start of "20250310" and an empty end, entering the end field gives a one-day
// period.
void TfrmKGS020::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medIpgumDateFrom && medIpgumDateFrom->Text().trimmed().isEmpty()) medIpgumDateFrom->setText(GetTodayText());
  if (sender == medIpgumDateTo && medIpgumDateTo->Text().trimmed().isEmpty())
    medIpgumDateTo->setText(medIpgumDateFrom->Text());
}

// Enter leads from the start date to the end date, on to the name and then into the search. The
// base handler runs first, and the test afterwards looks at the key as the base left it.
void TfrmKGS020::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medIpgumDateFrom) medIpgumDateTo->setFocus(Qt::TabFocusReason);
  else if (sender == medIpgumDateTo) edtIpgumName->setFocus(Qt::TabFocusReason);
  else if (sender == edtIpgumName) bbtSearch->click();
  else return;
  // Reached only when one of the three fields acted on Enter. Zero marks the key as used up, while
  // for other senders the return above leaves it unchanged.
  key = 0;
}

// Supplies all five parameters of ListSql from the remembered conditions, for the grid's query and
// for the print form's own. The bound line break lets REPLACE turn a remark of two lines, "a" and
// "b", into "a/b", which fits one row.
void TfrmKGS020::BindConditions(zelu::db::SqlQuery& query) const {
  query.bind(QStringLiteral("LINE_BREAK"), QStringLiteral("\r\n"));
  query.bind(QStringLiteral("SEASON_YEAR"), seasonYear_);
  query.bind(QStringLiteral("IPGUM_DATE_FROM"), from_);
  query.bind(QStringLiteral("IPGUM_DATE_TO"), to_);
  query.bind(QStringLiteral("IPGUM_NAME"), name_);
}

// Every check returns before a member changes, so a refused search leaves the earlier list and the
// conditions it prints with as they were.
void TfrmKGS020::bbtSearchClick() {
  const QString from = medIpgumDateFrom->Text().trimmed(), to = medIpgumDateTo->Text().trimmed();
  // Stops at the first bad date and puts the focus into that field; the message is the same for
  // both.
  for (auto [text, edit] : {std::pair{from, medIpgumDateFrom}, std::pair{to, medIpgumDateTo}})
    if (text.isEmpty() || !IsValidDateText(text)) {
      ShowErrorMessage(lblIpgumDate->text() + kKgs020Incorrect);
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  // Both texts are valid dates by now, so text order is date order. Equal dates pass as a period
  // of one day.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("입금일자 범위를을(를) 정확히 입력하십시오."));
    medIpgumDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZS020::bbtSearchClick();
  // The members have to be set before BindConditions reads them, and they stay as they are for
  // printing until the next accepted search.
  seasonYear_ = QString::number(spnSeasonYear->value());
  from_ = from;
  to_ = to;
  name_ = edtIpgumName->text();
  cdsQuery.close();
  qryQuery.prepare(ListSql());
  BindConditions(qryQuery);
  cdsQuery.open(qryQuery);
  // Set for an empty result too: it records that a search has run, not that it found rows.
  searched_ = true;

  // Entry 0 belongs to cash and entry 4 to the balance. The statement computes each row's balance
  // from the other four amounts, so the totals agree as well: 50,000 cash, 0 bank, 30,000 card and
  // -20,000 cancelled leave 60,000.
  qint64 sums[kLastAmount - kFirstAmount + 1] = {};
  for (int row = 0; row < cdsQuery.rowCount(); ++row)
    for (int c = kFirstAmount; c <= kLastAmount; ++c)
      sums[c - kFirstAmount] += cdsQuery.int64(row, QString::fromLatin1(kKgs020Columns[c].field));
  // The footer is written before the test for rows, so an empty result shows zeros and not the
  // totals of the search before.
  rgrGrid->setFooterText(0, zelu::grid::formatInteger(cdsQuery.rowCount(), kKgs020AmountFormat));
  for (int c = kFirstAmount; c <= kLastAmount; ++c)
    rgrGrid->setFooterText(c, zelu::grid::formatInteger(sums[c - kFirstAmount], kKgs020AmountFormat));
  if (cdsQuery.rowCount() > 0) {
    rgrGrid->setFocus(Qt::OtherFocusReason);
    return;
  }
  ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
  // The start date stays while the end date and the name are emptied. When the clerk next enters
  // the end field, edtEnter copies the start date into it.
  medIpgumDateTo->clear();
  edtIpgumName->clear();
  medIpgumDateFrom->setFocus(Qt::OtherFocusReason);
}

void TfrmKGS020::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  PrintList(false);
}

void TfrmKGS020::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  PrintList(true);
}

// Reads the deposits again into the form's own data set, so the print can contain a deposit
// entered after the search. The grid and its rows are not touched.
void TfrmKGS020::PrintList(bool preview) {
  if (!CheckSearchedBeforePrint(searched_)) return;
  std::unique_ptr<TfrmKGP020> form(CreateForm<TfrmKGP020>());
  form->qryQuery.prepare(ListSql());
  BindConditions(form->qryQuery);
  form->cdsQuery.open(form->qryQuery);
  // The types are set once the data set is open, so that the date and number formats of the print
  // columns have typed values to work on.
  form->cdsQuery.setFieldType(QStringLiteral("IPGUM_DATE"), DataType::Date);
  for (int c = kFirstAmount; c <= kLastAmount; ++c)
    form->cdsQuery.setFieldType(QString::fromLatin1(kKgs020Columns[c].field), DataType::Long);
  form->qrlCondition->text = QStringLiteral("시즌년도   : ") + seasonYear_;
  form->qrlCondition1->text = QStringLiteral("입금일자   : ") + FormatDateText(from_) + QStringLiteral(" ~ ") + FormatDateText(to_);
  form->qrlCondition2->text = QStringLiteral("입금자명   : ") + name_;
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  // The order must follow the amount columns 3 to 7: cash, bank, card, cancelled amount, balance.
  // A swap here would print a total under the wrong heading.
  zelu::report::Element* sums[] = {form->qrlIpgumAmtSum, form->qrlIpgumAmtBankSum, form->qrlIpgumAmtCardSum,
                                   form->qrlCancelAmtSum, form->qrlJanAmtSum};
  for (int c = kFirstAmount; c <= kLastAmount; ++c)
    sums[c - kFirstAmount]->text = form->PrintedSum(QString::fromLatin1(kKgs020Columns[c].field));
  RunPrintForm(*form, preview);
}
