/*
 * Prints staff tickets as RF cards: a search fills the list, a click prepares the row's card and
 * preview, and the print buttons hand over to run_, which calls back through the hooks set in the
 * constructor. The kind and rate of the last search are kept, so a later read of one ticket runs
 * the list's own statement under the same conditions even if the search fields have changed since.
 * shownPhotos_ ties each ticket to the photo the desk saw and is emptied by the next search. The
 * work folder must be known before a card is prepared, and FormShow reads it before opening the
 * printer that all instances share.
 */
#include "cardissue/kgs296.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cardissue/cardscreenparts.h"
#include "cardissue/seasoncardrow.h"
#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

// Null at start, which is why FormClose and RFCARD_OUT_BNClick test it before use.
std::unique_ptr<zelu::devices::CX7000ClassLibrary> TfrmKGS296::Printer;

namespace {

// The live staff tickets of the issue kind up to the current season, in the grid's column
// order; every entered value is bound. A family (50) or plain (10) rate narrows kind 10.
const char* const kKgs296SearchSql = R"(
SELECT ROW_NUMBER() OVER (ORDER BY A.SEASON_TICKET_NO),
       SUBSTR(A.SEASON_TICKET_NO, 7, 4),
       A.APPLICANT_NAME,
       A.SEASON_TICKET_NO,
       A.D_NAME,
       A.MEMBER_NO,
       C1.DETAIL_NAME,
       CASE WHEN SUBSTR(A.SEASON_TICKET_NO, 1, 2) = '60' THEN '회원' ELSE '' END,
       A.RF_NUMBER,
       '20161202',
       '20991231',
       C2.DETAIL_NAME,
       'N',
       A.PRINT_DATE,
       A.RF_NUMBER,
       (SELECT COUNT(*) FROM BB020MS B WHERE B.MEMBER_NO = A.SEASON_TICKET_NO),
       CASE WHEN SUBSTR(A.SEASON_TICKET_NO, 1, 2) = '60' THEN '1' ELSE '0' END,
       CASE A.DAESO_GUBUN WHEN '1' THEN '1' WHEN '2' THEN '0' END,
       A.ISSUE_GUBUN,
       A.NOTICE3
  FROM KG320MS A
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0032' AND C1.DETAIL = A.ISSUE_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0031' AND C2.DETAIL = A.RATE_GUBUN
 WHERE A.SEASON_YEAR <= :SEASON_YEAR
   AND A.USE_YN = 'Y'
   AND A.SEASON_TICKET_AMT >= 0
   AND A.ISSUE_GUBUN = :ISSUE_GUBUN
   AND (A.ISSUE_GUBUN <> '10' OR A.RATE_GUBUN = :RATE_GUBUN)
   AND (:BY_RANGE = 'N' OR A.SEASON_TICKET_NO BETWEEN :TICKET_B AND :TICKET_E)
 ORDER BY A.SEQ_NO, A.ISSUE_GUBUN, A.SEASON_TICKET_NO)";

// Entries pair by position with the Col enum and with the select list above, so a column is added
// or moved in all three places together. The entries of width 0, colMemberNo and colRfHidden,
// still carry values that the check before printing compares.
const cardissue::CardColumn kKgs296Columns[TfrmKGS296::colCount] = {
    {"No.", 36, true},        {"시즌권 No.", 60, true}, {"Name", 64, true},        {"Ticket No.", 84, true},
    {"동호회", 70, true},     {"", 0, false},           {"발권", 56, true},        {"회원", 36, true},
    {"RF CARD No.", 0, false}, {"From", 66, true},      {"To", 66, true},          {"권종", 64, true},
    {"선택", 36, true},       {"발급일자", 76, true},   {"RF CARD No.", 80, true}, {"발급횟수", 56, true},
    {"회원구분", 56, true},   {"대소구분", 56, true},   {"권종구분", 56, true},    {"영업장명", 80, true}};

}  // namespace

// The Build calls come first because they create the widgets. The hooks capture only this and read
// the grid and the work folder when they are called, so the folder may still be empty here.
TfrmKGS296::TfrmKGS296(QWidget* parent)
    : TfrmZZS010(parent), run_(Printer, {.checkColumn = colCheck, .rfColumn = colRfHidden}) {
  setObjectName(QStringLiteral("frmKGS296"));
  BuildSearchPanel();
  BuildButtons();
  BuildMain();
  cardissue::HookCardRun(*this, run_);
  // PrepareCard deletes the photo file at its start and writes it as its last step, so a missing
  // file means that no card was prepared to the end.
  run_.Ready = [this] { return QFile::exists(cardissue::PhotoFilePath(workFolder_)); };
  // The lock on KG320MS is narrowed to the ticket number of the row about to be printed, while
  // BB020MS is named without key values.
  run_.Locks = [this](int row) {
    return zelu::db::SaveLocks{{{QStringLiteral("KG320MS"), {{QStringLiteral("SEASON_TICKET_NO"), BRGrid_R->cell(row, colTicketNo)}}}},
                               {QStringLiteral("BB020MS")}};
  };
  run_.ReadStored = [this](zelu::db::DbConnection& db, int row) { return ReadStoredTicket(db, row); };
  run_.recordProc = QStringLiteral("PR_KGS296_01");
  // Both inputs come from the print result and not from the list, so what is recorded is the
  // ticket number and RF number of the card that was actually printed.
  run_.RecordInputs = [](int, const cardissue::CardPrintResult& printed) {
    return QList<QPair<QString, QString>>{{QStringLiteral("ATICKET_NO"), printed.cardNumber},
                                          {QStringLiteral("ARF_NUMBER"), printed.rfNumber}};
  };
  run_.Printed = [this](cardissue::CardAction, int row, const cardissue::CardPrintResult& printed, const QString&, bool recorded) {
    CardPrinted(row, printed, recorded);
  };
}

zelu::devices::CardLayout TfrmKGS296::LayoutShown() {
  const QString font = QStringLiteral("돋음");
  return {60, 170, 375, 520, {{{60, 730, font, 55}, {60, 830, font, 30}, {60, 930, font, 30}}}};
}

// A Hangul syllable takes two bytes in CP949, so eight bytes hold four of them. With a Latin
// letter in front, "A홍길동김" would need nine bytes and is cut to the seven of "A홍길동", because the
// last syllable no longer fits whole.
QString TfrmKGS296::CardLine1(const QString& name, const QString& shortNo) {
  return zelu::cp949::truncateToBytes(name, 8) + QStringLiteral(" - ") + shortNo;
}

// "주중권" with flag "1" gives "주중권_회" and with "0" stays "주중권". The empty name is tested first, so a
// member ticket without a kind name gets "통합권" with no suffix.
QString TfrmKGS296::BackgroundName(const QString& kindName, const QString& memberFlag) {
  if (kindName.isEmpty()) return QStringLiteral("통합권");
  return memberFlag == QLatin1String("1") ? kindName + QStringLiteral("_회") : kindName;
}

void TfrmKGS296::BuildSearchPanel() {
  panSearch->setFixedHeight(76);
  auto* box = new QWidget;
  QGridLayout* g = cardissue::NewSearchGrid(box);
  const auto label = [](const QString& text) { return new QLabel(text); };

  // issueKind() takes the first two characters of the chosen text as the kind, so "20. 주중권"
  // searches for 20. Each entry must keep its code in front; the blank one gives an empty kind.
  cardissue::BuildIssueKinds(*this, {QStringLiteral("10. 통합권"), QStringLiteral("20. 주중권"), QStringLiteral("30. 야간권"),
                                     QStringLiteral("70. 마스터"), QStringLiteral("80. 강습권"), QString()});
  g->addWidget(label(QStringLiteral("권종  구분:")), 0, 0);
  g->addWidget(cbbNormalAgreeYN, 0, 1);
  // Chooses rate 50 instead of 10. The statement compares the rate only for kind 10, so the box
  // has no effect on the other kinds.
  ChkBox = new QCheckBox(QStringLiteral("패밀리권"));
  ChkBox->setObjectName(QStringLiteral("ChkBox"));
  g->addWidget(ChkBox, 0, 2);

  QHBoxLayout* range = cardissue::NewTicketRange(*this);
  Button3 = new QPushButton(QStringLiteral("Ticket No.참조"));
  Button3->setObjectName(QStringLiteral("Button3"));
  range->addWidget(Button3);
  range->addStretch(1);
  g->addWidget(label(QStringLiteral("시즌권번호:")), 1, 0);
  g->addLayout(range, 1, 1, 1, 3);

  g->addWidget(label(QStringLiteral("접수/발송방법:")), 2, 0);
  g->addLayout(cardissue::NewAcceptMethod(*this), 2, 1, 1, 3);
  g->setColumnStretch(4, 1);
  AddSearchControl(box);

  // Binding comes after the shared helpers above, which create these fields and set the form's
  // pointers to them.
  for (QWidget* e : std::initializer_list<QWidget*>{cbbNormalAgreeYN, edtTicket_B, edtTicket_E, edtGUBUN}) BindEdit(e);
  BindClick(Button3, &TfrmKGS296::Button3Click);
  connect(sbt_card_company_code, &QToolButton::clicked, this, [this] { Handle([this] { sbt_card_company_codeClick(); }); });
}

void TfrmKGS296::BuildButtons() {
  cardissue::BuildPrinterButtons(*this, &NewButton, buttonRow());
  AddButton(bbtCancel);
}

void TfrmKGS296::BuildMain() {
  auto* row = new QHBoxLayout(panMain);
  row->setContentsMargins(0, 0, 0, 0);
  BRGrid_R = cardissue::AddCardList(row, panMain, kKgs296Columns, colCount, colCheck, {colNo, colIssueCount}, false, ProgressBar1);

  // The card preview: the background's twin with the photo and lines 1 and 2 over it.
  auto* right = new QVBoxLayout;
  cardissue::BuildCardPreview(*this, right, {140, 220}, {13, 37, 81, 112});
  // Image3 exists only after BuildCardPreview; both labels are placed on it.
  Label6 = cardissue::NewPreviewLabel(Image3, QStringLiteral("Label6"), {6, 158, 130, 18});
  Label7 = cardissue::NewPreviewLabel(Image3, QStringLiteral("Label7"), {6, 180, 130, 18});
  cardissue::BuildCardLines(*this, right, 28);
  Memo1 = cardissue::FinishCardColumn(right, row, panMain, 60);

  cardissue::BindCardListMouse(*this, &TfrmKGS296::BRGrid_RClick);
}

void TfrmKGS296::FormCreate() {
  TfrmZZS010::FormCreate();
  workFolder_ = cardissue::CardPrinterSetup().staffWorkFolder;
}

// The folder is read again at each show, so a changed printer setup takes effect without a new
// form. The list is emptied so that no rows from an earlier showing remain.
void TfrmKGS296::FormShow() {
  TfrmZZS010::FormShow();
  workFolder_ = cardissue::CardPrinterSetup().staffWorkFolder;
  const zelu::devices::CardLayout layout = LayoutShown();
  cardissue::OpenStaffCardPrinter(Printer, PRNComboBOX, Memo1, QStringLiteral("frmKGS296"), &layout);
  BRGrid_R->clearRows();
}

void TfrmKGS296::FormClose() {
  TfrmZZS010::FormClose();
  if (Printer) Printer->Close();
}

void TfrmKGS296::sbt_card_company_codeClick() { cardissue::PickAcceptMethod(edtGUBUN, wlbNAME); }

void TfrmKGS296::Button3Click() { cardissue::TicketToRange(BRGrid_R, colTicketNo, edtTicket_B, edtTicket_E); }

// Forgetting the ticket's digest makes PrepareCard store the one of the photo it reads now. A
// preparation that doesn't start from a click keeps the older digest, and so a photo replaced in
// between can be noticed.
void TfrmKGS296::BRGrid_RClick() {
  // A click shows the row's card as stored now.
  if (const int row = BRGrid_R->currentRow(); row >= 0) shownPhotos_.remove(BRGrid_R->cell(row, colTicketNo));
  PrepareCard();
}

void TfrmKGS296::BRGrid_RDblClick() { cardissue::FlipCheck(BRGrid_R, colCheck); }

void TfrmKGS296::bbtSearchClick() {
  cardissue::ReadyForSearch(*this);
  TfrmZZS010::bbtSearchClick();
  Search();
}

// Uses the kind and rate stored by Search, not the current fields. An empty from switches the
// range off, even when to is filled; the same number at both ends narrows the list to one ticket.
void TfrmKGS296::BindSearch(zelu::db::SqlQuery& query, const QString& from, const QString& to) const {
  query.prepare(QString::fromUtf8(kKgs296SearchSql));
  query.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  query.bind(QStringLiteral("ISSUE_GUBUN"), searchedKind_);
  query.bind(QStringLiteral("RATE_GUBUN"), searchedRate_);
  query.bind(QStringLiteral("BY_RANGE"), from.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y"));
  query.bind(QStringLiteral("TICKET_B"), from);
  query.bind(QStringLiteral("TICKET_E"), to);
}

namespace {
// The columns of the list a card of the row is made of, and the card it holds.
const QList<int> kKgs296CardColumns = {TfrmKGS296::colName,     TfrmKGS296::colClub,       TfrmKGS296::colMemberNo,
                                 TfrmKGS296::colIssueName, TfrmKGS296::colRfHidden,  TfrmKGS296::colRateName,
                                 TfrmKGS296::colMemberFlag, TfrmKGS296::colAdultFlag, TfrmKGS296::colIssueGubun,
                                 TfrmKGS296::colNotice3};
}  // namespace

// An empty result lets the card go ahead and a text refuses it. Both reads use the connection
// passed in, not FormConnection(), so that they belong to the card's transaction. The row is
// compared first, and the photo file is staged only if it still matches.
QString TfrmKGS296::ReadStoredTicket(zelu::db::DbConnection& db, int row) {
  const QString ticketNo = BRGrid_R->cell(row, colTicketNo);
  zelu::db::SqlQuery stored(db);
  BindSearch(stored, ticketNo, ticketNo);
  stored.execOrThrow();
  // Only the columns a card is made of are compared, so a new print date or issue count doesn't
  // stop a print.
  if (const QString changed = cardissue::ListedRowChangedSinceShown(BRGrid_R, row, stored, colTicketNo, kKgs296CardColumns);
      !changed.isEmpty())
    return changed;
  // The card carries the stored photo, the one shown; never a file another card left.
  return cardissue::StageStoredPhoto(workFolder_, ticketNo, StoredPhoto(db, ticketNo), shownPhotos_);
}

// A ticket can have rows in several seasons, and only the first row is read: the latest season
// wins, and within it 'Y' sorts before 'N'. With rows 2023/Y, 2024/N and 2024/Y the photo of
// 2024/Y is taken. The result is empty when there is no row, and an empty photo in the first row
// is not replaced by an older one.
QByteArray TfrmKGS296::StoredPhoto(zelu::db::DbConnection& db, const QString& ticketNo) const {
  zelu::db::SqlQuery photo(db);
  photo.run(QStringLiteral("SELECT PICTURE FROM KG320MS WHERE SEASON_TICKET_NO = :TICKET_NO AND SEASON_YEAR <= :SEASON_YEAR "
                           "ORDER BY SEASON_YEAR DESC, USE_YN DESC"),
            {{QStringLiteral("TICKET_NO"), ticketNo}, {QStringLiteral("SEASON_YEAR"), GetSeasonYear()}});
  return photo.next() ? photo.bytes(QStringLiteral("PICTURE")) : QByteArray();
}

void TfrmKGS296::Search() {
  // Kept because BindSearch and the second card line need the values this list was built with, not
  // what the fields show later.
  searchedKind_ = issueKind();
  searchedRate_ = ChkBox->isChecked() ? QStringLiteral("50") : QStringLiteral("10");
  // Digests belong to one list; after a new search a photo counts as shown only once its card has
  // been prepared again.
  shownPhotos_.clear();
  BindSearch(qryQuery, edtTicket_B->text(), edtTicket_E->text());
  cardissue::FillCardList(BRGrid_R, qryQuery);
  // The first row becomes current; a search prepares no card.
  if (BRGrid_R->rowCount() > 0) BRGrid_R->setCurrentCell(0, colName);
}

// Fills run_.card and the preview from the current row. The text lines are set even when the photo
// is missing or unreadable, but only a complete pass leaves a photo file behind.
void TfrmKGS296::PrepareCard() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || BRGrid_R->rowCount() == 0) return;
  const auto cell = [this, row](int col) { return BRGrid_R->cell(row, col); };
  cardissue::PreparedCard& card = run_.card;
  // Removed before anything else, so that a preparation that stops halfway can't leave the
  // previous ticket's photo beside the new lines.
  cardissue::DeletePhotoFile(workFolder_);
  const QString ticketNo = cell(colTicketNo);
  card.line1 = CardLine1(cell(colName), cell(colShortNo));
  Memo1->appendPlainText(card.line1);
  // Kind 80 prints the value of colNotice3 here, the other kinds the club, centred to a width of
  // 37.
  card.line2 = cardissue::CenterText(searchedKind_ == QLatin1String("80") ? cell(colNotice3) : cell(colClub), 37);
  card.line3 = ticketNo;
  // The printer is handed the photo spelled with a lower-case extension.
  card.photo = workFolder_ + QStringLiteral("MEM_PIC.jpg");
  LINE1_E->setText(card.line1);
  LINE2_E->setText(card.line2);
  line3_e->setPlainText(card.line3);
  Label6->setText(card.line1);
  Label7->setText(card.line2);

  Image1->clear();
  try {
    // Read from the database at each preparation, since the list holds no photo.
    const QByteArray jpeg = StoredPhoto(FormConnection(), ticketNo);
    // The photo a print run prepares again is judged against the one the desk was shown.
    if (!shownPhotos_.contains(ticketNo)) shownPhotos_.insert(ticketNo, cardissue::PhotoDigest(jpeg));
    // Without a photo the method ends without a message. Background and chip data are then still
    // those of an earlier card, and the missing file makes run_.Ready answer false.
    if (jpeg.isEmpty()) return;
    // One name serves two files: the .PNG goes to the printer and the .gif to the preview, so a
    // new background needs both.
    const QString picture = BackgroundName(cell(colIssueName), cell(colMemberFlag));
    card.background = workFolder_ + picture + QStringLiteral(".PNG");
    cardissue::ShowCardPicture(Image3, workFolder_ + picture + QStringLiteral(".gif"));
    // From and To are the fixed dates the search statement puts into every row, not dates stored
    // with the ticket.
    card.chipData = cardissue::SeasonTicketChipData(cell(colFrom), cell(colTo), cell(colMemberFlag), cell(colAdultFlag));
    const QImage image = DecodeJpegPhoto(jpeg);
    Image1->setPixmap(QPixmap::fromImage(image).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Written last: an exception from the read or the decoding skips this line and leaves no photo
    // file.
    cardissue::WritePhotoFile(workFolder_, jpeg);
  } catch (const std::exception&) {
    // Every standard exception of the block ends here, one from the database read included, so the
    // message doesn't prove that the picture itself is bad.
    ShowInfoMessage(QStringLiteral("사진 Data 를 확인 하세요 - ") + card.line1);
  }
}

// The memo notes each card; a negative row means there is no list row to update, so the rest is
// skipped.
void TfrmKGS296::CardPrinted(int row, const cardissue::CardPrintResult& printed, bool recorded) {
  const QString ticketNo = printed.cardNumber;
  Memo1->appendPlainText(printed.rfNumber + QLatin1Char(' ') + ticketNo);
  if (row < 0) return;
  // The listed row is brought level with the stored one after recording. colRfHidden is among the
  // compared columns, so if recording changed the stored RF number, a stale row would be refused
  // at its next print.
  if (recorded) {
    zelu::db::SqlQuery stored(FormConnection());
    BindSearch(stored, ticketNo, ticketNo);
    stored.execOrThrow();
    cardissue::ShowListedRowAsStored(BRGrid_R, row, stored, colTicketNo, kKgs296CardColumns);
    // Print date and RF number are not among kKgs296CardColumns, so they are set separately.
    BRGrid_R->setCell(row, colPrintDate, FormatDateText(GetTodayText()));
    BRGrid_R->setCell(row, colRfNumber, printed.rfNumber);
  }
  // Counted again even when recording failed, so the list shows the number that is registered.
  BRGrid_R->setCell(row, colIssueCount, cardissue::RegisteredCardCount(ticketNo));
  // The cells above were changed for display only, so the row must not stay marked as edited.
  BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
}

void TfrmKGS296::RFCARD_PR_BNClick() {
  Guard(RFCARD_PR_BN);
  run_.PrintSingle(RFCARD_PR_BN);
}

void TfrmKGS296::Check_PR_BNClick() {
  Guard(Check_PR_BN);
  run_.PrintChecked(Check_PR_BN);
}

// Searches again before printing, so the rows come from the search fields as they are now and not
// from the list that was on screen. The new search also drops the remembered photo digests.
void TfrmKGS296::bbtPrintClick() {
  TfrmZZS010::bbtPrintClick();
  bbtSearchClick();
  run_.PrintAll(bbtPrint);
}

void TfrmKGS296::bbtCancelClick() {
  Guard(bbtCancel);
  BRGrid_R->clearRows();
  for (TwEdit* e : {edtGUBUN, edtTicket_B, edtTicket_E}) e->clear();
  wlbNAME->clear();
  Label6->clear();
  Label7->clear();
  Image1->clear();
  Memo1->clear();
  edtGUBUN->setFocus();
}

// ReSet: this printer always goes back to COM9, whatever the list shows.
void TfrmKGS296::Button2Click() {
  PRNComboBOX->setCurrentIndex(cardissue::PortListIndex(QStringLiteral("COM9")));
  cardissue::ResetStaffCardPrinter(Printer.get(), QStringLiteral("COM9"));
}

void TfrmKGS296::RFCARD_OUT_BNClick() {
  Guard(RFCARD_OUT_BN);
  if (Printer) Printer->Eject();
}
