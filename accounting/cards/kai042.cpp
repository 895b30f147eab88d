#include "accounting/cards/kai042.h"

#include <QFile>
#include <QVBoxLayout>

#include "accounting/cards/bcdepositfile.h"
#include "platform/core/detaillog.h"
#include "platform/core/inifile.h"
#include "platform/db/dberror.h"
#include "platform/db/storedproc.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {
struct DepositFileColumn {
  const char* field;
  const char* title;
  int width;
};
constexpr DepositFileColumn kDepositFileColumns[] = {
    {"SALE_DATE", "매출일자", 90},  {"CARD_NO", "카드번호", 150},  {"AGREE_NO", "승인번호", 90},
    {"SALE_AMT", "판매금액", 100},  {"HALBU_MONTH", "할부기간", 70}, {"AGREE_DATE", "승인일자", 90},
};

// The number a field of the file holds; empty when it holds none.
QVariant wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  return ok ? QVariant(value) : QVariant();
}
}  // namespace

TfrmKAI042::TfrmKAI042(QWidget* parent) : TfrmZZI010(parent) {
  setObjectName(QStringLiteral("frmKAI042"));
  setWindowTitle(QStringLiteral("BC 신용카드입금"));
  auto* layout = new QVBoxLayout(panMain);
  layout->setContentsMargins(0, 0, 0, 0);
  RealGrid1 = new zelu::grid::Grid(panMain);
  RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
  layout->addWidget(RealGrid1);
  panTask = new TaskPanel(panMain);
  for (const DepositFileColumn& c : kDepositFileColumns) RealGrid1->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  RealGrid1->column(3).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  RealGrid1->column(4).setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  bbtKiccCard = NewButton(QStringLiteral("bbtKiccCard"), QStringLiteral("처리"));
  AddButton(bbtKiccCard, true);
  BindClick(bbtKiccCard, &TfrmKAI042::bbtKiccCardClick);
}

QString TfrmKAI042::DepositFilePath() {
  QString folder = zelu::IniFile(AppPath + QStringLiteral("ZELU_K.ini")).readString(QStringLiteral("CONFIG"), QStringLiteral("KICC_FOLDER"));
  if (folder.isEmpty()) folder = AppPath + QStringLiteral("data/KICC/ZELUCONV/");
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('/');
  return folder + BcDepositFileName(GetTodayText());
}

// The screen opens in edit mode, so "처리" and "저장(F2)" can be used; there is nothing to cancel.
void TfrmKAI042::FormShow() {
  TfrmZZI010::FormShow();
  bbtSearch->click();
  bbtCancel->setEnabled(false);
  bbtCancel->setVisible(false);
}

// A file that is missing or cannot be read is told by name. A read replaces the grid: one that
// is refused leaves it empty, so no earlier file's rows are there to be saved as this one.
void TfrmKAI042::bbtKiccCardClick() {
  Guard(bbtKiccCard);
  RealGrid1->clearRows();
  const QString path = DepositFilePath();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowErrorMessage(zelu::LoggedDetail(QStringLiteral("파일을 열 수 없습니다.\r%1").arg(path), file.errorString()));
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    ShowErrorMessage(zelu::LoggedDetail(QStringLiteral("파일을 읽을 수 없습니다.\r%1").arg(path), file.errorString()));
    return;
  }
  if (bytes.isEmpty()) {
    ShowErrorMessage(QStringLiteral("데이타가 존재하지않습니다."));
    return;
  }
  const QList<BcDepositLine> lines = ParseBcDepositFile(bytes);
  // A file with a line that cannot be read right is not taken at all (its lines are saved as
  // one): the lines are listed with their reasons.
  QStringList refused;
  for (const BcDepositLine& line : lines)
    if (!line.problem.isEmpty()) refused << QStringLiteral("%1번째 줄: %2").arg(line.lineNo).arg(line.problem);
  if (!refused.isEmpty()) {
    constexpr int kListed = 20;
    const qsizetype more = refused.size() - kListed;
    if (more > 0) refused = refused.mid(0, kListed) << QStringLiteral("... 외 %1줄").arg(more);
    ShowErrorMessage(QStringLiteral("다음 줄을 읽을 수 없어 파일을 변환하지 않았습니다.\r\r") + refused.join(QStringLiteral("\r")));
    return;
  }
  for (const BcDepositLine& line : lines) {
    const int row = RealGrid1->appendRow();
    RealGrid1->setCell(row, 0, line.saleDate);
    RealGrid1->setCell(row, 1, line.cardNo);
    RealGrid1->setCell(row, 2, line.agreeNo);
    RealGrid1->setCell(row, 3, wholeNumber(line.saleAmt));
    RealGrid1->setCell(row, 4, wholeNumber(line.halbuMonth));
    RealGrid1->setCell(row, 5, line.agreeDate);
  }
  ShowInfoMessage(QStringLiteral("데이터가 변환되었습니다."));
}

void TfrmKAI042::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();
  SetMessage(QString());
  // A refused, missing or empty file leaves the grid empty: nothing to ask about or save.
  if (RealGrid1->rowCount() == 0) {
    ShowInfoMessage(QStringLiteral("저장할 자료가 없습니다."));
    return;
  }
  if (!ShowQuestionMessage(QStringLiteral("저장하시겠습니까?"))) return;
  zelu::db::StoredProc prcProc(FormConnection(), QStringLiteral("PR_KAI042_01"));
  prcProc.declareParams({QStringLiteral("ASALE_DATE"), QStringLiteral("ACARD_NO"), QStringLiteral("AAGREE_NO"),
                         QStringLiteral("ASALE_AMT"), QStringLiteral("AHALBU_MONTH"), QStringLiteral("AAGREE_DATE"),
                         QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  std::vector<zelu::db::ProcRow> rows;
  for (int r = 0; r < RealGrid1->rowCount(); ++r) {
    const QString months = RealGrid1->cell(r, 4);
    rows.push_back({{{QStringLiteral("ASALE_DATE"), RealGrid1->cell(r, 0)},
                     {QStringLiteral("ACARD_NO"), RealGrid1->cell(r, 1)},
                     {QStringLiteral("AAGREE_NO"), RealGrid1->cell(r, 2)},
                     {QStringLiteral("ASALE_AMT"), RealGrid1->cell(r, 3)},
                     {QStringLiteral("AHALBU_MONTH"), months.isEmpty() ? months : months.rightJustified(2, QLatin1Char('0'))},
                     {QStringLiteral("AAGREE_DATE"), RealGrid1->cell(r, 5)}},
                    2});
  }
  // The save is one transaction: a failing line leaves nothing written, and the box opens
  // only after the rollback.
  QString error;
  prcProc.setProgress([this](int done, int total) {
    // Every 100th line and the last: the window paints without slowing a long file down.
    if (done % 100 == 0 || done == total)
      panTask->showStep(QStringLiteral("자료 저장 중.. (%1/%2)").arg(done).arg(total), done, total);
  });
  try {
    prcProc.saveRows(rows, {LoginEmpNo, LocalIP});
  } catch (const zelu::db::DbError& e) {
    error = e.message();
  }
  panTask->finish();
  if (!error.isEmpty()) {
    ShowErrorMessage(error);
    return;
  }
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}
