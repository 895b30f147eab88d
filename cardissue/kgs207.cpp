/*
 * Lists the people of a chosen card kind and prints their RF and barcode cards. A search builds
 * the kind's statement from a table, fills BRGrid_R and sets the printer layout; PrepareCard then
 * turns the current row into the preview and into run_.card. The RF print buttons hand over to
 * run_, which calls back through the hooks set in the constructor to reread the row, name the
 * record inputs and show the result. The barcode buttons go through PrintBarcodeRow instead.
 * Printer, workFolder_ and shownPhotos_ are shared by these paths, and FormShow has to open the
 * printer before anything can be printed.
 */
#include "cardissue/kgs207.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "cardissue/cardscreenparts.h"
#include "cardissue/seasoncardrow.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/db/readrules.h"
#include "platform/db/sqlquery.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

// Static, so the screen's instances share one device and the print lambdas reach it without a
// capture. It starts out null, which is why the handlers test it before printing.
std::unique_ptr<zelu::devices::CX7000ClassLibrary> TfrmKGS207::Printer;

namespace {

// The registry columns of a person (number: the staff-number expression, holder: the key the
// person's cards begin with): latest issue date and highest RF number of the valid cards, and
// the count of every card.
QString RegistryColumns(const QString& number, const QString& holder) {
  // The stored MEMBER_NO is longer than the person's number: holder 12345678 matches a card stored
  // as 1234567800. For kind 90 the holder is the whole MEMBER_NO of the list's own table.
  const QString valid = QStringLiteral("FROM BB020MS B WHERE B.MEMBER_NO LIKE %1 || '%' AND B.USE_YN = 'Y'").arg(holder);
  const QString rf = QStringLiteral("(SELECT MAX(B.RF_NUMBER) %1)").arg(valid);
  // The order here is that of grid columns 8 to 15: hidden RF number, From, To, first name, the
  // check mark 'N', issue date, shown RF number, issue count. The RF subquery therefore stands
  // twice. %FIRST% survives arg() and is filled in by ListSql. The count has no USE_YN condition,
  // so cards no longer valid are counted too.
  return QStringLiteral("%1, CAST(:FROM_DATE AS VARCHAR(8)), CAST(:TO_DATE AS VARCHAR(8)), %2, 'N', (SELECT MAX(B.ISSUE_DATE) %3), %1, "
                        "(SELECT COUNT(*) FROM BB020MS B WHERE SUBSTR(B.MEMBER_NO, 1, 8) = %4)")
      .arg(rf, QStringLiteral("%FIRST%"), valid, number);
}

// The list of a kind: No., 부서, 직급, 사원번호, 이름, 영문이름, two empty hidden columns, then
// the registry columns with From, To and 영문 FIRST. Values are bound; :NUMBER empty lists all.
struct KindList {
  // Kind codes separated by single blanks; ListOf compares whole codes.
  const char* kinds;
  // Select expressions for grid columns 0 to 7. There must be exactly eight, or the registry
  // columns after them land in the wrong cells.
  const char* head;
  // Compared with the first 8 characters of MEMBER_NO to count the person's cards.
  const char* number;
  // Prefix for finding the person's valid cards; it differs from number for kind 90.
  const char* holder;
  // SQL expression put in place of %FIRST%; a kind without an English first name gives a blank
  // literal, so the column count stays the same.
  const char* firstName;
  // Everything from FROM to ORDER BY, which may hold the markers %RUNNING% and %ACCEPT_SEQ%.
  const char* from;
};
// Three-character names are spaced out for the card, so 홍길동 becomes "홍 길 동"; in the list of kind
// 10 a four-character name is left as it is. In both forms the name takes 8 bytes in CP949, the
// width the card's first line is cut to. The aliases A, D and P are used across head, number,
// holder and from, so renaming one means changing all of them.
const KindList kLists[] = {
    {"10",
     "ROW_NUMBER() OVER (ORDER BY A.EMP_NO), D.AFF_DEPT_NAME, P.DETAIL_NAME, A.EMP_NO, "
     "CASE WHEN LENGTH(A.EMP_K_NAME) = 4 THEN A.EMP_K_NAME "
     "ELSE SUBSTR(A.EMP_K_NAME, 1, 1) || ' ' || SUBSTR(A.EMP_K_NAME, 2, 1) || ' ' || SUBSTR(A.EMP_K_NAME, 3, 1) END, "
     "A.EMP_E_NAME, '', ''",
     "A.EMP_NO", "A.EMP_NO", "A.EMP_FIRST_NAME",
     "FROM QA010MS A LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.EMP_AFF_DEPT_CODE "
     "LEFT JOIN ZX010MS P ON P.HEAD = 'Q005' AND P.DETAIL = A.EMP_POS_CODE "
     "WHERE A.EMP_STAY_CODE <> '02' AND (CAST(:NUMBER AS VARCHAR(8)) IS NULL OR A.EMP_NO = :NUMBER) "
     "ORDER BY A.EMP_AFF_DEPT_CODE, A.EMP_NO"},
    {"16",
     "ROW_NUMBER() OVER (ORDER BY A.LAB_NO), (SELECT WORK_AREA FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.WORK_AREA), "
     "P.DETAIL_NAME, A.LAB_NO, "
     "SUBSTR(A.LAB_K_NAME, 1, 1) || ' ' || SUBSTR(A.LAB_K_NAME, 2, 1) || ' ' || SUBSTR(A.LAB_K_NAME, 3, 1), "
     "A.LAB_E_NAME, '', ''",
     "A.LAB_NO", "A.LAB_NO", "A.LAB_FIRST_NAME",
     "FROM QG010MS A LEFT JOIN ZX010MS P ON P.HEAD = 'Q051' AND P.DETAIL = A.LAB_CLAS "
     "WHERE A.LAB_BGN_DATE IS NOT NULL AND A.LAB_END_DATE IS NULL "
     "AND (CAST(:NUMBER AS VARCHAR(8)) IS NULL OR A.LAB_NO = :NUMBER) "
     "ORDER BY A.WORK_AREA, A.LAB_NO"},
    // Contractors are listed while their contract runs; facility and staffing-firm cards always.
    {"17 13 81",
     "ROW_NUMBER() OVER (ORDER BY A.MPCM_NO), D.AFF_DEPT_NAME, '총무', A.MPCM_NO, A.MPCM_K_NAME, A.MPCM_E_NAME, '', ''",
     "A.MPCM_NO", "A.MPCM_NO", "A.MPCM_FIRST_NAME",
     "FROM QI120MS A LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = A.MPCM_AFF_DEPT_CODE "
     "WHERE A.MPCM_NO LIKE :PREFIX "
     "AND (:KIND <> '17' OR %RUNNING%) "
     "AND (CAST(:NUMBER AS VARCHAR(8)) IS NULL OR A.MPCM_NO = :NUMBER) "
     "ORDER BY A.MPCM_AFF_DEPT_CODE, A.MPCM_NO"},
    {"90",
     // The personnel system writes the management number: one that is no number has no
     // sequence and comes last, and never fails the list.
     "%ACCEPT_SEQ%, A.ACCEPT_NO, '인사', A.LAB_NO, A.LAB_K_NAME, A.LAB_E_NAME, '', ''",
     "A.LAB_NO", "A.MEMBER_NO", "' '",
     "FROM QG310MS A ORDER BY CASE WHEN %ACCEPT_SEQ% IS NULL THEN 1 ELSE 0 END, %ACCEPT_SEQ%, A.ACCEPT_NO"},
};

// Gives a pointer into the static table, or null for a kind without a list, which callers have to
// test. Splitting first keeps a partial code such as "1" from matching "17 13 81".
const KindList* ListOf(const QString& kind) {
  for (const KindList& list : kLists)
    if (QString::fromLatin1(list.kinds).split(QLatin1Char(' ')).contains(kind)) return &list;
  return nullptr;
}

// Puts the statement together in the order head, registry columns, from. The search and the reread
// of a single person both use it, so a stored row can be compared with the shown one cell by cell.
QString ListSql(const KindList& list) {
  // The CASE tests the text before the CAST sees it, so a management number that is not a positive
  // whole number gives NULL instead of a conversion error.
  const QString acceptSeq = QStringLiteral("CASE WHEN %1 THEN CAST(TRIM(A.ACCEPT_NO) AS INTEGER) END")
                                .arg(zelu::db::PositiveWholeNumber(QStringLiteral("A.ACCEPT_NO")));
  // %FIRST% is replaced in the registry columns and %RUNNING% in the from part, but %ACCEPT_SEQ%
  // in the finished text, because it occurs both in head and in the ORDER BY. A list without a
  // marker passes through unchanged.
  return QString(QStringLiteral("SELECT ") + QString::fromUtf8(list.head) + QStringLiteral(", ") +
          RegistryColumns(QString::fromLatin1(list.number), QString::fromLatin1(list.holder))
              .replace(QStringLiteral("%FIRST%"), QString::fromLatin1(list.firstName)) +
          QLatin1Char(' ') +
          QString::fromUtf8(list.from)
              .replace(QStringLiteral("%RUNNING%"), zelu::db::RunningContract(QStringLiteral("A"), QStringLiteral(":TODAY"))))
      .replace(QStringLiteral("%ACCEPT_SEQ%"), acceptSeq);
}

// The Enter lookups: by number or name (8 characters), otherwise by name alone.
struct PersonLookup {
  // A single code, unlike KindList::kinds.
  const char* kind;
  // Used when the typed text has exactly 8 characters, the length of a full number.
  const char* byNumberOrName;
  // Used for text of any other length, which cannot be a full number.
  const char* byName;
};
// Each statement selects number, name and English first name in that order, since LookUpPerson
// reads them by position. For kind 10 the search by name alone does not ask for a first name, so
// that LookUpPerson can warn about one that is lacking. Kinds 13, 81 and 90 have no entry, and
// Enter does nothing for them.
const PersonLookup kLookups[] = {
    {"10",
     "SELECT EMP_NO, EMP_K_NAME, EMP_FIRST_NAME FROM QA010MS WHERE (EMP_NO = :T OR EMP_K_NAME = :T) "
     "AND EMP_RET_DATE IS NULL AND EMP_FIRST_NAME IS NOT NULL ORDER BY EMP_NO",
     "SELECT EMP_NO, EMP_K_NAME, EMP_FIRST_NAME FROM QA010MS WHERE EMP_K_NAME = :T AND EMP_RET_DATE IS NULL "
     "ORDER BY EMP_STAY_CODE, EMP_NO"},
    {"16",
     "SELECT LAB_NO, LAB_K_NAME, LAB_FIRST_NAME FROM QG010MS WHERE (LAB_NO = :T OR LAB_K_NAME = :T) "
     "AND LAB_END_DATE IS NULL ORDER BY LAB_NO",
     "SELECT LAB_NO, LAB_K_NAME, LAB_FIRST_NAME FROM QG010MS WHERE LAB_K_NAME = :T AND LAB_FIRST_NAME IS NOT NULL "
     "AND LAB_END_DATE IS NULL ORDER BY WORK_AREA, LAB_NO"},
    {"17",
     "SELECT MPCM_NO, MPCM_K_NAME, MPCM_FIRST_NAME FROM QI120MS WHERE (MPCM_NO = :T OR MPCM_K_NAME = :T) "
     "AND MPCM_REM IS NOT NULL AND MPCM_FIRST_NAME IS NOT NULL AND %RUNNING% ORDER BY MPCM_NO",
     "SELECT MPCM_NO, MPCM_K_NAME, MPCM_FIRST_NAME FROM QI120MS WHERE MPCM_K_NAME = :T "
     "AND MPCM_REM IS NOT NULL AND MPCM_FIRST_NAME IS NOT NULL AND %RUNNING% ORDER BY MPCM_AFF_DEPT_CODE, MPCM_NO"},
};

// The stored photo of a person of kinds 10, 16 and 17.
QByteArray PhotoOf(const QString& kind, const QString& number) {
  // Built once and keyed by kind. Another kind would yield an empty statement, so callers check
  // for 10, 16 or 17 before they call. A person without a photo row gives an empty array.
  static const QHash<QString, QString> sql = {
      {QStringLiteral("10"), QStringLiteral("SELECT EMP_PIC AS PIC FROM QA010DT WHERE EMP_NO = :NO")},
      {QStringLiteral("16"), QStringLiteral("SELECT LAB_IMG AS PIC FROM QG011DT WHERE LAB_NO = :NO")},
      {QStringLiteral("17"), QStringLiteral("SELECT MPCM_PIC AS PIC FROM QI120DT WHERE MPCM_NO = :NO")}};
  zelu::db::SqlQuery q(TfrmZZI000::FormConnection());
  q.run(sql.value(kind), {{QStringLiteral("NO"), number}});
  return q.next() ? q.bytes(QStringLiteral("PIC")) : QByteArray();
}

// The order must match both the select list of ListSql and the col constants of the class, because
// cells are filled and read by position. The RF number has two columns: the hidden one is what a
// print run and the changed-row check work with, the shown one is written by hand after a card is
// recorded.
const cardissue::CardColumn kKgs207Columns[TfrmKGS207::colCount] = {
    {"No.", 36, true},       {"부서", 90, true},       {"직급", 50, true},        {"사원번호", 70, true},
    {"이름", 64, true},      {"영문이름", 0, false},   {"발급일자", 0, false},    {"발행횟수", 0, false},
    {"RF CARD No.", 0, false}, {"From", 66, true},     {"To", 66, true},          {"영문 FIRST", 70, true},
    {"선택", 36, true},      {"발급일자", 70, true},   {"RF CARD No", 80, true},  {"발급횟수", 56, true}};

// The kinds whose first line is placed differently by Layout after a search.
bool IsVisitorKind(const QString& kind) {
  return kind == QLatin1String("13") || kind == QLatin1String("81") || kind == QLatin1String("90");
}

// Line 1 of a card: the name cut to 8 bytes, centred in 26 columns.
QString NameLine(const QString& name) { return cardissue::CenterText(zelu::cp949::truncateToBytes(name, 8), 26); }

}  // namespace

// The widgets are built before HookCardRun receives the form. The hooks below are the only places
// where the shared card run learns what is particular to this screen.
TfrmKGS207::TfrmKGS207(QWidget* parent)
    : TfrmZZS010(parent), run_(Printer, {.checkColumn = colCheck, .rfColumn = colRfHidden}) {
  setObjectName(QStringLiteral("frmKGS207"));
  BuildSearchPanel();
  BuildButtons();
  BuildMain();
  cardissue::HookCardRun(*this, run_);
  // PrepareCard deletes the photo file first and writes it again once a photo has been read and
  // decoded, so a picture left by the card before does not count as ready.
  run_.Ready = [this] { return QFile::exists(cardissue::PhotoFilePath(workFolder_)); };
  // The last search may have set the other layout, so the staff layout is set again before each
  // checked card. The printer's reply is not used.
  run_.BeforeCheckedCard = [](int) {
    QString out;
    if (Printer) Printer->SetLayout(Layout(false), out);
  };
  // BB020MS holds the issued cards from which the row's RF number and counts are read.
  run_.Locks = [](int) { return zelu::db::SaveLocks{{}, {QStringLiteral("BB020MS")}}; };
  // A text that is not empty means the stored row no longer matches the shown one.
  run_.ReadStored = [this](zelu::db::DbConnection& db, int row) { return ReadStoredPerson(db, row); };
  run_.recordProc = QStringLiteral("PR_KGS206_01");
  // Number 12345678 is recorded as 1234567800; its first 8 characters lead back to the person in
  // the count queries.
  run_.RecordInputs = [](int, const cardissue::CardPrintResult& printed) {
    // The holder is the number printed on the card's third line, with "00".
    return QList<QPair<QString, QString>>{{QStringLiteral("AMEMBER_NO"), printed.cardNumber + QStringLiteral("00")},
                                          {QStringLiteral("ARF_NUMBER"), printed.rfNumber}};
  };
  run_.Printed = [this](cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed, const QString&,
                        bool recorded) { CardPrinted(action, row, printed, recorded); };
}

// One method binds for all lists, so a name is bound even where the statement does not use it: the
// list of kind 10 has no :PREFIX, :KIND or :TODAY. The dates come back as the From and To columns,
// and from there they go into the chip data. Kinds 10 and 16 have periods of their own; the others
// share one.
void TfrmKGS207::BindList(zelu::db::SqlQuery& query, const QString& kind, const QString& number) const {
  const QDate today = zelu::AppClock::today();
  const bool partTimers = kind == QLatin1String("16");
  query.bind(QStringLiteral("FROM_DATE"), partTimers ? today.toString(QStringLiteral("yyyyMMdd"))
                                          : kind == QLatin1String("10") ? QStringLiteral("20121201")
                                                                        : QStringLiteral("20151123"));
  // The part-timer's card ends 120 days before today, as the personnel office has it.
  query.bind(QStringLiteral("TO_DATE"), partTimers ? today.addDays(-120).toString(QStringLiteral("yyyyMMdd"))
                                        : kind == QLatin1String("10") ? QStringLiteral("20701231")
                                                                      : QStringLiteral("20991231"));
  query.bind(QStringLiteral("NUMBER"), number);
  // Kinds 17, 13 and 81 lie in one table and are told apart by the start of the number, for
  // example 13%.
  query.bind(QStringLiteral("PREFIX"), kind + QLatin1Char('%'));
  query.bind(QStringLiteral("KIND"), kind);
  query.bind(QStringLiteral("TODAY"), today.toString(QStringLiteral("yyyyMMdd")));
}

namespace {
// The columns of the list a card of the row is made of, and the card it holds.
const QList<int> kKgs207CardColumns = {TfrmKGS207::colName, TfrmKGS207::colEngName, TfrmKGS207::colFrom,
                                 TfrmKGS207::colTo,   TfrmKGS207::colFirstName, TfrmKGS207::colRfHidden};
}  // namespace

// Runs the same statement as the search, narrowed by the row's number, so that both sides of a
// comparison come from the same expressions. False means the kind has no list and the query was
// not run.
bool TfrmKGS207::ReadListedPerson(zelu::db::SqlQuery& stored, int row) const {
  const KindList* list = ListOf(Kind());
  if (!list) return false;
  stored.prepare(ListSql(*list));
  BindList(stored, Kind(), BRGrid_R->cell(row, colNumber));
  stored.execOrThrow();
  return true;
}

// Reads through the connection it is given, so the check belongs to the caller's unit of work and
// not to the form's. An empty result means no change was found, or that the kind has no list.
QString TfrmKGS207::ListedPersonChanged(zelu::db::DbConnection& db, int row) {
  zelu::db::SqlQuery stored(db);
  if (!ReadListedPerson(stored, row)) return {};
  return cardissue::ListedRowChangedSinceShown(BRGrid_R, row, stored, colNumber, kKgs207CardColumns);
}

// The counterpart after printing: it takes the same columns as the check, so the row becomes the
// new basis for the next comparison. The shown RF number, issue date and count are not among them
// and are left to the caller.
void TfrmKGS207::ShowPersonAsStored(int row) {
  zelu::db::SqlQuery stored(FormConnection());
  if (ReadListedPerson(stored, row)) cardissue::ShowListedRowAsStored(BRGrid_R, row, stored, colNumber, kKgs207CardColumns);
}

// The listed values are checked before the photo, so a changed row is reported without staging a
// file. Kinds without a stored photo end after the first check.
QString TfrmKGS207::ReadStoredPerson(zelu::db::DbConnection& db, int row) {
  const QString kind = Kind();
  const QString number = BRGrid_R->cell(row, colNumber);
  if (const QString changed = ListedPersonChanged(db, row); !changed.isEmpty()) return changed;
  if (kind != QLatin1String("10") && kind != QLatin1String("16") && kind != QLatin1String("17")) return {};
  // The card carries the stored photo, the one shown; never a file another card left.
  return cardissue::StageStoredPhoto(workFolder_, number, PhotoOf(kind, number), shownPhotos_);
}

zelu::devices::CardLayout TfrmKGS207::Layout(bool visitorKinds) {
  const QString font = QStringLiteral("명조");
  const zelu::devices::CardLayout::Line line1 =
      visitorKinds ? zelu::devices::CardLayout::Line{250, 650, font, 45} : zelu::devices::CardLayout::Line{60, 750, font, 45};
  return {145, 220, 381, 512, {{line1, {60, 850, font, 25}, {60, 930, font, 20}}}};
}

// Used for the RF cards that PrepareCard sets up; the barcode buttons pass fixed classes of their
// own.
QString TfrmKGS207::ChipClass(const QString& kind) {
  return kind == QLatin1String("10") ? QStringLiteral("0190") : QStringLiteral("0150");
}

// A base name without extension. PrepareCard adds .PNG for the printer, and for kinds 13 and 81
// also .gif for the preview, so a new name needs both files in the work folder.
QString TfrmKGS207::Background(const QString& kind) {
  if (kind == QLatin1String("17")) return QStringLiteral("입출입마스터");
  if (kind == QLatin1String("13")) return QStringLiteral("방문증2");
  if (kind == QLatin1String("81")) return QStringLiteral("하랑인력");
  return QStringLiteral("사원증");
}

void TfrmKGS207::BuildSearchPanel() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // The item texts begin with the kind codes used in the tables above, and the first item is the
  // default that FormShow and cancel return to.
  cbbNormalAgreeYN = new QComboBox;
  cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  cbbNormalAgreeYN->addItems({QStringLiteral("10. 직원"), QStringLiteral("16. 아르바이트"), QStringLiteral("17. 용역업체 "),
                              QStringLiteral("13. 시설 무료이용 카드"), QStringLiteral("81. 하랑인력"),
                              QStringLiteral("90. 출퇴근카드")});
  cbbNormalAgreeYN->setFixedWidth(170);
  edtGUBUN = new TwEdit;
  edtGUBUN->setObjectName(QStringLiteral("edtGUBUN"));
  // LookUpPerson takes 8 characters as a full number, so this limit and that test belong together.
  edtGUBUN->setMaxLength(8);
  edtGUBUN->setFixedWidth(90);
  wlbNAME = new QLabel;
  wlbNAME->setObjectName(QStringLiteral("wlbNAME"));
  wlbNAME->setFixedWidth(90);
  wlbNAME->setFrameShape(QFrame::Panel);
  wlbNAME->setFrameShadow(QFrame::Sunken);
  row->addWidget(new QLabel(QStringLiteral("구 분 :")));
  row->addWidget(cbbNormalAgreeYN);
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("사원번호:")));
  row->addWidget(edtGUBUN);
  row->addWidget(wlbNAME);
  row->addStretch(1);
  AddSearchControl(box);
  BindEdit(cbbNormalAgreeYN);
  BindEdit(edtGUBUN);
}

void TfrmKGS207::BuildButtons() {
  cardissue::BuildPrinterButtons(*this, &NewButton, buttonRow());
  AddButton(bbtCancel);
}

void TfrmKGS207::BuildMain() {
  auto* row = new QHBoxLayout(panMain);
  row->setContentsMargins(0, 0, 0, 0);
  // 출력's count beside the progress bar, shown while it runs.
  Label5 = new QLabel(panMain);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setMinimumWidth(130);
  Label5->hide();
  // Label5 has to exist by now because the list is given it along with the progress bar.
  BRGrid_R = cardissue::AddCardList(row, panMain, kKgs207Columns, colCount, colCheck, {colNo, colIssueCount}, false, ProgressBar1, Label5);

  auto* right = new QVBoxLayout;
  // Comes before the two labels, which are placed on Image3.
  cardissue::BuildCardPreview(*this, right, {140, 220}, {31, 47, 82, 111});
  Label6 = cardissue::NewPreviewLabel(Image3, QStringLiteral("Label6"), {6, 164, 130, 18}, Qt::AlignCenter);
  Label7 = cardissue::NewPreviewLabel(Image3, QStringLiteral("Label7"), {6, 184, 130, 18}, Qt::AlignCenter);
  cardissue::BuildCardLines(*this, right, 28);

  // The barcode cards.
  auto* cards = new QGroupBox(panMain);
  auto* cardRow = new QHBoxLayout(cards);
  cardRow->setContentsMargins(4, 0, 4, 0);
  RadioButton1 = new QRadioButton(QStringLiteral("기존카드"));
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  // Holds until the first search, which chooses 신규카드 for kind 13 and leaves neither button chosen
  // for the other kinds.
  RadioButton1->setChecked(true);
  RadioButton2 = new QRadioButton(QStringLiteral("신규카드"));
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  cardRow->addWidget(RadioButton1);
  cardRow->addWidget(RadioButton2);
  right->addWidget(cards);
  auto* barcode = new QGridLayout;
  bbtBarcodePrt = NewButton(QStringLiteral("bbtBarcodePrt"), QStringLiteral("바코드출력"), panMain);
  chkBuseaPrt = new QCheckBox(QStringLiteral("부서명출력"), panMain);
  chkBuseaPrt->setObjectName(QStringLiteral("chkBuseaPrt"));
  bbt_haRang = NewButton(QStringLiteral("bbt_haRang"), QStringLiteral("하랑인력"), panMain);
  bbt_RFCardBarcode = NewButton(QStringLiteral("bbt_RFCardBarcode"), QStringLiteral("업무이용바코드"), panMain);
  bbt_RFCardBarcode->setFixedWidth(96);
  barcode->addWidget(bbtBarcodePrt, 0, 0);
  barcode->addWidget(chkBuseaPrt, 0, 1);
  barcode->addWidget(bbt_haRang, 1, 0);
  barcode->addWidget(bbt_RFCardBarcode, 1, 1);
  right->addLayout(barcode);
  Memo1 = cardissue::FinishCardColumn(right, row, panMain, 40);

  BindClick(bbtBarcodePrt, &TfrmKGS207::bbtBarcodePrtClick);
  BindClick(bbt_haRang, &TfrmKGS207::bbt_haRangClick);
  BindClick(bbt_RFCardBarcode, &TfrmKGS207::bbt_RFCardBarcodeClick);
  cardissue::BindCardListMouse(*this, &TfrmKGS207::BRGrid_RClick);
}

void TfrmKGS207::FormCreate() {
  TfrmZZS010::FormCreate();
  workFolder_ = cardissue::CardPrinterSetup().workFolder;
}

void TfrmKGS207::FormShow() {
  TfrmZZS010::FormShow();
  // Read again on each show, so a work folder changed in the setup since creation takes effect.
  workFolder_ = cardissue::CardPrinterSetup().workFolder;
  // No layout until the first search.
  cardissue::OpenStaffCardPrinter(Printer, PRNComboBOX, Memo1, QStringLiteral("frmKGS207"), nullptr);
  cbbNormalAgreeYN->setCurrentIndex(0);
}

// Closes the device but keeps the object, which the next FormShow hands to OpenStaffCardPrinter
// again.
void TfrmKGS207::FormClose() {
  TfrmZZS010::FormClose();
  if (Printer) Printer->Close();
}

void TfrmKGS207::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  // key is taken by reference, so this tests the value the base handler left in it.
  if (sender != edtGUBUN || (key != Qt::Key_Return && key != Qt::Key_Enter)) return;
  LookUpPerson();
}

// Replaces the typed text with the number found and shows the name beside it. Only the first row
// is used, so between people of the same name the statement's ORDER BY decides.
void TfrmKGS207::LookUpPerson() {
  const QString kind = Kind();
  const PersonLookup* lookup = nullptr;
  for (const PersonLookup& l : kLookups)
    if (kind == QLatin1String(l.kind)) lookup = &l;
  if (!lookup) return;
  const QString text = edtGUBUN->text();
  zelu::db::SqlQuery q(FormConnection());
  // A contractor is found only while the contract runs, as the list has them.
  QString statement = QString::fromUtf8(text.size() == 8 ? lookup->byNumberOrName : lookup->byName);
  QVariantMap values{{QStringLiteral("T"), text}};
  // :TODAY is added only together with the condition that uses it, so the values match the names
  // in the statement.
  if (statement.contains(QLatin1String("%RUNNING%"))) {
    statement.replace(QStringLiteral("%RUNNING%"), zelu::db::RunningContract(QStringLiteral("QI120MS"), QStringLiteral(":TODAY")));
    values.insert(QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd")));
  }
  q.run(statement, values);
  const bool found = q.next();
  // Without a match both fields are emptied, and a search started then lists everybody of the
  // kind.
  edtGUBUN->setText(found ? q.str(0) : QString());
  wlbNAME->setText(found ? q.str(1) : QString());
  // A first name of up to two characters brings the warning, but the person found stays in the
  // box. The statement for 8 characters already leaves out people with no first name.
  if (found && kind == QLatin1String("10") && text.size() != 8 && q.str(2).size() <= 2)
    ShowErrorMessage(QStringLiteral("영문 성이 등록되어 있지 않습니다. 확인하시기 바랍니다"));
}

void TfrmKGS207::bbtSearchClick() {
  cardissue::ReadyForSearch(*this);
  const QString kind = Kind();
  // "신규카드" for the facility cards; otherwise neither card kind stays chosen.
  if (kind == QLatin1String("13")) {
    RadioButton2->setChecked(true);
  } else {
    // Qt keeps one button of an exclusive group checked, so the exclusion is lifted for the moment
    // in which the button is cleared. With neither chosen, 바코드출력 does nothing until the user picks
    // one.
    RadioButton2->setAutoExclusive(false);
    RadioButton2->setChecked(false);
    RadioButton2->setAutoExclusive(true);
  }
  TfrmZZS010::bbtSearchClick();
  // The layout follows the kind just searched, and a later single card is printed with it unless a
  // checked run has set the staff layout since.
  if (Printer) {
    QString out;
    Printer->SetLayout(Layout(IsVisitorKind(kind)), out);
  }
  const KindList* list = ListOf(kind);
  // The digests belong to the list shown before. They are dropped here even when the new kind has
  // no list.
  shownPhotos_.clear();
  if (!list) return;
  qryQuery.prepare(ListSql(*list));
  BindList(qryQuery, kind, edtGUBUN->text());
  cardissue::FillCardList(BRGrid_R, qryQuery);
  if (BRGrid_R->rowCount() > 0) BRGrid_R->setCurrentCell(0, colName);
}

void TfrmKGS207::BRGrid_RClick() {
  // A click shows the row's card as stored now.
  if (const int row = BRGrid_R->currentRow(); row >= 0) shownPhotos_.remove(BRGrid_R->cell(row, colNumber));
  PrepareCard();
  QFile::remove(workFolder_ + QStringLiteral("BARCODE_PIC.JPG"));
}

void TfrmKGS207::BRGrid_RDblClick() { cardissue::FlipCheck(BRGrid_R, colCheck); }

// Fills the preview and run_.card from the current row. The card object lives on between rows, so
// a field that a branch does not set keeps its earlier value. The text lines are set for every
// kind, while photo, background and chip data depend on the kind.
void TfrmKGS207::PrepareCard() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || BRGrid_R->rowCount() == 0) return;
  const auto cell = [this, row](int col) { return BRGrid_R->cell(row, col); };
  cardissue::PreparedCard& card = run_.card;
  // Done before anything can return or throw, so a row without a usable photo leaves no file
  // behind and Ready refuses the card.
  cardissue::DeletePhotoFile(workFolder_);
  const QString kind = Kind();
  const QString number = cell(colNumber);
  // A Hangul syllable takes 2 bytes in CP949 and a blank 1, so "홍 길 동" is 2+1+2+1+2 = 8 bytes and
  // just fits.
  const QString name = zelu::cp949::truncateToBytes(cell(colName), 8);
  Label6->setText(name);
  Memo1->appendPlainText(name);
  card.line1 = NameLine(cell(colName));
  Label7->setText(cell(colFirstName));
  const QString line2 = cardissue::CenterText(cell(colFirstName), 51);
  // The printer gets line 2 without trailing blanks.
  card.line2 = line2;
  while (card.line2.endsWith(QLatin1Char(' '))) card.line2.chop(1);
  card.line3 = number;
  card.photo = workFolder_ + QStringLiteral("MEM_PIC.jpg");
  LINE1_E->setText(card.line1);
  LINE2_E->setText(line2);
  line3_e->setPlainText(card.line3);
  try {
    if (kind == QLatin1String("10") || kind == QLatin1String("16") || kind == QLatin1String("17")) {
      const QByteArray jpeg = PhotoOf(kind, number);
      // The text lines stay in the preview, but with no photo file written the card is not ready
      // to print.
      if (jpeg.isEmpty()) {
        Image1->clear();
        return;
      }
      card.background = workFolder_ + Background(kind) + QStringLiteral(".PNG");
      cardissue::ShowCardPicture(Image3, workFolder_ + QStringLiteral("사원증.gif"));
      card.chipData = cardissue::CardChipData(cell(colFrom), cell(colTo), ChipClass(kind));
      // The photo a print run prepares again is judged against the one the desk was shown.
      if (!shownPhotos_.contains(number)) shownPhotos_.insert(number, cardissue::PhotoDigest(jpeg));
      const QImage image = DecodeJpegPhoto(jpeg);
      Image1->setPixmap(QPixmap::fromImage(image).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
      // Written last, so an exception in the steps above leaves the work folder without a photo.
      cardissue::WritePhotoFile(workFolder_, jpeg);
    } else if (kind == QLatin1String("13") || kind == QLatin1String("81")) {
      // No photo and no chip data of their own: the card before's stay.
      if (kind == QLatin1String("13")) {
        // Kind 13 shows characters 5 to 8 of the number in place of a name: 13001234 appears as
        // 1234.
        Label6->setText(number.mid(4, 4));
        Label7->clear();
      }
      card.background = workFolder_ + Background(kind) + QStringLiteral(".PNG");
      cardissue::ShowCardPicture(Image3, workFolder_ + Background(kind) + QStringLiteral(".gif"));
    }
  } catch (const std::exception&) {
    ShowInfoMessage(QStringLiteral("사진 Data 를 확인 하세요 - ") + card.line1);
  }
}

// Called after a card was printed. The memo gets its line in each case; the row is updated only
// when the card was also recorded.
void TfrmKGS207::CardPrinted(cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed, bool recorded) {
  const QString holder = printed.cardNumber + QStringLiteral("00");
  Memo1->appendPlainText(printed.rfNumber + QLatin1Char(' ') + holder);
  if (row < 0 || !recorded) return;
  // Comes first, so that the cells set below are not judged or overwritten by the reread, and the
  // hidden RF number takes its stored value.
  ShowPersonAsStored(row);
  BRGrid_R->setCell(row, colRfNumber, printed.rfNumber);
  if (action != cardissue::CardAction::All) BRGrid_R->setCell(row, colIssueDate, FormatDateText(GetTodayText()));
  const QString kind = Kind();
  if (action == cardissue::CardAction::Checked &&
      (kind == QLatin1String("10") || kind == QLatin1String("16") || kind == QLatin1String("17"))) {
    // Counted after the record was made, so the new card is included. A checked run does this for
    // the three photo kinds; otherwise the shown count stays until the next search.
    zelu::db::SqlQuery count(FormConnection());
    count.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB020MS WHERE SUBSTR(MEMBER_NO, 1, 8) = :HOLDER"),
              {{QStringLiteral("HOLDER"), holder.left(8)}});
    BRGrid_R->setCell(row, colIssueCount, count.next() ? count.int64(QStringLiteral("CNT")) : 0);
  }
  if (action == cardissue::CardAction::All) {
    // With one row the share is whole: "0 / 0 ( 100% )".
    const int last = BRGrid_R->rowCount() - 1;
    // Both numbers count from 0: with 8 rows, row 2 gives 200 / 7 = 28.57, shown as "2 / 7 ( 29%
    // )".
    const int percent = last > 0 ? static_cast<int>(std::lround(row * 100.0 / last)) : 100;
    Label5->setText(QStringLiteral("%1 / %2 ( %3% )").arg(row).arg(last).arg(percent));
  }
  // Setting cells by program must not leave the row marked as edited.
  BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
}

void TfrmKGS207::RFCARD_PR_BNClick() {
  Guard(RFCARD_PR_BN);
  run_.PrintSingle(RFCARD_PR_BN);
}

void TfrmKGS207::Check_PR_BNClick() {
  Guard(Check_PR_BN);
  if (run_.PrintChecked(Check_PR_BN)) ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
}

void TfrmKGS207::bbtPrintClick() {
  TfrmZZS010::bbtPrintClick();
  // The list is fetched anew for the kind and number now entered, so the run covers that result
  // and not what stood in the grid. Check marks are lost, as each row comes back with 'N'.
  bbtSearchClick();
  Label5->clear();
  Label5->show();
  if (run_.PrintAll(bbtPrint)) ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
  Label5->hide();
}

// Collects the row numbers before printing starts, so cells changed during the run do not alter
// the selection. The numbers hold as long as no row is added or removed meanwhile.
QList<int> TfrmKGS207::CheckedRows() const {
  QList<int> rows;
  for (int r = 0; r < BRGrid_R->rowCount(); ++r)
    if (BRGrid_R->cell(r, colCheck) == QLatin1String("Y")) rows << r;
  return rows;
}

// The common path of the barcode buttons: lock, compare the row with the stored one, print,
// record. Photos are not compared here. An empty procName is passed by callers that record
// nothing.
cardissue::StoredCardOutcome TfrmKGS207::PrintBarcodeRow(int row, const std::function<QString()>& print, const QString& procName,
                                                          const QList<QPair<QString, QString>>& inputs) {
  cardissue::StoredCardAct act;
  act.locks = {{}, {QStringLiteral("BB020MS")}};
  act.readStored = [this, row](zelu::db::DbConnection& db) { return ListedPersonChanged(db, row); };
  act.print = print;
  act.procName = procName;
  act.recordInputs = [inputs](const cardissue::CardPrintResult& printed) {
    // The RF number is known only once the card has been printed, so it is put before the caller's
    // inputs at that point.
    QList<QPair<QString, QString>> all = inputs;
    all.prepend({QStringLiteral("ARF_NUMBER"), printed.rfNumber});
    return all;
  };
  return cardissue::PrintOnStoredRow(*this, act);
}

void TfrmKGS207::bbtBarcodePrtClick() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || !Printer) return;
  const QString number = BRGrid_R->cell(row, colNumber);
  // The name is the current row's, as its card preparation writes line 1: the row a key moved
  // to may not be the one prepared last, and the card is recorded for the current row.
  const QString line1 = chkBuseaPrt->isChecked()
                            ? NameLine(BRGrid_R->cell(row, colName)) + QStringLiteral(" - ") + BRGrid_R->cell(row, colDept)
                            : number.mid(4, 4);
  const QString chip = cardissue::CardChipData(BRGrid_R->cell(row, colFrom), BRGrid_R->cell(row, colTo), QStringLiteral("0150"));
  std::function<QString()> print;
  QString procName;
  if (RadioButton1->isChecked()) {
    // An existing card gets its barcode printed; nothing is recorded.
    print = [] {
      QString result;
      Printer->PrintBarcode(10, 100, QStringLiteral("Free 3 of 9"), 96, QStringLiteral("1"), result);
      return result;
    };
  } else if (RadioButton2->isChecked()) {
    // line1 and chip are captured by value, so the card carries the texts read from the row before
    // the call.
    print = [this, line1, chip] {
      QString result;
      Printer->PrintBarcodeCard(workFolder_ + QStringLiteral("임시직사원증.PNG"), workFolder_ + QStringLiteral("MEM_BAR.jpg"), line1, 0,
                                0, QStringLiteral("1"), chip, 0, 10, 100, QStringLiteral("Free 3 of 9"), 96, result);
      return result;
    };
    procName = QStringLiteral("PR_KGS207_01");
  } else {
    // Neither card kind is chosen, as after a search for any kind but 13.
    return;
  }
  // The row is read again before the card; the printer's refusal says nothing, as before.
  const cardissue::StoredCardOutcome out = PrintBarcodeRow(
      row, print, procName,
      {{QStringLiteral("AMEMBER_NO"), number + QStringLiteral("00")}, {QStringLiteral("AMEMBER_NAME"), BRGrid_R->cell(row, colName)}});
  // Only a printed card leads to a reread of the row. A failed record is reported when it brings a
  // text of its own.
  if (out.kind == cardissue::StoredCardOutcome::Kind::Printed) ShowPersonAsStored(row);
  if (out.kind == cardissue::StoredCardOutcome::Kind::NotPrinted) ShowInfoMessage(out.message);
  if (out.kind == cardissue::StoredCardOutcome::Kind::NotRecorded && !out.message.trimmed().isEmpty())
    ShowErrorMessage(out.message);
}

void TfrmKGS207::bbt_RFCardBarcodeClick() {
  if (!Printer) return;
  QStringList changed;
  // A changed row or a failed card does not stop the run; the loop goes on with the next checked
  // row.
  for (int row : CheckedRows()) {
    // Makes the row current without moving the column; the lower bound covers a list with no
    // current column.
    BRGrid_R->setCurrentCell(row, std::max(0, BRGrid_R->currentColumn()));
    const QString number = BRGrid_R->cell(row, colNumber);
    const QString chip = cardissue::CardChipData(BRGrid_R->cell(row, colFrom), BRGrid_R->cell(row, colTo), QStringLiteral("0190"));
    const cardissue::StoredCardOutcome out = PrintBarcodeRow(
        row,
        [this, number, chip] {
          QString result;
          Printer->PrintBarcodeCard(workFolder_ + QStringLiteral("방문증2.PNG"), workFolder_ + QStringLiteral("MEM_BAR.jpg"),
                                    number.mid(4, 4), 0, 0, QStringLiteral("1"), chip, 0, 10, 100, QStringLiteral("Free 3 of 9"),
                                    96, result);
          return result;
        },
        QStringLiteral("PR_KGS206_01"), {{QStringLiteral("AMEMBER_NO"), number + QStringLiteral("00")}});
    // Each continue goes on to the next row, so only the Printed case reaches the updates below
    // the switch.
    switch (out.kind) {
      case cardissue::StoredCardOutcome::Kind::NotPrinted:
        // Collected and shown in one message at the end, so the run is not held up for each
        // changed row.
        changed << out.message;
        continue;
      case cardissue::StoredCardOutcome::Kind::PrinterRefused:
        ShowPlainMessage(out.message);
        continue;
      case cardissue::StoredCardOutcome::Kind::NotRecorded:
        if (!out.message.trimmed().isEmpty()) ShowErrorMessage(out.message);
        continue;
      case cardissue::StoredCardOutcome::Kind::Printed:
        break;
    }
    Memo1->appendPlainText(out.printed.rfNumber + QLatin1Char(' ') + number + QStringLiteral("00"));
    // Reread before the shown RF number is set, in the same order as in CardPrinted.
    ShowPersonAsStored(row);
    BRGrid_R->setCell(row, colRfNumber, out.printed.rfNumber);
    BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
  if (!changed.isEmpty()) ShowInfoMessage(changed.join(QLatin1Char('\r')));
}

// Prints an image card bearing characters 5 to 8 of the number for each checked row. With no
// procedure and no inputs nothing is recorded, so the grid needs no update afterwards.
void TfrmKGS207::bbt_haRangClick() {
  if (!Printer) return;
  QStringList changed;
  for (int row : CheckedRows()) {
    BRGrid_R->setCurrentCell(row, std::max(0, BRGrid_R->currentColumn()));
    const QString shortNo = BRGrid_R->cell(row, colNumber).mid(4, 4);
    const cardissue::StoredCardOutcome out = PrintBarcodeRow(
        row,
        [this, shortNo] {
          QString result;
          Printer->PrintImageCard(workFolder_ + QStringLiteral("하랑인력.PNG"), workFolder_ + QStringLiteral("MEM_BAR.jpg"), shortNo,
                                  result);
          return result;
        },
        {}, {});
    if (out.kind == cardissue::StoredCardOutcome::Kind::NotPrinted) changed << out.message;
  }
  if (!changed.isEmpty()) ShowInfoMessage(changed.join(QLatin1Char('\r')));
}

// Returns the screen to its state before a search, with the first kind chosen and the cursor in
// the number box. The printer stays open.
void TfrmKGS207::bbtCancelClick() {
  Guard(bbtCancel);
  BRGrid_R->clearRows();
  edtGUBUN->clear();
  wlbNAME->clear();
  Label6->clear();
  Label7->clear();
  Image1->clear();
  Memo1->clear();
  cbbNormalAgreeYN->setCurrentIndex(0);
  edtGUBUN->setFocus();
}

// The helper only borrows the device; Printer keeps owning it.
void TfrmKGS207::Button2Click() { cardissue::ResetStaffCardPrinter(Printer.get(), PRNComboBOX->currentText()); }

void TfrmKGS207::RFCARD_OUT_BNClick() {
  Guard(RFCARD_OUT_BN);
  if (Printer) Printer->Eject();
}
