/*
 * Two search screens over the earlier ledger's receptions share one SELECT, one set of detail
 * lines and a few builders for boxes, panels and captions. A search binds the typed conditions,
 * opens cdsQuery and fills the detail panel; later row changes come back through
 * currentRowChanged. KGS070 then lists the purchases of the current row's applicant, matched by
 * name and number. KGS074 instead runs the same SELECT for two older seasons, using the name and
 * number kept from the last search. Those must be stored before the newest season is opened,
 * because the row-change handler reads them.
 */
#include "seasonticket/desk/earlierledger/purchasehistory.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "platform/grid/fieldtypes.h"
#include "seasonticket/entrypanel/acceptperiod.h"
#include "seasonticket/entrypanel/listcolumn.h"
#include "seasonticket/reception/earlierseason.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::Grid;

namespace {

const QColor kPurchaseFromDateColor(0xFF, 0xFF, 0xCC);  // pale yellow of the first date
const QString kFixedFrom = QStringLiteral("20041001");

// The earlier ledger's receptions with their names; personal values as stored, read in clear by
// the lists for the rows shown (kPurchaseProtected). %1: the conditions. PICTURE tells whether the
// holder has a photo. A part of the resident number (its start, or with "%" typed) can only be
// compared in clear: that condition reads the number in the statement, but only when a part is
// typed ("%" alone takes every row with a number, as the comparison would).
const char* const kReceptionSql = R"(
SELECT T1.ACCEPT_DATE, T1.ACCEPT_NO, T1.MEMBER_NO, M.MEMBER_NAME, T1.APPLICANT_NAME,
       CASE T1.SEX WHEN '1' THEN '남자' WHEN '2' THEN '여자' END AS SEX,
       T1.ID_NO, T1.TEL_NO, T1.EMAIL, E.EMP_NAME, T1.SEASON_YEAR, G.DETAIL_NAME,
       CASE T1.DAESO_GUBUN WHEN '1' THEN '대인' WHEN '2' THEN '소인' END AS DAESO_GUBUN,
       T1.ZIP_CODE, T1.ADDRESS1, T1.ADDRESS2,
       T1.ACCEPT_GUBUN, C1.DETAIL_NAME AS ACCEPT_NAME, T1.ISSUE_GUBUN, C2.DETAIL_NAME AS ISSUE_NAME,
       C3.DETAIL_NAME AS RATE_NAME, T1.SEASON_TICKET_NO, T1.SEASON_TICKET_AMT AS JAN_AMT,
       CASE WHEN P.MEMBER_PHOTO IS NULL THEN '' ELSE 'Y' END AS PICTURE, T1.I_EMP_NO, T1.REMARKS
  FROM KG020MS T1
  LEFT JOIN BB010MS M ON M.MEMBER_NO = T1.MEMBER_NO
  LEFT JOIN ZA010MS E ON E.EMP_NO = T1.I_EMP_NO
  LEFT JOIN KG090MS P ON P.MEMBER_NO = T1.SEASON_TICKET_NO
  LEFT JOIN ZX010MS G ON G.HEAD = 'Z0006' AND G.DETAIL = M.GUEST_TYPE
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0009' AND C1.DETAIL = T1.ACCEPT_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0010' AND C2.DETAIL = T1.ISSUE_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0011' AND C3.DETAIL = T1.RATE_GUBUN
 WHERE %1
   AND (COALESCE(:APPLICANT_NAME, '') = '' OR T1.APPLICANT_NAME LIKE :APPLICANT_NAME)
   AND (COALESCE(:ID_NO, '') = '' OR (:ID_NO = '%' AND T1.ID_NO IS NOT NULL) OR FN_ZA010MS_04(T1.ID_NO) LIKE :ID_NO)
 ORDER BY T1.ACCEPT_NO, T1.SEASON_YEAR DESC)";

// The conditions become part of the statement text, so they hold fixed SQL with bind names and no
// typed values. arg() replaces just the %1 mark: the '%' in the resident-number condition is
// followed by a quote, not a digit, and stays as it is. Conditions are read as Latin-1, so Korean
// text belongs in the UTF-8 template.
QString ReceptionStatement(const char* conditions) {
  return QString::fromUtf8(kReceptionSql).arg(QString::fromLatin1(conditions));
}

// The applicant's issued tickets above 100,000 won in every season. Each row holds the number
// searched for (its blind index matched), so none is read in clear.
const char* const kHistorySql = R"(
SELECT T1.SEASON_YEAR, T1.ACCEPT_DATE, T1.SEASON_TICKET_NO, T1.APPLICANT_NAME
  FROM KG020MS T1
  JOIN KG030MS T2 ON T2.SEASON_TICKET_NO = T1.SEASON_TICKET_NO AND T2.ISSUE_YN = 'Y'
 WHERE T1.SEASON_TICKET_AMT > 100000
   AND T1.APPLICANT_NAME = :A_NAME
   AND T1.ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO)
 ORDER BY T1.SEASON_YEAR, T1.ACCEPT_DATE, T1.APPLICANT_NAME)";

// Handed to ShowPersonalInClear for the main lists and both older lists. A further column of
// kReceptionSql that is stored protected has to be named here as well, or the lists would show its
// stored form.
const QStringList kPurchaseProtected{QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                             QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};

// Columns as "FIELD:title", "*" before a hidden one.
const char* const kKGS070Columns[] = {
    "ACCEPT_DATE:접수일자", "ACCEPT_NO:접수번호", "*MEMBER_NO:회원번호", "*MEMBER_NAME:회원명",
    "APPLICANT_NAME:신청자명", "SEX:성별", "ID_NO:주민등록번호", "*TEL_NO:전화번호", "*EMAIL:E-Mail",
    "*EMP_NAME:접수담당자", "SEASON_YEAR:시즌연도", "*DETAIL_NAME:기타", "*DAESO_GUBUN:대소", "*ZIP_CODE:우편번호",
    "*ADDRESS1:주소1", "*ADDRESS2:주소2", "SEASON_TICKET_NO:시즌권번호", "*ACCEPT_GUBUN:접수방법",
    "*ACCEPT_NAME:접수방법명", "*ISSUE_GUBUN:발급종류", "*ISSUE_NAME:발급종류명", "*RATE_NAME:요금구분명",
    "*JAN_AMT:금액", "*I_EMP_NO:접수담당자사번", "*REMARKS:참고사항"};

// Four columns are visible: issue name, rate name, ticket number and remarks. The season itself is
// not among them, since the caption over the list gives it.
const char* const kSeasonColumns[] = {
    "*ACCEPT_DATE:접수일자", "*ACCEPT_NO:접수번호", "*MEMBER_NO:회원번호", "*MEMBER_NAME:회원명",
    "*APPLICANT_NAME:신청자명", "*SEX:성별", "*ID_NO:주민등록번호", "*TEL_NO:전화번호", "*EMAIL:E-Mail",
    "*EMP_NAME:접수담당자", "*SEASON_YEAR:시즌연도", "*DETAIL_NAME:기타", "*DAESO_GUBUN:대소", "*ZIP_CODE:우편번호",
    "*ADDRESS1:주소1", "*ADDRESS2:주소2", "*ACCEPT_GUBUN:접수방법", "*ACCEPT_NAME:접수방법명",
    "*ISSUE_GUBUN:발급종류", "ISSUE_NAME:발급종류명", "RATE_NAME:요금구분명", "SEASON_TICKET_NO:시즌권번호",
    "*JAN_AMT:금액", "*I_EMP_NO:접수담당자사번", "REMARKS:참고사항"};

// The detail panel reads an older season's row from the grid cells by field name, so each field
// named in kDetail needs a column here, hidden or not. Dropping a hidden column would leave the
// panel without that value.
const char* const kOlderSeasonColumns[] = {
    "*ACCEPT_DATE:일자", "*ACCEPT_NO:접수번호", "*MEMBER_NO:회원번호", "*MEMBER_NAME:회원명",
    "*APPLICANT_NAME:신청자명", "*SEX:성별", "*ID_NO:주민번호", "*TEL_NO:전화번호", "*EMAIL:E_MAIL",
    "*EMP_NAME:접수자명", "*SEASON_YEAR:시즌년도", "*DETAIL_NAME:DETAIL_NAME", "*DAESO_GUBUN:대소",
    "*ZIP_CODE:우편번호", "*ADDRESS1:주소1", "*ADDRESS2:주소2", "*ACCEPT_GUBUN:접수구분", "*ACCEPT_NAME:접수방법",
    "*ISSUE_GUBUN:ACCEPT_GUBUN", "ISSUE_NAME:발급종류명", "RATE_NAME:요금구분명", "SEASON_TICKET_NO:시즌권번호",
    "*JAN_AMT:잔액", "*PICTURE:사진", "*I_EMP_NO:접수자", "REMARKS:참고사항"};

// The array length is deduced from the argument, so entries can be added without a count to keep
// in step. The order of the entries becomes the column order, which matters where a column is
// addressed by number, as KGS070 does with column 0.
template <size_t N>
void AddColumns(Grid* grid, const char* const (&columns)[N]) {
  for (const char* entry : columns) {
    const ListColumn column = ParseListColumn(entry);
    const QString& field = column.field;
    // The first match wins: ADDRESS1 and ADDRESS2 get 150, ID_NO and REMARKS 104, SEASON_TICKET_NO
    // 84 and the remaining fields 70.
    const int width = field.startsWith(QLatin1String("ADDRESS")) ? 150
                      : field == QLatin1String("ID_NO") || field == QLatin1String("REMARKS") ? 104
                      : field == QLatin1String("SEASON_TICKET_NO")                          ? 84
                                                                                              : 70;
    // Hidden columns are added and made invisible, not skipped, so their cells can still be read
    // by field name.
    grid->addColumn(field, column.title, width).setReadOnly(true).setVisible(!column.hidden);
  }
}

// Each line is a caption with pairs of control name and field; the field names must be those of
// the kReceptionSql result, aliases included (JAN_AMT, not SEASON_TICKET_AMT). The line with the
// empty caption continues the address above it.
const QList<TDetailLine> kDetail{
    {"접수일자/년도/번호", {{"medAcceptDate", "ACCEPT_DATE"}, {"wlbSeasonYear", "SEASON_YEAR"}, {"wlbAcceptNo", "ACCEPT_NO"}}},
    {"단체/회원번호", {{"wlbMemberNo", "MEMBER_NO"}, {"wlbMemberName", "MEMBER_NAME"}, {"wlbEtc", "DETAIL_NAME"}}},
    {"신청자명/성별/대소", {{"wlbApplicantName", "APPLICANT_NAME"}, {"wlbSex", "SEX"}, {"wlbDaeso", "DAESO_GUBUN"}}},
    {"주민등록/전화번호", {{"medIDNo", "ID_NO"}, {"wlbTelNo", "TEL_NO"}}},
    {"E - Mail", {{"wlbEmail", "EMAIL"}}},
    {"주        소", {{"wlbZipCode", "ZIP_CODE"}, {"wlbAddress1", "ADDRESS1"}}},
    {"", {{"wlbAddress2", "ADDRESS2"}}},
    {"접수방법", {{"wlbAcceptGubun", "ACCEPT_GUBUN"}, {"wlbAcceptName", "ACCEPT_NAME"}}},
    {"발급종류", {{"wlbIssueGubun", "ISSUE_GUBUN"}, {"wlbIssueName", "ISSUE_NAME"}}},
    {"요금구분/금액", {{"wlbRateGubunName", "RATE_NAME"}, {"wneSeasonTicketAmt", "JAN_AMT"}}},
    {"접수담당자", {{"wlbIEmpNo", "I_EMP_NO"}, {"wlbIEmpName", "EMP_NAME"}}},
    {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
    {"접수참고사항", {{"meoRemarks", "REMARKS"}}}};

// Puts the panel above whatever panMain already holds. The cast is unchecked, so panMain must have
// a QVBoxLayout by the time this runs.
TDetailPanel* MakePanel(QWidget* panMain) {
  auto* panel = new TDetailPanel(kDetail, 3, panMain);
  panel->imgPhoto->setObjectName(QStringLiteral("Image1"));
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panel);
  return panel;
}

// The label is added before the box so that it stands in front of it. The length limit counts a
// typed "%" too: with 13 characters, a whole 13-digit number leaves no room for one.
QLineEdit* SearchBox(TfrmZZS020* form, const char* name, const char* caption, int length, int width) {
  form->AddSearchControl(new QLabel(QString::fromUtf8(caption)));
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(length);
  box->setFixedWidth(width);
  form->AddSearchControl(box);
  return box;
}

// A caption over a grid, as one widget.
QWidget* Captioned(const QString& caption, Grid* grid) {
  // The box has no parent yet; the layout or splitter it is put into takes it over. Installing the
  // column layout makes the title and the grid children of the box, so a grid passed in leaves its
  // former parent.
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* title = new QLabel(caption);
  title->setAlignment(Qt::AlignCenter);
  title->setFrameShape(QFrame::Panel);
  title->setFrameShadow(QFrame::Raised);
  column->addWidget(title);
  // The stretch of 1 gives the grid the height the title does not need.
  column->addWidget(grid, 1);
  return box;
}

}  // namespace

// ---- KGS070

TfrmKGS070::TfrmKGS070(QWidget* parent) : TfrmZZS020(parent), qryQuery1(CreateQuery()) {
  setObjectName(QStringLiteral("frmKGS070"));
  setWindowTitle(QStringLiteral("년도별구입현황"));
  bbtPrint->hide();
  bbtPreview->hide();
  AddSearchControl(new QLabel(QStringLiteral("* 접수일자")));
  medAcceptDateFrom = new TwMaskEdit;
  medAcceptDateFrom->setObjectName(QStringLiteral("medAcceptDateFrom"));
  medAcceptDateTo = new TwMaskEdit;
  medAcceptDateTo->setObjectName(QStringLiteral("medAcceptDateTo"));
  for (TwMaskEdit* date : {medAcceptDateFrom, medAcceptDateTo}) {
    date->setEditMask(TwMaskEdit::DateMask);
    date->setFixedWidth(86);
  }
  // Every purchase since the ledger began: only the end can change.
  medAcceptDateFrom->setColor(kPurchaseFromDateColor);
  medAcceptDateFrom->setText(kFixedFrom);
  medAcceptDateFrom->setReadOnly(true);
  medAcceptDateTo->setText(GetTodayText());
  AddSearchControl(medAcceptDateFrom);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(medAcceptDateTo);
  edtApplicantName = SearchBox(this, "edtApplicantName", "신청자명", 20, 90);
  edtID_NO = SearchBox(this, "edtID_NO", "주민등록번호", 13, 110);
  edtMemberNo = new QLineEdit;
  edtMemberNo->setObjectName(QStringLiteral("edtMemberNo"));
  AddSearchControl(edtMemberNo);
  edtMemberNo->hide();

  AddColumns(rgrGrid, kKGS070Columns);
  // Column 0 is ACCEPT_DATE, the first entry of kKGS070Columns. Its footer is plain text because
  // bbtSearchClick writes the number of rows there, not a total of the column.
  rgrGrid->column(0).setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setFooter(FooterKind::Text);
  rgrGrid->setFooterVisible(true);
  ShowPersonalInClear(cdsQuery, kPurchaseProtected);
  panDetail = MakePanel(panMain);

  rgrGrid1 = new Grid;
  rgrGrid1->setObjectName(QStringLiteral("rgrGrid1"));
  // The first four columns stand in the order of the kHistorySql result, because GetGridDetail
  // copies them by position. ID_NO comes last: the statement does not return it, and it is filled
  // from the selected reception.
  for (const auto& [field, title, width] : {std::tuple{"SEASON_YEAR", "구입년도", 60}, {"ACCEPT_DATE", "접수일자", 76},
                                            {"SEASON_TICKET_NO", "시즌권번호", 86}, {"APPLICANT_NAME", "신청자명", 70},
                                            {"ID_NO", "주민등록번호", 104}})
    rgrGrid1->addColumn(QString::fromLatin1(field), QString::fromUtf8(title), width).setReadOnly(true);
  auto* side = new QVBoxLayout(panInfo);
  side->setContentsMargins(0, 0, 0, 0);
  side->addWidget(Captioned(QStringLiteral("개인별 시즌권 구입 History"), rgrGrid1));
  panInfo->show();
  splSplitter->setSizes({560, 420});

  // Connected after panDetail and rgrGrid1 have been created, since the handler writes to both.
  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

void TfrmKGS070::bbtSearchClick() {
  const QString from = medAcceptDateFrom->Text(), to = medAcceptDateTo->Text();
  // Both texts must be dates before they are compared. The first one is fixed, so the focus goes
  // to the end date, the one the clerk can correct.
  if (!IsOracleDate(from) || !IsOracleDate(to)) {
    ShowErrorMessage(QStringLiteral("* 접수일자을(를) 정확히 입력하십시오."));
    medAcceptDateTo->setFocus();
    return;
  }
  // A text comparison is enough because the year comes first, then month and day: an end of
  // 20040930 sorts before 20041001 and is refused, while 20041001 itself gives a range of one day.
  if (from > to) {
    ShowErrorMessage(QStringLiteral("접수일자 범위를을(를) 정확히 입력하십시오."));
    medAcceptDateTo->setFocus();
    return;
  }
  TfrmZZS020::bbtSearchClick();
  cdsQuery.close();
  // The resident number is compared readable, as the clerk types it.
  qryQuery.prepare(ReceptionStatement(
      "T1.ACCEPT_DATE BETWEEN :ACCEPT_DATE_FROM AND :ACCEPT_DATE_TO\n"
      "   AND (COALESCE(:MEMBER_NO, '') = '' OR T1.MEMBER_NO = :MEMBER_NO)"));
  qryQuery.bind(QStringLiteral("ACCEPT_DATE_FROM"), from);
  qryQuery.bind(QStringLiteral("ACCEPT_DATE_TO"), to);
  // The name is found anywhere in the stored one, and an empty box gives "%%", which matches every
  // stored name. The number is matched from its start: "80" becomes "80%", and an empty box gives
  // "%", which leaves out receptions without a number.
  qryQuery.bind(QStringLiteral("APPLICANT_NAME"), QStringLiteral("%") + edtApplicantName->text() + QStringLiteral("%"));
  qryQuery.bind(QStringLiteral("ID_NO"), edtID_NO->text() + QStringLiteral("%"));
  qryQuery.bind(QStringLiteral("MEMBER_NO"), edtMemberNo->text());
  cdsQuery.open(qryQuery);
  // Set before the check for an empty result, so a search without a match shows 0 in the footer;
  // 1234 rows show as 1,234.
  rgrGrid->setFooterText(0, zelu::grid::formatInteger(cdsQuery.rowCount(), QStringLiteral("#,##0")));
  // rgrGridRowChange returns at once on an empty result, so the panel and the history have to be
  // cleared here, or they would go on showing the previous applicant.
  if (cdsQuery.isEmpty()) {
    panDetail->Clear();
    rgrGrid1->clearRows();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    for (QLineEdit* box : {edtMemberNo, edtID_NO, edtApplicantName}) box->clear();
    medAcceptDateTo->setFocus();
    return;
  }
  rgrGrid->setFocus();
  // Called directly, so that the current row's details appear whether or not opening the query
  // reported a row change.
  rgrGridRowChange();
}

// A row change can arrive while the list is empty or has no current row; then there is nothing to
// read and the panel is left as it is. GetGridDetail has no check of its own and relies on this
// one.
void TfrmKGS070::rgrGridRowChange() {
  if (cdsQuery.isEmpty() || cdsQuery.recNo() < 0) return;
  const int row = cdsQuery.recNo();
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  // The photo is looked up by the season-ticket number, the same key that joins KG090MS in
  // kReceptionSql, and not by the member number.
  panDetail->ShowPhoto(LoadSeasonMemberPhoto, cdsQuery.text(row, QStringLiteral("SEASON_TICKET_NO")));
  GetGridDetail();
}

// Refills the history for the current reception's applicant. Name and number must both match
// exactly, so namesakes with another number stay out. A ticket of exactly 100,000 won is not
// listed, one of 100,001 is.
void TfrmKGS070::GetGridDetail() {
  const int row = cdsQuery.recNo();
  qryQuery1.close();
  qryQuery1.prepare(QString::fromUtf8(kHistorySql));
  const QString idNo = cdsQuery.text(row, QStringLiteral("ID_NO"));
  qryQuery1.bind(QStringLiteral("A_NAME"), cdsQuery.text(row, QStringLiteral("APPLICANT_NAME")));
  qryQuery1.bind(QStringLiteral("ID_NO"), idNo);
  qryQuery1.execOrThrow();
  rgrGrid1->clearRows();
  while (qryQuery1.next()) {
    const int r = rgrGrid1->appendRow();
    // The four result columns go to the grid columns of the same position; the fifth gets the
    // number that was searched for, which is the same for each row found.
    for (int c = 0; c < 4; ++c) rgrGrid1->setCell(r, c, qryQuery1.value(c).toString());
    rgrGrid1->setCell(r, 4, idNo);
  }
  qryQuery1.close();
}

// Entering an emptied end date copies the fixed first date into it, so the range becomes the
// single day 20041001 until the clerk changes it.
void TfrmKGS070::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medAcceptDateTo && medAcceptDateTo->Text().trimmed().isEmpty())
    medAcceptDateTo->setText(medAcceptDateFrom->Text());
}

// The list gives the order Enter follows, with the search button behind it. The hidden edtMemberNo
// is left out because it cannot take the focus.
void TfrmKGS070::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  MoveOnEnter({medAcceptDateFrom, medAcceptDateTo, edtApplicantName, edtID_NO}, sender, key, bbtSearch);
}

// ---- KGS074

TfrmKGS074::TfrmKGS074(QWidget* parent)
    : TfrmZZS020(parent),
      qryQuery11(CreateQuery()),
      qryQuery12(CreateQuery()),
      seasons(seasonticket::EarlierLedgerSeasons()) {
  setObjectName(QStringLiteral("frmKGS074"));
  setWindowTitle(QStringLiteral("년도별구입현황"));
  bbtPrint->hide();
  bbtPreview->hide();
  bbtExcel->hide();
  edtApplicantName = SearchBox(this, "edtApplicantName", "신청자명", 20, 90);
  edtID_NO = SearchBox(this, "edtID_NO", "주민등록번호", 13, 110);

  AddColumns(rgrGrid, kSeasonColumns);
  ShowPersonalInClear(cdsQuery, kPurchaseProtected);
  panDetail = MakePanel(panMain);
  RealGrid1 = new Grid;
  RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
  RealGrid2 = new Grid;
  RealGrid2->setObjectName(QStringLiteral("RealGrid2"));
  auto* older = new QHBoxLayout(panInfo);
  older->setContentsMargins(0, 0, 0, 0);
  // value() gives an empty string for a missing index, so a ledger with fewer than three seasons
  // gets empty captions here instead of an access past the end of the list.
  for (auto [grid, caption] : {std::pair{RealGrid1, seasons.value(1)}, {RealGrid2, seasons.value(2)}}) {
    AddColumns(grid, kOlderSeasonColumns);
    ShowPersonalInClear(*grid->dataset(), kPurchaseProtected);
    older->addWidget(Captioned(caption, grid));
    // The grid is captured as a copy under its own name because a structured binding cannot be
    // captured directly in C++17. The double-click leads to the same handler: clicking the row
    // that is already current changes no row, yet the clerk may want it back in the panel after
    // looking at another list.
    connect(grid, &Grid::rowChanged, this, [this, grid = grid] { Handle([this, grid] { RealGridRowChange(grid); }); });
    connect(grid->view(), &QAbstractItemView::doubleClicked, this,
            [this, grid = grid] { Handle([this, grid] { RealGridRowChange(grid); }); });
  }
  // The newest season's list gets its caption too.
  splSplitter->insertWidget(0, Captioned(seasons.value(0), rgrGrid));
  panInfo->show();
  splSplitter->setSizes({330, 660});

  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

// Searches the newest season first, then the two older ones. Without dates to check there is no
// early return: with both boxes empty both conditions drop out and the whole season is listed.
void TfrmKGS074::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  cdsQuery.close();
  qryQuery.prepare(ReceptionStatement("T1.SEASON_YEAR = :SEASON_YEAR"));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), seasons.value(0));
  // Exactly as typed: the clerk adds "%" for a part of a name.
  searchedName_ = edtApplicantName->text();
  // Both values are stored before cdsQuery.open, since a row change reported while opening reads
  // the older seasons with them. Without a "%" the name or number must match in full: "80" finds
  // nothing where "80%" finds the numbers that start with it.
  searchedId_ = edtID_NO->text();
  qryQuery.bind(QStringLiteral("APPLICANT_NAME"), searchedName_);
  qryQuery.bind(QStringLiteral("ID_NO"), searchedId_);
  cdsQuery.open(qryQuery);
  // The newest season decides whether the search found something. The older lists are emptied too,
  // so that they do not keep the rows of an earlier search.
  if (cdsQuery.isEmpty()) {
    panDetail->Clear();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    edtApplicantName->clear();
    edtID_NO->clear();
    edtApplicantName->setFocus();
    RealGrid1->clearRows();
    RealGrid2->clearRows();
    return;
  }
  rgrGrid->setFocus();
  // The dataset may have no current row right after opening; the first row is shown then, which
  // exists because the empty case has returned above.
  const int row = cdsQuery.recNo() < 0 ? 0 : cdsQuery.recNo();
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  GetGridDetail();
  GetGridDetail_1();
}

// Besides showing the row, this reads the older seasons again for the searched name and number,
// not for those of the row, so both older lists return to their top.
void TfrmKGS074::rgrGridRowChange() {
  const int row = cdsQuery.recNo();
  if (row >= 0 && row < cdsQuery.rowCount()) {
    panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
    panDetail->ShowPhoto(LoadSeasonMemberPhoto, cdsQuery.text(row, QStringLiteral("SEASON_TICKET_NO")));
  }
  if (!cdsQuery.isEmpty()) GetGridDetail();
  GetGridDetail_1();
}

// Index 0 is the newest season: with 2009, 2008 and 2007 in the list, RealGrid1 gets 2008 and
// RealGrid2 gets 2007. Each has a query object of its own.
void TfrmKGS074::GetGridDetail() { ReadSeason(qryQuery11, RealGrid1, seasons.value(1)); }
void TfrmKGS074::GetGridDetail_1() { ReadSeason(qryQuery12, RealGrid2, seasons.value(2)); }

// Runs the statement of the main search for one older season, with the conditions bound in the
// same way, so the three lists differ by season alone.
void TfrmKGS074::ReadSeason(zelu::db::SqlQuery& query, Grid* grid, const QString& season) {
  query.close();
  query.prepare(ReceptionStatement("T1.SEASON_YEAR = :SEASON_YEAR"));
  query.bind(QStringLiteral("SEASON_YEAR"), season);
  query.bind(QStringLiteral("APPLICANT_NAME"), searchedName_);
  query.bind(QStringLiteral("ID_NO"), searchedId_);
  // Opening the rows and moving to the first one can report row changes, and RealGridRowChange
  // would then replace the newest season's reception in the panel. The rollback restores the flag
  // on leaving, also when the query throws.
  const QScopedValueRollback reading(reading_, true);
  zelu::grid::Dataset* rows = grid->dataset();
  rows->open(query);  // the personal fields as stored, read in clear for the rows shown
  if (rows->rowCount() > 0) rows->setRecNo(0);  // the list starts at its top
  query.close();
}

// The panel shows the older season's row, its own date and amount too (never those of the row
// shown before).
void TfrmKGS074::RealGridRowChange(Grid* grid) {
  const int row = grid->currentRow();
  if (reading_ || row < 0 || row >= grid->rowCount()) return;
  // Values come from the grid's cells by field name, hidden columns included, so the panel shows
  // this list's row and not the current one of cdsQuery.
  panDetail->Show([&](const QString& field) { return grid->cell(row, grid->columnIndex(field)); });
  panDetail->ShowPhoto(LoadSeasonMemberPhoto, grid->cell(row, grid->columnIndex(QStringLiteral("SEASON_TICKET_NO"))));
}

// Enter goes from the name to the number and from there starts the search. The key is set to 0
// just in these two cases, to mark it as used; for another control it stays as the base class left
// it.
void TfrmKGS074::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == edtApplicantName)
    edtID_NO->setFocus();
  else if (sender == edtID_NO)
    bbtSearch->click();
  else
    return;
  key = 0;
}
