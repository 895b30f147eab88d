/*
 * Finds a season's receptions for two screens that share most of one select statement and one
 * column table. The search bar supplies the conditions: ConditionsGiven checks them, PickApplicant
 * fills in a looked-up reception, and Prepare turns either that reception or a typed name into a
 * bound query. AddColumns lays out the grid to match the select, so a field added to one has to be
 * added to the other. Because the two tables are inner joined, a reception without a sale row of
 * the same state does not appear.
 */
#include "seasonticket/entrypanel/receptionsearch.h"

#include <QLabel>
#include <QPushButton>

#include "platform/db/sqlquery.h"
#include "platform/grid/grid.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzi010.h"

namespace receptionsearch {
namespace {

// The personal columns come as stored (the grid reads the shown rows in clear, AddColumns).
// Both screens select the same fields
// up to the hand-out flag; the modification adds the lesson shop name, the company, equipment
// and family fields, the hand-out its remark.
const QString kFields = QStringLiteral(R"(
  SELECT A1.ACCEPT_NO, A1.USE_YN, A1.GROUP_NO, A1.ACCEPT_DATE, A1.MEMBER_NO, A1.APPLICANT_NAME,
         A1.ID_NO, A1.TEL_NO, A1.EMAIL, A1.ZIP_CODE, A1.ADDRESS1, A1.ADDRESS2,
         A1.DAESO_GUBUN, A1.CHASU, A1.MEM_GUBUN, A1.RATE_GUBUN, A1.ISSUE_GUBUN, A1.APP_GUBUN, A1.ACCEPT_GUBUN,
         A1.SEASON_UNIT_AMT, A1.SALE_QTY, A1.SEASON_SALE_AMT, A1.SEASON_TICKET_NO, A1.CONFIRM_DATE, A1.YEAR_CHASU,
         A1.D_NAME, A1.REMARKS, %1A1.ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A1.MEMBER_NO) AS MEM_NAME,
         CASE WHEN A1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A1.SEX, A1.INTERNET_YN, A1.AFRESERVENO,
         B1.PAY_CODE, B1.PAY_SEQ, B1.SALE_YN, A1.NOTICE2, A1.PRINT_YN, A1.RF_NUMBER, B1.TAX_GUBUN,
         B1.TAX_PHONE, B1.TAX_COM_GUBUN, B1.TAX_PRINT_YN, A1.FREE_GUBUN, A1.AREA_CODE,
         A1.AREA_NAME, A1.AGE, A1.ORG_SEASON_TICKET_NO, A1.SIGN_NOSIGN,
         CASE A1.SIGN_NOSIGN WHEN '10' THEN '기명' WHEN '60' THEN '무기명' END AS SIGN_NOSIGN_NAME,
         A1.BLOOD_ACCEPT_DATE, A1.BLOOD_PRINT_YN, %2
    FROM KG220MS A1
    JOIN KG210MS B1 ON A1.SEASON_YEAR = B1.SEASON_YEAR AND A1.ACCEPT_NO = B1.ACCEPT_NO AND A1.USE_YN = B1.SALE_YN
   WHERE A1.SEASON_YEAR = :SEASON )");
// Both markers are replaced in one arg call. The text for %1 ends with a comma because it sits in
// the middle of the select list; the text for %2 has none because FROM follows it. kFields has to
// stay defined above, since these constants are initialised in the order they are written.
const QString kModificationSelect =
    kFields.arg(QStringLiteral("A1.NOTICE3, "),
                QStringLiteral("A1.COMPANY_NAME, A1.COMPANY_NO, A1.COMPANY_PERSON1,\n         A1.COMPANY_PERSON2, "
                               "A1.EQUIPMENT, A1.FAMILY_NAME"));
// An empty %1 drops the lesson shop name together with its comma, so the list stays valid.
const QString kHandOutSelect = kFields.arg(QString(), QStringLiteral("A1.BLOOD_REMARKS"));
const QString kByName = QStringLiteral(" AND A1.APPLICANT_NAME LIKE :APP_NAME");
// The name has to be equal here, not merely contained, and the number must match as well.
const QString kByReception = QStringLiteral(" AND A1.APPLICANT_NAME = :APP_NAME AND A1.ACCEPT_NO = :AACCEPT_NO");
// USE_YN as second key orders rows that share a reception number by their state.
const QString kOrder = QStringLiteral(" ORDER BY A1.ACCEPT_NO ASC, A1.USE_YN ASC");

struct Col {
  const char *field, *title;
  int width;
};
// The entries up to REMARKS serve both grids, the later ones only the modification grid. A column
// inserted before REMARKS therefore appears on both screens and must be in both selects.
const Col kModificationColumns[] = {
    {"ACCEPT_NO", "접수번호", 60},           {"USE_YN", "접수사용여부", 50},      {"GROUP_NO", "그룹번호", 50},
    {"ACCEPT_DATE", "접수일자", 70},         {"MEMBER_NO", "회원번호", 80},        {"APPLICANT_NAME", "신청자명", 70},
    {"ID_NO", "주민번호", 70},               {"TEL_NO", "전화번호", 100},          {"EMAIL", "이메일", 120},
    {"ZIP_CODE", "우편번호", 60},            {"ADDRESS1", "주소1", 140},           {"ADDRESS2", "주소2", 140},
    {"DAESO_GUBUN", "대소구분", 40},         {"CHASU", "차수", 40},                {"MEM_GUBUN", "회원구분", 40},
    {"RATE_GUBUN", "권종구분", 40},          {"ISSUE_GUBUN", "발권종류", 40},      {"APP_GUBUN", "변경구분", 40},
    {"ACCEPT_GUBUN", "접수방법", 40},        {"SEASON_UNIT_AMT", "단가금액", 80},  {"SALE_QTY", "수량", 40},
    {"SEASON_SALE_AMT", "시즌권금액", 80},   {"SEASON_TICKET_NO", "시즌권번호", 90}, {"CONFIRM_DATE", "입금일자", 70},
    {"YEAR_CHASU", "연속구매", 40},          {"D_NAME", "동호회명", 90},           {"REMARKS", "참고사항", 120},
    {"NOTICE3", "강습권상호명", 90},         {"ORG_ACCEPT_NO", "원접수번호", 60},  {"MEM_NAME", "회원명", 70},
    {"PICTURE", "Pic", 30},                  {"SEX", "성별", 30},                  {"INTERNET_YN", "인터넷접수여부", 40},
    {"AFRESERVENO", "인터넷접수번호", 90},   {"PAY_CODE", "계정코드", 50},         {"PAY_SEQ", "접수번호순번", 40},
    {"SALE_YN", "입금사용여부", 40},         {"NOTICE2", "영업참고사항", 120},     {"PRINT_YN", "프린터출력", 40},
    {"RF_NUMBER", "RF_NUMBER", 90},          {"TAX_GUBUN", "현금영수증 구분", 40}, {"TAX_PHONE", "현금영수증 번호", 100},
    {"TAX_COM_GUBUN", "사업자 구분", 40},    {"TAX_PRINT_YN", "출력 여부", 40},    {"FREE_GUBUN", "무료구분", 40},
    {"AREA_CODE", "지역코드", 40},           {"AREA_NAME", "지역명", 60},          {"AGE", "나이", 40},
    {"ORG_SEASON_TICKET_NO", "원시즌권번호", 90}, {"SIGN_NOSIGN", "기명코드", 40}, {"SIGN_NOSIGN_NAME", "기명/무기명", 60},
    {"BLOOD_ACCEPT_DATE", "혈관등록일자", 70}, {"BLOOD_PRINT_YN", "시즌권불출유무", 40}, {"COMPANY_NAME", "직장명", 90},
    {"COMPANY_NO", "직장사업자번호", 90},    {"COMPANY_PERSON1", "동료1", 60},     {"COMPANY_PERSON2", "동료2", 60},
    {"EQUIPMENT", "장비", 30},               {"FAMILY_NAME", "패밀리", 90}};

// The hand-out grid: the modification columns up to the remarks, then its own fields.
const Col kHandOutTail[] = {
    {"ORG_ACCEPT_NO", "원접수번호", 70},        {"MEM_NAME", "회원명", 70},          {"PICTURE", "Pic", 70},
    {"SEX", "성별", 70},                        {"INTERNET_YN", "인터넷접수여부", 70}, {"AFRESERVENO", "인터넷접수번호", 70},
    {"PAY_CODE", "계정코드", 70},               {"PAY_SEQ", "접수번호순번", 70},     {"SALE_YN", "입금사용여부", 70},
    {"NOTICE2", "영업참고사항", 70},            {"PRINT_YN", "프린터출력", 70},      {"RF_NUMBER", "RF_NUMBER", 70},
    {"TAX_GUBUN", "현금영수증 구분", 70},       {"TAX_PHONE", "현금영수증 번호", 70}, {"TAX_COM_GUBUN", "사업자 구분", 70},
    {"TAX_PRINT_YN", "출력 여부", 70},          {"FREE_GUBUN", "무료구분", 70},      {"AREA_CODE", "지역코드", 70},
    {"AREA_NAME", "지역명", 70},                {"AGE", "나이", 70},                 {"ORG_SEASON_TICKET_NO", "원시즌권번호", 70},
    {"SIGN_NOSIGN", "기명코드", 70},            {"SIGN_NOSIGN_NAME", "기명/무기명", 70}, {"BLOOD_ACCEPT_DATE", "혈관등록일자", 70},
    {"BLOOD_PRINT_YN", "시즌권불출유무", 70},   {"BLOOD_REMARKS", "혈관등록참조", 70}};

}  // namespace

QString Select(bool handOut) { return handOut ? kHandOutSelect : kModificationSelect; }

// handOut must be the same value that was given to AddColumns, or the fields of the select and the
// grid will differ.
void Prepare(zelu::db::SqlQuery& q, bool handOut, const QString& season, const QString& name,
             const QString& acceptName, const QString& acceptNo) {
  // Only acceptName decides the branch; acceptNo is not looked at when it is empty, so the two
  // must be set and cleared together.
  if (!acceptName.isEmpty()) {
    q.prepare(Select(handOut) + kByReception + kOrder);
    q.bind(QStringLiteral("APP_NAME"), acceptName);
    q.bind(QStringLiteral("AACCEPT_NO"), acceptNo);
  } else {
    q.prepare(Select(handOut) + kByName + kOrder);
    // The typed name may stand anywhere in the stored one. An empty name would become "%%" and
    // match every name that is not null, which is why ConditionsGiven refuses a search with
    // neither name.
    q.bind(QStringLiteral("APP_NAME"), QStringLiteral("%") + name + QStringLiteral("%"));
  }
  // Both statements contain :SEASON, so it is bound once after the branches.
  q.bind(QStringLiteral("SEASON"), season);
}

void AddColumns(zelu::grid::Grid* grid, bool handOut) {
  for (const Col& c : kModificationColumns) {
    grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    // The break comes after the column was added, so REMARKS itself is included: the hand-out grid
    // gets 27 columns here and 26 from kHandOutTail, 53 in all, against 59 for modification. If
    // REMARKS were renamed in the table, the loop would run to the end and the tail would add its
    // fields a second time.
    if (handOut && QLatin1String(c.field) == QLatin1String("REMARKS")) break;
  }
  if (handOut)
    for (const Col& c : kHandOutTail) grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  // Both amounts lie in the shared part of the table, so their index needs no check. The format
  // groups thousands, so 150000 shows as 150,000.
  for (const char* amount : {"SEASON_UNIT_AMT", "SEASON_SALE_AMT"})
    grid->column(grid->columnIndex(QString::fromLatin1(amount)))
        .setType(zelu::grid::DataType::Long)
        .setDisplayFormat(QStringLiteral("#,##0"));
  // EQUIPMENT and FAMILY_NAME exist only in the modification grid, hence the test of the index.
  // Hidden columns can still be read by field name.
  for (const char* hidden : {"GROUP_NO", "EQUIPMENT", "FAMILY_NAME"})
    if (const int c = grid->columnIndex(QString::fromLatin1(hidden)); c >= 0) grid->column(c).setVisible(false);
  // All six fields are in both grids, so one list serves either screen.
  TfrmZZI000::ShowPersonalInClear(*grid->dataset(),
                                  {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                                   QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"),
                                   QStringLiteral("TAX_PHONE")});
}

// The controls are created without a parent and handed to the form in the order they are to be
// read. The returned struct holds plain pointers and frees nothing. No value is set and no signal
// connected in this function, so that is left to the caller.
SearchBar AddSearchBar(TfrmZZI010& form) {
  using formparts::edit;
  using formparts::valueLabel;
  SearchBar bar{};
  form.AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  bar.medYear = formparts::maskEdit(QStringLiteral("medYear"), QStringLiteral("!9999;0;"), 50, nullptr);
  form.AddSearchControl(bar.medYear);
  form.AddSearchControl(new QLabel(QStringLiteral(" 등록수정")));
  bar.edtSelect = edit(QStringLiteral("edtSelect"), 1, 30, nullptr);
  form.AddSearchControl(bar.edtSelect);
  bar.sbtSelectGubun = formparts::picker(QStringLiteral("sbtSelectGubun"), nullptr);
  form.AddSearchControl(bar.sbtSelectGubun);
  bar.wlbSelectName = valueLabel(QStringLiteral("wlbSelectName"), 100, nullptr);
  form.AddSearchControl(bar.wlbSelectName);
  form.AddSearchControl(new QLabel(QStringLiteral("신청자명")));
  bar.edt_AppName = edit(QStringLiteral("edt_AppName"), 20, 120, nullptr);
  form.AddSearchControl(bar.edt_AppName);
  bar.bbtAcceptHelp = new QPushButton(QStringLiteral("..."));
  bar.bbtAcceptHelp->setObjectName(QStringLiteral("bbtAcceptHelp"));
  bar.bbtAcceptHelp->setFixedSize(26, 23);
  form.AddSearchControl(bar.bbtAcceptHelp);
  bar.lbl_AcceptName = valueLabel(QStringLiteral("lbl_AcceptName"), 90, nullptr);
  form.AddSearchControl(bar.lbl_AcceptName);
  return bar;
}

// The checks stop at the first gap, so the user gets one message at a time with the focus on the
// box to fill.
bool ConditionsGiven(TwEdit* edtSelect, TwEdit* edt_AppName, QLabel* lbl_AcceptName) {
  if (edtSelect->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("필수입력항목인 등록수정 항목이 등록되지 않았습니다."));
    edtSelect->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Either name is enough; when both are present, Prepare uses the looked-up one.
  if (edt_AppName->text().isEmpty() && lbl_AcceptName->text().isEmpty()) {
    ShowInfoMessage(QStringLiteral("필수입력항목인 신청자명을 선택하세요."));
    edt_AppName->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

bool PickApplicant(QLabel* acceptNo, QLabel* acceptName) {
  QString number, useYn, name, idNo, telNo;
  // A cancelled lookup returns before the labels are touched, so an earlier choice stays. The use
  // state, ID number and phone number that come back are not kept, so a search by this choice is
  // not narrowed to one state.
  if (!ShowApplicantUseHelp(number, useYn, name, idNo, telNo)) return false;
  // Number and name are written together because the reception search compares both.
  acceptNo->setText(number);
  acceptName->setText(name);
  return true;
}

}  // namespace receptionsearch
