/*
 * Builds the panel that pairs a network approval with an own payment row or corrects an own row,
 * and sends its contents to PR_KAI043_02. The group box caption holds the mode: showMode writes
 * it, mode reads it back, and Save chooses the procedure's branch by it. A screen opens the panel
 * with startMatching or showMode, puts the own row's keys in with setOwn and then calls Save,
 * which neither hides the panel nor clears its fields. Two helpers at the end turn a table of
 * column descriptions into a read-only list grid.
 */
#include "accounting/cards/cardmatchpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "shell/services.h"

// Both captions also serve as the stored mode, so they must differ from each other and the title
// must not be set past showMode.
const QString CardMatchPanel::kCorrectionCaption = QStringLiteral("[카드입금정보 수정]");
const QString CardMatchPanel::kMatchingCaption = QStringLiteral("[개별 카드 승인정보 매칭]");

CardMatchPanel::CardMatchPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("panEachMenu"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  grbDefault = new QGroupBox(this);
  grbDefault->setObjectName(QStringLiteral("grbDefault"));
  outer->addWidget(grbDefault);
  auto* grid = new QGridLayout(grbDefault);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(2);
  auto label = [&](const char* name) {
    auto* l = new QLabel(grbDefault);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(60);
    return l;
  };
  auto edit = [&](const char* name) {
    auto* e = new TwEdit(grbDefault);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(20);
    return e;
  };
  lbl_date = label("lbl_date");
  lbl_UpjangCode = label("lbl_UpjangCode");
  lbl_PosNo = label("lbl_PosNo");
  lbl_BillNo = label("lbl_BillNo");
  lbl_PaySeq = label("lbl_PaySeq");
  lbl_SaleYN = label("lbl_SaleYN");
  edt_AgreeDate = edit("edt_AgreeDate");
  edt_CardNo = edit("edt_CardNo");
  edt_AgreeNo = edit("edt_AgreeNo");
  edt_AgreeAmt = edit("edt_AgreeAmt");
  edt_AmtSpare = edit("edt_AmtSpare");
  edt_CancelYN = edit("edt_CancelYN");
  Card_Remarks = edit("Card_Remarks");
  bbt_Menu_Save = new QPushButton(QStringLiteral("저장"), grbDefault);
  bbt_Menu_Save->setObjectName(QStringLiteral("bbt_Menu_Save"));
  bbt_Menu_Cancel = new QPushButton(QStringLiteral("취소"), grbDefault);
  bbt_Menu_Cancel->setObjectName(QStringLiteral("bbt_Menu_Cancel"));

  // Two columns of captions and values: the own row on the left, the network row on the right.
  auto pair = [&](int row, int col, const char* caption, QWidget* a, QWidget* b = nullptr) {
    // The captions are Korean narrow literals and need fromUtf8; fromLatin1, enough for the ASCII
    // object names, would garble them.
    grid->addWidget(new QLabel(QString::fromUtf8(caption), grbDefault), row, col);
    if (!b) {
      grid->addWidget(a, row, col + 1);
      return;
    }
    // Two values under one caption, such as the bill number and its payment sequence, share a
    // single grid cell through a nested layout.
    auto* both = new QHBoxLayout;
    both->addWidget(a);
    both->addWidget(b);
    grid->addLayout(both, row, col + 1);
  };
  pair(0, 0, "판매일자", lbl_date);
  pair(1, 0, "업장코드", lbl_UpjangCode);
  pair(2, 0, "POS번호", lbl_PosNo);
  pair(3, 0, "BILL번호", lbl_BillNo, lbl_PaySeq);
  pair(4, 0, "판매여부", lbl_SaleYN);
  pair(0, 2, "승인일자", edt_AgreeDate);
  pair(1, 2, "카드번호", edt_CardNo);
  pair(2, 2, "승인번호", edt_AgreeNo);
  pair(3, 2, "승인금액", edt_AgreeAmt, edt_AmtSpare);
  pair(4, 2, "승인여부", edt_CancelYN);
  grid->addWidget(new QLabel(QStringLiteral("Remarks"), grbDefault), 5, 0);
  grid->addWidget(Card_Remarks, 5, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bbt_Menu_Save);
  buttons->addWidget(bbt_Menu_Cancel);
  grid->addLayout(buttons, 6, 0, 1, 4);
  // Starts hidden, so mode() answers Hidden until a mode is shown.
  hide();
}

CardMatchPanel::Mode CardMatchPanel::mode() const {
  // isHidden looks at the panel's own state and not at its parents', so a panel opened on a screen
  // that is itself not visible still reports its mode.
  if (isHidden()) return Mode::Hidden;
  return grbDefault->title() == kMatchingCaption ? Mode::Matching : Mode::Correction;
}

void CardMatchPanel::showMode(Mode m) {
  if (m == Mode::Hidden) {
    hide();
    return;
  }
  grbDefault->setTitle(m == Mode::Matching ? kMatchingCaption : kCorrectionCaption);
  show();
}

void CardMatchPanel::clearOwn() { setOwn({}, {}, {}, {}, {}, {}); }

void CardMatchPanel::startMatching(const QString& agreeDate, const QString& cardNo, const QString& agreeNo,
                                   const QString& agreeAmt) {
  showMode(Mode::Matching);
  // Values left from an earlier correction describe another row. Save sends them in correction
  // mode, so whoever opens a correction must fill them for its own row.
  readValues.clear();
  clearOwn();
  edt_AmtSpare->clear();
  edt_AgreeDate->setText(agreeDate);
  edt_CardNo->setText(cardNo);
  edt_AgreeNo->setText(agreeNo);
  edt_AgreeAmt->setText(agreeAmt);
}

void CardMatchPanel::setOwn(const QString& saleDate, const QString& upjangCode, const QString& posNo,
                            const QString& billNo, const QString& paySeq, const QString& saleYn) {
  // The last two arguments default to empty: leaving them out blanks the sequence and sale flag
  // labels instead of keeping those of the row shown before.
  lbl_date->setText(saleDate);
  lbl_UpjangCode->setText(upjangCode);
  lbl_PosNo->setText(posNo);
  lbl_BillNo->setText(billNo);
  lbl_PaySeq->setText(paySeq);
  lbl_SaleYN->setText(saleYn);
}

QString CardMatchPanel::Save(zelu::db::DbConnection& db, const QString& empNo, const QString& ip) const {
  // A correction stores the approval date it is given: a calendar day or none.
  const QString agreeDate = edt_AgreeDate->text().trimmed();
  if (mode() == Mode::Correction && !agreeDate.isEmpty() && !IsOracleDate(agreeDate))
    return QStringLiteral("승인일자을(를) 정확히 입력하십시오.");
  zelu::db::StoredProc proc(db, QStringLiteral("PR_KAI043_02"));
  // All values travel as text. The card company code and the compare date have no field on the
  // panel and are sent as null strings.
  const std::pair<const char*, QString> values[] = {
      {"AGUBUN", mode() == Mode::Matching ? QStringLiteral("2") : QStringLiteral("1")},
      {"ASALE_DATE", lbl_date->text()},
      {"AUPJANG_CODE", lbl_UpjangCode->text()},
      {"APOS_NO", lbl_PosNo->text()},
      {"ABILL_NO", lbl_BillNo->text()},
      {"ASALE_YN", lbl_SaleYN->text()},
      {"APAY_SEQ", lbl_PaySeq->text()},
      {"AAGREE_DATE", edt_AgreeDate->text()},
      {"ACARD_NO", edt_CardNo->text()},
      {"AAGREE_NO", edt_AgreeNo->text()},
      {"ASALE_AMT", edt_AgreeAmt->text()},
      {"ASPARE_AMT", edt_AmtSpare->text()},
      {"ACANCEL_YN", edt_CancelYN->text()},
      {"ACARD_COMPANY_CODE", QString()},
      {"ACOMPARE_DATE", QString()},
      {"AREMARKS", Card_Remarks->text()},
      {"AU_EMP_NO", empNo},
      {"AU_IP", ip},
  };
  for (const auto& [name, value] : values) proc.setParam(QString::fromLatin1(name), value);
  // ReadParam gives the name under which the procedure finds the value as it was read, next to the
  // new value under the plain name.
  if (mode() == Mode::Correction)
    for (const auto& [param, value] : readValues) proc.setParam(zelu::db::ReadParam(param), value);
  // When exec or commit throws, the transaction object is destroyed uncommitted before the handler
  // runs. Exceptions other than DbError pass on to the caller.
  try {
    zelu::db::DbTransaction tx(db);
    proc.exec();
    tx.commit();
  } catch (const zelu::db::DbError& e) {
    // An empty result means success to the caller, so an error without a text of its own must get
    // one here.
    return e.message().isEmpty() ? QStringLiteral("저장하지 못했습니다.") : e.message();
  }
  return {};
}

void AddCardListColumns(zelu::grid::Grid* grid, const CardListColumn* columns, int count) {
  for (int c = 0; c < count; ++c) {
    const CardListColumn& col = columns[c];
    auto& column = grid->addColumn(QString::fromLatin1(col.field), QString::fromUtf8(col.title), col.width)
                       .setGroup(QString::fromUtf8(col.group))
                       .setVisible(col.shown)
                       .setReadOnly(true)
                       .setFooter(col.footer);
    // Amounts are 64-bit and right-aligned, so 1234567 shows as 1,234,567; the other columns keep
    // the grid's default type.
    if (col.money)
      column.setType(zelu::grid::DataType::Long).setDisplayFormat(QStringLiteral("#,##0"))
          .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  grid->setFooterVisible(true);
}

// The grid is created without a parent: the caller owns it until it is put into a layout or given
// a parent.
zelu::grid::Grid* NewCardList(const char* name, const CardListColumn* columns, int count) {
  auto* grid = new zelu::grid::Grid;
  grid->setObjectName(QString::fromLatin1(name));
  grid->setEditable(false);
  AddCardListColumns(grid, columns, count);
  return grid;
}
