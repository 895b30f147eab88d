/*
 * Lists one season's tickets by whether they have been handed out, in a grid that can only be read
 * and exported. The constructor builds the search panel and the grid, and FormShow then fills in
 * the season and dates. A search turns the radio buttons into part of the SQL text and the other
 * inputs into bound parameters, then leaves the rest to the base form's search through the shared
 * qryQuery.
 */
#include "cardissue/kgs200.h"

#include <QLabel>

#include "shell/exportgrid.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

// One grid column. The field name is plain Latin-1, while the title holds Korean text and is
// converted from UTF-8.
struct Kgs200Column {
  const char* field;
  const char* title;
  int width;
};
// The order here is the order on screen, and the last entry carries the row count. Each field also
// appears in the select list of kKgs200ListSql, so change both together. The three _NAME fields
// come from left joins and stay empty when a code has no entry in ZX010MS; the ticket is still
// listed.
constexpr Kgs200Column kKgs200Columns[] = {
    {"ACCEPT_NO", "접수번호", 60},         {"USE_YN", "USE_YN", 50},
    {"APPLICANT_NAME", "성 명", 80},       {"SEASON_TICKET_NO", "시즌권번호", 85},
    {"SEASON_SALE_AMT", "판매금액", 80},   {"CONFIRM_DATE", "구입일자", 70},
    {"PRINT_DATE", "출력일자", 70},        {"BLOOD_ACCEPT_DATE", "불출일자", 70},
    {"MEM_GUBUN", "회원코드", 55},         {"MEM_GUBUN_NAME", "회원코드 명", 90},
    {"RATE_GUBUN", "권종코드", 55},        {"RATE_GUBUN_NAME", "권종코드 명", 90},
    {"ISSUE_GUBUN", "발권종류", 55},       {"ISSUE_GUBUN_NAME", "발권종류 명", 90},
};

// The tickets of :SEASON in the ticked states (:USE_Y "Y", :USE_C "C"; an unticked box binds
// nothing, so with neither ticked nothing is listed) whose hand-out date lies in the range or
// is empty; "불출" keeps those with a date, "미불출" those without.
const char* const kKgs200ListSql = R"(
SELECT T.ACCEPT_NO, T.USE_YN, T.APPLICANT_NAME, T.SEASON_TICKET_NO, T.SEASON_SALE_AMT, T.CONFIRM_DATE,
       T.PRINT_DATE, T.BLOOD_ACCEPT_DATE, T.MEM_GUBUN, C1.DETAIL_NAME AS MEM_GUBUN_NAME,
       T.RATE_GUBUN, C2.DETAIL_NAME AS RATE_GUBUN_NAME, T.ISSUE_GUBUN, C3.DETAIL_NAME AS ISSUE_GUBUN_NAME
  FROM KG220MS T
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0043' AND C1.DETAIL = T.MEM_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = T.RATE_GUBUN
  LEFT JOIN ZX010MS C3 ON C3.HEAD = 'K0032' AND C3.DETAIL = T.ISSUE_GUBUN
 WHERE T.SEASON_YEAR = :SEASON
   AND T.USE_YN IN (:USE_Y, :USE_C)
   AND (T.BLOOD_ACCEPT_DATE BETWEEN :FROM_DATE AND :TO_DATE OR COALESCE(T.BLOOD_ACCEPT_DATE, '') = '')
   AND %1
 ORDER BY T.BLOOD_ACCEPT_DATE, T.ACCEPT_NO, T.USE_YN)";

}  // namespace

TfrmKGS200::TfrmKGS200(QWidget* parent) : TfrmZZI090(parent) {
  setObjectName(QStringLiteral("frmKGS200"));
  setWindowTitle(QStringLiteral("시즌권 불출 현황"));

  AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  medYear = new TwMaskEdit;
  medYear->setObjectName(QStringLiteral("medYear"));
  medYear->setEditMask(QStringLiteral("9999;0;_"));
  medYear->setFixedWidth(45);
  AddSearchControl(medYear);
  AddSearchControl(new QLabel(QStringLiteral("불출일자")));
  medBloodDateFrom = new TwMaskEdit;
  medBloodDateFrom->setObjectName(QStringLiteral("medBloodDateFrom"));
  medBloodDateTo = new TwMaskEdit;
  medBloodDateTo->setObjectName(QStringLiteral("medBloodDateTo"));
  for (TwMaskEdit* date : {medBloodDateFrom, medBloodDateTo}) {
    date->setEditMask(QStringLiteral("9999/99/00;0;_"));
    date->setFixedWidth(86);
  }
  AddSearchControl(medBloodDateFrom);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(medBloodDateTo);
  chkUseY = new QCheckBox(QStringLiteral("정상"));
  chkUseY->setObjectName(QStringLiteral("chkUseY"));
  chkUseC = new QCheckBox(QStringLiteral("취소"));
  chkUseC->setObjectName(QStringLiteral("chkUseC"));
  // Both states start ticked, so the first search covers normal and cancelled tickets alike.
  for (QCheckBox* box : {chkUseY, chkUseC}) {
    box->setChecked(true);
    AddSearchControl(box);
  }
  rbBlood = new QRadioButton(QStringLiteral("불출"));
  rbBlood->setObjectName(QStringLiteral("rbBlood"));
  rbBlood->setChecked(true);
  rbNoBlood = new QRadioButton(QStringLiteral("미불출"));
  rbNoBlood->setObjectName(QStringLiteral("rbNoBlood"));
  AddSearchControl(rbBlood);
  AddSearchControl(rbNoBlood);
  for (QWidget* input : std::initializer_list<QWidget*>{medYear, medBloodDateFrom, medBloodDateTo}) BindEdit(input);

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  // Hiding a button does not switch off a separate QAction, so the shortcuts are cleared too;
  // otherwise the keys would still trigger save, add and delete.
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  BindClick(bbtExcel, &TfrmKGS200::bbtExcelClick);

  rgrGrid->setEditable(false);
  for (const Kgs200Column& c : kKgs200Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    // The field is a C string, so its text is compared, not its pointer. An amount of 1234567
    // shows as 1,234,567.
    if (qstrcmp(c.field, "SEASON_SALE_AMT") == 0)
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  // The row count under the last column.
  rgrGrid->column(rgrGrid->columnCount() - 1).setFooter(FooterKind::Count);
  rgrGrid->setFooterVisible(true);
}

// The defaults are set after the base class has run, and again on each show, replacing what was
// typed before. Both dates are today, so the range starts as a single day.
void TfrmKGS200::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  medBloodDateFrom->setText(GetTodayText());
  medBloodDateTo->setText(GetTodayText());
}

// The radio choice fills %1 with one of two fixed conditions; typed text is only bound. With 불출, a
// range from the 1st to the 10th lists a ticket handed out on the 10th but not one from the 11th.
// With 미불출 only tickets without a date pass, so the range has no effect.
void TfrmKGS200::bbtSearchClick() {
  qryQuery.prepare(QString::fromUtf8(kKgs200ListSql)
                       .arg(rbBlood->isChecked() ? QStringLiteral("COALESCE(T.BLOOD_ACCEPT_DATE, '') <> ''")
                                                 : QStringLiteral("COALESCE(T.BLOOD_ACCEPT_DATE, '') = ''")));
  qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
  qryQuery.bind(QStringLiteral("USE_Y"), chkUseY->isChecked() ? QStringLiteral("Y") : QString());
  qryQuery.bind(QStringLiteral("USE_C"), chkUseC->isChecked() ? QStringLiteral("C") : QString());
  // BETWEEN includes both ends, and a start later than the end matches no date.
  qryQuery.bind(QStringLiteral("FROM_DATE"), medBloodDateFrom->Text());
  qryQuery.bind(QStringLiteral("TO_DATE"), medBloodDateTo->Text());
  // Comes last because the statement and its parameters must be in place before the base search
  // runs.
  TfrmZZI090::bbtSearchClick();
}

// Exports the grid as it stands without searching again, so inputs changed since the last search
// are not reflected.
void TfrmKGS200::bbtExcelClick() {
  Guard(bbtExcel);
  ExportGridAndOfferOpen(rgrGrid, windowTitle(), QStringLiteral("KGS200"));
}
