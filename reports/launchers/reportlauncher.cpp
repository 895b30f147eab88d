/*
 * Turns rows of a constant table into screens that send a period, and on some rows a further
 * choice, to a report server. The constructor creates the controls a row asks for, FormCreate and
 * FormShow set the opening state, and a search reads that state into a report name and an option
 * text for the embedded viewer. ReportName and Options each inspect the controls on their own, so
 * a rule that picks another report must be changed in both together. Pointers to controls a row
 * does not ask for stay null, and the code relies on the row's flags and pattern to stay away from
 * them.
 */
#include "reports/launchers/reportlauncher.h"

#include <QVBoxLayout>

#include "platform/reportviewer/serverreportrequest.h"
#include "reports/codefield.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace launcher {
namespace {

using enum Pattern;
using enum Dates;

// An entry's position is its combo index, and ReportName uses that index to look up the report.
// Index 2 here, "년차별 판매현황", opens "년차별집계".
constexpr Choice kKGS142[] = {
    {"지역별 판매현황", "시즌권지역별집계"}, {"권종별 판매현황", "권종별집계"},
    {"년차별 판매현황", "년차별집계"},       {"연령별 판매현황", "연령별집계"},
    {"동호회별 판매현황", "동호회 판매현황"}, {"무료시즌권 판매현황", "무료시즌권 발급현황(판매외)"},
};
// The item texts as the coupon screen has always shown them.
constexpr Choice kKGS910[] = {
    {"시즌권 쿠폰 제작 및 사용 현황", "KGS910"},
    {"시즌권 푸콘 제작 및 사용 세부 현황", "KGS911"},
};
// The row of this table has NoItem::FirstReport and no item selected at opening, so a search made
// at once yields index -1 and opens the first entry's report, "KHS090".
constexpr Choice kKHS090[] = {
    {"VRKD (후불)", "KHS090"},     {"VRKD (락카후불)", "KHS091"},   {"VRKD (단체후불)", "KHS092"},
    {"VRKD (객실후불)", "KHS094"}, {"VRKD (객실패키지)", "KGS096"}, {"VRKD (마스터회원)", "KHS093"},
};
// The order is fixed by code: index 1 is tested in ReportName, Options and cbbNormalAgreeYNChange.
// ReportName answers for index 1 before it reaches this table, so editing that entry's report name
// here alone does not change what opens.
constexpr Choice kKHS190[] = {
    {"QXN정보집계", "QXN수수료업장매출정보집계"},
    {"QXN영업장별 매출내역", "QXN수수료업장일자별매출정보집계"},
};
// Item 3 reads "사업자렬"; the report it opens is "사업자별".
constexpr Choice kKHS220[] = {
    {"레져선불카드판매현황", "레져선불카드판매현황"},
    {"레져선불카드이용세부내역", "레져선불카드이용세부내역"},
    {"레져선불카드영업장별이용현황", "레져선불카드영업장별이용현황"},
    {"레져선불카드사업자렬청구내역", "레져선불카드사업자별청구내역"},
};

// Some columns depend on each other. A row with choices leaves the report empty, since ReportName
// then ignores it; firstItemAtOpening and businessPlace need choices, because both use the choice
// combo; and P3 needs division, because Options reads the division combo for it.
constexpr Launcher kLaunchers[] = {
    // program, caption, report, choices, pattern, dates, first item at opening, no item, place, division
    {"KES140", "직원 및 A/B 리프트 이용현황", "리프트보증금입금내역일자별집계", {}, P2, TodayAtFirstShow, false, NoItem::Nothing, false, false},
    {"KFS051", "영업구분 일자별 집계", "영업일보구분별일자별인원집계", {}, P2, Today, false, NoItem::Nothing, false, false},
    {"KHS090", "VRKD 단체후불정보", "", kKHS090, P2, Today, false, NoItem::FirstReport, false, false},
    {"KHS091", "시즌권판매현황", "KHS091", {}, P2, Today, false, NoItem::Nothing, false, false},
    {"KHS092", "시즌권판매현황", "KHS092", {}, P2, Today, false, NoItem::Nothing, false, false},
    {"KHS093", "시즌권판매현황", "KHS093", {}, P2, Today, false, NoItem::Nothing, false, false},
    {"KHS094", "시즌권판매현황", "KHS094", {}, P2, Today, false, NoItem::Nothing, false, false},
    // KHS096 opens the report of KHS090's item 4, "KGS096".
    {"KHS096", "시즌권판매현황", "KGS096", {}, P2, Today, false, NoItem::Nothing, false, false},
    {"KHS190", "VRKD 단체후불정보", "", kKHS190, P2, Today, false, NoItem::FirstReport, true, false},
    {"KHS200", "가상계좌 입금내역 조회", "가상계좌입금내역", {}, P3, Today, false, NoItem::Nothing, false, true},
    {"KHS210", "푸른마루 체험여행", "푸른마루체험여행", {}, P3, Today, false, NoItem::Nothing, false, true},
    {"KHS220", "VRKD 단체후불정보", "", kKHS220, P2, Today, true, NoItem::Nothing, false, false},
    {"KGS141", "시즌권판매현황", "무료시즌권 발급현황(판매외)", {}, P2, SeasonStart, false, NoItem::Nothing, false, false},
    {"KGS142", "시즌권판매현황", "", kKGS142, P2, Today, true, NoItem::Nothing, false, false},
    {"KGS143", "시즌권판매현황", "권종별집계", {}, P2, SeasonStart, false, NoItem::Nothing, false, false},
    {"KGS144", "시즌권판매현황", "년차별집계", {}, P2, SeasonStart, false, NoItem::Nothing, false, false},
    {"KGS145", "시즌권판매현황", "연령별집계", {}, P2, SeasonStart, false, NoItem::Nothing, false, false},
    {"KGS146", "시즌권판매현황", "동호회 판매현황", {}, P2, SeasonStart, false, NoItem::Nothing, false, false},
    {"KGS401", "직원 및 A/B 리프트 이용현황", "직원및AB리프트이용현황", {}, P2, TodayAtFirstShow, false, NoItem::Nothing, false, false},
    {"KGS403", "리프트 및 곤도라 무료 이용현황", "리프트및곤도라무료이용현황", {}, P2, TodayAtFirstShow, false, NoItem::Nothing, false, false},
    {"KGS910", "시즌권 쿠폰 제막 및 사용 현황", "", kKGS910, P2, SeasonStart, true, NoItem::Nothing, false, false},
};

}  // namespace

const Launcher* Find(const QString& programId) {
  for (const Launcher& l : kLaunchers)
    if (programId == QLatin1String(l.programId)) return &l;
  return nullptr;
}

// The array has static storage, so references to its rows stay valid for the whole run. The forms
// and the creators registered for them keep such references instead of copies.
std::span<const Launcher> All() { return kLaunchers; }

}  // namespace launcher

namespace {

using launcher::Pattern;

// The season's sale start: the desk's acceptance kind "10" of a season on sale.
const char* const kSeasonStartSql = R"(
SELECT ACCEPT_GUBUN, FROM_DATE
  FROM KG280MS
 WHERE SEASON_YEAR = :SEASON_YEAR AND SALE_YN = 'Y' AND ACCEPT_GUBUN = '10'
 ORDER BY ACCEPT_GUBUN)";

// This text is what the P3 reports receive as their third value, read back through currentText in
// Options.
const QString kDivisionText = QStringLiteral("cmbGubun");

TwMaskEdit* DateEdit(const char* name) {
  auto* edit = new TwMaskEdit;
  edit->setObjectName(QString::fromLatin1(name));
  // Eight digits and two separators make the ten characters allowed below.
  edit->setEditMask(QStringLiteral("9999/99/00;0;_"));
  edit->setMaxLength(10);
  QFont font(QStringLiteral("Gulim"));
  font.setPixelSize(16);
  edit->setFont(font);
  edit->setFixedWidth(110);
  return edit;
}

// The edits take the date's digits; their mask shows the separators.
void SetDate(TwMaskEdit* edit, const QString& date) { edit->setText(ExtractDigits(date)); }

}  // namespace

// Keeps a reference to the row, not a copy, so the row must outlive the form. Controls are created
// here, but their opening values mostly come later, in FormCreate or FormShow.
TReportLauncher::TReportLauncher(const launcher::Launcher& r, QWidget* parent) : TfrmZZS010(parent), row(r) {
  setObjectName(QStringLiteral("frm") + QLatin1String(row.programId));
  setWindowTitle(QString::fromUtf8(row.caption));
  panSearch->setFixedHeight(49);
  bbtSearch->setFixedSize(123, 40);
  // The user prints from the viewer.
  bbtPrint->hide();
  bbtPreview->hide();

  AddSearchControl(new QLabel(QStringLiteral("조회기간 :")));
  med_BEGIN = DateEdit("med_BEGIN");
  AddSearchControl(med_BEGIN);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  med_END = DateEdit("med_END");
  AddSearchControl(med_END);

  if (!row.choices.empty()) {
    AddSearchControl(new QLabel(QStringLiteral("구분")));
    cbbNormalAgreeYN = new TwCombo;
    cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
    // setEditText below works only on an editable combo.
    cbbNormalAgreeYN->setEditable(true);
    // Typed text must not become an item: it would get an index past the end of row.choices, which
    // ReportName uses as a subscript.
    cbbNormalAgreeYN->setInsertPolicy(QComboBox::NoInsert);
    cbbNormalAgreeYN->setMinimumWidth(230);
    for (const launcher::Choice& c : row.choices) cbbNormalAgreeYN->addItem(QString::fromUtf8(c.item));
    // Stored with the first item's text (KHS190: "QXN 정보집계") and no item chosen.
    cbbNormalAgreeYN->setCurrentIndex(-1);
    // This shows a text without selecting an item, so SelectedItem still gives -1 and row.noItem
    // decides what a search opens.
    cbbNormalAgreeYN->setEditText(row.businessPlace ? QStringLiteral("QXN 정보집계") : cbbNormalAgreeYN->itemText(0));
    AddSearchControl(cbbNormalAgreeYN);
  }
  if (row.businessPlace) {
    AddSearchControl(new QLabel(QStringLiteral("영업장")));
    const CodeField code = AddCodeField(this, "edt_upjang_code", "sbt_upjang_code", "wlb_upjang_name", 120);
    edt_upjang_code = code.edit;
    sbt_upjang_code = code.button;
    wlb_upjang_name = code.label;
    BindClick(sbt_upjang_code, &TReportLauncher::sbt_upjang_codeClick);
    // Connected after the combo is filled and the code field exists, so the index changes made
    // while filling do not reach the handler, which dereferences that field.
    connect(cbbNormalAgreeYN, &QComboBox::currentIndexChanged, this, [this] { Handle([this] { cbbNormalAgreeYNChange(); }); });
  }
  if (row.division) {
    cmbGubun = new TwCombo(this);
    cmbGubun->setObjectName(QStringLiteral("cmbGubun"));
    cmbGubun->setEditable(true);
    cmbGubun->addItems({QString(), QStringLiteral("객실(온라인)"), QStringLiteral("객실(오프라인)"), QStringLiteral("임대"),
                        QStringLiteral("단체"), QStringLiteral("관광연합회")});
    cmbGubun->setCurrentIndex(-1);
    cmbGubun->setEditText(kDivisionText);
    cmbGubun->hide();
  }
  BindEdits(panSearch);

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  Rdviewer401 = new zelu::report::TRdviewer40(panMain);
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Fill);
  layout->addWidget(Rdviewer401);
}

// Sets the dates and selections of the opening state. Rows with TodayAtFirstShow get no dates
// here; FormShow fills them.
void TReportLauncher::FormCreate() {
  TfrmZZS010::FormCreate();
  const QString today = GetTodayText();
  if (row.dates == launcher::Dates::Today) {
    SetDate(med_BEGIN, today);
    SetDate(med_END, today);
  } else if (row.dates == launcher::Dates::SeasonStart) {
    // Read once; the season year is bound, never written into the statement.
    qryQuery.prepare(QString::fromUtf8(kSeasonStartSql));
    qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
    qryQuery.execOrThrow();
    // Without a matching season row the begin date is left as it was, while the end date still
    // becomes today.
    if (qryQuery.next()) SetDate(med_BEGIN, FormatDateText(qryQuery.value(QStringLiteral("FROM_DATE")).toString().trimmed()));
    qryQuery.close();
    SetDate(med_END, today);
  }
  // Index 0 makes the shown text a real selection. The rows that set this flag have
  // NoItem::Nothing, so without it a search straight after opening would do nothing.
  if (row.firstItemAtOpening) cbbNormalAgreeYN->setCurrentIndex(0);
  // Nothing is selected yet, and a search then opens the first report, so the place starts locked
  // just as it is for item 0.
  if (row.businessPlace) SetBusinessPlaceEnabled(false);
}

void TReportLauncher::FormShow() {
  TfrmZZS010::FormShow();
  // Later shows stop here and keep the dates the user has entered meanwhile.
  if (std::exchange(firstShown_, true)) return;
  if (row.dates == launcher::Dates::TodayAtFirstShow) {
    SetDate(med_BEGIN, GetTodayText());
    SetDate(med_END, GetTodayText());
    return;
  }
  med_BEGIN->setFocus();
}

int TReportLauncher::SelectedItem() const {
  if (!cbbNormalAgreeYN) return -1;
  const int index = cbbNormalAgreeYN->currentIndex();
  // Typing into an editable combo leaves its current index alone, so the index counts only while
  // the text still equals that item's text.
  return index >= 0 && cbbNormalAgreeYN->itemText(index) == cbbNormalAgreeYN->currentText() ? index : -1;
}

// Resolves in order: the fixed report of a row without choices, the place-dependent report of item
// 1, the selected item's report, and last the row's rule for no selection.
QString TReportLauncher::ReportName() const {
  if (row.choices.empty()) return QString::fromUtf8(row.report);
  const int item = SelectedItem();
  if (row.businessPlace && item == 1)
    return edt_upjang_code->text().isEmpty() ? QStringLiteral("QXN수수료업장일자별매출정보집계(전체)")
                                             : QStringLiteral("QXN수수료업장일자별매출정보집계");
  if (item >= 0) return QString::fromUtf8(row.choices[static_cast<size_t>(item)].report);
  return row.noItem == launcher::NoItem::FirstReport ? QString::fromUtf8(row.choices.front().report) : QString();
}

// Item 1 of a business place row overrides the table's pattern. The test for an empty place code
// must match the one in ReportName: without a code the "(전체)" report gets two values (Q2), with
// one the other report gets three (Q3).
zelu::report::ReportOptions TReportLauncher::Options() const {
  Pattern pattern = row.pattern;
  if (row.businessPlace && SelectedItem() == 1) pattern = edt_upjang_code->text().isEmpty() ? Pattern::Q2 : Pattern::Q3;
  zelu::report::ReportOptions options;
  const QString begin = med_BEGIN->Text();
  const QString end = med_END->Text();
  switch (pattern) {
    // The second argument of add is the blanks put before the value. P2 widens the gap before the
    // begin date, while Q2 and Q3 widen the one before the end date.
    case Pattern::P2: options.add(begin, QStringLiteral("  ")).add(end); break;
    case Pattern::P3: options.add(begin, QStringLiteral("  ")).add(end).add(cmbGubun->currentText()); break;
    case Pattern::Q3: options.add(begin).add(end, QStringLiteral("  ")).add(edt_upjang_code->text()); break;
    case Pattern::Q2: options.add(begin).add(end, QStringLiteral("  ")); break;
  }
  return options;
}

void TReportLauncher::bbtSearchClick() {
  TfrmZZS010::bbtSearchClick();
  // Dates go as typed: the report server decides what it makes of them.
  const QString report = ReportName();
  // Reached when no item is selected and the row says NoItem::Nothing, for instance on KHS220
  // after the item text was typed over. The search then ends without a message.
  if (report.isEmpty()) return;
  using namespace zelu::report;
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), report, Options());
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

void TReportLauncher::sbt_upjang_codeClick() {
  QString code = edt_upjang_code->text();
  QString name = wlb_upjang_name->text();
  // Code and name go in as the present values and are written back together, so a help that
  // returns false leaves both fields as they were.
  if (!ShowCommonCodeHelp(QStringLiteral("Z0051"), code, name)) return;
  edt_upjang_code->setText(code);
  wlb_upjang_name->setText(name);
}

// Item 0 reports every place: the code stays but cannot be changed or sent.
void TReportLauncher::cbbNormalAgreeYNChange() {
  // Index -1 matches neither test and leaves the place field in its present state.
  const int index = cbbNormalAgreeYN->currentIndex();
  if (index == 0) SetBusinessPlaceEnabled(false);
  if (index == 1) SetBusinessPlaceEnabled(true);
}

// Call this only for rows with businessPlace; on the others the three pointers are null.
void TReportLauncher::SetBusinessPlaceEnabled(bool enabled) {
  edt_upjang_code->setEnabled(enabled);
  sbt_upjang_code->setEnabled(enabled);
  wlb_upjang_name->setEnabled(enabled);
}
