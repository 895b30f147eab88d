#include "cardissue/kxi130.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dialect.h"
#include "platform/db/gate.h"
#include "platform/db/proccontract.h"
#include "platform/db/rowcheck.h"
#include "platform/db/storedproc.h"
#include "platform/db/sqlquery.h"

using zelu::db::DbConnection;
using zelu::db::ProcParams;

namespace {

// The entry's columns the save writes that the lists show, and how they show an entry that is
// not there.
constexpr const char* kShown[][2] = {{"BLACK_YN", "N"}, {"SEARCH_YN", "Y"}, {"GATE_USE_YN", "Y"}, {"REMARKS", ""}};

// With the values the caller read of the entry ("RA" + column), refused (kChangedSinceRead)
// unless the entry still shows them; an entry not there shows as the lists show it, so one
// another desk added, changed or removed since is refused and one still missing is added.
void RequireEntryAsRead(DbConnection& db, const ProcParams& p, const QString& keyCondition, const QVariantMap& values) {
  if (!p.contains(zelu::db::ReadParam(QStringLiteral("ABLACK_YN")))) return;
  zelu::db::SqlQuery q(db);
  const QString table = zelu::db::gate::gateSql(db, QStringLiteral("RFGATE.BLACKLIST"));
  q.run(QStringLiteral("SELECT BLACK_YN, SEARCH_YN, GATE_USE_YN, REMARKS FROM %1 WHERE %2%3")
            .arg(table, keyCondition, db.dialect().lockClause(db, table)),
        values);
  const bool there = q.next();
  for (int i = 0; i < 4; ++i) {
    QVariant shown = there ? q.value(i) : QVariant();
    if (zelu::db::SameStoredValue(shown, QString()) && *kShown[i][1]) shown = QString::fromLatin1(kShown[i][1]);
    if (!zelu::db::SameStoredValue(shown, p.value(zelu::db::ReadParam(QLatin1Char('A') + QString::fromLatin1(kShown[i][0])))))
      throw zelu::db::ProcRefusal(zelu::db::kChangedSinceRead);
  }
}

// PR_JXI130_01, the gate system's blacklist save. Inputs: AGUBUN, ARF_NUMBER, AMEMBER_NO,
// ATICKET_KIND, ABLACK_YN, ASEARCH_YN, AGATE_USE_YN, AREMARKS, AU_EMP_NO, AU_IP.
// One RFGATE.BLACKLIST entry per key: a season-ticket card (AGUBUN "시즌권") by its
// RF_NUMBER, any other user by MEMBER_NO among the entries of other kinds. An existing entry
// gets every parameter and the U_ columns; a new one every parameter and both audit column
// sets. A missing key or a failing statement raises (DbError); nothing is refused quietly. A
// caller that passed the values it read (RequireEntryAsRead) writes only an entry that still
// shows them.
void PR_JXI130_01(DbConnection& db, ProcParams& p) {
  const bool season = p.value(QStringLiteral("AGUBUN")) == QStringLiteral("시즌권");
  const QString key = p.value(season ? QStringLiteral("ARF_NUMBER") : QStringLiteral("AMEMBER_NO"));
  if (key.trimmed().isEmpty())
    throw zelu::db::DbError(season ? QStringLiteral("블랙리스트의 RF 번호가 없습니다.") : QStringLiteral("블랙리스트의 회원번호가 없습니다."));
  const QVariantMap values{
      {QStringLiteral("GUBUN"), p.value(QStringLiteral("AGUBUN"))},
      {QStringLiteral("TICKET_KIND"), p.value(QStringLiteral("ATICKET_KIND"))},
      {QStringLiteral("RF_NUMBER"), p.value(QStringLiteral("ARF_NUMBER"))},
      {QStringLiteral("MEMBER_NO"), p.value(QStringLiteral("AMEMBER_NO"))},
      {QStringLiteral("BLACK_YN"), p.value(QStringLiteral("ABLACK_YN"))},
      {QStringLiteral("SEARCH_YN"), p.value(QStringLiteral("ASEARCH_YN"))},
      {QStringLiteral("GATE_USE_YN"), p.value(QStringLiteral("AGATE_USE_YN"))},
      {QStringLiteral("REMARKS"), p.value(QStringLiteral("AREMARKS"))},
      {QStringLiteral("EMP_NO"), p.value(QStringLiteral("AU_EMP_NO"))},
      {QStringLiteral("NOW"), zelu::AppClock::now()},
      {QStringLiteral("IP"), p.value(QStringLiteral("AU_IP"))},
  };
  const QString keyCondition = season ? QStringLiteral("RF_NUMBER = :RF_NUMBER AND GUBUN = '시즌권'")
                                      : QStringLiteral("MEMBER_NO = :MEMBER_NO AND GUBUN <> '시즌권'");
  RequireEntryAsRead(db, p, keyCondition, values);
  zelu::db::SqlQuery update(db);
  update.run(zelu::db::gate::gateSql(db, QStringLiteral(R"(
    UPDATE RFGATE.BLACKLIST
       SET GUBUN = :GUBUN, TICKET_KIND = :TICKET_KIND, RF_NUMBER = :RF_NUMBER, MEMBER_NO = :MEMBER_NO,
           BLACK_YN = :BLACK_YN, SEARCH_YN = :SEARCH_YN, GATE_USE_YN = :GATE_USE_YN, REMARKS = :REMARKS,
           U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE %1)").arg(keyCondition)), values);
  if (update.numRowsAffected() > 0) return;
  zelu::db::SqlQuery insert(db);
  insert.run(zelu::db::gate::gateSql(db, QStringLiteral(R"(
    INSERT INTO RFGATE.BLACKLIST (GUBUN, TICKET_KIND, RF_NUMBER, MEMBER_NO, BLACK_YN, SEARCH_YN, GATE_USE_YN, REMARKS,
                                  I_EMP_NO, I_DATE, I_IP, U_EMP_NO, U_DATE, U_IP)
    VALUES (:GUBUN, :TICKET_KIND, :RF_NUMBER, :MEMBER_NO, :BLACK_YN, :SEARCH_YN, :GATE_USE_YN, :REMARKS,
            :EMP_NO, :NOW, :IP, :EMP_NO, :NOW, :IP))")), values);
}

// The entry's flags are "Y" or "N"; the key is the card's RF number for a season-ticket card,
// the member number for any other user (the procedure requires the one its kind needs).
const zelu::db::ProcContract kJXI130_01{
    {{.name = "AGUBUN", .label = "구분", .kind = zelu::db::ParamKind::Text, .length = 20, .required = true,
      .meaning = zelu::db::Meaning::Key,
      .why = "the gate-use row's kind the clerk chose: \"시즌권\" keys the entry by RF number, any other by member number"},
     {.name = "ARF_NUMBER", .label = "RF 번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = "the card of the gate-use row the clerk chose: the season-ticket entry's key (none given is refused)"},
     {.name = "AMEMBER_NO", .label = "회원번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = "the member of the gate-use row the clerk chose: the other entries' key (none given is refused)"},
     {.name = "ATICKET_KIND", .label = "권종", .kind = zelu::db::ParamKind::Text, .length = 40, .meaning = zelu::db::Meaning::FreeText,
      .why = "the ticket kind the gate-use row shows, copied onto the entry as the gate system wrote it"},
     {.name = "ABLACK_YN", .label = "블랙리스트관리", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"Y", "N"}},
     {.name = "ASEARCH_YN", .label = "조회여부", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"Y", "N"}},
     {.name = "AGATE_USE_YN", .label = "GATE 이용여부", .kind = zelu::db::ParamKind::Code, .required = true,
      .values = {"Y", "N"}},
     {.name = "AREMARKS", .label = "비고", .kind = zelu::db::ParamKind::Text, .length = 200, .meaning = zelu::db::Meaning::FreeText,
      .why = "the clerk's remark on the entry"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the entry, when the caller read it, still shows what was read"};

}  // namespace

void RegisterBlacklistProcedure() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_JXI130_01"), kJXI130_01, PR_JXI130_01);
}
