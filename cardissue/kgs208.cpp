/*
 * Lists the attendance-card holders of QG310MS, prepares one holder's card at a time and hands it
 * to a StaffCardRun, which reaches back into the form through callbacks. The constructor sets
 * those callbacks; PrepareCard fills run_.card and sets the flag and member number that decide
 * whether it may be printed and under whom it is recorded. One search statement serves the list,
 * the check that a row has not changed and the refresh after recording, so its column order
 * matters to all three. FormShow opens the printer, which the form's instances share.
 */
#include "cardissue/kgs208.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cardissue/cardscreenparts.h"
#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "shell/zzc000.h"

// Shared by the instances and possibly still empty when a form is built: run_ is given the pointer
// itself, not the printer, so it can be filled later in FormShow.
std::unique_ptr<zelu::devices::CX7000ClassLibrary> TfrmKGS208::Printer;

namespace {

// The holders, one number or all; the RF number and count of the holder's valid cards.
const char* const kKgs208SearchSql = R"(
SELECT ROW_NUMBER() OVER (ORDER BY A.ACCEPT_NO),
       A.ACCEPT_NO,
       (SELECT MAX(B.RF_NUMBER) FROM BB020MS B WHERE B.MEMBER_NO = A.MEMBER_NO AND B.USE_YN = 'Y'),
       A.WORK_NAME,
       A.WORK_REM,
       'N',
       '20141201',
       '20701231',
       A.USE_YN,
       A.MEMBER_NO,
       (SELECT COUNT(*) FROM BB020MS B WHERE B.MEMBER_NO = A.MEMBER_NO AND B.USE_YN = 'Y')
  FROM QG310MS A
 WHERE CAST(:ACCEPT_NO AS VARCHAR(4)) IS NULL OR A.ACCEPT_NO = :ACCEPT_NO
 ORDER BY A.ACCEPT_NO)";

// The columns of the list a card of the row is made of, and the card it holds.
const QList<int> kKgs208CardColumns = {TfrmKGS208::colRfNumber, TfrmKGS208::colWorkName, TfrmKGS208::colFrom,
                                 TfrmKGS208::colTo,       TfrmKGS208::colUseYn,    TfrmKGS208::colMemberNo};

// One title and width per Col value, in enum order, which is also the order in which the search
// statement selects its values. A new column has to be added at the same place in the enum, here
// and in the statement.
const cardissue::CardColumn kKgs208Columns[TfrmKGS208::colCount] = {
    {"No.", 36},         {"관리번호", 60},     {"RF CARD No", 84},    {"관리부서", 110},
    {"비 고", 100},      {"선택", 36},         {"사용시작일자", 80},  {"사용종료일자", 80},
    {"사용유무", 56},    {"사용자번호", 84},   {"발급횟수", 56}};

}  // namespace

TfrmKGS208::TfrmKGS208(QWidget* parent)
    : TfrmZZS010(parent),
      run_(Printer, {.checkColumn = colCheck, .rfColumn = colRfNumber, .clearCheckWhenPrinted = false, .silentWhenNotReady = true}) {
  setObjectName(QStringLiteral("frmKGS208"));
  setWindowTitle(QStringLiteral("출퇴근카드발급"));
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  cbbNormalAgreeYN = new QComboBox(box);
  cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  cbbNormalAgreeYN->hide();
  edtGUBUN = new TwEdit;
  edtGUBUN->setObjectName(QStringLiteral("edtGUBUN"));
  // Four characters, the width the search statement casts the number to.
  edtGUBUN->setMaxLength(4);
  edtGUBUN->setFixedWidth(60);
  row->addWidget(new QLabel(QStringLiteral("관리번호:")));
  row->addWidget(edtGUBUN);
  row->addStretch(1);
  AddSearchControl(box);
  BindEdit(edtGUBUN);
  BuildButtons();
  BuildMain();
  cardissue::HookCardRun(*this, run_);
  // The attendance card carries no photo: any prepared card can be printed.
  run_.Ready = [this] { return prepared_; };
  run_.Locks = [](int) { return zelu::db::SaveLocks{{}, {QStringLiteral("BB020MS")}}; };
  run_.ReadStored = [this](zelu::db::DbConnection& db, int row) {
    // The holder read again: the card is refused when the list's row changed since shown.
    zelu::db::SqlQuery stored(db);
    // The list's own statement, narrowed to this row's number, so the stored values stand at the
    // same positions as the grid's columns.
    stored.prepare(QString::fromUtf8(kKgs208SearchSql));
    stored.bind(QStringLiteral("ACCEPT_NO"), BRGrid_R->cell(row, colAcceptNo));
    stored.execOrThrow();
    // Only the columns a card depends on are handed over for comparison: a changed remark
    // (colWorkRem) or issue count is not among them.
    return cardissue::ListedRowChangedSinceShown(BRGrid_R, row, stored, colAcceptNo, kKgs208CardColumns);
  };
  run_.recordProc = QStringLiteral("PR_KGS208_01");
  // The row argument goes unused: the card is recorded under the member number PrepareCard kept,
  // so the row being printed must be the one prepared last.
  run_.RecordInputs = [this](int, const cardissue::CardPrintResult& printed) {
    return QList<QPair<QString, QString>>{{QStringLiteral("AMEMBER_NO"), preparedMemberNo_},
                                          {QStringLiteral("ARF_NUMBER"), printed.rfNumber}};
  };
  run_.Printed = [this](cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed, const QString& result,
                        bool recorded) { CardPrinted(action, row, printed, result, recorded); };
}

zelu::devices::CardLayout TfrmKGS208::LayoutShown() {
  const QString font = QStringLiteral("돋음");
  return {62, 160, 371, 512, {{{120, 700, font, 55}, {60, 830, font, 30}, {60, 930, font, 30}}}};
}

// The cut counts CP949 bytes, two for a Hangul character: "총무과관리팀" (12 bytes) with number 0012
// gives "총무과관 - 0012", while "A총무과관리" stops at "A총무과", 7 bytes, because the next character would
// end at byte 9.
QString TfrmKGS208::CardLine1(const QString& workName, const QString& acceptNo) {
  return zelu::cp949::truncateToBytes(workName, 8) + QStringLiteral(" - ") + acceptNo;
}

void TfrmKGS208::BuildButtons() {
  // No print-all: F11 finds its button hidden and does nothing.
  bbtPrint->hide();
  cardissue::BuildPrinterButtons(*this, &NewButton, buttonRow());
  AddButton(bbtCancel);
}

void TfrmKGS208::BuildMain() {
  auto* row = new QHBoxLayout(panMain);
  row->setContentsMargins(0, 0, 0, 0);
  BRGrid_R = cardissue::AddCardList(row, panMain, kKgs208Columns, colCount, colCheck, {colNo, colIssueCount}, false, ProgressBar1);

  auto* right = new QVBoxLayout;
  cardissue::BuildCardPreview(*this, right, {140, 220}, {});  // the card has no photo
  // The label is placed on Image3, so the card preview has to be built first.
  Label6 = cardissue::NewPreviewLabel(Image3, QStringLiteral("Label6"), {6, 150, 130, 18});
  cardissue::BuildCardLines(*this, right, 28);
  Memo1 = cardissue::FinishCardColumn(right, row, panMain, 0);
  Memo2 = new QPlainTextEdit(panMain);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->hide();

  cardissue::BindCardListMouse(*this, &TfrmKGS208::PrepareCard);
}

void TfrmKGS208::FormCreate() {
  TfrmZZS010::FormCreate();
  workFolder_ = cardissue::CardPrinterSetup().workFolder;
}

void TfrmKGS208::FormShow() {
  TfrmZZS010::FormShow();
  workFolder_ = cardissue::CardPrinterSetup().workFolder;
  // A local passed by address: the pointer is good only until this method returns.
  const zelu::devices::CardLayout layout = LayoutShown();
  cardissue::OpenStaffCardPrinter(Printer, PRNComboBOX, Memo1, QStringLiteral("frmKGS208"), &layout);
}

void TfrmKGS208::FormClose() {
  TfrmZZS010::FormClose();
  // Closes the device but keeps the object; as the pointer is static, this closes it for the other
  // instances too.
  if (Printer) Printer->Close();
}

void TfrmKGS208::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base runs first and gets the key by reference, so the test below sees the key as the base
  // left it.
  TfrmZZS010::edtKeyDown(sender, key, shift);
  if (sender != edtGUBUN || (key != Qt::Key_Return && key != Qt::Key_Enter)) return;
  zelu::db::SqlQuery q(FormConnection());
  q.run(QStringLiteral("SELECT ACCEPT_NO FROM QG310MS WHERE ACCEPT_NO = :ACCEPT_NO ORDER BY ACCEPT_NO"),
        {{QStringLiteral("ACCEPT_NO"), edtGUBUN->text()}});
  // A number that is not stored empties the field, and the search still runs, then with the empty
  // text.
  edtGUBUN->setText(q.next() ? q.str(0) : QString());
  bbtSearchClick();
}

void TfrmKGS208::bbtSearchClick() {
  cardissue::ReadyForSearch(*this);
  TfrmZZS010::bbtSearchClick();
  qryQuery.prepare(QString::fromUtf8(kKgs208SearchSql));
  qryQuery.bind(QStringLiteral("ACCEPT_NO"), edtGUBUN->text());
  cardissue::FillCardList(BRGrid_R, qryQuery);
  if (BRGrid_R->rowCount() > 0) BRGrid_R->setCurrentCell(0, colWorkName);
}

void TfrmKGS208::BRGrid_RDblClick() { cardissue::FlipCheck(BRGrid_R, colCheck); }

// Shows the row's text at once, but sets prepared_ only at the very end. A holder no longer stored
// therefore leaves the preview text visible while run_.Ready keeps answering false.
void TfrmKGS208::PrepareCard() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || BRGrid_R->rowCount() == 0) return;
  const auto cell = [this, row](int col) { return BRGrid_R->cell(row, col); };
  cardissue::PreparedCard& card = run_.card;
  // Until this row's holder is read again, nothing of the card before may be printed for it.
  prepared_ = false;
  preparedMemberNo_.clear();
  card.line1 = CardLine1(cell(colWorkName), cell(colAcceptNo));
  Memo1->appendPlainText(card.line1);
  LINE1_E->setText(card.line1);
  Label6->setText(card.line1);
  // No photo of its own, and none of whoever another screen prepared last.
  card.photo.clear();
  zelu::db::SqlQuery q(FormConnection());
  // Tests only that the holder still exists; the card is made from the list's cells, and
  // run_.ReadStored compares those with the stored row.
  q.run(QStringLiteral("SELECT ACCEPT_NO FROM QG310MS WHERE ACCEPT_NO = :ACCEPT_NO"), {{QStringLiteral("ACCEPT_NO"), cell(colAcceptNo)}});
  if (!q.next()) return;
  // The PNG is the background in the card data, the jpg of the same name only the preview. The
  // names are appended directly, so workFolder_ must end with a separator.
  card.background = workFolder_ + QStringLiteral("임시직사원증.PNG");
  cardissue::ShowCardPicture(Image3, workFolder_ + QStringLiteral("임시직사원증.jpg"));
  // The period is the same for each holder, since the search statement selects 20141201 and
  // 20701231 as constants.
  card.chipData = cardissue::CardChipData(cell(colFrom), cell(colTo), QStringLiteral("0150"));
  preparedMemberNo_ = cell(colMemberNo);
  prepared_ = true;
}

void TfrmKGS208::CardPrinted(cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed,
                             const QString& result, bool recorded) {
  if (action == cardissue::CardAction::Checked) Memo2->appendPlainText(result);
  // Logs the RF number and its first four characters: 12345678 appears as "12345678 1234".
  Memo1->appendPlainText(printed.rfNumber + QLatin1Char(' ') + printed.rfNumber.left(4));
  // The row shows the RF number only once the registry holds the card.
  if (row >= 0 && recorded) {
    zelu::db::SqlQuery stored(FormConnection());
    stored.prepare(QString::fromUtf8(kKgs208SearchSql));
    stored.bind(QStringLiteral("ACCEPT_NO"), BRGrid_R->cell(row, colAcceptNo));
    stored.execOrThrow();
    cardissue::ShowListedRowAsStored(BRGrid_R, row, stored, colAcceptNo, kKgs208CardColumns);
    // Written after the stored row is shown, because the statement returns the highest RF number
    // among the holder's valid cards, which need not be the card just printed: with 0009 still
    // valid and 0005 printed, it returns 0009 and the cell shows 0005.
    BRGrid_R->setCell(row, colRfNumber, printed.rfNumber);
    // Comes last, so that the cell writes above do not leave the row marked as edited.
    BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
}

void TfrmKGS208::RFCARD_PR_BNClick() {
  Guard(RFCARD_PR_BN);
  run_.PrintSingle(RFCARD_PR_BN);
}

void TfrmKGS208::Check_PR_BNClick() {
  Guard(Check_PR_BN);
  // The completion message appears only when the run reports success for the checked rows.
  if (run_.PrintChecked(Check_PR_BN)) ShowInfoMessage(QStringLiteral("출력이 완료 되었습니다."));
}

void TfrmKGS208::bbtCancelClick() {
  Guard(bbtCancel);
  BRGrid_R->clearRows();
  edtGUBUN->clear();
  Label6->clear();
  Image1->clear();
  Memo1->clear();
  edtGUBUN->setFocus();
}

void TfrmKGS208::Button2Click() { cardissue::ResetStaffCardPrinter(Printer.get(), PRNComboBOX->currentText()); }

void TfrmKGS208::RFCARD_OUT_BNClick() {
  Guard(RFCARD_OUT_BN);
  // The printer can still be empty here, if none has been opened.
  if (Printer) Printer->Eject();
}
