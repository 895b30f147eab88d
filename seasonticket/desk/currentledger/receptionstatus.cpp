/*
 * Shows season-ticket receptions and the changes made to them as searchable lists with a detail
 * panel. One class, TReceptionList, builds all the screens; its kind decides the search boxes,
 * grid columns, detail lines and SQL. A search checks the input, prepares the text from Statement,
 * binds the values and opens cdsQuery; each change of the current row refills the panel through
 * ShowRow. The filters work on the loaded rows without a new query and are reset by the next
 * search. The small classes at the end only fix kind, name and title.
 */
#include "seasonticket/desk/currentledger/receptionstatus.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include "platform/db/readrules.h"
#include "platform/grid/fieldtypes.h"
#include "seasonticket/entrypanel/acceptperiod.h"
#include "seasonticket/entrypanel/detailpanel.h"
#include "seasonticket/entrypanel/listcolumn.h"
#include "shell/photo.h"
#include "shell/screenfactory.h"
#include "shell/searchdates.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::Record;

namespace {

const QColor kStartDateColor(0xFF, 0xFF, 0xCC);  // pale yellow of the first date

// Each entry is a query field and its column title. The constructor walks the list up to nullptr,
// so new entries go before it, and their field must be selected by Statement. The first entry also
// carries the row count in the footer.
const char* const kStatusColumns[] = {
    "SEASON_YEAR:시즌년도", "ACCEPT_NO:접수번호", "USE_YN:사용유무", "GROUP_NO:그룹번호", "ACCEPT_DATE:접수일자",
    "MEMBER_NO:회원번호", "APPLICANT_NAME:성명", "ID_NO:주민등록번호", "TEL_NO:전화번호", "EMAIL:이메일",
    "DAESO_GUBUN:대소", "ZIP_CODE:우편번호", "ADDRESS1:주소1", "ADDRESS2:주소", "ADDRESS3:주소",
    "MEM_GUBUN:회원구분", "MEM_GUBUN_NAME:회원구분명", "RATE_GUBUN:권종구분", "RATE_GUBUN_NAME:권종명",
    "CHASU:차수", "CHASU_NAME:차수명", "APP_GUBUN:신청구분", "APP_GUBUN_NAME:신청구분명",
    "ACCEPT_GUBUN:접수방법", "ACCEPT_GUBUN_NAME:접수방법명", "ISSUE_GUBUN:발권종류", "ISSUE_GUBUN_NAME:발권종류명",
    "SEASON_UNIT_AMT:단가", "SALE_QTY:수량", "SEASON_SALE_AMT:판매금액", "SEASON_TICKET_AMT:시즌권금액",
    "IPGUM_AMT:입금금액", "IPGUM_AMT_CASH:입금액(현금)", "IPGUM_AMT_BANK:가상계좌", "IPGUM_AMT_CARD:입금액(카드)",
    "CHANGE_FEE:명의개서료", "SEASON_TICKET_NO:시즌권번호", "CONFIRM_DATE:확정일자", "YEAR_CHASU:년구입차수",
    "D_NAME:동호회명", "REMARKS:참 고", "ORG_ACCEPT_NO:원접수번호", "CANCEL_DATE:취소일자", "I_EMP_NO:입력자번호",
    "I_EMP_NAME:입력자명", "I_DATE:입력일자", "I_IP:입력 IP", "U_EMP_NO:수정자번호", "U_EMP_NAME:수정자명",
    "U_DATE:수정일자", "U_IP:수정 IP", "PICTURE:사진등록", "INTERNET_YN:현장/인터넷", "IPGUM_AMT_BANK1:입금액(통장)",
    "IPGUM_AMT_NOBANK:무통장", "NOTICE2:출력일자", "SEX_GUBUN:성별", "FREE_GUBUN:무료구분",
    "FREE_GUBUN_NAME:무료구분명", "BLOOD_ACCEPT_DATE:불출일자", "RF_NUMBER:RF_NUMBER", "COMPANY_NAME:직장명",
    "COMPANY_NO:직장사업자번호", "COMPANY_PERSON1:동료1", "COMPANY_PERSON2:동료2", "PARENTS_NAME:부모성명",
    "PARENTS_BIRTH:부모생일", "FAMILY_NAME:패밀리 가족명", "COM_EMP_NAME:누리벨복지단직원명", nullptr};

// ParseListColumn tells the hidden entries from the shown ones; a hidden column is still added to
// the grid. APPROVAL_NO and EQUIPMENT get values only in this list, Statement selecting NULL for
// them in the other reception lists.
const char* const kSeasonStatusColumns[] = {
    "SEASON_YEAR:시즌년도", "ACCEPT_NO:접수번호", "ORG_ACCEPT_NO:원접수번호", "USE_YN:사용유무", "*GROUP_NO:그룹번호",
    "ACCEPT_DATE:접수일자", "MEMBER_NO:회원번호", "APPLICANT_NAME:성명", "ID_NO:주민등록번호", "TEL_NO:전화번호",
    "*EMAIL:이메일", "DAESO_GUBUN:대소", "*ZIP_CODE:우편번호", "*ADDRESS1:주소1", "ADDRESS2:주소", "*ADDRESS3:주소",
    "*MEM_GUBUN:회원구분", "MEM_GUBUN_NAME:회원구분명", "*RATE_GUBUN:권종구분", "RATE_GUBUN_NAME:권종명",
    "*CHASU:차수", "CHASU_NAME:차수명", "*APP_GUBUN:신청구분", "APP_GUBUN_NAME:신청구분명",
    "*ACCEPT_GUBUN:접수방법", "*ACCEPT_GUBUN_NAME:접수방법명", "*ISSUE_GUBUN:발권종류",
    "*ISSUE_GUBUN_NAME:발권종류명", "*SEASON_UNIT_AMT:단가", "SALE_QTY:수량", "SEASON_SALE_AMT:판매금액",
    "*SEASON_TICKET_AMT:시즌권금액", "IPGUM_AMT:입금금액", "IPGUM_AMT_CASH:입금액(현금)", "IPGUM_AMT_BANK:가상계좌",
    "IPGUM_AMT_CARD:입금액(카드)", "*APPROVAL_NO:승인번호", "CHANGE_FEE:명의개서료", "SEASON_TICKET_NO:시즌권번호",
    "CONFIRM_DATE:확정일자", "YEAR_CHASU:년구입차수", "*D_NAME:동호회명", "*CANCEL_DATE:취소일자",
    "*I_EMP_NO:입력자번호", "*I_EMP_NAME:입력자명", "*I_DATE:입력일자", "*I_IP:입력 IP", "*U_EMP_NO:수정자번호",
    "*U_EMP_NAME:수정자명", "*U_DATE:수정일자", "*U_IP:수정 IP", "*PICTURE:사진등록", "*INTERNET_YN:현장/인터넷",
    "*IPGUM_AMT_BANK1:입금액(통장)", "*IPGUM_AMT_NOBANK:무통장", "NOTICE2:출력일자", "*SEX_GUBUN:성별",
    "*FREE_GUBUN:무료구분", "*FREE_GUBUN_NAME:무료구분명", "BLOOD_ACCEPT_DATE:불출일자", "RF_NUMBER:RF_NUMBER",
    "*COMPANY_NAME:직장명", "*COMPANY_NO:직장사업자번호", "*COMPANY_PERSON1:동료1", "*COMPANY_PERSON2:동료2",
    "*PARENTS_NAME:부모성명", "*PARENTS_BIRTH:부모생일", "*FAMILY_NAME:패밀리 가족명",
    "*COM_EMP_NAME:누리벨복지단직원명", "EQUIPMENT:장비", "REMARKS:참 고", nullptr};

// NOTICE2 has another title here than in the two lists above, because Statement fills it from
// T1.NOTICE2 for this list and from T1.PRINT_DATE for those.
const char* const kWithoutPhotoColumns[] = {
    "SEASON_YEAR:시즌년도", "ACCEPT_NO:접수번호", "USE_YN:사용유무", "*GROUP_NO:그룹번호", "ACCEPT_DATE:접수일자",
    "MEMBER_NO:회원번호", "APPLICANT_NAME:성명", "ID_NO:주민등록번호", "TEL_NO:전화번호", "EMAIL:이메일",
    "DAESO_GUBUN:대소", "ZIP_CODE:우편번호", "*ADDRESS1:주소1", "*ADDRESS2:주소", "ADDRESS3:주소",
    "*MEM_GUBUN:회원구분", "MEM_GUBUN_NAME:회원구분명", "*RATE_GUBUN:권종구분", "RATE_GUBUN_NAME:권종명",
    "*CHASU:차수", "CHASU_NAME:차수명", "*APP_GUBUN:신청구분", "APP_GUBUN_NAME:신청구분명",
    "*ACCEPT_GUBUN:접수방법", "ACCEPT_GUBUN_NAME:접수방법명", "*ISSUE_GUBUN:발권종류",
    "ISSUE_GUBUN_NAME:발권종류명", "SEASON_UNIT_AMT:단가", "SALE_QTY:수량", "SEASON_SALE_AMT:판매금액",
    "SEASON_TICKET_AMT:시즌권금액", "IPGUM_AMT:입금금액", "IPGUM_AMT_CASH:입금액(현금)", "IPGUM_AMT_BANK:가상계좌",
    "IPGUM_AMT_CARD:입금액(카드)", "CHANGE_FEE:명의개서료", "SEASON_TICKET_NO:시즌권번호", "CONFIRM_DATE:확정일자",
    "YEAR_CHASU:년구입차수", "D_NAME:동호회명", "REMARKS:참 고", "ORG_ACCEPT_NO:원접수번호",
    "CANCEL_DATE:취소일자", "I_EMP_NO:입력자번호", "I_EMP_NAME:입력자명", "I_DATE:입력일자", "I_IP:입력 IP",
    "U_EMP_NO:수정자번호", "U_EMP_NAME:수정자명", "U_DATE:수정일자", "U_IP:수정 IP", "PICTURE:사진등록",
    "INTERNET_YN:현장/인터넷", "IPGUM_AMT_BANK1:입금액(통장)", "IPGUM_AMT_NOBANK:무통장", "NOTICE2:영업참고사항",
    "SEX_GUBUN:성별", nullptr};

// Some fields stand here twice, such as CHANGE_FEE and SEASON_TICKET_NO. Statement selects each
// once, from the change row in KG290MS, so both entries name the same value.
const char* const kChangeColumns[] = {
    "ORG_ACCEPT_NO:원접수번호", "CHANGE_SEQ:일련번호", "NEW_OLD_CHECK:신구구분", "CHANGE_DATE:변경일자",
    "CHANGE_CODE:변경코드", "CHANGE_CODE_NAME:변경코드명", "CHANGE_FEE:수수료", "APPLICANT_NAME:접수자명",
    "SEASON_TICKET_AMT:시즌권금액", "SEASON_TICKET_NO:시즌권번호", "SEASON_YEAR:시즌년도", "ACCEPT_NO:접수번호",
    "USE_YN:사용유무", "GROUP_NO:그룹번호", "ACCEPT_DATE:접수일자", "MEMBER_NO:회원번호", "APPLICANT_NAME:시즌권명",
    "ID_NO:주민등록번호", "TEL_NO:전화번호", "EMAIL:이메일", "DAESO_GUBUN:대소", "ZIP_CODE:우편번호",
    "ADDRESS1:주소1", "ADDRESS2:주소2", "MEM_GUBUN:회원구분", "MEM_GUBUN_NAME:회원구분명", "RATE_GUBUN:권종구분",
    "RATE_GUBUN_NAME:권종명", "CHASU:차수", "CHASU_NAME:차수명", "APP_GUBUN:신청구분", "APP_GUBUN_NAME:신청구분명",
    "ACCEPT_GUBUN:접수방법", "ACCEPT_GUBUN_NAME:접수방법명", "ISSUE_GUBUN:발권종류", "ISSUE_GUBUN_NAME:발권종류명",
    "SEASON_UNIT_AMT:단가", "SALE_QTY:수량", "SEASON_SALE_AMT:판매금액", "SEASON_TICKET_AMT:시즌권금액",
    "IPGUM_AMT:입금금액", "IPGUM_AMT_CASH:입금액(현금)", "IPGUM_AMT_CARD:입금액(카드)", "CHANGE_FEE:명의개서료",
    "SEASON_TICKET_NO:시즌권번호", "CONFIRM_DATE:확정일자", "YEAR_CHASU:년구입차수", "D_NAME:동호회명",
    "REMARKS:참 고", "ORG_ACCEPT_NO:원접수번호", "CANCEL_DATE:취소일자", "I_EMP_NO:입력자번호",
    "I_EMP_NAME:입력자명", "I_DATE:입력일자", "I_IP:입력 IP", "U_EMP_NO:수정자번호", "U_EMP_NAME:수정자명",
    "U_DATE:수정일자", "U_IP:수정 IP", "*SEASON_YEAR:시즌년도", nullptr};

const QSet<QString> kAmountFields{"SEASON_UNIT_AMT", "SALE_QTY",       "SEASON_SALE_AMT",  "SEASON_TICKET_AMT",
                                  "IPGUM_AMT",       "IPGUM_AMT_CASH", "IPGUM_AMT_BANK",   "IPGUM_AMT_BANK1",
                                  "IPGUM_AMT_NOBANK", "IPGUM_AMT_CARD",                     "CHANGE_FEE",
                                  "CHANGE_SEQ"};

// The first matching rule wins: ADDRESS1 to ADDRESS3 get 200, REMARKS 150, CONFIRM_DATE and I_DATE
// 100 through their ending, USE_YN the default 80.
int ColumnWidth(const QString& field) {
  if (field.startsWith(QLatin1String("ADDRESS"))) return 200;
  if (field == QLatin1String("EMAIL") || field == QLatin1String("REMARKS")) return 150;
  if (field == QLatin1String("ID_NO") || field.endsWith(QLatin1String("_DATE")) || field == QLatin1String("TEL_NO"))
    return 100;
  return 80;
}

// The detail panel's lines: a caption and its boxes (name, field).

QList<TDetailLine> DetailRows(ReceptionList kind) {
  // The name on the left identifies the box for DetailBox; the field on the right decides what it
  // shows. They need not agree: wlbIssueGubun shows APP_GUBUN here, and wlbRateGubunName1 shows
  // ISSUE_GUBUN_NAME.
  if (kind == ReceptionList::Changes)
    return {{"접수일자/년도/번호", {{"medAcceptDate", "ACCEPT_DATE"}, {"wlbSeasonYear", "SEASON_YEAR"}, {"wlbAcceptNo", "ACCEPT_NO"}}},
            {"접수방법", {{"wlbAcceptGubun", "ACCEPT_GUBUN"}, {"wlbAcceptGubunName1", "ACCEPT_GUBUN_NAME"}}},
            {"발급종류", {{"wlbIssueGubun", "APP_GUBUN"}, {"wlbIssueGubunName", "APP_GUBUN_NAME"}}},
            {"단체/회원번호", {{"wlbMemberNo", "MEMBER_NO"}, {"wlbMemberName1", "APPLICANT_NAME"}}},
            {"요금구분/금액", {{"wlbRateGubunName1", "ISSUE_GUBUN_NAME"}, {"wneSeasonTicketAmt", "SEASON_TICKET_AMT"}}},
            {"신청자명/대소", {{"wlbApplicantName", "APPLICANT_NAME"}, {"wlbDaesoGubun", "DAESO_GUBUN"}}},
            {"접수담당자", {{"wlbIEmpNo", "I_EMP_NO"}, {"wlbEmpNoName", "I_EMP_NAME"}}},
            {"주민등록/전화번호", {{"medIDNo", "ID_NO"}, {"wlbTelNo", "TEL_NO"}}},
            {"E - Mail", {{"wlbEmail", "EMAIL"}}},
            {"주        소", {{"medZipCode", "ZIP_CODE"}, {"wlbAddress1", "ADDRESS1"}}},
            {"", {{"wlbAddress2", "ADDRESS2"}}},
            {"동호회명", {{"wlbMem", "D_NAME"}}},
            {"구입 년차", {{"wlbYear", "YEAR_CHASU"}}},
            {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
            {"접수참고사항", {{"meoRemarks", "REMARKS"}}}};
  // Two boxes change their meaning with this flag: in the season list wlbIEmpNo shows the name of
  // who entered the row and wlbEmpNoName the entry date, in the other two reception lists both
  // show the person recorded as having changed it.
  const bool season = kind == ReceptionList::SeasonStatus;
  QList<TDetailLine> rows{
      {"접수일자", {{"medAcceptDate", "ACCEPT_DATE"}}},
      {"년      도", {{"wlbSeasonYear", "SEASON_YEAR"}}},
      {"번     호", {{"wlbAcceptNo", "ACCEPT_NO"}}},
      {"회원번호", {{"wlbMemberNo", "MEMBER_NO"}}},
      {"신청자명", {{"wlbApplicantName", "APPLICANT_NAME"}}},
      {"성별/대소", {{"wlbSex", "SEX_GUBUN"}, {"wlbDaesoGubun", "DAESO_GUBUN"}}},
      {"주민등록/전화번호", {{"medIDNo", "ID_NO"}, {"wlbTelNo", "TEL_NO"}}},
      {"E - Mail", {{"wlbEmail", "EMAIL"}}},
      {"주        소", {{"medZipCode", "ZIP_CODE"}, {"wlbAddress1", "ADDRESS1"}}},
      {"", {{"wlbAddress2", "ADDRESS2"}}},
      {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
      {"접수방법", {{"wlbAcceptGubun", "ACCEPT_GUBUN"}, {"wlbAcceptGubunName1", "ACCEPT_GUBUN_NAME"}}},
      {"발급종류", {{"wlbIssueGubun", "APP_GUBUN"}, {"wlbIssueGubunName", "APP_GUBUN_NAME"}}},
      {"권종/금액", {{"wlbRateGubunName1", "RATE_GUBUN_NAME"}, {"wneSeasonTicketAmt", "SEASON_TICKET_AMT"}}},
      {"접수담당자", season ? QList<QPair<QString, QString>>{{"wlbIEmpNo", "I_EMP_NAME"}, {"wlbEmpNoName", "I_DATE"}}
                            : QList<QPair<QString, QString>>{{"wlbIEmpNo", "U_EMP_NO"}, {"wlbEmpNoName", "U_EMP_NAME"}}},
      {"구입 년차", {{"wlbYear", "YEAR_CHASU"}}},
      {"현장/인터넷", {{"wlbInternet_YN", "INTERNET_YN"}}},
      {"사진등록 여부", {{"wlbPicture_YN", "PICTURE"}}},
      {"동호회명", {{"wlbMem", "D_NAME"}}}};
  if (kind != ReceptionList::WithoutPhoto) rows.append({"RF_NUMBER", {{"wlbRF_Nmuber", "RF_NUMBER"}}});
  if (season) rows.append({"장비", {{"wlbEquipment", "EQUIPMENT"}}});
  rows.append({"접수참고사항", {{"meoRemarks", "REMARKS"}}});
  return rows;
}

// The payment sums of a reception: its own season's KG210MS rows of its number in its own
// state (a number names a reception only with its season). %1 limits the rows to one season
// where the list sums a chosen season only.
const char* const kSeasonSums = R"(
  LEFT JOIN (SELECT SEASON_YEAR, ACCEPT_NO, SALE_YN, CAST(SUM(IPGUM_AMT) AS BIGINT) AS IPGUM_AMT,
                    CAST(SUM(CASE WHEN PAY_CODE = '110' AND INTERNET_YN = 'N' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_CASH,
                    CAST(SUM(CASE WHEN PAY_CODE = '110' AND INTERNET_YN = 'Y' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_BANK,
                    CAST(SUM(CASE WHEN PAY_CODE = '115' AND INTERNET_YN = 'N' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_BANK1,
                    CAST(SUM(CASE WHEN PAY_CODE = '115' AND INTERNET_YN = 'Y' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_NOBANK,
                    CAST(SUM(CASE WHEN PAY_CODE = '120' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_CARD,
                    CAST(SUM(CHANGE_FEE) AS BIGINT) AS CHANGE_FEE
               FROM KG210MS %1 GROUP BY SEASON_YEAR, ACCEPT_NO, SALE_YN) P
    ON %2 AND P.SALE_YN = T1.USE_YN)";

// For a chosen season the text contains the marker :SEASON, which the caller must bind. It limits
// the summed payments, not the receptions: one of another season stays in the list, and the left
// join leaves its sums empty.
QString SeasonSums(bool chosenSeason) {
  return QString::fromUtf8(kSeasonSums)
      .arg(chosenSeason ? QStringLiteral("WHERE SEASON_YEAR = :SEASON") : QString(),
           zelu::db::SameSeasonNumber(QStringLiteral("P"), QStringLiteral("T1")));
}

// The code names of a reception T, the codes list ZX010MS joined once per head.
QString CodeNames(const QString& t) {
  // The alias of the reception table replaces every %1. These are left joins, so a reception whose
  // code has no entry keeps its row with an empty name. The aliases C1 to C6 are read by
  // ReceptionColumns and must not be reused in the same statement.
  return QStringLiteral(R"(
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0043' AND C1.DETAIL = %1.MEM_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = %1.RATE_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0042' AND C3.DETAIL = %1.CHASU
  LEFT JOIN ZX010MS C4 ON C4.HEAD = 'K0061' AND C4.DETAIL = %1.APP_GUBUN
  LEFT JOIN ZX010MS C5 ON C5.HEAD = 'K0009' AND C5.DETAIL = %1.ACCEPT_GUBUN
  LEFT JOIN ZX010MS C6 ON C6.HEAD = 'K0032' AND C6.DETAIL = %1.ISSUE_GUBUN)")
      .arg(t);
}

// Needs CodeNames with the same alias in the statement, as it reads the names from C1 to C6. The
// text neither starts nor ends with a comma, so the caller supplies them. DAESO_GUBUN leaves as a
// word: '1' and '2' are translated, another value becomes NULL.
QString ReceptionColumns(const QString& t) {
  return QStringLiteral(R"(
       %1.MEMBER_NO, %1.USE_YN, %1.ACCEPT_NO, %1.ZIP_CODE, %1.ACCEPT_DATE,
       %1.TEL_NO, %1.EMAIL, %1.ADDRESS1, %1.ADDRESS2,
       CASE %1.DAESO_GUBUN WHEN '1' THEN '대인' WHEN '2' THEN '소인' END AS DAESO_GUBUN,
       %1.MEM_GUBUN, C1.DETAIL_NAME AS MEM_GUBUN_NAME, %1.RATE_GUBUN, C2.DETAIL_NAME AS RATE_GUBUN_NAME,
       %1.CHASU, C3.DETAIL_NAME AS CHASU_NAME, %1.APP_GUBUN, C4.DETAIL_NAME AS APP_GUBUN_NAME,
       %1.ACCEPT_GUBUN, C5.DETAIL_NAME AS ACCEPT_GUBUN_NAME, %1.ISSUE_GUBUN, C6.DETAIL_NAME AS ISSUE_GUBUN_NAME,
       %1.CONFIRM_DATE, %1.YEAR_CHASU, %1.D_NAME, %1.REMARKS, %1.CANCEL_DATE)")
      .arg(t);
}

}  // namespace

// Builds the screen for one kind: search boxes, button-bar filter, detail panel, grid columns,
// then the signals. medYear and cb_Filter are created only for the season list, rb_ALL and its
// partner only for the status list, and the methods shared by all kinds test these pointers before
// using them.
TReceptionList::TReceptionList(ReceptionList k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  bbtPrint->hide();
  bbtPreview->hide();
  if (kind == ReceptionList::Changes) bbtExcel->hide();

  AddSearchControl(new QLabel(QStringLiteral("* 접수일자")));
  AddSearchDates(this, medAcceptDateFrom, "medAcceptDateFrom", medAcceptDateTo, "medAcceptDateTo");
  for (TwMaskEdit* date : {medAcceptDateFrom, medAcceptDateTo}) date->setText(GetTodayText());
  QPalette pale = medAcceptDateFrom->palette();
  pale.setColor(QPalette::Base, kStartDateColor);
  medAcceptDateFrom->setPalette(pale);
  if (kind == ReceptionList::SeasonStatus) {
    AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
    medYear = new TwMaskEdit;
    medYear->setObjectName(QStringLiteral("medYear"));
    medYear->setEditMask(QStringLiteral("9999;0;_"));
    medYear->setFixedWidth(48);
    AddSearchControl(medYear);
  }
  auto textBox = [this](const char* name, const char* caption, int length, int width) {
    AddSearchControl(new QLabel(QString::fromUtf8(caption)));
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    box->setFixedWidth(width);
    AddSearchControl(box);
    return box;
  };
  edtApplicantName = textBox("edtApplicantName", "신청자명", 20, 90);
  edtSeasonTicketNo = textBox("edtSeasonTicketNo", "시즌권번호", 10, 80);
  edtMemberNo = textBox("edtMemberNo", "회원번호", 10, 80);

  if (kind == ReceptionList::Status) {
    grpFilter = new QGroupBox(QStringLiteral(" 그리드 자료 범위 "));
    grpFilter->setObjectName(QStringLiteral("grpFilter"));
    // The caption at the left of the two buttons: the button bar is one row high.
    grpFilter->setStyleSheet(QStringLiteral("QGroupBox#grpFilter { border: 1px solid #a0a0a0; margin-top: 0; padding-left: 110px; }"
                                            "QGroupBox#grpFilter::title { subcontrol-origin: padding;"
                                            " subcontrol-position: left center; left: 4px; }"));
    grpFilter->setFixedHeight(30);
    auto* row = new QHBoxLayout(grpFilter);
    row->setContentsMargins(110, 2, 6, 2);
    rb_ALL = new QRadioButton(QStringLiteral("전체"));
    rb_ALL->setObjectName(QStringLiteral("rb_ALL"));
    // The two buttons share a parent, so Qt keeps one of them checked; checking this one before a
    // search therefore releases the other.
    rb_ALL->setChecked(true);
    rb_USE_YN_Y = new QRadioButton(QStringLiteral("사용유무(Y)"));
    rb_USE_YN_Y->setObjectName(QStringLiteral("rb_USE_YN_Y"));
    row->addWidget(rb_ALL);
    row->addWidget(rb_USE_YN_Y);
    grpFilter->setParent(panButtons);
    buttonRow()->insertWidget(buttonRow()->indexOf(bbtExcel) + 1, grpFilter);
    BindClick(rb_ALL, &TReceptionList::rb_ALLClick);
    BindClick(rb_USE_YN_Y, &TReceptionList::rb_USE_YN_YClick);
  } else if (kind == ReceptionList::SeasonStatus) {
    cb_Filter = new QComboBox(panButtons);
    cb_Filter->setObjectName(QStringLiteral("cb_Filter"));
    // cb_FilterChange works with the position of the choice, so the order here and the cases there
    // must change together.
    cb_Filter->addItems({QStringLiteral("전체"), QStringLiteral("현장+사용유무(Y+L)"),
                         QStringLiteral("현장+사용유무(Y+L), 판매금액(<=150,000)"),
                         QStringLiteral("인터넷+사용유무(Y+L)"), QStringLiteral("사용유무(Y+L)")});
    buttonRow()->insertWidget(buttonRow()->indexOf(bbtExcel) + 1, cb_Filter);
    // The activated signal comes from a choice by the user only. Setting the index back to 0 in
    // bbtSearchClick therefore does not run the filter code, and the search clears the filter
    // itself.
    connect(cb_Filter, &QComboBox::activated, this, [this] { Handle([this] { cb_FilterChange(); }); });
  }

  // The detail panel above the grid: its lines in three columns, the photo at the right.
  panDetail = new TDetailPanel(DetailRows(kind), 3, panMain);
  imgPhoto = panDetail->imgPhoto;
  // Position 0 puts the panel over the grid. The cast is unchecked and relies on the layout of
  // panMain being a vertical box.
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panDetail);

  // The change columns are the last resort of this chain, so a further kind without a branch of
  // its own would get them.
  const char* const* columns = kind == ReceptionList::Status         ? kStatusColumns
                               : kind == ReceptionList::SeasonStatus ? kSeasonStatusColumns
                               : kind == ReceptionList::WithoutPhoto ? kWithoutPhotoColumns
                                                                     : kChangeColumns;
  for (int i = 0; columns[i]; ++i) {
    const ListColumn entry = ParseListColumn(columns[i]);
    const QString& field = entry.field;
    auto& column = rgrGrid->addColumn(field, entry.title, ColumnWidth(field)).setReadOnly(true);
    column.setVisible(!entry.hidden);
    if (kAmountFields.contains(field))
      column.setType(DataType::Long)
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter)
          .setDisplayFormat(kind == ReceptionList::SeasonStatus ? QStringLiteral("#,###") : QString());
    if (field == QLatin1String("ACCEPT_DATE")) column.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    if (i == 0) column.setFooter(FooterKind::Count);  // the rows shown, also under a filter
  }
  rgrGrid->setFooterVisible(true);
  // Personal fields arrive as stored and are read in clear for the rows shown, each once a
  // row: the address joins both lines, the sex is the identification number's seventh digit
  // (the photo list knows only the last century's and this one's digits).
  const bool withoutPhoto = kind == ReceptionList::WithoutPhoto;
  // The functions read the clear texts by position in the field list: clear[0] is ID_NO, clear[3]
  // and clear[4] are ADDRESS1 and ADDRESS2. Reordering the list without them would mix up the
  // texts. ADDRESS3 and SEX_GUBUN are filled this way, and the reception statement selects NULL
  // for them.
  ShowPersonalInClear(
      cdsQuery,
      {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"), QStringLiteral("ADDRESS1"),
       QStringLiteral("ADDRESS2")},
      {{QStringLiteral("ADDRESS3"), [](const QStringList& clear) { return clear[3] + clear[4]; }},
       {QStringLiteral("SEX_GUBUN"), [withoutPhoto](const QStringList& clear) {
          // Index 6 is the seventh character; a shorter number gives no digit and an empty result.
          // For "9001013" the digit is 3 and the result 남자.
          const QChar digit = clear[0].size() > 6 ? clear[0][6] : QChar();
          // With 6 as the digit the result is 여자 in the other lists and empty in the one without
          // photos, which leaves out 5 and 6.
          const QString male = withoutPhoto ? QStringLiteral("13") : QStringLiteral("135");
          const QString female = withoutPhoto ? QStringLiteral("24") : QStringLiteral("246");
          if (!digit.isNull() && male.contains(digit)) return QStringLiteral("남자");
          if (!digit.isNull() && female.contains(digit)) return QStringLiteral("여자");
          return QString();
        }}});
  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

QWidget* TReceptionList::DetailBox(const QString& name) const { return panDetail->Box(name); }

// Builds the text from the kind and from which search boxes are filled. bbtSearchClick tests the
// same boxes when it binds, so a condition added here needs its value bound there.
QString TReceptionList::Statement() const {
  if (kind == ReceptionList::Changes) {
    // Reads the change records T1, each joined to the reception T2 it names by season, number and
    // ticket number; this is an inner join, so a change without such a reception is not listed.
    // The payments are summed over all states of the reception, unlike in SeasonSums. The NULL
    // columns give grid fields without a source here a place in the result.
    QString sql = QStringLiteral(R"(
SELECT T1.SEASON_YEAR, T1.ORG_ACCEPT_NO, T1.CHANGE_SEQ, T1.NEW_OLD_CHECK, T1.CHANGE_DATE, T1.CHANGE_CODE,
       CC.DETAIL_NAME AS CHANGE_CODE_NAME, T1.CHANGE_FEE, T1.APPLICANT_NAME, T1.ID_NO,
       T1.SEASON_UNIT_AMT, T1.SEASON_SALE_AMT, T1.SEASON_TICKET_AMT, T1.SEASON_TICKET_NO,
       T1.I_EMP_NO, E1.EMP_NAME AS I_EMP_NAME, T1.I_DATE, T1.I_IP,)") +
                  ReceptionColumns(QStringLiteral("T2")) + QStringLiteral(R"(,
       P.IPGUM_AMT, P.IPGUM_AMT_CASH, P.IPGUM_AMT_CARD,
       CAST(NULL AS VARCHAR(10)) AS GROUP_NO, CAST(NULL AS INTEGER) AS SALE_QTY,
       CAST(NULL AS VARCHAR(20)) AS U_EMP_NO, CAST(NULL AS VARCHAR(50)) AS U_EMP_NAME,
       CAST(NULL AS VARCHAR(20)) AS U_DATE, CAST(NULL AS VARCHAR(40)) AS U_IP
  FROM KG290MS T1
  JOIN KG220MS T2 ON )") + zelu::db::SameSeasonNumber(QStringLiteral("T2"), QStringLiteral("T1"), QStringLiteral("ORG_ACCEPT_NO")) +
                  QStringLiteral(R"( AND T2.SEASON_TICKET_NO = T1.SEASON_TICKET_NO
  LEFT JOIN ZA010MS E1 ON E1.EMP_NO = T1.I_EMP_NO
  LEFT JOIN ZX010MS CC ON CC.HEAD = 'K0061' AND CC.DETAIL = T1.CHANGE_CODE)") +
                  CodeNames(QStringLiteral("T2")) + QStringLiteral(R"(
  LEFT JOIN (SELECT SEASON_YEAR, ACCEPT_NO, CAST(SUM(IPGUM_AMT) AS BIGINT) AS IPGUM_AMT,
                    CAST(SUM(CASE WHEN PAY_CODE = '110' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_CASH,
                    CAST(SUM(CASE WHEN PAY_CODE = '120' THEN IPGUM_AMT END) AS BIGINT) AS IPGUM_AMT_CARD
               FROM KG210MS GROUP BY SEASON_YEAR, ACCEPT_NO) P
    ON )") + zelu::db::SameSeasonNumber(QStringLiteral("P"), QStringLiteral("T2")) + QStringLiteral(R"(
 WHERE T1.CHANGE_DATE BETWEEN :ACCEPT_DATE_FROM AND :ACCEPT_DATE_TO)");
    // Of the three text boxes only the name narrows the change list; the ticket and member number
    // are not part of its text, and bbtSearchClick does not bind them.
    if (!edtApplicantName->text().isEmpty()) sql += QStringLiteral("\n   AND T1.APPLICANT_NAME LIKE :APPLICANT_NAME");
    return sql + QStringLiteral("\n ORDER BY T1.CHANGE_SEQ, T1.NEW_OLD_CHECK DESC");
  }

  const bool withoutPhoto = kind == ReceptionList::WithoutPhoto;
  const bool season = kind == ReceptionList::SeasonStatus;
  // The address and the sex are made by the grid from the clear texts (ShowPersonalInClear):
  // their places are declared one character wide, as are the columns only the season list
  // has, so that the server's estimate of the rows it sorts stays small.
  QString sql = QStringLiteral(R"(
SELECT T1.SEASON_YEAR, T1.ORG_ACCEPT_NO, T1.GROUP_NO, T1.APPLICANT_NAME, T1.ID_NO,
       CAST(NULL AS VARCHAR(1)) AS ADDRESS3,
       T1.SEASON_UNIT_AMT, T1.SALE_QTY, T1.SEASON_SALE_AMT, T1.SEASON_TICKET_AMT, T1.SEASON_TICKET_NO,
       T1.I_EMP_NO, E1.EMP_NAME AS I_EMP_NAME, T1.I_DATE, T1.I_IP,
       T1.U_EMP_NO, E2.EMP_NAME AS U_EMP_NAME, T1.U_DATE, T1.U_IP,
       CASE WHEN T1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE,
       CASE WHEN T1.INTERNET_YN = 'N' THEN '현장' ELSE '인터넷' END AS INTERNET_YN,
       %1 AS NOTICE2,
       CAST(NULL AS VARCHAR(1)) AS SEX_GUBUN,
       T1.FREE_GUBUN, C7.DETAIL_NAME AS FREE_GUBUN_NAME, T1.BLOOD_ACCEPT_DATE, T1.RF_NUMBER,
       T1.COMPANY_NAME, T1.COMPANY_NO, T1.COMPANY_PERSON1, T1.COMPANY_PERSON2, T1.PARENTS_NAME,
       T1.PARENTS_BIRTH, T1.FAMILY_NAME, T1.COM_EMP_NAME,
       %2 AS EQUIPMENT,
       P.IPGUM_AMT, P.IPGUM_AMT_CASH, P.IPGUM_AMT_BANK, P.IPGUM_AMT_BANK1, P.IPGUM_AMT_NOBANK,
       P.IPGUM_AMT_CARD, P.CHANGE_FEE, %3 AS APPROVAL_NO,)")
                    .arg(withoutPhoto ? QStringLiteral("T1.NOTICE2") : QStringLiteral("T1.PRINT_DATE"),
                         season ? QStringLiteral("CASE T1.EQUIPMENT WHEN '1' THEN '스키' WHEN '2' THEN '보드' END")
                                : QStringLiteral("CAST(NULL AS VARCHAR(1))"),
                         season ? QStringLiteral("W.APPROVAL_NO") : QStringLiteral("CAST(NULL AS VARCHAR(1))")) +
                ReceptionColumns(QStringLiteral("T1")) + QStringLiteral(R"(
  FROM KG220MS T1
  LEFT JOIN ZA010MS E1 ON E1.EMP_NO = T1.I_EMP_NO
  LEFT JOIN ZA010MS E2 ON E2.EMP_NO = T1.U_EMP_NO
  LEFT JOIN ZX010MS C7 ON C7.HEAD = 'K0035' AND C7.DETAIL = T1.FREE_GUBUN)") +
                CodeNames(QStringLiteral("T1")) + SeasonSums(season);
  // Only the season list selects W.APPROVAL_NO, so the alias exists only there. The left join
  // keeps receptions that come from no web application.
  if (season) sql += QStringLiteral("\n  LEFT JOIN KG015MS W ON W.FRESERVENO = T1.AFRESERVENO");
  // Both dates belong to the range. A NULL state fails the comparison with 'D' and drops out like
  // 'D' itself.
  sql += QStringLiteral("\n WHERE T1.ACCEPT_DATE BETWEEN :ACCEPT_DATE_FROM AND :ACCEPT_DATE_TO AND T1.USE_YN <> 'D'");
  if (withoutPhoto) sql += QStringLiteral(" AND T1.PICTURE IS NULL");
  // An empty box selects every reception, also those without a name or a ticket number.
  if (!edtApplicantName->text().isEmpty()) sql += QStringLiteral("\n   AND T1.APPLICANT_NAME LIKE :APPLICANT_NAME");
  // The three boxes match differently: the name anywhere in the text, the ticket number from its
  // beginning, the member number exactly. The percent signs are added when the values are bound.
  if (!edtSeasonTicketNo->text().isEmpty()) sql += QStringLiteral("\n   AND T1.SEASON_TICKET_NO LIKE :SEASON_TICKET_NO");
  if (!edtMemberNo->text().isEmpty()) sql += QStringLiteral("\n   AND T1.MEMBER_NO = :MEMBER_NO");
  return sql + QStringLiteral("\n ORDER BY T1.ACCEPT_NO, T1.USE_YN");
}

// Runs the search. The order matters: filters are dropped first, so that they cannot hide rows of
// the new result, then the input is checked, and only then is the query prepared, bound and
// opened. A failed check leaves the loaded rows in place, now unfiltered.
void TReceptionList::bbtSearchClick() {
  if (rb_ALL) rb_ALL->setChecked(true);
  if (cb_Filter) cb_Filter->setCurrentIndex(0);
  cdsQuery.clearFilter();

  if (!CheckAcceptPeriod(medAcceptDateFrom, medAcceptDateTo)) return;
  // medYear exists in the season list only; an empty year would leave the sums without a season to
  // match.
  if (medYear && medYear->Text().trimmed().isEmpty()) {
    ShowErrorMessage(QStringLiteral("시즌년도를을(를) 정확히 입력하십시오."));
    medYear->setFocus();
    return;
  }

  TfrmZZS020::bbtSearchClick();
  qryQuery.prepare(Statement());
  qryQuery.bind(QStringLiteral("ACCEPT_DATE_FROM"), medAcceptDateFrom->Text());
  qryQuery.bind(QStringLiteral("ACCEPT_DATE_TO"), medAcceptDateTo->Text());
  // Bound only when Statement has put the marker in. "Kim" becomes "%Kim%" and is found anywhere
  // in the name.
  if (!edtApplicantName->text().isEmpty())
    qryQuery.bind(QStringLiteral("APPLICANT_NAME"), QStringLiteral("%") + edtApplicantName->text() + QStringLiteral("%"));
  if (kind != ReceptionList::Changes) {
    if (medYear) qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
    if (!edtSeasonTicketNo->text().isEmpty())
      qryQuery.bind(QStringLiteral("SEASON_TICKET_NO"), edtSeasonTicketNo->text() + QStringLiteral("%"));
    if (!edtMemberNo->text().isEmpty()) qryQuery.bind(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
  }
  cdsQuery.open(qryQuery);

  // After an empty result the text boxes and the end date are blanked while the start date keeps
  // its value. The end date is filled again from it when the field is entered.
  if (cdsQuery.isEmpty()) {
    panDetail->Clear();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    for (QLineEdit* box : {edtMemberNo, edtSeasonTicketNo, edtApplicantName}) box->clear();
    medAcceptDateTo->setText(QString());
    medAcceptDateFrom->setFocus();
    return;
  }
  rgrGrid->setFocus();
  ShowRow();
}

void TReceptionList::rgrGridRowChange() { ShowRow(); }

void TReceptionList::ShowRow() {
  // Without a current row the panel is emptied, so it does not keep showing the details of a row
  // that is gone.
  if (cdsQuery.isEmpty() || cdsQuery.recNo() < 0) {
    panDetail->Clear();
    return;
  }
  const int row = cdsQuery.recNo();
  // The panel asks for each box's field by name; the answer is read from the current row while
  // Show runs, since the function refers to locals of this method.
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  if (kind == ReceptionList::Changes) return;  // the change list shows no photo
  panDetail->ShowPhoto(LoadSeasonTicketPhoto, cdsQuery.text(row, QStringLiteral("SEASON_TICKET_NO")));
}

void TReceptionList::rb_ALLClick() { cdsQuery.clearFilter(); }

// Accepts only the state Y; the choices of the season list count L as in use too.
void TReceptionList::rb_USE_YN_YClick() {
  cdsQuery.setFilter([](const Record& r) { return r.text(QStringLiteral("USE_YN")) == QLatin1String("Y"); });
}

// The five choices of the season list, over the rows already loaded.
void TReceptionList::cb_FilterChange() {
  const int choice = cb_Filter->currentIndex();
  if (choice <= 0) {
    cdsQuery.clearFilter();
    return;
  }
  // The choice is captured by value, as the dataset keeps the filter after this method has
  // returned.
  cdsQuery.setFilter([choice](const Record& r) {
    const QString use = r.text(QStringLiteral("USE_YN"));
    // Holds the word the query produced from the stored code, which is why the comparisons below
    // use 현장 and 인터넷 instead of Y and N.
    const QString channel = r.text(QStringLiteral("INTERNET_YN"));
    const bool inUse = use == QLatin1String("Y") || use == QLatin1String("L");
    const bool onSite = channel == QStringLiteral("현장");
    switch (choice) {
      case 1: return onSite && inUse;
      // The amount limit applies to web rows in state Y only. A web row in Y with 150000 is shown
      // and one with 150001 is not, nor is one in state L; an on-site row in Y or L is shown at
      // any amount.
      case 2:
        return (onSite && inUse) || (channel == QStringLiteral("인터넷") && use == QLatin1String("Y") &&
                                     r.int64(QStringLiteral("SEASON_SALE_AMT")) <= 150000);
      case 3: return channel == QStringLiteral("인터넷") && inUse;
      // Reached by the last choice, index 4: both channels, states Y and L.
      default: return inUse;
    }
  });
}

// An empty start date gets today, an empty end date the start date.
void TReceptionList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medAcceptDateFrom && medAcceptDateFrom->Text().trimmed().isEmpty())
    medAcceptDateFrom->setText(GetTodayText());
  // A search without a result empties the end date; entering it here restores a one-day period.
  if (sender == medAcceptDateTo && medAcceptDateTo->Text().trimmed().isEmpty())
    medAcceptDateTo->setText(medAcceptDateFrom->Text());
}

// The season list: leaving the start date copies it to the end date and sets the season.
void TReceptionList::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  // The year box exists in the season list only, so the other lists skip this step. The year comes
  // from GetSeasonYear and not from the date entered, and it replaces whatever the box held.
  if (medYear && sender == medAcceptDateFrom) {
    medAcceptDateTo->setText(medAcceptDateFrom->Text());
    medYear->setText(GetSeasonYear());
  }
}

// Enter walks the search boxes in order and searches from the member number.
void TReceptionList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  // Same order as on the screen. With the year box the list has six entries, otherwise five; the
  // member number is last in both.
  QList<QWidget*> order{medAcceptDateFrom, medAcceptDateTo};
  if (medYear) order << medYear;
  order << edtApplicantName << edtSeasonTicketNo << edtMemberNo;
  const qsizetype at = order.indexOf(sender);
  if (at < 0) return;
  // Cleared through the reference, so the caller does not see this Enter again.
  key = 0;
  // Without a year box edtMemberNo stands at index 4 of five entries: 5 < 5 fails and the search
  // starts. edtApplicantName at 2 passes the focus to 3.
  if (at + 1 < order.size())
    order[at + 1]->setFocus();
  else
    bbtSearch->click();
}

// The screen classes differ in kind, object name and title alone; behaviour that depends on the
// list belongs in TReceptionList.
TfrmKGI040::TfrmKGI040(QWidget* parent) : TReceptionList(ReceptionList::Status, parent) {
  setObjectName(QStringLiteral("frmKGI040"));
  setWindowTitle(QStringLiteral("시즌권 접수현황 조회(경리)"));
}
TfrmKGI043::TfrmKGI043(QWidget* parent) : TReceptionList(ReceptionList::SeasonStatus, parent) {
  setObjectName(QStringLiteral("frmKGI043"));
  setWindowTitle(QStringLiteral("시즌권 접수현황 조회(경리)"));
}
TfrmKGI042::TfrmKGI042(QWidget* parent) : TReceptionList(ReceptionList::WithoutPhoto, parent) {
  setObjectName(QStringLiteral("frmKGI042"));
  setWindowTitle(QStringLiteral("시즌권접수(사진미등록)"));
}
TfrmKGI041::TfrmKGI041(QWidget* parent) : TReceptionList(ReceptionList::Changes, parent) {
  setObjectName(QStringLiteral("frmKGI041"));
  setWindowTitle(QStringLiteral("시즌권 양도양수 현황 조회"));
}

namespace zelu::desk {
// Each screen is registered under its code; KGI042 also gets its class name as a second argument.
void RegisterReceptionLists() {
  ScreenFactory::registerScreen<TfrmKGI040>({QStringLiteral("KGI040")});
  ScreenFactory::registerScreen<TfrmKGI043>({QStringLiteral("KGI043")});
  ScreenFactory::registerScreen<TfrmKGI042>({QStringLiteral("KGI042")}, QStringLiteral("TfrmKGI042"));  // also made at start
  ScreenFactory::registerScreen<TfrmKGI041>({QStringLiteral("KGI041")});
}
}  // namespace zelu::desk
