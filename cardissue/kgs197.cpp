/*
 * Lists a season's tickets that have a photo and prints them as cards with chip data. A search
 * first extends expiring tickets, then fills and numbers the list; the row that becomes current is
 * prepared as a preview of text lines, photo and chip data. The single, marked and full print
 * buttons all go through PrintRow, which has the card made from the stored row and not from the
 * list's copy. shownPhotos_ keeps, by reception number, a digest of the photo the clerk was shown,
 * so that a photo replaced since can be noticed. FormShow has to run before a row is prepared,
 * because it creates and opens the printer that PrepareCard uses.
 */
#include "cardissue/kgs197.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "cardissue/cardjob.h"
#include "cardissue/cardscreenparts.h"
#include "cardissue/seasoncardlines.h"
#include "platform/core/appclock.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/ticketlink.h"
#include "shell/norowsfound.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

// Static, so all instances of the screen share one object per printer and it outlives the form.
// FormClose only closes the device; the next FormShow replaces the object.
std::unique_ptr<zelu::devices::evPrimacyLibrary> TfrmKGS197::EvolisPrinter;
std::unique_ptr<zelu::devices::CX7000ClassLibrary> TfrmKGS197::OwnerPrinter;

namespace {

// The list: the season's live tickets with a photo (the photo itself is not read), in the
// grid's column order; No. is numbered afterwards. Every entered value is bound.
const char* const kSearchSql = R"(
SELECT 0,
       SUBSTR(A.SEASON_TICKET_NO, 7, 4),
       A.APPLICANT_NAME,
       A.SEASON_TICKET_NO,
       ' ',
       A.MEMBER_NO,
       C1.DETAIL_NAME,
       CASE WHEN SUBSTR(A.SEASON_TICKET_NO, 1, 2) = '60' THEN '회원' ELSE '' END,
       NULLIF(TRIM(A.RF_NUMBER), ''),
       CAST(:FROM_DATE AS VARCHAR(8)),
       CAST(:TO_DATE AS VARCHAR(8)),
       C2.DETAIL_NAME,
       'N',
       A.PRINT_DATE,
       NULLIF(TRIM(A.RF_NUMBER), ''),
       CASE WHEN A.PRINT_DATE IS NULL THEN 0
            ELSE (SELECT COUNT(*) FROM BB020MS B WHERE B.MEMBER_NO = A.SEASON_TICKET_NO) END,
       CASE WHEN SUBSTR(A.SEASON_TICKET_NO, 1, 2) = '60' THEN '1' ELSE '0' END,
       CASE A.DAESO_GUBUN WHEN '1' THEN '1' WHEN '2' THEN '0' END,
       A.ISSUE_GUBUN,
       A.NOTICE3,
       A.FREE_GUBUN,
       A.CHASU,
       A.ACCEPT_NO
  FROM KG220MS A
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0032' AND C1.DETAIL = A.ISSUE_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = A.RATE_GUBUN
 WHERE A.SEASON_YEAR = :SEASON_YEAR
   AND A.USE_YN = 'Y'
   AND A.SEASON_TICKET_AMT >= 0
   AND A.ISSUE_GUBUN = :ISSUE_GUBUN
   AND A.ACCEPT_GUBUN = :ACCEPT_GUBUN
   AND (CAST(:PRINT_DATE AS VARCHAR(8)) IS NULL OR A.PRINT_DATE = :PRINT_DATE)
   AND A.PICTURE IS NOT NULL
   AND (:RATE_GROUP = '0'
        OR (:RATE_GROUP = '1' AND A.RATE_GUBUN NOT IN ('60', '61', '70', '71'))
        OR (:RATE_GROUP = '2' AND A.RATE_GUBUN IN ('60', '61', '70', '71')))
   AND (:UNISSUED = 'N' OR TRIM(COALESCE(A.RF_NUMBER, '')) = '')
   AND (:BY_RANGE = 'N' OR A.SEASON_TICKET_NO BETWEEN :TICKET_B AND :TICKET_E)
 ORDER BY A.SEQ_NO, A.ISSUE_GUBUN, A.SEASON_TICKET_NO DESC)";

// The season runs until 30 April after the season year: tickets whose validity ends by
// tomorrow are extended to it at every search.
const char* const kExtendSeasonSql = R"(
UPDATE KG220MS SET TO_DATE = :TO_DATE, U_DATE = :NOW
 WHERE SEASON_YEAR = :SEASON_YEAR AND USE_YN = 'Y' AND TO_DATE <= :TOMORROW)";

// The entries follow the 23 expressions of the list's SELECT one by one, because Search fills the
// dataset by position. A column added or moved in one place has to be changed in the other and in
// the col constants. RF_NUMBER is selected twice, once for an entry of width 0 and once for a
// visible one.
const cardissue::CardColumn kKgs197Columns[TfrmKGS197::colCount] = {
    {"No.", 40, true},        {"시즌권 No.", 60, true}, {"Name", 70, true},        {"Ticket No.", 88, true},
    {"동호회", 50, true},     {"", 0, false},           {"발권", 60, true},        {"회원", 40, true},
    {"RF CARD No.", 0, false}, {"From", 70, true},      {"To", 70, true},          {"권종", 80, true},
    {"선택", 36, true},       {"발급일자", 76, true},   {"RF CARD No.", 80, true}, {"발급횟수", 56, true},
    {"회원구분", 56, true},   {"대소구분", 56, true},   {"권종구분", 56, true},    {"영업장명", 90, true},
    {"대관", 40, true},       {"차수", 0, false},         {"접수번호", 0, false}};

// The fixed card picture of the preview: a blank card with the resort's name.
QPixmap CardPicture(const QSize& size) {
  QPixmap card(size);
  card.fill(Qt::transparent);
  QPainter p(&card);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xE8, 0xF0, 0xFA));
  p.setPen(QColor(0x60, 0x80, 0xA0));
  // The inset of one pixel keeps the outline inside the pixmap, where its edge would otherwise be
  // cut off.
  p.drawRoundedRect(QRectF(card.rect()).adjusted(1, 1, -1, -1), 10, 10);
  p.setPen(QColor(0x30, 0x50, 0x80));
  QFont font = p.font();
  font.setBold(true);
  font.setPointSize(13);
  p.setFont(font);
  p.drawText(QRect(0, 12, size.width(), 30), Qt::AlignCenter, QStringLiteral("ZELU SEASON"));
  return card;
}

// Waits without freezing the window: the local loop goes on delivering repaints and also clicks.
// Controls that must not act during the wait therefore have to be disabled beforehand, as
// SetPrintControls does for a print run.
void WaitInEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

TfrmKGS197::TfrmKGS197(QWidget* parent) : TfrmZZS010(parent) {
  setObjectName(QStringLiteral("frmKGS197"));
  PauseAfterRow = WaitInEventLoop;
  BuildSearchPanel();
  BuildButtons();
  BuildMain();
}

void TfrmKGS197::BuildSearchPanel() {
  panSearch->setFixedHeight(96);
  auto* box = new QWidget;
  QGridLayout* g = cardissue::NewSearchGrid(box);
  const auto label = [](const QString& text) { return new QLabel(text); };

  // Each item has to begin with its two-character code, since issueKind() cuts the code for the
  // query out of the text.
  cardissue::BuildIssueKinds(*this, {QStringLiteral("10. 통합권"), QStringLiteral("20. 주중권"), QStringLiteral("30. 야간권"),
                                     QStringLiteral("70. 마스터"), QStringLiteral("80. 강습권")});
  g->addWidget(label(QStringLiteral("권종  구분:")), 0, 0);
  g->addWidget(cbbNormalAgreeYN, 0, 1);

  QHBoxLayout* range = cardissue::NewTicketRange(*this);
  range->addStretch(1);
  g->addWidget(label(QStringLiteral("시즌권번호:")), 1, 0);
  g->addLayout(range, 1, 1, 1, 3);

  g->addWidget(label(QStringLiteral("접수/발송방법:")), 2, 0);
  g->addLayout(cardissue::NewAcceptMethod(*this), 2, 1, 1, 3);

  rg_gubun = new QGroupBox;
  rg_gubun->setObjectName(QStringLiteral("rg_gubun"));
  rg_gubunItems = new QButtonGroup(rg_gubun);
  auto* radios = new QHBoxLayout(rg_gubun);
  radios->setContentsMargins(4, 0, 4, 0);
  int id = 0;
  for (const QString& item : {QStringLiteral("전체"), QStringLiteral("젤루"), QStringLiteral("세린")}) {
    auto* radio = new QRadioButton(item);
    // The ids 0, 1 and 2 go into the query as RATE_GROUP: 0 takes every rate kind, 1 leaves out
    // 60, 61, 70 and 71, and 2 takes only those. The order of the captions is therefore part of
    // the query's meaning.
    rg_gubunItems->addButton(radio, id++);
    radios->addWidget(radio);
  }
  g->addWidget(rg_gubun, 0, 2, 1, 2);

  Button3 = new QPushButton(QStringLiteral("Ticket No.참조"));
  Button3->setObjectName(QStringLiteral("Button3"));
  g->addWidget(Button3, 1, 4);

  medPrintDate = new TwMaskEdit;
  medPrintDate->setObjectName(QStringLiteral("medPrintDate"));
  medPrintDate->setEditMask(QStringLiteral("9999-99-99;0;_"));
  medPrintDate->setFixedWidth(86);
  g->addWidget(label(QStringLiteral("출력일자")), 0, 4);
  g->addWidget(medPrintDate, 0, 5);
  medYear = new TwEdit;
  medYear->setObjectName(QStringLiteral("medYear"));
  // Not for typing: FormShow puts the season year in, and the query, the chip's validity and the
  // lookup of the stored card all take the year from this field.
  medYear->setEnabled(false);
  medYear->setFixedWidth(50);
  g->addWidget(label(QStringLiteral("시즌년도")), 2, 4);
  g->addWidget(medYear, 2, 5);
  CheckBox1 = new QCheckBox(QStringLiteral("미발급"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  g->addWidget(CheckBox1, 1, 5);

  btnMinus = new QPushButton(QStringLiteral("-"));
  btnMinus->setObjectName(QStringLiteral("btnMinus"));
  btnPlus = new QPushButton(QStringLiteral("+"));
  btnPlus->setObjectName(QStringLiteral("btnPlus"));
  ChkBox = new QCheckBox(QStringLiteral("패밀리권"));
  ChkBox->setObjectName(QStringLiteral("ChkBox"));
  // These controls are in no layout, so nothing else would give them a parent. Without one they
  // would be separate top-level widgets that are not deleted with the form.
  for (QWidget* w : std::initializer_list<QWidget*>{btnMinus, btnPlus, ChkBox}) {
    w->setParent(box);
    w->hide();
  }
  auto* notes = new QLabel(QStringLiteral("* 사진있는 자료만 조회\n* 그리드 체크표시는 스페이스바"));
  notes->setStyleSheet(QStringLiteral("color: #0000C0"));
  g->addWidget(notes, 0, 6, 3, 1);
  g->setColumnStretch(7, 1);
  AddSearchControl(box);

  for (QWidget* e : std::initializer_list<QWidget*>{cbbNormalAgreeYN, edtTicket_B, edtTicket_E, edtGUBUN, medPrintDate})
    BindEdit(e);
  BindClick(Button3, &TfrmKGS197::Button3Click);
  connect(sbt_card_company_code, &QToolButton::clicked, this, [this] { Handle([this] { sbt_card_company_codeClick(); }); });
}

void TfrmKGS197::BuildButtons() {
  auto* fontLabel = new QLabel(QStringLiteral("성명폰트크기"));
  edtFontSize = new TwEdit;
  edtFontSize->setObjectName(QStringLiteral("edtFontSize"));
  // PrepareCard reads this text as a number for the printer's layout and throws if it is none, so
  // the field must not start empty.
  edtFontSize->setText(QStringLiteral("9"));
  edtFontSize->setFixedWidth(30);
  bbtPrint->setText(QStringLiteral("전체출력(F11)"));
  bbtPrint->setFixedWidth(96);
  cardissue::BuildPrinterButtons(*this, &NewButton, buttonRow(), {fontLabel, edtFontSize}, true);
  RFCARD_OUT_BN->hide();
  AddButton(bbtCancel);
}

void TfrmKGS197::BuildMain() {
  auto* row = new QHBoxLayout(panMain);
  row->setContentsMargins(0, 0, 0, 0);
  BRGrid_R = cardissue::AddCardList(row, panMain, kKgs197Columns, colCount, colCheck, {colNo, colIssueCount}, true, ProgressBar1);

  auto* right = new QVBoxLayout;
  const QSize card(180, 282);
  cardissue::BuildCardPreview(*this, right, card, {6, 150, 66, 82}, CardPicture(card));
  cardissue::BuildCardLines(*this, right, 40);
  Memo1 = cardissue::FinishCardColumn(right, row, panMain, 60);

  // edtKeyDown tells the list from the other inputs by this view, so it is the view that is bound
  // and not the grid around it.
  BindKeys(BRGrid_R->view());
  // Moving the current row in code prepares a card as well. Where that is not wanted, Search and
  // PrintRow wrap the move in a QSignalBlocker.
  connect(BRGrid_R, &zelu::grid::Grid::rowChanged, this, [this](int, int) { Handle([this] { PrepareCard(); }); });
}

void TfrmKGS197::FormCreate() {
  TfrmZZS010::FormCreate();
  // The same code and label that bbtCancelClick puts back; the two have to be changed together.
  edtGUBUN->setText(QStringLiteral("11"));
  wlbNAME->setText(QStringLiteral("현장"));
  workFolder_ = cardissue::CardPrinterSetup().workFolder;
}

void TfrmKGS197::FormShow() {
  TfrmZZS010::FormShow();
  medYear->setText(GetSeasonYear());
  rg_gubunItems->button(0)->setChecked(true);
  const auto setup = cardissue::CardPrinterSetup();
  workFolder_ = setup.workFolder;
  const QString port = cardissue::ReadPrinterPortFile(QStringLiteral("COM3"));
  cardissue::DeletePrintCheckFile();
  cardissue::FillPortList(PRNComboBOX, port);
  // The owner window lives as long as the program, so the printer object never outlives it.
  const qint64 owner = cardissue::OwnerWindowId(QStringLiteral("frmKGS196"));
  // The old object is released first because make_unique builds the new one before the assignment
  // destroys the old. Without the reset two objects for the same printer would exist for a moment.
  // The same holds for EvolisPrinter below.
  OwnerPrinter.reset();
  OwnerPrinter = std::make_unique<zelu::devices::CX7000ClassLibrary>(setup);
  Memo1->appendPlainText(QString::number(owner));
  OwnerPrinter->SetOwnerWindow(owner);
  // This printer always sits on COM5, whatever the port file says.
  const QString evolisPort = QStringLiteral("COM5");
  EvolisPrinter.reset();
  EvolisPrinter = std::make_unique<zelu::devices::evPrimacyLibrary>(setup);
  QString out;
  EvolisPrinter->Open(evolisPort, out);
  EvolisPrinter->SetLayout(cardissue::SeasonLayoutShown(), out);
  PRNComboBOX->setCurrentIndex(cardissue::PortListIndex(evolisPort));
  BRGrid_R->clearRows();
}

// The pointers are tested because they stay null until a FormShow has created the printers.
void TfrmKGS197::FormClose() {
  TfrmZZS010::FormClose();
  if (OwnerPrinter) OwnerPrinter->Close();
  if (EvolisPrinter) EvolisPrinter->Close();
}

// From "20. 주중권" this gives "20"; with nothing selected it gives an empty code.
QString TfrmKGS197::issueKind() const { return cbbNormalAgreeYN->currentText().left(2).trimmed(); }

void TfrmKGS197::sbt_card_company_codeClick() { cardissue::PickAcceptMethod(edtGUBUN, wlbNAME); }

void TfrmKGS197::Button3Click() { cardissue::TicketToRange(BRGrid_R, colTicketNo, edtTicket_B, edtTicket_E); }

void TfrmKGS197::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  if (sender != BRGrid_R->view() || key != Qt::Key_Space || BRGrid_R->rowCount() == 0) return;
  // Taking the key away keeps the view from acting on the space bar as well.
  key = 0;
  const int row = BRGrid_R->currentRow();
  if (row < 0) return;
  // Anything other than Y turns into Y. The cursor then moves down a row, so pressing Space
  // repeatedly marks a run of rows; on the last row it stays and toggles that mark.
  BRGrid_R->setCell(row, colCheck, BRGrid_R->cell(row, colCheck) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
  BRGrid_R->post();
  if (row + 1 < BRGrid_R->rowCount()) BRGrid_R->setCurrentCell(row + 1, BRGrid_R->currentColumn());
}

void TfrmKGS197::bbtSearchClick() {
  cardissue::ReadyForSearch(*this);
  TfrmZZS010::bbtSearchClick();
  Search();
}

void TfrmKGS197::Search() {
  auto& db = FormConnection();
  const QDate today = zelu::AppClock::today();
  zelu::db::SqlQuery extend(db);
  // The dates are yyyyMMdd text, so comparing them as text orders them by day. For season year
  // 2024 the new end is 20250430; a search on 10 January 2025 moves the tickets ending on 20250111
  // or earlier to it.
  extend.run(QString::fromUtf8(kExtendSeasonSql),
             {{QStringLiteral("TO_DATE"), QString::number(GetSeasonYear().toInt() + 1) + QStringLiteral("0430")},
              {QStringLiteral("NOW"), zelu::AppClock::now()},
              {QStringLiteral("SEASON_YEAR"), medYear->text()},
              {QStringLiteral("TOMORROW"), today.addDays(1).toString(QStringLiteral("yyyyMMdd"))}});

  const QString kind = issueKind();
  // The number range counts only for the kinds 10 and 40, and only with a first number entered.
  // Otherwise BY_RANGE is N and the statement passes over both bounds.
  const bool byRange = (kind == QLatin1String("10") || kind == QLatin1String("40")) && !edtTicket_B->text().isEmpty();
  qryQuery.prepare(QString::fromUtf8(kSearchSql));
  // The chip is valid for the whole season, whatever day the card is printed.
  qryQuery.bind(QStringLiteral("FROM_DATE"), cardissue::SeasonFirstDay(medYear->text()));
  qryQuery.bind(QStringLiteral("TO_DATE"), cardissue::SeasonLastDay(medYear->text()));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), medYear->text());
  qryQuery.bind(QStringLiteral("ISSUE_GUBUN"), kind);
  qryQuery.bind(QStringLiteral("ACCEPT_GUBUN"), edtGUBUN->text());
  qryQuery.bind(QStringLiteral("PRINT_DATE"), medPrintDate->Text());
  // checkedId() is -1 while no radio button is checked; max turns that into 0, which takes every
  // rate kind.
  qryQuery.bind(QStringLiteral("RATE_GROUP"), QString::number(std::max(0, rg_gubunItems->checkedId())));
  qryQuery.bind(QStringLiteral("UNISSUED"), CheckBox1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  qryQuery.bind(QStringLiteral("BY_RANGE"), byRange ? QStringLiteral("Y") : QStringLiteral("N"));
  qryQuery.bind(QStringLiteral("TICKET_B"), edtTicket_B->text());
  qryQuery.bind(QStringLiteral("TICKET_E"), edtTicket_E->text());
  // What was seen in the previous list no longer counts. A row of the new list is taken as shown
  // once PrepareCard has read its photo again.
  shownPhotos_.clear();
  {
    // The first row becomes current once, after the fill.
    const QSignalBlocker block(BRGrid_R);
    BRGrid_R->dataset()->openByPosition(qryQuery);
    qryQuery.close();
    NumberRowsByTicket();
  }
  if (BRGrid_R->rowCount() == 0) {
    ShowNoRowsFound(*this);
    return;
  }
  {
    // The move is silent and PrepareCard is called directly after it, so the first row is prepared
    // once, even if it was current already and no change of row would be signalled.
    const QSignalBlocker block(BRGrid_R);
    BRGrid_R->setCurrentCell(0, colName);
  }
  PrepareCard();
  BRGrid_R->setFocus();
}

// No.: the row's place in ticket-number order.
void TfrmKGS197::NumberRowsByTicket() {
  // Sorts row indexes and leaves the rows where the query put them. With tickets C, A, B in rows
  // 0, 1, 2 the order becomes 1, 2, 0, so the rows get the numbers 3, 1, 2. Rows with equal ticket
  // numbers keep their sequence because the sort is stable.
  zelu::grid::Dataset& data = *BRGrid_R->dataset();
  std::vector<int> order(static_cast<size_t>(data.rowCount()));
  std::iota(order.begin(), order.end(), 0);
  std::vector<QString> tickets(order.size());
  for (int row : order) tickets[static_cast<size_t>(row)] = data.text(row, colTicketNo);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return tickets[static_cast<size_t>(a)] < tickets[static_cast<size_t>(b)]; });
  for (size_t i = 0; i < order.size(); ++i) {
    data.setValue(order[i], colNo, static_cast<qint64>(i + 1));
    // The number is no edit by the clerk, so the row must not be left marked as changed.
    data.setRowStatus(order[i], zelu::grid::TEditStatus::Unchanged);
  }
}

// What the clerk sees for a row, collected as text. PrintRow hands it on together with the photo
// digest as the state the print was asked for, while the card itself is filled from the stored
// values.
cardissue::SeasonCardValues TfrmKGS197::ShownValues(int row) const {
  const auto cell = [this, row](int col) { return BRGrid_R->cell(row, col); };
  return {.seasonYear = medYear->text(),
          .acceptNo = cell(colAcceptNo),
          .ticketNo = cell(colTicketNo),
          .name = cell(colName),
          .issueGubun = cell(colIssueGubun),
          .issueName = cell(colIssueName),
          .rateName = cell(colRateName),
          .chasu = cell(colChasu),
          .notice3 = cell(colNotice3),
          .memberFlag = cell(colMemberFlag),
          .adultFlag = cell(colAdultFlag),
          .rfNumber = cell(colRfHidden).trimmed()};
}

// Called with the list's values for the preview and again with the stored values just before
// printing. The printer's text is taken from these very fields, so they are the card's content and
// not merely a display of it.
void TfrmKGS197::ShowCardLines(zelu::db::DbConnection& db, const cardissue::SeasonCardValues& v) {
  // Characters 7 to 10 of the ticket number, the same part the list's second column shows:
  // 1234567890 gives 7890.
  const QString shortNo = v.ticketNo.mid(6, 4);
  const QString line1 = cardissue::SeasonCardLine1(v.issueName, v.rateName, v.chasu);
  QString second = v.notice3;
  // With this value the third line names the main season ticket in place of the row's notice text.
  // If none is found, the ticket's own short number stands in for it.
  if (v.chasu == QLatin1String("70")) {
    QString mainTicket;
    second = seasonticket::FindMainSeasonTicket(db, v.ticketNo, mainTicket) ? mainTicket : shortNo;
  }
  LINE1_E->setText(line1);
  LINE2_E->setText(cardissue::SeasonCardLine2(v.name, v.ticketNo));
  line3_e->setPlainText(cardissue::SeasonCardLine3(zelu::AppClock::today(), shortNo, second));
  chipData_ = cardissue::SeasonTicketChipData(cardissue::SeasonFirstDay(v.seasonYear), cardissue::SeasonLastDay(v.seasonYear),
                                              v.memberFlag, v.adultFlag);
}

// Prepares the current row: text lines, chip data, printer layout, photo preview and photo file.
// It clears the previous row's data first, because it can end early through a missing photo, a bad
// name size or a failed read.
void TfrmKGS197::PrepareCard() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || BRGrid_R->rowCount() == 0) return;
  // Nothing of the row prepared before stays, however this preparation ends.
  Image1->clear();
  chipData_.clear();
  cardissue::DeletePhotoFile(workFolder_);
  preparedAcceptNo_.clear();
  const cardissue::SeasonCardValues shown = ShownValues(row);
  ShowCardLines(FormConnection(), shown);
  const QString line1 = LINE1_E->text();

  bool numeric = false;
  const int nameSize = edtFontSize->text().trimmed().toInt(&numeric);
  if (!numeric) throw std::runtime_error(NotANumberText(edtFontSize->text()).toStdString());
  QString out;
  EvolisPrinter->SetLayout(cardissue::SeasonLayoutPerCard(nameSize), out);

  // Set only after the lines and the layout are done. If the name size is no number, the throw
  // above leaves this empty, and PrintRow prepares the row again instead of taking the preview as
  // ready.
  preparedAcceptNo_ = shown.acceptNo;
  try {
    cardissue::StoredSeasonCard stored;
    cardissue::ReadSeasonCard(FormConnection(), shown.seasonYear, shown.acceptNo, &stored);
    // The photo shown is the one the card will carry: a later photo is a change since shown.
    shownPhotos_.insert(shown.acceptNo, cardissue::PhotoDigest(stored.photo));
    // Without a photo the chip data is dropped too, so the preview leaves nothing behind that
    // belongs to a printable card.
    if (stored.photo.isEmpty()) {
      chipData_.clear();
      return;
    }
    const QImage image = DecodeJpegPhoto(stored.photo);
    Image1->setPixmap(QPixmap::fromImage(image).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cardissue::WritePhotoFile(workFolder_, stored.photo);
  } catch (const std::exception&) {
    // A photo that cannot be read, decoded or written ends in this message and not in an
    // exception, so moving through the list goes on. The text lines are already in place by then.
    ShowInfoMessage(QStringLiteral("사진 Data 를 확인 하세요 - ") + line1);
  }
}

// Prints one row and tells the caller by the outcome what to show; message carries the
// accompanying text. The row is made current first, because PrepareCard works on the current row
// and takes no row number.
TfrmKGS197::PrintOutcome TfrmKGS197::PrintRow(int row, QString* message) {
  BRGrid_R->post();
  if (BRGrid_R->currentRow() != row) {
    // Silent, so that the test below decides whether a preparation is needed and the row is not
    // prepared twice.
    const QSignalBlocker block(BRGrid_R);
    BRGrid_R->setCurrentCell(row, std::max(0, BRGrid_R->currentColumn()));
  }
  const cardissue::SeasonCardValues shown = ShownValues(row);
  // A row whose preview was not shown yet is shown now, as the run goes through it.
  if (!shownPhotos_.contains(shown.acceptNo) || preparedAcceptNo_ != shown.acceptNo) {
    // PrepareCard stores the digest of the photo as it is now. If the clerk had seen this row
    // earlier, the earlier digest is put back; otherwise a photo replaced in between would pass as
    // the one that was shown.
    const QString shownBefore = shownPhotos_.value(shown.acceptNo);
    PrepareCard();
    if (!shownBefore.isEmpty()) shownPhotos_.insert(shown.acceptNo, shownBefore);
  }
  const QString shownPhoto = shownPhotos_.value(shown.acceptNo);
  bool noPhoto = false;
  // The card is made of the stored row, never of the list's copy; a stale photo file of
  // another card is never printed.
  cardissue::DeletePhotoFile(workFolder_);
  // Returns an empty text when the card is ready, otherwise the reason why it is not. The photo
  // counts as present only if its file really exists, so a failed write ends the same way as a
  // ticket without a photo.
  const auto prepare = [&](zelu::db::DbConnection& db, const cardissue::StoredSeasonCard& stored) {
    ShowCardLines(db, stored.values);
    try {
      if (!stored.photo.isEmpty()) cardissue::WritePhotoFile(workFolder_, stored.photo);
    } catch (const std::exception&) {
      // No work folder to hold it: as a card without photo.
    }
    if (stored.photo.isEmpty() || !QFile::exists(cardissue::PhotoFilePath(workFolder_))) {
      noPhoto = true;
      return QStringLiteral("사진 화일이 없습니다.");
    }
    return QString();
  };
  const auto print = [this] {
    // The printer is handed the photo spelled with a lower-case extension.
    QString result;
    // Reads the fields that prepare has just filled, so it must run after prepare. The text box
    // separates lines with a bare line feed, which becomes a carriage return and line feed for the
    // printer.
    EvolisPrinter->PrintCard(workFolder_ + QStringLiteral("MEM_PIC.jpg"), LINE1_E->text(), LINE2_E->text(),
                             line3_e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")), chipData_, QStringLiteral(" "),
                             result);
    return result;
  };
  const cardissue::StoredCardAct act = cardissue::SeasonCardAct(shown, shownPhoto, prepare, print);
  const cardissue::StoredCardOutcome out = cardissue::PrintOnStoredRow(*this, act);
  *message = out.message;
  switch (out.kind) {
    case cardissue::StoredCardOutcome::Kind::NotPrinted:
      // NotPrinted covers a missing photo as well as a row changed since the search. The flag set
      // in prepare tells them apart, which matters to PrintRows: it stops at the first and skips
      // the second.
      if (noPhoto) return PrintOutcome::NoPhoto;
      Memo1->appendPlainText(out.message);
      return PrintOutcome::Changed;
    case cardissue::StoredCardOutcome::Kind::PrinterRefused:
      return PrintOutcome::Refused;
    case cardissue::StoredCardOutcome::Kind::NotRecorded:
    case cardissue::StoredCardOutcome::Kind::Printed:
      break;
  }
  const QString rfNumber = out.printed.rfNumber;
  Memo1->appendPlainText(rfNumber + QLatin1Char(' ') + shown.ticketNo);
  // Both remaining kinds log the RF number and refresh the issue count, but only a recorded card
  // changes the print date and the RF number in the list.
  const bool recorded = out.kind == cardissue::StoredCardOutcome::Kind::Printed;
  if (recorded) {
    BRGrid_R->setCell(row, colPrintDate, FormatDateText(GetTodayText()));
    BRGrid_R->setCell(row, colRfNumber, rfNumber);
    // The second copy has to follow the shown one: ShownValues and the full print's test for an
    // empty RF number read this column.
    BRGrid_R->setCell(row, colRfHidden, rfNumber);
  }
  BRGrid_R->setCell(row, colIssueCount, cardissue::RegisteredCardCount(shown.ticketNo));
  BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  return recorded ? PrintOutcome::Printed : PrintOutcome::NotRecorded;
}

// keep is the button whose handler is running; it is left as it is while the others are disabled.
// Callers that enable the controls again pass none, which covers the whole set.
void TfrmKGS197::SetPrintControls(bool enabled, QWidget* keep) {
  for (QWidget* w : std::initializer_list<QWidget*>{bbtSearch, RFCARD_PR_BN, Check_PR_BN, bbtPrint, BRGrid_R})
    if (w != keep) w->setEnabled(enabled);
}

void TfrmKGS197::RFCARD_PR_BNClick() {
  Guard(RFCARD_PR_BN);
  const int row = BRGrid_R->currentRow();
  // Leaves before anything is disabled, so pressing the button on an empty list does not lock the
  // screen.
  if (row < 0) return;
  SetPrintControls(false, RFCARD_PR_BN);
  QString message;
  switch (PrintRow(row, &message)) {
    case PrintOutcome::Printed:
      ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
      break;
    case PrintOutcome::NoPhoto:
      ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
      break;
    case PrintOutcome::Changed:
      ShowInfoMessage(message);
      break;
    case PrintOutcome::NotRecorded:
      if (!message.trimmed().isEmpty()) ShowErrorMessage(message);
      break;
    case PrintOutcome::Refused:
      ShowPlainMessage(message);  // the controls stay disabled until the screen is opened again
      return;
  }
  SetPrintControls(true);
}

// Prints, in list order, the rows that wanted accepts. wanted is asked when the loop reaches a
// row, so it sees what the run has changed so far. The result is false only when the printer
// refused a card and the clerk chose to stop; the callers then leave the controls disabled. A
// missing photo also ends the run, but returns true.
bool TfrmKGS197::PrintRows(const std::function<bool(int row)>& wanted, bool pauseAfterRow) {
  const int rows = BRGrid_R->rowCount();
  // The bar is set to the row index, so five rows need the range 0 to 4. The max keeps the upper
  // end from becoming -1 for an empty list.
  ProgressBar1->setRange(0, std::max(0, rows - 1));
  ProgressBar1->setValue(0);
  int last = -1;
  QStringList changed;
  for (int row = 0; row < rows; ++row) {
    if (wanted(row)) {
      last = row;
      QString message;
      const PrintOutcome outcome = PrintRow(row, &message);
      if (outcome == PrintOutcome::NoPhoto) {
        ShowInfoMessage(QStringLiteral("사진 화일이 없습니다."));
        break;
      }
      // A row changed since the list was read is skipped: nothing printed for it.
      if (outcome == PrintOutcome::Changed) changed << BRGrid_R->cell(row, colTicketNo);
      if (outcome == PrintOutcome::NotRecorded && !message.trimmed().isEmpty()) ShowErrorMessage(message);
      // The question appears only after a refusal; answering no goes on with the next row.
      if (outcome == PrintOutcome::Refused && ShowQuestionMessage(message + QStringLiteral(" 시즌권 출력을 중지하시겠습니까?")))
        return false;
      // Only a printed and recorded row loses its mark. Skipped, refused and unrecorded rows keep
      // theirs and are picked up by the next run over the marked rows.
      if (outcome == PrintOutcome::Printed) BRGrid_R->setCell(row, colCheck, QStringLiteral("N"));
    }
    ProgressBar1->setValue(row);
    // Waits 1200 milliseconds, also after rows that were passed over.
    if (pauseAfterRow) PauseAfterRow(1200);
  }
  // Ends on the last row tried, or on the first row if none was wanted. This move is not silent,
  // so the card preview follows it.
  if (rows > 0) BRGrid_R->setCurrentCell(last < 0 ? 0 : last, std::max(0, BRGrid_R->currentColumn()));
  if (!changed.isEmpty())
    ShowInfoMessage(QStringLiteral("조회 후 다른 곳에서 변경되어 출력하지 않은 시즌권 (%1 건) :\r%2\r다시 조회한 후 출력하세요.")
                        .arg(changed.size())
                        .arg(changed.join(QLatin1Char('\r'))));
  return true;
}

void TfrmKGS197::Check_PR_BNClick() {
  Guard(Check_PR_BN);
  // A mark still being edited is posted first, so that the test on the cells below sees it.
  BRGrid_R->post();
  SetPrintControls(false, Check_PR_BN);
  if (!PrintRows([this](int row) { return BRGrid_R->cell(row, colCheck) == QLatin1String("Y"); }, false)) return;
  SetPrintControls(true);
}

void TfrmKGS197::bbtPrintClick() {
  if (!ShowQuestionMessage(QStringLiteral("그리드 전체 자료(RF_NUMBER 없는 자료)를 출력하시겠습니까?"))) return;
  TfrmZZS010::bbtPrintClick();
  // Searches again so that the test for an empty RF number works on the present state of the
  // table. The rows printed are those of the current filters, which may differ from the list the
  // clerk was looking at.
  bbtSearchClick();
  SetPrintControls(false, bbtPrint);
  if (!PrintRows([this](int row) { return BRGrid_R->cell(row, colRfHidden).trimmed().isEmpty(); }, true)) return;
  SetPrintControls(true);
}

// Empties the list, the preview and the ticket range and restores the default acceptance method.
// Issue kind, rate group, print date and season year stay as they were set.
void TfrmKGS197::bbtCancelClick() {
  Guard(bbtCancel);
  BRGrid_R->post();
  BRGrid_R->clearRows();
  for (TwEdit* e : {edtGUBUN, edtTicket_B, edtTicket_E, LINE1_E, LINE2_E}) e->clear();
  wlbNAME->clear();
  line3_e->clear();
  Image1->clear();
  Memo1->clear();
  edtGUBUN->setText(QStringLiteral("11"));
  wlbNAME->setText(QStringLiteral("현장"));
  edtTicket_B->setFocus();
}

// Writes the chosen port to the port file and reopens EvolisPrinter on it. The choice holds until
// the screen is shown again, since FormShow opens its own fixed port. As there, the old object is
// released before the new one is built.
void TfrmKGS197::Button2Click() {
  const QString port = PRNComboBOX->currentText();
  cardissue::WritePrinterPortFile(port);
  if (OwnerPrinter) OwnerPrinter->Close();
  if (EvolisPrinter) EvolisPrinter->Close();
  EvolisPrinter.reset();
  EvolisPrinter = std::make_unique<zelu::devices::evPrimacyLibrary>(cardissue::CardPrinterSetup());
  QString out;
  EvolisPrinter->Open(port, out);
}

void TfrmKGS197::RFCARD_OUT_BNClick() {
  Guard(RFCARD_OUT_BN);
  // The eject goes to OwnerPrinter, not to the EvolisPrinter that prints the cards, and does
  // nothing until FormShow has created it.
  if (OwnerPrinter) OwnerPrinter->Eject();
}
