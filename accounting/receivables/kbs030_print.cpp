/*
 * Lays out the printed settlement list and fills it for one range of payment dates. The
 * constructor builds the bands from a column table, which also decides which column is totalled.
 * Open then runs the query text of TfrmKBS030, so a change to that SQL changes the paper as well
 * as the screen.
 */
#include "accounting/receivables/kbs030_print.h"

#include "accounting/receivables/kbs030.h"
#include "shell/listprint.h"

using zelu::grid::DataType;

namespace {
const TListPrintColumn kSettlementPrintColumns[] = {
    {"MEMBER_NO", "회원번호", 80, "", Qt::AlignCenter, nullptr},
    {"MEMBER_NAME", "회원명", 110, "", Qt::AlignLeft, nullptr},
    {"IPGUM_DATE", "입금일자", 70, "", Qt::AlignCenter, nullptr},
    {"DETAIL_NAME", "입금구분", 75, "", Qt::AlignLeft, nullptr},
    {"IPGUM_AMT", "입금금액", 85, "#,##0", Qt::AlignRight, "qrlIpgumAmtSum"},
    {"REMARKS", "비  고", 120, "", Qt::AlignLeft, nullptr},
};
}  // namespace

TfrmKBP030::TfrmKBP030() {
  setObjectName(QStringLiteral("frmKBP030"));
  qrlTitle->text = QStringLiteral("고객미수금 입금현황 ");
  qrlCondition->text = QStringLiteral("발생일자 :");
  qrbHeader->height = 90;
  qrlCondition1 = &qrbHeader->addLabel(QStringLiteral("qrlCondition1"), {0, 68, 680, 18}, QStringLiteral("회 원 명  :"))
                       .setFont(QStringLiteral("굴림"), 10);

  const TListPrintSummary summary = AddListPrintBands(qrpReport, kSettlementPrintColumns, 0);
  qrlRecordCnt = summary.recordCount;
  // Index 0 is the total of IPGUM_AMT, the one column of the table that names a sum element.
  qrlIpgumAmtSum = summary.sums[0];
}

void TfrmKBP030::Open(const QString& ipgumDateFrom, const QString& ipgumDateTo, const QString& memberNo) {
  qryQuery.prepare(TfrmKBS030::SettlementSql());
  qryQuery.bind(QStringLiteral("IPGUM_DATE_FROM"), ipgumDateFrom);
  qryQuery.bind(QStringLiteral("IPGUM_DATE_TO"), ipgumDateTo);
  // An empty number is bound as it is.
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("IPGUM_AMT"), DataType::Long);
}
