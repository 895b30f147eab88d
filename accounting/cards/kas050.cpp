/*
 * Shows what each card company still owes per sales day, from usage, deposits and commissions, and
 * prints the same list. The screen and the print form both load through OpenList, which takes its
 * conditions either from the fields or from the last search. For that, a search hands its query to
 * RememberSearch, and Print reads the conditions back. The table kKap050Columns drives the grid
 * columns, the field types and the printed sums, so a change there reaches all three.
 */
#include "accounting/cards/kas050.h"

#include "accounting/cards/cardlists.h"
#include "accounting/cards/kas050_print.h"
#include "shell/createform.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// One row per sales day and card company with a usage row or a deposit, its deposits and
// commissions summed (none: 0), so that the receivable is what is still owed: a usage row
// without deposits and a deposit without a usage row are both listed and counted.
const char* const kReceivableSql = R"(
SELECT K.SALE_DATE, K.CARD_COMPANY_CODE, C.DETAIL_NAME AS CARD_COMPANY_NAME, U.USE_CNT, U.USE_AMT,
       COALESCE(D.IPGUM_AMT, 0) AS IPGUM_AMT, COALESCE(D.COMMISSION, 0) AS COMMISSION,
       COALESCE(U.USE_AMT, 0) - (COALESCE(D.IPGUM_AMT, 0) + COALESCE(D.COMMISSION, 0)) AS MISU_AMT
  FROM (SELECT SALE_DATE, CARD_COMPANY_CODE FROM KA020MS WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
        UNION
        SELECT SALE_DATE, CARD_COMPANY_CODE FROM KA030MS WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO) K
  LEFT JOIN KA020MS U ON U.SALE_DATE = K.SALE_DATE AND U.CARD_COMPANY_CODE = K.CARD_COMPANY_CODE
  LEFT JOIN (SELECT SALE_DATE, CARD_COMPANY_CODE, SUM(COALESCE(IPGUM_AMT, 0)) AS IPGUM_AMT,
                    SUM(COALESCE(COMMISSION, 0)) AS COMMISSION
               FROM KA030MS
              WHERE SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
              GROUP BY SALE_DATE, CARD_COMPANY_CODE) D
    ON D.SALE_DATE = K.SALE_DATE AND D.CARD_COMPANY_CODE = K.CARD_COMPANY_CODE
  LEFT JOIN ZX010MS C ON C.HEAD = 'Z0021' AND C.DETAIL = K.CARD_COMPANY_CODE
 WHERE COALESCE(:CARD_COMPANY_CODE, '') = '' OR K.CARD_COMPANY_CODE = :CARD_COMPANY_CODE
 ORDER BY K.SALE_DATE, K.CARD_COMPANY_CODE)";
}  // namespace

TfrmKAS050::TfrmKAS050(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKAS050"));
  setWindowTitle(QStringLiteral("카드사별 입금및미수금 현황"));
  bar.Build(this, QStringLiteral("card_company"));
  rgrGrid->setDataset(&cdsQuery);
  for (const Kap050Column& c : kKap050Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setColor(kMoneyGreen);
    if (c.date) column.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    if (c.number) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
    // Numbers and dates get a text footer, which SetCountAndSums fills after a search; the grid
    // does no summing of its own.
    if (c.number || c.date) column.setFooter(FooterKind::Text);
  }
  rgrGrid->setFooterVisible(true);
}

void TfrmKAS050::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  bar.Enter(sender);
}

void TfrmKAS050::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  bar.Exit(sender);
}

void TfrmKAS050::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  bar.KeyDown(sender, key, bbtSearch);
}

// The list with the conditions of the fields (a search) or of the last search (a print).
void TfrmKAS050::OpenList(zelu::db::SqlQuery& query, zelu::grid::Dataset& data, bool searched) const {
  // Usage of 100,000 with deposits of 60,000 and 37,000 and commissions of 2,000 and 1,000 leaves
  // 100,000 - (97,000 + 3,000) = 0. A deposit of 50,000 without a usage row gives -50,000, with
  // the usage columns NULL. An empty company code lists all companies. One line per day and
  // company holds as long as KA020MS has one row for that pair.
  query.prepare(QString::fromUtf8(kReceivableSql));
  if (searched) {
    BindSearched(query);
  } else {
    query.bind(QStringLiteral("SALE_DATE_FROM"), med_sale_date_from->Text());
    query.bind(QStringLiteral("SALE_DATE_TO"), med_sale_date_to->Text());
    query.bind(QStringLiteral("CARD_COMPANY_CODE"), edt_card_company_code->text());
  }
  data.open(query);
  // The types are set after open and on the dataset passed in, so the print form's data is typed
  // like the screen's.
  for (const Kap050Column& c : kKap050Columns) {
    if (c.date) data.setFieldType(QString::fromLatin1(c.field), DataType::Date);
    if (c.number) data.setFieldType(QString::fromLatin1(c.field), DataType::Long);
  }
}

void TfrmKAS050::bbtSearchClick() {
  if (!bar.CheckPeriod()) return;
  bar.Exit(edt_card_company_code);  // the code searched names the print, also when F3 came from its field
  OpenList(qryQuery, cdsQuery, false);
  // The company name is no parameter of the statement, so it is handed over separately for the
  // heading of the print. This has to come before the branch below, which clears the label when no
  // rows are found.
  RememberSearch(qryQuery, {{QStringLiteral("CARD_COMPANY_NAME"), wlb_card_company_name->text()}});
  SetCountAndSums(rgrGrid, cdsQuery,
                  {QStringLiteral("USE_CNT"), QStringLiteral("USE_AMT"), QStringLiteral("IPGUM_AMT"),
                   QStringLiteral("COMMISSION"), QStringLiteral("MISU_AMT")});
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    edt_card_company_code->setText(QString());
    wlb_card_company_name->clear();
    med_sale_date_from->setFocus();
  } else {
    rgrGrid->setFocus();
  }
  // Runs with and without rows, but not after a failed period check.
  TfrmZZS020::bbtSearchClick();
}

void TfrmKAS050::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TfrmKAS050::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

// The rows and conditions of the last search, whatever the fields hold now.
void TfrmKAS050::Print(bool preview) {
  // Without an earlier search there are no conditions to bind or to print, so this check comes
  // before anything is created.
  if (!CheckSearchedBeforePrint()) return;
  // The form belongs to this method and is destroyed when it returns, so RunPrintForm must be done
  // with it by then.
  std::unique_ptr<TfrmKAP050> form(CreateForm<TfrmKAP050>());
  // Fills the form's own query and dataset and leaves the list on the screen alone. The rows are
  // read again, so the print shows the data as it is now, under the conditions of the last search.
  OpenList(form->qryQuery, form->cdsQuery, true);
  form->qrlCondition->text = QStringLiteral("발생일자   : ") + FormatDateText(SearchedText(QStringLiteral("SALE_DATE_FROM"))) +
                             QStringLiteral(" ~ ") + FormatDateText(SearchedText(QStringLiteral("SALE_DATE_TO")));
  form->qrlCondition1->text = QStringLiteral("카 드 사   : ") + SearchedText(QStringLiteral("CARD_COMPANY_NAME"));
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  // The index moves on only at number columns: the first of them takes sums[0], and a date or text
  // column before it uses no place. The form's sums must therefore follow the order of the number
  // columns and be at least as many.
  int sum = 0;
  for (const Kap050Column& c : kKap050Columns)
    if (c.number) (*form->sums[sum++])->text = form->PrintedSum(QString::fromLatin1(c.field));
  RunPrintForm(*form, preview);
}
