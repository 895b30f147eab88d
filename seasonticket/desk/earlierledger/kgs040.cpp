/*
 * Lists the season-ticket receptions of an accept-date period, shows the selected row in a detail
 * panel with its photo, and prints the list. The screen and the paper share one statement: the
 * print wraps the list's own, so a changed condition or join reaches both. Grid columns, detail
 * fields and print columns are tables that refer to result columns by name. Personal values leave
 * the query as stored, and the grid's data set and the print's data set each need their own call
 * to show them in clear.
 */
#include "seasonticket/desk/earlierledger/kgs040.h"

#include "platform/grid/fieldtypes.h"
#include "seasonticket/entrypanel/listcolumn.h"
#include "shell/createform.h"
#include "shell/photo.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// The receptions of the period in every season, each with the sale rows of its own state;
// personal values as stored, read in clear by the list for the rows shown (kKgs040Protected). Empty
// name and ticket conditions ("%") take receptions without either too.
const char* const kListSql = R"(
SELECT T1.SEASON_YEAR, T1.ACCEPT_NO, T1.MEMBER_NO, T1.ACCEPT_DATE, T1.APPLICANT_NAME,
       T1.ID_NO, T1.TEL_NO, T1.EMAIL, T1.ZIP_CODE, T1.ADDRESS1, T1.ADDRESS2,
       C1.DETAIL_NAME AS MEM_GUBUN_NAME, C2.DETAIL_NAME AS RATE_GUBUN_NAME, C3.DETAIL_NAME AS CHASU_NAME,
       C4.DETAIL_NAME AS DAESO_GUBUN_NAME, C5.DETAIL_NAME AS APP_GUBUN_NAME, C6.DETAIL_NAME AS ACCEPT_GUBUN_NAME,
       C7.DETAIL_NAME AS ISSUE_GUBUN_NAME, T1.SEASON_UNIT_AMT, T1.SALE_QTY, T1.SEASON_SALE_AMT, T1.SEASON_TICKET_AMT,
       C8.DETAIL_NAME AS PAY_CODE_NAME, T2.UNIT_AMT, T2.SALE_AMT, T2.IPGUM_AMT, T2.CHANGE_FEE, T2.IPGUM_TOT,
       T1.YEAR_CHASU, T1.D_NAME,
       CASE WHEN T1.SEX IN ('1', '3') THEN '남자' WHEN T1.SEX IN ('2', '4') THEN '여자' END AS SEX,
       T1.AFRESERVENO, T1.INTERNET_YN, T1.ORG_ACCEPT_NO, T1.CANCEL_DATE, T1.REMARKS,
       T1.I_EMP_NO, T1.I_DATE, T1.I_IP, T1.U_EMP_NO, T1.U_DATE, T1.U_IP,
       T1.USE_YN, T1.MEM_GUBUN, T1.CHASU, T1.DAESO_GUBUN, T1.APP_GUBUN, T1.ACCEPT_GUBUN, T1.ISSUE_GUBUN,
       T2.PAY_CODE, T1.RATE_GUBUN, T1.SEASON_TICKET_NO, M.MEMBER_NAME, E.EMP_NAME AS I_EMP_NAME,
       T2.ACCEPT_DATE AS IPGUM_DATE, T2.PAY_SEQ
  FROM KG220MS T1
  JOIN KG210MS T2 ON T2.SEASON_YEAR = T1.SEASON_YEAR AND T2.ACCEPT_NO = T1.ACCEPT_NO AND T2.SALE_YN = T1.USE_YN
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0043' AND C1.DETAIL = T1.MEM_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = T1.RATE_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0042' AND C3.DETAIL = T1.CHASU
  LEFT JOIN ZX010MS C4 ON C4.HEAD = 'K0044' AND C4.DETAIL = T1.DAESO_GUBUN
  LEFT JOIN ZX010MS C5 ON C5.HEAD = 'K0041' AND C5.DETAIL = T1.APP_GUBUN
  LEFT JOIN ZX010MS C6 ON C6.HEAD = 'K0009' AND C6.DETAIL = T1.ACCEPT_GUBUN
  LEFT JOIN ZX010MS C7 ON C7.HEAD = 'K0032' AND C7.DETAIL = T1.ISSUE_GUBUN
  LEFT JOIN ZX010MS C8 ON C8.HEAD = 'Z0016' AND C8.DETAIL = T2.PAY_CODE
  LEFT JOIN BB010MS M ON M.MEMBER_NO = T1.MEMBER_NO
  LEFT JOIN ZA010MS E ON E.EMP_NO = T1.I_EMP_NO
 WHERE T1.ACCEPT_DATE BETWEEN :ACCEPT_DATE_FROM AND :ACCEPT_DATE_TO
   AND COALESCE(T1.APPLICANT_NAME, '') LIKE :APPLICANT_NAME
   AND COALESCE(T1.SEASON_TICKET_NO, '') LIKE :SEASON_TICKET_NO
   AND (COALESCE(:MEMBER_NO, '') = '' OR T1.MEMBER_NO = :MEMBER_NO)
 ORDER BY T1.SEASON_YEAR, T1.ACCEPT_NO, T2.PAY_SEQ, T1.USE_YN)";

// Each name must be a result column of kListSql. The print names its own shorter set, because its
// statement selects only two of these fields.
const QStringList kKgs040Protected{QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                             QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};

// Columns as "FIELD:title", "*" before a hidden one, "$" before an amount.
const char* const kKgs040Columns[] = {
    "SEASON_YEAR:시즌년도", "ACCEPT_NO:접수번호", "MEMBER_NO:회원번호", "ACCEPT_DATE:접수일자",
    "*MEMBER_NO:신청자명", "APPLICANT_NAME:신청자명", "ID_NO:주민등록번호", "TEL_NO:전화번호", "EMAIL:E-Mail",
    "ZIP_CODE:우편번호", "*ADDRESS1:주소1", "*ADDRESS2:주소2", "*MEM_GUBUN_NAME:회원구분",
    "*RATE_GUBUN_NAME:권종구분", "*CHASU_NAME:차수구분", "*DAESO_GUBUN_NAME:대소", "*APP_GUBUN_NAME:신청구분",
    "*ACCEPT_GUBUN_NAME:접수방법", "*ISSUE_GUBUN_NAME:발권종류", "*$SEASON_UNIT_AMT:단가", "*$SALE_QTY:수량",
    "*$SEASON_SALE_AMT:판매금액", "*$SEASON_TICKET_AMT:시즌권금액", "*PAY_CODE_NAME:결제구분", "*$UNIT_AMT:정상금액",
    "$SALE_AMT:판매금액", "$IPGUM_AMT:실입금액", "$CHANGE_FEE:명의개서료", "$IPGUM_TOT:입금총액",
    "YEAR_CHASU:구입년차", "D_NAME:동호회", "SEX:성별", "AFRESERVENO:인터넷접수번호", "INTERNET_YN:인터넷접수",
    "ORG_ACCEPT_NO:원접수번호", "CANCEL_DATE:취소일자", "REMARKS:비 고", "I_EMP_NO:최초입력사번",
    "I_DATE:최초입력일자", "I_IP:최초입력IP", "U_EMP_NO:최종입력사번", "U_DATE:최종입력일자", "U_IP:최종입력IP"};

// Each line is a caption followed by pairs of a control name and the field shown in it. ShowRow
// fetches the values by field name, so every field here must be a result column of kListSql,
// whether or not the grid shows it: ADDRESS1 is hidden there and appears here. The empty caption
// lets the second address part continue the line above.
const QList<TDetailLine> kKgs040Detail{
    {"접수일자/년도/번호", {{"medAcceptDate", "ACCEPT_DATE"}, {"wlbSeasonYear", "SEASON_YEAR"}, {"wlbAcceptNo", "ACCEPT_NO"}}},
    {"단체/회원번호", {{"wlbMemberNo", "MEMBER_NO"}, {"wlbMemberName", "MEMBER_NAME"}}},
    {"신청자명/성별/대소", {{"wlbApplicantName", "APPLICANT_NAME"}, {"wlbSex", "SEX"}, {"wlbDaeso", "DAESO_GUBUN_NAME"}}},
    {"주민등록/전화번호", {{"medIDNo", "ID_NO"}, {"wlbTelNo", "TEL_NO"}}},
    {"E - Mail", {{"wlbEmail", "EMAIL"}}},
    {"주        소", {{"wlbZipCode", "ZIP_CODE"}, {"wlbAddress1", "ADDRESS1"}}},
    {"", {{"wlbAddress2", "ADDRESS2"}}},
    {"접수방법", {{"wlbAcceptGubun", "ACCEPT_GUBUN"}, {"wlbAcceptName", "ACCEPT_GUBUN_NAME"}}},
    {"발급종류", {{"wlbIssueGubun", "ISSUE_GUBUN"}, {"wlbIssueName", "ISSUE_GUBUN_NAME"}}},
    {"요금구분/금액", {{"wlbRateGubunName", "RATE_GUBUN_NAME"}, {"wneSeasonTicketAmt", "SEASON_TICKET_AMT"}}},
    {"접수담당자", {{"wlbIEmpNo", "I_EMP_NO"}, {"wlbIEmpName", "I_EMP_NAME"}}},
    {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
    {"동호회명", {{"wlbMem", "D_NAME"}}},
    {"구입 년차", {{"wlbYear", "YEAR_CHASU"}}},
    {"접수참고사항", {{"meoRemarks", "REMARKS"}}}};

// The fields are those of TfrmKGP040::Statement and not of the list, which is why the clerk's name
// is EMP_K_NAME here and I_EMP_NAME in the detail panel. The null pointers in the last place mean
// that no column has a sum.
const TListPrintColumn kPrintColumns[] = {
    {"SEASON_TICKET_NO", "시즌권번호", 80, "", Qt::AlignHCenter, nullptr},
    {"APPLICANT_NAME", "신청자명", 70, "", Qt::AlignLeft, nullptr},
    {"MEMBER_NO", "회원번호", 70, "", Qt::AlignHCenter, nullptr},
    {"MEMBER_NAME", "회원명", 70, "", Qt::AlignLeft, nullptr},
    {"ID_NO", "주민등록번호", 95, "", Qt::AlignHCenter, nullptr},
    {"TEL_NO", "전화번호", 90, "", Qt::AlignLeft, nullptr},
    {"IPGUM_DATE", "입금일자", 70, "yyyy-mm-dd", Qt::AlignHCenter, nullptr},
    {"ACCEPT_DATE", "접수일자", 70, "yyyy-mm-dd", Qt::AlignHCenter, nullptr},
    {"EMP_K_NAME", "접수담당자", 60, "", Qt::AlignHCenter, nullptr},
    {"REMARKS", "참고사항", 190, "", Qt::AlignLeft, nullptr},
};

}  // namespace

// PrintList replaces the texts of the four condition lines and of the count before it prints; the
// company line keeps the text set here.
TfrmKGP040::TfrmKGP040()
    : TDeskListPrint(QStringLiteral("frmKGP040"), QStringLiteral("시즌권접수 현황"), kPrintColumns, 4) {
  qrlCondition->text = QStringLiteral("접수일자 :");
  qrlCondition1 = conditions[1];
  qrlCondition2 = conditions[2];
  qrlCondition3 = conditions[3];
  qrlCondition1->text = QStringLiteral("시즌권번호 : ");
  qrlCondition2->text = QStringLiteral("입금자명 : ");
  qrlCondition3->text = QStringLiteral("회 원 번 호 :");
  qrlRecordCnt->text = QStringLiteral("합 계");
  qrlCompany->text = QStringLiteral("(주)젤루펼마산리조트");
}

// The rows the list shows (its statement with the last search's conditions), in its order;
// the clerk's name from the employee master.
QString TfrmKGP040::Statement() {
  // The list's statement becomes a derived table, so its named conditions still have to be bound.
  // The sort is repeated outside because SQL does not promise that the order of an inner query
  // survives. Its four keys must therefore remain result columns of kListSql, even where the print
  // does not show them.
  return QStringLiteral(R"(
SELECT L.SEASON_TICKET_NO, L.APPLICANT_NAME, L.MEMBER_NO, L.MEMBER_NAME, L.ID_NO, L.TEL_NO, L.IPGUM_DATE,
       L.ACCEPT_DATE, L.I_EMP_NAME AS EMP_K_NAME, REPLACE(L.REMARKS, :LINE_BREAK, '/') AS REMARKS
  FROM (%1) L
 ORDER BY L.SEASON_YEAR, L.ACCEPT_NO, L.PAY_SEQ, L.USE_YN)")
      .arg(QString::fromUtf8(kListSql));
}

TfrmKGS040::TfrmKGS040(QWidget* parent) : TTicketStatusList(parent) {
  setObjectName(QStringLiteral("frmKGS040"));
  setWindowTitle(QStringLiteral("시즌권 접수현황 조회"));
  edtApplicantName->setMaxLength(20);
  edtSeasonTicketNo->setMaxLength(10);
  for (int i = 0; i < int(std::size(kKgs040Columns)); ++i) {
    // "*$SEASON_UNIT_AMT:단가" yields the field SEASON_UNIT_AMT with its title, hidden and marked as
    // an amount. The star stands before the dollar sign when an entry has both.
    const ListColumn entry = ParseListColumn(kKgs040Columns[i]);
    const QString& field = entry.field;
    // Address and remark columns are 180 wide, the others 90. The prefix test covers ADDRESS1 and
    // ADDRESS2 together.
    const int width = field.startsWith(QLatin1String("ADDRESS")) || field == QLatin1String("REMARKS") ? 180 : 90;
    auto& column = rgrGrid->addColumn(field, entry.title, width).setReadOnly(true);
    column.setVisible(!entry.hidden);
    // The amount mark also covers SALE_QTY, which is a quantity and takes the same whole-number
    // format.
    if (entry.amount)
      column.setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter).setDisplayFormat(QStringLiteral("#,##0"));
    if (field == QLatin1String("ACCEPT_DATE")) column.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    // Only the season year column has a footer cell; the amounts are not totalled in this list.
    if (i == 0) column.setFooter(FooterKind::Text);
  }
  rgrGrid->setFooterVisible(true);
  // Set once, before a search fills cdsQuery. It covers this data set only, so PrintList has to
  // make a call of its own for the print form.
  ShowPersonalInClear(cdsQuery, kKgs040Protected);
  PlaceDetailPanel(new TDetailPanel(kKgs040Detail, 3));
}

// The sale rows are inner-joined on SALE_YN = USE_YN, so a reception takes one line for each
// matching sale row: two payments give two lines, ordered by PAY_SEQ, and a reception with no
// matching sale row does not appear. The code names are left-joined, so an unknown code costs only
// its name and not the line.
QString TfrmKGS040::Statement() const { return QString::fromUtf8(kListSql); }

// The panel asks for each of its fields by name and gets the text of this row. The lambda holds
// the row by reference, so it is valid only while this call runs. The photo is looked up by ticket
// number, which can be empty because the list also takes receptions without a ticket.
void TfrmKGS040::ShowRow(int row) {
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  panDetail->ShowPhoto(LoadSeasonTicketPhoto, cdsQuery.text(row, QStringLiteral("SEASON_TICKET_NO")));
}

// Runs the wrapped statement in the print form's own query with the conditions of the last search,
// so the grid's data set stays as it is. The same remembered values are written into the heading
// lines, which keeps the heading true to the rows below it.
void TfrmKGS040::PrintList(bool preview) {
  std::unique_ptr<TfrmKGP040> form(CreateForm<TfrmKGP040>());
  form->qryQuery.prepare(TfrmKGP040::Statement());
  // LINE_BREAK occurs only in the wrapping statement, so it is bound here beside the conditions
  // shared with the list. It puts a remark of several lines on one line, separated by slashes.
  form->qryQuery.bind(QStringLiteral("LINE_BREAK"), QStringLiteral("\r\n"));
  BindConditions(form->qryQuery);
  form->cdsQuery.open(form->qryQuery);
  // The printed statement selects no e-mail or address, so these two are the only protected fields
  // to open.
  PrintInClear(form->cdsQuery, {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO")});
  // Both dates print as yyyy-mm-dd, and for that format the fields are typed as dates once the
  // data set is open.
  for (const char* date : {"IPGUM_DATE", "ACCEPT_DATE"}) form->cdsQuery.setFieldType(QString::fromLatin1(date), DataType::Date);
  form->qrlCondition->text =
      QStringLiteral("접수일자   : ") + FormatDateText(from_) + QStringLiteral(" ~ ") + FormatDateText(to_);
  form->qrlCondition1->text = QStringLiteral("신청자명   : ") + name_;
  form->qrlCondition2->text = QStringLiteral("시즌권번호 : ") + ticket_;
  form->qrlCondition3->text = QStringLiteral("회원번호   : ") + member_;
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  // The form is owned by this function and destroyed on return, so nothing may keep a pointer to
  // it after this call.
  RunPrintForm(*form, preview);
}
