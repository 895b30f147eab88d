#include "cardissue/kgs240.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzc000.h"

namespace {

// Field name, column title (also the field's hint) and database column, in grid order.
struct Rate {
  const char* name;
  const char* title;
};
constexpr Rate kRates[] = {
    {"edt_Rate10_Nomem61", "통합일반"},
    {"edt_Rate10_mem60", "통합회원"},
    {"edt_Rate50_Nomem61", "패통일반"},
    {"edt_Rate50_mem60", "패통회원"},
};

const char* const kKgs240SearchSql =
    "SELECT ACCEPT_DATE, RATE10_NOMEM61, RATE10_MEM60, RATE50_NOMEM61, RATE50_MEM60 FROM KG240MS "
    "WHERE ACCEPT_DATE = :AACCEPT_DATE";
// Only the update columns are written on an insert: the row's writer is its last updater.
const char* const kInsertSql = R"(
INSERT INTO KG240MS (ACCEPT_DATE, RATE10_NOMEM61, RATE10_MEM60, RATE50_NOMEM61, RATE50_MEM60, U_EMP_NO, U_DATE, U_IP)
VALUES (:ACCEPT_DATE, :R1, :R2, :R3, :R4, :U_EMP_NO, :U_DATE, :U_IP))";
const char* const kKgs240UpdateSql = R"(
UPDATE KG240MS SET RATE10_NOMEM61 = :R1, RATE10_MEM60 = :R2, RATE50_NOMEM61 = :R3, RATE50_MEM60 = :R4,
       U_EMP_NO = :U_EMP_NO, U_DATE = :U_DATE, U_IP = :U_IP
 WHERE ACCEPT_DATE = :ACCEPT_DATE)";

}  // namespace

TfrmKGS240::TfrmKGS240(QWidget* parent) : TfrmKZI020(parent), SQLQuery1(CreateQuery()) {
  setObjectName(QStringLiteral("frmKGS240"));
  setWindowTitle(QStringLiteral("일자별 요금표"));

  AddSearchControl(new QLabel(QStringLiteral("조정일자")));
  medAcceptDate = new TwMaskEdit;
  medAcceptDate->setObjectName(QStringLiteral("medAcceptDate"));
  medAcceptDate->setEditMask(QStringLiteral("9999-99-99;0; "));
  medAcceptDate->setFixedWidth(86);
  AddSearchControl(medAcceptDate);
  wlbyoil = new TwLabel;
  wlbyoil->setObjectName(QStringLiteral("wlbyoil"));
  wlbyoil->setFixedWidth(60);
  AddSearchControl(wlbyoil);
  BindEdit(medAcceptDate);

  // The four rates above the grid; the base's data panel is not used.
  panData->hide();
  panRates = new QFrame(panMain);
  panRates->setObjectName(QStringLiteral("panRates"));
  auto* fields = new QGridLayout(panRates);
  fields->setContentsMargins(8, 6, 8, 6);
  // An optional sign, up to 8 digits and a fraction that the save cuts off.
  const QRegularExpression number(QStringLiteral("-?\\d{0,8}(\\.\\d*)?"));
  QList<QLineEdit*> edits;
  for (int i = 0; i < static_cast<int>(std::size(kRates)); ++i) {
    auto* edit = new QLineEdit(panRates);
    edit->setObjectName(QString::fromLatin1(kRates[i].name));
    edit->setProperty("Hint", QString::fromUtf8(kRates[i].title));
    edit->setToolTip(QString::fromUtf8(kRates[i].title));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setValidator(new QRegularExpressionValidator(number, edit));
    edit->setFixedWidth(100);
    fields->addWidget(new QLabel(QString::fromUtf8(kRates[i].title), panRates), 0, i * 2);
    fields->addWidget(edit, 0, i * 2 + 1);
    BindEdit(edit);
    edits << edit;
  }
  fields->setColumnStretch(static_cast<int>(std::size(kRates)) * 2, 1);
  edt_Rate10_Nomem61 = edits[0];
  edt_Rate10_mem60 = edits[1];
  edt_Rate50_Nomem61 = edits[2];
  edt_Rate50_mem60 = edits[3];
  mainLayout()->insertWidget(0, panRates);

  rgrGrid->setEditable(false);
  rgrGrid->addColumn(QStringLiteral("ACCEPT_DATE"), QStringLiteral("일자"), 90).setReadOnly(true);
  for (const Rate& r : kRates) rgrGrid->addColumn(QString::fromLatin1(r.name).mid(4).toUpper(), QString::fromUtf8(r.title), 100).setReadOnly(true);
}

QList<QLineEdit*> TfrmKGS240::RateEdits() const {
  return {edt_Rate10_Nomem61, edt_Rate10_mem60, edt_Rate50_Nomem61, edt_Rate50_mem60};
}

void TfrmKGS240::FormCreate() {
  TfrmKZI020::FormCreate();
  for (QWidget* off : std::initializer_list<QWidget*>{bbtAdd, bbtDelete}) off->setEnabled(false);
  const QString today = GetTodayText();
  medAcceptDate->setText(today);
  // Set once here: the label does not follow later changes of the date.
  wlbyoil->setText(GetWeekdayName(today));
}

qint64 TfrmKGS240::RateValue(const QLineEdit* edit) {
  // The whole part of the text, so the cut goes toward zero without a floating value.
  QString whole = edit->text().trimmed().section(QLatin1Char('.'), 0, 0);
  if (whole == QLatin1String("-")) return 0;
  bool ok = false;
  const qint64 value = whole.toLongLong(&ok);
  return ok ? value : 0;
}

void TfrmKGS240::EnableEntry() {
  panRates->setEnabled(true);
  for (QLineEdit* edit : RateEdits()) edit->setEnabled(true);
  bbtSave->setEnabled(true);
  bbtCancel->setEnabled(true);
}

bool TfrmKGS240::DateRefused() {
  const QString problem = zelu::fieldcheck::DateProblem(QStringLiteral("조정일자"), medAcceptDate->Text(), true);
  if (problem.isEmpty()) return false;
  ShowErrorMessage(problem + QLatin1Char('.'));
  medAcceptDate->setFocus(Qt::OtherFocusReason);
  return true;
}

void TfrmKGS240::bbtSearchClick() {
  Guard(bbtSearch);
  if (DateRefused()) return;
  qryQuery.close();
  qryQuery.prepare(QString::fromLatin1(kKgs240SearchSql));
  qryQuery.bind(QStringLiteral("AACCEPT_DATE"), medAcceptDate->Text());
  rgrGrid->dataset()->openByPosition(qryQuery);  // run forward only
  qryQuery.close();
  rgrGrid->recalcFooters();
  if (rgrGrid->rowCount() == 0) {
    ShowPlainMessage(QStringLiteral("신규 등록입니다."));
    EnableEntry();
    edt_Rate10_Nomem61->setFocus(Qt::OtherFocusReason);
    return;
  }
  const int row = std::max(rgrGrid->currentRow(), 0);
  const QList<QLineEdit*> edits = RateEdits();
  for (int i = 0; i < edits.size(); ++i) edits[i]->setText(QString::number(SafeStrToInt64(rgrGrid->cell(row, i + 1))));
  EnableEntry();
}

void TfrmKGS240::bbtSaveClick() {
  TfrmZZI010::bbtSaveClick();  // F2 acts only while 저장 is enabled
  // The date is the row's key: only a calendar day is stored, whatever the last search found.
  if (DateRefused()) return;
  // Insert or update follows the last search, not the date now in the field.
  const bool insert = rgrGrid->rowCount() == 0;
  ShowPlainMessage(insert ? QStringLiteral("신규자료 저장입입니다.") : QStringLiteral("update 자료저장입니다."));
  // One transaction: the rates are written only while the day's row is as the search read it
  // (none for a new one). A refusal or failure rolls back, then reaches the error box, and 저장
  // stays enabled.
  zelu::db::DbTransaction tx(SQLQuery1.connection());
  RequireRatesAsRead(insert);
  SQLQuery1.close();
  SQLQuery1.prepare(QString::fromLatin1(insert ? kInsertSql : kKgs240UpdateSql));
  SQLQuery1.bind(QStringLiteral("ACCEPT_DATE"), medAcceptDate->Text());
  const QList<QLineEdit*> edits = RateEdits();
  for (int i = 0; i < edits.size(); ++i) SQLQuery1.bind(QStringLiteral("R%1").arg(i + 1), RateValue(edits[i]));
  SQLQuery1.bind(QStringLiteral("U_EMP_NO"), LoginEmpNo);
  SQLQuery1.bind(QStringLiteral("U_DATE"), zelu::AppClock::now());
  SQLQuery1.bind(QStringLiteral("U_IP"), LocalIP);
  SQLQuery1.execOrThrow();
  if (!insert) zelu::db::RequireRowsAffected(SQLQuery1);
  SQLQuery1.close();
  tx.commit();
  bbtSearchClick();
  bbtSave->setEnabled(false);
}

void TfrmKGS240::RequireRatesAsRead(bool insert) {
  const QString date = medAcceptDate->Text();
  if (insert) {
    // Another desk entered the day meanwhile: its rates are not overwritten.
    SQLQuery1.close();
    SQLQuery1.run(QStringLiteral("SELECT COUNT(*) FROM KG240MS WHERE ACCEPT_DATE = :ACCEPT_DATE"),
                  {{QStringLiteral("ACCEPT_DATE"), date}});
    if (SQLQuery1.next() && SQLQuery1.value(0).toLongLong() > 0) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
    SQLQuery1.close();
    return;
  }
  const int row = std::max(rgrGrid->currentRow(), 0);
  zelu::db::ReadRow read{QStringLiteral("KG240MS"), {{QStringLiteral("ACCEPT_DATE"), date}}, {}};
  for (int i = 0; i < RateEdits().size(); ++i) read.values.insert(rgrGrid->column(i + 1).fieldName(), rgrGrid->readCell(row, i + 1));
  zelu::db::RequireUnchanged(SQLQuery1.connection(), read);
}

void TfrmKGS240::bbtCancelClick() {
  QStringList kept;
  for (QLineEdit* edit : RateEdits()) kept << edit->text();
  TfrmKZI020::bbtCancelClick();
  panRates->setEnabled(true);
  const QList<QLineEdit*> edits = RateEdits();
  for (int i = 0; i < edits.size(); ++i) {
    edits[i]->setText(kept[i]);
    edits[i]->setEnabled(true);
  }
}
