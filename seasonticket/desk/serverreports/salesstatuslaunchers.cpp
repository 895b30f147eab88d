/*
 * Builds the sales-status screens, which differ only in the SalesLauncherKind each subclass passes
 * to TSalesStatusLauncher. The constructor lays out the search controls the kind calls for,
 * FormCreate fills the opening dates, and a search sends those dates as report options through
 * OpenServerReport. A kind with an empty report name gets a choice list instead, and the chosen
 * kChoices row then supplies the report. cbbNormalAgreeYN stays null in the other screens, and the
 * search uses that to tell the two apart.
 */
#include "seasonticket/desk/serverreports/salesstatuslaunchers.h"

#include "seasonticket/desk/serverreports/reportlaunch.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {

using zelu::report::ReportOptions;
using zelu::report::Spacing;

// The kinds are constants of namespace scope because a launcher keeps only a reference to its
// kind, which must outlive the screen.
constexpr SalesLauncherKind kKGS120{"KGS120", "시즌권판매현황", "KGS120", LauncherPeriod::SeasonStartToToday};
constexpr SalesLauncherKind kKGS121{"KGS121", "시즌권판매현황", "KGS121", LauncherPeriod::SeasonStartToToday};
constexpr SalesLauncherKind kKGS125{"KGS125", "시즌권판매현황", "KGS125", LauncherPeriod::SeasonStartToToday};
constexpr SalesLauncherKind kKGS130{"KGS130", "시즌권판매현황", "KGS130", LauncherPeriod::SeasonStartToToday};
constexpr SalesLauncherKind kKGS320{"KGS320", "시즌권판매현황", "KGS320", LauncherPeriod::SeasonStartToToday};
constexpr SalesLauncherKind kKGS330{"KGS330", "시즌권판매현황", "KGS330", LauncherPeriod::SeasonStartToToday};
// The only kind with a single date: the end date is hidden and goes out empty.
constexpr SalesLauncherKind kKGS321{"KGS321", "시즌권판매현황", "KGS321", LauncherPeriod::TodayOnly};
constexpr SalesLauncherKind kKGS079{"KGS079", "일일시즌권판매현황", "KGS079", LauncherPeriod::TodayToToday};
constexpr SalesLauncherKind kKGS099{"KGS099", "일일시즌권판매현황", "KGS099", LauncherPeriod::TodayToToday};
// The empty report name is what makes the constructor build the choice list.
constexpr SalesLauncherKind kKGS110{"KGS110", "시즌권판매현황집계", "", LauncherPeriod::TodayToToday};

// KGS110's reports, in the order of its choice list.
struct ReportChoice {
  const char* item;
  const char* reportName;
  // True when the report takes the end date alone; the begin date on the screen is then not sent.
  bool endDateOnly;
};
// The list shows these rows in this order and the search uses the list's index to pick one, so the
// order here decides which report opens. Inserting or moving a row also shifts the two premium
// positions below, which count from 0.
constexpr ReportChoice kChoices[] = {
    {"일자별 판매현황", "KGS110", false},
    {"차수별 판매누계", "차수별시즌권판매현황", false},
    {"기간별 판매현황", "KGS320", false},
    {"판매현황(상세)", "KGS330", false},
    {"판매현황(전년대비)", "KGS130", false},
    {"동호회(차수) 판매누계", "KGS125", false},
    {"일자별 수불현황", "KGS242", false},
    {"일자별 불출현황", "KGS261", false},
    {"일자별 미불출 현황", "KGS263", true},
    {"등록일자 혈관등록 불일치", "KGS361", false},
    {"기타및강습권판매현황", "기타및강습권판매현황", false},
    {"시즌권판매현황(세부)", "시즌권판매현황(세부)", false},
    {"시즌권판매현황(차수및권종구분)", "시즌권판매현황(차수및권종구분)", false},
    {"프리미엄시즌권 판매현황", "프리미엄시즌권판매현황", false},
    {"프리미엄시즌권 이용현황", "프리미엄시즌권이용현황", false},
};
// The premium-ticket reports start on the season's last report date, the sales report 47 days
// before it.
constexpr int kPremiumSalesChoice = 13;
// Must stay the position of the last row in kChoices, index 14 of fifteen.
constexpr int kPremiumUseChoice = 14;
constexpr int kPremiumSalesDays = 47;

// Looks up the on-sale calendar row of one season for reception kind '10'; SeasonStartDate uses
// FROM_DATE of the first row only.
const char* const kSeasonStartSql = R"(
SELECT ACCEPT_GUBUN, FROM_DATE
  FROM KG280MS
 WHERE SEASON_YEAR = :ASEASON_YEAR AND SALE_YN = 'Y' AND ACCEPT_GUBUN = '10')";

TwMaskEdit* DateEdit(const char* name) {
  auto* edit = new TwMaskEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setEditMask(TwMaskEdit::DateMask);
  edit->setFixedWidth(90);
  return edit;
}

}  // namespace

TSalesStatusLauncher::TSalesStatusLauncher(const SalesLauncherKind& k, QWidget* parent) : TfrmZZS010(parent), kind(k) {
  setObjectName(QStringLiteral("frm") + QString::fromLatin1(kind.programId));
  setWindowTitle(QString::fromUtf8(kind.caption));
  bbtPrint->hide();
  bbtPreview->hide();

  AddSearchControl(new QLabel(QStringLiteral("조회기간 :")));
  med_BEGIN = DateEdit("med_BEGIN");
  AddSearchControl(med_BEGIN);
  lblTilde = new QLabel(QStringLiteral("~"));
  AddSearchControl(lblTilde);
  med_END = DateEdit("med_END");
  AddSearchControl(med_END);
  // Both controls are still created for a one-date screen and merely hidden, so other code can use
  // med_END without a null test.
  if (kind.period == LauncherPeriod::TodayOnly) {
    med_BEGIN->setReadOnly(true);
    lblTilde->hide();
    med_END->hide();
  }
  // The choice list exists only in this branch, so its pointer doubles as the mark of a screen
  // that chooses among reports.
  if (QString::fromUtf8(kind.reportName).isEmpty()) {
    auto* label = new QLabel(QStringLiteral("구분"));
    label->setContentsMargins(16, 0, 0, 0);
    AddSearchControl(label);
    cbbNormalAgreeYN = new QComboBox;
    cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
    for (const ReportChoice& choice : kChoices) cbbNormalAgreeYN->addItem(QString::fromUtf8(choice.item));
    cbbNormalAgreeYN->setCurrentIndex(0);
    AddSearchControl(cbbNormalAgreeYN);
    // QComboBox::activated fires only when the user picks an item, so setting the first index
    // above does not touch the dates. Picking the current item again fires too and sets the begin
    // date anew for a premium report.
    connect(cbbNormalAgreeYN, &QComboBox::activated, this, [this] { Handle([this] { cbbNormalAgreeYNChange(); }); });
  }
  BindEdits(panSearch);
  Rdviewer401 = PlaceReportViewer(panMain);
}

// The query belongs to the caller and is closed before and after use, so a result left open does
// not get in the way and none stays behind.
QString TSalesStatusLauncher::SeasonStartDate(zelu::db::SqlQuery& query) {
  query.close();
  query.run(QString::fromUtf8(kSeasonStartSql), {{QStringLiteral("ASEASON_YEAR"), GetSeasonYear()}});
  const QString from = query.next() ? query.str(QStringLiteral("FROM_DATE")) : QString();
  query.close();
  return from;
}

// A database error of the season-start query passes on: the screen does not open.
void TSalesStatusLauncher::FormCreate() {
  TfrmZZS010::FormCreate();
  const QString today = GetTodayText();
  switch (kind.period) {
    case LauncherPeriod::SeasonStartToToday:
      // Without a calendar row the date text passed on is empty; the end date is still set to
      // today.
      med_BEGIN->setText(FormatDateText(SeasonStartDate(qryQuery)));
      med_END->setText(FormatDateText(today));
      break;
    case LauncherPeriod::TodayOnly:
      med_BEGIN->setText(FormatDateText(today));
      // The hidden end date is left unset, and the search does not send it for this period.
      break;
    case LauncherPeriod::TodayToToday:
      med_BEGIN->setText(FormatDateText(today));
      med_END->setText(FormatDateText(today));
      break;
  }
}

void TSalesStatusLauncher::FormShow() {
  TfrmZZS010::FormShow();
  med_BEGIN->setFocus();
}

// The dates go out as typed, unchecked; what the report makes of them is the server's.
void TSalesStatusLauncher::bbtSearchClick() {
  TfrmZZS010::bbtSearchClick();
  const QString begin = med_BEGIN->Text();
  const QString end = med_END->Text();
  if (cbbNormalAgreeYN) {
    // An index of -1, no selection, falls back to the first report instead of reading before the
    // table.
    const ReportChoice& choice = kChoices[std::max(0, cbbNormalAgreeYN->currentIndex())];
    // A report that takes only the end date gets its spacing spelled out: two blanks given with
    // the value and one appended at the end. The others send begin and end with the
    // TwoBlanksAfterRp spacing.
    const ReportOptions options = choice.endDateOnly ? ReportOptions().add(end, QStringLiteral("  ")).append(QStringLiteral(" "))
                                                     : ReportOptions({begin, end}, Spacing::TwoBlanksAfterRp);
    OpenServerReport(Rdviewer401, QString::fromUtf8(choice.reportName), options);
    return;
  }
  // The one-date launcher sends an empty second value.
  const QString second = kind.period == LauncherPeriod::TodayOnly ? QString() : end;
  OpenServerReport(Rdviewer401, QString::fromUtf8(kind.reportName), ReportOptions({begin, second}, Spacing::TwoBlanksAfterRp));
}

void TSalesStatusLauncher::cbbNormalAgreeYNChange() {
  const int index = cbbNormalAgreeYN->currentIndex();
  // The other thirteen reports keep whatever begin date is on the screen, typed or left by an
  // earlier choice.
  if (index != kPremiumSalesChoice && index != kPremiumUseChoice) return;
  QString date = GetSeasonDateToMax();
  // A last report date of "20120301" puts the begin date of the sales report on "20120114"; the
  // use report starts on the last date itself. The end date is not changed in either case.
  if (index == kPremiumSalesChoice) date = AddDaysToDateText(date, -kPremiumSalesDays);
  med_BEGIN->setText(FormatDateText(date));
}

// The subclasses add no behaviour; each gives the launcher its kind, and a distinct type lets the
// screen factory register it.
TfrmKGS120::TfrmKGS120(QWidget* parent) : TSalesStatusLauncher(kKGS120, parent) {}
TfrmKGS121::TfrmKGS121(QWidget* parent) : TSalesStatusLauncher(kKGS121, parent) {}
TfrmKGS125::TfrmKGS125(QWidget* parent) : TSalesStatusLauncher(kKGS125, parent) {}
TfrmKGS130::TfrmKGS130(QWidget* parent) : TSalesStatusLauncher(kKGS130, parent) {}
TfrmKGS320::TfrmKGS320(QWidget* parent) : TSalesStatusLauncher(kKGS320, parent) {}
TfrmKGS330::TfrmKGS330(QWidget* parent) : TSalesStatusLauncher(kKGS330, parent) {}
TfrmKGS321::TfrmKGS321(QWidget* parent) : TSalesStatusLauncher(kKGS321, parent) {}
TfrmKGS079::TfrmKGS079(QWidget* parent) : TSalesStatusLauncher(kKGS079, parent) {}
TfrmKGS099::TfrmKGS099(QWidget* parent) : TSalesStatusLauncher(kKGS099, parent) {}
TfrmKGS110::TfrmKGS110(QWidget* parent) : TSalesStatusLauncher(kKGS110, parent) {}
