/*
 * Builds the ticket sheet printing screens, which share one class and differ in a
 * SheetPrintingKind: the ticket kinds offered, the report or pair of reports, the single-sheet
 * option and the form of the request. The constructor lays out the search line from that record. A
 * search turns the chosen kind into its code, joins it with the ticket range and the reception or
 * dispatch code, and opens the report the checkbox selects.
 */
#include "seasonticket/desk/serverreports/sheetprinting.h"

#include <span>

#include "seasonticket/desk/serverreports/reportlaunch.h"
#include "shell/services.h"

using zelu::report::ReportOptions;
using zelu::report::UrlForm;

// The kinds a member offers: the list's items and the code each sends.
struct KindItem {
  // The full text shown in the list, leading blank included, since KindCode compares it character
  // for character.
  const char* item;
  const char* code;
};
using KindTable = std::span<const KindItem>;

struct SheetPrintingKind {
  const char* programId;
  // A span refers to its table without owning it, so the arrays below must live as long as the
  // screens. The table needs at least one row, because KindCode falls back on the first.
  KindTable kinds;
  const char* kindLabel;
  const char* singleSheetCaption;  // empty: no single-sheet option
  // The checkbox's state when the screen opens; the user can change it wherever the box is shown.
  bool singleSheetChecked;
  const char* report;             // unchecked (or no option)
  const char* singleSheetReport;  // checked
  UrlForm form;
};

namespace {

// The number in the item text is not the code: item 4 sends "11" and item 8 sends "4".
constexpr KindItem kKinds[] = {
    {" 1. 통 합 권", "1"},         {" 2. 주 중 권", "2"},      {" 3. 야 간 권", "3"}, {" 4. 패밀리통합권", "11"},
    {" 5. 강 습 권", "5"},         {" 6. 강습권(리프트)", "6"}, {" 7. 3대가족권", "12"}, {" 8. 회원마스터", "4"},
};
// The one-sheet template's kinds go by two-digit codes for the first four.
constexpr KindItem kOneSheetKinds[] = {
    {" 1. 통 합 권", "10"},        {" 2. 주 중 권", "20"},      {" 3. 야 간 권", "30"}, {" 4. 패밀리통합권", "50"},
    {" 5. 강 습 권", "5"},         {" 6. 강습권(리프트)", "6"}, {" 7. 3대가족권", "12"}, {" 8. 회원마스터", "4"},
};
// With a single row, any text in the box ends up as code "11".
constexpr KindItem kFamilyKinds[] = {{" 1. 패밀리통합권", "11"}};

constexpr const char* kKindLabel = "권종  구분:";
constexpr const char* kCx4900 = " 낱장 출력(CX4900 프린터 사용)";
constexpr const char* kHp8500 = " 낱장 출력(HP 8500A 프린터 사용)";

const SheetPrintingKind kKGS090{"KGS090", kKinds, kKindLabel, kCx4900, false,
                                "SEASON_TICKET_PRINT_ALL", "SEASON_TICKET_PRINT_HALF", UrlForm::Standard};
// The box starts checked here, so the first search opens the HALF report unless the user clears
// it.
const SheetPrintingKind kKGS091{"KGS091", kFamilyKinds, "권종 구분:", kCx4900,
                                true, "SEASON_TICKET_PRINT_ALL_FAMILY", "SEASON_TICKET_PRINT_HALF_FAMILY", UrlForm::Standard};
const SheetPrintingKind kKGS096{"KGS096", kKinds, kKindLabel, kHp8500, false,
                                "SEASON_TICKET_PRINT_ALL(MEM2011)", "SEASON_TICKET_PRINT_HALF(MEM2011)", UrlForm::SecondServer};
// The empty caption hides the checkbox and keeps the search on the ALL report, so the empty
// single-sheet name is not used.
const SheetPrintingKind kKGS097{"KGS097", kKinds, kKindLabel, "", false,
                                "SEASON_TICKET_PRINT_ALL(NOMEM2011)", "", UrlForm::SecondServer};
const SheetPrintingKind kKGS098{"KGS098", kKinds, kKindLabel, kHp8500, false,
                                "SEASON_TICKET_PRINT_ALL(2011)", "SEASON_TICKET_PRINT_HALF(2011)", UrlForm::Standard};
// Has the same settings as KGS098; only the program id, and with it the form name and title,
// differs.
const SheetPrintingKind kKGS198{"KGS198", kKinds, kKindLabel, kHp8500, false,
                                "SEASON_TICKET_PRINT_ALL(2011)", "SEASON_TICKET_PRINT_HALF(2011)", UrlForm::Standard};
const SheetPrintingKind kKGS100{"KGS100", kOneSheetKinds, kKindLabel, "", false,
                                "SEASON_TICKET_PRINT_ONE(2012)", "", UrlForm::Standard};

}  // namespace

// Keeps a reference to the kind, as KindCode and the search read it long after construction. The
// form name also serves as the window title, "frmKGS090" for instance.
TSheetPrinting::TSheetPrinting(const SheetPrintingKind& k, QWidget* parent) : TfrmZZS010(parent), kind(k) {
  const QString formName = QStringLiteral("frm") + QString::fromLatin1(kind.programId);
  setObjectName(formName);
  setWindowTitle(formName);
  bbtPrint->hide();
  bbtPreview->hide();

  // Creates a text box and adds it to the search line at once, so the order of the calls below is
  // the order on the screen.
  auto field = [this](const char* name, int length, int width) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    box->setFixedWidth(width);
    AddSearchControl(box);
    return box;
  };
  AddSearchControl(new QLabel(QString::fromUtf8(kind.kindLabel)));
  cbbNormalAgreeYN = new QComboBox;
  cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  cbbNormalAgreeYN->setEditable(true);  // a kind may be typed in
  // Typed text is not added to the list, which therefore keeps exactly the rows of the kind table.
  cbbNormalAgreeYN->setInsertPolicy(QComboBox::NoInsert);
  cbbNormalAgreeYN->setFixedWidth(130);
  for (const KindItem& item : kind.kinds) cbbNormalAgreeYN->addItem(QString::fromUtf8(item.item));
  cbbNormalAgreeYN->setCurrentIndex(0);
  AddSearchControl(cbbNormalAgreeYN);
  AddSearchControl(new QLabel(QStringLiteral("시즌권번호:")));
  edtTicket_B = field("edtTicket_B", 10, 84);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  edtTicket_E = field("edtTicket_E", 10, 84);
  AddSearchControl(new QLabel(QStringLiteral("접수/발송방법:")));
  edtGUBUN = field("edtGUBUN", 2, 30);
  sbt_card_company_code = new QToolButton;
  sbt_card_company_code->setObjectName(QStringLiteral("sbt_card_company_code"));
  sbt_card_company_code->setText(QStringLiteral("..."));
  sbt_card_company_code->setFixedSize(22, 22);
  AddSearchControl(sbt_card_company_code);
  wlbNAME = new QLabel;
  wlbNAME->setObjectName(QStringLiteral("wlbNAME"));
  wlbNAME->setFrameShape(QFrame::Panel);
  wlbNAME->setFrameShadow(QFrame::Sunken);
  wlbNAME->setFixedSize(90, 22);
  AddSearchControl(wlbNAME);
  ChkBox = new QCheckBox(QString::fromUtf8(kind.singleSheetCaption));
  ChkBox->setObjectName(QStringLiteral("ChkBox"));
  ChkBox->setChecked(kind.singleSheetChecked);
  AddSearchControl(ChkBox);
  // The box is created even for kinds without a single-sheet option and only hidden, so the search
  // can read it without a null test.
  ChkBox->setVisible(*kind.singleSheetCaption != '\0');
  BindEdits(panSearch);
  BindClick(sbt_card_company_code, &TSheetPrinting::sbt_card_company_codeClick);
  Rdviewer401 = PlaceReportViewer(panMain);
}

// Finds the code by comparing the whole text of the box with the items. Text that matches none,
// such as a bare "2", gives the first kind's code: "1" in the common table, "10" in the one-sheet
// table and "11" in the family table.
QString TSheetPrinting::KindCode() const {
  const QString typed = cbbNormalAgreeYN->currentText();
  for (const KindItem& item : kind.kinds)
    if (QString::fromUtf8(item.item) == typed) return QString::fromLatin1(item.code);
  return QString::fromLatin1(kind.kinds.front().code);
}

// Nothing is checked: empty values go out as "[]" and the server decides what they give.
void TSheetPrinting::bbtSearchClick() {
  TfrmZZS010::bbtSearchClick();
  // The report receives its values by position: kind code, first ticket number, last ticket
  // number, reception or dispatch code.
  const ReportOptions options({KindCode(), edtTicket_B->text(), edtTicket_E->text(), edtGUBUN->text()});
  // The caption is tested as well as the box, so a kind without the option uses its main report
  // whatever state the hidden box has.
  const bool singleSheet = *kind.singleSheetCaption != '\0' && ChkBox->isChecked();
  OpenServerReport(Rdviewer401, QString::fromUtf8(singleSheet ? kind.singleSheetReport : kind.report), options, kind.form);
  // The cursor returns to the first ticket number, ready for the next range.
  edtTicket_B->setFocus();
}

// The help starts from the code already in the box and hands back code and name through its
// arguments. When it returns false, the method leaves before writing, so both fields keep their
// contents.
void TSheetPrinting::sbt_card_company_codeClick() {
  QString code = edtGUBUN->text();
  QString name;
  if (!ShowCommonCodeHelp(QStringLiteral("K0009"), code, name)) return;
  edtGUBUN->setText(code);
  wlbNAME->setText(name);
}

// Each subclass only supplies its kind; all behaviour is in TSheetPrinting.
TfrmKGS090::TfrmKGS090(QWidget* parent) : TSheetPrinting(kKGS090, parent) {}
TfrmKGS091::TfrmKGS091(QWidget* parent) : TSheetPrinting(kKGS091, parent) {}
TfrmKGS096::TfrmKGS096(QWidget* parent) : TSheetPrinting(kKGS096, parent) {}
TfrmKGS097::TfrmKGS097(QWidget* parent) : TSheetPrinting(kKGS097, parent) {}
TfrmKGS098::TfrmKGS098(QWidget* parent) : TSheetPrinting(kKGS098, parent) {}
TfrmKGS198::TfrmKGS198(QWidget* parent) : TSheetPrinting(kKGS198, parent) {}
TfrmKGS100::TfrmKGS100(QWidget* parent) : TSheetPrinting(kKGS100, parent) {}
