#include "cardissue/kgs240.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <array>
#include <optional>

#include "platform/core/appclock.h"
#include "platform/core/fieldcheck.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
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

// One day's rates as the save writes them; `read` holds the rates the search read of a stored
// day (by column), none for a new day.
struct DailyRates {
  QString acceptDate = {};
  std::array<qint64, 4> rates = {};
  std::optional<QVariantMap> read = {};
  QString empNo = {};
  QString ip = {};
};

// The rate fields take a sign and cut a fraction off: a whole number, a minus kept as typed.
zelu::db::ParamRule RateRule(const char* column, int i) {
  return {.name = QString::fromLatin1(column), .label = QString::fromUtf8(kRates[i].title), .kind = zelu::db::ParamKind::Amount,
          .negative = true,
          .accepts = zelu::db::kTypedNumber + QStringLiteral("; negative: the rate fields take a sign, stored as typed"),
          .meaning = zelu::db::Meaning::Amount,
          .why = QStringLiteral("the clerk's typed rate, stored as typed (a sign kept)"),
          .field = QStringLiteral("KGS240 ") + QString::fromLatin1(kRates[i].name)};
}
const char* const kRateColumns[] = {"RATE10_NOMEM61", "RATE10_MEM60", "RATE50_NOMEM61", "RATE50_MEM60"};

const zelu::db::ProcContract kSaveDailyRatesContract{
    .params = {{.name = "ACCEPT_DATE", .label = "조정일자", .kind = zelu::db::ParamKind::Day, .required = true,
                .meaning = zelu::db::Meaning::Day,
                .why = "the day the clerk types, any calendar day: a new day not entered meanwhile, a stored one as the "
                       "search read it",
                .field = "KGS240 medAcceptDate"},
               RateRule(kRateColumns[0], 0), RateRule(kRateColumns[1], 1), RateRule(kRateColumns[2], 2),
               RateRule(kRateColumns[3], 3), zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    .needs = "a new day not entered meanwhile by another desk; a stored day's rates as the search read them"};

zelu::db::ProcParams SaveDailyRatesContractParams(const DailyRates& in) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("ACCEPT_DATE"), in.acceptDate);
  for (size_t i = 0; i < in.rates.size(); ++i) p.setValue(QString::fromLatin1(kRateColumns[i]), QString::number(in.rates[i]));
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

// Writes the day's rates in one transaction (begun unless one is open): inserted for a new day,
// refused (kChangedSinceRead) when another desk entered it meanwhile; updated while the stored
// row holds what was read. What the contract refuses is refused before anything is written.
void SaveDailyRates(zelu::db::DbConnection& db, const DailyRates& sent) {
  // The session's login, whoever calls: no caller chooses whose name the row carries.
  DailyRates in = sent;
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  zelu::db::DbTransaction tx(db);
  zelu::db::RequireContract(db, kSaveDailyRatesContract, SaveDailyRatesContractParams(in));
  const QVariantMap key{{QStringLiteral("ACCEPT_DATE"), in.acceptDate}};
  zelu::db::SqlQuery q(db);
  if (!in.read) {
    q.run(QStringLiteral("SELECT COUNT(*) FROM KG240MS WHERE ACCEPT_DATE = :ACCEPT_DATE"), key);
    if (q.next() && q.value(0).toLongLong() > 0) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
    q.close();
  } else {
    zelu::db::RequireUnchanged(db, {QStringLiteral("KG240MS"), key, *in.read});
  }
  q.prepare(QString::fromLatin1(in.read ? kKgs240UpdateSql : kInsertSql));
  q.bind(QStringLiteral("ACCEPT_DATE"), in.acceptDate);
  for (size_t i = 0; i < in.rates.size(); ++i) q.bind(QStringLiteral("R%1").arg(i + 1), in.rates[i]);
  q.bind(QStringLiteral("U_EMP_NO"), in.empNo);
  q.bind(QStringLiteral("U_DATE"), zelu::AppClock::now());
  q.bind(QStringLiteral("U_IP"), in.ip);
  q.execOrThrow();
  if (in.read) zelu::db::RequireRowsAffected(q);
  tx.commit();
}

}  // namespace

void RegisterDailyRatesWriter() {
  // A new day of the given values.
  zelu::db::WriterRegistry::add(QStringLiteral("SaveDailyRates"), kSaveDailyRatesContract,
                                [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
                                  DailyRates in{.acceptDate = p.value(QStringLiteral("ACCEPT_DATE")),
                                                .empNo = p.value(QStringLiteral("AU_EMP_NO")),
                                                .ip = p.value(QStringLiteral("AU_IP"))};
                                  for (size_t i = 0; i < in.rates.size(); ++i)
                                    in.rates[i] = p.value(QString::fromLatin1(kRateColumns[i])).trimmed().toLongLong();
                                  SaveDailyRates(db, in);
                                });
}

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
  DailyRates in{.acceptDate = medAcceptDate->Text(), .empNo = LoginEmpNo, .ip = LocalIP};
  const QList<QLineEdit*> edits = RateEdits();
  for (int i = 0; i < edits.size(); ++i) in.rates[static_cast<size_t>(i)] = RateValue(edits[i]);
  if (!insert) {
    const int row = std::max(rgrGrid->currentRow(), 0);
    QVariantMap read;
    for (int i = 0; i < edits.size(); ++i) read.insert(rgrGrid->column(i + 1).fieldName(), rgrGrid->readCell(row, i + 1));
    in.read = read;
  }
  SaveDailyRates(SQLQuery1.connection(), in);
  bbtSearchClick();
  bbtSave->setEnabled(false);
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
