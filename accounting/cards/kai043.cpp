#include "accounting/cards/kai043.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "shell/zzc000.h"

using zelu::grid::FooterKind;
using zelu::grid::Grid;

namespace {

using Column = CardListColumn;

constexpr Column kSummary[] = {
    {"영업장명", "UPJANG_NAME", "업장명", 110, false, true, FooterKind::Text},
    {"펼마산", "ZELU_CNT", "건수", 50, true, true, FooterKind::Text},
    {"펼마산", "ZELU_AMT", "금액", 85, true, true, FooterKind::Text},
    {"KSNET", "KSNET_CNT", "건수", 50, true, true, FooterKind::Text},
    {"KSNET", "KSNET_AMT", "금액", 85, true, true, FooterKind::Text},
    {"업장코드", "UPJANG_CODE", "매입사", 50, false, false, FooterKind::None},
};

const char* const kOwnGroup = "[펼마산] 입금비교 ERROR 체크 내역";
constexpr Column kOwnSide[] = {
    {kOwnGroup, "SALE_DATE", "발생일자", 82, false, true, FooterKind::Count},
    {kOwnGroup, "UPJANG_CODE", "업장코드", 50, false, false, FooterKind::None},
    {kOwnGroup, "UPJANG_NAME", "업장명", 90, false, true, FooterKind::None},
    {kOwnGroup, "POS_NO", "POS번호", 52, false, true, FooterKind::None},
    {kOwnGroup, "SALE_YN", "업장명", 40, false, false, FooterKind::None},
    {kOwnGroup, "BILL_NO", "순번1", 55, false, true, FooterKind::None},
    {kOwnGroup, "PAY_SEQ", "순번2", 40, false, true, FooterKind::None},
    {kOwnGroup, "SALE_AMT", "발생금액", 75, true, true, FooterKind::Sum},
    {kOwnGroup, "CARD_NO", "카드번호", 135, false, true, FooterKind::None},
    {kOwnGroup, "AGREE_NO", "승인번호", 70, false, true, FooterKind::None},
    {kOwnGroup, "CARD_COMPANY_CODE", "매입사코드", 60, false, true, FooterKind::None},
    {kOwnGroup, "CARD_COMPANY_NAME", "매입사 명", 80, false, true, FooterKind::None},
    {kOwnGroup, "CARD_REMARKS", "체크비고", 100, false, false, FooterKind::None},
};
constexpr int kOwnSaleDate = 0, kOwnUpjang = 1, kOwnPos = 3, kOwnSaleYn = 4, kOwnBill = 5, kOwnPaySeq = 6,
              kOwnAmt = 7, kOwnCard = 8, kOwnAgreeNo = 9, kOwnRemarks = 12;

const char* const kNetGroup = "[KSNET] 승인정보 입금비교 ERROR 체크";
constexpr Column kNetSide[] = {
    {kNetGroup, "AGREE_DATE", "승인일자", 70, false, true, FooterKind::Count},
    {kNetGroup, "AGREE_AMT", "발생금액", 75, true, true, FooterKind::Sum},
    {kNetGroup, "CARD_NO", "카드번호", 135, false, true, FooterKind::None},
    {kNetGroup, "AGREE_NO", "승인번호", 70, false, true, FooterKind::None},
    {kNetGroup, "REMARKS", "Remarks", 100, false, true, FooterKind::None},
    {kNetGroup, "CANCEL_YN", "승인여부", 55, false, true, FooterKind::None},
    {kNetGroup, "CARD_COMPANY_NAME", "매입사 명", 80, false, true, FooterKind::None},
};

// Both sides per business place: own rows of the period by sale date, matched network rows by
// the sale date they were matched to. A cancellation counts -1. Each side is summed per place
// before the two meet, so only a few rows are joined to the names.
const char* const kSummarySql = R"(
SELECT J.UPJANG_NAME, CAST(SUM(U.ZELU_CNT) AS BIGINT) AS ZELU_CNT, CAST(SUM(U.ZELU_AMT) AS BIGINT) AS ZELU_AMT,
       CAST(SUM(U.KSNET_CNT) AS BIGINT) AS KSNET_CNT, CAST(SUM(U.KSNET_AMT) AS BIGINT) AS KSNET_AMT, U.UPJANG_CODE
  FROM (SELECT UPJANG_CODE, SUM(CASE WHEN SALE_YN = 'Y' THEN 1 ELSE -1 END) AS ZELU_CNT, SUM(SALE_AMT) AS ZELU_AMT,
               NULL AS KSNET_CNT, NULL AS KSNET_AMT
          FROM IA030MS WHERE SALE_DATE BETWEEN :F AND :T
         GROUP BY UPJANG_CODE
        UNION ALL
        SELECT UPJANG_CODE, NULL, NULL, SUM(CASE WHEN CANCEL_YN = 'Y' THEN 1 ELSE -1 END), SUM(AGREE_AMT)
          FROM KA040MS WHERE SALE_DATE IS NOT NULL AND SALE_DATE BETWEEN :F AND :T
         GROUP BY UPJANG_CODE) U
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = U.UPJANG_CODE
 GROUP BY U.UPJANG_CODE, J.UPJANG_NAME
 ORDER BY U.UPJANG_CODE)";

// Own approvals whose payment no network row carries (the network row's sale date is the own
// row's, so it lies in the period too; a match stored without the payment's sequence stands for
// its whole bill); the card number as stored, read in clear for the rows shown.
const char* const kOwnSideSql = R"(
SELECT SUBSTR(I.SALE_DATE, 1, 4) || '-' || SUBSTR(I.SALE_DATE, 5, 2) || '-' || SUBSTR(I.SALE_DATE, 7, 2),
       I.UPJANG_CODE, J.UPJANG_NAME, I.POS_NO, I.SALE_YN, I.BILL_NO, I.PAY_SEQ, I.SALE_AMT,
       I.CARD_NO, I.AGREE_NO, I.CARD_COMPANY_CODE, Z.DETAIL_NAME, I.CARD_REMARKS
  FROM IA030MS I
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = I.UPJANG_CODE
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0021' AND Z.DETAIL = I.CARD_COMPANY_CODE
 WHERE I.SALE_DATE BETWEEN :F AND :T
   AND NOT EXISTS (SELECT 1 FROM KA040MS K
                    WHERE K.SALE_DATE = I.SALE_DATE AND K.UPJANG_CODE = I.UPJANG_CODE AND K.POS_NO = I.POS_NO
                      AND K.BILL_NO = I.BILL_NO AND K.SALE_YN = I.SALE_YN
                      AND (K.PAY_SEQ = I.PAY_SEQ OR K.PAY_SEQ IS NULL))
 ORDER BY I.SALE_DATE, I.UPJANG_CODE, I.POS_NO, I.BILL_NO, I.PAY_SEQ)";

// Unmatched network approvals of the period under the filter bar: every amount the network
// holds and no own row carries, cancellations included. Only an approval whose unmatched rows
// (card, date and number) sum to 0 drops out: cancelled in full on the network with neither
// row on the own side. A matched row stays out of the sum, so the cancellation of an approval
// matched to an own sale the own side never cancelled shows. The amount filter picks rows, not
// approvals, so it stays out of the sum; the other filters hold for every row of the approval
// alike. The sum is taken only for the unmatched rows, through the approval index.
const char* const kNetSideSql = R"(
SELECT K.AGREE_DATE, K.AGREE_AMT, K.CARD_NO, K.AGREE_NO, K.REMARKS, K.CANCEL_YN, K.CARD_COMPANY_NAME
  FROM KA040MS K
 WHERE K.AGREE_DATE BETWEEN :F AND :T AND K.SALE_DATE IS NULL
   AND K.AGREE_NO LIKE :AGREE_NO AND K.CARD_NO LIKE :CARD_NO
   AND (:AMT_ALL = 'Y' OR K.AGREE_AMT = :AMT)
   AND (SELECT SUM(S.AGREE_AMT) FROM KA040MS S
         WHERE S.AGREE_DATE = K.AGREE_DATE AND S.AGREE_NO = K.AGREE_NO AND S.CARD_NO = K.CARD_NO
           AND S.SALE_DATE IS NULL) <> 0)";

}  // namespace

TfrmKAI043::TfrmKAI043(QWidget* parent)
    : TCardReconcile(QStringLiteral("frmKAI043"), QStringLiteral("카드 승인자료 대사"), GetTodayText(), kSummary,
                     kOwnSide, kNetSide, parent) {
  bbtCheck = NewButton(QStringLiteral("bbtCheck"), QStringLiteral("카드자료 비교"));
  bbtCheck->setFixedWidth(100);
  bbtCheck->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  AddButton(bbtCheck);

  auto* filter = new QFrame;
  filter->setObjectName(QStringLiteral("panFilter"));
  auto* row = new QHBoxLayout(filter);
  row->setContentsMargins(0, 2, 0, 2);
  auto filterEdit = [&](const char* name, const char* caption) {
    auto* e = new TwEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(20);
    row->addWidget(new QLabel(QString::fromUtf8(caption)));
    row->addWidget(e, 1);
    BindEdit(e);
    return e;
  };
  edt_CardNo2 = filterEdit("edt_CardNo2", "카드번호");
  edt_AgreeNo2 = filterEdit("edt_AgreeNo2", "승인번호");
  edt_AgreeAmt2 = filterEdit("edt_AgreeAmt2", "승인금액");
  bbt_NiceCardSearch = new QPushButton(QStringLiteral("조회"));
  bbt_NiceCardSearch->setObjectName(QStringLiteral("bbt_NiceCardSearch"));
  row->addWidget(bbt_NiceCardSearch);

  PlaceLists(filter, 400, 620);
  ShowPersonalInClear(*RealGrid1->dataset(), {QString::fromLatin1(kOwnSide[kOwnCard].field)});

  panTask = new TaskPanel(this);
  BindClick(bbtCheck, &TfrmKAI043::bbtCheckClick);
  BindClick(bbt_NiceCardSearch, &TfrmKAI043::bbt_NiceCardSearchClick);
  connect(RealGrid1, &Grid::rowChanged, this, [this] { Handle([this] { RealGrid1RowChange(); }); });
}

// Creation reads nothing: the screen is also made at start.
void TfrmKAI043::FormCreate() { TCardReconcile::FormCreate(); }

void TfrmKAI043::edtEnter(QWidget* sender) {
  TCardReconcile::edtEnter(sender);
  if (sender == med_sale_date_from && med_sale_date_from->Text().trimmed().isEmpty())
    med_sale_date_from->setText(GetTodayText());
  if (sender == med_sale_date_to && med_sale_date_to->Text().trimmed().isEmpty())
    med_sale_date_to->setText(med_sale_date_from->Text());
}

void TfrmKAI043::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TCardReconcile::edtKeyDown(sender, key, shift);
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (sender == edt_CardNo2 || sender == edt_AgreeNo2 || sender == edt_AgreeAmt2) {
    bbt_NiceCardSearch->setFocus();
    key = 0;
  }
}

void TfrmKAI043::ClearFilters() {
  for (TwEdit* e : {edt_CardNo2, edt_AgreeNo2, edt_AgreeAmt2}) e->clear();
}

void TfrmKAI043::bbtSearchClick() {
  ClearFilters();
  SearchSummary(kSummarySql, kSummary, 0, 1, 4);
}

void TfrmKAI043::rgrGridRowChange() {
  ClearFilters();
  if (cdsQuery.rowCount() > 0) GetGridDetail();
}

// Both right-hand lists cover the whole period of the last search, whatever business place is
// selected and whatever the date fields hold now.
void TfrmKAI043::GetGridDetail() {
  // The own and the network side are compared line by line: both read at one moment.
  zelu::db::DbTransaction snapshot(FormConnection(), zelu::db::TransactionKind::ReadSnapshot);
  zelu::db::SqlQuery& q = qryDetail;
  q.prepare(QString::fromUtf8(kOwnSideSql));
  BindSearched(q);
  RealGrid1->dataset()->openByPosition(q);  // run forward only
  q.close();
  LoadNetworkSide();
  snapshot.commit();
}

void TfrmKAI043::LoadNetworkSide() {
  zelu::db::SqlQuery& q = qryDetail;
  q.prepare(QString::fromUtf8(kNetSideSql));
  BindSearched(q);
  q.bind(QStringLiteral("AGREE_NO"), QStringLiteral("%") + edt_AgreeNo2->text() + QStringLiteral("%"));
  q.bind(QStringLiteral("CARD_NO"), edt_CardNo2->text() + QStringLiteral("%"));
  const QString amount = edt_AgreeAmt2->text().trimmed();
  q.bind(QStringLiteral("AMT_ALL"), amount.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"));
  q.bind(QStringLiteral("AMT"), SafeStrToInt64(amount));
  RealGrid2->dataset()->openByPosition(q);
  q.close();
}

// The filter narrows the last search's network list; before a search there is none.
void TfrmKAI043::bbt_NiceCardSearchClick() {
  if (HasSearched()) LoadNetworkSide();
}

void TfrmKAI043::RealGrid1RowChange() { edt_CardNo2->clear(); }

void TfrmKAI043::RealGrid1DblClick(Grid* sender) {
  const int r = sender->currentRow();
  if (r < 0) return;
  CardMatchPanel& p = *panEachMenu;
  if (sender == RealGrid2) {
    p.startMatching(RealGrid2->cell(r, 0), RealGrid2->cell(r, 2), RealGrid2->cell(r, 3), RealGrid2->cell(r, 1));
    p.Card_Remarks->setText(RealGrid2->cell(r, 4));
    p.edt_CancelYN->setText(RealGrid2->cell(r, 5));
    return;
  }
  const QString shown = RealGrid1->cell(r, kOwnSaleDate);
  p.setOwn(shown.mid(0, 4) + shown.mid(5, 2) + shown.mid(8, 2), RealGrid1->cell(r, kOwnUpjang),
           RealGrid1->cell(r, kOwnPos), RealGrid1->cell(r, kOwnBill), RealGrid1->cell(r, kOwnPaySeq),
           RealGrid1->cell(r, kOwnSaleYn));
  if (p.mode() == CardMatchPanel::Mode::Matching && p.edt_AgreeNo->text() == RealGrid1->cell(r, kOwnAgreeNo)) {
    const qint64 own = SafeStrToInt64(RealGrid1->cell(r, kOwnAmt));
    const qint64 network = SafeStrToInt64(p.edt_AgreeAmt->text());
    if (own < network) {
      p.edt_AmtSpare->setText(QString::number(network - own));
      p.edt_AgreeAmt->setText(QString::number(own));
    }
    return;
  }
  // A card number not read in clear is not put into a correction, which would save it.
  if (!PersonalReadInClear(*RealGrid1->dataset(), r)) return;
  p.showMode(CardMatchPanel::Mode::Correction);
  p.edt_AgreeDate->clear();
  p.edt_CardNo->setText(RealGrid1->cell(r, kOwnCard));
  p.edt_AgreeNo->setText(RealGrid1->cell(r, kOwnAgreeNo));
  p.edt_AgreeAmt->setText(RealGrid1->cell(r, kOwnAmt));
  p.Card_Remarks->setText(RealGrid1->cell(r, kOwnRemarks));
  p.readValues = {{QStringLiteral("ACARD_NO"), RealGrid1->readCell(r, kOwnCard)},
                  {QStringLiteral("AAGREE_NO"), RealGrid1->readCell(r, kOwnAgreeNo)},
                  {QStringLiteral("ASALE_AMT"), RealGrid1->readCell(r, kOwnAmt)},
                  {QStringLiteral("AREMARKS"), RealGrid1->readCell(r, kOwnRemarks)}};
}

void TfrmKAI043::bbt_Menu_SaveClick() {
  if (!SavePanel()) return;
  // The reload may order the list anew: the remark goes back to its bill, found by its key.
  constexpr int kOwnKey[] = {kOwnSaleDate, kOwnUpjang, kOwnPos, kOwnBill, kOwnPaySeq, kOwnSaleYn};
  const auto keyOf = [this, &kOwnKey](int row) {
    QStringList key;
    for (int column : kOwnKey) key << RealGrid1->cell(row, column);
    return key;
  };
  const int ownRow = RealGrid1->currentRow();
  const QStringList ownKey = ownRow >= 0 ? keyOf(ownRow) : QStringList();
  const QString remark = panEachMenu->Card_Remarks->text();
  panEachMenu->showMode(CardMatchPanel::Mode::Hidden);
  ClearFilters();
  if (cdsQuery.rowCount() > 0) GetGridDetail();
  if (ownKey.isEmpty()) return;
  for (int r = 0; r < RealGrid1->rowCount(); ++r)
    if (keyOf(r) == ownKey) {
      RealGrid1->setCell(r, kOwnRemarks, remark);
      break;
    }
}

void TfrmKAI043::bbtCheckClick() {
  if (!ShowQuestionMessage(QStringLiteral("KSNET 승인일자와 비교처리 하시겠습니까?"))) return;
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SetMessage(QString());
    zelu::db::DbConnection& db = FormConnection();
    try {
      zelu::db::DbTransaction tx(db);
      zelu::db::StoredProc proc(db, QStringLiteral("PR_KAI043_03"));
      proc.setParam(QStringLiteral("AGUBUN"), QStringLiteral("2"));
      proc.setParam(QStringLiteral("ASALE_DATE_FROM"), med_sale_date_from->Text());
      proc.setParam(QStringLiteral("ASALE_DATE_TO"), med_sale_date_to->Text());
      proc.setParam(QStringLiteral("AU_EMP_NO"), LoginEmpNo);
      proc.setParam(QStringLiteral("AU_IP"), LocalIP);
      proc.setProgress([this](int done, int total) {
        panTask->showStep(QStringLiteral("카드자료 비교 중.. (%1/%2)").arg(done).arg(total), done, total);
      });
      proc.exec();
      tx.commit();
    } catch (const zelu::db::DbError& e) {
      failure = e.message();
    }
  }
  panTask->finish();
  if (failure.isEmpty()) SetMessage(QStringLiteral("자료를 저장했습니다."));
  else ShowErrorMessage(failure);
  bbtSearchClick();
  if (failure.isEmpty()) SetMessage(QStringLiteral("자료를 저장했습니다."));
}
