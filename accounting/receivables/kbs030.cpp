/*
 * Lists the single settlements paid in a date range, with their number and total in the footer,
 * and prints the same selection. The search fields are built and driven by conditions_, which the
 * form calls from its own event handlers, while the form keeps pointers to the widgets under its
 * own names. A search stores its conditions, and the print reads them back, so a list must have
 * been searched before it can be printed.
 */
#include "accounting/receivables/kbs030.h"

#include "accounting/receivables/kbs030_print.h"
#include "platform/db/readrules.h"
#include "platform/grid/fieldtypes.h"
#include "shell/createform.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

// Settlement rows as stored (easy-check "125"), every one: a code without a name in "Z0016"
// is listed as "(미등록)", so the list and its total hold every payment.
QString TfrmKBS030::SettlementSql() {
  // Built once, on the first call, and reused. The 'Z0016' test sits in the join condition on
  // purpose: in the WHERE clause it would drop each payment whose code has no entry. The final
  // sort by code gives payments of one member on one day a steady order.
  static const QString sql = QStringLiteral(R"(
SELECT T1.MEMBER_NO, T2.MEMBER_NAME, T1.REAL_DATE AS IPGUM_DATE, %1 AS DETAIL_NAME,
       T1.INCOMING AS IPGUM_AMT, T1.REMARKS
  FROM KB020DS T1
  LEFT JOIN BB010MS T2 ON T2.MEMBER_NO = T1.MEMBER_NO
  LEFT JOIN ZX010MS T3 ON T3.HEAD = 'Z0016' AND T3.DETAIL = T1.PAY_CODE
 WHERE T1.REAL_DATE BETWEEN :IPGUM_DATE_FROM AND :IPGUM_DATE_TO
   AND T1.MEMBER_NO = COALESCE(:MEMBER_NO, T1.MEMBER_NO)
 ORDER BY T1.REAL_DATE, T1.MEMBER_NO, T1.PAY_CODE)")
                                 .arg(zelu::db::NameOrUnregistered(QStringLiteral("T3.DETAIL_NAME")));
  return sql;
}

namespace {
// The shown flag decides visibility only; a hidden column is still created and holds its place in
// the column numbering.
struct SettlementColumn {
  const char* field;
  const char* title;
  int width;
  bool shown;
};
// 순번, 발생금액, 카드번호 and 승인번호 are not read: their columns stay hidden.
const SettlementColumn kSettlementColumns[] = {
    {"MEMBER_NO", "회원번호", 90, true},  {"MEMBER_NAME", "회원명", 130, true}, {"IPGUM_DATE", "입금일자", 90, true},
    {"DETAIL_NAME", "입금구분", 90, true}, {"IPGUM_AMT", "입금금액", 110, true}, {"REMARKS", "비  고", 240, true},
    {"SEQ_NO", "순번", 50, false},         {"SALE_AMT", "발생금액", 90, false},  {"CARD_NO", "카드번호", 130, false},
    {"AGREE_NO", "승인번호", 90, false},
};
// Position of IPGUM_AMT in the table above, counted from 0. The column setup and the footer total
// both use it, so it must follow when a column is added before the amount.
constexpr int kAmountColumn = 4;
}  // namespace

TfrmKBS030::TfrmKBS030(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKBS030"));
  setWindowTitle(QStringLiteral("고객미수금 입금현황 조회"));
  // Create has to come first: the pointers copied below are the widgets it makes, and the handlers
  // compare senders with them.
  conditions_.Create(*this, "med_ipgum_date_from", "med_ipgum_date_to", QStringLiteral("회원번호"));
  lbl_sale_date = conditions_.lbl_sale_date;
  med_ipgum_date_from = conditions_.from;
  med_ipgum_date_to = conditions_.to;
  edt_Member_No = conditions_.memberNo;
  bbt_Member_No = conditions_.memberButton;
  wlb_Member_Name = conditions_.memberName;

  // Special columns are recognised by their address in the table: the first carries the count
  // footer, the third is the payment date, and kAmountColumn is the amount. Moving an entry moves
  // these roles to another field.
  for (const SettlementColumn& c : kSettlementColumns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                    .setReadOnly(true)
                    .setVisible(c.shown);
    if (&c == kSettlementColumns) col.setAlignment(Qt::AlignCenter).setFooter(FooterKind::Text);
    if (&c == kSettlementColumns + 2) col.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    if (&c == kSettlementColumns + kAmountColumn)
      col.setType(DataType::Long)
          .setDisplayFormat(QStringLiteral("#,##0"))
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setFooter(FooterKind::Text);
  }
  rgrGrid->setFooterVisible(true);

  BindEdits(panSearch);
  BindClick(bbt_Member_No, &TfrmKBS030::bbt_Member_NoClick);
}

// The base form is set up before the helper puts the search fields in their starting state.
void TfrmKBS030::FormCreate() {
  TfrmZZS020::FormCreate();
  conditions_.Start();
}

void TfrmKBS030::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  conditions_.Enter(sender);
}

// The number is searched as typed: leaving it only looks the name up.
void TfrmKBS030::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edt_Member_No) wlb_Member_Name->setText(GetMemberName(edt_Member_No->text()));
}

// The helper handles the keys of the search fields and returns true when the search should start.
// It sees key as the base handler left it.
void TfrmKBS030::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (conditions_.KeyDown(sender, key)) bbtSearch->click();
}

void TfrmKBS030::bbt_Member_NoClick() { conditions_.Lookup(); }

// Wrong dates end the search here, before the base step and the query, with the reporting left to
// CheckDates.
void TfrmKBS030::bbtSearchClick() {
  if (!conditions_.CheckDates()) return;
  TfrmZZS020::bbtSearchClick();
  const QString memberNo = edt_Member_No->text();
  qryQuery.prepare(SettlementSql());
  qryQuery.bind(QStringLiteral("IPGUM_DATE_FROM"), med_ipgum_date_from->Text().trimmed());
  qryQuery.bind(QStringLiteral("IPGUM_DATE_TO"), med_ipgum_date_to->Text().trimmed());
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  // The member searched, whatever the label shows later.
  RememberSearch(qryQuery, {{QStringLiteral("MEMBER_NAME"), GetMemberName(memberNo)}});
  cdsQuery.open(qryQuery);
  // The column is displayed as yyyy-mm-dd, so the field is typed as a date to match the grid
  // column.
  cdsQuery.setFieldType(QStringLiteral("IPGUM_DATE"), DataType::Date);

  const int rows = cdsQuery.rowCount();
  qint64 sum = 0;
  // Added up from the opened rows, so the total covers exactly the payments listed.
  for (int row = 0; row < rows; ++row) sum += cdsQuery.int64(row, QStringLiteral("IPGUM_AMT"));
  // Counts payments, not members: one member with three payments adds 3.
  rgrGrid->setFooterText(0, FormatWon(rows));
  rgrGrid->setFooterText(kAmountColumn, FormatWon(sum));
  // Only the member is cleared after an empty result. The dates stay, and the cursor goes to the
  // first of them for a new range.
  if (rows == 0) {
    ShowInfoMessage(NoRowsFoundText);
    edt_Member_No->clear();
    wlb_Member_Name->clear();
    med_ipgum_date_from->setFocus(Qt::OtherFocusReason);
    return;
  }
  rgrGrid->setFocus();
}

void TfrmKBS030::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TfrmKBS030::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

// Takes period, member and name from the last search, so fields edited since then do not change
// what is printed. Open must run before the labels are set, as PrintedCount and PrintedSum report
// on the lines it loads.
void TfrmKBS030::Print(bool preview) {
  if (!CheckSearchedBeforePrint()) return;
  std::unique_ptr<TfrmKBP030> form(CreateForm<TfrmKBP030>());
  const QString from = SearchedText(QStringLiteral("IPGUM_DATE_FROM")), to = SearchedText(QStringLiteral("IPGUM_DATE_TO"));
  form->Open(from, to, SearchedText(QStringLiteral("MEMBER_NO")));
  form->qrlCondition->text = QStringLiteral("발생일자   : ") + FormatDateText(from) + QStringLiteral(" ~ ") + FormatDateText(to);
  form->qrlCondition1->text = QStringLiteral("회 원 명   : ") + SearchedText(QStringLiteral("MEMBER_NAME"));
  // The line count serves directly here because each payment has a line of its own, whereas the
  // receivables print has to count distinct members.
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  form->qrlIpgumAmtSum->text = form->PrintedSum(QStringLiteral("IPGUM_AMT"));
  RunPrintForm(*form, preview);
}
