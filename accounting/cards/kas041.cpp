#include "accounting/cards/kas041.h"

#include <QVBoxLayout>

#include "platform/db/sqlquery.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
struct ComparisonColumn {
  const char* group;
  const char* field;
  const char* title;
  int width;
  bool amount;
};
// The own approval, a spacer, then the network row.
constexpr ComparisonColumn kComparisonColumns[] = {
    {"발생", "SALE_DATE", "발생일자", 80, false},  {"발생", "CARD_NO", "카드번호", 130, false},
    {"발생", "AGREE_NO", "승인번호", 70, false},   {"발생", "SALE_AMT", "발생금액", 80, true},
    {"발생", "AGREE_DATE", "승인일자", 80, false}, {" ", "SPACER", " ", 8, false},
    {"입금", "N_SALE_DATE", "발생일자", 80, false}, {"입금", "N_CARD_NO", "카드번호", 130, false},
    {"입금", "N_AGREE_NO", "승인번호", 70, false},  {"입금", "N_SALE_AMT", "발생금액", 80, true},
    {"입금", "N_AGREE_DATE", "승인일자", 80, false},
};
constexpr int kOwnAmount = 3;
constexpr int kNetworkAmount = 9;

// Last four characters of a card number (the whole number when it is shorter).
#define LAST_FOUR(x) "CASE WHEN LENGTH(" x ") > 4 THEN SUBSTR(" x ", LENGTH(" x ") - 3) ELSE " x " END"

// The own approvals of the period (card number readable) against the network rows of the
// period: those matched to an own sale of the period and those no comparison matched, of an
// approval date in the period, with the network's amount (an approval whose cancellation the
// own side lacks shows the cancellation beside the sale). A row that both network tables hold
// counts once: the approval sheet keeps the card
// number as the network masks it (first six and last four digits kept, with or without its
// dashes), the BC file in full, so an approval-sheet row whose BC twin has the same date,
// approval, amount and a number of that mask is left to the twin. Each amount shows on one
// line only, so each footer counts it once: an own approval with several network partners (a
// sale and its cancel share a number) on the line of a partner of its amount, else the first,
// and a network row with several own partners (a void's sale, reversal and replacement share
// its approval) on the line of an own row of its amount, else the first.
// %1: the difference mode's condition.
#define DIGITS(x) "REPLACE(REPLACE(" x ", '-', ''), ' ', '')"
const char* const kSql = R"(
WITH B AS (SELECT SALE_DATE, FN_ZA010MS_04(CARD_NO) AS CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE,
                  )" DIGITS("FN_ZA010MS_04(CARD_NO)") R"( AS DIGITS
             FROM KA041MS WHERE SALE_DATE BETWEEN :F AND :T),
     A AS (SELECT SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE, )" DIGITS("CARD_NO") R"( AS DIGITS
             FROM KA040MS WHERE SALE_DATE BETWEEN :F AND :T
           UNION ALL
           SELECT AGREE_DATE, CARD_NO, AGREE_NO, AGREE_AMT, AGREE_DATE, )" DIGITS("CARD_NO") R"(
             FROM KA040MS WHERE SALE_DATE IS NULL AND AGREE_DATE BETWEEN :F AND :T),
     N AS (SELECT SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE FROM B
           UNION
           SELECT SALE_DATE, CARD_NO, AGREE_NO, SALE_AMT, AGREE_DATE FROM A
            WHERE NOT EXISTS (SELECT 1 FROM B
                               WHERE B.SALE_DATE = A.SALE_DATE AND B.AGREE_NO = A.AGREE_NO
                                 AND COALESCE(B.SALE_AMT, -1) = COALESCE(A.SALE_AMT, -1)
                                 AND COALESCE(B.AGREE_DATE, '') = COALESCE(A.AGREE_DATE, '')
                                 AND LENGTH(B.DIGITS) = LENGTH(A.DIGITS) AND SUBSTR(B.DIGITS, 1, 6) = SUBSTR(A.DIGITS, 1, 6)
                                 AND )" LAST_FOUR("B.DIGITS") " = " LAST_FOUR("A.DIGITS") R"())
SELECT O.SALE_DATE, O.CARD_NO, O.AGREE_NO,
       CASE WHEN ROW_NUMBER() OVER (PARTITION BY O.SALE_DATE, O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.PAY_SEQ, O.SALE_YN
                                    ORDER BY CASE WHEN N.SALE_AMT = O.SALE_AMT THEN 0 ELSE 1 END, N.SALE_DATE,
                                             N.CARD_NO, N.SALE_AMT) = 1
            THEN O.SALE_AMT END AS SALE_AMT,
       O.AGREE_DATE,
       N.SALE_DATE AS N_SALE_DATE, N.CARD_NO AS N_CARD_NO, N.AGREE_NO AS N_AGREE_NO,
       CASE WHEN ROW_NUMBER() OVER (PARTITION BY N.SALE_DATE, N.CARD_NO, N.AGREE_NO, N.SALE_AMT, N.AGREE_DATE
                                    ORDER BY CASE WHEN O.SALE_AMT = N.SALE_AMT THEN 0 ELSE 1 END, O.SALE_DATE,
                                             O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.PAY_SEQ, O.SALE_YN) = 1
            THEN N.SALE_AMT END AS N_SALE_AMT,
       N.AGREE_DATE AS N_AGREE_DATE
  FROM (SELECT SALE_DATE, UPJANG_CODE, POS_NO, BILL_NO, PAY_SEQ, SALE_YN, FN_ZA010MS_04(CARD_NO) AS CARD_NO,
               AGREE_NO, SALE_AMT, AGREE_DATE
          FROM IA030MS
         WHERE SALE_DATE BETWEEN :F AND :T AND (COALESCE(:C, '') = '' OR CARD_COMPANY_CODE = :C)) O
  LEFT JOIN N ON N.AGREE_NO = O.AGREE_NO AND )" LAST_FOUR("N.CARD_NO") " = " LAST_FOUR("O.CARD_NO") R"(
 %1
 ORDER BY CASE WHEN N.SALE_DATE IS NULL THEN 1 ELSE 0 END, N.SALE_DATE, O.CARD_NO, O.AGREE_NO,
          O.SALE_DATE, O.UPJANG_CODE, O.POS_NO, O.BILL_NO, O.PAY_SEQ, O.SALE_YN, N.CARD_NO, N.SALE_AMT)";

// The difference mode: the partners of another amount and the own approvals without any; an
// approval the network holds alike is no difference.
const char* const kDifferenceSql = " WHERE N.AGREE_NO IS NULL OR N.SALE_AMT <> O.SALE_AMT";
#undef LAST_FOUR
#undef DIGITS

const QString kDifference = QStringLiteral("차이부분");
}  // namespace

TfrmKAS041::TfrmKAS041(QWidget* parent) : TfrmZZS010(parent) {
  setObjectName(QStringLiteral("frmKAS041"));
  setWindowTitle(QStringLiteral("신용카드 입금 비교"));
  bar.Build(this, QStringLiteral("card_comp"));
  combgu = new TwCombo;
  combgu->setObjectName(QStringLiteral("combgu"));
  combgu->addItems({QStringLiteral("전     체"), kDifference});
  combgu->setCurrentIndex(0);
  AddSearchControl(combgu);

  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  rgrGrid = new zelu::grid::Grid(panMain);
  rgrGrid->setObjectName(QStringLiteral("rgrGrid"));
  layout->addWidget(rgrGrid);
  for (const ComparisonColumn& c : kComparisonColumns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                       .setGroup(QString::fromUtf8(c.group));
    if (c.amount) column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setFooter(FooterKind::Sum, QStringLiteral("#,##0"));
  }
  rgrGrid->setFooterVisible(true);
  rgrGrid->setCellStyler([this](int row, int col, zelu::grid::CellStyle& style) { rgrGridDrawRow(row, col, style); });

  bbtPrint->setVisible(false);
  bbtPreview->setVisible(false);
  // The report viewer's strip: only its tool bar shows.
  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip, QSize(380, 25));
  buttonRow()->insertWidget(0, Rdviewer401);
}

void TfrmKAS041::edtEnter(QWidget* sender) {
  TfrmZZS010::edtEnter(sender);
  bar.Enter(sender);
}

void TfrmKAS041::edtExit(QWidget* sender) {
  TfrmZZS010::edtExit(sender);
  bar.Exit(sender);
}

void TfrmKAS041::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS010::edtKeyDown(sender, key, shift);
  bar.KeyDown(sender, key, bbtSearch);
}

void TfrmKAS041::bbtSearchClick() {
  if (!bar.CheckPeriod()) return;
  TfrmZZS010::bbtSearchClick();
  const bool difference = combgu->currentText() == kDifference;
  zelu::db::SqlQuery query(FormConnection());
  query.prepare(QString::fromUtf8(kSql).arg(difference ? QString::fromUtf8(kDifferenceSql) : QString()));
  query.bind(QStringLiteral("F"), med_sale_date_from->Text());
  query.bind(QStringLiteral("T"), med_sale_date_to->Text());
  query.bind(QStringLiteral("C"), edt_card_comp_code->text());
  query.execOrThrow();

  rgrGrid->clearRows();
  while (query.next()) {
    const int row = rgrGrid->appendRow();
    for (int c = 0; c < rgrGrid->columnCount(); ++c) {
      const QString field = rgrGrid->column(c).fieldName();
      if (field == QLatin1String("SPACER")) continue;
      QVariant value = query.value(field);
      // Both sides' numbers are read in clear for the join on the last four digits; the grid
      // shows each as the network does, first six and last four.
      if (field == QLatin1String("CARD_NO") || field == QLatin1String("N_CARD_NO"))
        value = value.isNull() ? value : QVariant(MaskCardNoSixFour(value.toString()));
      const bool asDate = field == QLatin1String("SALE_DATE") || field == QLatin1String("N_SALE_DATE") ||
                          field == QLatin1String("N_AGREE_DATE") || (difference && field == QLatin1String("AGREE_DATE"));
      rgrGrid->setCell(row, c, asDate ? QVariant(FormatDateText(value.toString())) : value);
    }
    rgrGrid->setRowStatus(row, zelu::grid::TEditStatus::Unchanged);
  }
  rgrGrid->recalcFooters();

  const auto request = zelu::report::ServerReportRequest::make(
      zelu::report::ReportHosts::read(AppPath), QStringLiteral("Card_Kicc"),
      zelu::report::ReportOptions({med_sale_date_from->Text(), med_sale_date_to->Text(), edt_card_comp_code->text()}));
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

void TfrmKAS041::rgrGridDrawRow(int row, int /*col*/, zelu::grid::CellStyle& style) const {
  const bool alike = rgrGrid->displayText(row, kOwnAmount) == rgrGrid->displayText(row, kNetworkAmount);
  style.background = alike ? QColor(0xC0, 0xDC, 0xC0) : QColor(0x00, 0xFF, 0xFF);
}
