/*
 * Ranks the 50 heaviest gate users of a period and shows the holder, photo and day-by-day use of
 * the current one. One class serves two screens: ticketScreen_ picks between a search by ticket
 * number and a version with ticket-type and blacklist choices plus an entry form. A search builds
 * the ranking statement, lets the base class load the grid and then calls ShowRow once; later row
 * changes call ShowRow as well, except while searching_ is set. The grid's cells, hidden ones
 * included, are the source for the panel, the detail query and the blacklist call. Saving writes
 * through a stored procedure and then updates the row in place, without a new search.
 */
#include "cardissue/kxi130.h"

#include <QApplication>
#include <algorithm>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QSplitter>

#include "cardissue/gateuse.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;

namespace {

struct Kxi130Column {
  const char* field;
  const char* title;
  int width;  // 0: hidden, feeds the panel
};
// The order is a contract with the enum below, whose values index both this table and the grid's
// cells: kGubun is 5 and GUBUN is the sixth entry. The outer select lists its columns in the same
// order. A column added or moved here has to be moved in all three places.
constexpr Kxi130Column kKxi130Columns[] = {
    {"SEQ", "이용순위", 60},         {"RF_NUMBER", "RF NUMBER", 90},  {"TICKET_KIND", "권종구분", 80},
    {"DATE_CNT", "일자 수", 55},     {"USE_TOTAL", "이용 수", 55},    {"GUBUN", "GUBUN", 0},
    {"MEMBER_NO", "회원번호", 85},   {"NAME", "성명", 0},             {"ID_NO", "주민번호", 0},
    {"TEL_NO", "휴대폰", 0},         {"EMAIL", "e-mail", 0},          {"ZIP_CODE", "우편번호", 0},
    {"ADDRESS1", "주소1", 0},        {"ADDRESS2", "주소2", 0},        {"SEASON_TICKET_NO", "시즌권번호", 85},
    {"YEAR_CHASU", "연속구매년수", 0}, {"D_NAME", "동호회명", 0},      {"SEASON_TICKET_AMT", "시즌권 금액", 0},
    {"BLACK_YN", "블랙여부", 55},    {"SEARCH_YN", "조회여부", 0},    {"GATE_USE_YN", "GATE 이용여부", 0},
    {"REMARKS", "비고", 0},
};
// Counts from 0 with no gaps, so kBlackYn is 18 and kKxi130Remarks, the last, is 21. The values
// are used as grid column numbers and, for the entry columns, to look up field names in
// kKxi130Columns.
enum {
  kSeq, kKxi130RfNumber, kTicketKind, kDateCnt, kUseTotal, kGubun, kMemberNo, kKxi130Name, kIdNo, kTel, kEmail, kZip,
  kAddress1, kAddress2, kTicketNo, kYearChasu, kClubName, kTicketAmt, kBlackYn, kSearchYn, kGateUseYn, kKxi130Remarks
};
// The blacklist entry's columns the panel writes.
constexpr int kEntryColumns[] = {kBlackYn, kSearchYn, kGateUseYn, kKxi130Remarks};

// The personal columns come as stored; the grid reads them in clear for the rows shown (they
// feed the panel of the current row).
const char* const kOuterSql = R"(
SELECT X.SEQ, X.RF_NUMBER, X.TICKET_KIND, X.DATE_CNT, X.USE_TOTAL, X.GUBUN, X.MEMBER_NO, X.HOLDER_NAME,
       X.ID_NO, X.TEL_NO, X.EMAIL, X.ZIP_CODE, X.ADDRESS1, X.ADDRESS2, X.SEASON_TICKET_NO, X.YEAR_CHASU, X.D_NAME,
       X.SEASON_TICKET_AMT, X.BLACK_YN, X.SEARCH_YN, X.GATE_USE_YN, X.REMARKS
  FROM (%1) X
 ORDER BY X.SEQ)";

// Season-ticket cards: days and passes per card and ticket kind, once per KG220MS row of the
// card of the season searched (a card encoded again keeps last season's rows; %1 narrows the
// rows on KXI140). With :EXCLUDE the entries not to be searched drop out
// before the numbering, so the later places move up. The numbering carries only the
// reception's key; the holder's columns are read by that key for the 50 places kept.
const char* const kSeasonRankSql = R"(
SELECT R.SEQ, R.RF_NUMBER, R.TICKET_KIND, R.DATE_CNT, R.USE_TOTAL, R.GUBUN, K.MEMBER_NO, K.APPLICANT_NAME AS HOLDER_NAME,
       K.ID_NO, K.TEL_NO, K.EMAIL, K.ZIP_CODE, K.ADDRESS1, K.ADDRESS2, K.SEASON_TICKET_NO, K.YEAR_CHASU, K.D_NAME,
       K.SEASON_TICKET_AMT, R.BLACK_YN, R.SEARCH_YN, R.GATE_USE_YN, R.REMARKS
  FROM (SELECT ROW_NUMBER() OVER (ORDER BY U.DATE_CNT DESC, U.USE_TOTAL DESC, U.RF_NUMBER, T.SEASON_TICKET_NO, T.ACCEPT_NO) AS SEQ,
               U.RF_NUMBER, U.TICKET_KIND, U.DATE_CNT, U.USE_TOTAL, U.GUBUN, T.SEASON_YEAR, T.ACCEPT_NO, T.USE_YN,
               COALESCE(B.BLACK_YN, 'N') AS BLACK_YN, COALESCE(B.SEARCH_YN, 'Y') AS SEARCH_YN,
               COALESCE(B.GATE_USE_YN, 'Y') AS GATE_USE_YN, B.REMARKS
          FROM (SELECT RF_NUMBER, GUBUN, TICKET_KIND, COUNT(*) AS DATE_CNT, SUM(USE_TOTAL) AS USE_TOTAL
                  FROM RFGATE.GATEUSE
                 WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE AND GUBUN = '시즌권'
                 GROUP BY RF_NUMBER, GUBUN, TICKET_KIND) U
          LEFT JOIN KG220MS T ON T.RF_NUMBER = U.RF_NUMBER AND T.SEASON_YEAR = :SEASON_YEAR %1
          LEFT JOIN RFGATE.BLACKLIST B ON B.RF_NUMBER = U.RF_NUMBER AND B.GUBUN = '시즌권'
         WHERE (COALESCE(B.SEARCH_YN, 'Y') <> 'N' OR CAST(:EXCLUDE AS VARCHAR(1)) IS NULL)
           AND (T.SEASON_TICKET_NO = :TICKET_NO OR CAST(:TICKET_NO AS VARCHAR(10)) IS NULL)
         ORDER BY SEQ
         LIMIT 50) R
  LEFT JOIN KG220MS K ON K.SEASON_YEAR = R.SEASON_YEAR AND K.ACCEPT_NO = R.ACCEPT_NO AND K.USE_YN = R.USE_YN)";

// Members using other tickets; the season-ticket columns are a single blank.
const char* const kLiftRankSql = R"(
SELECT ROW_NUMBER() OVER (ORDER BY U.DATE_CNT DESC, U.USE_TOTAL DESC, U.MEMBER_NO, U.GUBUN, U.TICKET_KIND) AS SEQ,
       ' ' AS RF_NUMBER, U.TICKET_KIND, U.DATE_CNT, U.USE_TOTAL, U.GUBUN, U.MEMBER_NO, M.MEMBER_NAME AS HOLDER_NAME,
       M.ID_NO, M.MOBILE_TEL AS TEL_NO, M.E_MAIL AS EMAIL, M.HOME_POST AS ZIP_CODE, M.HOME_ADDRESS1 AS ADDRESS1,
       M.HOME_ADDRESS2 AS ADDRESS2, ' ' AS SEASON_TICKET_NO, ' ' AS YEAR_CHASU, ' ' AS D_NAME, ' ' AS SEASON_TICKET_AMT,
       COALESCE(B.BLACK_YN, 'N') AS BLACK_YN, COALESCE(B.SEARCH_YN, 'Y') AS SEARCH_YN,
       COALESCE(B.GATE_USE_YN, 'Y') AS GATE_USE_YN, B.REMARKS
  FROM (SELECT MEMBER_NO, GUBUN, TICKET_KIND, COUNT(*) AS DATE_CNT, SUM(USE_TOTAL) AS USE_TOTAL
          FROM RFGATE.GATEUSE
         WHERE USE_DATE BETWEEN :FROM_DATE AND :TO_DATE AND GUBUN <> '시즌권'
         GROUP BY MEMBER_NO, GUBUN, TICKET_KIND) U
  LEFT JOIN BA020MS M ON M.MEMBER_NO = U.MEMBER_NO
  LEFT JOIN RFGATE.BLACKLIST B ON B.MEMBER_NO = U.MEMBER_NO AND B.GUBUN <> '시즌권'
 WHERE (COALESCE(B.SEARCH_YN, 'Y') <> 'N' OR CAST(:EXCLUDE AS VARCHAR(1)) IS NULL)
 ORDER BY SEQ
 LIMIT 50)";

// One row per day of use of the card (season tickets) or the member (리프트).
const char* const kDetailSql = R"(
SELECT G.USE_DATE, %1 AS YOIL, G.RF_NUMBER, G.GUBUN, G.TICKET_KIND, G.USE_TOTAL
  FROM RFGATE.GATEUSE G
  LEFT JOIN ZX020MS Z ON Z.CALN_DATE = G.USE_DATE
 WHERE G.USE_DATE BETWEEN :FROM_DATE AND :TO_DATE AND G.%2 = :KEY
 ORDER BY G.USE_DATE)";

// Read-only stops typing but not setText or clear, which ShowRow and ClearPanel rely on.
QLineEdit* Kxi130ReadOnlyField(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

// Filling an empty combo box selects its first item, so the order of items also sets the starting
// choice.
QComboBox* YnCombo(const char* name, const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  combo->setFixedWidth(50);
  return combo;
}

}  // namespace

// Each screen creates only its own search controls, and only KXI130 gets the blacklist controls.
// The pointers of the controls left out must be null, because later methods test them to tell what
// exists.
TfrmKXI130::TfrmKXI130(bool ticketScreen, QWidget* parent) : TfrmZZI090(parent), ticketScreen_(ticketScreen) {
  setObjectName(ticketScreen ? QStringLiteral("frmKXI140") : QStringLiteral("frmKXI130"));
  setWindowTitle(ticketScreen ? QStringLiteral("시즌권 이용현황") : QStringLiteral("이용현황 및 블랙리스트 관리"));

  AddSearchControl(new QLabel(QStringLiteral("이용일자")));
  medFromDate = new TwMaskEdit;
  medFromDate->setObjectName(QStringLiteral("medFromDate"));
  medToDate = new TwMaskEdit;
  medToDate->setObjectName(QStringLiteral("medToDate"));
  for (TwMaskEdit* date : {medFromDate, medToDate}) {
    date->setEditMask(QStringLiteral("!9999/99/99;0;_"));
    date->setFixedWidth(86);
    BindEdit(date);
  }
  AddSearchControl(medFromDate);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(medToDate);
  if (ticketScreen) {
    AddSearchControl(new QLabel(QStringLiteral("시즌권번호:")));
    edtTicketNo = new TwEdit;
    edtTicketNo->setObjectName(QStringLiteral("edtTicketNo"));
    // The cast calls QLineEdit's own setMaxLength. Ten characters match the VARCHAR(10) to which
    // the season statement casts :TICKET_NO.
    static_cast<QLineEdit*>(edtTicketNo)->setMaxLength(10);
    edtTicketNo->setFixedWidth(90);
    BindEdit(edtTicketNo);
    AddSearchControl(edtTicketNo);
  } else {
    // Builds two exclusive choices in a frame of their own and hands the buttons back through the
    // reference parameters. The first choice starts checked, so a new form ranks season tickets
    // and includes blacklisted entries.
    const auto radioPair = [this](const char* n1, const char* t1, const char* n2, const char* t2,
                                  QRadioButton*& first, QRadioButton*& second) {
      auto* box = new QFrame;
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(4, 0, 4, 0);
      first = new QRadioButton(QString::fromUtf8(t1), box);
      first->setObjectName(QString::fromLatin1(n1));
      second = new QRadioButton(QString::fromUtf8(t2), box);
      second->setObjectName(QString::fromLatin1(n2));
      first->setChecked(true);
      // A group for each pair keeps the two questions independent: choosing a ticket type does not
      // uncheck the blacklist choice.
      auto* group = new QButtonGroup(box);
      group->addButton(first);
      group->addButton(second);
      row->addWidget(first);
      row->addWidget(second);
      return box;
    };
    AddSearchControl(radioPair("rbSeason", "시즌권", "rbLift", "리프트", rbSeason, rbLift));
    AddSearchControl(new QLabel(QStringLiteral("블랙리스트")));
    AddSearchControl(radioPair("rbInclude", "포함", "rbExclude", "제외", rbInclude, rbExclude));
  }

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  // The shortcuts belong to actions, not to the buttons, so hiding the buttons would leave the
  // keys working.
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());

  rgrGrid->setEditable(false);
  for (const Kxi130Column& c : kKxi130Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (c.width == 0) column.setVisible(false);
    // qstrcmp compares the text; == on two const char pointers would compare addresses.
    if (qstrcmp(c.field, "DATE_CNT") == 0 || qstrcmp(c.field, "USE_TOTAL") == 0) column.setType(DataType::Long);
  }
  // The names listed are grid fields. Name and zip code are not among them and are shown as they
  // arrive.
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                                            QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")});

  // The ranking at the left; the holder panel and the day-by-day use at the right.
  panel1Layout()->removeWidget(rgrGrid);
  auto* split = new QSplitter(Qt::Horizontal, Panel1);
  split->setObjectName(QStringLiteral("splRanking"));
  // The grid was taken out of the panel's layout first; the splitter now becomes its parent and
  // goes into that layout in its place at the end of the constructor.
  split->addWidget(rgrGrid);
  auto* right = new QWidget(split);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(4, 4, 4, 4);
  auto* panDetail = new QFrame(right);
  panDetail->setObjectName(QStringLiteral("panDetail"));
  auto* fields = new QGridLayout(panDetail);
  fields->setContentsMargins(2, 2, 2, 2);
  fields->setVerticalSpacing(2);
  imgPhoto = NewPhotoBox(QStringLiteral("imgPhoto"), panDetail);
  lblNoPhoto = NewPhotoNote(panDetail);
  // Photo and note share one cell area spanning rows 0 to 5 of column 0. That is as high as the
  // six captioned fields beside it, from member number to zip code, so the address lines can start
  // at row 6 across all three columns.
  fields->addWidget(imgPhoto, 0, 0, 6, 1, Qt::AlignTop);
  fields->addWidget(lblNoPhoto, 0, 0, 6, 1, Qt::AlignTop);
  edtMemberNo = Kxi130ReadOnlyField("edtMemberNo", panDetail);
  edtName = Kxi130ReadOnlyField("edtName", panDetail);
  edtIdNo = Kxi130ReadOnlyField("edtIdNo", panDetail);
  edtTel = Kxi130ReadOnlyField("edtTel", panDetail);
  edtEmail = Kxi130ReadOnlyField("edtEmail", panDetail);
  medZipCode = new TwMaskEdit(panDetail);
  medZipCode->setObjectName(QStringLiteral("medZipCode"));
  medZipCode->setEditMask(QStringLiteral("999-999;0;_"));
  medZipCode->setReadOnly(true);
  medZipCode->setFixedWidth(70);
  edtAddress1 = Kxi130ReadOnlyField("edtAddress1", panDetail);
  edtAddress2 = Kxi130ReadOnlyField("edtAddress2", panDetail);
  edtTicketNoShown = Kxi130ReadOnlyField("edtSeasonTicketNo", panDetail);
  edtYearChasu = Kxi130ReadOnlyField("edtYearChasu", panDetail);
  edtClubName = Kxi130ReadOnlyField("edtClubName", panDetail);
  edtTicketAmt = Kxi130ReadOnlyField("edtTicketAmt", panDetail);
  // The next free grid row. addField advances it itself; rows added directly must use line++, or
  // the next field lands on top of them.
  int line = 0;
  const auto addField = [&](const char* caption, QWidget* field) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), panDetail), line, 1);
    fields->addWidget(field, line, 2);
    ++line;
  };
  addField("회원 번호", edtMemberNo);
  addField("성명", edtName);
  addField("주민 번호", edtIdNo);
  addField("휴대폰", edtTel);
  addField("e-mail", edtEmail);
  addField("자택 주소", medZipCode);
  fields->addWidget(edtAddress1, line++, 0, 1, 3);
  fields->addWidget(edtAddress2, line++, 0, 1, 3);
  addField("시즌권번호", edtTicketNoShown);
  addField("연속구매년수", edtYearChasu);
  addField("동호회명", edtClubName);
  addField("시즌권 금액", edtTicketAmt);
  if (!ticketScreen) {
    auto* black = new QHBoxLayout;
    // The first item is also what ClearPanel returns to, so a cleared form reads Y for the
    // blacklist and N for both searching and gate use. Changing the order of items changes these
    // defaults.
    cmbBlackYN = YnCombo("cmbBlackYN", {QStringLiteral("Y"), QStringLiteral("N")}, panDetail);
    cmbSearchYN = YnCombo("cmbSearchYN", {QStringLiteral("N"), QStringLiteral("Y")}, panDetail);
    cmbGateUseYN = YnCombo("cmbGateUseYN", {QStringLiteral("N"), QStringLiteral("Y")}, panDetail);
    black->addWidget(new QLabel(QStringLiteral("블랙리스트관리"), panDetail));
    black->addWidget(cmbBlackYN);
    black->addWidget(new QLabel(QStringLiteral("조회여부"), panDetail));
    black->addWidget(cmbSearchYN);
    black->addWidget(new QLabel(QStringLiteral("GATE 이용여부"), panDetail));
    black->addWidget(cmbGateUseYN);
    black->addStretch(1);
    fields->addLayout(black, line++, 0, 1, 3);
    edtRemarks = new QLineEdit(panDetail);
    edtRemarks->setObjectName(QStringLiteral("edtRemarks"));
    edtRemarks->setMaxLength(200);
    fields->addWidget(new QLabel(QStringLiteral("비고"), panDetail), line, 0);
    fields->addWidget(edtRemarks, line++, 1, 1, 2);
    bbtBlackList = new QPushButton(QStringLiteral("블랙리스트 등록"), panDetail);
    bbtBlackList->setObjectName(QStringLiteral("bbtBlackList"));
    fields->addWidget(bbtBlackList, line++, 2, Qt::AlignRight);
    BindClick(bbtBlackList, &TfrmKXI130::bbtBlackListClick);
  }
  fields->setColumnStretch(2, 1);
  rightColumn->addWidget(panDetail);
  rgrDetail = new zelu::grid::Grid(right);
  rgrDetail->setObjectName(QStringLiteral("rgrDetail"));
  rgrDetail->setEditable(false);
  // ShowRow fills this grid by position, so the columns must follow the select list of kDetailSql.
  rgrDetail->addColumn(QStringLiteral("USE_DATE"), QStringLiteral("이용일자"), 70);
  rgrDetail->addColumn(QStringLiteral("YOIL"), QStringLiteral("요일"), 35);
  rgrDetail->addColumn(QStringLiteral("RF_NUMBER"), QStringLiteral("RF NUMBER"), 90);
  rgrDetail->addColumn(QStringLiteral("GUBUN"), QStringLiteral("구분"), 60);
  rgrDetail->addColumn(QStringLiteral("TICKET_KIND"), QStringLiteral("권종구분"), 80);
  rgrDetail->addColumn(QStringLiteral("USE_TOTAL"), QStringLiteral("이용횟수"), 60).setType(DataType::Long);
  rightColumn->addWidget(rgrDetail, 1);
  split->addWidget(right);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  panel1Layout()->addWidget(split, 1);

  // Loading the ranking can move the current row, and each move would run a photo lookup and a
  // detail query. Those changes are ignored while searching_ is set, and bbtSearchClick calls
  // ShowRow once afterwards. A negative row means there is no current one.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

void TfrmKXI130::FormShow() {
  TfrmZZI090::FormShow();
  ResetPeriod();
}

void TfrmKXI130::ResetPeriod() {
  // Uses qryTemp, the query ShowRow also uses for the day list, so neither may expect its
  // statement to survive a call of the other.
  medFromDate->setText(SeasonSaleStart(qryTemp));
  medToDate->setText(GetTodayText());
}

// Puts the chosen ranking into the outer select as a subquery. Both rankings order by days first
// and passes second, so 30 days with 40 passes comes before 29 days with 90. The USE_YN condition
// applies to season tickets only and lands in the ON part of a left join: a card with no matching
// ticket row keeps its place with empty ticket columns, unless a ticket number is searched, which
// drops it.
QString TfrmKXI130::RankingSql(bool lift, bool currentTickets) {
  const QString rank = lift ? QString::fromUtf8(kLiftRankSql)
                            : QString::fromUtf8(kSeasonRankSql).arg(currentTickets ? QStringLiteral("AND T.USE_YN = 'Y'") : QString());
  return QString::fromUtf8(kOuterSql).arg(rank);
}

void TfrmKXI130::bbtSearchClick() {
  ResetPeriod();
  PrepareGateSql(qryQuery, RankingSql(LiftMode(), ticketScreen_));
  qryQuery.bind(QStringLiteral("FROM_DATE"), medFromDate->Text());
  qryQuery.bind(QStringLiteral("TO_DATE"), medToDate->Text());
  // The statement tests :EXCLUDE only for null, so Y merely means that something is set. Without
  // it, entries whose SEARCH_YN is N stay in the ranking. KXI140 has no such button and never
  // excludes.
  qryQuery.bind(QStringLiteral("EXCLUDE"), rbExclude && rbExclude->isChecked() ? QStringLiteral("Y") : QString());
  // The lift ranking has neither of these parameters, so they are bound only for the season
  // statement.
  if (!LiftMode()) {
    qryQuery.bind(QStringLiteral("TICKET_NO"), edtTicketNo ? edtTicketNo->text().trimmed() : QString());
    qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  }
  searching_ = true;
  {
    // The guard resets the flag even if the base search throws. Otherwise row changes would stay
    // ignored and the panel would stop following the grid.
    const auto done = qScopeGuard([this] { searching_ = false; });
    TfrmZZI090::bbtSearchClick();
  }
  ShowRow();
}

void TfrmKXI130::rgrGridRowChange() { ShowRow(); }

// Copies the current row into the panel, then queries that holder's days of use. It runs after a
// search and on each row change outside one, and it returns before touching anything when the grid
// is empty.
void TfrmKXI130::ShowRow() {
  if (rgrGrid->rowCount() == 0) return;
  // With no current row the grid may report -1, and max turns that into row 0, which exists
  // because an empty grid has already returned.
  const int row = std::max(rgrGrid->currentRow(), 0);
  const auto cell = [this, row](int col) { return rgrGrid->cell(row, col); };
  // Lift rows carry only a blank as card number, so their photo is found by member number; season
  // rows use the card.
  if (LiftMode())
    ShowPhoto(imgPhoto, lblNoPhoto, [&](QLabel* box) { LoadMemberMasterPhoto(cell(kMemberNo), box); });
  else
    ShowPhoto(imgPhoto, lblNoPhoto, [&](QLabel* box) { LoadRFHolderPhoto(cell(kKxi130RfNumber), box); });
  edtMemberNo->setText(cell(kMemberNo));
  edtName->setText(cell(kKxi130Name));
  edtIdNo->setText(cell(kIdNo));
  edtTel->setText(cell(kTel));
  edtEmail->setText(cell(kEmail));
  medZipCode->setText(cell(kZip));
  edtAddress1->setText(cell(kAddress1));
  edtAddress2->setText(cell(kAddress2));
  edtTicketNoShown->setText(cell(kTicketNo));
  edtYearChasu->setText(cell(kYearChasu));
  edtClubName->setText(cell(kClubName));
  edtTicketAmt->setText(cell(kTicketAmt));
  // One pointer stands for the whole blacklist form, since the constructor creates the three combo
  // boxes and the remarks together. For a value not in the list findText gives -1, and that index
  // leaves the combo box with nothing selected.
  if (cmbBlackYN) {
    // A stored value that is no choice (written by the gate system) shows none, not the
    // previous row's; the entry's writer asks for Y or N.
    for (const auto& [combo, col] : {std::pair{cmbBlackYN, int(kBlackYn)}, {cmbSearchYN, int(kSearchYn)},
                                     {cmbGateUseYN, int(kGateUseYn)}})
      combo->setCurrentIndex(combo->findText(cell(col)));
    edtRemarks->setText(cell(kKxi130Remarks));
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors stack, so each set needs exactly one restore; the guard provides it when the
  // query throws as well.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const bool lift = LiftMode();
  // The two-argument arg fills both markers in one pass, so a percent sign inside the weekday
  // expression is not taken for a marker. The column name comes from two fixed choices, while the
  // key itself is bound.
  PrepareGateSql(qryTemp, QString::fromUtf8(kDetailSql).arg(kWeekdaySql, lift ? QStringLiteral("MEMBER_NO") : QStringLiteral("RF_NUMBER")));
  qryTemp.bind(QStringLiteral("FROM_DATE"), medFromDate->Text());
  qryTemp.bind(QStringLiteral("TO_DATE"), medToDate->Text());
  // The cell must match the column chosen above: a member number for lift rows, a card number for
  // season rows.
  qryTemp.bind(QStringLiteral("KEY"), cell(lift ? kMemberNo : kKxi130RfNumber));
  rgrDetail->clearRows();
  FillGridByPosition(rgrDetail, qryTemp);
}

// Serves both screens by skipping controls that were not created. It also empties the ticket
// number in the search bar, but leaves the period and the ranking rows alone.
void TfrmKXI130::ClearPanel() {
  rgrDetail->clearRows();
  // The casts give every entry the type QLineEdit*, which the list needs for its element type to
  // be deduced.
  for (QLineEdit* edit : {edtMemberNo, edtName, edtIdNo, edtTel, edtEmail, static_cast<QLineEdit*>(medZipCode), edtAddress1,
                          edtAddress2, edtTicketNoShown, edtYearChasu, edtClubName, edtRemarks, static_cast<QLineEdit*>(edtTicketNo)})
    if (edit) edit->clear();
  for (QComboBox* combo : {cmbBlackYN, cmbSearchYN, cmbGateUseYN})
    if (combo) combo->setCurrentIndex(0);
  ClearPhoto(imgPhoto, lblNoPhoto);
}

void TfrmKXI130::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  // Runs after the base class has done its own cancel work, and clears the holder panel and day
  // list that this form adds.
  ClearPanel();
}

// Stores the form's entry for the current row. The keys come from the grid row and the new values
// from the form, so the row is fixed once at the start and used for both the call and the update
// afterwards.
void TfrmKXI130::bbtBlackListClick() {
  Guard(bbtBlackList);
  if (rgrGrid->rowCount() == 0) return;
  const int row = std::max(rgrGrid->currentRow(), 0);
  // Any choice other than Y brings up a message but does not end the method; the question that
  // follows decides whether the entry is stored.
  if (cmbBlackYN->currentText() != QLatin1String("Y"))
    ShowErrorMessage(QStringLiteral("블랙리스트 여부가 Y가 아닙니다.\r블랙리스트로 관리가 이루어지지 않습니다."));
  if (!ShowQuestionMessage(QStringLiteral("블랙리스트로 등록하시겠습니까?"))) return;
  if (!ConnectDB()) return;
  zelu::db::StoredProc proc(FormConnection(), QStringLiteral("PR_JXI130_01"));
  proc.setParam(QStringLiteral("AGUBUN"), rgrGrid->cell(row, kGubun));
  proc.setParam(QStringLiteral("ARF_NUMBER"), rgrGrid->cell(row, kKxi130RfNumber));
  proc.setParam(QStringLiteral("AMEMBER_NO"), rgrGrid->cell(row, kMemberNo));
  proc.setParam(QStringLiteral("ATICKET_KIND"), rgrGrid->cell(row, kTicketKind));
  proc.setParam(QStringLiteral("ABLACK_YN"), cmbBlackYN->currentText());
  proc.setParam(QStringLiteral("ASEARCH_YN"), cmbSearchYN->currentText());
  proc.setParam(QStringLiteral("AGATE_USE_YN"), cmbGateUseYN->currentText());
  proc.setParam(QStringLiteral("AREMARKS"), edtRemarks->text());
  // Sends, beside each new value, the value the row held when it was read. The name is built from
  // the field, so BLACK_YN becomes ABLACK_YN, the name of the new value's parameter, and ReadParam
  // turns it into the one for the value read. The fields in kEntryColumns must therefore match the
  // parameter names above.
  for (int col : kEntryColumns)
    proc.setParam(zelu::db::ReadParam(QLatin1Char('A') + QString::fromLatin1(kKxi130Columns[col].field)), rgrGrid->readCell(row, col));
  proc.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
  proc.setParam(QStringLiteral("AU_IP"), LocalIP);
  // The error text is carried out of the try block because tx lives inside it. Showing the box in
  // there would keep the transaction open until the user answered.
  QString failure;
  try {
    zelu::db::DbTransaction tx(FormConnection());
    proc.exec();
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    failure = e.message();
  }
  // The box opens only after the rollback; the error then goes on to the application's box.
  if (!failure.isEmpty()) {
    ShowErrorMessage(QStringLiteral("자료를 저장하지 못했습니다.\r\r에러내용:\r") + failure);
    // Throwing also skips the update below, so after a failed save the grid row keeps the values
    // it was read with.
    throw zelu::db::DbError(failure);
  }
  // The row shows what is stored now, and is taken as read with it.
  const QStringList saved{cmbBlackYN->currentText(), cmbSearchYN->currentText(), cmbGateUseYN->currentText(),
                          edtRemarks->text()};
  // saved must follow the order of kEntryColumns: item 0 goes to kBlackYn, item 3 to the remarks.
  // Marking the values as read matters for a second save of the same row, which would otherwise
  // send the values from before the first one as those read.
  for (int i = 0; i < saved.size(); ++i)
    rgrGrid->dataset()->setValueAsRead(row, rgrGrid->column(kEntryColumns[i]).fieldIndex(), saved[i]);
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}
