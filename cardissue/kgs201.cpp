#include "cardissue/kgs201.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

#include "platform/db/readrules.h"
#include "shell/exportgrid.h"
#include "shell/services.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// A waiting state: its name and its conditions on a ticket T of :SEASON with USE_YN "Y" and
// no hand-out date. A delivery ticket ("01") with a photo is counted under both "정상" and
// "사진미접수".
struct WaitingState {
  const char* name;
  const char* condition;
};
constexpr WaitingState kStates[] = {
    {"취소대기", "T.ACCEPT_GUBUN = '21'"},
    {"정상", "T.ACCEPT_GUBUN IN ('01', '11') AND T.PICTURE IS NOT NULL"},
    {"사진미접수", "T.ACCEPT_GUBUN = '01'"},
};

// Member group of a ticket: first digit of MEM_GUBUN "5" to "9" give "9", any other "1"; the
// name is "회원" for "1" to "4", else "일반".
const char* const kGroupCode =
    "CASE WHEN SUBSTR(T.MEM_GUBUN, 1, 1) IN ('5', '6', '7', '8', '9') THEN '9' ELSE '1' END";
const char* const kGroupName =
    "CASE WHEN SUBSTR(T.MEM_GUBUN, 1, 1) IN ('1', '2', '3', '4') THEN '회원' ELSE '일반' END";

const char* const kWaiting =
    "T.SEASON_YEAR = :SEASON AND T.USE_YN = 'Y' AND COALESCE(T.BLOOD_ACCEPT_DATE, '') = '' AND ";

// One part per state, grouped; issue kinds named "마스터" are left out (no card is handed out
// for them), an issue kind without its name row is a line of its own ("(미등록)"), so 수량 adds
// up to every waiting ticket.
QString StatusSql() {
  QStringList parts;
  for (const WaitingState& s : kStates)
    parts << QStringLiteral(R"(
  SELECT '%1' AS STATE, %2 AS GROUP_NAME, %6 AS ISSUE_GUBUN_NAME, COUNT(*) AS QTY,
         %3 AS GROUP_CODE, T.ISSUE_GUBUN, CAST(NULL AS VARCHAR(2)) AS RATE_GUBUN,
         CAST(NULL AS VARCHAR(50)) AS RATE_GUBUN_NAME
    FROM KG220MS T
    LEFT JOIN ZX010MS C ON C.HEAD = 'K0032' AND C.DETAIL = T.ISSUE_GUBUN
   WHERE %4%5 AND COALESCE(C.DETAIL_NAME, '') <> '마스터'
   GROUP BY %3, %2, T.ISSUE_GUBUN, C.DETAIL_NAME)")
                 .arg(QString::fromUtf8(s.name), QString::fromUtf8(kGroupName), QString::fromUtf8(kGroupCode),
                      QString::fromUtf8(kWaiting), QString::fromLatin1(s.condition),
                      zelu::db::NameOrUnregistered(QStringLiteral("C.DETAIL_NAME")));
  return QStringLiteral("SELECT * FROM (") + parts.join(QStringLiteral("\n  UNION ALL")) +
         QStringLiteral(R"() X
 ORDER BY CASE STATE WHEN '취소대기' THEN 1 WHEN '정상' THEN 2 ELSE 3 END, GROUP_CODE, COALESCE(ISSUE_GUBUN, ''))");
}

// The tickets of one state, member group :GROUP_CODE named :GROUP_NAME and issue kind
// :ISSUE_GUBUN, exactly the tickets its status row counts (code "1" holds both "회원" and
// "일반"); the identification and telephone as stored, read in clear by the list for the rows
// shown.
QString TicketSql(const WaitingState& s) {
  return QStringLiteral(R"(
SELECT '%1' AS STATE, T.SEASON_YEAR, T.SEASON_TICKET_NO, T.APPLICANT_NAME,
       T.ID_NO, T.TEL_NO,
       C1.DETAIL_NAME AS MEM_GUBUN_NAME, C2.DETAIL_NAME AS RATE_GUBUN_NAME, C3.DETAIL_NAME AS ISSUE_GUBUN_NAME,
       W.FCASH, T.SEASON_SALE_AMT
  FROM KG220MS T
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0043' AND C1.DETAIL = T.MEM_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = T.RATE_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0032' AND C3.DETAIL = T.ISSUE_GUBUN
  LEFT JOIN KG015MS W ON W.FRESERVENO = T.AFRESERVENO
 WHERE %2%3 AND %4 = :GROUP_CODE AND %5 = :GROUP_NAME AND %6
 ORDER BY T.SEASON_TICKET_NO)")
      .arg(QString::fromUtf8(s.name), QString::fromUtf8(kWaiting), QString::fromLatin1(s.condition),
           QString::fromUtf8(kGroupCode), QString::fromUtf8(kGroupName),
           zelu::db::SameCode(QStringLiteral("T.ISSUE_GUBUN"), QStringLiteral(":ISSUE_GUBUN")));
}

struct Kgs201Column {
  const char* field;
  const char* title;
  int width;
};
constexpr Kgs201Column kStatusColumns[] = {
    {"STATE", "상태", 80},        {"GROUP_NAME", "회원구분명", 80}, {"ISSUE_GUBUN_NAME", "발권종류명", 100},
    {"QTY", "수량", 60},          {"GROUP_CODE", "회원구분", 0},    {"ISSUE_GUBUN", "발권종류", 0},
    {"RATE_GUBUN", "권종구분", 0}, {"RATE_GUBUN_NAME", "권종명", 0},
};
constexpr Kgs201Column kTicketColumns[] = {
    {"STATE", "상태", 70},           {"SEASON_YEAR", "시즌년도", 55},     {"SEASON_TICKET_NO", "시즌권번호", 85},
    {"APPLICANT_NAME", "성명", 70},  {"ID_NO", "생년월일", 100},          {"TEL_NO", "전화번호", 100},
    {"MEM_GUBUN_NAME", "회원구분", 80}, {"RATE_GUBUN_NAME", "권종구분", 80}, {"ISSUE_GUBUN_NAME", "발권구분", 80},
    {"FCASH", "입금구분", 60},       {"SEASON_SALE_AMT", "판매금액", 80},
};
constexpr int kVisibleStatusColumns = 4;

}  // namespace

TfrmKGS201::TfrmKGS201(QWidget* parent) : TfrmZZI090(parent), qryTicket(CreateQuery()) {
  setObjectName(QStringLiteral("frmKGS201"));
  setWindowTitle(QStringLiteral("시즌권 미불출 현황"));

  AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  medYear = new TwMaskEdit;
  medYear->setObjectName(QStringLiteral("medYear"));
  medYear->setEditMask(QStringLiteral("9999;0;_"));
  medYear->setFixedWidth(45);
  AddSearchControl(medYear);
  BindEdit(medYear);

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  BindClick(bbtExcel, &TfrmKGS201::bbtExcelClick);

  rgrGrid->setEditable(false);
  for (int i = 0; i < static_cast<int>(std::size(kStatusColumns)); ++i) {
    const Kgs201Column& c = kStatusColumns[i];
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    column.setVisible(i < kVisibleStatusColumns);
    if (qstrcmp(c.field, "QTY") == 0) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  }
  rgrGrid->setFooterVisible(true);

  rgrTicket = new zelu::grid::Grid;
  rgrTicket->setObjectName(QStringLiteral("rgrTicket"));
  rgrTicket->setEditable(false);
  rgrTicket->setHeaderHeight(30);  // level with the list beside it
  for (const Kgs201Column& c : kTicketColumns) {
    auto& column = rgrTicket->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (qstrcmp(c.field, "SEASON_SALE_AMT") == 0)
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum);
  }
  rgrTicket->setFooterVisible(true);
  ShowPersonalInClear(*rgrTicket->dataset(), {QStringLiteral("ID_NO"), QStringLiteral("TEL_NO")});

  // The status list on the left, the tickets of its current row beside it.
  auto* split = new QSplitter(Qt::Horizontal, Panel1);
  split->setObjectName(QStringLiteral("splLists"));
  panel1Layout()->removeWidget(rgrGrid);
  split->addWidget(rgrGrid);
  split->addWidget(rgrTicket);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({340, 680});
  panel1Layout()->addWidget(split, 1);

  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

void TfrmKGS201::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
}

void TfrmKGS201::bbtSearchClick() {
  qryQuery.prepare(StatusSql());
  qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
  TfrmZZI090::bbtSearchClick();
  rgrGridRowChange();
}

void TfrmKGS201::rgrGridRowChange() {
  rgrTicket->clearRows();
  const int row = rgrGrid->currentRow();
  if (row >= 0 && row < rgrGrid->rowCount()) {
    const QString state = rgrGrid->cell(row, 0);
    for (const WaitingState& s : kStates) {
      if (state != QString::fromUtf8(s.name)) continue;
      qryTicket.close();
      qryTicket.prepare(TicketSql(s));
      qryTicket.bind(QStringLiteral("SEASON"), medYear->Text());
      qryTicket.bind(QStringLiteral("GROUP_CODE"), rgrGrid->cell(row, 4));
      qryTicket.bind(QStringLiteral("GROUP_NAME"), rgrGrid->cell(row, 1));
      qryTicket.bind(QStringLiteral("ISSUE_GUBUN"), rgrGrid->cell(row, 5));
      rgrTicket->dataset()->openByPosition(qryTicket);
      qryTicket.close();
    }
  }
  rgrTicket->recalcFooters();
}

void TfrmKGS201::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  rgrTicket->clearRows();
  rgrTicket->recalcFooters();
}

void TfrmKGS201::bbtExcelClick() {
  Guard(bbtExcel);
  ExportGridAndOfferOpen(rgrTicket, windowTitle(), QStringLiteral("KGS201"));
}
