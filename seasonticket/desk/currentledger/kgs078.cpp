/*
 * Lists the web site's season ticket applications and turns the paid one the clerk picks into an
 * earlier-ledger deposit with its reception. One query converts the web form's codes to the
 * ledger's, and the screen table ties its columns to the grid and to named detail boxes. A click
 * on the handling button checks the selected row, gathers its values from grid and boxes, and runs
 * PR_KGI010_90 inside CommitWrites. The checks made here only spare the clerk a question or a
 * failed write; the procedure decides again under the row's lock. After a success the search runs
 * again, so the list shows the stored result.
 */
#include "seasonticket/desk/currentledger/kgs078.h"

#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/common/commitwrites.h"
#include "seasonticket/desk/currentledger/webapplication.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/earlierseason.h"
#include "shell/closedday.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

namespace {

// Applications with their earlier-ledger ticket and the web form's codes turned into the
// ledger's: postal code as digits only, the reception method, adult or child, and the ticket
// kind. The identification comes as stored; the list makes its digits and the sex from its
// clear text (see the constructor).
const QByteArray kKgs078Statement = QStringLiteral(R"(
SELECT F_DATE, FRESERVENO, SEASON_TICKET_NO, FMEM_GU, FMEMBERNAME, FMEMBERNAME_ENG, FJUMINNO, FZIPCODE, FADDRESS,
       FMOBILE, FCASH, FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FEMAIL, RECEIVE_DATE, RECEIVE_NAME,
       CAST(NULL AS VARCHAR(1)) AS SEX,
       RECEIPT_KIND, DAESO_KIND, SEASON_KIND, FTOTALPRICE, MEMBER_PHOTOYN, FISMEMBER, FMEMBERNO, FCHASU, MEM_NAME,
       FAPPNAME
  FROM (SELECT SUBSTR(A.FRESERVEDATE, 1, 8) AS F_DATE, A.FRESERVENO, R.SEASON_TICKET_NO,
               %1 AS FMEM_GU, A.FMEMBERNAME, A.FMEMBERNAME_ENG,
               A.FJUMINNO, REPLACE(A.FZIPCODE, '-', '') AS FZIPCODE,
               A.FADDRESS, A.FMOBILE, A.FCASH, A.FCOMPLETECODE, A.FAPPSTATE, A.FRESERVESTATE, A.FEMAIL,
               A.RECEIVE_DATE, A.RECEIVE_NAME,
               %2 AS RECEIPT_KIND, %3 AS DAESO_KIND, %4 AS SEASON_KIND,
               A.FTOTALPRICE, CASE WHEN P.FRESERVE_NO IS NULL THEN 'N' ELSE 'Y' END AS MEMBER_PHOTOYN,
               CAST(NULL AS VARCHAR(10)) AS FISMEMBER, SUBSTR(A.FMEMBERNO, 1, 10) AS FMEMBERNO, A.FCHASU, A.MEM_NAME,
               A.FAPPNAME
          FROM KG015MS A
          LEFT JOIN KG020MS R ON R.AFRESERVENO = A.FRESERVENO
          LEFT JOIN KG091MS P ON P.FRESERVE_NO = A.FRESERVENO
         WHERE SUBSTR(A.FRESERVEDATE, 1, 8) BETWEEN :DATE_FROM AND :DATE_TO
           AND A.FMEMBERNAME LIKE :NAME
           AND A.FRESERVENO LIKE :NUMBER
           AND (COALESCE(:FCASH, '') = '' OR A.FCASH = :FCASH)
           AND (COALESCE(:FCOMPLETECODE, '') = '' OR A.FCOMPLETECODE = :FCOMPLETECODE)) W
 ORDER BY FRESERVENO, SEASON_TICKET_NO)")
                                      .arg(webreception::EarlierIssueKindCodeSql(QStringLiteral("A")),
                                           webreception::EarlierAcceptMethodCodeSql(QStringLiteral("A")),
                                           webreception::AgeGroupCodeSql(QStringLiteral("A")),
                                           webreception::EarlierTicketKindCodeSql(QStringLiteral("A")))
                                      .toUtf8();

// Field names here must match the output columns of kKgs078Statement, and Refusal and the handling
// click read the detail boxes by the names given here, such as wlbState1 for FCOMPLETECODE and
// medAcceptDate for F_DATE. Renaming a box means changing those reads too. The table keeps a bare
// pointer into the statement's bytes, so the statement must stay defined above it in this file: it
// is then built first and lives as long.
const TWebApplicationScreen kKgs078Screen{
    "KGS078",
    "HomePage접수처리",
    kKgs078Statement.constData(),
    {{"F_DATE", "접수일자", 80},           {"FRESERVENO", "접수번호", 60},        {"SEASON_TICKET_NO", "시즌권번호", 86},
     {"FMEM_GU", "회원구분", 60},          {"FMEMBERNAME", "신청자명", 70},       {"FMEMBERNAME_ENG", "영문이름", 90},
     {"FJUMINNO", "주민등록번호", 110},    {"FZIPCODE", "우편번호", 0},           {"FADDRESS", "주  소", 0},
     {"FMOBILE", "핸드폰", 100},           {"FCASH", "입금방법", 0},              {"FCOMPLETECODE", "입 금 여 부", 60},
     {"FAPPSTATE", "입금상태2", 0},        {"FRESERVESTATE", "입금상태3", 0},     {"FEMAIL", "이메일", 0},
     {"FAPPSTATE", "관리자명", 0},         {"RECEIVE_DATE", "입금일", 80},        {"RECEIVE_NAME", "입금자명", 70},
     {"SEX", "SEX", 0},                    {"RECEIPT_KIND", "RECEIPT_KIND", 0},   {"DAESO_KIND", "DAESO_KIND", 0},
     {"SEASON_KIND", "SEASON_KIND", 0},    {"FTOTALPRICE", "FTOTALPRICE", 0},     {"MEMBER_PHOTOYN", "사 진 여 부", 70},
     {"FISMEMBER", "FISMEMBER", 0},        {"FMEMBERNO", "FMEMBERNO", 0},         {"FCHASU", "년차수", 0},
     {"MEM_NAME", "동호회명", 100}},
    {{"접수일자/번호", {{"medAcceptDate", "F_DATE"}, {"wlbAcceptNo", "FRESERVENO"}}},
     {"입금 상태", {{"wlbState1", "FCOMPLETECODE"}, {"wlbState2", "FAPPSTATE"}, {"wlbState3", "FRESERVESTATE"}}},
     {"신청자명", {{"wlbApplicantName", "FMEMBERNAME"}, {"wlbApplicant_eng", "FMEMBERNAME_ENG"}}},
     {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
     {"주민등록/전화번호", {{"medIDNo", "FJUMINNO"}, {"wlbTelNo", "FMOBILE"}}},
     {"E - Mail", {{"wlbEmail", "FEMAIL"}}},
     {"주        소", {{"medZipCode", "FZIPCODE"}, {"wlbAddress1", "FADDRESS"}}},
     {"입금 일자", {{"wlbDate", "RECEIVE_DATE"}, {"noteDate", "[무통장 입금 일자]"}}},
     {"입금자 명", {{"wlbName", "RECEIVE_NAME"}, {"noteName", "[무통장 입금자 명]"}}},
     {"구입 년차", {{"wlbYear", "FCHASU"}}},
     {"구입 금액", {{"wlbAmt", "FTOTALPRICE"}}}},
    {{"Bank", "Bank", ""}, {"CBank", "Cbank", "Y"}, {"Card", "Card", "Y"}, {"전 체", "", "Y"}},
    "HomePage_Accept",
    false};

// Shown when the write fails for another reason than a refusal by the procedure, which brings its
// own text.
const QString kFailed = QStringLiteral("접수처리시 에러가 발생했습니다.  다시 접수처리하여 주세요.");

}  // namespace

// The base class must have built the button panel, btn_Save, btn_handling and the query before
// this body runs, since it changes all of them.
TfrmKGS078::TfrmKGS078(QWidget* parent) : TWebApplicationList(kKgs078Screen, parent) {
  btnSave = NewButton(QStringLiteral("btnSave"), QStringLiteral("저장 [결재 예정]"), panButtons);
  // Both save buttons stay hidden; this class writes only through btn_handling.
  btnSave->hide();
  btn_Save->hide();
  // The identification as digits only, and the sex from its seventh digit, both from one
  // clear text a row.
  const auto digits = [](const QStringList& clear) { return QString(clear[0]).remove(QLatin1Char('-')); };
  // Each function gets the clear texts of the fields in the first list, so clear[0] is FJUMINNO. A
  // clear text of 123456-1234567 is listed as 1234561234567, while the sex is worked out from the
  // text before its hyphen is removed. The statement returns SEX as NULL, so this is where it gets
  // its value.
  ShowPersonalInClear(cdsQuery, {QStringLiteral("FJUMINNO")},
                      {{QStringLiteral("FJUMINNO"), digits},
                       {QStringLiteral("SEX"),
                        [](const QStringList& clear) { return webreception::SexOfIdentification(clear[0]); }}});
  BindClick(btn_handling, &TfrmKGS078::btn_handlingClick);
}

// Returns the first reason against handling the current row, or an empty string when there is
// none. The checks on the shown row come first, and the one that needs a count from the ledger
// runs only when they pass.
QString TfrmKGS078::Refusal() {
  const QString number = Current("FRESERVENO");
  // Only a paid application brings money into the ledger: unpaid and cancelled ones wait.
  if (panDetail->Text(QStringLiteral("wlbState1")) != QLatin1String("Y")) return QStringLiteral("입금완료 여부를 확인하세요.");
  const QString ticket = panDetail->Text(QStringLiteral("wlbSeasonTicketNo"));
  // An application without a reception has no ticket number from the left join and passes. Only a
  // number of exactly ten characters counts as issued; anything else goes on to the deposit count
  // below.
  if (ticket.size() == 10) return QStringLiteral("이미 접수완료 처리가 되었습니다.  시즌권번호:") + ticket;
  zelu::db::SqlQuery q(TfrmZZI000::FormConnection());
  // The ticket number above comes from the reception table KG020MS, so a deposit in KG010MS that
  // has no reception is noticed only by this count. It looks at the current earlier-ledger season
  // alone, as the procedure's own check does.
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG010MS WHERE SEASON_YEAR = :SEASON_YEAR AND AFRESERVENO = :NO"),
        {{QStringLiteral("SEASON_YEAR"), seasonticket::EarlierLedgerSeason()}, {QStringLiteral("NO"), number}});
  if (q.next() && q.int64(QStringLiteral("CNT")) > 0) return QStringLiteral("이미 입금처리가 완료 되었습니다.  예약번호:") + number;
  // Only "Bank" and "Card" have an amount part in the deposit, so a row with another method ends
  // here.
  if (const QString method = webreception::WebDepositMethodRefusal(Current("FCASH")); !method.isEmpty()) return method;
  // Said before the question; the procedure checks the deposit's day again.
  return PostingDayRefusal(TfrmZZI000::FormConnection(), seasonpos::kConfirmDayLabel,
                           panDetail->Text(QStringLiteral("medAcceptDate")));
}

void TfrmKGS078::btn_handlingClick() {
  // The identification and the sex are sent with the row, so nothing goes on until its personal
  // data has been read in clear.
  if (!HasCurrentRow() || !PersonalReadInClear(cdsQuery, cdsQuery.recNo())) return;
  if (const QString refusal = Refusal(); !refusal.isEmpty()) {
    ShowInfoMessage(refusal);
    return;
  }
  const QString cash = Current("FCASH"), price = Current("FTOTALPRICE");
  const QString memberNo = Current("FMEMBERNO");
  const QString name = panDetail->Text(QStringLiteral("wlbApplicantName"));
  // The procedure compares the application's facts sent here with the stored row and refuses a
  // difference, so a row that changed since the search is not written from old values. Those sent
  // empty, such as AACCEPT_DATE and AIPGUM_AMT, it reads from the application itself. The price
  // goes into the part of its method: a "Card" application of 150000 sends 0 as AIPGUM_AMT_BANK
  // and 150000 as AIPGUM_AMT_CARD.
  const QList<QPair<QString, QString>> values{
      {QStringLiteral("ASEASON_YEAR"), seasonticket::EarlierLedgerSeason()},
      {QStringLiteral("AIPGUM_DATE"), panDetail->Text(QStringLiteral("medAcceptDate"))},
      {QStringLiteral("APAY_CODE"), QStringLiteral("110")},
      {QStringLiteral("AIPGUM_NAME"), name},
      {QStringLiteral("ABILL_NO"), QString()},
      {QStringLiteral("AIPGUM_AMT"), QString()},
      {QStringLiteral("AIPGUM_AMT_BANK"), cash == QLatin1String("Bank") ? price : QStringLiteral("0")},
      {QStringLiteral("AIPGUM_AMT_CARD"), cash == QLatin1String("Card") ? price : QStringLiteral("0")},
      {QStringLiteral("ACANCEL_AMT"), QStringLiteral("0")},
      {QStringLiteral("AREFERENCE"), QString()},
      {QStringLiteral("AAFRESERVENO"), Current("FRESERVENO")},
      {QStringLiteral("AACCEPT_DATE"), QString()},
      {QStringLiteral("AMEMBER_NO"), memberNo},
      {QStringLiteral("AAPPLICANT_NAME"), name},
      {QStringLiteral("ASEX"), Current("SEX")},
      {QStringLiteral("AID_NO"), Current("FJUMINNO")},
      {QStringLiteral("ATEL_NO"), Current("FMOBILE")},
      {QStringLiteral("AEMAIL"), Current("FEMAIL")},
      {QStringLiteral("AZIP_CODE"), Current("FZIPCODE")},
      {QStringLiteral("AADDRESS1"), QStringLiteral(" ")},
      {QStringLiteral("AADDRESS2"), Current("FADDRESS")},
      {QStringLiteral("AACCEPT_GUBUN"), Current("RECEIPT_KIND")},
      {QStringLiteral("AISSUE_GUBUN"), Current("FMEM_GU")},
      {QStringLiteral("ADAESO_GUBUN"), Current("DAESO_KIND")},
      {QStringLiteral("ARATE_GUBUN"), Current("SEASON_KIND")},
      {QStringLiteral("ASEASON_TICKET_AMT"), price},
      {QStringLiteral("AREMARKS"), QString()},
      {QStringLiteral("AI_EMP_NO"), LoginEmpNo},
      {QStringLiteral("AI_IP"), LocalIP},
      {QStringLiteral("AAPPLICANT_NAME_ENG"), Current("FMEMBERNAME_ENG")},
      {QStringLiteral("ATICKET_PUB_DATE"), QString()},
      {QStringLiteral("AMEMBERNO"), memberNo},
      {QStringLiteral("AFCHASU"), Current("FCHASU")},
      {QStringLiteral("AD_NAME"), Current("MEM_NAME")}};
  // Kept outside the lambda so that the procedure's reason is still at hand once CommitWrites has
  // returned.
  QString refusal;
  const QString error = CommitWrites([&] {
    zelu::db::StoredProc proc(TfrmZZI000::FormConnection(), QStringLiteral("PR_KGI010_90"));
    // These two get their values by position in execRow below, so the order there must stay
    // employee number, then address. The other inputs are set by name, and their order does not
    // matter.
    proc.declareParams({QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    for (const auto& [n, v] : values) proc.setParam(n, v);
    try {
      proc.execRow({}, {LoginEmpNo, LocalIP});
    } catch (const zelu::db::ProcRefusal& e) {
      refusal = e.message();  // why, when the procedure refused (the application changed since the search)
      // Passed on so that CommitWrites sees the failure; swallowed here, a refusal would look like
      // a finished write and lead to the success message.
      throw;
    }
  });
  // The list is not searched again after a failure, so the clerk stays on the same row and can
  // read the reason against it.
  if (!error.isEmpty()) {
    ShowInfoMessage(refusal.isEmpty() ? kFailed : refusal);
    return;
  }
  ShowInfoMessage(QStringLiteral("접수처리가 완료 되었습니다."));
  // The new reception carries the application's number, so the fresh search joins it and shows the
  // ticket number, which then stops a second handling in Refusal.
  bbtSearchClick();
}
