/*
 * Lists BC card deposit lines by a range of sales dates and a part of the approval number, and
 * shows their card numbers masked. The search checks the dates, opens cdsQuery from qryQuery, and
 * then has the count and the sum made from the opened rows. The masked number is no result of the
 * statement: a rule set up in the constructor computes it from the stored number. After a search
 * without rows the date-to is emptied, and edtEnter fills it again when the user comes back to it.
 */
#include "accounting/cards/kas043.h"

#include "accounting/cards/cardlists.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// The card number comes as stored, last: the grid shows it masked from its clear text, read for
// the rows shown; rows of one date and approval number follow the stored number.
const char* const kBcDepositSql = R"(
SELECT AGREE_DATE, AGREE_NO, CAST(NULL AS VARCHAR(40)) AS CARD_NO, SALE_AMT, SALE_DATE, CARD_NO AS STORED_CARD_NO
  FROM KA041MS
 WHERE SALE_DATE BETWEEN :APP_DATE_FROM AND :APP_DATE_TO AND AGREE_NO LIKE :AGREE_NO
 ORDER BY SALE_DATE, AGREE_NO, CARD_NO, SALE_AMT)";
}  // namespace

TfrmKAS043::TfrmKAS043(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKAS043"));
  setWindowTitle(QStringLiteral("신용카드(BC)입금조회"));
  lblDate = new QLabel(QStringLiteral("* 기     간"));
  AddSearchControl(lblDate);
  medIpgumDateFrom = new TwMaskEdit;
  medIpgumDateFrom->setObjectName(QStringLiteral("medIpgumDateFrom"));
  medIpgumDateTo = new TwMaskEdit;
  medIpgumDateTo->setObjectName(QStringLiteral("medIpgumDateTo"));
  for (TwMaskEdit* date : {medIpgumDateFrom, medIpgumDateTo}) {
    date->setEditMask(TwMaskEdit::DateMask);
    date->setFixedWidth(86);
    date->setText(GetTodayText());
    BindEdit(date);
  }
  AddSearchControl(medIpgumDateFrom);
  AddSearchControl(new QLabel(QStringLiteral("~")));
  AddSearchControl(medIpgumDateTo);
  AddSearchControl(new QLabel(QStringLiteral("승인번호 :")));
  edtNo = new TwEdit;
  edtNo->setObjectName(QStringLiteral("edtNo"));
  edtNo->setMaxLength(8);
  edtNo->setFixedWidth(80);
  BindEdit(edtNo);
  AddSearchControl(edtNo);

  rgrGrid->setDataset(&cdsQuery);
  // The footers here and on SALE_AMT are plain texts, not sums kept by the grid, so each search
  // has to renew them through SetCountAndSums.
  rgrGrid->addColumn(QStringLiteral("AGREE_DATE"), QStringLiteral("승 인   일 자"), 90).setAlignment(Qt::AlignCenter)
      .setFooter(FooterKind::Text);
  rgrGrid->addColumn(QStringLiteral("AGREE_NO"), QStringLiteral("승 인   번 호"), 90);
  rgrGrid->addColumn(QStringLiteral("CARD_NO"), QStringLiteral("카드 번호(뒷자리-4)"), 150);
  rgrGrid->addColumn(QStringLiteral("SALE_AMT"), QStringLiteral("거 래   금 액"), 110).setType(DataType::Long)
      .setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Text);
  rgrGrid->addColumn(QStringLiteral("SALE_DATE"), QStringLiteral("판 매   일 자"), 90).setAlignment(Qt::AlignCenter);
  rgrGrid->setFooterVisible(true);
  rgrGrid->setFooterColor(kSkyBlue);
  // The statement returns CARD_NO as NULL and the number itself as STORED_CARD_NO, which has no
  // grid column. The function gets the clear texts in the order of the source list, so clear[0] is
  // STORED_CARD_NO; a field put before it would shift that index.
  ShowPersonalInClear(cdsQuery, {QStringLiteral("STORED_CARD_NO")},
                      {{QStringLiteral("CARD_NO"), [](const QStringList& clear) { return MaskCardNoSixFour(clear[0]); }}});
  bbtPrint->setVisible(false);
  bbtPreview->setVisible(false);
  bbtExcel->setVisible(false);
}

void TfrmKAS043::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  // Only an empty date is filled; one the user has typed stays as it is.
  for (TwMaskEdit* date : {medIpgumDateFrom, medIpgumDateTo})
    if (sender == date && date->Text().trimmed().isEmpty()) date->setText(GetTodayText());
}

void TfrmKAS043::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == medIpgumDateFrom) {
    key = 0;
    medIpgumDateTo->setFocus();
  } else if (sender == medIpgumDateTo) {
    key = 0;
    bbtSearch->click();
  }
}

void TfrmKAS043::bbtSearchClick() {
  // Both dates must be valid before their order is compared. The approval number is optional and
  // not checked.
  for (TwMaskEdit* date : {medIpgumDateFrom, medIpgumDateTo}) {
    if (!IsOracleDate(date->Text())) {
      ShowInfoMessage(lblDate->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      date->setFocus();
      return;
    }
  }
  if (medIpgumDateFrom->Text() > medIpgumDateTo->Text()) {
    ShowInfoMessage(QStringLiteral("기간범위를을(를) 정확히 입력하십시오."));
    medIpgumDateFrom->setFocus();
    return;
  }
  TfrmZZS020::bbtSearchClick();
  qryQuery.prepare(QString::fromUtf8(kBcDepositSql));
  // The period limits SALE_DATE, not AGREE_DATE, and includes both end days.
  qryQuery.bind(QStringLiteral("APP_DATE_FROM"), medIpgumDateFrom->Text());
  qryQuery.bind(QStringLiteral("APP_DATE_TO"), medIpgumDateTo->Text());
  // A part matches anywhere: 123 becomes %123% and finds 00123456. An empty field gives %%, which
  // matches any approval number but not a NULL one.
  qryQuery.bind(QStringLiteral("AGREE_NO"), QLatin1Char('%') + edtNo->text() + QLatin1Char('%'));
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_AMT"), DataType::Long);
  // Comes after open, as it counts and sums the rows of this search. It runs for an empty result
  // too, so that the footer does not keep the figures of the list before.
  SetCountAndSums(rgrGrid, cdsQuery, {QStringLiteral("SALE_AMT")});
  if (cdsQuery.isEmpty()) {
    ShowInfoMessage(NoRowsFoundText);
    // Emptied so that edtEnter puts today's date there when Enter in the date-from leads on to it.
    medIpgumDateTo->setText(QString());
    medIpgumDateFrom->setFocus();
  }
}
