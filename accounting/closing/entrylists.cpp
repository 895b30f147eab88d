/*
 * Searches and prints the additional-sales and sales-adjustment entries of a range of dates,
 * optionally for one business place. A kind constant supplies the table and texts, while kColumns
 * describes the grid, the printed columns and their totals together. bbtSearchClick checks the
 * fields, fills the grid and stores the conditions it used. PrintList then runs the statement
 * again with those stored conditions in a separate print form, so later edits in the search fields
 * do not change what is printed. A print is refused until a search has run.
 */
#include "accounting/closing/entrylists.h"

#include <QLabel>
#include <QToolButton>

#include "accounting/salesamounts.h"
#include "platform/db/readrules.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/createform.h"
#include "shell/listprint.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);
const QString kAmountFormat = QStringLiteral("#,##0");
const QString kDateFormat = QStringLiteral("yyyy-mm-dd");

// One entry feeds both the grid column and the printed one. A null sumLabel means the column is no
// amount: it gets neither a number format nor a total, on screen or on paper.
struct EntryListColumn {
  const char* field;
  const char* title;     // empty: the kind's date title
  int width, printWidth;  // the print scales its widths to the page
  const char* sumLabel;  // amounts: the print's summary label
};
// The order matters: the grid setup treats index 0 as the date and index 1 as the centred place
// code, and PrintList types index 0 as a date. The field names must match the columns that
// kListSql selects.
const EntryListColumn kColumns[] = {
    {"SALE_DATE", "", 80, 80, nullptr},
    {"UPJANG_CODE", "영업장", 50, 34, nullptr},
    {"UPJANG_NAME", "영업장명", 110, 84, nullptr},
    {"SALE_AMT", "판매금액", 115, 100, "qrlSaleAmtSum"},
    {"NET_AMT", "공급가", 115, 100, "qrlNetAmtSum"},
    {"TIP_AMT", "봉사료", 100, 64, "qrlTipAmtSum"},
    {"VAT_AMT", "부가세", 100, 64, "qrlVatAmtSum"},
    {"EDU_AMT", "교육세", 100, 64, "qrlEduAmtSum"},
    {"VILLAGE_AMT", "농특세", 100, 64, "qrlVallageAmtSum"},
    {"SPORTS_AMT", "체육기금", 100, 64, "qrlSportsAmtSum"},
    {"TOUR_AMT", "관광기금", 100, 64, "qrlTourAmtSum"},
    {"ASSOC_AMT", "협회비", 100, 64, "qrlAssocAmtSum"},
    {"EXCISE_AMT", "특소세", 100, 64, "qrlExciseAmtSum"},
    {"ETC1_AMT", "기타세금1", 100, 64, "qrlEtc1AmtSum"},
    {"ETC2_AMT", "기타세금2", 100, 64, "qrlEtc2AmtSum"},
    {"REMARKS", "참고사항", 150, 90, nullptr},
};
// Positions in kColumns of SALE_AMT and ETC2_AMT, so 14 - 3 + 1 = 12 amounts lie between them
// without a gap. Move both limits when a column is inserted before or among the amounts, or
// PrintList types and totals the wrong fields.
constexpr int kFirstAmount = 3, kLastAmount = 14;

// The rows of a range of dates with their business places' names (a place without its name
// row keeps its rows, "(미등록)"), one place when its code is given. %1: the table.
const char* const kListSql = R"(
SELECT A.SALE_DATE, A.UPJANG_CODE, %4 AS UPJANG_NAME, A.SALE_AMT, A.NET_AMT, A.TIP_AMT, A.VAT_AMT,
       A.EDU_AMT, A.VILLAGE_AMT, A.SPORTS_AMT, A.TOUR_AMT, A.ASSOC_AMT, A.EXCISE_AMT,
       A.ETC1_AMT, A.ETC2_AMT, A.REMARKS%2
  FROM %1 A
  LEFT JOIN JA010MS B ON B.UPJANG_CODE = A.UPJANG_CODE
 WHERE A.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
   AND A.UPJANG_CODE = COALESCE(NULLIF(:UPJANG_CODE, ''), A.UPJANG_CODE)
 ORDER BY A.SALE_DATE, A.UPJANG_CODE%3)";

// The screen also selects and sorts by A.SEQ_NO, which keeps several entries of one place on one
// day in sequence; the print leaves it out. The table name goes into the statement as text because
// a table cannot be a bound parameter.
QString ListSql(const QString& table, bool screen) {
  return QString::fromLatin1(kListSql).arg(table, screen ? QStringLiteral(", A.SEQ_NO") : QString(),
                                           screen ? QStringLiteral(", A.SEQ_NO") : QString(),
                                           zelu::db::NameOrUnregistered(QStringLiteral("B.UPJANG_NAME")));
}

const QString kIncorrect = QStringLiteral("을(를) 정확히 입력하십시오.");

// Each screen keeps a reference to its kind, not a copy, so the kinds must outlive the screens;
// constants at namespace scope do.
const TEntryListKind kKes040{"KES040", QStringLiteral("추가매출 조회,출력"), QStringLiteral("KE030MS"),
                             QStringLiteral("* 영업일자"), QStringLiteral("영업일자"),
                             QStringLiteral("영업일자 범위를을(를) 정확히 입력하십시오."), "KEP040",
                             QStringLiteral("추가매출 현황")};
const TEntryListKind kKes050{"KES050", QStringLiteral("매출조정 조회,출력"), QStringLiteral("KE040MS"),
                             QStringLiteral("* 조정일자"), QStringLiteral("조정일자"),
                             QStringLiteral("조정일자 범위를을(를) 정확히 입력하십시오."), "KEP050",
                             QStringLiteral("매출조정 현황")};
}  // namespace

// The kind is read during construction alone. The condition texts, count and sums are left for
// PrintList to fill, once the rows are loaded.
TEntryListPrint::TEntryListPrint(const TEntryListKind& kind) {
  setObjectName(QStringLiteral("frm") + QLatin1String(kind.printId));
  SetOrientation(QPageLayout::Landscape);
  qrlTitle->text = kind.printTitle;
  qrlCompany->text = QStringLiteral("(주)젤루펼마산리조트");
  qrlCompanyEng->text = QStringLiteral("ZELU PYEOLMASAN RESORT");
  // Makes room for the second condition line, which starts at 68 and is 18 high, so it ends at 86
  // within the 90.
  qrbHeader->height = 90;
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 68, 680, 18}, QStringLiteral(" "));

  std::vector<TListPrintColumn> columns;
  // While the first column is being built the vector is still empty, and that is how the date
  // column gets the date format. Later columns get "#,##0" if they have a sum label, and otherwise
  // no format.
  for (const EntryListColumn& c : kColumns)
    columns.push_back({c.field, *c.title ? c.title : "영업일자", double(c.printWidth),
                       c.sumLabel ? "#,##0" : (columns.empty() ? "yyyy-mm-dd" : ""),
                       c.sumLabel ? Qt::AlignRight : Qt::AlignLeft, c.sumLabel});
  // PrintList reaches the sums by position, so they have to stay in the order of the amounts in
  // kColumns.
  const TListPrintSummary summary = AddListPrintBands(qrpReport, columns, 8);
  qrlRecordCnt = summary.recordCount;
  sumLabels = summary.sums;
}

TfrmKEP040::TfrmKEP040() : TEntryListPrint(kKes040) {}
TfrmKEP050::TfrmKEP050() : TEntryListPrint(kKes050) {}

// Builds the search fields and then the grid from kColumns. The two local helpers give each
// control its object name and hand it to AddSearchControl, so a new search field should go through
// them too.
TEntryList::TEntryList(const TEntryListKind& kind, QWidget* parent) : TfrmZZS020(parent), kind_(kind) {
  setObjectName(QStringLiteral("frm") + QLatin1String(kind.programId));
  setWindowTitle(kind.caption);
  const auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panSearch);
    l->setObjectName(QString::fromLatin1(name));
    AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [this](const char* name) {
    auto* m = new TwMaskEdit(panSearch);
    m->setObjectName(QString::fromLatin1(name));
    // The 0 in the mask's second part keeps the dashes out of Text(), so 2024-01-31 reads as
    // 20240131, the form the search compares and binds. The blank character is a space, hence the
    // trimming wherever a date is read.
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(80);
    AddSearchControl(m);
    return m;
  };
  lblSaleDate = label("lblSaleDate", kind.dateLabel);
  medSaleDateFrom = dateEdit("medSaleDateFrom");
  lblSeparator = label("lblSeparator", QStringLiteral("~"));
  medSaleDateTo = dateEdit("medSaleDateTo");
  lblUpjangCode = label("lblUpjangCode", QStringLiteral("영업장"));
  const UpjangFields upjang = AddUpjangFields(panSearch, [this](QWidget* w) { AddSearchControl(w); });
  edtUpjangCode = upjang.code;
  sbtUpjangCode = upjang.picker;
  wlbUpjangName = upjang.name;

  for (int i = 0; i < int(std::size(kColumns)); ++i) {
    const EntryListColumn& c = kColumns[i];
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), *c.title ? QString::fromUtf8(c.title) : kind.dateTitle, c.width)
                    .setReadOnly(true)
                    .setColor(clMoneyGreen);
    // The date column's footer carries the row count, since a date has no sum.
    if (i == 0) col.setType(DataType::Date).setDisplayFormat(kDateFormat).setFooter(FooterKind::Count, kAmountFormat);
    if (i == 1) col.setAlignment(Qt::AlignCenter);
    // The same test as in the print form, so a column totalled on paper is totalled in the grid as
    // well.
    if (c.sumLabel)
      col.setType(DataType::Long).setDisplayFormat(kAmountFormat).setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setFooter(FooterKind::Sum, kAmountFormat);
  }
  rgrGrid->setFooterVisible(true);

  BindEdits(panSearch);
  BindClick(sbtUpjangCode, &TEntryList::sbtUpjangCodeClick);
  // Only the start date is preset; edtEnter fills the end date when the user reaches it.
  medSaleDateFrom->setText(GetTodayText());
}

void TEntryList::sbtUpjangCodeClick() { LookUpUpjang(edtUpjangCode, wlbUpjangName); }

// A blank start date becomes today and a blank end date copies the start, so stepping through both
// fields gives a search of a single day. Dates already typed are left alone.
void TEntryList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medSaleDateFrom && medSaleDateFrom->Text().trimmed().isEmpty()) medSaleDateFrom->setText(GetTodayText());
  if (sender == medSaleDateTo && medSaleDateTo->Text().trimmed().isEmpty()) medSaleDateTo->setText(medSaleDateFrom->Text());
}

void TEntryList::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  // Keeps the name beside the code in step with what was typed, since a typed code does not pass
  // through the picker.
  if (sender == edtUpjangCode) wlbUpjangName->setText(GetUpjangName(edtUpjangCode->text()));
}

// F1 in the place code opens the picker. Enter walks from the start date to the end date to the
// place code, and there it starts the search. Setting key to 0 marks the key as used; for any
// other sender the key stays as the base class left it.
void TEntryList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edtUpjangCode) {
    key = 0;
    sbtUpjangCodeClick();
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (sender == medSaleDateFrom) medSaleDateTo->setFocus(Qt::TabFocusReason);
    else if (sender == medSaleDateTo) edtUpjangCode->setFocus(Qt::TabFocusReason);
    else if (sender == edtUpjangCode) bbtSearch->click();
    else return;
    key = 0;
  }
}

// Checks come first, and the first bad field gets the message and the focus. Nothing is queried or
// remembered before they pass, so a refused search leaves the stored conditions of the previous
// one for printing.
void TEntryList::bbtSearchClick() {
  const QString from = medSaleDateFrom->Text().trimmed(), to = medSaleDateTo->Text().trimmed();
  for (auto [text, edit] : {std::pair{from, medSaleDateFrom}, std::pair{to, medSaleDateTo}})
    if (text.isEmpty() || !IsValidDateText(text)) {
      ShowErrorMessage(lblSaleDate->text() + kIncorrect);
      edit->setFocus(Qt::OtherFocusReason);
      return;
    }
  // Comparing as text is enough because the dates are year, month and day digits of equal length:
  // "20240131" sorts before "20240201". Equal dates pass and search one day.
  if (from > to) {
    ShowErrorMessage(kind_.rangeMessage);
    medSaleDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZS020::bbtSearchClick();
  qryQuery.prepare(ListSql(kind_.table, true));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to);
  qryQuery.bind(QStringLiteral("UPJANG_CODE"), edtUpjangCode->text().trimmed());
  cdsQuery.open(qryQuery);
  // Reached after the query has been opened, so the stored conditions belong to the rows in the
  // grid. They are taken before the empty-result branch below clears the fields.
  searched_ = true;
  from_ = from;
  to_ = to;
  upjang_ = edtUpjangCode->text().trimmed();
  // The place searched names the print, also when F3 came from its own field.
  wlbUpjangName->setText(GetUpjangName(edtUpjangCode->text()));
  upjangName_ = wlbUpjangName->text();
  rgrGrid->recalcFooters();
  // An empty result still counts as a search. The start date stays for the next try, while the end
  // date and the place are cleared; edtEnter fills the end date again.
  if (cdsQuery.rowCount() == 0) {
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    edtUpjangCode->clear();
    wlbUpjangName->clear();
    medSaleDateTo->clear();
    medSaleDateFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  rgrGrid->setFocus(Qt::OtherFocusReason);
}

void TEntryList::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  PrintList(false);
}

void TEntryList::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  PrintList(true);
}

// Loads the rows afresh into the form's own dataset instead of using the grid's, so the print
// shows the data as it is at that moment. The count and sums are therefore taken from the form and
// not from the grid's footers.
void TEntryList::PrintList(bool preview) {
  if (!CheckSearchedBeforePrint(searched_)) return;
  // MakePrintForm hands over ownership, and the form is deleted when this method returns, on an
  // exception too.
  std::unique_ptr<TEntryListPrint> form(MakePrintForm());
  form->qryQuery.prepare(ListSql(kind_.table, false));
  form->qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from_);
  form->qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to_);
  form->qryQuery.bind(QStringLiteral("UPJANG_CODE"), upjang_);
  form->cdsQuery.open(form->qryQuery);
  // The stored date text prints as a date, the amounts as numbers on either backend.
  form->cdsQuery.setFieldType(QString::fromLatin1(kColumns[0].field), DataType::Date);
  for (int col = kFirstAmount; col <= kLastAmount; ++col)
    form->cdsQuery.setFieldType(QString::fromLatin1(kColumns[col].field), DataType::Long);
  form->qrlCondition->text = QStringLiteral("영업일자   : ") + FormatDateText(from_) + QStringLiteral(" ~ ") + FormatDateText(to_);
  form->qrlCondition1->text = QStringLiteral("영 업 장   : ") + upjangName_;
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  // Shifts the column index to the label's position: SALE_AMT, column 3, fills label 0 and
  // ETC2_AMT, column 14, fills label 11.
  for (int col = kFirstAmount; col <= kLastAmount; ++col)
    form->sumLabels[col - kFirstAmount]->text = form->PrintedSum(QString::fromLatin1(kColumns[col].field));
  RunPrintForm(*form, preview);
}

TfrmKES040::TfrmKES040(QWidget* parent) : TEntryList(kKes040, parent) {}
// Gives a new form on each call, which the caller must delete; PrintList does so through its
// unique_ptr.
TEntryListPrint* TfrmKES040::MakePrintForm() { return CreateForm<TfrmKEP040>(); }
TfrmKES050::TfrmKES050(QWidget* parent) : TEntryList(kKes050, parent) {}
TEntryListPrint* TfrmKES050::MakePrintForm() { return CreateForm<TfrmKEP050>(); }
