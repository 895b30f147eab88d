/*
 * Lists staff cards, shows the selected one with photo, use flag and gate use, and marks it lost
 * or, on the release variant, valid again. A search prepares the list and then calls ShowRow once;
 * later row changes call it through the grid's signal. ShowRow fills the detail fields, and the
 * button takes the RF number and staff number from those fields. Both the button and the
 * registered writer go through MarkStaffCardUse, which updates BB020MS in a transaction and
 * returns a refusal text, empty on success. The helper query qryTemp is reused for one statement
 * after another, so its results must be read before the next use.
 */
#include "cardissue/kgi166.h"

#include <QApplication>
#include <algorithm>
#include <QGridLayout>
#include <QScopeGuard>
#include <QSplitter>

#include "cardissue/gateuse.h"
#include "cardissue/staffcards.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;

namespace {

struct Column {
  const char* field;
  const char* title;
  int width;
};
constexpr Column kColumns[] = {
    {"DEPT_NAME", "부서", 100}, {"GRADE", "직급", 60},         {"STAFF_NO", "사원번호", 70}, {"NAME", "이름", 60},
    {"ISSUE_DATE", "발급일자", 70}, {"CARD_CNT", "발급횟수", 55}, {"RF_NUMBER", "RF_NUMBER", 90},
};
// Cell positions in the staff list, in the order of kColumns: kRfNumber is 6, the seventh entry
// there. A column added or moved in one must be added or moved in the other.
enum { kDept, kGrade, kStaffNo, kName, kIssueDate, kCardCnt, kRfNumber };

// The first day the gates recorded use.
const QString kGateUseStart = QStringLiteral("20121125");

// The shown person's card of that RF number (an RF number is handed out again after a card is
// withdrawn): the row in the state looked for first.
const char* const kUseFlagSql =
    "SELECT USE_YN, REASON FROM BB020MS WHERE RF_NUMBER = :RF_NUMBER AND SUBSTR(MEMBER_NO, 1, 8) = :STAFF_NO "
    "ORDER BY CASE WHEN USE_YN = :USE_YN THEN 0 ELSE 1 END";

// One row per day of the card's use in the fixed period.
const char* const kGateUseSql = R"(
SELECT G.USE_DATE, %1 AS YOIL, G.RF_NUMBER, G.GUBUN, G.TICKET_KIND, G.USE_TOTAL
  FROM RFGATE.GATEUSE G
  LEFT JOIN ZX020MS Z ON Z.CALN_DATE = G.USE_DATE
 WHERE G.USE_DATE BETWEEN :FROM_DATE AND :TO_DATE AND G.RF_NUMBER = :RF_NUMBER
 ORDER BY G.USE_DATE)";

// Only the flag, its reason and the I_ columns of the card's row change: the row shown, by its
// RF number, its holder and the state it was listed in, never another holder's row of the
// same RF number.
const char* const kUpdateSql = R"(
UPDATE BB020MS SET USE_YN = :USE_YN, REASON = :REASON, I_EMP_NO = :EMP_NO, I_DATE = :NOW, I_IP = :IP
 WHERE RF_NUMBER = :RF_NUMBER AND SUBSTR(MEMBER_NO, 1, 8) = :STAFF_NO AND USE_YN = :SHOWN)";

// The shown card's new use flag: "L" lost, "Y" valid again.
struct StaffCardUse {
  // Identifies the card together with staffNo, since an RF number alone can match rows of several
  // holders.
  QString rfNumber = {};
  QString staffNo = {};
  // The state to set, not the present one.
  QString useYn = {};
  // Both login values are replaced in MarkStaffCardUse by what StampedLogin returns, so what a
  // caller puts here isn't written as it stands.
  QString empNo = {};
  QString ip = {};
};

// MarkStaffCardUse treats any flag but "Y" as a loss, so it depends on this list admitting just
// "L" and "Y". The eight characters of STAFF_NO match the SUBSTR(MEMBER_NO, 1, 8) comparison in
// the statements.
const zelu::db::ProcContract kMarkStaffCardUseContract{
    .params = {{.name = "RF_NUMBER", .label = "RF_NUMBER", .kind = zelu::db::ParamKind::Code, .length = 20,
                .meaning = zelu::db::Meaning::Key, .why = "the card of the row the clerk chose; none in the other state changes nothing and is refused",
                .field = "KGI166 rgrGrid"},
               {.name = "STAFF_NO", .label = "사원 번호", .kind = zelu::db::ParamKind::Code, .length = 8, .meaning = zelu::db::Meaning::Key,
                .why = "the person of the row the clerk chose; none in the other state changes nothing and is refused",
                .field = "KGI166 rgrGrid"},
               {.name = "USE_YN", .label = "사용유무", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"L", "Y"}},
               zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "the person's card of that RF number in the other state (valid for a loss, lost for a release); "
             "none: nothing changes and the refusal says why (another desk marked it, or no such card)"};

// Gives the struct's values the names the contract uses. A parameter renamed there must be renamed
// here and in the registered writer.
zelu::db::ProcParams MarkStaffCardUseContractParams(const StaffCardUse& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("RF_NUMBER"), in.rfNumber);
  p.setValue(QStringLiteral("STAFF_NO"), in.staffNo);
  p.setValue(QStringLiteral("USE_YN"), in.useYn);
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

const QString kNoStaffCard = QStringLiteral("변경할 사원카드가 없습니다.\rRF_NUMBER를 확인하세요.");
const QString kStaffCardChanged = QStringLiteral("사원카드 사용유무가 다른 곳에서 변경되었습니다. 다시 조회하십시오.");

// Why a mark changed no row: the person's card of that RF number is already in the new state
// (another desk marked it after the list was read), or there is no such card.
QString NothingMarkedRefusal(zelu::db::DbConnection& db, const StaffCardUse& in) {
  // Called before the commit, so it reads inside the same transaction as the update that matched
  // nothing.
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS MARKED FROM BB020MS WHERE RF_NUMBER = :RF_NUMBER "
                       "AND SUBSTR(MEMBER_NO, 1, 8) = :STAFF_NO AND USE_YN = :USE_YN"),
        {{QStringLiteral("RF_NUMBER"), in.rfNumber},
         {QStringLiteral("STAFF_NO"), in.staffNo},
         {QStringLiteral("USE_YN"), in.useYn}});
  // If another desk has already set "L", a second loss finds no "Y" row to update, the count here
  // is 1 and the text asks for a new search. A count of 0 means the holder has no card in the
  // wanted state either, so the text says there is no card to change.
  return q.next() && q.int64(QStringLiteral("MARKED")) > 0 ? kStaffCardChanged : kNoStaffCard;
}

// Marks the person's card of that RF number lost ("L", from "Y") or valid again ("Y", from "L")
// in one transaction (begun unless one is open); empty when done, else why nothing changed.
QString MarkStaffCardUse(zelu::db::DbConnection& db, const StaffCardUse& sent) {
  // The session's login, whoever calls: no caller chooses whose name the row carries.
  StaffCardUse in = sent;
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  // Opened before the contract check, so the check, the update and the search for a refusal reason
  // share one transaction.
  zelu::db::DbTransaction tx(db);
  // Checks the copy with the session's login filled in, which is the data the update writes.
  zelu::db::RequireContract(db, kMarkStaffCardUseContract, MarkStaffCardUseContractParams(in));
  const bool release = in.useYn == QLatin1String("Y");
  zelu::db::SqlQuery q(db);
  q.prepare(QString::fromLatin1(kUpdateSql));
  q.bind(QStringLiteral("USE_YN"), in.useYn);
  q.bind(QStringLiteral("REASON"), release ? QStringLiteral("사원증분실해제") : QStringLiteral("사원증분실"));
  q.bind(QStringLiteral("EMP_NO"), in.empNo);
  q.bind(QStringLiteral("NOW"), zelu::AppClock::now());
  q.bind(QStringLiteral("IP"), in.ip);
  q.bind(QStringLiteral("RF_NUMBER"), in.rfNumber);
  q.bind(QStringLiteral("STAFF_NO"), in.staffNo);
  // The state the card must still be in. A loss sets "L" where the row has "Y", and a release sets
  // "Y" where it has "L", so a card already marked elsewhere matches no row and isn't stamped a
  // second time.
  q.bind(QStringLiteral("SHOWN"), release ? QStringLiteral("L") : QStringLiteral("Y"));
  q.execOrThrow();
  // Taken before the query is closed; zero is what leads to a refusal.
  const int changed = q.numRowsAffected();
  q.close();
  const QString refusal = changed > 0 ? QString() : NothingMarkedRefusal(db, in);
  // Reached after a refusal too, when the update has changed nothing. The refusal is returned as
  // text and not thrown, so the caller decides how to report it.
  tx.commit();
  return refusal;
}

QLineEdit* ReadOnlyField(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

// Makes the same marking available by name to callers that hold a parameter set instead of the
// screen's fields.
void RegisterStaffCardUseWriter() {
  // A loss of the given card by default.
  zelu::db::WriterRegistry::add(QStringLiteral("MarkStaffCardUse"), kMarkStaffCardUseContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  const StaffCardUse in{.rfNumber = p.value(QStringLiteral("RF_NUMBER")),
                                                        .staffNo = p.value(QStringLiteral("STAFF_NO")),
                                                        .useYn = p.value(QStringLiteral("USE_YN")),
                                                        .empNo = p.value(QStringLiteral("AU_EMP_NO")),
                                                        .ip = p.value(QStringLiteral("AU_IP"))};
                                  // The text has no other way out of a writer, so it becomes an
                                  // exception. The transaction inside MarkStaffCardUse has already
                                  // ended by then.
                                  if (const QString refusal = MarkStaffCardUse(db, in); !refusal.isEmpty())
                                    throw zelu::db::ProcRefusal(refusal);
                                });
}

// One class serves both screens. The release flag picks the object name, title, button caption and
// messages here, and later the direction of the mark.
TfrmKGI166::TfrmKGI166(bool release, QWidget* parent) : TfrmZZI090(parent), release_(release) {
  setObjectName(release ? QStringLiteral("frmKGI167") : QStringLiteral("frmKGI166"));
  setWindowTitle(release ? QStringLiteral("사원증 분실 해제") : QStringLiteral("사원증 분실 등록"));

  AddSearchControl(new QLabel(QStringLiteral("구 분 :")));
  cmbGubun = new QComboBox;
  cmbGubun->setObjectName(QStringLiteral("cmbGubun"));
  // The items must stay in the order of kStaffKinds, because SelectedKind turns the combo index
  // straight back into an entry of that table.
  for (const StaffKindInfo& k : kStaffKinds) cmbGubun->addItem(QString::fromUtf8(k.itemText));
  cmbGubun->setFixedWidth(120);
  AddSearchControl(cmbGubun);
  AddSearchControl(new QLabel(QStringLiteral("사원번호:")));
  edtEmpNo = new TwEdit;
  edtEmpNo->setObjectName(QStringLiteral("edtEmpNo"));
  static_cast<QLineEdit*>(edtEmpNo)->setMaxLength(8);
  edtEmpNo->setFixedWidth(80);
  AddSearchControl(edtEmpNo);
  lblEmpName = new QLabel;
  lblEmpName->setObjectName(QStringLiteral("lblEmpName"));
  lblEmpName->setFixedWidth(80);
  AddSearchControl(lblEmpName);
  BindEdit(edtEmpNo);

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtAdd, bbtDelete}) hidden->hide();
  // Hiding the buttons alone would leave their hotkeys active, so the shortcuts are emptied as
  // well.
  for (QAction* key : {popHotkeySave, popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());
  bbtLostCard = NewButton(QStringLiteral("bbtLostCard"), release ? QStringLiteral("사원증분실해제") : QStringLiteral("사원증분실등록"));
  bbtLostCard->setFixedWidth(110);
  BindClick(bbtLostCard, &TfrmKGI166::bbtLostCardClick);

  rgrGrid->setEditable(false);
  for (const Column& c : kColumns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    if (qstrcmp(c.field, "CARD_CNT") == 0) column.setType(DataType::Long);
  }

  // The grid leaves the base form's layout so that it can become the splitter's left side; the
  // splitter is added to that layout further down.
  panel1Layout()->removeWidget(rgrGrid);
  auto* split = new QSplitter(Qt::Horizontal, Panel1);
  split->setObjectName(QStringLiteral("splStaff"));
  split->addWidget(rgrGrid);
  auto* right = new QWidget(split);
  auto* rightColumn = new QVBoxLayout(right);
  rightColumn->setContentsMargins(4, 4, 4, 4);
  auto* panDetail = new QFrame(right);
  panDetail->setObjectName(QStringLiteral("panDetail"));
  auto* fields = new QGridLayout(panDetail);
  imgPhoto = NewPhotoBox(QStringLiteral("imgPhoto"), panDetail);
  lblNoPhoto = NewPhotoNote(panDetail);
  // Photo and note occupy the same cells, and ShowPhoto makes one of them visible at a time.
  fields->addWidget(imgPhoto, 0, 0, 5, 1, Qt::AlignTop);
  fields->addWidget(lblNoPhoto, 0, 0, 5, 1, Qt::AlignTop);
  edtDetailEmpNo = ReadOnlyField("edtDetailEmpNo", panDetail);
  edtDetailName = ReadOnlyField("edtDetailName", panDetail);
  edtRfNumber = ReadOnlyField("edtRfNumber", panDetail);
  edtUseYN = ReadOnlyField("edtUseYN", panDetail);
  // The four fields take rows 0 to 3 and the button takes row 4, which is why the photo spans five
  // rows.
  int line = 0;
  for (auto [caption, field] : {std::pair{"사원 번호", edtDetailEmpNo}, std::pair{"성명", edtDetailName},
                                std::pair{"RF_NUMBER", edtRfNumber}, std::pair{"사용유무", edtUseYN}}) {
    fields->addWidget(new QLabel(QString::fromUtf8(caption), panDetail), line, 1);
    fields->addWidget(field, line++, 2);
  }
  // The button lies in the main panel: usable in edit mode only.
  bbtLostCard->setParent(panDetail);
  fields->addWidget(bbtLostCard, line++, 2, Qt::AlignRight);
  fields->setColumnStretch(2, 1);
  rightColumn->addWidget(panDetail);
  rgrGateUse = new zelu::grid::Grid(right);
  rgrGateUse->setObjectName(QStringLiteral("rgrGateUse"));
  rgrGateUse->setEditable(false);
  // The columns follow the select list of kGateUseSql, because the rows are filled by position.
  // GUBUN and TICKET_KIND are hidden but must stay, or USE_TOTAL would receive the wrong value.
  rgrGateUse->addColumn(QStringLiteral("USE_DATE"), QStringLiteral("이용일자"), 70);
  rgrGateUse->addColumn(QStringLiteral("YOIL"), QStringLiteral("요일"), 35);
  rgrGateUse->addColumn(QStringLiteral("RF_NUMBER"), QStringLiteral("RF NUMBER"), 90);
  rgrGateUse->addColumn(QStringLiteral("GUBUN"), QStringLiteral("GUBUN"), 0).setVisible(false);
  rgrGateUse->addColumn(QStringLiteral("TICKET_KIND"), QStringLiteral("TICKET_KIND"), 0).setVisible(false);
  rgrGateUse->addColumn(QStringLiteral("USE_TOTAL"), QStringLiteral("이용횟수"), 60).setType(DataType::Long);
  rightColumn->addWidget(rgrGateUse, 1);
  split->addWidget(right);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  panel1Layout()->addWidget(split, 1);

  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row) {
    // Row changes fired while a search fills the list are skipped, since each would load a photo
    // and query the gate tables. A row of -1 means there is nothing to show.
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
  SetGatePeriod();
}

// The period ends yesterday, so today's use isn't listed.
void TfrmKGI166::SetGatePeriod() {
  GateFromDate = kGateUseStart;
  GateToDate = AddDaysToDateText(GetTodayText(), -1);
}

void TfrmKGI166::FormShow() {
  TfrmZZI090::FormShow();
  // Set again on showing, because a form built on one day may be shown on a later one.
  SetGatePeriod();
}

// With nothing selected the index is -1 and the clamp gives the first kind; an index past the
// table gives the last.
static StaffKind SelectedKind(const QComboBox* combo) {
  const int i = std::clamp(combo->currentIndex(), 0, static_cast<int>(std::size(kStaffKinds)) - 1);
  return kStaffKinds[i].kind;
}

void TfrmKGI166::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  if (sender == edtEmpNo && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Cleared before the lookup, so Enter counts as handled even if the lookup throws.
    key = 0;
    QString number, name;
    LookUpStaff(qryTemp, SelectedKind(cmbGubun), edtEmpNo->text(), &number, &name, GetTodayText());
    // The field takes the number the lookup gives back, which replaces what was typed.
    edtEmpNo->setText(number);
    lblEmpName->setText(name);
    bbtSearch->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZI090::edtKeyDown(sender, key, shift);
}

void TfrmKGI166::bbtSearchClick() {
  // Must come before the base class's search, which works on the prepared qryQuery.
  PrepareStaffCardList(qryQuery, SelectedKind(cmbGubun), edtEmpNo->text().trimmed(), ListedState(),
                       GetTodayText());
  searching_ = true;
  {
    // Resets the flag even when the search throws; otherwise later row changes would go on being
    // ignored.
    const auto done = qScopeGuard([this] { searching_ = false; });
    TfrmZZI090::bbtSearchClick();
  }
  // Makes up for the row changes skipped during the search, and runs once the flag is down again.
  ShowRow();
}

void TfrmKGI166::rgrGridRowChange() { ShowRow(); }

// The state affects the order and doesn't filter. If the holder has both a "Y" and an "L" row for
// the RF number and "Y" is asked for, "Y" is shown; if there is just an "L" row, "L" is shown. The
// field is emptied when no row matches.
void TfrmKGI166::ReadUseFlag(const QString& rfNumber, const QString& staffNo, const QString& state) {
  qryTemp.close();
  qryTemp.prepare(QString::fromLatin1(kUseFlagSql));
  qryTemp.bind(QStringLiteral("RF_NUMBER"), rfNumber);
  qryTemp.bind(QStringLiteral("STAFF_NO"), staffNo);
  qryTemp.bind(QStringLiteral("USE_YN"), state);
  qryTemp.execOrThrow();
  edtUseYN->setText(qryTemp.next() ? qryTemp.str(0) : QString());
  qryTemp.close();
}

void TfrmKGI166::ShowRow() {
  if (rgrGrid->rowCount() == 0) return;
  // With no current row the first one is shown.
  const int row = std::max(rgrGrid->currentRow(), 0);
  const QString staffNo = rgrGrid->cell(row, kStaffNo);
  const StaffKind kind = SelectedKind(cmbGubun);
  ShowPhoto(imgPhoto, lblNoPhoto, [&](QLabel* box) {
    if (kind == StaffKind::PartTimer) LoadLabPhoto(staffNo, box);
    else if (kind == StaffKind::Contractor) LoadMpcmPhoto(staffNo, box);
    else LoadEmployeePhoto(staffNo, box);
  });
  // These fields are also the input of the mark button, so they must describe the same row as the
  // photo and the flag.
  edtDetailEmpNo->setText(staffNo);
  edtDetailName->setText(rgrGrid->cell(row, kName));
  edtRfNumber->setText(rgrGrid->cell(row, kRfNumber));
  ReadUseFlag(edtRfNumber->text(), staffNo, ListedState());

  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor even if the query throws. The block ends before the message below, so
    // that appears with the normal cursor.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The weekday expression replaces %1 and refers to alias Z of the calendar join. It is a left
    // join, so a day missing from the calendar is still listed, with an empty weekday.
    PrepareGateSql(qryTemp, QString::fromUtf8(kGateUseSql).arg(kWeekdaySql));
    qryTemp.bind(QStringLiteral("FROM_DATE"), GateFromDate);
    qryTemp.bind(QStringLiteral("TO_DATE"), GateToDate);
    qryTemp.bind(QStringLiteral("RF_NUMBER"), edtRfNumber->text());
    // Cleared before the query runs, so a failure doesn't leave another card's days beside the new
    // details.
    rgrGateUse->clearRows();
    FillGridByPosition(rgrGateUse, qryTemp);
  }
  const QString expected = ListedState();
  // The flag was read just now, while the list dates from the search, so the two can differ when
  // another desk has marked the card in between. The row is still shown, with this message on top.
  if (edtUseYN->text() != expected)
    ShowErrorMessage(QStringLiteral("사원카드 사용유무가 %1 이 아닙니다.\r사원카드 현황을 확인하세요.").arg(expected));
}

void TfrmKGI166::bbtLostCardClick() {
  Guard(bbtLostCard);
  // Takes effect at once.
  const QString refusal = MarkStaffCardUse(qryTemp.connection(), {.rfNumber = edtRfNumber->text(),
                                                              .staffNo = edtDetailEmpNo->text(),
                                                              .useYn = release_ ? QStringLiteral("Y") : QStringLiteral("L"),
                                                              .empNo = LoginEmpNo,
                                                              .ip = LocalIP});
  // Read back before the refusal is looked at, so the field shows what the database holds in
  // either case. The new state is asked for first, which puts the row just marked ahead of another
  // row of the same holder and RF number.
  ReadUseFlag(edtRfNumber->text(), edtDetailEmpNo->text(), release_ ? QStringLiteral("Y") : QStringLiteral("L"));
  // Nothing was changed, and the screen says why.
  if (!refusal.isEmpty()) {
    ShowErrorMessage(refusal);
    return;
  }
  ShowInfoMessage(release_ ? QStringLiteral("사원카드 분실해제를 정상적으로 처리 하였습니다.")
                           : QStringLiteral("사원카드 분실처리를 정상적으로 처리 하였습니다."));
}

// Emptying the detail fields also removes the card the mark button would act on.
void TfrmKGI166::bbtCancelClick() {
  TfrmZZI090::bbtCancelClick();
  rgrGateUse->clearRows();
  // The cast gives the list a single element type, since edtEmpNo is a TwEdit and the others are
  // QLineEdit.
  for (QLineEdit* edit : {edtDetailEmpNo, edtDetailName, edtRfNumber, edtUseYN, static_cast<QLineEdit*>(edtEmpNo)}) edit->clear();
  lblEmpName->clear();
  ClearPhoto(imgPhoto, lblNoPhoto);
}
