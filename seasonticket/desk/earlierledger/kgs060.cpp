/*
 * Lists the season tickets that have an issue row, shows the chosen row in a detail panel with its
 * photo, and prints the same list. TakeConditions copies the search fields into members, and
 * BindConditions binds those members rather than the fields. PrintList runs the same statement
 * again on a form of its own and binds it through BindConditions too, so the paper follows the
 * conditions last copied and not what has been typed since. Fields are looked up by name in the
 * datasets, while the grid's formats and footers go by column position.
 */
#include "seasonticket/desk/earlierledger/kgs060.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "platform/grid/fieldtypes.h"
#include "shell/createform.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// Tickets with an issue row whose reception's date and whose issue date lie in the periods.
// Conditions 0 all, 1 "Y", 2 "N". 금 액 is the reception's amount plus the paying deposit's
// cancelled amount (0 or negative). The telephone and the identification come as stored and
// are read in clear by the list for the rows shown.
const char* const kKgs060ListSql = R"(
SELECT T1.SEASON_TICKET_NO, TRIM(T1.TICKET_PUB_DATE) AS TICKET_PUB_DATE, T2.MEMBER_NO, M.MEMBER_NAME,
       T2.APPLICANT_NAME, T2.TEL_NO, T2.ID_NO,
       C3.DETAIL_NAME AS ISSUE_NAME, E2.EMP_NAME AS TICKET_PUB_NAME,
       CASE T1.ISSUE_YN WHEN 'Y' THEN '발급' WHEN 'N' THEN '미발급' END AS ISSUE_YN,
       CASE T1.AVAILABLE_YN WHEN 'Y' THEN '가능' WHEN 'N' THEN '불가' END AS AVAILABLE_YN,
       T2.ACCEPT_DATE, T2.SEASON_YEAR, T2.ACCEPT_NO, G.DETAIL_NAME AS MEMBER_NO_ETC,
       CASE T2.SEX WHEN '1' THEN '남자' WHEN '2' THEN '여자' END AS SEX,
       CASE T2.DAESO_GUBUN WHEN '1' THEN '대인' WHEN '2' THEN '소인' END AS DAESO_GUBUN,
       T2.ACCEPT_GUBUN, C2.DETAIL_NAME AS ACCEPT_NAME, T2.ISSUE_GUBUN, C4.DETAIL_NAME AS RATE_NAME,
       T2.SEASON_TICKET_AMT AS JAN_AMT, T2.I_EMP_NO AS ACCEPT_EMP_NO, E1.EMP_NAME AS TICKET_ACCEPT_NAME,
       T1.I_EMP_NO AS PUB_EMP_NO, T1.REMARKS,
       COALESCE(T2.SEASON_TICKET_AMT, 0) + COALESCE(D.CANCEL_AMT, 0) AS SEASON_TICKET_AMT
  FROM KG030MS T1
  JOIN KG020MS T2 ON T2.SEASON_TICKET_NO = T1.SEASON_TICKET_NO
  LEFT JOIN BB010MS M ON M.MEMBER_NO = T2.MEMBER_NO
  LEFT JOIN ZA010MS E1 ON E1.EMP_NO = T2.I_EMP_NO
  LEFT JOIN ZA010MS E2 ON E2.EMP_NO = T1.I_EMP_NO
  LEFT JOIN ZX010MS G ON G.HEAD = 'Z0006' AND G.DETAIL = M.GUEST_TYPE
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0009' AND C2.DETAIL = T2.ACCEPT_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0010' AND C3.DETAIL = T2.ISSUE_GUBUN
  LEFT JOIN ZX010MS C4 ON C4.HEAD = 'K0011' AND C4.DETAIL = T2.RATE_GUBUN
  LEFT JOIN KG010MS D ON D.SEASON_YEAR = T2.SEASON_YEAR AND D.SEQ_NO = T2.SEQ_NO
 WHERE T2.ACCEPT_DATE BETWEEN :ACCEPT_DATE_FROM AND :ACCEPT_DATE_TO
   AND TRIM(T1.TICKET_PUB_DATE) BETWEEN :TICKET_PUB_DATE_FROM AND :TICKET_PUB_DATE_TO
   AND COALESCE(T2.APPLICANT_NAME, '') LIKE :APPLICANT_NAME
   AND T1.SEASON_TICKET_NO LIKE :SEASON_TICKET_NO
   AND (COALESCE(:MEMBER_NO, '') = '' OR T2.MEMBER_NO = :MEMBER_NO)
   AND (COALESCE(:DETAIL, '') = '' OR T2.ISSUE_GUBUN = :DETAIL)
   AND (:ISSUE_CONDITION = 0 OR T1.ISSUE_YN = CASE WHEN :ISSUE_CONDITION = 1 THEN 'Y' ELSE 'N' END)
   AND (:AVAILABLE_CONDITION = 0 OR T1.AVAILABLE_YN = CASE WHEN :AVAILABLE_CONDITION = 1 THEN 'Y' ELSE 'N' END)
 ORDER BY T1.SEASON_TICKET_NO)";

// One grid column: the field of the list statement it shows, its title and its width.
struct Kgs060Column {
  const char* field;
  const char* title;
  int width;  // 0: hidden
};
// The order matters: the constructor picks columns 0, 1, 11, 21 and 26 by position for their
// types, formats and footers. Inserting or moving an entry means changing those numbers and
// kAmountColumn as well.
const Kgs060Column kKgs060Columns[] = {
    {"SEASON_TICKET_NO", "시즌권번호", 86}, {"TICKET_PUB_DATE", "발급일자", 80},   {"MEMBER_NO", "회원번호", 80},
    {"MEMBER_NAME", "회원명", 70},          {"APPLICANT_NAME", "신청자명", 70},    {"TEL_NO", "전화번호", 100},
    {"ID_NO", "주민등록번호", 112},         {"ISSUE_NAME", "발급종류명", 80},      {"TICKET_PUB_NAME", "발급담당자명", 80},
    {"ISSUE_YN", "발급여부", 60},           {"AVAILABLE_YN", "사용여부", 60},      {"ACCEPT_DATE", "접수일자", 0},
    {"SEASON_YEAR", "년도", 0},             {"ACCEPT_NO", "접수번호", 0},          {"MEMBER_NO_ETC", "기타", 0},
    {"SEX", "성별", 0},                     {"DAESO_GUBUN", "대소", 0},            {"ACCEPT_GUBUN", "접수방법", 0},
    {"ACCEPT_NAME", "접수방법명", 0},       {"ISSUE_GUBUN", "발급종류", 0},        {"RATE_NAME", "요금구분명", 0},
    {"JAN_AMT", "금액", 0},                 {"ACCEPT_EMP_NO", "접수담당자", 0},    {"TICKET_ACCEPT_NAME", "접수담당자명", 0},
    {"PUB_EMP_NO", "발급담당자", 0},        {"REMARKS", "참고사항", 0},            {"SEASON_TICKET_AMT", "금 액", 90},
};
// Position of SEASON_TICKET_AMT, the last of the 27 entries counted from 0. The number format, the
// footer and the total written by AfterOpen depend on it.
constexpr int kAmountColumn = 26;

// Each line is a caption with pairs of a control's name and a field. ShowRow looks the fields up
// by name, so a field named here must be in the statement's select list. The panel's amount is
// JAN_AMT, the reception's own amount, and can differ from the grid's: a reception of 300,000 with
// a cancelled amount of -100,000 shows 300,000 here and 200,000 in the grid.
const QList<TDetailLine> kKgs060Detail{
    {"접수일자/년도/번호", {{"medAcceptDate", "ACCEPT_DATE"}, {"wlbSeasonYear", "SEASON_YEAR"}, {"wlbAcceptNo", "ACCEPT_NO"}}},
    {"단체/회원번호", {{"wlbMemberNo", "MEMBER_NO"}, {"wlbMemberName", "MEMBER_NAME"}, {"wlbEtc", "MEMBER_NO_ETC"}}},
    {"신청자명/성별/대소", {{"wlbApplicantName", "APPLICANT_NAME"}, {"wlbSex", "SEX"}, {"wlbDaeso", "DAESO_GUBUN"}}},
    {"주민등록번호", {{"medIDNo", "ID_NO"}}},
    {"전화번호", {{"wlbTelNo", "TEL_NO"}}},
    {"접수방법", {{"wlbAcceptGubun", "ACCEPT_GUBUN"}, {"wlbAcceptName", "ACCEPT_NAME"}}},
    {"발급종류", {{"wlbIssueGubun", "ISSUE_GUBUN"}, {"wlbIssueGubunName", "ISSUE_NAME"}}},
    {"요금구분/금액", {{"wlbRateGubunName", "RATE_NAME"}, {"wneSeasonTicketAmt", "JAN_AMT"}}},
    {"접수담당자", {{"wlbIEmpNo", "ACCEPT_EMP_NO"}, {"wlbIEmpName", "TICKET_ACCEPT_NAME"}}},
    {"발급담당자", {{"wlbPubEmpNo", "PUB_EMP_NO"}, {"wlbPubEmpName", "TICKET_PUB_NAME"}}},
    {"발급/사용가능", {{"wlbIssueYN", "ISSUE_YN"}, {"wlbAvailableYN", "AVAILABLE_YN"}}},
    {"발급참고사항", {{"meoRemarks", "REMARKS"}}}};

// The printed columns have their own order and widths, independent of the grid, and leave out the
// amount. The fields are named as in the list statement, which the print runs too. TICKET_PUB_DATE
// is headed 수령일자 here but 발급일자 in the grid; it is the same field.
const TListPrintColumn kKgs060PrintColumns[] = {
    {"SEASON_TICKET_NO", "시즌권번호", 80, "", Qt::AlignHCenter, nullptr},
    {"TICKET_PUB_DATE", "수령일자", 70, "yyyy-mm-dd", Qt::AlignHCenter, nullptr},
    {"APPLICANT_NAME", "신청자명", 70, "", Qt::AlignLeft, nullptr},
    {"MEMBER_NO", "회원번호", 70, "", Qt::AlignHCenter, nullptr},
    {"MEMBER_NAME", "회원명", 70, "", Qt::AlignLeft, nullptr},
    {"ID_NO", "주민등록번호", 95, "", Qt::AlignHCenter, nullptr},
    {"TEL_NO", "전화번호", 95, "", Qt::AlignLeft, nullptr},
    {"ISSUE_NAME", "발급종류", 70, "", Qt::AlignHCenter, nullptr},
    {"ISSUE_YN", "발급여부", 55, "", Qt::AlignHCenter, nullptr},
    {"AVAILABLE_YN", "사용여부", 55, "", Qt::AlignHCenter, nullptr},
};

}  // namespace

// The last argument goes with the condition lines used below: 5 here for conditions[1] to
// conditions[4], as the group list passes 2 and uses conditions[1]. Using a further line means
// raising it.
TfrmKGP060::TfrmKGP060()
    : TDeskListPrint(QStringLiteral("frmKGP060"), QStringLiteral("시즌권발급 현황"), kKgs060PrintColumns, 5) {
  qrlCondition->text = QStringLiteral("접수일자 :");
  qrlCondition1 = conditions[1];
  qrlCondition2 = conditions[2];
  qrlCondition3 = conditions[3];
  qrlCondition4 = conditions[4];
  qrlCondition1->text = QStringLiteral("발급일자 :");
  qrlCondition2->text = QStringLiteral("검색조건 :");
  qrlCondition3->text = QStringLiteral("발급여부 :");
  qrlCondition4->text = QStringLiteral("사용가능여부 :");
  qrlCompany->text = QStringLiteral("(주)달목펼마산리조트");
  qrlCompanyEng->text = QStringLiteral("DALMOK PYEOLMASAN RESORT");
}

// Builds one radio button per item, with the item's position as its id in the group. That id is
// what ItemIndex returns, so the order of the items decides the number a caller gets.
TChoiceGroup::TChoiceGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent) {
  // The style sheet below selects the box by this name, which keeps the border and title rules off
  // other group boxes. The two must stay the same.
  setObjectName(name);
  // The title at the left of the choices: the search panel's line is one row high.
  const int titleWidth = fontMetrics().horizontalAdvance(title) + 8;
  setStyleSheet(QStringLiteral("QGroupBox#%1 { border: 1px solid #a0a0a0; margin-top: 0; }"
                               "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: left center;"
                               " left: 2px; }")
                    .arg(name));
  setFixedHeight(24);
  auto* row = new QHBoxLayout(this);
  // The left margin is the measured width of the title, so the first button starts to the right of
  // it instead of being drawn over it.
  row->setContentsMargins(titleWidth, 0, 6, 0);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i]);
    button->setObjectName(name + QString::number(i));
    // The id is given explicitly because the group would otherwise assign negative ids of its own,
    // and ItemIndex would no longer be a position from 0.
    buttons_.addButton(button, i);
    row->addWidget(button);
  }
  // Starts with the first item chosen. With nothing chosen ItemIndex would be -1, which the list
  // statement, testing for 0 and 1, would treat like 2 and compare with 'N'.
  setItemIndex(0);
}

// The index must be the position of an existing item, since the button found for it is used
// without a test.
void TChoiceGroup::setItemIndex(int index) { buttons_.button(index)->setChecked(true); }
// Gives the chosen item's caption, or an empty text when no button is checked.
QString TChoiceGroup::ItemText() const { return buttons_.checkedButton() ? buttons_.checkedButton()->text() : QString(); }

// Adds the issue kind, issue state and usability conditions to the base list's second search line,
// then builds the grid from kKgs060Columns and places the detail panel.
TfrmKGS060::TfrmKGS060(QWidget* parent) : TTicketStatusList(parent) {
  setObjectName(QStringLiteral("frmKGS060"));
  setWindowTitle(QStringLiteral("시즌권 발급현황 조회"));
  edtIssueGubun = new QLineEdit;
  edtIssueGubun->setObjectName(QStringLiteral("edtIssueGubun"));
  edtIssueGubun->setMaxLength(2);
  edtIssueGubun->setFixedWidth(36);
  sbtIssueGubun = new QToolButton;
  sbtIssueGubun->setObjectName(QStringLiteral("sbtIssueGubun"));
  sbtIssueGubun->setText(QStringLiteral("..."));
  wlbIssueName = new QLabel;
  wlbIssueName->setObjectName(QStringLiteral("wlbIssueName"));
  wlbIssueName->setFrameShape(QFrame::Panel);
  wlbIssueName->setFrameShadow(QFrame::Sunken);
  wlbIssueName->setFixedWidth(110);
  AddSecondLine(edtIssueGubun, QStringLiteral("발급종류"));
  AddSecondLine(sbtIssueGubun);
  AddSecondLine(wlbIssueName);
  rgIssueYN = new TChoiceGroup(QStringLiteral("rgIssueYN"), QStringLiteral("  발급여부  "),
                               {QStringLiteral("전체"), QStringLiteral("발급"), QStringLiteral("미발급")});
  rgAvailbleYN = new TChoiceGroup(QStringLiteral("rgAvailbleYN"), QStringLiteral("  사용가능여부  "),
                                  {QStringLiteral("전체"), QStringLiteral("가능"), QStringLiteral("불가")});
  AddSecondLine(rgIssueYN);
  AddSecondLine(rgAvailbleYN);
  enterOrder_ << edtIssueGubun;
  BindClick(sbtIssueGubun, &TfrmKGS060::sbtIssueGubunClick);

  for (int i = 0; i < int(std::size(kKgs060Columns)); ++i) {
    const Kgs060Column& c = kKgs060Columns[i];
    // A width of 0 marks a hidden column. It is still created, 80 wide, and then made invisible,
    // so the positions of the columns after it stay as in the table.
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width ? c.width : 80)
                       .setReadOnly(true);
    column.setVisible(c.width > 0);
    // Positions 1 and 11 are TICKET_PUB_DATE and ACCEPT_DATE.
    if (i == 1 || i == 11) column.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    // Position 21 is JAN_AMT, the reception's amount before any cancellation.
    if (i == 21 || i == kAmountColumn)
      column.setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter).setDisplayFormat(QStringLiteral("#,##0"));
    if (i == 0 || i == kAmountColumn) column.setFooter(FooterKind::Text);
  }
  rgrGrid->setFooterVisible(true);
  ShowPersonalInClear(cdsQuery, {QStringLiteral("TEL_NO"), QStringLiteral("ID_NO")});
  PlaceDetailPanel(new TDetailPanel(kKgs060Detail, 3));
}

// The one source of the statement for the screen and the print, so a changed condition or column
// reaches both.
QString TfrmKGS060::ListStatement() { return QString::fromUtf8(kKgs060ListSql); }
QString TfrmKGS060::Statement() const { return ListStatement(); }

// Takes a copy of the conditions. The two texts and the issue kind's name serve the print's
// headings; the code and the two indexes are bound to the statement.
void TfrmKGS060::TakeConditions() {
  TTicketStatusList::TakeConditions();
  issueGubun_ = edtIssueGubun->text();
  issueName_ = wlbIssueName->text();
  // The index is bound as it is, so the order of the choices must match the statement's numbers.
  // Choosing 미발급 gives 2, which is neither 0 nor 1, so ISSUE_YN is compared with 'N'.
  issueCondition_ = rgIssueYN->ItemIndex();
  availableCondition_ = rgAvailbleYN->ItemIndex();
  issueText_ = rgIssueYN->ItemText();
  availableText_ = rgAvailbleYN->ItemText();
}

// The issue date must lie in the reception period too.
void TfrmKGS060::BindConditions(zelu::db::SqlQuery& query) const {
  // The base is left to bind the parameters not named below: the reception period, the applicant's
  // name, the ticket number and the member number.
  TTicketStatusList::BindConditions(query);
  // Both periods use the same two dates. For 1 to 31 January, a reception of 31 January whose
  // ticket was issued on 1 February is left out, and so is a ticket with no issue date, because
  // BETWEEN is not true for null.
  query.bind(QStringLiteral("TICKET_PUB_DATE_FROM"), from_);
  query.bind(QStringLiteral("TICKET_PUB_DATE_TO"), to_);
  // A blank code leaves the issue kind unrestricted; the statement tests for that itself.
  query.bind(QStringLiteral("DETAIL"), issueGubun_);
  query.bind(QStringLiteral("ISSUE_CONDITION"), issueCondition_);
  query.bind(QStringLiteral("AVAILABLE_CONDITION"), availableCondition_);
}

// Adds up the amount over the whole result, not just the rows in view: 200,000 and 150,000 give
// "350,000", and an empty result gives 0. The statement turns null amounts into 0 before they get
// here.
void TfrmKGS060::AfterOpen() {
  qint64 sum = 0;
  for (int row = 0; row < cdsQuery.rowCount(); ++row) sum += cdsQuery.int64(row, QStringLiteral("SEASON_TICKET_AMT"));
  rgrGrid->setFooterText(kAmountColumn, zelu::grid::formatInteger(sum, QStringLiteral("#,##0")));
}

void TfrmKGS060::ShowRow(int row) {
  // The lookup captures row by reference, so the panel must be done with it before ShowRow
  // returns.
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  // The photo is found by the ticket number, not by the member number.
  panDetail->ShowPhoto(LoadSeasonMemberPhoto, cdsQuery.text(row, QStringLiteral("SEASON_TICKET_NO")));
}

void TfrmKGS060::edtExit(QWidget* sender) {
  TTicketStatusList::edtExit(sender);
  // K0010 is also the code group the statement joins for ISSUE_NAME and the one the help offers,
  // so label, help and grid name a code alike.
  if (sender == edtIssueGubun) wlbIssueName->setText(GetCommonCodeName(QStringLiteral("K0010"), edtIssueGubun->text()));
}

void TfrmKGS060::sbtIssueGubunClick() {
  QString code, name;
  // A cancelled help leaves the code and its name as they were.
  if (!ShowCommonCodeHelp(QStringLiteral("K0010"), code, name)) return;
  edtIssueGubun->setText(code);
  // The name is set here directly, since changing the field's text from code does not make the
  // user leave it and so does not lead to edtExit.
  wlbIssueName->setText(name);
}

void TfrmKGS060::PrintList(bool preview) {
  // The form belongs to this method and is deleted on return, so RunPrintForm must be finished
  // with it by then.
  std::unique_ptr<TfrmKGP060> form(CreateForm<TfrmKGP060>());
  form->qryQuery.prepare(ListStatement());
  BindConditions(form->qryQuery);
  // The print queries the database again instead of copying the grid, so it shows the rows as they
  // are now, which may differ from those on the screen.
  form->cdsQuery.open(form->qryQuery);
  // This dataset is separate from the grid's, so the arrangement made in the constructor for
  // reading these two fields in clear does not cover it.
  PrintInClear(form->cdsQuery, {QStringLiteral("TEL_NO"), QStringLiteral("ID_NO")});
  // The statement returns this date as trimmed text; the date type goes with the yyyy-mm-dd format
  // of its print column.
  form->cdsQuery.setFieldType(QStringLiteral("TICKET_PUB_DATE"), DataType::Date);
  form->qrlCondition->text =
      QStringLiteral("접수일자   : ") + FormatDateText(from_) + QStringLiteral(" ~ ") + FormatDateText(to_);
  form->qrlCondition2->text = QStringLiteral("신청자명   : ") + name_ + QStringLiteral("   & 시즌권번호 :  ") + ticket_ +
                              QStringLiteral("   & 회원번호 :  ") + member_ + QStringLiteral("   & 발급종류 :  ") + issueName_;
  form->qrlCondition3->text = QStringLiteral("발급여부   : ") + issueText_;
  form->qrlCondition4->text = QStringLiteral("사용가능여부 : ") + availableText_;
  form->qrlRecordCnt->text = QStringLiteral("합    계   : ") + form->PrintedCount();
  RunPrintForm(*form, preview);
}
