/*
 * Lists the receptions of the deposits of a period and lets the clerk work on the current one in a
 * panel beside the grid. One form serves two screens, and the kind it is built with decides the
 * query's filter, the extra columns, the copy button and what the save button does: one screen
 * deletes the reception, the other saves the edited rows. A search fills the grid, the panel's
 * values go back to the row through WritePanelToRow, and ValidateRow judges the row's cells, not
 * the edits. After a write both screens cancel and search again, so the list shows what the
 * database holds. The main window may hand over a period, a number and an amount, which FormShow
 * picks up.
 */
#include "seasonticket/desk/earlierledger/kgi030.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/db/connection.h"
#include "platform/db/sqlfunctions.h"
#include "platform/db/sqlquery.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/earlierledger.h"
#include "seasonticket/reception/earlierseason.h"
#include "shell/changegrid.h"
#include "shell/k0main.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::TEditStatus;

namespace {

// Tail of the refusals; the field's own label or hint goes in front of it.
const QString kKgi030Incorrect = QStringLiteral("을(를) 정확히 입력하십시오.");
const QString kKgi030AmountFormat = QStringLiteral("#,##0");

// One grid column. Its place in the table below is its column number, which the col constants
// stand for, so an entry moved or inserted there shifts the cells the rest of the form reads.
struct Kgi030ColumnSpec {
  const char* field;
  const char* title;
  int width;
  bool shownOn030, shownOn035;
};
// Both grids share columns 0 to 29; KGI030 adds 30 to 33.
const Kgi030ColumnSpec kKgi030Columns[] = {
    {"ACCEPT_DATE", "접수일자", 80, true, true},        {"ACCEPT_NO", "접 수 번 호", 70, true, true},
    {"MEMBER_NO", "회원번호", 90, true, true},          {"MEMBER_NAME", "회원명", 80, true, true},
    {"APPLICANT_NAME", "신청자명", 80, true, true},     {"SEX", "성별", 40, true, true},
    {"ID_NO", "주민등록번호", 110, true, true},         {"TEL_NO", "전화번호", 100, true, true},
    {"EMAIL", "E-Mail", 140, true, true},               {"EMP_NAME", "접수담당자명", 80, true, true},
    {"GUEST_TYPE_NAME", "기타", 60, false, false},      {"SEASON_YEAR", "시즌연도", 50, false, false},
    {"SEX_GUBUN", "성별구분", 40, false, false},        {"DAESO", "대소", 40, false, false},
    {"DAESO_GUBUN", "대소구분", 50, false, false},      {"ZIP_CODE", "우편번호", 60, false, false},
    {"ADDRESS1", "주소1", 200, false, false},           {"ADDRESS2", "주소2", 200, false, false},
    {"ACCEPT_GUBUN", "접수방법", 40, false, false},     {"ACCEPT_NAME", "접수방법명", 80, false, false},
    {"ISSUE_GUBUN", "발급종류", 40, false, false},      {"ISSUE_NAME", "발급종류명", 80, false, false},
    {"RATE_GUBUN", "요금구분", 40, false, false},       {"SEASON_TICKET_AMT", "금액", 80, false, false},
    {"I_EMP_NO", "접수담당자", 60, false, false},       {"REMARKS", "접수참고사항", 150, false, false},
    {"SEASON_TICKET_NO", "시즌권번호", 90, true, true}, {"SEQ_NO", "순번", 40, false, false},
    {"RATE_NAME", "요금구분명", 90, true, false},       {"PUB_TICKET_NO", "발행번호", 92, false, true},
    {"APPLICANT_NAME_ENG", "영문이름", 100, false, false}, {"JAN_AMT", "잔액", 80, false, false},
    {"D_NAME", "동호회명", 100, false, false},          {"YEAR_CNT", "년차", 40, false, false},
};

// The receptions of the deposits of a period, with names of codes, members and clerks; the
// personal fields as stored, read in clear by the grid for the rows shown. The
// remarks come with plain line breaks, as the memo shows them. KGI030 adds the deposit's
// balance (the cancelled amount added), read with the amounts it must agree with, and the
// columns of the club and the purchase count, empty: ClubAndYears fills them for the rows
// shown from the number's blind index, which comes last, and the reception's key.
const char* const kSelect = R"(
  SELECT A.ACCEPT_DATE, A.ACCEPT_NO, A.MEMBER_NO, B.MEMBER_NAME, A.APPLICANT_NAME, A.SEX,
         A.ID_NO, A.TEL_NO, A.EMAIL,
         E.EMP_NAME, G.DETAIL_NAME AS GUEST_TYPE_NAME, A.SEASON_YEAR, A.SEX AS SEX_GUBUN, A.DAESO_GUBUN AS DAESO,
         A.DAESO_GUBUN, A.ZIP_CODE, A.ADDRESS1, A.ADDRESS2,
         A.ACCEPT_GUBUN, C1.DETAIL_NAME AS ACCEPT_NAME, A.ISSUE_GUBUN, C2.DETAIL_NAME AS ISSUE_NAME, A.RATE_GUBUN,
         A.SEASON_TICKET_AMT, A.I_EMP_NO, REPLACE(A.REMARKS, :CRLF, :LF) AS REMARKS, A.SEASON_TICKET_NO, A.SEQ_NO,
         C3.DETAIL_NAME AS RATE_NAME, T.SEASON_TICKET_NO AS PUB_TICKET_NO%1
    FROM KG020MS A
    JOIN KG010MS D ON D.SEASON_YEAR = A.SEASON_YEAR AND D.SEQ_NO = A.SEQ_NO
    LEFT JOIN BB010MS B ON B.MEMBER_NO = A.MEMBER_NO
    LEFT JOIN ZA010MS E ON E.EMP_NO = A.I_EMP_NO
    LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0009' AND C1.DETAIL = A.ACCEPT_GUBUN
    LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0010' AND C2.DETAIL = A.ISSUE_GUBUN
    LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0011' AND C3.DETAIL = A.RATE_GUBUN
    LEFT JOIN ZX010MS G ON G.HEAD = 'Z0006' AND G.DETAIL = B.GUEST_TYPE
    LEFT JOIN KG030MS T ON T.SEASON_TICKET_NO = A.SEASON_TICKET_NO
   WHERE D.IPGUM_DATE BETWEEN :IPGUM_DATE_FROM AND :IPGUM_DATE_TO
     AND %2
   ORDER BY A.ACCEPT_NO, A.ACCEPT_DATE)";

// The balance is the one every write drawing on a deposit checks (kDepositBalanceOfD).
const char* const kDepositColumns = R"(,
         A.APPLICANT_NAME_ENG,
         %1 AS JAN_AMT,
         NULL AS D_NAME, NULL AS YEAR_CNT, A.ID_NO_BIX)";

// The club of each number, by its blind index, in the order of the indexes handed in. The club
// list keeps its numbers in clear, with no hash under the protected columns' key: the club is
// found by the number read in clear, once, on the desk's connection.
const char* const kClubs = R"(
  SELECT (SELECT MAX(M.M_JOB) FROM TMEMMEM M
           WHERE M.M_JUMIN = (SELECT FN_ZA010MS_04(K.ID_NO) FROM KG020MS K WHERE K.ID_NO_BIX = T.V LIMIT 1)) AS D_NAME
    FROM %1
   ORDER BY T.O)";

// One more than the largest purchase count of each reception's applicant (season year and
// reception number handed in, in their order) among the receptions in use of the current
// ledger. That ledger keeps the birth date and sex digit (the number's first seven digits)
// where this one keeps the whole number, so an applicant is found there as its own count finds
// one: by name and the index of those seven digits (or of the whole number, as earlier versions
// kept it). The number is read on the server, never sent.
const char* const kYears = R"(
  SELECT COALESCE((SELECT MAX(CAST(COALESCE(NULLIF(TRIM(Y.YEAR_CHASU), ''), '0') AS INTEGER))
                     FROM KG220MS Y
                    WHERE Y.ID_NO_BIX IN (K.BIX7, K.BIX) AND Y.USE_YN = 'Y'
                      AND Y.APPLICANT_NAME = K.APPLICANT_NAME), 0) + 1 AS YEAR_CNT
    FROM (SELECT T.O, A.APPLICANT_NAME, A.ID_NO_BIX AS BIX,
                 ZELU_BLIND_INDEX(SUBSTR(FN_ZA010MS_04(A.ID_NO), 1, 7)) AS BIX7
            FROM %1
            LEFT JOIN KG020MS A ON A.SEASON_YEAR = SUBSTR(T.V, 1, 4) AND A.ACCEPT_NO = SUBSTR(T.V, 5)) K
   ORDER BY K.O)";

}  // namespace

// The query of either screen. COALESCE makes a null parameter compare the row's key with itself,
// so it filters nothing out; a value such as "202400012" keeps the one deposit (season 2024,
// number 00012), or on the other screen the one ticket, whose season and number join to it.
QString TReceptionLedgerForm::SearchSql(bool deleting) {
  const QString filter = deleting ? QStringLiteral("COALESCE(:IPGUM_NO, D.SEASON_YEAR || D.SEQ_NO) = D.SEASON_YEAR || D.SEQ_NO")
                                  : QStringLiteral("COALESCE(:TICKET_NO, A.SEASON_YEAR || A.SEASON_TICKET_NO) = "
                                                   "A.SEASON_YEAR || A.SEASON_TICKET_NO");
  // The balance goes into the deposit columns first, as that fragment has a %1 of its own. The
  // two-argument arg() then fills %1 and %2 of the main query in a single pass, so text put in for
  // one is not searched for the other.
  return QString::fromUtf8(kSelect)
      .arg(deleting ? QString::fromUtf8(kDepositColumns).arg(QLatin1String(kDepositBalanceOfD)) : QString(), filter);
}

// Describes a lookup: three key fields per row go in, two values per row come out. The keys arrive
// as one flat list in threes, and the answer is a flat list in pairs in the same row order. The
// connection is handed in as a function and asked for when the lookup runs, not when the form is
// built.
zelu::grid::Dataset::Lookup TReceptionLedgerForm::ClubAndYears(std::function<zelu::db::DbConnection&()> connection) {
  return {{QStringLiteral("ID_NO_BIX"), QStringLiteral("SEASON_YEAR"), QStringLiteral("ACCEPT_NO")},
          {QStringLiteral("D_NAME"), QStringLiteral("YEAR_CNT")},
          [connection = std::move(connection)](const QStringList& keys) {
            zelu::db::DbConnection& db = connection();
            QStringList indexes, receptions;
            // Steps a row at a time; the i + 2 test leaves out a last group that lacks one of its
            // three keys.
            for (qsizetype i = 0; i + 2 < keys.size(); i += 3) {
              indexes << keys[i];
              // Year and reception number travel as one text, which kYears cuts apart again at the
              // fifth character. The year is therefore padded or cut to exactly four: "2024" and
              // "00017" become "202400017", and an empty year becomes four blanks, so the number
              // still starts at the fifth place.
              receptions << keys[i + 1].leftJustified(4, QLatin1Char(' '), true) + keys[i + 2];
            }
            const QString texts = db.dialect().textsTable();
            // Both queries sort by T.O, the place of the text handed in, so answer i belongs to
            // key i. Without that order clubs and counts would land on other people's rows.
            const QStringList clubs = zelu::db::readOverTexts(db, QString::fromUtf8(kClubs).arg(texts), indexes, 1);
            const QStringList years = zelu::db::readOverTexts(db, QString::fromUtf8(kYears).arg(texts), receptions, 1);
            QStringList out;
            // Weaves the two lists into club, count, club, count. Should one answer be shorter,
            // the pairs stop there.
            for (qsizetype i = 0; i < clubs.size() && i < years.size(); ++i) out << clubs[i] << years[i];
            return out;
          }};
}

// Finds the receptions by the blind index, since ID_NO itself is stored protected: the number
// handed in is hashed in the query and compared with ID_NO_BIX, and no stored number has to be
// read in clear.
qint64 TReceptionLedgerForm::CountReceptionsOfId(zelu::db::DbConnection& db, const QString& seasonYear,
                                                 const QString& idNo) {
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR "
                       "AND ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)"),
        {{QStringLiteral("SEASON_YEAR"), seasonYear}, {QStringLiteral("ID_NO"), idNo}});
  return q.next() ? q.int64(QStringLiteral("CNT")) : 0;
}

// The order matters: the columns must exist before their types and lists are set, and both panels
// before their edits and buttons are bound.
TReceptionLedgerForm::TReceptionLedgerForm(const ReceptionScreenKind& kind, QWidget* parent)
    : TfrmKZI020(parent), kind_(kind) {
  setObjectName(QStringLiteral("frm") + QLatin1String(kind.programId));
  setWindowTitle(QString::fromUtf8(kind.caption));
  BuildSearchPanel();
  // The deleting kind takes the table down to YEAR_CNT, the other stops at PUB_TICKET_NO. Since
  // the extra columns are the last ones, a column number means the same on both screens.
  const int columns = kind.deleting ? colYears + 1 : colPubTicketNo + 1;
  for (int c = 0; c < columns; ++c) {
    const Kgi030ColumnSpec& s = kKgi030Columns[c];
    // A hidden column still carries its value: the row checks read the season, rate code, amount
    // and deposit number from columns that are shown on neither screen.
    rgrGrid->addColumn(QString::fromLatin1(s.field), QString::fromUtf8(s.title), s.width)
        .setVisible(kind.deleting ? s.shownOn030 : s.shownOn035)
        .setReadOnly(true);
  }
  rgrGrid->column(colAcceptDate).setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"))
      .setAlignment(Qt::AlignCenter);
  // The cell keeps the code "1" or "2"; the list gives the text shown for it.
  rgrGrid->column(colSex).setPickList({{QStringLiteral("남자"), QStringLiteral("1")}, {QStringLiteral("여자"), QStringLiteral("2")}});
  rgrGrid->column(colDaeso).setPickList({{QStringLiteral("대인"), QStringLiteral("1")}, {QStringLiteral("소인"), QStringLiteral("2")}});
  rgrGrid->column(colAmount).setType(DataType::Long).setDisplayFormat(kKgi030AmountFormat);
  // The balance column was added for the deleting kind alone, so it must not be touched for the
  // other.
  if (kind.deleting) rgrGrid->column(colJan).setType(DataType::Long).setDisplayFormat(kKgi030AmountFormat);
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                                             QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")});
  if (kind.deleting) {
    // The number's blind index is the lookup's key only: no column shows or exports it.
    rgrGrid->dataset()->addField(QStringLiteral("ID_NO_BIX"));
    rgrGrid->dataset()->setLookup(ClubAndYears([]() -> zelu::db::DbConnection& { return FormConnection(); }));
  }
  BuildDataPanel();

  if (kind.deleting) {
    bbtCopy = NewButton(QStringLiteral("bbtCopy"), QStringLiteral("복사"), panButtons);
    AddButton(bbtCopy);
    BindClick(bbtCopy, &TReceptionLedgerForm::bbtCopyClick);
  } else {
    // There is no copy button on this screen; code that uses the pointer must ask for the deleting
    // kind first, as the binding above does.
    bbtCopy = nullptr;
  }
  // New rows arise from an empty search and from a copy only.
  bbtAdd->setFixedSize(1, 1);
  bbtAdd->setText(QString());
  // The base form's delete button is not used here: on the deleting screen the deletion hangs on
  // the save button (bbtSaveClick). The hotkey is turned off with the button.
  bbtDelete->hide();
  bbtDelete->setEnabled(false);
  popHotkeyDelete->setEnabled(false);

  BindEdits(panSearch);
  BindEdits(panData);
  BindClick(sbtMemberNo, &TReceptionLedgerForm::sbtMemberNoClick);
  BindClick(sbtZipCode, &TReceptionLedgerForm::sbtZipCodeClick);
  connect(sbtAcceptGubun, &QToolButton::clicked, this,
          [this] { Handle([this] { LookUpCode(QStringLiteral("K0009"), edtAcceptGubun, wlbAcceptName); }); });
  connect(sbtIssueGubun, &QToolButton::clicked, this,
          [this] { Handle([this] { LookUpCode(QStringLiteral("K0010"), edtIssueGubun, wlbIssueName); }); });
  connect(sbtRateGubun, &QToolButton::clicked, this,
          [this] { Handle([this] { LookUpCode(QStringLiteral("K0011"), edtRateGubun, wlbRateGubunName); }); });

  if (kind.deleting) {
    // The delete is told the season and ticket number here; DeleteCurrentReception adds the
    // reception number and the values the search read.
    prcKProc.setProcName(QStringLiteral("PR_KGI030_05"));
    prcKProc.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("ASEASON_TICKET_NO"), QStringLiteral("AU_EMP_NO"),
                            QStringLiteral("AU_IP")});
    prcKProc.declareOutput(QStringLiteral("AERROR_MSG"));
  } else {
    prcKProc.setProcName(QStringLiteral("PR_KGI030_02"));
    // Each name is "A" plus a field of kKgi030Columns, except the last three, which carry the
    // clerk, the workstation address and the edit status.
    prcKProc.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("AACCEPT_NO"), QStringLiteral("AACCEPT_DATE"),
                            QStringLiteral("AMEMBER_NO"), QStringLiteral("AAPPLICANT_NAME"), QStringLiteral("ASEX"),
                            QStringLiteral("AID_NO"), QStringLiteral("ATEL_NO"), QStringLiteral("AEMAIL"),
                            QStringLiteral("AZIP_CODE"), QStringLiteral("AADDRESS1"), QStringLiteral("AADDRESS2"),
                            QStringLiteral("AACCEPT_GUBUN"), QStringLiteral("AISSUE_GUBUN"), QStringLiteral("ARATE_GUBUN"),
                            QStringLiteral("ADAESO_GUBUN"), QStringLiteral("ASEASON_TICKET_AMT"), QStringLiteral("AREMARKS"),
                            QStringLiteral("ASEASON_TICKET_NO"), QStringLiteral("ASEQ_NO"), QStringLiteral("AI_EMP_NO"),
                            QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP"), QStringLiteral("AEDITSTATUS")});
  }
}

void TReceptionLedgerForm::FormCreate() {
  TfrmKZI020::FormCreate();
  cbbSex->setCurrentIndex(0);
  cbbDaeso->setCurrentIndex(0);
  EditWhenEmpty = true;
  // Both ends of the period start as today; FormShow may replace them with the dates handed over.
  medAcceptFrom->setText(GetTodayText());
  medAcceptTo->setText(GetTodayText());
}

// Takes over what the main window left for this screen. A missing date becomes today, an empty
// amount leaves the label alone, and without a main window the values of FormCreate stand.
void TReceptionLedgerForm::FormShow() {
  TfrmKZI020::FormShow();
  TfrmK0Main* main = frmK0Main;
  if (!main) return;
  const QString from = main->IpgumDateFrom, to = main->IpgumDateTo;
  medAcceptFrom->setText(from.isEmpty() ? GetTodayText() : from);
  medAcceptTo->setText(to.isEmpty() ? GetTodayText() : to);
  edtIpgumNo->setText(main->IpgumNo);
  if (!main->IpgumAmt.isEmpty()) wNumLabel1->setValue(main->IpgumAmt.trimmed().toLongLong());
  // Comes last, as the search reads the fields set above. It starts by itself when both dates were
  // handed over; with one or none the clerk starts it.
  if (!from.isEmpty() && !to.isEmpty()) bbtSearch->click();
}

// Fills an empty date on entry: the start with today, the end with the start, so that a search for
// a single day needs one date typed.
void TReceptionLedgerForm::edtEnter(QWidget* sender) {
  TfrmKZI020::edtEnter(sender);
  if (sender == medAcceptFrom && medAcceptFrom->Text().trimmed().isEmpty()) medAcceptFrom->setText(GetTodayText());
  if (sender == medAcceptTo && medAcceptTo->Text().trimmed().isEmpty()) medAcceptTo->setText(medAcceptFrom->Text());
}

// Leaving a code field looks its name up again, then the panel is written to the row. Leaving the
// ID number checks for a repeated ticket on the deleting screen; on the other it reaches the last
// else and returns, as leaving any field not named here does.
void TReceptionLedgerForm::edtExit(QWidget* sender) {
  TfrmKZI020::edtExit(sender);
  if (sender == edtMemberNo) wlbMemberName->setText(GetMemberName(edtMemberNo->text()));
  else if (sender == edtAcceptGubun) wlbAcceptName->setText(GetCommonCodeName(QStringLiteral("K0009"), edtAcceptGubun->text()));
  else if (sender == edtIssueGubun) wlbIssueName->setText(GetCommonCodeName(QStringLiteral("K0010"), edtIssueGubun->text()));
  else if (sender == edtRateGubun) wlbRateGubunName->setText(GetCommonCodeName(QStringLiteral("K0011"), edtRateGubun->text()));
  else if (sender == medZipCode) wlbAddress1->setText(GetZipAddress(medZipCode->Text()));
  else if (sender == medIDNo && kind_.deleting) CheckDuplicateTicket();
  else return;
  WritePanelToRow();  // the name labels ride in their cells
}

// A notice, not a refusal: the clerk can go on. It takes two receptions of the number in the
// season, so a single one already listed does not set it off.
void TReceptionLedgerForm::CheckDuplicateTicket() {
  if (CountReceptionsOfId(FormConnection(), edtSeasonYear->text().trimmed(), medIDNo->Text()) >= 2)
    ShowInfoMessage(QStringLiteral("시즌권이 2번이상 발급이 되었습니다."));
}

// Shows its own message before it returns false; the caller then adds which field is meant.
bool TReceptionLedgerForm::CheckDbDate(const QString& text) {
  if (IsOracleDate(text)) return true;
  ShowInfoMessage(QStringLiteral("일자가 잘못되었습니다."));
  return false;
}

// Checks the period, runs the query through the base form, then prepares the current row and the
// panel for editing. A refused date leaves the list as it was.
void TReceptionLedgerForm::bbtSearchClick() {
  Guard(bbtSearch);
  for (TwMaskEdit* date : {medAcceptFrom, medAcceptTo})
    if (!CheckDbDate(date->Text())) {
      ShowErrorMessage(lblAcceptDate->text() + kKgi030Incorrect);
      date->setFocus(Qt::OtherFocusReason);
      return;
    }
  const QString from = medAcceptFrom->Text().trimmed(), to = medAcceptTo->Text().trimmed();
  // The dates are compared as text, which is date order as long as the year comes first:
  // "20240301" stands before "20240315". Equal dates pass and search one day.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("입금일자 범위를") + kKgi030Incorrect);
    medAcceptFrom->setFocus(Qt::OtherFocusReason);
    return;
  }
  qryQuery.prepare(SearchSql(kind_.deleting));
  qryQuery.bind(QStringLiteral("CRLF"), QStringLiteral("\r\n"));
  qryQuery.bind(QStringLiteral("LF"), QStringLiteral("\n"));
  qryQuery.bind(QStringLiteral("IPGUM_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("IPGUM_DATE_TO"), to);
  // One edit serves both screens, as a deposit number on the one and a ticket number on the other.
  // The name bound here must follow the branch SearchSql takes.
  qryQuery.bind(kind_.deleting ? QStringLiteral("IPGUM_NO") : QStringLiteral("TICKET_NO"), edtIpgumNo->text().trimmed());
  TfrmKZI020::bbtSearchClick();
  // An empty result still leaves a row to type into, marked as pending.
  if (rgrGrid->rowCount() == 0) {
    rgrGrid->appendRow();
    NewRowPending = true;
  }
  const int row = rgrGrid->currentRow();
  if (row < 0) return;
  // Fewer than eight characters cannot be a full date, so the row gets today, in the cell and in
  // the panel alike.
  if (rgrGrid->cell(row, colAcceptDate).trimmed().size() < 8) {
    rgrGrid->setCell(row, colAcceptDate, GetTodayText());
    medAcceptDate->setText(GetTodayText());
  }
  // The number searched for starts with its four-digit season: "202400012" splits into season 2024
  // and number 00012.
  const QString ipgumNo = edtIpgumNo->text().trimmed();
  if (!ipgumNo.isEmpty()) edtSeasonYear->setText(ipgumNo.left(4));
  if (kind_.deleting) rgrGrid->setCell(row, colSeqNo, ipgumNo.mid(4, 5));
  wLabel3->setText(rgrGrid->cell(row, colTicketNo));
  // The amount handed over is offered when at most one row is listed; with several it would
  // overwrite the amount of whichever is current.
  if (rgrGrid->rowCount() <= 1 && wNumLabel1->Value() > 0) wneSeasonTicketAmt->setValue(wNumLabel1->Value());
  // On the deleting screen the ledger's own season replaces the one cut from the number above.
  if (kind_.deleting) edtSeasonYear->setText(seasonticket::EarlierLedgerSeason());
  // The values above were set in the panel, while ValidateRow looks at the cells, so a new row
  // needs them copied over.
  if (rgrGrid->rowStatus(row) == TEditStatus::Inserted) WritePanelToRow();
}

// Checks the current row's cells and stops at the first refusal, so the order of the tests is the
// order in which the clerk hears of them. With no current row there is nothing to refuse and the
// answer is true.
bool TReceptionLedgerForm::ValidateRow() {
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return true;
  // Shows the text and returns false, so that a check can end with it. Focus moves to the field
  // when it is enabled and visible.
  const auto refuse = [this](QWidget* field, const QString& text) {
    ShowErrorMessage(text);
    if (field->isEnabled() && field->isVisibleTo(this)) field->setFocus(Qt::OtherFocusReason);
    return false;
  };
  // A new reception spends a deposit, and this screen has no way to choose one.
  if (!kind_.deleting && rgrGrid->rowStatus(row) == TEditStatus::Inserted && rgrGrid->cell(row, colSeqNo).trimmed().isEmpty()) {
    ShowErrorMessage(kReceptionWithoutDeposit);
    return false;
  }
  const QString date = rgrGrid->cell(row, colAcceptDate).trimmed();
  if (date.isEmpty() || !CheckDateText(date)) return refuse(medAcceptDate, medAcceptDate->Hint() + kKgi030Incorrect);
  if (rgrGrid->cell(row, colSeasonYear).trimmed().isEmpty()) return refuse(edtSeasonYear, edtSeasonYear->Hint() + kKgi030Incorrect);
  // Pairs a cell that must not be blank with the edit that gets the focus. The edits are of
  // different classes and are held as plain widgets, which is why the hint is read below as a
  // property by name.
  const QPair<int, QWidget*> required[] = {
      {colApplicantName, edtAcceptName}, {colIdNo, medIDNo}, {colTelNo, edtTelNo}, {colRateGubun, edtRateGubun}};
  for (const auto& [col, field] : required)
    if (rgrGrid->cell(row, col).trimmed().isEmpty())
      return refuse(field, field->property("Hint").toString() + kKgi030Incorrect);
  // The reception writer's own rule: a "K0011" code with a name.
  if (!RateKindRefusal(FormConnection(), rgrGrid->cell(row, colRateGubun)).isEmpty())
    return refuse(edtRateGubun, wlbRateGubunName->Hint() + kKgi030Incorrect);
  if (zelu::grid::toInt64(rgrGrid->cell(row, colAmount)) == 0)
    return refuse(wneSeasonTicketAmt, wneSeasonTicketAmt->Hint() + QStringLiteral("을(를) 입력하여 주십시요."));
  return true;
}

void TReceptionLedgerForm::bbtCopyClick() {
  Guard(bbtCopy);
  const int from = rgrGrid->currentRow();
  if (rgrGrid->rowCount() == 0 || from < 0 || from >= rgrGrid->rowCount()) return;
  // Edits still in the panel go into the row first, so the copy includes them.
  WritePanelToRow();
  QStringList cells;
  // The cells are collected before the new row is added. Hidden columns come along, so the codes
  // behind the shown names are copied too.
  for (int c = 0; c < rgrGrid->columnCount(); ++c) cells << rgrGrid->cell(from, c);
  // The copy must not carry the reception number of the row it came from; "XX" stands in its
  // place.
  cells[colAcceptNo] = QStringLiteral("XX");
  const int row = rgrGrid->appendRow();
  if (row < 0) return;
  for (int c = 0; c < cells.size(); ++c) rgrGrid->setCell(row, c, cells[c]);
  rgrGrid->setCurrentCell(std::min(from + 1, row), std::max(rgrGrid->currentColumn(), 0));
}

// Counts the season's receptions of the member in the panel. False means the query failed and its
// message was shown; count is then left as it was, so the caller has to stop.
bool TReceptionLedgerForm::CountMemberReceptions(QString& count) {
  try {
    zelu::db::SqlQuery q(FormConnection());
    q.run(QStringLiteral("SELECT COUNT(*) FROM KG020MS WHERE SEASON_YEAR = :SEASON_YEAR AND MEMBER_NO = :MEMBER_NO"),
          {{QStringLiteral("SEASON_YEAR"), edtSeasonYear->text().trimmed()},
           {QStringLiteral("MEMBER_NO"), edtMemberNo->text().trimmed()}});
    count = q.next() ? q.str(0) : QStringLiteral("0");
    return true;
  } catch (const zelu::db::DbError& e) {
    ShowErrorMessage(e.message());
    return false;
  }
}

// What saving means depends on the screen: the deleting one goes to DeleteCurrentReception, the
// other to the base form's save, which validates and writes the rows.
void TReceptionLedgerForm::bbtSaveClick() {
  wNumLabel1->setValue(0);  // the handed-over amount serves one save
  QString count;
  if (!CountMemberReceptions(count)) return;
  const int row = rgrGrid->currentRow();
  if (count == QLatin1String("0") && (rgrGrid->rowCount() == 0 || row < 0)) return;
  if (kind_.deleting) {
    DeleteCurrentReception();
    return;
  }
  // The base save reports no result here, so the counter raised by SaveRows tells whether the
  // writing was reached at all.
  const int before = saveRuns_;
  TfrmKZI020::bbtSaveClick();
  // A refused row check or a No ends here; a save that ran (or failed and was shown) reads
  // the list again and reminds of the ticket series.
  if (saveRuns_ == before) return;
  TfrmKZI020::bbtCancelClick();
  bbtSearchClick();
  ShowPlainMessage(QStringLiteral("회원:60, 비회원:61로 시즌권번호 부여 확인"));
}

void TReceptionLedgerForm::SaveRows() {
  // Raised before the rows are written, so a save that fails partway counts as run and the list is
  // read again.
  ++saveRuns_;
  TfrmKZI020::SaveRows();
}

// Deletes the reception after a question; a No leaves everything as it is. A failure shows the
// message and keeps the list, a success reads it again.
void TReceptionLedgerForm::DeleteCurrentReception() {
  if (!ShowQuestionMessage(QStringLiteral("자료를 삭제하시면 복구할 수 없습니다.\r\n삭제 하시겠습니까?"))) return;
  prcKProc.setParam(QStringLiteral("ASEASON_YEAR"), edtSeasonYear->text().trimmed());
  prcKProc.setParam(QStringLiteral("ASEASON_TICKET_NO"), wLabel1->text().trimmed());
  // The listed row as it was read: the delete refuses a reception changed since the search.
  const int row = rgrGrid->currentRow();
  const zelu::grid::Dataset& ds = *rgrGrid->dataset();
  // Without a current row the number goes out empty; otherwise it comes from the listed row, not
  // from the panel, where it could have been edited.
  prcKProc.setParam(QStringLiteral("AACCEPT_NO"), row >= 0 ? rgrGrid->cell(row, ds.fieldIndex(QStringLiteral("ACCEPT_NO"))) : QString());
  PassReadValues(prcKProc, ds, row, QStringList(ReceptionCheckedColumns()) << QStringLiteral("SEASON_TICKET_NO"));
  QString error;
  try {
    // The commit is reached when the procedure returns without throwing. The transaction object
    // lives inside the try block, so it is gone before the message box below opens, and no
    // transaction waits for the clerk.
    zelu::db::DbTransaction tx(prcKProc.connection());
    prcKProc.execRow({}, {LoginEmpNo, LocalIP});
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    error = e.message();
  }
  if (!error.isEmpty()) {
    ShowErrorMessage(error);
    return;
  }
  TfrmKZI020::bbtCancelClick();
  bbtSearchClick();
  SetMessage(QStringLiteral("자료를 삭제했습니다."));
}

// Opens the member search with the number now in the edit. When it is cancelled, nothing in the
// panel changes and the focus returns to the number.
void TReceptionLedgerForm::sbtMemberNoClick() {
  QString memberNo = edtMemberNo->text(), name, idNo, memCode;
  if (!ShowMemberHelp(memberNo, name, idNo, memCode)) {
    edtMemberNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  edtMemberNo->setText(memberNo);
  wlbMemberName->setText(name);
  wlbEtc->setText(idNo);
  // Written once all the fields are set, so that the number and the name reach the row together.
  WritePanelToRow();
}

void TReceptionLedgerForm::sbtZipCodeClick() {
  QString zip, address;
  // The search starts from an empty text, not from the postal code in the panel; the code and its
  // address are replaced together or not at all.
  if (!ShowAddressHelp(QString(), zip, address)) {
    medZipCode->setFocus(Qt::OtherFocusReason);
    return;
  }
  medZipCode->setText(zip);
  wlbAddress1->setText(address);
  WritePanelToRow();
}

// Shared by the three code buttons; head names the code group to choose from. The help starts at
// the code now entered, and a cancel leaves code, name and row untouched.
void TReceptionLedgerForm::LookUpCode(const QString& head, TwEdit* code, TwLabel* name) {
  QString detail = code->text(), detailName;
  if (!ShowCommonCodeHelp(head, detail, detailName)) return;
  code->setText(detail);
  name->setText(detailName);
  WritePanelToRow();
}

// The last value is the deleting flag that the form's branches test; the program id also gives the
// object name, here "frmKGI030".
TfrmKGI030::TfrmKGI030(QWidget* parent) : TReceptionLedgerForm({"KGI030", "시즌권 접수", true}, parent) {}
TfrmKGI035::TfrmKGI035(QWidget* parent) : TReceptionLedgerForm({"KGI035", "시즌권 접수 수정", false}, parent) {}
