#include "seasonticket/desk/currentledger/kgs122.h"

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "platform/office/desktop.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/exportgrid.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {

// The reception columns every work list shows; the state "정상" marks a checked photo. The
// telephone comes as stored and is read in clear by the grid for the rows shown.
#define KGS122_RECEPTION_COLUMNS                                                        \
  "SELECT A.ACCEPT_NO, A.APPLICANT_NAME, A.SEASON_TICKET_NO, A.TEL_NO, A.YEAR_CHASU,\n" \
  "       CASE WHEN A.M_VIRTUALID = 'Y' THEN '정상' END AS JOB_STATE, 'N' AS CHK\n"       \
  "  FROM KG220MS A\n"                                                                  \
  " WHERE A.SEASON_YEAR = :SEASON_YEAR AND A.USE_YN = 'Y' AND A.SEASON_TICKET_AMT >= 0\n"
#define KGS122_NOT_IN_ERRORS \
  "   AND NOT EXISTS (SELECT 1 FROM KG220PT E WHERE E.SEASON_YEAR = A.SEASON_YEAR AND E.ACCEPT_NO = A.ACCEPT_NO)\n"

const char* const kListSql[] = {
    // 0 "작업대상": not checked yet, with a photo, not in the error table.
    KGS122_RECEPTION_COLUMNS "   AND COALESCE(A.M_VIRTUALID, 'N') <> 'Y' AND A.PICTURE IS NOT NULL\n" KGS122_NOT_IN_ERRORS
                             " ORDER BY A.SEASON_TICKET_NO, A.ACCEPT_NO",
    // 1 "사진없는자료": without a photo, checked or not, not in the error table.
    KGS122_RECEPTION_COLUMNS "   AND A.PICTURE IS NULL\n" KGS122_NOT_IN_ERRORS " ORDER BY A.SEASON_TICKET_NO, A.ACCEPT_NO",
    // 2 "전체"
    KGS122_RECEPTION_COLUMNS " ORDER BY A.SEASON_TICKET_NO, A.ACCEPT_NO",
    // 3 "Error 테이블": the telephone is kept protected there.
    "SELECT ACCEPT_NO, APPLICANT_NAME, SEASON_TICKET_NO, TEL_NO, YEAR_CHASU,\n"
    "       NULL AS JOB_STATE, 'N' AS CHK\n"
    "  FROM KG220PT WHERE SEASON_YEAR = :SEASON_YEAR ORDER BY ACCEPT_NO",
};
#undef KGS122_RECEPTION_COLUMNS
#undef KGS122_NOT_IN_ERRORS

// The row in use first, when a cancelled one shares its number.
const char* const kPhotoSql = R"(
SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO
 ORDER BY CASE WHEN USE_YN = 'Y' THEN 0 ELSE 1 END, USE_YN LIMIT 1)";

// The photo of the reception in use, which a mark checks.
const char* const kInUsePhotoSql =
    "SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'";

// The reception in use only: its replaced and reversal rows of the same number keep theirs.
const char* const kMarkCheckedSql =
    "UPDATE KG220MS SET M_VIRTUALID = 'Y' WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'";
const char* const kDeleteErrorSql = "DELETE FROM KG220PT WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO";
const char* const kInsertErrorSql = R"(
INSERT INTO KG220PT (SEASON_YEAR, ACCEPT_NO, SEASON_TICKET_NO, APPLICANT_NAME, TEL_NO, YEAR_CHASU, U_EMP_NO, U_DATE, U_IP)
VALUES (:SEASON_YEAR, :ACCEPT_NO, :SEASON_TICKET_NO, :APPLICANT_NAME, FN_ZA010MS_03(:TEL_NO), :YEAR_CHASU,
        :U_EMP_NO, :U_DATE, :U_IP))";

struct ColumnSpec {
  const char* field;
  const char* title;
  int width;
};
constexpr ColumnSpec kColumns[] = {
    {"ACCEPT_NO", "접수번호", 70},  {"APPLICANT_NAME", "성 명", 90}, {"SEASON_TICKET_NO", "시즌권번호", 100},
    {"TEL_NO", "전화번호", 110},   {"YEAR_CHASU", "연속구매년수", 90}, {"JOB_STATE", "작업상태", 70},
    {"CHK", "CHK", 40},
};

const QSize kPhotoBox(138, 170);

// A reception entered in the error table: its key and what the list shows of it.
struct PhotoError {
  QString seasonYear = {};
  QString acceptNo = {};
  QString ticketNo = {};
  QString name = {};
  QString telNo = {};
  QString yearChasu = {};
  QString empNo = {};
  QString ip = {};
  QString shownPhoto = {};  // the digest of the photo the operator judged (PhotoDigest); empty: none
};

// The photo the operator judged, as a digest read when it was shown.
const zelu::db::ParamRule kShownPhotoParam{
    .name = "SHOWN_PHOTO", .label = "확인한 사진", .kind = zelu::db::ParamKind::Code, .length = 64,
    .meaning = zelu::db::Meaning::Key,
    .why = "the photo the operator judged (its digest): another photo stored since is refused as changed"};

// The reception the operator judged, by season and number.
const zelu::db::ParamRule kPhotoSeasonParam{
    .name = "SEASON_YEAR", .label = "시즌년도", .kind = zelu::db::ParamKind::Code, .length = 4, .required = true,
    .meaning = zelu::db::Meaning::Key, .why = "the season of the reception the operator judged"};
zelu::db::ParamRule PhotoAcceptNoParam(int length, const char* why) {
  return {.name = "ACCEPT_NO", .label = "접수번호", .kind = zelu::db::ParamKind::Code, .length = length, .required = true,
          .meaning = zelu::db::Meaning::Key, .why = QString::fromLatin1(why)};
}

// A column of the reception in use the error entry copies: a value sent must be the stored one.
zelu::db::StoredFact ReceptionFact(const char* column) {
  return {.table = "KG220MS", .column = QString::fromLatin1(column),
          .keys = {{"SEASON_YEAR", "SEASON_YEAR"}, {"ACCEPT_NO", "ACCEPT_NO"}}, .condition = "USE_YN = 'Y'"};
}

// The digest of a photo as the screen remembers the one it showed. An empty box shown has the
// digest of no bytes: a photo stored since is a change like a replaced one.
QString PhotoDigest(const QByteArray& jpeg) {
  return QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha256).toHex());
}

// The reception's row in use, locked for the judgement (PostgreSQL), and its photo's digest:
// whether a judgement of the photo shown still applies to it. An empty shown digest (a caller
// that showed nothing) is judged on the stored photo.
bool StillThePhotoShown(zelu::db::DbConnection& db, const QVariantMap& key, const QString& shownPhoto) {
  QVariantMap inUse = key;
  inUse.insert(QStringLiteral("USE_YN"), QStringLiteral("Y"));
  zelu::db::LockInOrder(db, {{{QStringLiteral("KG220MS"), inUse}}, {}});
  if (shownPhoto.isEmpty()) return true;
  zelu::db::SqlQuery q(db);
  q.run(QString::fromLatin1(kInUsePhotoSql), key);
  const QString stored = q.next() ? PhotoDigest(q.bytes(QStringLiteral("PICTURE"))) : QString();
  return stored == shownPhoto;
}

QString PhotoChangedSinceShown(const QString& acceptNo) {
  return QStringLiteral("접수번호 %1 : 조회 후 다른 곳에서 사진이 변경되었습니다. 다시 조회한 후 확인하세요.").arg(acceptNo);
}

const zelu::db::ProcContract kSavePhotoErrorContract{
    .params = {kPhotoSeasonParam,
               PhotoAcceptNoParam(10, "the reception the operator enters as an error; its entry is replaced"),
               {.name = "SEASON_TICKET_NO", .label = "시즌권번호", .kind = zelu::db::ParamKind::Code, .length = 10,
                .fact = ReceptionFact("SEASON_TICKET_NO")},
               {.name = "APPLICANT_NAME", .label = "성 명", .kind = zelu::db::ParamKind::Text, .length = 50,
                .fact = ReceptionFact("APPLICANT_NAME")},
               // Stored as cipher text (FN_ZA010MS_03): 75 characters in clear fit VARCHAR(400).
               {.name = "TEL_NO", .label = "전화번호", .kind = zelu::db::ParamKind::Text, .length = 75,
                .fact = ReceptionFact("FN_ZA010MS_04(TEL_NO)")},
               // A count kept in text (VARCHAR(4)): a whole number, so it reads as one.
               {.name = "YEAR_CHASU", .label = "연속구매년수", .kind = zelu::db::ParamKind::Count, .max = 9999,
                .fact = ReceptionFact("YEAR_CHASU")},
               kShownPhotoParam, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "the entry replaces any earlier one of the reception number; with SHOWN_PHOTO, the reception in use "
             "still holds the photo shown (else refused as changed since shown, nothing entered)"};

zelu::db::ProcParams SavePhotoErrorContractParams(const PhotoError& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_YEAR"), in.seasonYear);
  p.setValue(QStringLiteral("ACCEPT_NO"), in.acceptNo);
  p.setValue(QStringLiteral("SEASON_TICKET_NO"), in.ticketNo);
  p.setValue(QStringLiteral("APPLICANT_NAME"), in.name);
  p.setValue(QStringLiteral("TEL_NO"), in.telNo);
  p.setValue(QStringLiteral("YEAR_CHASU"), in.yearChasu);
  p.setValue(QStringLiteral("SHOWN_PHOTO"), in.shownPhoto);
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

// Enters the reception in the error table (KG220PT), replacing any earlier row of its number,
// in one transaction (begun unless one is open). A photo stored since the one judged was shown
// is refused (ProcRefusal): the new photo stays on the work list.
void SavePhotoError(zelu::db::DbConnection& db, const PhotoError& sent) {
  // The session's login, whoever calls: no caller chooses whose name the entry carries.
  PhotoError in = sent;
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  zelu::db::DbTransaction tx(db);
  zelu::db::RequireContract(db, kSavePhotoErrorContract, SavePhotoErrorContractParams(in));
  const QVariantMap key{{QStringLiteral("SEASON_YEAR"), in.seasonYear}, {QStringLiteral("ACCEPT_NO"), in.acceptNo}};
  if (!StillThePhotoShown(db, key, in.shownPhoto)) throw zelu::db::ProcRefusal(PhotoChangedSinceShown(in.acceptNo));
  QVariantMap values = key;
  values.insert(QStringLiteral("SEASON_TICKET_NO"), in.ticketNo);
  values.insert(QStringLiteral("APPLICANT_NAME"), in.name);
  values.insert(QStringLiteral("TEL_NO"), in.telNo);
  values.insert(QStringLiteral("YEAR_CHASU"), in.yearChasu);
  zelu::db::SqlQuery q(db);
  // The entry copies the reception in use as stored (its row locked above); a value sent differs
  // from it only when left empty (the contract refuses another).
  q.run(QStringLiteral("SELECT SEASON_TICKET_NO, APPLICANT_NAME, FN_ZA010MS_04(TEL_NO) AS TEL_NO, YEAR_CHASU FROM KG220MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'"),
        key);
  // An entry names a reception in use: a key that names none enters nothing.
  if (!q.next()) throw zelu::db::ProcRefusal(PhotoChangedSinceShown(in.acceptNo));
  for (const char* column : {"SEASON_TICKET_NO", "APPLICANT_NAME", "TEL_NO", "YEAR_CHASU"})
    values.insert(QString::fromLatin1(column), q.value(QString::fromLatin1(column)));
  q.close();
  values.insert(QStringLiteral("U_EMP_NO"), in.empNo);
  values.insert(QStringLiteral("U_DATE"), zelu::AppClock::now());
  values.insert(QStringLiteral("U_IP"), in.ip);
  q.run(QString::fromLatin1(kDeleteErrorSql), key);
  q.run(QString::fromUtf8(kInsertErrorSql), values);
  q.close();
  tx.commit();
}

// A reception marked checked: its key.
struct PhotoChecked {
  QString seasonYear = {};
  QString acceptNo = {};
  QString shownPhoto = {};  // the digest of the photo the operator judged (PhotoDigest); empty: none
};

const zelu::db::ProcContract kMarkPhotoCheckedContract{
    .params = {kPhotoSeasonParam,
               PhotoAcceptNoParam(5, "the reception the operator marks; none in use is refused as changed elsewhere"),
               kShownPhotoParam},
    .needs = "the reception in use (USE_YN 'Y') with a stored photo that reads as a JPEG, and with SHOWN_PHOTO the "
             "photo shown; none in use or another photo: nothing marked and the count says so"};

// A reception's key as the mark's and the delete's contracts name it.
zelu::db::ProcParams ReceptionKeyParams(const QString& seasonYear, const QString& acceptNo) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_YEAR"), seasonYear);
  p.setValue(QStringLiteral("ACCEPT_NO"), acceptNo);
  return p;
}

QString UnreadablePhoto(const QString& acceptNo) {
  return QStringLiteral("접수번호 %1 의 사진을 읽을 수 없어 저장을 멈췄습니다.").arg(acceptNo);
}

// Marks the reception in use checked (M_VIRTUALID "Y") in one transaction (begun unless one is
// open); false when no reception of the number is in use, or it holds another photo than the one
// shown (stored since: it stays on the work list). A photo stored there that does not read as a
// JPEG (or none) is refused (ProcRefusal): only a photo seen can be checked.
bool MarkPhotoChecked(zelu::db::DbConnection& db, const PhotoChecked& in) {
  zelu::db::DbTransaction tx(db);
  zelu::db::ProcParams contractParams = ReceptionKeyParams(in.seasonYear, in.acceptNo);
  contractParams.setValue(QStringLiteral("SHOWN_PHOTO"), in.shownPhoto);
  zelu::db::RequireContract(db, kMarkPhotoCheckedContract, contractParams);
  // The reception first, as every writer of its rows takes it: the photo checked is the one
  // stored when the mark is written.
  zelu::db::LockInOrder(db, receptionstate::Locks(in.seasonYear, in.acceptNo));
  const QVariantMap key{{QStringLiteral("SEASON_YEAR"), in.seasonYear}, {QStringLiteral("ACCEPT_NO"), in.acceptNo}};
  if (!StillThePhotoShown(db, key, in.shownPhoto)) return false;
  zelu::db::SqlQuery q(db);
  q.run(QString::fromLatin1(kInUsePhotoSql), key);
  if (!q.next()) return false;
  try {
    DecodeJpegPhoto(q.bytes(QStringLiteral("PICTURE")));
  } catch (const PhotoDecodeError&) {
    throw zelu::db::ProcRefusal(UnreadablePhoto(in.acceptNo));
  }
  q.close();
  q.run(QString::fromLatin1(kMarkCheckedSql), key);
  const bool marked = q.numRowsAffected() > 0;
  q.close();
  tx.commit();
  return marked;
}

// Error-table entries of a season to delete: their reception numbers.
struct PhotoErrorsDeleted {
  QString seasonYear = {};
  QStringList acceptNos = {};
};

const zelu::db::ProcContract kDeletePhotoErrorsContract{
    .params = {kPhotoSeasonParam,
               PhotoAcceptNoParam(10, "the error entry the operator deletes; none stored is refused as deleted elsewhere")},
    .needs = "every number checked before any is deleted; a number without an entry (deleted elsewhere) deletes "
             "nothing and is named"};

// Deletes the entries in one transaction (begun unless one is open); the numbers that had none.
QStringList DeletePhotoErrors(zelu::db::DbConnection& db, const PhotoErrorsDeleted& in) {
  zelu::db::DbTransaction tx(db);
  for (const QString& acceptNo : in.acceptNos)
    zelu::db::RequireContract(db, kDeletePhotoErrorsContract, ReceptionKeyParams(in.seasonYear, acceptNo));
  QStringList gone;
  zelu::db::SqlQuery q(db);
  for (const QString& acceptNo : in.acceptNos) {
    q.run(QString::fromLatin1(kDeleteErrorSql),
          {{QStringLiteral("SEASON_YEAR"), in.seasonYear}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
    if (q.numRowsAffected() <= 0) gone << acceptNo;
  }
  q.close();
  tx.commit();
  return gone;
}

const QString kNotMarkedWhy = QStringLiteral("다른 곳에서 취소 또는 변경되어 저장하지 못한 접수");
const QString kGoneWhy = QStringLiteral("다른 곳에서 먼저 삭제된 접수");

}  // namespace

namespace zelu::desk {
void RegisterPhotoCheckWriters() {
  // An entry of the given values.
  zelu::db::WriterRegistry::add(QStringLiteral("SavePhotoError"), kSavePhotoErrorContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  SavePhotoError(db, {.seasonYear = p.value(QStringLiteral("SEASON_YEAR")),
                                                      .acceptNo = p.value(QStringLiteral("ACCEPT_NO")),
                                                      .ticketNo = p.value(QStringLiteral("SEASON_TICKET_NO")),
                                                      .name = p.value(QStringLiteral("APPLICANT_NAME")),
                                                      .telNo = p.value(QStringLiteral("TEL_NO")),
                                                      .yearChasu = p.value(QStringLiteral("YEAR_CHASU")),
                                                      .empNo = p.value(QStringLiteral("AU_EMP_NO")),
                                                      .ip = p.value(QStringLiteral("AU_IP")),
                                                      .shownPhoto = p.value(QStringLiteral("SHOWN_PHOTO"))});
                                });
  // The given reception; one not in use is refused as the screen names it.
  zelu::db::WriterRegistry::add(QStringLiteral("MarkPhotoChecked"), kMarkPhotoCheckedContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  const QString acceptNo = p.value(QStringLiteral("ACCEPT_NO"));
                                  if (!MarkPhotoChecked(db, {.seasonYear = p.value(QStringLiteral("SEASON_YEAR")),
                                                             .acceptNo = acceptNo,
                                                             .shownPhoto = p.value(QStringLiteral("SHOWN_PHOTO"))}))
                                    throw zelu::db::ProcRefusal(kNotMarkedWhy + QStringLiteral(" : ") + acceptNo);
                                });
  // The given entry alone; one already gone is refused as the screen names it.
  zelu::db::WriterRegistry::add(QStringLiteral("DeletePhotoErrors"), kDeletePhotoErrorsContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  const QStringList gone =
                                      DeletePhotoErrors(db, {.seasonYear = p.value(QStringLiteral("SEASON_YEAR")),
                                                             .acceptNos = {p.value(QStringLiteral("ACCEPT_NO"))}});
                                  if (!gone.isEmpty()) throw zelu::db::ProcRefusal(kGoneWhy + QStringLiteral(" : ") + gone.join(QStringLiteral(", ")));
                                });
}
}  // namespace zelu::desk

TfrmKGS122::TfrmKGS122(QWidget* parent) : TfrmZZI090(parent) {
  setObjectName(QStringLiteral("frmKGS122"));
  setWindowTitle(QStringLiteral("frmKGS122"));

  RG_JOB = new QGroupBox(QStringLiteral(" 검색 조건 "));
  RG_JOB->setObjectName(QStringLiteral("RG_JOB"));
  RG_JOBItems = new QButtonGroup(RG_JOB);
  auto* radios = new QHBoxLayout(RG_JOB);
  radios->setContentsMargins(6, 0, 6, 2);
  int id = 0;
  for (const QString& item : {QStringLiteral("작업대상"), QStringLiteral("사진없는자료"), QStringLiteral("전체"),
                              QStringLiteral("Error 테이블")}) {
    auto* radio = new QRadioButton(item, RG_JOB);
    radio->setObjectName(QStringLiteral("RG_JOB%1").arg(id));
    RG_JOBItems->addButton(radio, id++);
    radios->addWidget(radio);
  }
  RG_JOBItems->button(0)->setChecked(true);
  RG_JOB->setFixedHeight(44);
  panSearch->setFixedHeight(56);
  AddSearchControl(RG_JOB);
  auto* notes = new QWidget;
  notes->setObjectName(QStringLiteral("panNotes"));
  auto* noteLines = new QVBoxLayout(notes);
  noteLines->setContentsMargins(8, 0, 0, 0);
  noteLines->setSpacing(0);
  for (const QString& note : {QStringLiteral("* 그리드 Error  처리는 더블클릭"), QStringLiteral("* 그리드 체크표시는 스페이스바")})
    noteLines->addWidget(new QLabel(note, notes));
  AddSearchControl(notes);

  // The add button is not used; Excel sits before the close button.
  bbtAdd->hide();
  popHotkeyAdd->setShortcut(QKeySequence());
  bbtExcel = NewButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));
  AddButton(bbtExcel);
  bbtDelete->hide();

  rgrGrid->setToolTip(QStringLiteral("그리드 체크표시는 스페이스바"));
  for (const ColumnSpec& c : kColumns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    column.setReadOnly(c.field != std::string_view("CHK"));
  }
  rgrGrid->column(colState).setAlignment(Qt::AlignCenter);
  rgrGrid->column(colCheck).setCheckBox();
  ShowPersonalInClear(*rgrGrid->dataset(), {QStringLiteral("TEL_NO")});

  // The photo box and the saved numbers beside the grid.
  panel1Layout()->removeWidget(rgrGrid);
  auto* body = new QWidget(Panel1);
  body->setObjectName(QStringLiteral("panBody"));
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  rgrGrid->setParent(body);
  row->addWidget(rgrGrid, 1);
  auto* side = new QVBoxLayout;
  side->setContentsMargins(4, 4, 4, 4);
  image2 = new QLabel(body);
  image2->setObjectName(QStringLiteral("image2"));
  image2->setFixedSize(kPhotoBox);
  image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image2->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  Memo1 = new QPlainTextEdit(body);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFixedWidth(kPhotoBox.width());
  side->addWidget(image2);
  side->addWidget(Memo1, 1);
  row->addLayout(side);
  panel1Layout()->addWidget(body, 1);

  BindClick(bbtExcel, &TfrmKGS122::bbtExcelClick);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

void TfrmKGS122::FormShow() {
  TfrmZZI090::FormShow();
  RG_JOBItems->button(0)->setChecked(true);
}

// ---------------------------------------------------------------- search and photo

void TfrmKGS122::bbtSearchClick() {
  image2->clear();
  JobKind = std::max(0, RG_JOBItems->checkedId());
  bbtSave->setVisible(JobKind != 3);
  bbtDelete->setVisible(JobKind == 3);
  qryQuery.prepare(QString::fromUtf8(kListSql[JobKind]));
  SearchedSeason = GetSeasonYear();
  ShownPhotos.clear();
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), SearchedSeason);
  TfrmZZI090::bbtSearchClick();
  if (rgrGrid->rowCount() == 0) return;
  rgrGrid->setFocus(Qt::OtherFocusReason);
  ShowPhoto();
}

void TfrmKGS122::rgrGridRowChange() { ShowPhoto(); }

QByteArray TfrmKGS122::ReadPhoto(const QString& acceptNo) {
  qryTemp.close();
  qryTemp.run(QString::fromUtf8(kPhotoSql),
              {{QStringLiteral("SEASON_YEAR"), SearchedSeason}, {QStringLiteral("ACCEPT_NO"), acceptNo}});
  const QByteArray data = qryTemp.next() ? qryTemp.bytes(QStringLiteral("PICTURE")) : QByteArray();
  qryTemp.close();
  return data;
}

// A missing or unreadable photo leaves the box empty without a message.
void TfrmKGS122::ShowPhoto() {
  image2->clear();
  const int row = rgrGrid->currentRow();
  if (row < 0 || row >= rgrGrid->rowCount()) return;
  const QByteArray data = ReadPhoto(rgrGrid->cell(row, colAcceptNo));
  // The operator judges the photo shown: the save and the error entry apply to it alone. The
  // save's own walk through the rows shows them again without judging anew.
  if (!saving_) ShownPhotos.insert(rgrGrid->cell(row, colAcceptNo), PhotoDigest(data));
  if (data.isEmpty()) return;
  try {
    FitPhoto(DecodeJpegPhoto(data));
  } catch (const PhotoDecodeError&) {
  }
}

QSize TfrmKGS122::FitPhotoSize(const QSize& picture, const QSize& box) {
  const qint64 w = picture.width(), h = picture.height();
  if (w <= 0 || h <= 0) return {};
  // Relatively wider than the box: the box's width is filled, else its height.
  if (w * box.height() > h * box.width()) return QSize(box.width(), static_cast<int>(h * box.width() / w));
  return QSize(static_cast<int>(w * box.height() / h), box.height());
}

void TfrmKGS122::FitPhoto(const QImage& picture) {
  const QSize size = FitPhotoSize(picture.size(), image2->size());
  if (size.isEmpty()) return;
  image2->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// ---------------------------------------------------------------- marking

bool TfrmKGS122::eventFilter(QObject* watched, QEvent* event) {
  // Space marks on its release (GridKeyUp); its press must not toggle the check box as well.
  if (watched == rgrGrid->view() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
    return true;
  return TfrmZZI090::eventFilter(watched, event);
}

void TfrmKGS122::GridKeyUp(int key, Qt::KeyboardModifiers shift) {
  TfrmZZI090::GridKeyUp(key, shift);
  if (key != Qt::Key_Space || rgrGrid->rowCount() == 0) return;
  const int row = rgrGrid->currentRow();
  if (row < 0) return;
  rgrGrid->setCell(row, colCheck, rgrGrid->cell(row, colCheck) == QLatin1String("Y") ? QStringLiteral("N")
                                                                                       : QStringLiteral("Y"));
  rgrGrid->post();
  if (row + 1 < rgrGrid->rowCount()) rgrGrid->setCurrentCell(row + 1, std::max(0, rgrGrid->currentColumn()));
}

QList<int> TfrmKGS122::CheckedRows() const {
  QList<int> rows;
  for (int r = 0; r < rgrGrid->rowCount(); ++r)
    if (rgrGrid->cell(r, colCheck) == QLatin1String("Y")) rows << r;
  return rows;
}

// ---------------------------------------------------------------- save, error table, delete

// The count of a save or delete, and the reception numbers it did not write because another
// desk changed or removed their rows after the list was read.
void TfrmKGS122::ShowCount(const QString& done, int count, const QStringList& missed, const QString& why) {
  const QString text = done + QString::number(count) + QStringLiteral(" 건");
  if (missed.isEmpty()) {
    ShowInfoMessage(text);
    return;
  }
  ShowErrorMessage(text + QStringLiteral("\r\r") + why + QStringLiteral(" (%1 건) :\r").arg(missed.size()) +
                   missed.join(QStringLiteral(", ")));
}

// Each checked row is marked at once, on its own: a row whose photo cannot be read stops the
// save there, the rows above it stay marked. A reception no longer in use (cancelled or
// transferred after the list was read) is not marked, counted nor listed as done.
void TfrmKGS122::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  if (!ShowQuestionMessage(QStringLiteral("체크한 자료를 작업완료로 저장하시겠습니까?"))) return;
  rgrGrid->post();
  Memo1->clear();
  const QString season = SearchedSeason;
  const QList<int> rows = CheckedRows();
  if (rows.isEmpty()) {
    ShowInfoMessage(QStringLiteral("작업할 자료를 체크해주세요"));
    return;
  }
  int count = 0;
  QStringList notMarked;
  saving_ = true;
  const struct SavingEnds {
    bool& saving;
    ~SavingEnds() { saving = false; }
  } savingEnds{saving_};
  for (int row : rows) {
    const QString acceptNo = rgrGrid->cell(row, colAcceptNo);
    rgrGrid->setCurrentCell(row, std::max(0, rgrGrid->currentColumn()));
    image2->clear();
    try {
      FitPhoto(DecodeJpegPhoto(ReadPhoto(acceptNo)));
    } catch (const PhotoDecodeError&) {
      ShowErrorMessage(UnreadablePhoto(acceptNo));
      return;
    }
    bool marked = false;
    try {
      marked = MarkPhotoChecked(qryTemp.connection(),
                                {.seasonYear = season, .acceptNo = acceptNo, .shownPhoto = ShownPhotos.value(acceptNo)});
    } catch (const zelu::db::ProcRefusal& refusal) {
      ShowErrorMessage(refusal.message());
      return;
    }
    if (!marked) {
      notMarked << acceptNo;
      continue;
    }
    Memo1->appendPlainText(acceptNo);
    ++count;
  }
  ShowCount(QStringLiteral("작업 완료 : "), count, notMarked, kNotMarkedWhy);
}

// The reception replaces any earlier error row of its number, in one transaction.
void TfrmKGS122::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  if (JobKind == 3 || row < 0 || row >= rgrGrid->rowCount()) return;
  if (!PersonalReadInClear(*rgrGrid->dataset(), row)) return;
  const QString acceptNo = rgrGrid->cell(row, colAcceptNo);
  if (!ShowQuestionMessage(QStringLiteral("접수번호 : ") + acceptNo + QStringLiteral("\r성        명 : ") +
                           rgrGrid->cell(row, colName) + QStringLiteral("\r\rError 사진테이블에 저장하시겠습니까?")))
    return;
  try {
    SavePhotoError(qryTemp.connection(), {.seasonYear = SearchedSeason,
                                          .acceptNo = acceptNo,
                                          .ticketNo = rgrGrid->cell(row, colTicketNo),
                                          .name = rgrGrid->cell(row, colName),
                                          .telNo = rgrGrid->cell(row, colTelNo),
                                          .yearChasu = rgrGrid->cell(row, colYearChasu),
                                          .empNo = LoginEmpNo,
                                          .ip = LocalIP,
                                          .shownPhoto = ShownPhotos.value(acceptNo)});
  } catch (const zelu::db::ProcRefusal& refusal) {
    ShowErrorMessage(refusal.message());
  }
}

void TfrmKGS122::bbtDeleteClick() {
  Guard(bbtDelete);
  if (!ShowQuestionMessage(QStringLiteral("체크한 자료를 삭제하시겠습니까?"))) return;
  rgrGrid->post();
  const QList<int> rows = CheckedRows();
  if (rows.isEmpty()) {
    ShowInfoMessage(QStringLiteral("삭제할 자료를 체크해주세요"));
    return;
  }
  PhotoErrorsDeleted in{.seasonYear = SearchedSeason};
  for (int row : rows) in.acceptNos << rgrGrid->cell(row, colAcceptNo);
  const QStringList gone = DeletePhotoErrors(qryTemp.connection(), in);
  const int count = static_cast<int>(in.acceptNos.size() - gone.size());
  ShowCount(QStringLiteral("삭제 완료 : "), count, gone, kGoneWhy);
}

// The marks are no changes to keep: cancel asks nothing.
void TfrmKGS122::bbtCancelClick() {
  rgrGrid->post();
  DataChanged = false;
  TfrmZZI090::bbtCancelClick();
  Memo1->clear();
  image2->clear();
}

void TfrmKGS122::bbtExcelClick() {
  Guard(bbtExcel);
  const QString result = ExportGridToExcel(rgrGrid, QStringLiteral("KGS122"), true, QStringLiteral("KGS122"));
  if (result.startsWith(QLatin1Char('^'))) {
    ShowErrorMessage(result.mid(1));
    return;
  }
  if (ShowQuestionMessage(QStringLiteral("저장한 파일(") + result + QStringLiteral(")을 Excel로 불러올까요?")))
    zelu::office::openDocument(result);
}
