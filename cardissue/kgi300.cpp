#include "cardissue/kgi300.h"

#include <QApplication>
#include <QScopeGuard>

#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowcheck.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/common/receptionstate.h"
#include "seasonticket/common/seasonlookups.h"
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

}  // namespace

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

QList<int> TfrmKGI300::ChangedLines() const {
  QList<int> changed;
  for (int r = 0; r < rgrGrid->rowCount(); ++r) {
    const QVariantMap read = ReadLines.value(LineKeyText(r)).values;
    const QVariantMap now = ReadLine(r).values;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      if (!zelu::db::SameStoredValue(it.value(), read.value(it.key()))) {
        changed << r;
        break;
      }
  }
  return changed;
}

void TfrmKGI300::RequireCorrectable(const QList<int>& changed) {
  if (changed.isEmpty()) return;
  // A line other than a reversal copy ("N") holds money received: no amount of it below 0.
  for (int r : changed) {
    if (rgrGrid->cell(r, kSaleYn) == QLatin1String("N")) continue;
    for (int column : {kSaleAmt, kIpgumAmt, kChangeFee})
      if (SafeStrToInt64(rgrGrid->cell(r, column)) < 0)
        throw zelu::db::ProcRefusal(QStringLiteral("%1은(는) 0보다 작을 수 없습니다. (순번 %2, 상태 %3)")
                                        .arg(QString::fromUtf8(kKgi300Columns[column].title), rgrGrid->cell(r, kPaySeq),
                                             rgrGrid->cell(r, kSaleYn)));
  }
  zelu::db::DbConnection& db = prcProc.connection();
  const QString refusal = receptionstate::Check(db, receptionstate::Operation::AmountCorrection, medYear->Text(),
                                                rgrGrid->cell(changed.first(), kAcceptNo));
  if (!refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // The days the changed lines are booked on: a closed day keeps the figures its closing read.
  QStringList days;
  for (int r : changed) {
    qryTemp.close();
    qryTemp.run(QStringLiteral("SELECT ACCEPT_DATE FROM KG210MS WHERE SEASON_YEAR = :SEASON_YEAR AND "
                               "ACCEPT_NO = :ACCEPT_NO AND SALE_YN = :SALE_YN AND PAY_CODE = :PAY_CODE AND "
                               "PAY_SEQ = :PAY_SEQ"),
                LineKey(r));
    if (qryTemp.next()) days << qryTemp.str(0);
  }
  qryTemp.close();
  RequireOpenDays(db, days);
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
      zelu::db::DbTransaction tx(prcProc.connection());
      const QString year = medYear->Text();
      const QDateTime now = zelu::AppClock::now();
      // What each state's master said before: the sum of its lines, or the sale amount each
      // line repeats.
      struct State {
        bool sumOfLines = false, saleChanged = false;
        QVariant lastChangedSale;
      };
      QMap<QString, State> states;
      const auto key = [&](int r) { return LineKey(r); };
      // Every line is written: each must still hold the amounts the search read, else another
      // desk's correction, transfer or cancellation would be undone or claimed as saved.
      // The lines are locked first, in one order, so that two desks correcting them queue.
      std::vector<const zelu::db::ReadRow*> reads;
      zelu::db::SaveLocks locks;
      for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        const auto read = ReadLines.constFind(LineKeyText(r));
        if (read == ReadLines.cend()) throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
        reads.push_back(&*read);
        locks.rows.push_back({read->table, read->key});
      }
      zelu::db::LockInOrder(prcProc.connection(), locks);
      for (const zelu::db::ReadRow* read : reads) zelu::db::RequireUnchanged(prcProc.connection(), *read);
      RequireCorrectable(ChangedLines());
      for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        const QString state = rgrGrid->cell(r, kSaleYn);
        if (!states.contains(state)) {
          qryTemp.close();
          qryTemp.run(QString::fromLatin1(kStateSql), {{QStringLiteral("SEASON_YEAR"), year},
                                                       {QStringLiteral("ACCEPT_NO"), rgrGrid->cell(r, kAcceptNo)},
                                                       {QStringLiteral("USE_YN"), state}});
          State st;
          if (qryTemp.next())
            st.sumOfLines = !qryTemp.value(0).isNull() && qryTemp.value(0).toLongLong() == qryTemp.value(1).toLongLong();
          states.insert(state, st);
        }
        qryTemp.close();
        qryTemp.run(QString::fromLatin1(kLineAmountSql), key(r));
        const QVariant stored = qryTemp.next() ? qryTemp.value(0) : QVariant();
        const QVariant shown = Amount(rgrGrid->cell(r, kSaleAmt));
        if (stored.isNull() != shown.isNull() || (!shown.isNull() && stored.toLongLong() != shown.toLongLong())) {
          states[state].saleChanged = true;
          states[state].lastChangedSale = shown;
        }
      }
      // Every line by its whole key.
      for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        QVariantMap line = key(r);
        line.insert(QStringLiteral("SALE_AMT"), Amount(rgrGrid->cell(r, kSaleAmt)));
        line.insert(QStringLiteral("IPGUM_AMT"), Amount(rgrGrid->cell(r, kIpgumAmt)));
        line.insert(QStringLiteral("CHANGE_FEE"), Amount(rgrGrid->cell(r, kChangeFee)));
        line.insert(QStringLiteral("U_EMP_NO"), LoginEmpNo);
        line.insert(QStringLiteral("U_DATE"), now);
        line.insert(QStringLiteral("U_IP"), LocalIP);
        qryTemp.close();
        qryTemp.run(QString::fromLatin1(kLineSql), line);
        zelu::db::RequireRowsAffected(qryTemp);
      }
      // A master whose lines' sale amounts changed: the sum of its lines where it was their
      // sum, else the amount the changed lines now repeat. Otherwise it stays as it was.
      const QString acceptNo = rgrGrid->rowCount() > 0 ? rgrGrid->cell(0, kAcceptNo) : QString();
      for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (!it->saleChanged) continue;
        QVariant amount = it->lastChangedSale;
        const QVariantMap stateKey{{QStringLiteral("SEASON_YEAR"), year},
                                   {QStringLiteral("ACCEPT_NO"), acceptNo},
                                   {QStringLiteral("USE_YN"), it.key()}};
        if (it->sumOfLines) {
          qryTemp.close();
          qryTemp.run(QString::fromLatin1(kStateSql), stateKey);
          amount = qryTemp.next() ? qryTemp.value(1) : QVariant();
        }
        QVariantMap master = stateKey;
        master.insert(QStringLiteral("SALE_AMT"), amount.isNull() ? QVariant(QMetaType(QMetaType::LongLong))
                                                                  : QVariant::fromValue(amount.toLongLong()));
        master.insert(QStringLiteral("U_EMP_NO"), LoginEmpNo);
        master.insert(QStringLiteral("U_DATE"), now);
        master.insert(QStringLiteral("U_IP"), LocalIP);
        qryTemp.close();
        qryTemp.run(QString::fromLatin1(kMasterSql), master);
      }
      qryTemp.close();
      tx.commit();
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
