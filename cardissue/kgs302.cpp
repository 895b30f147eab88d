/*
 * Counts season-ticket passes per day and card in the gate system's database, past the form's
 * usual connection. A search opens that database, binds the period and the card number to the gate
 * layer's statement by position and loads the result into cdsQuery. Failures are thrown as
 * DbError. The search panel object handles filling empty fields and moving on Enter, after the
 * base class has had the event.
 */
#include "cardissue/kgs302.h"

#include <QSqlQuery>

#include "platform/db/dberror.h"
#include "platform/db/gatedb.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/inipaths.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {

struct Kgs302Column {
  const char* field;
  const char* title;
  int width;
};
// The columns in the order of the gate layer's statement.
constexpr Kgs302Column kKgs302Columns[] = {
    {"CARDTYPE", "구 분", 90}, {"GUBUN", "권종", 110}, {"SERIALNO", "SeriaNo", 110},
    {"PASS_DAY", "시간", 90},  {"PASS_CNT", "이용횟수", 70},
};

// A date field's day start, or null when it holds no date (an empty to-date finds nothing).
QVariant dayStart(TwMaskEdit* date, int addDays, const zelu::db::gate::GateDatabase& gate) {
  // 20240131 with addDays 1 gives 2024-02-01 00:00, so the last day of the period is covered to
  // its end.
  const QDate day = QDate::fromString(date->Text(), QStringLiteral("yyyyMMdd"));
  return gate.passTimeValue(day.isValid() ? QDateTime(day.addDays(addDays), QTime(0, 0)) : QDateTime());
}

}  // namespace

TfrmKGS302::TfrmKGS302(QWidget* parent) : TfrmZZS020(parent), panSearchFields(this) {
  setObjectName(QStringLiteral("frmKGS302"));
  setWindowTitle(QStringLiteral("시즌권(RFID) 사용 실적 현황"));
  bbtPrint->hide();
  bbtPreview->hide();
  bbtExcel->hide();
  // Hiding a button doesn't switch off its shortcut, so the keys are cleared too.
  for (QAction* key : {popHotkeyPrint, popHotkeyPreview, popHotkeyExcel}) key->setShortcut(QKeySequence());
  for (const Kgs302Column& c : kKgs302Columns) rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
  // Index 4 is PASS_CNT in the array above and must follow it when columns move.
  rgrGrid->column(4).setType(DataType::Long);
  for (QWidget* edit : std::initializer_list<QWidget*>{panSearchFields.medFromDate, panSearchFields.medToDate,
                                                       panSearchFields.edtRfNumber})
    BindEdit(edit);
  panSearchFields.medFromDate->setText(GetTodayText());
}

// Defined here because the header only forward-declares GateDatabase, and unique_ptr needs the
// complete type to delete it.
TfrmKGS302::~TfrmKGS302() = default;

void TfrmKGS302::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  panSearchFields.FillEmpty(sender);
}

void TfrmKGS302::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  panSearchFields.MoveOnEnter(sender, key, bbtSearch);
}

void TfrmKGS302::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  // Settings are read at the first search only; later searches reuse the object but call open()
  // again.
  if (!gateDb_)
    gateDb_ = std::make_unique<zelu::db::gate::GateDatabase>(
        zelu::db::gate::GateDbSettings::read(ProgramIniPath(), AppPath + QStringLiteral("data/")));
  QString error;
  if (!gateDb_->open(&error)) throw zelu::db::DbError(error);
  QSqlQuery query(gateDb_->database());
  query.setForwardOnly(true);
  if (!query.prepare(gateDb_->passCountSql())) throw zelu::db::DbError(gateDb_->unreadableMessage());
  const QString card = panSearchFields.edtRfNumber->text().trimmed();
  const QVariant cardValue = card.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(card);
  // Positional values must keep the statement's order: from, to, then the card twice, since one
  // bound value fills one placeholder. An empty card field is bound as a null string.
  query.addBindValue(dayStart(panSearchFields.medFromDate, 0, *gateDb_));
  query.addBindValue(dayStart(panSearchFields.medToDate, 1, *gateDb_));
  query.addBindValue(cardValue);
  query.addBindValue(cardValue);
  if (!query.exec()) throw zelu::db::DbError(gateDb_->unreadableMessage());
  cdsQuery.open(query);
  if (cdsQuery.isEmpty()) ShowNoRowsFound(*this);
}
