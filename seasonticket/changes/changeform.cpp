// Search, row load and cancel of the change screens.
#include "seasonticket/changes/changeform.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/numbering.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {

// One grid column. CellOf reads cells by position, so the order of the table below has to agree
// with the col constants: a column inserted in the middle shifts all those after it.
struct ColumnDef {
  const char* field;
  const char* title;
  int width;
};
// The statement's columns in order; the amounts are numbers.
const ColumnDef kColumns[] = {
    {"ACCEPT_NO", "접수번호", 60},        {"USE_YN", "사용여부", 60},         {"GROUP_NO", "그룹번호", 60},
    {"ACCEPT_DATE", "접수일자", 70},      {"MEMBER_NO", "회원번호", 80},      {"APPLICANT_NAME", "신청자명", 70},
    {"ID_NO", "주민번호", 70},            {"TEL_NO", "전화번호", 90},         {"EMAIL", "이메일", 100},
    {"ZIP_CODE", "우편번호", 60},         {"ADDRESS1", "주소1", 120},         {"ADDRESS2", "주소2", 120},
    {"CHASU", "차수", 40},                {"MEM_GUBUN", "회원구분", 50},      {"RATE_GUBUN", "권종구분", 50},
    {"DAESO_GUBUN", "대소구분", 50},      {"ISSUE_GUBUN", "발권종류", 50},    {"APP_GUBUN", "변경구분", 50},
    {"ACCEPT_GUBUN", "접수방법", 50},     {"SEASON_UNIT_AMT", "단가금액", 80}, {"SALE_QTY", "수량", 40},
    {"SEASON_SALE_AMT", "판매금액", 80},  {"SEASON_TICKET_AMT", "시즌권금액", 80}, {"SEASON_TICKET_NO", "시즌권번호", 90},
    {"CONFIRM_DATE", "입금일자", 70},     {"YEAR_CHASU", "연속구매", 50},     {"D_NAME", "동호회명", 80},
    {"REMARKS", "참고사항", 100},         {"ORG_ACCEPT_NO", "원접수번호", 70}, {"MEM_NAME", "회원명", 70},
    {"PICTURE", "Pic", 30},               {"SEX", "성별", 30},                {"INTERNET_YN", "접수방법", 50},
    {"AFRESERVENO", "인터넷접수번호", 90}, {"NOTICE2", "영업사항", 100},      {"NOTICE3", "강습권상호명", 90},
    {"RF_NUMBER", "RF_NUMBER", 90},       {"AREA_CODE", "지역구분", 50},      {"AREA_NAME", "지역명", 70},
    {"AGE", "연령", 40},                  {"ORG_SEASON_TICKET_NO", "원 시즌권 번호", 90}, {"SIGN_NOSIGN", "기명구분", 50},
    {"SIGN_NOSIGN_NAME", "기명/무기명", 70}, {"BLOOD_ACCEPT_DATE", "손혈관등록일자", 90},
    {"BLOOD_PRINT_YN", "시즌권불출구분", 90}, {"EQUIPMENT", "장비", 40}};

// The picture comes back only as Y or N, and the row load fetches the bytes with a statement of
// its own when the flag is Y. The member name is a subquery, not an inner join, so a reception
// whose member number is unknown still appears, without a name.
const QString kSearchSql = QStringLiteral(R"(
  SELECT ACCEPT_NO,
         CASE USE_YN WHEN 'Y' THEN '접수' WHEN 'N' THEN '취소' WHEN 'C' THEN '취소원본' WHEN 'T' THEN '취소대체' END AS USE_YN,
         GROUP_NO, ACCEPT_DATE, MEMBER_NO, APPLICANT_NAME, FN_ZA010MS_04(ID_NO) AS ID_NO,
         FN_ZA010MS_04(TEL_NO) AS TEL_NO, FN_ZA010MS_04(EMAIL) AS EMAIL, ZIP_CODE,
         FN_ZA010MS_04(ADDRESS1) AS ADDRESS1, FN_ZA010MS_04(ADDRESS2) AS ADDRESS2, CHASU, MEM_GUBUN, RATE_GUBUN,
         DAESO_GUBUN, ISSUE_GUBUN, APP_GUBUN, ACCEPT_GUBUN, SEASON_UNIT_AMT, SALE_QTY, SEASON_SALE_AMT,
         SEASON_TICKET_AMT, SEASON_TICKET_NO, CONFIRM_DATE, YEAR_CHASU, D_NAME, REMARKS, ORG_ACCEPT_NO,
         (SELECT MEMBER_NAME FROM BB010MS WHERE MEMBER_NO = A.MEMBER_NO) AS MEM_NAME,
         CASE WHEN PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, SEX, INTERNET_YN, AFRESERVENO, NOTICE2,
         NOTICE3, RF_NUMBER, AREA_CODE, AREA_NAME, AGE, ORG_SEASON_TICKET_NO, SIGN_NOSIGN,
         CASE SIGN_NOSIGN WHEN '10' THEN '기명' WHEN '60' THEN '무기명' END AS SIGN_NOSIGN_NAME,
         BLOOD_ACCEPT_DATE, BLOOD_PRINT_YN, EQUIPMENT
    FROM KG220MS A
   WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO
   ORDER BY ACCEPT_NO ASC, USE_YN ASC)");

// Any other text, empty included, gives an empty name, so a label set from it goes blank and does
// not keep the name of the row shown before.
QString sexName(const QString& digit) {
  if (digit == QLatin1String("1") || digit == QLatin1String("3")) return QStringLiteral("남자");
  if (digit == QLatin1String("2") || digit == QLatin1String("4")) return QStringLiteral("여자");
  return {};
}
QString daesoName(const QString& code) {
  if (code == QLatin1String("1")) return QStringLiteral("대인");
  if (code == QLatin1String("2")) return QStringLiteral("소인");
  return {};
}

}  // namespace

// screen_ is set before Build runs. ConnectHandlers comes last because it searches the children of
// panMain and connects to single controls, which must all exist by then.
TfrmChangeForm::TfrmChangeForm(Screen screen, QWidget* parent) : TfrmZZI090(parent), screen_(screen) {
  Build();
  for (const ColumnDef& c : kColumns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    const QString field = QString::fromLatin1(c.field);
    // An amount of 350000 shows as 350,000. The other columns, SALE_QTY among them, keep the
    // default type.
    if (field == QLatin1String("SEASON_UNIT_AMT") || field == QLatin1String("SEASON_SALE_AMT") ||
        field == QLatin1String("SEASON_TICKET_AMT"))
      column.setType(zelu::grid::DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  // Hidden but still needed: the row load reads the equipment code from this column to set the
  // rb_Ski and rb_Board choice.
  rgrGrid->column(colEquipment).setVisible(false);
  ConnectHandlers();
}

TfrmChangeForm::~TfrmChangeForm() = default;

void TfrmChangeForm::ConnectHandlers() {
  BindClick(bbtAcceptHelp, &TfrmChangeForm::bbtAcceptHelpClick);
  BindClick(sbtApplyGubun, &TfrmChangeForm::sbtApplyGubunClick);
  BindClick(sbtSaleGubun, &TfrmChangeForm::sbtSaleGubunClick);
  BindClick(sbtGuestGubun, &TfrmChangeForm::sbtGuestGubunClick);
  BindClick(sbtRateGubun, &TfrmChangeForm::sbtRateGubunClick);
  BindClick(sbtPrintGubun, &TfrmChangeForm::sbtPrintGubunClick);
  BindClick(sbtAcceptGubun, &TfrmChangeForm::sbtAcceptGubunClick);
  BindClick(bbt_ChangeZipCode, &TfrmChangeForm::sbtZipCodeClick);
  BindClick(sbtZipCode, &TfrmChangeForm::sbtZipCodeClick);
  BindClick(bbtPreview, &TfrmChangeForm::bbtPreviewClick);
  BindClick(bbtipgum, &TfrmChangeForm::bbtipgumClick);
  BindClick(bbtipgumcancel, &TfrmChangeForm::bbtDeleteClick);
  BindClick(btnMinus, &TfrmChangeForm::btnMinusClick);
  BindClick(btnPlus, &TfrmChangeForm::btnPlusClick);
  BindClick(bbt_ChangeMemNo, &TfrmChangeForm::bbt_ChangeMemNoClick);
  BindClick(bbt_Photo_Reg, &TfrmChangeForm::bbt_Photo_RegClick);
  if (IsTransfer()) {
    BindClick(sbrAreaGubun, &TfrmChangeForm::sbrAreaGubunClick);
    BindClick(sbrSignGubun, &TfrmChangeForm::sbrSignGubunClick);
  }
  // Input fields: focus colours, Enter, F1, and the exit check.
  for (QWidget* w : panMain->findChildren<QWidget*>())
    if (qobject_cast<TwEdit*>(w) || qobject_cast<TwMaskEdit*>(w) || qobject_cast<TwNumEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
      BindEdit(w);
  // The shared change handler of the new holder, the codes and the hidden copies.
  QList<QWidget*> changing = {edt_ChangeMemNo, edt_ChangeIDNo, edt_ChangeAppName, edt_ChangeDaeso, edt_ChangeSex,
                              edtApplyGubun,   edtChasu,       edtGuestGubun,     edtRateGubun,    edtPrintGubun,
                              edtAcceptGubun,  edtApplyGubun1, edtChasu0,         edtGuestGubun0,  edtRateGubun0,
                              edtApplyGubun0,  edtPrintGubun0, edtAcceptGubun0,   edt_daeso0};
  // The list mixes two edit classes, each with its own Change signal, so the casts below choose
  // the connection. A null entry matches neither cast and is passed over. The lambda copies w,
  // since the loop variable is gone when the signal comes.
  for (QWidget* w : changing) {
    const auto run = [this, w] {
      cascade_.changed([this, w] { edt_ChangeMemNoChange(w); }, [this](const std::function<void()>& h) { Handle(h); });
      // Runs after the cascade call, so it judges the codes as they stand once the change handler
      // has set any others.
      ClearPriceOfOtherCodes();
    };
    if (auto* e = qobject_cast<TwEdit*>(w)) connect(e, &TwEdit::Change, this, run);
    if (auto* m = qobject_cast<TwMaskEdit*>(w)) connect(m, &TwMaskEdit::Change, this, run);
  }
  // The other inputs the price depends on.
  for (TwEdit* e : {edt_YearCnt2, edt_MjobDC2}) connect(e, &TwEdit::Change, this, [this] { ClearPriceOfOtherCodes(); });
  // The pointer is tested here and in bbtCancelClick, so a screen without this box works too.
  if (chk_OldTicketYN) connect(chk_OldTicketYN, &QCheckBox::toggled, this, [this] { ClearPriceOfOtherCodes(); });
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    // While searching_ is set, cursor moves load nothing: the search loads the row itself when the
    // grid is full, and the cancel clears the screen. A negative row means the grid has no current
    // row.
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
}

// Notes why the focus left and passes the event on. The reason is stored before the base filter
// runs, so a handler started from there already sees it. All watched controls share the one field,
// which therefore holds only the latest reason.
bool TfrmChangeForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) lastFocusOutReason_ = static_cast<QFocusEvent*>(event)->reason();
  return TfrmZZI090::eventFilter(watched, event);
}

// Null entries are skipped, so one list can serve both screens even where a control is absent.
void TfrmChangeForm::Lock(const QList<QWidget*>& controls, bool locked) {
  for (QWidget* w : controls)
    if (w) w->setEnabled(!locked);
}

// Without a valid current row the result is an empty text, so callers need no range check of their
// own.
QString TfrmChangeForm::CellOf(int col) const {
  const int r = rgrGrid->currentRow();
  return r >= 0 && r < rgrGrid->rowCount() ? rgrGrid->cell(r, col) : QString();
}

// Looks a code up in the table of code names; a code that is not there gives an empty name. It
// uses the shared qryTemp and closes it, so a caller must be done with its own result in qryTemp
// before calling.
QString TfrmChangeForm::CodeName(const QString& head, const QString& code) {
  qryTemp.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
              {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), code}});
  const QString name = qryTemp.next() ? qryTemp.str(0) : QString();
  qryTemp.close();
  return name;
}

// ---------------------------------------------------------------- show, search, cancel

void TfrmChangeForm::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  // The year cannot be typed. The minus and plus buttons still change it, because setText also
  // works on a disabled field.
  medYear->setEnabled(false);
}

// An empty field counts as the current year, so in 2024 the first press gives 2023. The result is
// padded to four digits, the form in which the search binds it as SEASON.
void TfrmChangeForm::btnMinusClick() {
  const int year = medYear->Text().isEmpty() ? zelu::AppClock::today().year() : medYear->Text().toInt();
  medYear->setText(QStringLiteral("%1").arg(year - 1, 4, 10, QLatin1Char('0')));
}

// Same rule as btnMinusClick, one year up: 2024 becomes 2025, and an empty field gives next year.
void TfrmChangeForm::btnPlusClick() {
  const int year = medYear->Text().isEmpty() ? zelu::AppClock::today().year() : medYear->Text().toInt();
  medYear->setText(QStringLiteral("%1").arg(year + 1, 4, 10, QLatin1Char('0')));
}

// A choice fills in the number and the name; leaving the help without one keeps both as they were.
// Either way the focus goes to the search button, and nothing is searched until it is pressed.
void TfrmChangeForm::bbtAcceptHelpClick() {
  QString acceptNo, name, tel, id;
  if (ShowApplicantHelp(acceptNo, name, tel, id)) {
    edt_AcceptNo->setText(acceptNo);
    lbl_AcceptName->setText(name);
  }
  bbtSearch->setFocus(Qt::OtherFocusReason);
}

// Searches one reception, loads its row, sets the kind of change this screen makes and then
// decides which controls are open. The steps build on each other: the row load writes the kind and
// unlocks controls, so both are settled after it.
void TfrmChangeForm::bbtSearchClick() {
  if (edt_AcceptNo->text().isEmpty()) {
    ShowErrorMessage(QStringLiteral("접수번호가 선택되지 않았습니다."));
    return;
  }
  qryQuery.prepare(kSearchSql);
  qryQuery.bind(QStringLiteral("SEASON"), medYear->Text());
  qryQuery.bind(QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text());
  {
    // The flag goes back at the closing brace, also when the search throws. Without it, cursor
    // moves during the fill would each load a row and run its statements.
    const QScopedValueRollback filling(searching_, true);
    TfrmZZI090::bbtSearchClick();
  }
  // Called by hand because the grid's signal was ignored during the fill. With no rows it returns
  // at once, and the steps below still run.
  rgrGridRowChange();
  SetText(edt_ChangeDate, GetTodayText());
  // Keeps the member kind as it was read, before the user can change the field.
  if (!IsTransfer()) SearchMemGubun = edtGuestGubun->text();
  // The change kind is a fixed code for each screen: 20 under K0051 for a transfer, 50 under K0052
  // for the member change.
  const QString head = IsTransfer() ? QStringLiteral("K0051") : QStringLiteral("K0052");
  const QString kind = IsTransfer() ? QStringLiteral("20") : QStringLiteral("50");
  qryTemp.run(QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
              {{QStringLiteral("HEAD"), head}, {QStringLiteral("DETAIL"), kind}});
  QString code, name;
  if (qryTemp.next()) {
    code = qryTemp.str(0);
    name = qryTemp.str(1);
  }
  qryTemp.close();
  // Replaces the kind that the row load took from the reception; edtApplyGubun0 and edtApplyGubun1
  // are not touched here. If the code table lacks the entry, the kind and its name become empty.
  SetText(edtApplyGubun, code);
  wlbApplyName->setText(name);

  // The locks must follow the row load, which enables many of these controls when the reception
  // has a single row.
  Lock({edtMemberNo, sbtMemberNo, wlbMemberName, medIDNo, edtAcceptName, edtTelNo, edtEmail, medZipCode, sbtZipCode,
        wlbAddress1, edt_Address2, medAcceptDate, edt_daeso, lblDaeSo, edt_sex, lblSex, meoRemarks, meoRemarks1},
       true);
  Lock(NewHolderInputs(), true);
  Lock({bbt_ChangeMemNo, bbt_ChangeZipCode, lbl_ChangeDaeso, lbl_ChangeSex, edt_OrgAcceptNo, edtChasu, sbtSaleGubun,
        wlbSaleName, edtGuestGubun, sbtGuestGubun, wlbGuestName, edtRateGubun, sbtRateGubun, wlbRateGubunName,
        edtPrintGubun, sbtPrintGubun, wlbPrintName, edtAcceptGubun, sbtAcceptGubun, wlbAcceptName, edtAreaGubun,
        sbrAreaGubun, wlbAreaName, edtSignGubun, sbrSignGubun, wlbSignName, edt_YearCnt2, edt_MjobDC2,
        wlb_ChangeYearCnt, edt_AcceptNo1},
       true);
  if (!IsTransfer()) {
    // The member change: its kind is fixed; the ID number and the member kind stay open, the
    // lookup buttons as edit mode and the row load left them.
    Lock({edtApplyGubun, sbtApplyGubun, wlbApplyName}, true);
    // These controls were locked just above, so the unlocking has to come after the general locks.
    Lock({edt_ChangeIDNo, edtGuestGubun, sbtGuestGubun, wlbGuestName}, false);
    Lock({sbtMemberNo, sbtZipCode, bbt_ChangeMemNo, bbt_ChangeZipCode}, false);
  }
}

void TfrmChangeForm::bbtCancelClick() {
  {
    // The base's cancel moves the grid's cursor; that loads no row, since the screen is cleared.
    const QScopedValueRollback<bool> quiet(searching_, true);
    TfrmZZI090::bbtCancelClick();
  }
  // The base's cancel does not count on the row load to refresh the fields, so they are emptied
  // here.
  ClearScreen();
  medYear->setEnabled(false);
  if (chk_OldTicketYN) chk_OldTicketYN->setChecked(false);
}

// ---------------------------------------------------------------- row load

void TfrmChangeForm::rgrGridRowChange() {
  // Both the search and the grid's signal lead here, so an empty grid or a missing cursor is
  // caught first. The fields then keep what they showed.
  if (rgrGrid->rowCount() == 0 || rgrGrid->currentRow() < 0) return;
  // Until this display completes, the row shown takes no action.
  replacedAsRead_.clear();
  pricedFor_.reset();  // a reception shown has no price of "요금정보" yet
  const auto cell = [this](int col) { return CellOf(col); };
  const bool transfer = IsTransfer();
  // Set early because the photo and row count statements further down take the reception number
  // from this field.
  edt_AcceptNo->setText(cell(colAcceptNo));
  edt_AcceptNo1->setText(cell(colAcceptNo));
  edt_GroupNo->setText(cell(colGroupNo));
  SetText(medAcceptDate, cell(colAcceptDate));
  SetText(edtAcceptName, cell(colApplicantName));
  SetText(edtMemberNo, cell(colMemberNo));
  SetText(medIDNo, cell(colIdNo));
  SetText(edtTelNo, cell(colTelNo));
  SetText(edtEmail, cell(colEmail));
  SetText(medZipCode, cell(colZipCode));
  wlbAddress1->setText(cell(colAddress1));
  SetText(edt_Address2, cell(colAddress2));
  // Each code goes into the field the user may edit and into a second one ending in 0, so the
  // value as read stays beside the edited one.
  const std::pair<TwEdit*, TwEdit*> codes[] = {{edtChasu, edtChasu0}, {edtGuestGubun, edtGuestGubun0},
                                               {edtRateGubun, edtRateGubun0}, {edt_daeso, edt_daeso0}};
  // Runs parallel to the pairs above: index 1 puts colMemGubun into edtGuestGubun and
  // edtGuestGubun0. A new pair needs an entry in both arrays and a higher loop bound.
  const int codeColumns[] = {colChasu, colMemGubun, colRateGubun, colDaeso};
  for (int i = 0; i < 4; ++i) {
    SetText(codes[i].first, cell(codeColumns[i]));
    SetText(codes[i].second, cell(codeColumns[i]));
  }
  for (TwEdit* kind : {edtApplyGubun, edtApplyGubun0, edtApplyGubun1}) SetText(kind, cell(colAppGubun));
  SetText(edtPrintGubun, cell(colIssueGubun));
  SetText(edtPrintGubun0, cell(colIssueGubun));
  SetText(edtAcceptGubun, cell(colAcceptGubun));
  SetText(edtAcceptGubun0, cell(colAcceptGubun));
  edt_UnitAmt1->setValue(SafeStrToInt64(cell(colUnitAmt)));
  edt_SaleAmt1->setValue(SafeStrToInt64(cell(colSaleAmt)));
  // The discount is not a column but the difference: a unit price of 500000 and a sale amount of
  // 420000 give 80000.
  edt_DCAmt1->setValue(edt_UnitAmt1->Value() - edt_SaleAmt1->Value());
  wlbSeasonNum->setText(cell(colTicketNo));
  wlbMenu_Item6->setText(cell(colYearChasu) + QStringLiteral("년"));
  edt_YearCnt1->setText(cell(colYearChasu));
  SetText(edt_YearCnt2, cell(colYearChasu));
  wlbMenu_Item7->setText(cell(colDName));
  SetText(meoRemarks, cell(colRemarks));
  SetText(meoRemarks1, cell(colNotice2));
  edt_OrgAcceptNo->setText(cell(colOrgAcceptNo));
  wlbMemberName->setText(cell(colMemName));
  // The new holder starts as the old one.
  SetText(edt_ChangeMemNo, cell(colMemberNo));
  SetText(edt_ChangeAppName, cell(colApplicantName));
  // Only the first seven characters of the ID number are carried over, so 13 characters lose their
  // last six. A shorter value is taken whole.
  SetText(edt_ChangeIDNo, cell(colIdNo).left(7));
  SetText(edt_ChangeTelNo, cell(colTelNo));
  SetText(edt_ChangeEmail, cell(colEmail));
  SetText(edt_ChangeZipCode, cell(colZipCode));
  wlb_ChangeAddress1->setText(cell(colAddress1));
  SetText(wlb_ChangeAddress2, cell(colAddress2));
  SetText(edt_sex, cell(colSex));
  // Only the member change carries the adult or child code and the sex over to the new holder
  // here; for a transfer this method does not set these fields.
  if (!transfer) {
    SetText(edt_ChangeDaeso, cell(colDaeso));
    SetText(edt_ChangeSex, cell(colSex));
    lbl_ChangeDaeso->setText(daesoName(cell(colDaeso)));
    lbl_ChangeSex->setText(sexName(cell(colSex)));
  }
  edt_Internet_YN->setText(cell(colInternetYn));
  // Any value but Y, empty included, counts as an on-site reception.
  wlbInternet_YN1->setText(cell(colInternetYn) == QLatin1String("Y") ? QStringLiteral("Internet") : QStringLiteral("현장"));
  edt_Internet_Rsv->setText(cell(colAfReserveNo));
  if (wlbNotice3) wlbNotice3->setText(cell(colNotice3));
  wlbRFNum->setText(cell(colRfNumber));
  SetText(edtRF_Number, cell(colRfNumber));
  wlbOldAreaGubun->setText(cell(colAreaCode));
  wlbOldAreaName->setText(cell(colAreaName));
  lblOldAge->setText(cell(colAge));
  wlbOrgSeasonTicket_no->setText(cell(colOrgTicketNo));
  wlbOldSignCode->setText(cell(colSignNosign));
  wlbOldSignName->setText(cell(colSignName));
  wlbBlood_Accept_date->setText(cell(colBloodAcceptDate));
  wlbBlood_Print_Yn->setText(cell(colBloodPrintYn));
  // The area, age and sign fields of the new holder exist for the transfer only in this step, and
  // they start with the values of the old reception.
  if (transfer) {
    SetText(edtAreaGubun, cell(colAreaCode));
    wlbAreaName->setText(cell(colAreaName));
    lblNewAge->setText(cell(colAge));
    wlbOrgSeasonTicket_no1->setText(cell(colOrgTicketNo));
    SetText(edtSignGubun, cell(colSignNosign));
    wlbBlood_Accept_date_Copy->setText(cell(colBloodAcceptDate));
  }
  // Any stored value but 2, empty included, is passed on as 1.
  formparts::selectEquipment(rb_Ski, rb_Board, cell(colEquipment) == QLatin1String("2") ? QStringLiteral("2")
                                                                                         : QStringLiteral("1"));

  lblDaeSo->setText(daesoName(edt_daeso->text()));
  wlbMenu_Item4->setText(lblDaeSo->text());
  lblSex->setText(sexName(edt_sex->text()));
  // The club name is reduced to a flag: any text gives 1, none gives 0. The old and the new side
  // start with the same flag.
  const QString club = wlbMenu_Item7->text().isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
  edt_MjobDC1->setText(club);
  SetText(edt_MjobDC2, club);

  // The photo of the reception, for both holders.
  QByteArray storedPhoto;
  // With the flag N no statement is run and the bytes stay empty. ShowPicture is called in both
  // cases, so the photo of the reception shown before cannot remain.
  if (cell(colPicture) == QLatin1String("Y")) {
    qryTemp.run(QStringLiteral("SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO"),
                {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
    storedPhoto = qryTemp.next() ? qryTemp.bytes(QStringLiteral("PICTURE")) : QByteArray();
    qryTemp.close();
  }
  ShowPicture(storedPhoto);

  // The names are looked up from the fields, so this must follow the code loading above. Each call
  // reuses qryTemp, which the photo step has closed by now.
  wlbSaleName->setText(CodeName(QStringLiteral("K0042"), edtChasu->text()));
  wlbMenu_Item5->setText(wlbSaleName->text());
  wlbGuestName->setText(CodeName(QStringLiteral("K0043"), edtGuestGubun->text()));
  wlbMenu_Item2->setText(wlbGuestName->text());
  wlbRateGubunName->setText(CodeName(QStringLiteral("K0031"), edtRateGubun->text()));
  wlbMenu_Item1->setText(wlbRateGubunName->text());
  if (transfer) {
    // Replaces the area name taken from the grid with the one in the code table; a code missing
    // there leaves the label empty.
    wlbAreaName->setText(CodeName(QStringLiteral("K0053"), edtAreaGubun->text()));
    wlbSignName->setText(CodeName(QStringLiteral("K0054"), edtSignGubun->text()));
  }

  // A reception with more than one row was already changed or cancelled.
  qryTemp.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM KG220MS WHERE SEASON_YEAR = :SEASON AND ACCEPT_NO = :ACCEPT_NO"),
              {{QStringLiteral("SEASON"), medYear->Text()}, {QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text()}});
  // Counted in the table by season and number. One row leaves the reception open for a change;
  // from two rows on, the message appears and the controls are locked.
  const qint64 rows = qryTemp.next() ? qryTemp.int64(QStringLiteral("CNT")) : 0;
  qryTemp.close();
  if (rows >= 2)
    ShowInfoMessage((transfer ? QStringLiteral("명의개서 취소된 자료입니다.   접수번호 : ")
                              : QStringLiteral("명의개서 취소되어된 자료입니다.   접수번호 : ")) +
                    edt_AcceptNo->text());
  // This call also unlocks: with a single row it enables the whole list, so the lock of a
  // reception shown earlier does not linger. A caller that wants some of these controls closed
  // must lock them afterwards, as bbtSearchClick does.
  Lock(ReceptionControls(), rows >= 2);

  // What the display read: a change or transfer writes only while the row still holds it.
  const int r = rgrGrid->currentRow();
  // Filled last, so if a statement above throws, the map stays empty as cleared at the top. The
  // picture is the special case, since the grid holds only Y or N for it: the bytes just read are
  // kept, or an empty array when there is no photo.
  for (const QString& column : transferbooking::ReplacedColumns())
    replacedAsRead_.insert(column, column == QLatin1String("PICTURE")
                                       ? QVariant(storedPhoto)
                                       : rgrGrid->dataset()->storedValue(r, rgrGrid->dataset()->fieldIndex(column)));
}

// Chooses the photo for the new ticket. When the rules say that this kind brings a new holder it
// is the Image3 pair, otherwise the old holder's Image6 pair. Both the decoded image and the
// stored bytes are handed to HolderPhoto.
QByteArray TfrmChangeForm::NewTicketPhoto(const QString& kind) const {
  const QByteArray old = seasonticket::HolderPhoto(Image6, Image6Jpeg);
  return changerules::NewHolderKind(screen_, kind) ? seasonticket::HolderPhoto(Image3, Image3Jpeg) : old;
}

// Gives both holders the same photo and ends in one of three ways: no bytes show the no-photo
// notice, bytes that cannot be decoded show the decoder's message, and a readable photo is fitted
// into the labels.
void TfrmChangeForm::ShowPicture(const QByteArray& jpeg) {
  QString unreadable;
  // Cleared before decoding, because a failed decode assigns nothing and would otherwise leave the
  // photo of the last reception.
  Image3 = QImage();
  if (!jpeg.isEmpty()) {
    try {
      Image3 = DecodeJpegPhoto(jpeg);
    } catch (const PhotoDecodeError& e) {
      unreadable = QString::fromUtf8(e.what());
    }
  }
  Image6 = Image3;
  // Held as stored, also a photo that cannot be shown: a save writes it back, never nothing.
  Image3Jpeg = Image6Jpeg = jpeg;
  // A null image stands for both a missing and an unreadable photo; the text in unreadable tells
  // them apart.
  if (Image3.isNull()) {
    image2->clear();
    Image4->clear();
    for (QPlainTextEdit* notice : {mmo_Message, mmo_OldMessage}) {
      notice->setPlainText(unreadable.isEmpty() ? formparts::kNoPhotoNotice : unreadable);
      notice->show();
    }
    return;
  }
  FitHolderPhotos();
  mmo_Message->hide();
}

// Scales each photo to kPhotoBox for display only; Image3 and Image6 keep their full size. An
// image without width or height is skipped and its label left as it is, which is why ShowPicture
// clears the labels itself when there is no image.
void TfrmChangeForm::FitHolderPhotos() {
  const std::pair<const QImage*, QLabel*> pairs[] = {{&Image3, image2}, {&Image6, Image4}};
  for (const auto& [source, display] : pairs)
    if (source->width() > 0 && source->height() > 0)
      display->setPixmap(QPixmap::fromImage(seasonticket::FitHolderPhoto(*source, kPhotoBox)));
}

// The search locks this list by itself, and ReceptionControls builds on it, so a new input field
// for the new holder added here is covered by both.
QList<QWidget*> TfrmChangeForm::NewHolderInputs() const {
  return {edt_ChangeAppName, edt_ChangeIDNo, edt_ChangeDaeso, edt_ChangeSex, edt_ChangeTelNo,
          edt_ChangeEmail,   edt_ChangeZipCode, wlb_ChangeAddress1, wlb_ChangeAddress2};
}

// The controls that are closed when a reception has two or more rows. The search button and
// edt_AcceptNo are not among them, so another reception can still be looked up.
QList<QWidget*> TfrmChangeForm::ReceptionControls() const {
  QList<QWidget*> set = NewHolderInputs();
  set << edtMemberNo << medIDNo << edtAcceptName << edtTelNo << edtEmail << medZipCode << edt_Address2;
  set << edtChasu << sbtSaleGubun << wlbSaleName << edtGuestGubun << sbtGuestGubun << wlbGuestName << edtRateGubun
      << sbtRateGubun << wlbRateGubunName << edtPrintGubun << sbtPrintGubun << wlbPrintName << edtAcceptGubun
      << sbtAcceptGubun << wlbAcceptName << edtApplyGubun << sbtApplyGubun << wlbApplyName << edt_ChangeDate
      << lbl_ChangeDaeso << edt_OrgAcceptNo << bbt_ChangeZipCode << edt_YearCnt2 << edt_MjobDC2;
  set << lbl_ChangeUintAmt << wlb_ChangeYearCnt << wlb_ChangeMJOC << lbl_ChangeDcAmt << edt_ChangeSaleAmt;
  set << edt_AcceptNo1 << wlbSeasonNum1 << wlbMenu_Code << edt_SubAmt << edt_FeeAmt << edt_SaleAmt;
  // The locks in bbtSearchClick do not name these three buttons, so after a search their state is
  // the one the row count gave them.
  set << bbtPreview << bbtipgum << bbtipgumcancel;
  return set;
}
