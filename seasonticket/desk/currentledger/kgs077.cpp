/*
 * Lists the bank-transfer applications and lets the desk change two things about them: the payment
 * state, and the expected date and payer of the transfer. kScreen describes the list and detail
 * panel to the base class, and the constructor adds an edit panel of its own. Both buttons collect
 * values from the current row and go through Write, which runs one stored procedure in a
 * transaction and then searches again. The procedures check the stored row themselves, because the
 * list may be older than the database.
 */
#include "seasonticket/desk/currentledger/kgs077.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/db/storedproc.h"
#include "seasonticket/common/commitwrites.h"
#include "shell/zzc000.h"
#include "shell/zzi000.h"

namespace {

// Bank-transfer applications with the season number of their web photo; the resident number
// as stored, read in clear by the list for the rows shown.
const char* const kStatement = R"(
SELECT SUBSTR(A.FRESERVEDATE, 1, 8) AS F_DATE, A.FRESERVENO, P.MEMBER_NO, A.FMEM_GU, A.FMEMBERNAME,
       A.FMEMBERNAME_ENG, A.FJUMINNO, A.FZIPCODE, A.FADDRESS, A.FMOBILE, A.FCASH,
       A.FCOMPLETECODE, A.FAPPSTATE, A.FRESERVESTATE, A.FEMAIL, A.RECEIVE_DATE, A.RECEIVE_NAME, A.FTOTALPRICE,
       A.FISMEMBER, A.FAPPNAME
  FROM KG015MS A
  LEFT JOIN KG091MS P ON P.FRESERVE_NO = A.FRESERVENO
 WHERE SUBSTR(A.FRESERVEDATE, 1, 8) BETWEEN :DATE_FROM AND :DATE_TO
   AND A.FMEMBERNAME LIKE :NAME
   AND A.FRESERVENO LIKE :NUMBER
   AND (COALESCE(:FCASH, '') = '' OR A.FCASH = :FCASH)
   AND (COALESCE(:FCOMPLETECODE, '') = '' OR A.FCOMPLETECODE = :FCOMPLETECODE)
 ORDER BY SUBSTR(A.FRESERVEDATE, 1, 8), A.FRESERVENO, P.MEMBER_NO)";

// Field names given here are used again in code: btn_SaveClick reads the payment state from
// wlbState1, and ShowRow and btnSaveClick read RECEIVE_DATE and RECEIVE_NAME from the list. Rename
// them in both places.
const TWebApplicationScreen kScreen{
    "KGS077",
    "HomePage입금처리",
    kStatement,
    {{"F_DATE", "접수일자", 80},         {"FRESERVENO", "접수번호", 60},      {"MEMBER_NO", "시즌권번호", 86},
     {"FMEM_GU", "회원구분", 60},        {"FMEMBERNAME", "신청자명", 70},     {"FMEMBERNAME_ENG", "영문이름", 90},
     {"FJUMINNO", "주민등록번호", 110},  {"FZIPCODE", "우편번호", 60},        {"FADDRESS", "주  소", 200},
     {"FMOBILE", "핸드폰", 100},         {"FCASH", "입금방법", 0},            {"FCOMPLETECODE", "입 금 여 부", 60},
     {"FAPPSTATE", "입금상태2", 0},      {"FRESERVESTATE", "입금상태3", 0},   {"FEMAIL", "이메일", 0},
     {"FAPPSTATE", "관리자명", 0},       {"RECEIVE_DATE", "입금일", 80},      {"RECEIVE_NAME", "입금자명", 70},
     {"FTOTALPRICE", "금  액", 80}},
    {{"접수일자/번호", {{"medAcceptDate", "F_DATE"}, {"wlbAcceptNo", "FRESERVENO"}}},
     {"입금 상태", {{"wlbState1", "FCOMPLETECODE"}, {"wlbState2", "FAPPSTATE"}, {"wlbState3", "FRESERVESTATE"}}},
     {"신청자명", {{"wlbApplicantName", "FMEMBERNAME"}, {"wlbApplicant_eng", "FMEMBERNAME_ENG"}}},
     {"시즌권번호", {{"wlbSeasonTicketNo", "MEMBER_NO"}}},
     {"주민등록/전화번호", {{"medIDNo", "FJUMINNO"}, {"wlbTelNo", "FMOBILE"}}},
     {"E - Mail", {{"wlbEmail", "FEMAIL"}}},
     {"주        소", {{"medZipCode", "FZIPCODE"}, {"wlbAddress1", "FADDRESS"}}},
     {"입금 일자", {{"wlbDate", "RECEIVE_DATE"}, {"noteDate", "[무통장 입금 일자]"}}},
     {"입금자 명", {{"wlbName", "RECEIVE_NAME"}, {"noteName", "[무통장 입금자 명]"}}},
     {"예정 금액", {{"wlbpay", "FTOTALPRICE"}}}},
    {{"Bank", "Bank", ""}},
    "KGS077",
    true};

}  // namespace

TfrmKGS077::TfrmKGS077(QWidget* parent) : TWebApplicationList(kScreen, parent) {
  // The payment date and payer as the clerk types them, saved with btnSave.
  auto* panEdit = new QFrame(panMain);
  panEdit->setObjectName(QStringLiteral("panEdit"));
  panEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(panEdit);
  row->setContentsMargins(4, 2, 4, 2);
  // Label and edit are created without a parent; adding them to the layout of panEdit makes the
  // panel their owner.
  const auto edit = [&](const char* name, const char* caption, int length, int width) {
    row->addWidget(new QLabel(QString::fromUtf8(caption)));
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(length);
    e->setFixedWidth(width);
    row->addWidget(e);
    return e;
  };
  edt_date = edit("edt_date", "입금 일자", 8, 80);
  // The 30 characters equal the length the contract of PR_KGS077_02 allows for the payer, as the 8
  // above fit a date without separators.
  edt_name = edit("edt_name", "입금자 명", 30, 100);
  btnSave = NewButton(QStringLiteral("btnSave"), QStringLiteral("저장 [결재 예정]"), panEdit);
  btnSave->setFixedWidth(btnSave->fontMetrics().horizontalAdvance(btnSave->text()) + 24);
  row->addWidget(btnSave);
  row->addStretch(1);
  // Position 1 puts the panel after the first item of panMain. The cast is unchecked and relies on
  // the base class having given panMain a vertical box layout.
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(1, panEdit);
  btn_handling->hide();
  ShowPersonalInClear(cdsQuery, {QStringLiteral("FJUMINNO")});
  BindEdits(panEdit);
  // Two buttons whose names differ only by the underscore: btn_Save switches between paid and
  // unpaid, btnSave stores the date and payer.
  BindClick(btn_Save, &TfrmKGS077::btn_SaveClick);
  BindClick(btnSave, &TfrmKGS077::btnSaveClick);
}

// Replaces whatever stands in the two edits, so text typed but not saved is lost when a row is
// shown.
void TfrmKGS077::ShowRow(int row) {
  edt_date->setText(cdsQuery.text(row, QStringLiteral("RECEIVE_DATE")));
  edt_name->setText(cdsQuery.text(row, QStringLiteral("RECEIVE_NAME")));
}

// The audit parameters are filled by position: LoginEmpNo goes to AU_EMP_NO and LocalIP to AU_IP,
// so both lists must keep the same order. If the transaction fails there is no new search, and the
// row and the typed text stay for another try.
void TfrmKGS077::Write(const char* procName, const QList<QPair<QString, QString>>& values) {
  const bool written = CommitOrShowError([&] {
    zelu::db::StoredProc proc(TfrmZZI000::FormConnection(), QString::fromLatin1(procName));
    proc.declareParams({QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
    proc.declareOutput(QStringLiteral("AERROR_MSG"));
    for (const auto& [name, value] : values) proc.setParam(name, value);
    proc.execRow({}, {LoginEmpNo, LocalIP});
  });
  if (written) bbtSearchClick();
}

// "N" becomes paid, "Y" unpaid; another state (cancelled) only refreshes the list.
void TfrmKGS077::btn_SaveClick() {
  if (!HasCurrentRow()) return;
  // The state comes from the screen, not the database. When it shows "N", "1" is sent, and
  // PR_KGS077_01 refuses if the stored state is no longer "N"; two desks pressing at once
  // therefore cannot switch it twice.
  const QString state = panDetail->Text(QStringLiteral("wlbState1"));
  const QString check = state == QLatin1String("N") ? QStringLiteral("1")
                        : state == QLatin1String("Y") ? QStringLiteral("2")
                                                      : QString();
  if (check.isEmpty()) {
    bbtSearchClick();
    return;
  }
  // Despite its name, the SEASON_TICKET_NO parameter carries the application number, which the
  // procedure looks up as FRESERVENO.
  Write("PR_KGS077_01", {{QStringLiteral("ACHECK"), check}, {QStringLiteral("SEASON_TICKET_NO"), Current("FRESERVENO")}});
}

void TfrmKGS077::btnSaveClick() {
  if (!HasCurrentRow()) return;
  // Sends the typed values together with those the list had read. If the list showed payer A and
  // another desk has since stored B, the procedure's comparison fails and B is not overwritten.
  Write("PR_KGS077_02", {{QStringLiteral("AAcceptNo"), Current("FRESERVENO")},
                         {QStringLiteral("ADate"), edt_date->text()},
                         {QStringLiteral("AName"), edt_name->text()},
                         {zelu::db::ReadParam(QStringLiteral("ADate")), Current("RECEIVE_DATE")},
                         {zelu::db::ReadParam(QStringLiteral("AName")), Current("RECEIVE_NAME")}});
}
