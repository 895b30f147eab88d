// The earlier registration screens: the form, the search with its three kinds, the year
// buttons, the cancel and the print of the reception sheet.
#include "seasonticket/earlier/registrationfamily.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <stdexcept>

#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/db/sqlquery.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/numbering.h"
#include "shell/handlerguard.h"
#include "shell/inipaths.h"
#include "shell/middlescroll.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using earlier::SearchKind;
using earlier::Variant;

namespace {

// The select list of the search. The grid shows field n in column n; KGI170 adds the
// equipment as a last, hidden field. Personal fields come as stored and are read in clear by
// the grid for the rows shown (AddGridColumns); the short form keeps the number's first seven.
const QString kSelectBody = QStringLiteral(R"(
  SELECT A1.ACCEPT_NO, A1.USE_YN, A1.GROUP_NO, A1.ACCEPT_DATE, A1.MEMBER_NO, A1.APPLICANT_NAME, A1.ID_NO,
         A1.TEL_NO, A1.EMAIL, A1.ZIP_CODE, A1.ADDRESS1, A1.ADDRESS2,
         A1.DAESO_GUBUN, A1.CHASU, A1.MEM_GUBUN, A1.RATE_GUBUN, A1.ISSUE_GUBUN, A1.APP_GUBUN, A1.ACCEPT_GUBUN,
         A1.SEASON_UNIT_AMT, A1.SALE_QTY, A1.SEASON_SALE_AMT, A1.SEASON_TICKET_NO, A1.CONFIRM_DATE, A1.YEAR_CHASU,
         A1.D_NAME, A1.REMARKS, A1.ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A1.MEMBER_NO) AS MEM_NAME,
         CASE WHEN A1.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A1.SEX, A1.INTERNET_YN, A1.AFRESERVENO,
         B1.PAY_CODE, B1.PAY_SEQ, B1.SALE_YN, A1.NOTICE2, A1.PRINT_YN, A1.RF_NUMBER)");
// Starts with a comma because kSelectBody ends without one. EQUIPMENT and TAX_GUBUN both sit at
// index 39 in the Column enum, so a variant may switch on the equipment or the cash receipt, not
// both.
const QString kEquipment = QStringLiteral(", A1.EQUIPMENT");
// The staff tickets' lines carry a cash receipt (the number protected).
const QString kCashReceipt =
    QStringLiteral(", B1.TAX_GUBUN, B1.TAX_PHONE, B1.TAX_COM_GUBUN, B1.TAX_PRINT_YN");
// The join also ties USE_YN to SALE_YN, so a reception appears only with the sale lines in its own
// state, and one without such a line is not found at all. A reception with two matching lines
// gives two rows.
const QString kFrom = QStringLiteral(R"(
    FROM {MASTER} A1
    JOIN {LINES} B1 ON A1.SEASON_YEAR = B1.SEASON_YEAR AND A1.ACCEPT_NO = B1.ACCEPT_NO AND A1.USE_YN = B1.SALE_YN
   WHERE A1.SEASON_YEAR = :SEASON)");
// Left out for variants with listsClosedByCancel, which therefore also find receptions in state
// 'D'.
const QString kNotCancelled = QStringLiteral(" AND A1.USE_YN <> 'D'");
// Each condition has its own parameter name, and bbtSearchClick must bind exactly that name. This
// one and kByApplicant test the same column but take APP_NAME and APPLICANT_NAME.
const QString kByName = QStringLiteral(" AND A1.APPLICANT_NAME LIKE :APP_NAME");
const QString kByTicketPart = QStringLiteral(" AND A1.SEASON_TICKET_NO LIKE :ASEASON_TICKET_NO");
const QString kByApplicant = QStringLiteral(" AND A1.APPLICANT_NAME LIKE :APPLICANT_NAME");
const QString kByTicket = QStringLiteral(" AND A1.SEASON_TICKET_NO = :SEASON_TICKET_NO");
// Two sale lines of one reception and state come in the order they were paid.
const QString kOrder = QStringLiteral(" ORDER BY A1.ACCEPT_NO ASC, A1.USE_YN ASC, B1.PAY_SEQ ASC");

// NamePart and TicketPart serve the screens with one search field; Applicant and Ticket serve the
// two kinds of the combo box. Only Ticket compares for equality, the others use LIKE.
enum class Condition { NamePart, TicketPart, Applicant, Ticket };

// The search statement of a variant: constant pieces only; every value is bound.
QString searchSql(const Variant& v, Condition condition) {
  // The optional fields go between the fixed list and the FROM part, so the fixed fields keep
  // their indexes 0 to 38 in each variant.
  QString sql = kSelectBody;
  if (v.equipment) sql += kEquipment;
  if (v.cashReceipt) sql += kCashReceipt;
  // OnTables puts the table pair of the variant into the {MASTER} and {LINES} places of kFrom; the
  // conditions added afterwards rely on the aliases A1 and B1 only.
  sql += changecode::OnTables(kFrom, v.tables == earlier::TablePair::StaffTickets ? changecode::TablePair::StaffTickets
                                                                                  : changecode::TablePair::Receptions);
  if (!v.listsClosedByCancel) sql += kNotCancelled;
  switch (condition) {
    case Condition::NamePart: sql += kByName; break;
    case Condition::TicketPart: sql += kByTicketPart; break;
    case Condition::Applicant: sql += kByApplicant; break;
    case Condition::Ticket: sql += kByTicket; break;
  }
  return sql + kOrder;
}

// The grid: field, title, width in bytes (16 unless the form gives one), and how it shows.
enum class Show { Centred, Left, Right, Amount, Hidden };
// One grid column. The byte width serves twice in AddGridColumns: as the column's maximum length
// and as the base of its width in pixels.
struct Col {
  const char *field, *title;
  int bytes;
  Show show;
};
// The order must match both kSelectBody and the Column enum of the header: RF_NUMBER is the 39th
// entry, index 38, which is colRfNumber. A field added in the middle has to be added at the same
// place in all three.
const Col kColumns[] = {
    {"ACCEPT_NO", "접수번호", 16, Show::Centred},        {"USE_YN", "접수사용여부", 16, Show::Centred},
    {"GROUP_NO", "그룹번호", 16, Show::Hidden},          {"ACCEPT_DATE", "접수일자", 16, Show::Centred},
    {"MEMBER_NO", "회원번호", 16, Show::Centred},        {"APPLICANT_NAME", "신청자명", 16, Show::Centred},
    {"ID_NO", "주민번호", 16, Show::Centred},            {"TEL_NO", "전화번호", 16, Show::Centred},
    {"EMAIL", "이메일", 30, Show::Centred},              {"ZIP_CODE", "우편번호", 16, Show::Centred},
    {"ADDRESS1", "주소1", 60, Show::Left},               {"ADDRESS2", "주소2", 60, Show::Left},
    {"DAESO_GUBUN", "대소구분", 16, Show::Centred},      {"CHASU", "차수", 16, Show::Centred},
    {"MEM_GUBUN", "회원구분", 16, Show::Centred},        {"RATE_GUBUN", "권종구분", 16, Show::Centred},
    {"ISSUE_GUBUN", "발권종류", 16, Show::Centred},      {"APP_GUBUN", "변경구분", 16, Show::Centred},
    {"ACCEPT_GUBUN", "접수방법", 16, Show::Centred},     {"SEASON_UNIT_AMT", "단가금액", 16, Show::Amount},
    {"SALE_QTY", "수량", 16, Show::Right},               {"SEASON_SALE_AMT", "시즌권금액", 16, Show::Amount},
    {"SEASON_TICKET_NO", "시즌권번호", 16, Show::Centred}, {"CONFIRM_DATE", "입금일자", 16, Show::Centred},
    {"YEAR_CHASU", "연속구매", 16, Show::Centred},       {"D_NAME", "동호회명", 16, Show::Left},
    {"REMARKS", "참고사항", 100, Show::Left},            {"ORG_ACCEPT_NO", "원접수번호", 16, Show::Centred},
    {"MEM_NAME", "회원명", 16, Show::Left},              {"PICTURE", "Pic", 16, Show::Centred},
    {"SEX", "성별", 16, Show::Centred},                  {"INTERNET_YN", "인터넷접수여부", 16, Show::Centred},
    {"AFRESERVENO", "인터넷접수번호", 16, Show::Centred}, {"PAY_CODE", "계정코드", 16, Show::Centred},
    {"PAY_SEQ", "접수번호순번", 16, Show::Centred},      {"SALE_YN", "입금사용여부", 16, Show::Centred},
    {"NOTICE2", "영업참고사항", 100, Show::Left},        {"PRINT_YN", "프린터출력", 16, Show::Centred},
    {"RF_NUMBER", "RF_NUMBER", 16, Show::Centred}};
// Appended after the 39 fixed columns, so these take the indexes 39 to 42 of colTaxGubun to
// colTaxPrintYn, in the order of kCashReceipt.
const Col kCashReceiptColumns[] = {{"TAX_GUBUN", "현금영수증 구분", 16, Show::Left},
                                   {"TAX_PHONE", "현금영수증 번호", 16, Show::Left},
                                   {"TAX_COM_GUBUN", "사업자 구분", 16, Show::Left},
                                   {"TAX_PRINT_YN", "출력 여부", 16, Show::Left}};

}  // namespace

// The form keeps a reference to the variant, not a copy, so the variant must outlive the form. The
// controls are built first because the bindings further down take their pointers.
RegistrationFamilyForm::RegistrationFamilyForm(const Variant& variant, QWidget* parent)
    : TfrmZZI090(parent), variant_(variant) {
  setObjectName(variant.formName);
  BuildSearchPanel();
  BuildButtons();
  rgrGrid->setFixedHeight(150);
  panEntry->Build(RegistrationPanel::Layout::Modification);
  panel1Layout()->addWidget(panEntry, 1);
  ScrollMiddle(this, panMain);
  rgrGrid->setEditable(false);  // the grid only shows what the search found
  AddGridColumns();
  AdaptEntryPanel();
  SetApplicantRules();

  // From here on the controls must exist, which is why the bindings come after the panels, the
  // buttons and AdaptEntryPanel.
  BindClick(btnMinus, &RegistrationFamilyForm::btnMinusClick);
  BindClick(btnPlus, &RegistrationFamilyForm::btnPlusClick);
  BindClick(sbtSelectGubun, &RegistrationFamilyForm::sbtSelectGubunClick);
  BindClick(bbtPrint, &RegistrationFamilyForm::bbtPrintClick);
  BindClick(bbtipgum, &RegistrationFamilyForm::bbtipgumClick);
  BindClick(bbtipgum1, &RegistrationFamilyForm::bbtipgum1Click);
  BindClick(panEntry->bbtAccept, &RegistrationFamilyForm::bbtSaveClick);
  BindClick(panEntry->bbtRate, &RegistrationFamilyForm::bbtRateClick);
  // The panel's pickers run through Handle like the other actions of the form, so what they throw
  // is dealt with in the same place.
  panEntry->BindPickers([this](const std::function<void()>& pick) { Handle(pick); });
  BindClick(panEntry->sbtMemberNo, &RegistrationFamilyForm::sbtMemberNoClick);
  BindClick(panEntry->bbt_Photo_Reg, &RegistrationFamilyForm::bbt_Photo_RegClick);
  BindKeys(edt_AppName);
  // Binds the exit and key handling to the panel's inputs except edt_daeso, edt_sex and the
  // multi-line fields. An input added to ModificationInputs is bound here without further work.
  for (QWidget* input : panEntry->ModificationInputs())
    if (input != panEntry->edt_daeso && input != panEntry->edt_sex && !qobject_cast<QPlainTextEdit*>(input))
      BindEdit(input);
  panEntry->ConnectChanges([this](QWidget* field) { FieldChanged(field); });
  // Moving to another row shows its reception. Row changes while the search fills the grid are
  // ignored, since bbtSearchClick decides afterwards whether a record is shown; a row of -1 means
  // there is none to show.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

RegistrationFamilyForm::~RegistrationFamilyForm() = default;

// Controls are added in the order they stand in the search bar. Those a variant does not show are
// mostly created and hidden, so other methods can use their pointers without a check;
// cbbNormalAgreeYN is the exception.
void RegistrationFamilyForm::BuildSearchPanel() {
  using formparts::edit;
  AddSearchControl(new QLabel(variant_.yearCaption));
  medYear = formparts::maskEdit(QStringLiteral("medYear"), QStringLiteral("!9999;0;"), 50, nullptr);
  AddSearchControl(medYear);
  btnMinus = NewButton(QStringLiteral("btnMinus"), QStringLiteral("-"));
  btnPlus = NewButton(QStringLiteral("btnPlus"), QStringLiteral("+"));
  for (QPushButton* b : {btnMinus, btnPlus}) {
    b->setFixedSize(24, 23);
    AddSearchControl(b);
    // Hidden rather than left out, so btnMinus and btnPlus are valid pointers for the bindings in
    // the constructor.
    b->setVisible(variant_.yearButtons);
  }
  auto* selectCaption = new QLabel(QStringLiteral(" 등록수정"));
  AddSearchControl(selectCaption);
  edtSelect = edit(QStringLiteral("edtSelect"), 1, 30, nullptr);
  AddSearchControl(edtSelect);
  sbtSelectGubun = formparts::picker(QStringLiteral("sbtSelectGubun"), nullptr);
  AddSearchControl(sbtSelectGubun);
  wlbSelectName = formparts::valueLabel(QStringLiteral("wlbSelectName"), 100, nullptr);
  AddSearchControl(wlbSelectName);
  // Hiding the change code does not take it out of use: FormCreate still sets edtSelect to "10",
  // and bbtSearchClick still refuses an empty one on the screens with a single search field.
  if (!variant_.changeCodeShown)
    for (QWidget* w : std::initializer_list<QWidget*>{selectCaption, edtSelect, sbtSelectGubun, wlbSelectName})
      w->hide();
  // Only this search kind creates the combo box. Elsewhere cbbNormalAgreeYN stays null, so code
  // must test variant_.search before touching it.
  if (variant_.search == SearchKind::ApplicantOrTicket) {
    AddSearchControl(new QLabel(QStringLiteral("구 분 :")));
    cbbNormalAgreeYN = new QComboBox;
    cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
    // Being editable, the combo can hold a text that is neither entry. bbtSearchClick compares the
    // whole text, so the captions added below must stay equal to those it tests.
    cbbNormalAgreeYN->setEditable(true);
    cbbNormalAgreeYN->addItems({QStringLiteral("10. 신청자"), QStringLiteral("20. 시즌권")});
    cbbNormalAgreeYN->setCurrentIndex(0);
    AddSearchControl(cbbNormalAgreeYN);
  }
  if (!variant_.searchCaption.isEmpty()) AddSearchControl(new QLabel(variant_.searchCaption));
  edt_AppName = edit(QStringLiteral("edt_AppName"), 20, 120, nullptr);
  AddSearchControl(edt_AppName);
  bbtSearch->setText(QStringLiteral("Search(F3)"));
}

// Sets the captions and then hides what the variant does not use. The buttons all exist on each
// screen, so their bindings and pointers hold whether or not they are visible.
void RegistrationFamilyForm::BuildButtons() {
  bbtNewReg = NewButton(QStringLiteral("bbtNewReg"), QStringLiteral("신규등록"));
  bbtipgum = NewButton(QStringLiteral("bbtipgum"), QStringLiteral("등록수정"));
  bbtPrint = NewButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
  bbtPreview = NewButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
  for (QPushButton* b : {bbtNewReg, bbtipgum, bbtPrint, bbtPreview}) AddButton(b);
  bbtCancel->setText(QStringLiteral("Cancel(F8)"));
  bbtClose->setText(QStringLiteral("Close(F12)"));
  bbtAdd->setText(QStringLiteral("New(F4)"));
  bbtSave->setText(QStringLiteral("Save(F2)"));
  bbtDelete->setText(QStringLiteral("Delete(F9)"));
  QList<QWidget*> hidden = {bbtNewReg, bbtPreview};
  if (!variant_.printShown) hidden << bbtPrint;
  // The modification bar works with bbtipgum and hides save and delete; the other bar keeps those
  // and hides bbtipgum.
  if (variant_.buttons == earlier::ButtonBar::Modification) {
    hidden << bbtDelete << bbtSave;
    if (!variant_.addButtonShown) hidden << bbtAdd;
  }
  else
    hidden << bbtipgum;
  for (QWidget* w : hidden) w->hide();
  // "New(F4)" and "Delete(F9)" are captions only: these screens bind no F4, F9 or F11.
  popHotkeyAdd->setShortcut(QKeySequence());
  popHotkeyDelete->setShortcut(QKeySequence());

  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Hidden);  // prints only
}

// Builds the columns in index order: the fixed ones, then the cash receipt or the equipment. The
// protection of the personal fields is set last and names them by field, not by index.
void RegistrationFamilyForm::AddGridColumns() {
  using zelu::grid::DataType;
  QList<Col> columns(std::begin(kColumns), std::end(kColumns));
  if (variant_.cashReceipt) columns.append(QList<Col>(std::begin(kCashReceiptColumns), std::end(kCashReceiptColumns)));
  for (const Col& c : columns) {
    // The applicant's name takes its length from the variant, so the 16 in kColumns does not count
    // for that column.
    const int bytes = QLatin1String(c.field) == QLatin1String("APPLICANT_NAME") ? variant_.applicantNameBytes : c.bytes;
    // Seven pixels per byte, held between 36 and 260: 16 bytes give 112, 30 give 210, while 60
    // would give 420 and is cut to 260.
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title),
                                      std::clamp(bytes * 7, 36, 260));
    column.setMaxLength(bytes);
    switch (c.show) {
      case Show::Centred: column.setAlignment(Qt::AlignCenter); break;
      case Show::Left: column.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
      case Show::Right: column.setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
      case Show::Amount:
        // The value stays a whole number and only its display is grouped: 150000 shows as 150,000.
        column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
      // A hidden column still takes its place, so GROUP_NO keeps index 2 and the columns after it
      // do not shift.
      case Show::Hidden: column.setVisible(false); break;
    }
  }
  // Added after the loop so that it lands at index 39, right behind RF_NUMBER.
  if (variant_.equipment) rgrGrid->addColumn(QStringLiteral("EQUIPMENT"), QStringLiteral("장비"), 30).setVisible(false);
  // ID_NO has to stay first in this list, because the short form below reads it as clear[0].
  QStringList personal{QStringLiteral("ID_NO"), QStringLiteral("TEL_NO"), QStringLiteral("EMAIL"),
                       QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2")};
  if (variant_.cashReceipt) personal << QStringLiteral("TAX_PHONE");
  std::vector<zelu::grid::Dataset::Protection::Derived> derived;
  // The short form is cut from the clear text, not from the stored one: "1234567890123" shows as
  // "1234567". Cutting the stored form first would leave nothing that can be read back.
  if (variant_.idNoFirstSeven)
    derived.push_back({QStringLiteral("ID_NO"), [](const QStringList& clear) { return clear[0].left(7); }});
  ShowPersonalInClear(*rgrGrid->dataset(), personal, std::move(derived));
}

// ---------------------------------------------------------------- creation and show

void RegistrationFamilyForm::FormCreate() {
  // The base sets up the form first; the lines after it then put the change code at "10" and
  // choose which panel controls start visible, bbtipgum1 staying hidden.
  TfrmZZI090::FormCreate();
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  bbtipgum1->hide();
  panEntry->Label31->show();
  panEntry->Label41->hide();
}

void RegistrationFamilyForm::FormShow() {
  TfrmZZI090::FormShow();
  // The year is chosen in this order: a fixed year of the variant, then the previous season, then
  // the current season. It is set again each time the form is shown, so a year typed earlier is
  // replaced.
  if (!variant_.fixedYear.isEmpty())
    medYear->setText(FixedYear());
  else
    medYear->setText(variant_.season == earlier::SeasonSource::Previous ? GetPrevSeasonYear() : GetSeasonYear());
  // A fixed or previous season cannot be typed over; bbtCancelClick applies the same lock again.
  medYear->setEnabled(YearEditable());
}

// The variant's year is the fallback at each stage: without a key the settings file is not read,
// and a missing or blank setting gives the variant's year too. The file is read at each call, so a
// changed setting counts from the next show.
QString RegistrationFamilyForm::FixedYear() const {
  if (variant_.fixedYearKey.isEmpty()) return variant_.fixedYear;
  const QString year = zelu::IniFile(ProgramIniPath())
                           .readString(QStringLiteral("CONFIG"), variant_.fixedYearKey, variant_.fixedYear)
                           .trimmed();
  return year.isEmpty() ? variant_.fixedYear : year;
}

// Looks at the variant's own year, not at the setting: a variant with a key but an empty fixedYear
// would be editable, and FormShow would not call FixedYear for it.
bool RegistrationFamilyForm::YearEditable() const {
  return variant_.fixedYear.isEmpty() && variant_.season != earlier::SeasonSource::Previous;
}

// ---------------------------------------------------------------- year buttons

void RegistrationFamilyForm::btnMinusClick() { StepYear(-1); }
void RegistrationFamilyForm::btnPlusClick() { StepYear(1); }

// Works on the first four characters: "2024" stepped by 1 becomes "2025". An empty field starts
// from today's year, so one click on plus gives next year.
void RegistrationFamilyForm::StepYear(int by) {
  QString text = medYear->Text().trimmed();
  if (text.isEmpty()) text = GetTodayText();  // today's calendar year, not the season's
  // The field's mask keeps digits only, so a year typed half ("215") stays a number: a year
  // of fewer than four digits is refused as not a number rather than stepped to "0216".
  bool number = text.size() >= 4;
  // toInt writes its success back into number, so the check below covers both a short text and one
  // that is not made of digits.
  const int year = number ? text.left(4).toInt(&number) : 0;
  // Thrown before medYear is touched, so a refused year stays in the field as typed.
  if (!number) throw std::runtime_error(NotANumberText(text.left(4)).toStdString());
  // Padded with zeros to four digits, so that the result passes the length check on the next
  // click.
  medYear->setText(QStringLiteral("%1").arg(year + by, 4, 10, QLatin1Char('0')));
}

// ---------------------------------------------------------------- search

void RegistrationFamilyForm::bbtSearchClick() {
  const QString text = SearchText();
  // Counted in CP949 bytes, where a Hangul syllable takes two and a Latin letter or digit one:
  // "가나" and "abcd" both count as 4.
  const int bytes = zelu::cp949::byteLength(text);
  // An empty text does not become "%%", which would match each reception with a name or ticket
  // number in the season.
  const QString pattern = text.isEmpty() ? QString() : QStringLiteral("%") + text + QStringLiteral("%");
  // Decided before the search but used after it: with rows found, a text of at least
  // showRecordMinBytes shows the current row, a shorter one starts a new registration.
  bool showRecord = bytes >= variant_.showRecordMinBytes;
  if (variant_.search == SearchKind::ApplicantOrTicket) {
    // The kind's check refuses a short text before the search; a refusal in search mode
    // leaves the screen there with the text as typed.
    const auto refuse = [this](const QString& message) {
      // The message comes first, then the cancel that empties the entry panel and sets the change
      // code back to "10". The focus is set last, so the cancel cannot move it away again.
      ShowErrorMessage(message);
      Handle([this] { bbtCancelClick(); });
      edt_AppName->setFocus(Qt::OtherFocusReason);
    };
    const QString kind = cbbNormalAgreeYN->currentText();
    if (kind == QStringLiteral("10. 신청자")) {
      // The statement is prepared before the length check, so after a refusal qryQuery already
      // holds this search with an empty value, and that is what an unknown kind would then run.
      qryQuery.prepare(searchSql(variant_, Condition::Applicant));
      qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
      // Four bytes are two Hangul syllables: "가" counts 2 and is refused, "가나" counts 4 and is
      // searched.
      if (bytes < 4) {
        qryQuery.bind(QStringLiteral("APPLICANT_NAME"), QString());
        return refuse(QStringLiteral("신청자명을 확인하세요."));
      }
      qryQuery.bind(QStringLiteral("APPLICANT_NAME"), pattern);
    } else if (kind == QStringLiteral("20. 시즌권")) {
      qryQuery.prepare(searchSql(variant_, Condition::Ticket));
      qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
      // The ticket condition compares for equality, so a part of a number could not match; exactly
      // ten characters are required, blanks included, as the text is not trimmed.
      if (text.size() != 10) {
        qryQuery.bind(QStringLiteral("SEASON_TICKET_NO"), QString());
        return refuse(QStringLiteral("시즌권 번호 10자리를 확인하세요."));
      }
      qryQuery.bind(QStringLiteral("SEASON_TICKET_NO"), text);
      // A number no reception of the season has.
      zelu::db::SqlQuery probe(FormConnection());
      // Runs the same statement on its own query first, so the grid and qryQuery stay untouched if
      // the number is unknown. It uses the variant's conditions too: where 'D' is left out, a
      // ticket whose only reception is cancelled counts as not found.
      probe.run(searchSql(variant_, Condition::Ticket),
                {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("SEASON_TICKET_NO"), text}});
      const QString firstAcceptNo = probe.next() ? probe.str(QStringLiteral("ACCEPT_NO")) : QString();
      probe.close();
      // No row leaves the text empty, with size 0, and is refused; a reception number that is not
      // five characters long is refused in the same way.
      if (firstAcceptNo.size() != 5) return refuse(QStringLiteral("시즌권 번호를 찾을수가 없습니다."));
    }
    // Any other kind typed into the combo runs the previous search again.
  } else {
    // bbtNewRegClick empties edtSelect, and bbtCancelClick sets it to "10" again. The focus moves
    // there only if the field is shown and enabled, as some variants hide it.
    if (edtSelect->text().isEmpty()) {
      ShowInfoMessage(QStringLiteral("필수입력항목인 등록수정 항목이 등록되지 않았습니다."));
      if (edtSelect->isVisible() && edtSelect->isEnabled()) edtSelect->setFocus(Qt::OtherFocusReason);
      return;
    }
    // One flag picks both the condition and the parameter name, so the two cannot drift apart.
    const bool byTicket = variant_.search == SearchKind::TicketNumber;
    qryQuery.prepare(searchSql(variant_, byTicket ? Condition::TicketPart : Condition::NamePart));
    qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
    qryQuery.bind(byTicket ? QStringLiteral("ASEASON_TICKET_NO") : QStringLiteral("APP_NAME"), pattern);
  }
  {
    // Keeps rowChanged from showing records while the rows come in. The inner block ends the guard
    // before the decision below, and the rollback also resets it if the search throws.
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  // Without a row neither a record nor a new registration follows, and the entry panel keeps what
  // it showed.
  if (rgrGrid->rowCount() == 0) return;
  // Called directly because the row change during the fill was ignored; without this the first
  // record would not appear until the clerk moved to another row.
  if (showRecord)
    rgrGridRowChange();
  else
    bbtNewRegClick();
}

// Enter starts the search through the button, so a disabled button also blocks the key. The key is
// replaced by a null character so that it is not handled further, even when the text is empty and
// no search runs.
void RegistrationFamilyForm::edt_AppNameKeyPress(QChar& key) {
  if (key != QLatin1Char('\r')) return;
  key = QChar();
  if (!edt_AppName->text().isEmpty()) bbtSearch->click();
}

// Only the screens with the combo box move the focus to the search button. The key itself is left
// as it is.
void RegistrationFamilyForm::edt_AppNameKeyDown(int& key) {
  if (variant_.search == SearchKind::ApplicantOrTicket && (key == Qt::Key_Return || key == Qt::Key_Enter))
    bbtSearch->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- new registration, cancel

void RegistrationFamilyForm::bbtNewRegClick() {
  // The found rows go first, so bbtPrintClick has no state of an earlier reception to send with
  // the new one.
  rgrGrid->clearRows();
  for (QWidget* field : std::initializer_list<QWidget*>{edtSelect, wlbSelectName, edt_AppName})
    panEntry->SetText(field, QString());
  // Must come before the defaults are set, as it would wipe them again.
  ClearEntryPanel();
  panEntry->NewRegistrationDefaults({.freeAndAcceptKinds = false, .memberKindWithoutMemberNo = true});
}

void RegistrationFamilyForm::ClearEntryPanel() {
  // Everything of the reception shown before goes, its cash receipt too: a new registration
  // or an empty panel shows no other holder's number.
  RegistrationPanel* p = panEntry;
  p->ClearFields();
  // The two cash receipt name labels are emptied here in addition to ClearFields. A new control
  // that shows data of a reception has to be emptied in this method as well.
  p->wlbTaxGubunName->clear();
  p->wlbTaxComGubunName->clear();
  // Null on the screens that do not have this field, hence the check.
  if (edtSeason_no) edtSeason_no->clear();
  // The button cancels the shown reception, so it goes away together with the record.
  bbtipgum1->hide();
}

// The base leaves its mode first, then the panel is emptied and the change code returns to the
// values FormCreate gave it. The search text is not touched here, which bbtSearchClick relies on
// when it refuses a text.
void RegistrationFamilyForm::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  ClearEntryPanel();
  edtSelect->setText(QStringLiteral("10"));
  wlbSelectName->setText(QStringLiteral("등록수정"));
  // Only locks and never unlocks: an editable year keeps the state the base cancel gave it.
  if (!YearEditable()) medYear->setEnabled(false);
}

// ---------------------------------------------------------------- fee check and confirm

// Both check the season the screen shows for a duplicate; the price is the current season's.
void RegistrationFamilyForm::bbtRateClick() { panEntry->CheckFee(medYear->Text()); }

// The reception confirm, also F2 where the save button is hidden; the base's grid save never
// runs on these screens, and nothing is written.
void RegistrationFamilyForm::bbtSaveClick() { panEntry->CheckReception(medYear->Text()); }

// ---------------------------------------------------------------- numbering and print

QString RegistrationFamilyForm::NextAcceptNo() const {
  return seasonticket::PeekNextAcceptNo(FormConnection(), medYear->Text(), panEntry->medAcceptDate->Text());
}

void RegistrationFamilyForm::bbtPrintClick() {
  // The reception sheet: season, reception number and name, then the state with no blank
  // before it (empty when the grid has no row).
  const int row = rgrGrid->currentRow();
  // Both checks are needed: an empty grid or no current row gives an empty state, and cell is not
  // asked for a row that is not there.
  const QString state = rgrGrid->rowCount() > 0 && row >= 0 ? rgrGrid->cell(row, colUseYn) : QString();
  using namespace zelu::report;
  // The report takes its values by position, so the order of the add calls is part of the contract
  // with the KGS161 template. Number and name come from the entry panel, the state from the grid
  // row.
  const ReportOptions options = ReportOptions()
                                    .add(medYear->Text())
                                    .add(panEntry->edt_AcceptNo->text())
                                    .add(panEntry->edtAcceptName->text())
                                    .add(state, QString())
                                    .wait();
  const ServerReportRequest request =
      ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("KGS161"), options);
  // A request that could not be built is reported with its own error text, and the viewer is not
  // called.
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Print(request);
}
