#include "cardissue/kgs296.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/core/appclock.h"
#include "platform/core/cp949.h"
#include "platform/db/sqlquery.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

std::unique_ptr<zelu::devices::CX7000ClassLibrary> TfrmKGS296::Printer;

namespace {

// The live staff tickets of the issue kind up to the current season, in the grid's column
// order; every entered value is bound. A family (50) or plain (10) rate narrows kind 10.
const char* const kSearchSql = R"(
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

struct ColumnDef {
  const char* title;
  int width;
  bool visible;
};
const ColumnDef kColumns[TfrmKGS296::colCount] = {
    {"No.", 36, true},        {"시즌권 No.", 60, true}, {"Name", 64, true},        {"Ticket No.", 84, true},
    {"동호회", 70, true},     {"", 0, false},           {"발권", 56, true},        {"회원", 36, true},
    {"RF CARD No.", 0, false}, {"From", 66, true},      {"To", 66, true},          {"권종", 64, true},
    {"선택", 36, true},       {"발급일자", 76, true},   {"RF CARD No.", 80, true}, {"발급횟수", 56, true},
    {"회원구분", 56, true},   {"대소구분", 56, true},   {"권종구분", 56, true},    {"영업장명", 80, true}};

}  // namespace

TfrmKGS296::TfrmKGS296(QWidget* parent)
    : TfrmZZS010(parent), run_(Printer, {.checkColumn = colCheck, .rfColumn = colRfHidden}) {
  setObjectName(QStringLiteral("frmKGS296"));
  BuildSearchPanel();
  BuildButtons();
  BuildMain();
  run_.controls = {bbtSearch, RFCARD_PR_BN, Check_PR_BN, bbtPrint, BRGrid_R, ProgressBar1};
  run_.Prepare = [this](int) { PrepareCard(); };
  run_.Ready = [this] { return QFile::exists(cardissue::PhotoFilePath(workFolder_)); };
  run_.Printed = [this](cardissue::CardAction, int row, const cardissue::CardPrintResult& printed, const QString&) {
    CardPrinted(row, printed);
  };
}

zelu::devices::CardLayout TfrmKGS296::LayoutShown() {
  const QString font = QStringLiteral("돋음");
  return {60, 170, 375, 520, {{{60, 730, font, 55}, {60, 830, font, 30}, {60, 930, font, 30}}}};
}

QString TfrmKGS296::CardLine1(const QString& name, const QString& shortNo) {
  return zelu::cp949::truncateToBytes(name, 8) + QStringLiteral(" - ") + shortNo;
}

QString TfrmKGS296::BackgroundName(const QString& kindName, const QString& memberFlag) {
  if (kindName.isEmpty()) return QStringLiteral("통합권");
  return memberFlag == QLatin1String("1") ? kindName + QStringLiteral("_회") : kindName;
}

void TfrmKGS296::BuildSearchPanel() {
  panSearch->setFixedHeight(76);
  auto* box = new QWidget;
  auto* g = new QGridLayout(box);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(2);
  const auto label = [](const QString& text) { return new QLabel(text); };

  cbbNormalAgreeYN = new QComboBox;
  cbbNormalAgreeYN->setObjectName(QStringLiteral("cbbNormalAgreeYN"));
  cbbNormalAgreeYN->setEditable(true);
  cbbNormalAgreeYN->addItems({QStringLiteral("10. 통합권"), QStringLiteral("20. 주중권"), QStringLiteral("30. 야간권"),
                              QStringLiteral("70. 마스터"), QStringLiteral("80. 강습권"), QString()});
  cbbNormalAgreeYN->setEditText(QStringLiteral("10. 통 합 권"));
  cbbNormalAgreeYN->setFixedWidth(110);
  g->addWidget(label(QStringLiteral("권종  구분:")), 0, 0);
  g->addWidget(cbbNormalAgreeYN, 0, 1);
  ChkBox = new QCheckBox(QStringLiteral("패밀리권"));
  ChkBox->setObjectName(QStringLiteral("ChkBox"));
  g->addWidget(ChkBox, 0, 2);

  edtTicket_B = new TwEdit;
  edtTicket_B->setObjectName(QStringLiteral("edtTicket_B"));
  edtTicket_E = new TwEdit;
  edtTicket_E->setObjectName(QStringLiteral("edtTicket_E"));
  auto* range = new QHBoxLayout;
  for (TwEdit* e : {edtTicket_B, edtTicket_E}) {
    e->setMaxLength(10);
    e->setFixedWidth(90);
  }
  range->addWidget(edtTicket_B);
  range->addWidget(label(QStringLiteral("~")));
  range->addWidget(edtTicket_E);
  Button3 = new QPushButton(QStringLiteral("Ticket No.참조"));
  Button3->setObjectName(QStringLiteral("Button3"));
  range->addWidget(Button3);
  range->addStretch(1);
  g->addWidget(label(QStringLiteral("시즌권번호:")), 1, 0);
  g->addLayout(range, 1, 1, 1, 3);

  edtGUBUN = new TwEdit;
  edtGUBUN->setObjectName(QStringLiteral("edtGUBUN"));
  edtGUBUN->setFixedWidth(36);
  sbt_card_company_code = new QToolButton;
  sbt_card_company_code->setObjectName(QStringLiteral("sbt_card_company_code"));
  sbt_card_company_code->setText(QStringLiteral("..."));
  wlbNAME = new QLabel;
  wlbNAME->setObjectName(QStringLiteral("wlbNAME"));
  wlbNAME->setMinimumWidth(70);
  wlbNAME->setFrameShape(QFrame::Panel);
  wlbNAME->setFrameShadow(QFrame::Sunken);
  auto* accept = new QHBoxLayout;
  accept->addWidget(edtGUBUN);
  accept->addWidget(sbt_card_company_code);
  accept->addWidget(wlbNAME);
  accept->addStretch(1);
  g->addWidget(label(QStringLiteral("접수/발송방법:")), 2, 0);
  g->addLayout(accept, 2, 1, 1, 3);
  g->setColumnStretch(4, 1);
  AddSearchControl(box);

  for (QWidget* e : std::initializer_list<QWidget*>{cbbNormalAgreeYN, edtTicket_B, edtTicket_E, edtGUBUN}) BindEdit(e);
  BindClick(Button3, &TfrmKGS296::Button3Click);
  connect(sbt_card_company_code, &QToolButton::clicked, this, [this] { Handle([this] { sbt_card_company_codeClick(); }); });
}

void TfrmKGS296::BuildButtons() {
  PRNComboBOX = new QComboBox;
  PRNComboBOX->setObjectName(QStringLiteral("PRNComboBOX"));
  PRNComboBOX->setFixedWidth(70);
  Button2 = NewButton(QStringLiteral("Button2"), QStringLiteral("ReSet"));
  RFCARD_OUT_BN = NewButton(QStringLiteral("RFCARD_OUT_BN"), QStringLiteral("카드배출"));
  Check_PR_BN = NewButton(QStringLiteral("Check_PR_BN"), QStringLiteral("선택출력"));
  RFCARD_PR_BN = NewButton(QStringLiteral("RFCARD_PR_BN"), QStringLiteral("낱장출력"));
  bbtPreview->hide();
  bbtCancel = NewButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));
  int at = 0;
  for (QWidget* w : std::initializer_list<QWidget*>{PRNComboBOX, Button2, RFCARD_OUT_BN}) buttonRow()->insertWidget(at++, w);
  for (QAbstractButton* b : {Check_PR_BN, RFCARD_PR_BN}) buttonRow()->insertWidget(buttonRow()->indexOf(bbtPrint), b);
  AddButton(bbtCancel);

  BindClick(Button2, &TfrmKGS296::Button2Click);
  BindClick(RFCARD_OUT_BN, &TfrmKGS296::RFCARD_OUT_BNClick);
  BindClick(RFCARD_PR_BN, &TfrmKGS296::RFCARD_PR_BNClick);
  BindClick(Check_PR_BN, &TfrmKGS296::Check_PR_BNClick);
  BindClick(bbtCancel, &TfrmKGS296::bbtCancelClick);
  AddHotkey(QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8, [this] { bbtCancelClick(); });
}

void TfrmKGS296::BuildMain() {
  auto* row = new QHBoxLayout(panMain);
  row->setContentsMargins(0, 0, 0, 0);
  auto* left = new QVBoxLayout;
  BRGrid_R = new zelu::grid::Grid(panMain);
  BRGrid_R->setObjectName(QStringLiteral("BRGrid_R"));
  for (int c = 0; c < colCount; ++c) {
    const ColumnDef& def = kColumns[c];
    auto& column = BRGrid_R->addColumn(QStringLiteral("C%1").arg(c), QString::fromUtf8(def.title), def.width)
                       .setVisible(def.visible)
                       .setReadOnly(true);
    if (c == colCheck) column.setCheckBox();
    if (c == colNo || c == colIssueCount) column.setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  left->addWidget(BRGrid_R, 1);
  ProgressBar1 = new QProgressBar(panMain);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setFixedHeight(16);
  ProgressBar1->setValue(0);
  left->addWidget(ProgressBar1);
  row->addLayout(left, 1);

  // The card preview: the background's twin with the photo and lines 1 and 2 over it.
  auto* right = new QVBoxLayout;
  Image3 = new QLabel(panMain);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setFixedSize(140, 220);
  Image3->setFrameShape(QFrame::Box);
  Image1 = new QLabel(Image3);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(13, 37, 81, 112);
  Image1->setAlignment(Qt::AlignCenter);
  Label6 = new QLabel(Image3);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(6, 158, 130, 18);
  Label7 = new QLabel(Image3);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setGeometry(6, 180, 130, 18);
  right->addWidget(Image3, 0, Qt::AlignHCenter);
  LINE1_E = new TwEdit(panMain);
  LINE1_E->setObjectName(QStringLiteral("LINE1_E"));
  LINE2_E = new TwEdit(panMain);
  LINE2_E->setObjectName(QStringLiteral("LINE2_E"));
  line3_e = new QPlainTextEdit(panMain);
  line3_e->setObjectName(QStringLiteral("line3_e"));
  line3_e->setFixedHeight(28);
  for (QWidget* w : std::initializer_list<QWidget*>{LINE1_E, LINE2_E, line3_e}) right->addWidget(w);
  LINE1_E->setReadOnly(true);
  LINE2_E->setReadOnly(true);
  line3_e->setReadOnly(true);
  Memo1 = new QPlainTextEdit(panMain);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setMinimumHeight(60);
  right->addWidget(Memo1, 1);
  auto* rightBox = new QWidget(panMain);
  rightBox->setLayout(right);
  rightBox->setFixedWidth(210);
  row->addWidget(rightBox);

  connect(BRGrid_R->view(), &QAbstractItemView::clicked, this, [this] { Handle([this] { PrepareCard(); }); });
  connect(BRGrid_R->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { BRGrid_RDblClick(); }); });
}

void TfrmKGS296::FormCreate() {
  TfrmZZS010::FormCreate();
  workFolder_ = cardissue::CardPrinterSetup().staffWorkFolder;
}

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

void TfrmKGS296::sbt_card_company_codeClick() {
  QString code, name;
  if (!ShowCommonCodeHelp(QStringLiteral("K0009"), code, name)) return;
  edtGUBUN->setText(code);
  wlbNAME->setText(name);
}

void TfrmKGS296::Button3Click() {
  const int row = BRGrid_R->currentRow();
  if (row < 0) return;
  edtTicket_B->setText(BRGrid_R->cell(row, colTicketNo));
  edtTicket_E->setText(BRGrid_R->cell(row, colTicketNo));
}

void TfrmKGS296::BRGrid_RDblClick() {
  const int row = BRGrid_R->currentRow();
  if (row < 0) return;
  BRGrid_R->setCell(row, colCheck, BRGrid_R->cell(row, colCheck) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
  BRGrid_R->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
}

void TfrmKGS296::bbtSearchClick() {
  Memo1->clear();
  RFCARD_PR_BN->setEnabled(true);
  bbtPrint->setEnabled(true);
  TfrmZZS010::bbtSearchClick();
  Search();
}

void TfrmKGS296::Search() {
  searchedKind_ = issueKind();
  const bool byRange = !edtTicket_B->text().isEmpty();
  qryQuery.prepare(QString::fromUtf8(kSearchSql));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), GetSeasonYear());
  qryQuery.bind(QStringLiteral("ISSUE_GUBUN"), searchedKind_);
  qryQuery.bind(QStringLiteral("RATE_GUBUN"), ChkBox->isChecked() ? QStringLiteral("50") : QStringLiteral("10"));
  qryQuery.bind(QStringLiteral("BY_RANGE"), byRange ? QStringLiteral("Y") : QStringLiteral("N"));
  qryQuery.bind(QStringLiteral("TICKET_B"), edtTicket_B->text());
  qryQuery.bind(QStringLiteral("TICKET_E"), edtTicket_E->text());
  {
    const QSignalBlocker block(BRGrid_R);
    BRGrid_R->dataset()->openByPosition(qryQuery);
    qryQuery.close();
    for (int r = 0; r < BRGrid_R->rowCount(); ++r) BRGrid_R->setRowStatus(r, zelu::grid::TEditStatus::Unchanged);
  }
  // The first row becomes current; a search prepares no card.
  if (BRGrid_R->rowCount() > 0) BRGrid_R->setCurrentCell(0, colName);
}

void TfrmKGS296::PrepareCard() {
  const int row = BRGrid_R->currentRow();
  if (row < 0 || BRGrid_R->rowCount() == 0) return;
  const auto cell = [this, row](int col) { return BRGrid_R->cell(row, col); };
  cardissue::PreparedCard& card = run_.card;
  cardissue::DeletePhotoFile(workFolder_);
  const QString ticketNo = cell(colTicketNo);
  card.line1 = CardLine1(cell(colName), cell(colShortNo));
  Memo1->appendPlainText(card.line1);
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
    zelu::db::SqlQuery photo(FormConnection());
    photo.run(QStringLiteral("SELECT PICTURE FROM KG320MS WHERE SEASON_TICKET_NO = :TICKET_NO AND SEASON_YEAR <= :SEASON_YEAR "
                             "ORDER BY SEASON_YEAR DESC, USE_YN DESC"),
              {{QStringLiteral("TICKET_NO"), ticketNo}, {QStringLiteral("SEASON_YEAR"), GetSeasonYear()}});
    const QByteArray jpeg = photo.next() ? photo.bytes(QStringLiteral("PICTURE")) : QByteArray();
    if (jpeg.isEmpty()) return;
    const QString picture = BackgroundName(cell(colIssueName), cell(colMemberFlag));
    card.background = workFolder_ + picture + QStringLiteral(".PNG");
    cardissue::ShowCardPicture(Image3, workFolder_ + picture + QStringLiteral(".gif"));
    card.chipData = cardissue::SeasonTicketChipData(cell(colFrom), cell(colTo), cell(colMemberFlag), cell(colAdultFlag));
    const QImage image = DecodeJpegPhoto(jpeg);
    Image1->setPixmap(QPixmap::fromImage(image).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    cardissue::WritePhotoFile(workFolder_, jpeg);
  } catch (const std::exception&) {
    ShowInfoMessage(QStringLiteral("사진 Data 를 확인 하세요 - ") + card.line1);
  }
}

void TfrmKGS296::CardPrinted(int row, const cardissue::CardPrintResult& printed) {
  const QString ticketNo = printed.cardNumber;
  Memo1->appendPlainText(printed.rfNumber + QLatin1Char(' ') + ticketNo);
  const bool recorded = cardissue::RecordPrintedCard(
      *this, QStringLiteral("PR_KGS296_01"), {{QStringLiteral("ATICKET_NO"), ticketNo}, {QStringLiteral("ARF_NUMBER"), printed.rfNumber}});
  if (row < 0) return;
  if (recorded) {
    BRGrid_R->setCell(row, colPrintDate, FormatDateText(GetTodayText()));
    BRGrid_R->setCell(row, colRfNumber, printed.rfNumber);
  }
  zelu::db::SqlQuery count(FormConnection());
  count.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB020MS WHERE MEMBER_NO = :TICKET_NO"), {{QStringLiteral("TICKET_NO"), ticketNo}});
  BRGrid_R->setCell(row, colIssueCount, count.next() ? count.int64(QStringLiteral("CNT")) : 0);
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
