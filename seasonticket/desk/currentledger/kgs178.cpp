/*
 * Lists the season ticket applications made on the homepage whose payment date lies in a range,
 * shows the current one in a panel with its photo, and turns applications into receptions. A
 * search fills cdsQuery; each change of its current row redraws the panel, and the buttons take
 * the application number from that panel, so an empty panel stops the single-row actions.
 * Receiving runs PR_KGS178_01 once per application, each in its own transaction, then repeats the
 * search and returns to the row worked on. Copying a web photo goes through one function, shared
 * by the button and the registered writer.
 */
#include "seasonticket/desk/currentledger/kgs178.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/rowcheck.h"
#include "platform/db/storedproc.h"
#include "platform/grid/fieldtypes.h"
#include "platform/grid/twformat.h"
#include "seasonticket/common/commitwrites.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/desk/currentledger/webapplication.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/photocheck.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/photo.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::db::DbError;
using zelu::db::DbTransaction;
using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {

const QColor kKgs178StartDateColor(0xFF, 0xFF, 0xCC);  // pale yellow of the first date

// How a list column looks; the constructor turns each value into grid settings. Hidden columns are
// still added to the grid, Blue also gets a text footer, and Amount is a right-aligned Long.
enum class Look { Plain, Hidden, Blue, Fuchsia, Amount };
struct Column {
  const char* field;
  const char* title;
  int width;
  Look look;
};
// The list from left to right. The first entry must stay a Blue one, because the search writes the
// row count into the footer of column 0. A field may stand here more than once under different
// titles, as RECEIVE_DATE and FMEMBERNO do, so a column can't be identified by its field alone.
const Column kKgs178Columns[] = {
    {"RECEIVE_DATE", "입금일자", 70, Look::Blue},
    {"FRESERVENO", "예약번호", 60, Look::Plain},
    {"SEASON_TICKET_NO", "시즌권번호", 80, Look::Plain},
    {"FISMEMBER_CODE", "회원코드", 40, Look::Hidden},
    {"FISMEMBER_NAME", "회원구분", 60, Look::Hidden},
    {"FMEM_GU_CODE", "접수회원코드", 40, Look::Fuchsia},
    {"FMEM_GU_NAME", "접수회원구분", 70, Look::Fuchsia},
    {"FMEMBERNAME", "신청자명", 70, Look::Plain},
    {"FMEMBERNO", "회원번호", 80, Look::Hidden},
    {"FJUMINNO", "주민등록번호", 100, Look::Plain},
    {"FZIPCODE", "우편번호", 60, Look::Hidden},
    {"FADDRESS", "주  소", 200, Look::Plain},
    {"FMOBILE", "핸드폰", 100, Look::Plain},
    {"FCASH", "입금방법", 60, Look::Plain},
    {"FCOMPLETECODE", "입 금 여 부", 50, Look::Plain},
    {"FAPPSTATE", "입금상태2", 60, Look::Hidden},
    {"FRESERVESTATE", "입금상태3", 60, Look::Hidden},
    {"FEMAIL", "이메일", 150, Look::Plain},
    {"FAPPSTATE", "관리자명", 60, Look::Hidden},
    {"RECEIVE_DATE", "입금일", 70, Look::Plain},
    {"RECEIVE_NAME", "입금자명", 70, Look::Plain},
    {"SEX", "SEX", 30, Look::Hidden},
    {"RECEIPT_KIND", "RECEIPT_KIND", 30, Look::Hidden},
    {"DAESO_KIND", "대소", 30, Look::Hidden},
    {"SEASON_KIND_CODE", "권종", 40, Look::Plain},
    {"SEASON_KIND_NAME", "권종명", 100, Look::Plain},
    {"FTOTALPRICE", "입금금액", 80, Look::Amount},
    {"MEMBER_PHOTOYN", "사 진 여 부", 50, Look::Plain},
    {"FMEMBERNO", "회원번호", 80, Look::Plain},
    {"FISMEMBER_CODE", "FISMEMBER", 40, Look::Hidden},
    {"FCHASU", "년차수", 50, Look::Plain},
    {"MEM_NAME", "동호회명", 80, Look::Plain},
    {"FBANK", "가상계좌", 120, Look::Plain},
    {"FCODE", "접수완료", 50, Look::Plain},
    {"FMEMBERID", "회원ID", 80, Look::Plain},
    {"FCASU", "접수차수", 50, Look::Plain},
    {"RECEIVE_CARD_DATE", "카드승인날짜", 70, Look::Plain},
    {"PICTURE", "사진등록", 50, Look::Plain},
    {"FCANCEL_DATE", " 해지일자", 70, Look::Plain},
    {"DAESO_KIND1", "대소구분", 50, Look::Plain},
    {"RECEIPT_KIND1", "접수방법", 50, Look::Plain},
    {"F_DATE", "접수일자", 70, Look::Plain},
    {"FZIPCODE", "FZIPCODE", 60, Look::Plain},
    {"TAX_GUBUN", "현금영수증구분[1.현금영수증,2.세금계산서,3.발행안함]", 80, Look::Plain},
    {"TAX_PHONE", "영수증 관련번호", 100, Look::Plain},
    {"TAX_COM_GUBUN", "현금영수증 개인사업자[1.개인, 2.법인]", 80, Look::Plain},
    {"AREA_CODE", "지역코드", 50, Look::Plain},
    {"AREA_NAME", "지역명", 70, Look::Plain},
    {"AGE", "나이", 40, Look::Plain},
    {"COMPANY_NAME", "직장명", 100, Look::Plain},
    {"COMPANY_NO", "직장사업자번호", 90, Look::Plain},
    {"COMPANY_PERSON1", "동료1", 70, Look::Plain},
    {"COMPANY_PERSON2", "동료2", 70, Look::Plain},
};

// The applications with their receptions (any season and state) and the web photo's presence.
// %1..%6: the code columns; %7: the conditions. The member ID comes as stored and is read in
// clear by the list for the rows shown.
const char* const kSearchSql = R"(
SELECT SUBSTR(A.RECEIVE_DATE, 1, 8) AS RECEIVE_DATE, A.FRESERVENO, R.SEASON_TICKET_NO,
       %1 AS FISMEMBER_CODE, A.FISMEMBER AS FISMEMBER_NAME, %2 AS FMEM_GU_CODE, A.FMEM_GU AS FMEM_GU_NAME,
       A.FMEMBERNAME, SUBSTR(A.FMEMBERNO, 1, 10) AS FMEMBERNO,
       COALESCE(A.JUMIN1, '') || '-' || COALESCE(A.JUMIN2, '') AS FJUMINNO, A.FZIPCODE, A.FADDRESS, A.FMOBILE,
       A.FCASH, A.FCOMPLETECODE, A.FAPPSTATE, A.FRESERVESTATE, A.FEMAIL, A.RECEIVE_NAME,
       %3 AS SEX, %4 AS RECEIPT_KIND, %5 AS DAESO_KIND, %6 AS SEASON_KIND_CODE, A.SEASON_KIND AS SEASON_KIND_NAME,
       A.FTOTALPRICE, CASE WHEN P.FRESERVE_NO IS NULL THEN 'N' ELSE 'Y' END AS MEMBER_PHOTOYN,
       A.FCHASU, A.MEM_NAME, A.FBANK, A.FCODE, A.FMEMBERID, A.FCASU,
       SUBSTR(A.APPROVAL_TIME, 1, 8) AS RECEIVE_CARD_DATE,
       CASE WHEN R.PICTURE IS NULL THEN 'N' ELSE 'Y' END AS PICTURE, A.FCANCEL_DATE,
       A.DAESO_KIND AS DAESO_KIND1, A.RECEIPT_KIND AS RECEIPT_KIND1, SUBSTR(A.FRESERVEDATE, 1, 8) AS F_DATE,
       A.TAX_GUBUN, A.TAX_PHONE, A.TAX_COM_GUBUN, A.AREA_CODE, A.AREA_NAME, A.AGE, A.COMPANY_NAME, A.COMPANY_NO,
       A.COMPANY_PERSON1, A.COMPANY_PERSON2, A.FMEMBERNAME_ENG, A.FAPPNAME
  FROM KG015MS A
  LEFT JOIN KG220MS R ON R.AFRESERVENO = A.FRESERVENO
  LEFT JOIN KG091MS P ON P.FRESERVE_NO = A.FRESERVENO
 WHERE SUBSTR(A.RECEIVE_DATE, 1, 8) BETWEEN :DATE_FROM AND :DATE_TO
   AND A.FCOMPLETECODE = :FCOMPLETECODE%7
 ORDER BY A.FRESERVENO, R.SEASON_YEAR, R.ACCEPT_NO, R.USE_YN)";

// The detail panel: caption and its boxes (name, field). "med" a read-only masked box, else a
// framed label.
struct DetailRow {
  const char* caption;
  // Pairs of object name and query field. The name's prefix chooses the widget and is the key by
  // which the box is found later; an empty field means ShowRow works the value out itself.
  QList<QPair<QString, QString>> boxes;
};
// The order here is the order on screen, filled downwards and then to the right. The button
// handlers read wlbAcceptNo, wlbApplicantName, wlbState1 and wlbSeasonTicketNo by name, so
// renaming one of these boxes makes DetailText return an empty text without any error.
const QList<DetailRow>& Kgs178DetailRows() {
  static const QList<DetailRow> rows{
      {"접수일자", {{"medAcceptDate", "RECEIVE_DATE"}}},
      {"신청자명", {{"wlbApplicantName", "FMEMBERNAME"}, {"wlbApplicant_eng", "FMEMBERNO"}}},
      {"주민등록", {{"medIDNo", "FJUMINNO"}}},
      {"회원구분", {{"wlbMemGubun", "FMEM_GU_CODE"}, {"wlbMemGubunName", "FMEM_GU_NAME"}}},
      {"권종구분", {{"wlbRateGubun", "SEASON_KIND_CODE"}, {"wlbRateGubunName", "SEASON_KIND_NAME"}}},
      {"전화번호", {{"wlbTelNo", "FMOBILE"}}},
      {"우편번호", {{"medZipCode", "FZIPCODE"}}},
      {"주      소", {{"wlbAddress1", "FADDRESS"}}},
      {"E - Mail", {{"wlbEmail", "FEMAIL"}}},
      {"시즌권번호", {{"wlbSeasonTicketNo", "SEASON_TICKET_NO"}}},
      {"입금 일자", {{"wlbDate", ""}}},  // by the method, see ShowRow
      {"입금자명", {{"wlbName", "RECEIVE_NAME"}}},
      {"번   호", {{"wlbAcceptNo", "FRESERVENO"}}},
      {"예약상태", {{"wlbState3", "FRESERVESTATE"}}},
      {"입금 상태", {{"wlbState1", "FCOMPLETECODE"}}},
      {"결제상태", {{"wlbState2", "FAPPSTATE"}}},
      {"구입 금액", {{"wlbAmt", "FTOTALPRICE"}}},
      {"구입 년차", {{"wlbYear", "FCHASU"}}},
      {"홈페이지/통합", {{"wlbPicture1_YN", "MEMBER_PHOTOYN"}, {"wlbPicture2_YN", "PICTURE"}}}};
  return rows;
}

// Ends with a colon and a blank because the callers append the season ticket number.
const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.   시즌권 번호 : ");

// The text of a failed save.
// What the clerk is told: a database error's own text; never an internal English one.
QString FailureText(const std::exception& e) {
  // Only a DbError with a text of its own reaches the clerk word for word; any other exception, or
  // a DbError with an empty message, gives the general sentence. The result is therefore never
  // empty, which lets callers use an empty failure text as the sign of success.
  if (const auto* db = dynamic_cast<const DbError*>(&e); db && !db->message().isEmpty()) return db->message();
  return QStringLiteral("처리하지 못했습니다.");
}

// The application whose web photo is copied into its receptions, and the writing workstation.
struct WebPhotoCopy {
  QString reserveNo = {};
  QString empNo = {};
  QString ip = {};
};

// The parameters a copy must bring: the application number, at most 30 long and required, and the
// two audit values. The photo isn't among them, since CopyWebPhoto reads it from KG091MS itself.
const zelu::db::ProcContract kCopyWebPhotoContract{
    .params = {{.name = "FRESERVENO", .label = "예약번호", .kind = zelu::db::ParamKind::Code, .length = 30, .required = true,
                .meaning = zelu::db::Meaning::Key,
                .why = "the application whose web photo is copied; none received from it is refused"},
               zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "the application's web photo stored and not empty (copied as stored, not a parameter); a reception "
             "made from the application; a reception whose photo changes goes back on the photo check's work list"};

// Lays the struct out under the contract's parameter names. The registered writer reads the same
// three names back, so a renamed one has to change in the contract, here and there.
zelu::db::ProcParams CopyWebPhotoContractParams(const WebPhotoCopy& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("FRESERVENO"), in.reserveNo);
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

// Shared by the button, which shows it as information, and the registered writer, which throws it
// as a refusal.
const QString kNoWebPhoto = QStringLiteral("홈페이지 사진이 없습니다.");

// Copies the application's web photo, as stored, into every reception made from it, in one
// transaction (begun unless one is open); false, writing nothing, when the application has no
// web photo. No such reception: ProcRefusal, nothing written.
bool CopyWebPhoto(zelu::db::DbConnection& db, const WebPhotoCopy& sent) {
  // The session's login, whoever calls: no caller chooses whose name the receptions carry.
  WebPhotoCopy in = sent;
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  DbTransaction tx(db);
  zelu::db::RequireContract(db, kCopyWebPhotoContract, CopyWebPhotoContractParams(in));
  zelu::db::SqlQuery photo(db);
  photo.run(QStringLiteral("SELECT MEMBER_PHOTO FROM KG091MS WHERE FRESERVE_NO = :NO"), {{QStringLiteral("NO"), in.reserveNo}});
  // A missing KG091MS row and a row with a NULL or empty photo both end as empty bytes, so one
  // test covers them.
  const QByteArray bytes = photo.next() ? photo.bytes(QStringLiteral("MEMBER_PHOTO")) : QByteArray();
  photo.close();
  // Leaves before any lock is taken or row written, so false means that nothing changed.
  if (bytes.isEmpty()) return false;
  // The receptions made from the application first, as every writer of a reception's rows takes
  // them; one made from it since they were found refuses the copy.
  zelu::db::SqlQuery found(db);
  // This first read only finds out which receptions to lock. Its rows can still change until the
  // locks are held, so nothing else is decided from it.
  found.run(QStringLiteral("SELECT SEASON_YEAR, ACCEPT_NO FROM KG220MS WHERE AFRESERVENO = :NO"),
            {{QStringLiteral("NO"), in.reserveNo}});
  zelu::db::SaveLocks locks;
  QStringList locked;
  // Remembers each reception as year/number, for instance 2024/00012, to compare with the second
  // read. A reception with several USE_YN rows simply appears more than once.
  while (found.next()) {
    locks += receptionstate::Locks(found.str(0), found.str(1));
    locked << found.str(0) + QLatin1Char('/') + found.str(1);
  }
  found.close();
  // The locks of all receptions are gathered first and taken in one call, rather than one by one
  // while the rows are read, so that LockInOrder can settle their order.
  zelu::db::LockInOrder(db, locks);
  // Reads the receptions again, now under the locks: the photo compared below is the one that will
  // be overwritten, not one from before the wait for a lock.
  zelu::db::SqlQuery receptions(db);
  receptions.run(QStringLiteral("SELECT SEASON_YEAR, ACCEPT_NO, USE_YN, PICTURE FROM KG220MS WHERE AFRESERVENO = :NO"),
                 {{QStringLiteral("NO"), in.reserveNo}});
  struct Row {
    QString seasonYear, acceptNo, useYn;
  };
  QList<Row> replaced;
  while (receptions.next()) {
    // A reception found only by the second read has no lock, so the whole copy is refused and can
    // be tried again. One that has disappeared since the first read doesn't stop it.
    if (!locked.contains(receptions.str(QStringLiteral("SEASON_YEAR")) + QLatin1Char('/') +
                         receptions.str(QStringLiteral("ACCEPT_NO"))))
      throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
    // Only rows whose stored photo differs lose their place as checked. With three receptions of
    // which one already holds these bytes, two are collected here, and the third keeps its check
    // mark.
    if (!zelu::db::SameStoredValue(receptions.value(QStringLiteral("PICTURE")), bytes))
      replaced.append({receptions.str(QStringLiteral("SEASON_YEAR")), receptions.str(QStringLiteral("ACCEPT_NO")),
                       receptions.str(QStringLiteral("USE_YN"))});
  }
  receptions.close();
  // Runs in the same transaction as the update below, so a reception can't end up with a new photo
  // and the check mark given to the old one.
  for (const Row& r : replaced) photocheck::BackToWorkList(db, r.seasonYear, r.acceptNo, r.useYn);
  zelu::db::SqlQuery update(db);
  // Writes every row of the application, also those that already held this photo; they get the new
  // change stamp too.
  update.run(QStringLiteral("UPDATE KG220MS SET PICTURE = :PICTURE, U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP "
                            "WHERE AFRESERVENO = :NO"),
             {{QStringLiteral("PICTURE"), bytes},
              {QStringLiteral("EMP_NO"), in.empNo},
              {QStringLiteral("NOW"), zelu::AppClock::now()},
              {QStringLiteral("IP"), in.ip},
              {QStringLiteral("NO"), in.reserveNo}});
  // Without a reception made from the application both reads are empty and the update touches no
  // row; this is the step that turns that into a refusal instead of a silent success.
  zelu::db::RequireAnyRowAffected(update);
  update.close();
  tx.commit();
  return true;
}

}  // namespace

// Puts the search line together from left to right in the order of the calls, then the buttons,
// the detail panel and the list columns. No data is read here.
TfrmKGS178::TfrmKGS178(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKGS178"));
  setWindowTitle(QStringLiteral("HomePage접수처리"));
  bbtPrint->hide();
  bbtPreview->hide();

  auto label = [this](const char* caption) { AddSearchControl(new QLabel(QString::fromUtf8(caption))); };
  label("시즌년도");
  medYear = new TwMaskEdit;
  medYear->setObjectName(QStringLiteral("medYear"));
  medYear->setEditMask(QStringLiteral("9999;0;_"));
  medYear->setFixedWidth(44);
  AddSearchControl(medYear);
  label("* 입금일자");
  medAcceptDateFrom = new TwMaskEdit;
  medAcceptDateFrom->setObjectName(QStringLiteral("medAcceptDateFrom"));
  medAcceptDateTo = new TwMaskEdit;
  medAcceptDateTo->setObjectName(QStringLiteral("medAcceptDateTo"));
  AddSearchControl(medAcceptDateFrom);
  label("~");
  AddSearchControl(medAcceptDateTo);
  for (TwMaskEdit* date : {medAcceptDateFrom, medAcceptDateTo}) {
    date->setEditMask(TwMaskEdit::DateMask);
    date->setFixedWidth(84);
  }
  QPalette pale = medAcceptDateFrom->palette();
  pale.setColor(QPalette::Base, kKgs178StartDateColor);
  medAcceptDateFrom->setPalette(pale);
  // Adds the caption before the box, since AddSearchControl places controls in the order it is
  // called.
  auto textBox = [&](const char* name, const char* caption, int length, int width) {
    label(caption);
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    box->setFixedWidth(width);
    AddSearchControl(box);
    return box;
  };
  edtApplicantName = textBox("edtApplicantName", "신청자명", 20, 80);
  edtSeasonTicketNo = textBox("edtSeasonTicketNo", "접수 번호", 10, 64);
  label("입금 방법");
  CbxGubun = new QComboBox;
  CbxGubun->setObjectName(QStringLiteral("CbxGubun"));
  // The entries are more than captions: the chosen text itself goes to PaymentFilterFor and
  // UnpaidApplicationRefusal, so changing a text here means changing what those two recognise.
  CbxGubun->addItems({QStringLiteral("Bank"), QStringLiteral("Cancel"), QStringLiteral("Card"), QStringLiteral("NoBank"),
                      QStringLiteral("전 체")});
  // Index 4 is the last entry, all methods; adding or reordering entries moves it.
  CbxGubun->setCurrentIndex(4);
  AddSearchControl(CbxGubun);
  chkNoEnd = new QCheckBox(QStringLiteral("미 접수처리자"));
  chkNoEnd->setObjectName(QStringLiteral("chkNoEnd"));
  AddSearchControl(chkNoEnd);

  btn_Save = NewButton(QStringLiteral("btn_Save"), QStringLiteral("사진 등록"));
  btn_handling = NewButton(QStringLiteral("btn_handling"), QStringLiteral("시즌권 접수 처리"));
  btn_batching = NewButton(QStringLiteral("btn_batching"), QStringLiteral("시즌권 일괄접수"));
  btn_batching->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  for (QPushButton* b : {btn_handling, btn_batching}) b->setFixedWidth(110);
  for (QPushButton* b : {btn_Save, btn_handling, btn_batching}) AddButton(b);
  BindClick(btn_Save, &TfrmKGS178::btn_SaveClick);
  BindClick(btn_handling, &TfrmKGS178::btn_handlingClick);
  BindClick(btn_batching, &TfrmKGS178::btn_batchingClick);

  BuildDetailPanel();
  // Adds the columns in table order, hidden ones included, so a column's grid index equals its
  // index in kKgs178Columns. All are read-only: the list is for choosing a row, not for editing.
  for (const Column& c : kKgs178Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
    column.setVisible(c.look != Look::Hidden);
    if (c.look == Look::Blue) column.setFontColor(Qt::blue).setFooter(FooterKind::Text);
    if (c.look == Look::Fuchsia) column.setFontColor(Qt::magenta);
    if (c.look == Look::Amount)
      column.setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  rgrGrid->setFooterVisible(true);
  ShowPersonalInClear(cdsQuery, {QStringLiteral("FMEMBERID")});
  // Keeps the panel and the photo on the list's current row. The buttons depend on this, as they
  // work on what the panel shows.
  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
  BindEdits(panSearch);
}

// Creates the boxes from Kgs178DetailRows and records each name with its field in detailFields_,
// the list that ShowRow and ClearDetail walk. A new box therefore needs only an entry in that
// table, unless its value has to be computed.
void TfrmKGS178::BuildDetailPanel() {
  panDetail = new QFrame(panMain);
  panDetail->setObjectName(QStringLiteral("panDetail"));
  panDetail->setFrameShape(QFrame::StyledPanel);
  panDetail->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* outer = new QHBoxLayout(panDetail);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(4);
  fields->setVerticalSpacing(2);
  outer->addLayout(fields, 1);
  const QList<DetailRow>& rows = Kgs178DetailRows();
  // A third of the rows, rounded up: 19 rows give (19 + 2) / 3 = 7, so the three blocks hold 7, 7
  // and 5 rows.
  const int perColumn = (rows.size() + 2) / 3;
  for (int i = 0; i < rows.size(); ++i) {
    // Each block takes two grid columns, caption and boxes. Row 8 of the table (index 7) gives r =
    // 7 % 7 = 0 and c = 7 / 7 * 2 = 2, the top of the second block.
    const int r = i % perColumn;
    const int c = (i / perColumn) * 2;
    fields->addWidget(new QLabel(QString::fromUtf8(rows[i].caption)), r, c);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(2);
    for (const auto& [name, field] : rows[i].boxes) {
      QWidget* box = nullptr;
      // The name prefix decides the widget. DetailText, ClearDetail and ShowRow know only these
      // two kinds, so a box of a third kind would stay blank and read as empty until they are
      // extended.
      if (name.startsWith(QLatin1String("med"))) {
        auto* masked = new TwMaskEdit;
        // The date as a date; the identification number and postal code as the web form wrote them.
        masked->setEditMask(name == QLatin1String("medAcceptDate") ? TwMaskEdit::DateMask : QString());
        masked->setReadOnly(true);
        box = masked;
      } else {
        auto* value = new QLabel;
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(30);
        if (name == QLatin1String("wlbAmt")) value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = value;
      }
      // The object name is how DetailBox finds the widget again, so it has to be unique within the
      // panel.
      box->setObjectName(name);
      box->setFixedHeight(20);
      boxes->addWidget(box, 1);
      detailFields_.append({name, field});
    }
    fields->addLayout(boxes, r, c + 1);
  }
  // Only the box columns 1, 3 and 5 share the spare width; the caption columns 0, 2 and 4 stay as
  // narrow as their texts.
  for (int c = 1; c < 6; c += 2) fields->setColumnStretch(c, 1);
  Image1 = new QLabel;
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(96, 120);
  Image1->setFrameShape(QFrame::Box);
  // A picture set on the label is stretched to its full 96 x 120, whatever its own proportions.
  Image1->setScaledContents(true);
  outer->addWidget(Image1, 0, Qt::AlignTop);
  // Places the panel above everything else in panMain. The cast relies on panMain having a
  // vertical box layout; with another kind the call would be undefined.
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panDetail);
}

// Starts with a range of one day, today, and with no row to return to.
void TfrmKGS178::FormCreate() {
  TfrmZZS020::FormCreate();
  medAcceptDateFrom->setText(GetTodayText());
  medAcceptDateTo->setText(GetTodayText());
  rememberedDate_.clear();
  rememberedNo_.clear();
}

// The year is shown for information and can't be edited; the search sets no condition on it and
// lists receptions of any season.
void TfrmKGS178::FormShow() {
  TfrmZZS020::FormShow();
  medYear->setText(GetSeasonYear());
  medYear->setEnabled(false);
}

// Returns null for a name the panel doesn't have; the qobject_casts in the callers accept that.
QWidget* TfrmKGS178::DetailBox(const QString& name) const { return panDetail->findChild<QWidget*>(name); }

// Gives the text as displayed, not the dataset's value: wlbAmt, for example, comes back with its
// thousands separators. An unknown name or a cleared box gives an empty text.
QString TfrmKGS178::DetailText(const QString& name) const {
  QWidget* box = DetailBox(name);
  if (auto* masked = qobject_cast<TwMaskEdit*>(box)) return masked->Text();
  if (auto* value = qobject_cast<QLabel*>(box)) return value->text();
  return {};
}

// Checks the dates, builds the query from the filled boxes, shows the result and, after a
// processing run, goes back to the remembered row. A refused date returns early and leaves the old
// list and the remembered row as they were.
void TfrmKGS178::bbtSearchClick() {
  // No base search step: the status line keeps its text (the notice of a processing run).
  for (TwMaskEdit* date : {medAcceptDateFrom, medAcceptDateTo}) {
    if (!IsOracleDate(date->Text())) {
      ShowErrorMessage(QStringLiteral("* 입금일자을(를) 정확히 입력하십시오."));
      date->setFocus();
      return;
    }
  }
  // Compares the dates as text, as the query does. With year, month and day in that order this
  // follows the calendar: 20240131 sorts before 20240201. Equal dates pass and mean a single day.
  if (medAcceptDateFrom->Text() > medAcceptDateTo->Text()) {
    ShowErrorMessage(QStringLiteral("접수일자 범위를을(를) 정확히 입력하십시오."));
    medAcceptDateFrom->setFocus();
    return;
  }
  // Splits the chosen entry into a payment method and a completion state. The state is always a
  // condition; an empty method means applications of every method.
  const webreception::PaymentFilter filter = webreception::PaymentFilterFor(CbxGubun->currentText());
  // An empty box means every application, also those without a name.
  QString conditions;
  // Each optional condition brings its own placeholder, and the bind further down repeats the same
  // test. The two tests must stay alike, or a placeholder is left without a value or a value
  // without a placeholder.
  if (!edtApplicantName->text().isEmpty()) conditions += QStringLiteral("\n   AND A.FMEMBERNAME LIKE :NAME");
  if (!edtSeasonTicketNo->text().isEmpty()) conditions += QStringLiteral("\n   AND A.FRESERVENO LIKE :FRESERVENO");
  if (!filter.method.isEmpty()) conditions += QStringLiteral("\n   AND A.FCASH = :FCASH");
  // Not received by the receipt's own rule: no reception row of any state carries the number.
  if (chkNoEnd->isChecked()) conditions += QStringLiteral("\n   AND NOT ") + webreception::ReceivedSql();
  // All seven markers are filled by one arg call, so a percent sign inside an inserted piece of
  // SQL is never taken for a marker. Chained calls would scan the pieces already inserted again.
  qryQuery.prepare(QString::fromUtf8(kSearchSql)
                       .arg(webreception::MemberClassCodeSql(), webreception::MemberKindCodeSql(),
                            webreception::SexCodeSql(), webreception::AcceptMethodCodeSql(),
                            webreception::AgeGroupCodeSql(), webreception::TicketKindCodeSql(), conditions));
  qryQuery.bind(QStringLiteral("DATE_FROM"), medAcceptDateFrom->Text());
  qryQuery.bind(QStringLiteral("DATE_TO"), medAcceptDateTo->Text());
  qryQuery.bind(QStringLiteral("FCOMPLETECODE"), filter.state);
  // The name matches anywhere in the stored name, the number only from its start: 123 finds 12345
  // but not 90123.
  if (!edtApplicantName->text().isEmpty())
    qryQuery.bind(QStringLiteral("NAME"), QStringLiteral("%") + edtApplicantName->text() + QStringLiteral("%"));
  if (!edtSeasonTicketNo->text().isEmpty())
    qryQuery.bind(QStringLiteral("FRESERVENO"), edtSeasonTicketNo->text() + QStringLiteral("%"));
  if (!filter.method.isEmpty()) qryQuery.bind(QStringLiteral("FCASH"), filter.method);
  cdsQuery.open(qryQuery);
  // Set even when no row is found; from now on Process repeats the search after its work.
  searched_ = true;
  // Counts list rows, not applications: the join gives an application with two reception rows two
  // lines, and it adds 2 here.
  rgrGrid->setFooterText(0, QString::number(cdsQuery.rowCount()));

  // After an empty result the name, number and end date are emptied but the start date stays. The
  // end date is filled from the start date again when it is next entered, see edtEnter.
  if (cdsQuery.isEmpty()) {
    ClearDetail();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    edtSeasonTicketNo->clear();
    edtApplicantName->clear();
    medAcceptDateTo->setText(QString());
    medAcceptDateFrom->setFocus();
  } else {
    rgrGrid->setFocus();
    ShowRow();
  }
  // Set only after a processing run. If the row has dropped out of the list, as a received
  // application does while chkNoEnd is checked, nothing matches and the current row stays where
  // the search put it.
  if (!rememberedDate_.isEmpty() && !rememberedNo_.isEmpty()) {
    for (int row = 0; row < cdsQuery.rowCount(); ++row) {
      if (cdsQuery.text(row, QStringLiteral("F_DATE")) == rememberedDate_ &&
          cdsQuery.text(row, QStringLiteral("FRESERVENO")) == rememberedNo_) {
        cdsQuery.setRecNo(row);
        break;
      }
    }
  }
  // Forgotten after one use, so that a later search by the operator doesn't jump to an old row.
  rememberedDate_.clear();
  rememberedNo_.clear();
}

void TfrmKGS178::rgrGridRowChange() { ShowRow(); }

// Emptying wlbAcceptNo is also what keeps the single receipt and the photo copy from acting on a
// row that is no longer listed.
void TfrmKGS178::ClearDetail() {
  for (const auto& [name, field] : detailFields_) {
    QWidget* box = DetailBox(name);
    if (auto* masked = qobject_cast<TwMaskEdit*>(box)) masked->setText(QString());
    else if (auto* value = qobject_cast<QLabel*>(box)) value->clear();
  }
  Image1->clear();
}

// Fills each box from the current row; two boxes aren't plain copies, the amount, which is
// formatted, and the payment date, which depends on the method.
void TfrmKGS178::ShowRow() {
  const int row = cdsQuery.recNo();
  if (cdsQuery.isEmpty() || row < 0) {
    ClearDetail();
    return;
  }
  const QString method = cdsQuery.text(row, QStringLiteral("FCASH"));
  for (const auto& [name, field] : detailFields_) {
    QWidget* box = DetailBox(name);
    QString value = field.isEmpty() ? QString() : cdsQuery.text(row, field);
    if (name == QLatin1String("wlbAmt")) {
      // Read as a 64-bit number and grouped by thousands, so 150000 is shown as 150,000.
      value = TwFormatNumber(cdsQuery.int64(row, field), QStringLiteral("0,##0"));
    } else if (name == QLatin1String("wlbDate")) {
      // The payment date of a transfer, the approval date of a card; any other method has none
      // (the box is emptied, never left with the previous row's date).
      if (method == QLatin1String("Bank")) value = cdsQuery.text(row, QStringLiteral("RECEIVE_DATE"));
      else if (method == QLatin1String("Card")) value = cdsQuery.text(row, QStringLiteral("RECEIVE_CARD_DATE"));
    }
    if (auto* masked = qobject_cast<TwMaskEdit*>(box)) masked->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(box)) label->setText(value);
  }
  // Cleared before loading, so the previous row's photo can't remain beside the new applicant's
  // data.
  Image1->clear();
  LoadSeasonMemberPhoto(cdsQuery.text(row, QStringLiteral("FRESERVENO")), Image1);
}

void TfrmKGS178::btn_handlingClick() { Process(false); }

// Asks first because the batch takes all pending paid applications of the date range, not just the
// rows listed or selected.
void TfrmKGS178::btn_batchingClick() {
  if (!ShowQuestionMessage(QStringLiteral("홈페이지접수 일괄처리 등록작업입니다.\r진행하시겠습니까?"))) return;
  Process(true);
}

// One application (the current row) or, in batch, every paid application of the range.
void TfrmKGS178::Process(bool batch) {
  // The receipt's own rule, for the filter and the state shown.
  if (const QString refusal =
          UnpaidApplicationRefusal(CbxGubun->currentText(), DetailText(QStringLiteral("wlbState1")));
      !refusal.isEmpty()) {
    ShowInfoMessage(refusal);
    return;
  }
  // Taken before anything runs, because the search at the end redraws the panel.
  const QString reserveNo = DetailText(QStringLiteral("wlbAcceptNo"));
  // Without a current application the one-application call would become a range.
  if (!batch && reserveNo.isEmpty()) return;
  zelu::db::DbConnection& db = FormConnection();
  // Every reception is booked on today: on a closed day (or a clock on no calendar day) none
  // is taken, said once before the first; the payment rows' writer checks again.
  if (!ConnectDB() || !PostingDayOrShowError(db, seasonpos::kAcceptDayLabel, GetTodayText())) return;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Covers every way out while the work runs; it is dismissed below, where the cursor is restored
  // by hand before a message appears.
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const webreception::PaymentFilter filter = webreception::PaymentFilterFor(CbxGubun->currentText());
  // One call of the procedure in a transaction of its own: the current application, or in
  // batch one application of the range after the other.
  const auto receive = [&](const QString& applicationNo) {
    // A transaction per application means that in batch a failure undoes only that application;
    // those received before it stay received. When exec throws, the commit is not reached.
    DbTransaction tx(db);
    zelu::db::StoredProc prc(db, QStringLiteral("PR_KGS178_01"));
    // In batch the name and the method stay empty and the state is fixed to Y, so nothing from the
    // panel or the method box narrows the run. The application number is given in both cases.
    prc.setParam(QStringLiteral("pFMEMBERNAME"), batch ? QString() : DetailText(QStringLiteral("wlbApplicantName")));
    prc.setParam(QStringLiteral("pFRESERVENO"), applicationNo);
    prc.setParam(QStringLiteral("pACCEPT_DATE_FROM"), medAcceptDateFrom->Text());
    prc.setParam(QStringLiteral("pACCEPT_DATE_TO"), medAcceptDateTo->Text());
    prc.setParam(QStringLiteral("pFCASH"), batch ? QString() : filter.method);
    prc.setParam(QStringLiteral("pFCOMPLETECODE"), batch ? QStringLiteral("Y") : filter.state);
    prc.setParam(QStringLiteral("pU_EMP_NO"), LoginEmpNo);
    prc.setParam(QStringLiteral("pU_IP"), LocalIP);
    prc.exec();
    tx.commit();
  };
  // Two levels of trouble: failure is an error that ended the run, refused collects applications
  // that were passed over while the batch went on.
  QString failure, ticketNo;
  QStringList refused;  // batch: "예약번호 ...: reason" of each application not received
  int received = 0;
  try {
    // Opened inside the try, so a failed connection is reported like any other failure.
    if (!db.isConnected()) db.open();
    if (batch) {
      zelu::db::ProcParams range;
      range.setValue(QStringLiteral("PACCEPT_DATE_FROM"), medAcceptDateFrom->Text());
      range.setValue(QStringLiteral("PACCEPT_DATE_TO"), medAcceptDateTo->Text());
      range.setValue(QStringLiteral("PFCOMPLETECODE"), QStringLiteral("Y"));
      // The list is fixed before the first receipt. It gives the total for the progress text, and
      // an application that arrives during the run waits for the next one.
      const QStringList pending = PendingWebApplications(db, range);
      for (int i = 0; i < pending.size(); ++i) {
        SetMessage(QStringLiteral("일괄처리 중입니다. (%1/%2)").arg(i + 1).arg(pending.size()));
        // The inner try keeps one refused application from ending the batch; its reason is noted
        // and the loop goes on.
        try {
          receive(pending[i]);
          ++received;
        } catch (const std::exception& e) {
          const QString reason = FailureText(e);
          // A reason that already starts with the application number's label is taken as it is, so
          // the number isn't named twice; any other gets the number put in front.
          refused << (reason.startsWith(QStringLiteral("예약번호"))
                          ? reason
                          : QStringLiteral("예약번호 %1: %2").arg(pending[i], reason));
        }
      }
    } else {
      receive(reserveNo);
      // The number the procedure gave, read after the commit.
      zelu::db::SqlQuery q(db);
      // An application can have receptions in several seasons; the newest one in use comes first,
      // and its number is the one reported. No row leaves the number empty.
      q.run(QStringLiteral("SELECT SEASON_TICKET_NO FROM KG220MS WHERE AFRESERVENO = :NO AND USE_YN = 'Y' "
                           "ORDER BY SEASON_YEAR DESC, ACCEPT_NO DESC"),
            {{QStringLiteral("NO"), reserveNo}});
      if (q.next()) ticketNo = q.str(0);
    }
  } catch (const std::exception& e) {
    failure = FailureText(e);
  }
  // Dismissing first makes the cursor be restored exactly once. Qt keeps override cursors on a
  // stack, and a second restore would remove one set by somebody else.
  restore.dismiss();
  QApplication::restoreOverrideCursor();

  if (!failure.isEmpty()) {
    SetMessage(QString());
    ShowErrorMessage(failure);
  } else if (!refused.isEmpty()) {
    // Only a batch gets here. The receipts that succeeded are committed, so the message gives both
    // counts and then one line for each refused application.
    SetMessage(QStringLiteral("자료를 저장했습니다."));
    ShowErrorMessage(QStringLiteral("일괄처리가 완료되었습니다. (접수 %1건)\r접수하지 못한 신청 %2건:\r%3")
                         .arg(received)
                         .arg(refused.size())
                         .arg(refused.join(QStringLiteral("\r"))));
  } else {
    SetMessage(QStringLiteral("자료를 저장했습니다."));
    ShowInfoMessage(batch ? QStringLiteral("일괄처리가 완료되었습니다") : kDone + ticketNo);
  }
  // Remembered before the search replaces the rows; application date and number together identify
  // the row.
  if (cdsQuery.isOpen() && cdsQuery.recNo() >= 0) {
    rememberedDate_ = cdsQuery.text(cdsQuery.recNo(), QStringLiteral("F_DATE"));
    rememberedNo_ = cdsQuery.text(cdsQuery.recNo(), QStringLiteral("FRESERVENO"));
  }
  // Runs after a failure too, so the list shows what is really stored. Without an earlier search
  // there is no list to refresh.
  if (searched_) bbtSearchClick();
}

// Copies the application's web photo, as stored, into every reception made from it; a reception
// whose photo changes goes back on the photo check's work list. Without such a reception
// nothing is written, and no success is claimed.
void TfrmKGS178::btn_SaveClick() {
  // The application shown in the panel; an empty panel means there is nothing to copy.
  const QString reserveNo = DetailText(QStringLiteral("wlbAcceptNo"));
  if (reserveNo.isEmpty()) return;
  zelu::db::DbConnection& db = FormConnection();
  QString failure;
  // Kept apart from failure because a missing web photo comes back as false, not as an exception,
  // and is shown as information rather than an error.
  bool noPhoto = false;
  {
    // The inner block ends the wait cursor before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      if (!db.isConnected()) db.open();
      noPhoto = !CopyWebPhoto(db, {.reserveNo = reserveNo, .empNo = LoginEmpNo, .ip = LocalIP});
    } catch (const std::exception& e) {
      failure = FailureText(e);
      if (failure.isEmpty()) failure = QStringLiteral("처리하지 못했습니다.");
    }
  }
  if (noPhoto)
    ShowInfoMessage(kNoWebPhoto);
  else if (!failure.isEmpty())
    ShowErrorMessage(failure);
  else
    ShowInfoMessage(kDone + DetailText(QStringLiteral("wlbSeasonTicketNo")));
}

// An empty start date gets today, an empty end date the start date.
void TfrmKGS178::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  if (sender == medAcceptDateFrom && medAcceptDateFrom->Text().trimmed().isEmpty())
    medAcceptDateFrom->setText(GetTodayText());
  // With a start date of 20240105, entering the empty end date gives 20240105 too, a range of one
  // day.
  if (sender == medAcceptDateTo && medAcceptDateTo->Text().trimmed().isEmpty())
    medAcceptDateTo->setText(medAcceptDateFrom->Text());
}

// Enter walks the dates, the name and the number; from the number it searches.
void TfrmKGS178::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base step goes first and gets key by reference, so the test below sees the key as that
  // step left it.
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const QList<QWidget*> order{medAcceptDateFrom, medAcceptDateTo, edtApplicantName, edtSeasonTicketNo};
  // Any other control isn't in the list, gives -1 and keeps its Enter untouched.
  const qsizetype at = order.indexOf(sender);
  if (at < 0) return;
  // Marks the key as used, so Enter has no further effect after the focus moves or the search
  // starts.
  key = 0;
  if (at + 1 < order.size())
    order[at + 1]->setFocus();
  else
    bbtSearch->click();
}

namespace zelu::desk {
// Makes the screen, its procedure and the photo writer known under their names. The procedure's
// name must be the one Process passes to StoredProc.
void RegisterWebReceptionScreens() {
  ScreenFactory::registerScreen<TfrmKGS178>({QStringLiteral("KGS178")});
  zelu::db::ProcRegistry::add(QStringLiteral("PR_KGS178_01"), kKGS178_01, PR_KGS178_01);
  // The given application's photo.
  zelu::db::WriterRegistry::add(QStringLiteral("CopyWebPhoto"), kCopyWebPhotoContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  // A caller of the writer gets no return value, so a missing web
                                  // photo, plain false for the button, has to become a refusal
                                  // here.
                                  if (!CopyWebPhoto(db, {.reserveNo = p.value(QStringLiteral("FRESERVENO")),
                                                         .empNo = p.value(QStringLiteral("AU_EMP_NO")),
                                                         .ip = p.value(QStringLiteral("AU_IP"))}))
                                    throw zelu::db::ProcRefusal(kNoWebPhoto);
                                });
}
}  // namespace zelu::desk
