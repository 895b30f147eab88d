#include "cardissue/kgi300.h"

#include <QApplication>
#include <QScopeGuard>
#include <array>
#include <optional>
#include <vector>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/reception/receptionstate.h"
#include "shell/closedday.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

using zelu::grid::DataType;

namespace {

struct Kgi300Column {
  const char* field;
  const char* title;
  int width;
  bool editable;
  bool amount;
};
constexpr Kgi300Column kKgi300Columns[] = {
    {"ACCEPT_NO", "접수번호", 70, false, false},    {"SALE_YN", "상태", 45, false, false},
    {"APPLICANT_NAME", "시즌권자 명", 90, false, false}, {"PAY_CODE", "결제구분코드", 85, false, false},
    {"PAY_SEQ", "순번", 45, false, false},          {"SALE_AMT", "판매금액", 95, true, true},
    {"IPGUM_AMT", "입금금액", 95, true, true},      {"CHANGE_FEE", "명의개서료", 95, true, true},
    {"IPGUM_TOT", "입금합계", 95, false, true},
};
enum { kAcceptNo, kSaleYn, kKgi300Name, kPayCode, kPaySeq, kSaleAmt, kIpgumAmt, kChangeFee };

// In a fixed order: the master takes the sale amount of its last matching line.
const char* const kLinesSql = R"(
SELECT ACCEPT_NO, SALE_YN, APPLICANT_NAME, PAY_CODE, PAY_SEQ, SALE_AMT, IPGUM_AMT, CHANGE_FEE, IPGUM_TOT
  FROM KG210MS
 WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO
 ORDER BY SALE_YN, PAY_CODE, PAY_SEQ)";

// The current row of the reception first.
const char* const kNameSql = R"(
SELECT APPLICANT_NAME FROM KG220MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO
 ORDER BY CASE USE_YN WHEN 'Y' THEN 0 ELSE 1 END, USE_YN LIMIT 1)";

const char* const kMasterSql = R"(
UPDATE KG220MS SET SEASON_SALE_AMT = :SALE_AMT, U_EMP_NO = :U_EMP_NO, U_DATE = :U_DATE, U_IP = :U_IP
 WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN)";

// A state's master amount and the sum of its lines' sale amounts, as stored.
const char* const kStateSql = R"(
SELECT (SELECT MAX(SEASON_SALE_AMT) FROM KG220MS
         WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = :USE_YN) AS MASTER_AMT,
       (SELECT SUM(SALE_AMT) FROM KG210MS
         WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :USE_YN) AS LINES_AMT)";

// A line's stored sale amount.
const char* const kLineAmountSql = R"(
SELECT SALE_AMT FROM KG210MS
 WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN AND PAY_CODE = :PAY_CODE
   AND PAY_SEQ = :PAY_SEQ)";

// The line by its whole key: payments of different pay codes share sequence numbers, and
// one line's amounts must not overwrite another's.
const char* const kLineSql = R"(
UPDATE KG210MS SET SALE_AMT = :SALE_AMT, IPGUM_AMT = :IPGUM_AMT, CHANGE_FEE = :CHANGE_FEE,
       U_EMP_NO = :U_EMP_NO, U_DATE = :U_DATE, U_IP = :U_IP
 WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN AND PAY_CODE = :PAY_CODE
   AND PAY_SEQ = :PAY_SEQ)";

// An amount cell as stored: empty stays empty (NULL).
QVariant Amount(const QString& cell) {
  return cell.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant::fromValue(SafeStrToInt64(cell));
}

// A line of the reception as the save writes it: its key, its amounts (NULL or a qint64, in
// kAmountColumns order) and the amounts the search read (by column), none when it was not read.
const char* const kAmountColumns[] = {"SALE_AMT", "IPGUM_AMT", "CHANGE_FEE"};
struct AmountLine {
  QString acceptNo = {};
  QString saleYn = {};
  QString payCode = {};
  qint64 paySeq = 0;
  std::array<QVariant, 3> amounts = {};
  std::optional<QVariantMap> read = {};
};
struct ReceptionAmounts {
  QString seasonYear = {};
  QList<AmountLine> lines = {};
  QString empNo = {};
  QString ip = {};
};

QVariantMap AmountLineKey(const QString& seasonYear, const AmountLine& line) {
  return {{QStringLiteral("SEASON_YEAR"), seasonYear},
          {QStringLiteral("ACCEPT_NO"), line.acceptNo},
          {QStringLiteral("SALE_YN"), line.saleYn},
          {QStringLiteral("PAY_CODE"), line.payCode},
          {QStringLiteral("PAY_SEQ"), line.paySeq}};
}

// Whether the line's amounts differ from those the search read (a line not read counts as changed).
bool AmountsChanged(const AmountLine& line) {
  if (!line.read) return true;
  for (size_t i = 0; i < line.amounts.size(); ++i)
    if (!zelu::db::SameStoredValue(line.amounts[i], line.read->value(QString::fromLatin1(kAmountColumns[i])))) return true;
  return false;
}

// A line other than a reversal copy ("N") holds money received: no amount of it below 0.
zelu::db::ParamRule AmountRule(int column) {
  return {.name = QString::fromLatin1(kAmountColumns[column - kSaleAmt]),
          .label = QString::fromUtf8(kKgi300Columns[column].title),
          .kind = zelu::db::ParamKind::Amount,
          .accepts = zelu::db::kTypedNumber,
          .statuses = {receptionstate::kLive, receptionstate::kSuspended, receptionstate::kCancelled,
                       receptionstate::kTransferred},
          .statusParam = QStringLiteral("SALE_YN"),
          .meaning = zelu::db::Meaning::Amount,
          .why = QStringLiteral("the clerk's corrected amount of the line; not below 0 but on a reversal copy"),
          .field = QStringLiteral("KGI300 rgrGrid")};
}

const zelu::db::ProcContract kSaveReceptionAmountsContract{
    .params = {{.name = "SEASON_YEAR", .label = "시즌년도", .kind = zelu::db::ParamKind::Code, .length = 4,
                .meaning = zelu::db::Meaning::Key,
                .why = "the season of the business date, which the screen fixes; read by the writer, another season is "
                       "refused"},
               {.name = "ACCEPT_NO", .label = "접수번호", .kind = zelu::db::ParamKind::Code, .length = 5, .required = true,
                .meaning = zelu::db::Meaning::Key,
                .why = "the reception the clerk searched and whose line the clerk corrected; one not as the search read "
                       "it is refused",
                .field = "KGI300 edt_AcceptNo"},
               {.name = "SALE_YN", .label = "상태", .kind = zelu::db::ParamKind::Code, .length = 1, .required = true,
                .values = {receptionstate::kLive, receptionstate::kSuspended, receptionstate::kCancelled,
                           receptionstate::kReversing, receptionstate::kTransferred}},
               {.name = "PAY_CODE", .label = "결제구분코드", .kind = zelu::db::ParamKind::Code, .length = 3, .required = true,
                .meaning = zelu::db::Meaning::Key, .why = "the line the clerk corrected; one not as the search read it is refused"},
               {.name = "PAY_SEQ", .label = "순번", .kind = zelu::db::ParamKind::Count, .required = true,
                .accepts = zelu::db::kTypedNumber, .max = zelu::db::kIntegerColumnMax, .meaning = zelu::db::Meaning::Key,
                .why = "the line the clerk corrected; one not as the search read it is refused"},
               AmountRule(kSaleAmt), AmountRule(kIpgumAmt), AmountRule(kChangeFee), zelu::db::kAuditEmpNo,
               zelu::db::kAuditIp},
    .needs = "every line as the search read it; for a changed line: the reception live (not suspended, cancelled "
             "or transferred) and the line's day open"};

// A line as its contract names it; an unchanged line's amounts are written back as read and
// stand as they were stored.
zelu::db::ProcParams SaveReceptionAmountsContractParams(const ReceptionAmounts& in, const AmountLine& line) {
  zelu::db::ProcParams p;
  p.setValue(QStringLiteral("SEASON_YEAR"), in.seasonYear);
  p.setValue(QStringLiteral("ACCEPT_NO"), line.acceptNo);
  p.setValue(QStringLiteral("SALE_YN"), line.saleYn);
  p.setValue(QStringLiteral("PAY_CODE"), line.payCode);
  p.setValue(QStringLiteral("PAY_SEQ"), QString::number(line.paySeq));
  if (AmountsChanged(line))
    for (size_t i = 0; i < line.amounts.size(); ++i)
      p.setValue(QString::fromLatin1(kAmountColumns[i]),
                 line.amounts[i].isNull() ? QString() : QString::number(line.amounts[i].toLongLong()));
  p.setValue(QStringLiteral("AU_EMP_NO"), in.empNo);
  p.setValue(QStringLiteral("AU_IP"), in.ip);
  return p;
}

// The season the correction works in: the business date's, which the screen fixes. Another sent
// is refused; none sent is the writer's.
QString CorrectedSeason(const QString& sent) {
  const QString season = GetSeasonYear();
  if (!sent.trimmed().isEmpty() && sent.trimmed() != season)
    throw zelu::db::ProcRefusal(
        QStringLiteral("시즌년도 %1의 접수금액은 수정할 수 없습니다. 이번 시즌(%2)의 접수만 수정합니다.").arg(sent.trimmed(), season));
  return season;
}

// Inside the save's transaction: the reception must be live and the changed lines' days open
// sale days, else ProcRefusal with the reason.
void RequireCorrectable(zelu::db::DbConnection& db, const ReceptionAmounts& in, const QList<const AmountLine*>& changed) {
  if (changed.isEmpty()) return;
  const QString refusal =
      receptionstate::Check(db, receptionstate::Operation::AmountCorrection, in.seasonYear, changed.first()->acceptNo);
  if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // The days the changed lines are booked on: a closed day keeps the figures its closing read.
  QStringList days;
  zelu::db::SqlQuery q(db);
  for (const AmountLine* line : changed) {
    q.close();
    q.run(QStringLiteral("SELECT ACCEPT_DATE FROM KG210MS WHERE SEASON_YEAR = :SEASON_YEAR AND "
                         "ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN AND PAY_CODE = :PAY_CODE AND "
                         "PAY_SEQ = :PAY_SEQ"),
          AmountLineKey(in.seasonYear, *line));
    if (q.next()) days << q.str(0);
  }
  q.close();
  RequireOpenDays(db, days);
}

// Writes every line's amounts into KG210MS and, where a state's lines' sale amounts changed, the
// sale amount of its KG220MS master, in one transaction (begun unless one is open). Every line
// must still hold what the search read (locked first, in one order, so that two desks queue),
// else another desk's correction, transfer or cancellation would be undone or claimed as saved.
void SaveReceptionAmounts(zelu::db::DbConnection& db, const ReceptionAmounts& sent) {
  // The session's login, whoever calls: no caller chooses whose name the rows carry.
  ReceptionAmounts in = sent;
  in.seasonYear = CorrectedSeason(sent.seasonYear);
  const zelu::db::ProcAudit login = zelu::db::StampedLogin({sent.empNo, sent.ip});
  in.empNo = login.empNo;
  in.ip = login.ip;
  zelu::db::DbTransaction tx(db);
  QList<const AmountLine*> changed;
  for (const AmountLine& line : in.lines) {
    const QString refusal = zelu::db::ContractRefusal(db, kSaveReceptionAmountsContract,
                                                      SaveReceptionAmountsContractParams(in, line));
    if (!refusal.isEmpty())
      throw zelu::db::ProcRefusal(QStringLiteral("%1 (순번 %2, 상태 %3)").arg(refusal).arg(line.paySeq).arg(line.saleYn));
    if (AmountsChanged(line)) changed << &line;
  }
  const QDateTime now = zelu::AppClock::now();
  // What each state's master said before: the sum of its lines, or the sale amount each
  // line repeats.
  struct State {
    bool sumOfLines = false, saleChanged = false;
    QVariant lastChangedSale;
  };
  QMap<QString, State> states;
  std::vector<zelu::db::ReadRow> reads;
  zelu::db::SaveLocks locks;
  for (const AmountLine& line : in.lines) {
    if (!line.read) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
    reads.push_back({QStringLiteral("KG210MS"), AmountLineKey(in.seasonYear, line), *line.read});
    locks += receptionstate::Locks(in.seasonYear, line.acceptNo);
  }
  // The reception first, as every writer of its rows takes it; its lines under it.
  zelu::db::LockInOrder(db, locks);
  for (const zelu::db::ReadRow& read : reads) zelu::db::RequireUnchanged(db, read);
  RequireCorrectable(db, in, changed);
  zelu::db::SqlQuery q(db);
  for (const AmountLine& line : in.lines) {
    if (!states.contains(line.saleYn)) {
      q.close();
      q.run(QString::fromLatin1(kStateSql), {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
                                             {QStringLiteral("ACCEPT_NO"), line.acceptNo},
                                             {QStringLiteral("USE_YN"), line.saleYn}});
      State st;
      if (q.next()) st.sumOfLines = !q.value(0).isNull() && q.value(0).toLongLong() == q.value(1).toLongLong();
      states.insert(line.saleYn, st);
    }
    q.close();
    q.run(QString::fromLatin1(kLineAmountSql), AmountLineKey(in.seasonYear, line));
    const QVariant stored = q.next() ? q.value(0) : QVariant();
    const QVariant& shown = line.amounts[0];
    if (stored.isNull() != shown.isNull() || (!shown.isNull() && stored.toLongLong() != shown.toLongLong())) {
      states[line.saleYn].saleChanged = true;
      states[line.saleYn].lastChangedSale = shown;
    }
  }
  // Every line by its whole key.
  for (const AmountLine& line : in.lines) {
    QVariantMap row = AmountLineKey(in.seasonYear, line);
    for (size_t i = 0; i < line.amounts.size(); ++i) row.insert(QString::fromLatin1(kAmountColumns[i]), line.amounts[i]);
    row.insert(QStringLiteral("U_EMP_NO"), in.empNo);
    row.insert(QStringLiteral("U_DATE"), now);
    row.insert(QStringLiteral("U_IP"), in.ip);
    q.close();
    q.run(QString::fromLatin1(kLineSql), row);
    zelu::db::RequireRowsAffected(q);
  }
  // A master whose lines' sale amounts changed: the sum of its lines where it was their
  // sum, else the amount the changed lines now repeat. Otherwise it stays as it was.
  const QString acceptNo = in.lines.isEmpty() ? QString() : in.lines.first().acceptNo;
  for (auto it = states.cbegin(); it != states.cend(); ++it) {
    if (!it->saleChanged) continue;
    QVariant amount = it->lastChangedSale;
    const QVariantMap stateKey{{QStringLiteral("SEASON_YEAR"), in.seasonYear},
                               {QStringLiteral("ACCEPT_NO"), acceptNo},
                               {QStringLiteral("USE_YN"), it.key()}};
    if (it->sumOfLines) {
      q.close();
      q.run(QString::fromLatin1(kStateSql), stateKey);
      amount = q.next() ? q.value(1) : QVariant();
    }
    QVariantMap master = stateKey;
    master.insert(QStringLiteral("SALE_AMT"), amount.isNull() ? QVariant(QMetaType(QMetaType::LongLong))
                                                              : QVariant::fromValue(amount.toLongLong()));
    master.insert(QStringLiteral("U_EMP_NO"), in.empNo);
    master.insert(QStringLiteral("U_DATE"), now);
    master.insert(QStringLiteral("U_IP"), in.ip);
    q.close();
    q.run(QString::fromLatin1(kMasterSql), master);
  }
  q.close();
  tx.commit();
}

}  // namespace

void RegisterReceptionAmountsWriter() {
  // One line of the given key, read as stored, its amounts corrected to the given ones.
  zelu::db::WriterRegistry::add(
      QStringLiteral("SaveReceptionAmounts"), kSaveReceptionAmountsContract,
      [](zelu::db::DbConnection& db, zelu::db::ProcParams& p) {
        // The line is looked up by its key before the writer runs: a key its contract refuses
        // (a sequence beyond its INTEGER column) is refused first, alike on both backends.
        zelu::db::RequireContract(db, kSaveReceptionAmountsContract, p);
        const auto number = [&](const char* name) {
          const QString text = p.value(QString::fromLatin1(name)).trimmed();
          return text.isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant::fromValue(text.toLongLong());
        };
        ReceptionAmounts in{.seasonYear = CorrectedSeason(p.value(QStringLiteral("SEASON_YEAR"))),
                            .empNo = p.value(QStringLiteral("AU_EMP_NO")),
                            .ip = p.value(QStringLiteral("AU_IP"))};
        AmountLine line{.acceptNo = p.value(QStringLiteral("ACCEPT_NO")),
                        .saleYn = p.value(QStringLiteral("SALE_YN")),
                        .payCode = p.value(QStringLiteral("PAY_CODE")),
                        .paySeq = p.value(QStringLiteral("PAY_SEQ")).trimmed().toLongLong()};
        for (size_t i = 0; i < line.amounts.size(); ++i) line.amounts[i] = number(kAmountColumns[i]);
        QStringList columns;
        for (const char* column : kAmountColumns) columns << QString::fromLatin1(column);
        // Read as a search reads it, without a lock: the writer takes its locks itself.
        zelu::db::SqlQuery q(db);
        q.run(QStringLiteral("SELECT %1 FROM KG210MS WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND "
                             "SALE_YN = :SALE_YN AND PAY_CODE = :PAY_CODE AND PAY_SEQ = :PAY_SEQ")
                  .arg(columns.join(QStringLiteral(", "))),
              AmountLineKey(in.seasonYear, line));
        if (q.next()) {
          QVariantMap read;
          for (int i = 0; i < columns.size(); ++i) read.insert(columns[i], q.value(i));
          if (!q.next()) line.read = read;
        }
        q.close();
        in.lines << line;
        SaveReceptionAmounts(db, in);
      },
      [](const zelu::db::ProcParams& p) {
        const QString season = p.value(QStringLiteral("SEASON_YEAR")).trimmed();
        return receptionstate::Locks(season.isEmpty() ? GetSeasonYear() : season, p.value(QStringLiteral("ACCEPT_NO")));
      });
}

TfrmKGI300::TfrmKGI300(QWidget* parent) : TfrmZZI090(parent) {
  setObjectName(QStringLiteral("frmKGI300"));
  setWindowTitle(QStringLiteral("시즌권 접수금액 수정"));

  AddSearchControl(new QLabel(QStringLiteral("시즌년도")));
  medYear = new TwMaskEdit;
  medYear->setObjectName(QStringLiteral("medYear"));
  medYear->setEditMask(QStringLiteral("!9999;0;_"));
  medYear->setFixedWidth(45);
  // Fixed to the current season for the screen's life, also after a cancel.
  medYear->setReadOnly(true);
  AddSearchControl(medYear);
  AddSearchControl(new QLabel(QStringLiteral("접수번호")));
  edt_AcceptNo = new TwEdit;
  edt_AcceptNo->setObjectName(QStringLiteral("edt_AcceptNo"));
  static_cast<QLineEdit*>(edt_AcceptNo)->setMaxLength(20);
  edt_AcceptNo->setColor(QColor(0xCC, 0xFF, 0xCC));
  edt_AcceptNo->setFixedWidth(90);
  AddSearchControl(edt_AcceptNo);
  bbtAcceptHelp = new QToolButton;
  bbtAcceptHelp->setObjectName(QStringLiteral("bbtAcceptHelp"));
  bbtAcceptHelp->setText(QStringLiteral("…"));
  bbtAcceptHelp->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(bbtAcceptHelp);
  lbl_AcceptName = new QLabel;
  lbl_AcceptName->setObjectName(QStringLiteral("lbl_AcceptName"));
  lbl_AcceptName->setToolTip(QStringLiteral("회원명"));
  lbl_AcceptName->setFrameShape(QFrame::Panel);
  lbl_AcceptName->setFrameShadow(QFrame::Sunken);
  lbl_AcceptName->setFixedWidth(110);
  lbl_AcceptName->setFixedHeight(edt_AcceptNo->sizeHint().height());  // level with the number field
  AddSearchControl(lbl_AcceptName);
  BindEdit(edt_AcceptNo);
  BindClick(bbtAcceptHelp, &TfrmKGI300::bbtAcceptHelpClick);
  connect(edt_AcceptNo, &QLineEdit::textChanged, this, [this] { Handle([this] { edt_AcceptNoChange(); }); });

  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtAdd, bbtDelete}) hidden->hide();
  for (QAction* key : {popHotkeyAdd, popHotkeyDelete}) key->setShortcut(QKeySequence());

  for (const Kgi300Column& c : kKgi300Columns) {
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                       .setReadOnly(!c.editable);
    if (c.amount)
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else
      column.setAlignment(Qt::AlignCenter);
  }

  prcProc.setProcName(QStringLiteral("PR_KGI300_01"));
  prcProc.declareParams({"ASEASON_YEAR", "AACCEPT_NO", "AUSE_YN", "APAY_SEQ", "ASALE_AMT", "AIPGUM_AMT", "ACHANGE_FEE",
                         "AU_EMP_NO", "AU_IP", "AEDITSTATUS"});
  prcProc.declareOutput(QStringLiteral("AERROR_MSG"));
}

void TfrmKGI300::FormShow() {
  TfrmZZI090::FormShow();
  medYear->setText(GetSeasonYear());
  medYear->setEnabled(false);
}

void TfrmKGI300::bbtAcceptHelpClick() {
  QString acceptNo, name, tel, idNo;
  if (ShowApplicantHelp(acceptNo, name, tel, idNo)) {
    edt_AcceptNo->setText(acceptNo);
    lbl_AcceptName->setText(name);
  }
  bbtSearch->setFocus(Qt::OtherFocusReason);
}

void TfrmKGI300::edt_AcceptNoChange() {
  const QString acceptNo = edt_AcceptNo->text();
  if (acceptNo.size() != 5) return;
  qryTemp.close();
  qryTemp.prepare(QString::fromLatin1(kNameSql));
  qryTemp.bind(QStringLiteral("SEASON_YEAR"), medYear->Text());
  qryTemp.bind(QStringLiteral("ACCEPT_NO"), acceptNo);
  qryTemp.execOrThrow();
  lbl_AcceptName->setText(qryTemp.next() ? qryTemp.str(0) : QString());
  qryTemp.close();
}

void TfrmKGI300::bbtSearchClick() {
  if (edt_AcceptNo->text().isEmpty()) {
    ShowErrorMessage(QStringLiteral("접수번호가 선택되지 않았습니다."));
    return;
  }
  ReadLines.clear();
  qryQuery.prepare(QString::fromLatin1(kLinesSql));
  qryQuery.bind(QStringLiteral("SEASON_YEAR"), medYear->Text());
  qryQuery.bind(QStringLiteral("ACCEPT_NO"), edt_AcceptNo->text());
  TfrmZZI090::bbtSearchClick();
  // The amounts as read: the save writes a line only while it still holds them.
  for (int r = 0; r < rgrGrid->rowCount(); ++r) ReadLines.insert(LineKeyText(r), ReadLine(r));
}

QVariantMap TfrmKGI300::LineKey(int row) const {
  return {{QStringLiteral("SEASON_YEAR"), medYear->Text()},
          {QStringLiteral("ACCEPT_NO"), rgrGrid->cell(row, kAcceptNo)},
          {QStringLiteral("SALE_YN"), rgrGrid->cell(row, kSaleYn)},
          {QStringLiteral("PAY_CODE"), rgrGrid->cell(row, kPayCode)},
          {QStringLiteral("PAY_SEQ"), SafeStrToInt64(rgrGrid->cell(row, kPaySeq))}};
}

QString TfrmKGI300::LineKeyText(int row) const {
  return QStringList{rgrGrid->cell(row, kAcceptNo), rgrGrid->cell(row, kSaleYn), rgrGrid->cell(row, kPayCode),
                     rgrGrid->cell(row, kPaySeq)}
      .join(QLatin1Char('|'));
}

zelu::db::ReadRow TfrmKGI300::ReadLine(int row) const {
  return {QStringLiteral("KG210MS"),
          LineKey(row),
          {{QStringLiteral("SALE_AMT"), Amount(rgrGrid->cell(row, kSaleAmt))},
           {QStringLiteral("IPGUM_AMT"), Amount(rgrGrid->cell(row, kIpgumAmt))},
           {QStringLiteral("CHANGE_FEE"), Amount(rgrGrid->cell(row, kChangeFee))}}};
}

void TfrmKGI300::bbtSaveClick() {
  // The base's save: the question, then PR_KGI300_01 per changed row, committed. It ends the
  // save on No, on no change and on an error.
  TfrmZZI090::bbtSaveClick();
  rgrGrid->post();
  SetMessage(QString());
  QString failure;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
      ConnectDB();
      ReceptionAmounts in{.seasonYear = medYear->Text(), .empNo = LoginEmpNo, .ip = LocalIP};
      for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        AmountLine line{.acceptNo = rgrGrid->cell(r, kAcceptNo),
                        .saleYn = rgrGrid->cell(r, kSaleYn),
                        .payCode = rgrGrid->cell(r, kPayCode),
                        .paySeq = SafeStrToInt64(rgrGrid->cell(r, kPaySeq))};
        for (int column : {kSaleAmt, kIpgumAmt, kChangeFee})
          line.amounts[static_cast<size_t>(column - kSaleAmt)] = Amount(rgrGrid->cell(r, column));
        if (const auto read = ReadLines.constFind(LineKeyText(r)); read != ReadLines.cend()) line.read = read->values;
        in.lines << line;
      }
      SaveReceptionAmounts(prcProc.connection(), in);
    } catch (const zelu::db::DbError& e) {
      failure = e.message().isEmpty() ? QStringLiteral(" ") : e.message();
    }
  }
  // The box opens only after the rollback.
  if (!failure.isEmpty()) {
    if (!failure.trimmed().isEmpty()) ShowErrorMessage(failure);
    return;
  }
  // What was written is what the next save compares with.
  for (int r = 0; r < rgrGrid->rowCount(); ++r) ReadLines.insert(LineKeyText(r), ReadLine(r));
  SetMessage(QStringLiteral("자료를 저장했습니다."));
}
