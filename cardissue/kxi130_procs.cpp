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

// The ranking row an entry is for, as the gate system and the receptions hold it: gate use of the
// entry's kind (GUBUN) and ticket kind under its key, the card's RF number for a season ticket
// ("시즌권"), the member number for any other kind. A season-ticket card's member number is that
// of a reception carrying the card (none when no reception does): one sent empty is read, a live
// reception's first; a member's entry has no card (a single blank). Empty when the row is there;
// `entry` then gets the RF number and member number the entry takes.
struct EntryKey {
  QString rfNumber;
  QString memberNo;
};
QString RankingRowRefusal(DbConnection& db, const ProcParams& p, EntryKey* entry) {
  const bool season = p.value(QStringLiteral("AGUBUN")) == QStringLiteral("시즌권");
  const QString key = p.value(season ? QStringLiteral("ARF_NUMBER") : QStringLiteral("AMEMBER_NO")).trimmed();
  if (key.isEmpty())
    return season ? QStringLiteral("블랙리스트의 RF 번호가 없습니다.") : QStringLiteral("블랙리스트의 회원번호가 없습니다.");
  zelu::db::SqlQuery q(db);
  q.run(zelu::db::gate::gateSql(db, QStringLiteral("SELECT COUNT(*) AS CNT FROM RFGATE.GATEUSE WHERE GUBUN = :GUBUN "
                                                   "AND COALESCE(TICKET_KIND, '') = COALESCE(:TICKET_KIND, '') AND %1 = :KEY")
                                        .arg(season ? QStringLiteral("RF_NUMBER") : QStringLiteral("MEMBER_NO"))),
        {{QStringLiteral("GUBUN"), p.value(QStringLiteral("AGUBUN"))},
         {QStringLiteral("TICKET_KIND"), p.value(QStringLiteral("ATICKET_KIND"))},
         {QStringLiteral("KEY"), key}});
  if (!q.next() || q.int64(QStringLiteral("CNT")) == 0)
    return QStringLiteral("게이트 이용 내역에 없는 %1입니다. 다시 조회하십시오.")
        .arg(season ? QStringLiteral("RF 번호") : QStringLiteral("회원번호"));
  q.close();
  if (!season) {
    *entry = {QStringLiteral(" "), key};
    return {};
  }
  q.run(QStringLiteral("SELECT COALESCE(MEMBER_NO, '') AS MEMBER_NO FROM KG220MS WHERE RF_NUMBER = :RF_NUMBER "
                       "ORDER BY CASE WHEN USE_YN = 'Y' THEN 0 ELSE 1 END, SEASON_YEAR DESC, ACCEPT_NO"),
        {{QStringLiteral("RF_NUMBER"), key}});
  QStringList members;
  while (q.next()) members << q.str(0).trimmed();
  if (members.isEmpty()) members << QString();
  const QString sent = p.value(QStringLiteral("AMEMBER_NO")).trimmed();
  if (!sent.isEmpty() && !members.contains(sent))
    return QStringLiteral("블랙리스트의 회원번호가 카드의 접수 자료와 다릅니다. 다시 조회하십시오.");
  *entry = {key, sent.isEmpty() ? members.first() : sent};
  return {};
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
  EntryKey entry;
  if (const QString refusal = RankingRowRefusal(db, p, &entry); !refusal.isEmpty()) throw zelu::db::ProcRefusal(refusal);
  // The session's login, whatever the call names.
  const zelu::db::ProcAudit login =
      zelu::db::StampedLogin({p.value(QStringLiteral("AU_EMP_NO")), p.value(QStringLiteral("AU_IP"))});
  const QVariantMap values{
      {QStringLiteral("GUBUN"), p.value(QStringLiteral("AGUBUN"))},
      {QStringLiteral("TICKET_KIND"), p.value(QStringLiteral("ATICKET_KIND"))},
      {QStringLiteral("RF_NUMBER"), entry.rfNumber},
      {QStringLiteral("MEMBER_NO"), entry.memberNo},
      {QStringLiteral("BLACK_YN"), p.value(QStringLiteral("ABLACK_YN"))},
      {QStringLiteral("SEARCH_YN"), p.value(QStringLiteral("ASEARCH_YN"))},
      {QStringLiteral("GATE_USE_YN"), p.value(QStringLiteral("AGATE_USE_YN"))},
      {QStringLiteral("REMARKS"), p.value(QStringLiteral("AREMARKS"))},
      {QStringLiteral("EMP_NO"), login.empNo},
      {QStringLiteral("NOW"), zelu::AppClock::now()},
      {QStringLiteral("IP"), login.ip},
  };
  const QString keyCondition = season ? QStringLiteral("RF_NUMBER = :RF_NUMBER AND GUBUN = '시즌권'")
                                      : QStringLiteral("MEMBER_NO = :MEMBER_NO AND GUBUN <> '시즌권'");
  // One entry per key: the table lock keeps two desks from adding the same new entry at once.
  if (db.backend() == zelu::db::Backend::Postgres)
    zelu::db::SqlQuery(db).run(
        zelu::db::gate::gateSql(db, QStringLiteral("LOCK TABLE RFGATE.BLACKLIST IN SHARE ROW EXCLUSIVE MODE")));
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
const QString kRankingRowWhy =
    QStringLiteral("the ranking row the clerk chose: gate use of that kind and ticket kind under the entry's key is "
                   "required (check)");
const zelu::db::ProcContract kJXI130_01{
    {{.name = "AGUBUN", .label = "구분", .kind = zelu::db::ParamKind::Text, .length = 20, .required = true,
      .meaning = zelu::db::Meaning::Key,
      .why = kRankingRowWhy + QStringLiteral("; \"시즌권\" keys the entry by RF number, any other by member number"),
      .field = "KXI130 rgrGrid"},
     {.name = "ARF_NUMBER", .label = "RF 번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = kRankingRowWhy + QStringLiteral("; the season-ticket entry's key; a member's entry stores a single blank "
                                             "whatever is sent")},
     {.name = "AMEMBER_NO", .label = "회원번호", .kind = zelu::db::ParamKind::Code, .length = 20, .meaning = zelu::db::Meaning::Key,
      .why = kRankingRowWhy + QStringLiteral("; the member entry's key; a season-ticket card's is that of a reception "
                                             "carrying the card, read when none is sent, another refused"),
      .field = "KXI130 rgrGrid"},
     {.name = "ATICKET_KIND", .label = "권종", .kind = zelu::db::ParamKind::Text, .length = 40, .meaning = zelu::db::Meaning::Key,
      .why = kRankingRowWhy + QStringLiteral("; the ticket kind as the gate system wrote it"), .field = "KXI130 rgrGrid"},
     {.name = "ABLACK_YN", .label = "블랙리스트관리", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"Y", "N"},
      .field = "KXI130 cmbBlackYN"},
     {.name = "ASEARCH_YN", .label = "조회여부", .kind = zelu::db::ParamKind::Code, .required = true, .values = {"Y", "N"},
      .field = "KXI130 cmbSearchYN"},
     {.name = "AGATE_USE_YN", .label = "GATE 이용여부", .kind = zelu::db::ParamKind::Code, .required = true,
      .values = {"Y", "N"}, .field = "KXI130 cmbGateUseYN"},
     {.name = "AREMARKS", .label = "비고", .kind = zelu::db::ParamKind::Text, .length = 200, .meaning = zelu::db::Meaning::FreeText,
      .why = "the clerk's remark on the entry", .field = "KXI130 edtRemarks"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the entry names a ranking row (gate use of its kind, ticket kind and key); the entry, when the caller read it, "
    "still shows what was read",
    {{.name = "the entry names a ranking row",
      .badClass = zelu::db::badclass::kNoMasterRow,
      .refusal = [](DbConnection& db, const ProcParams& p) {
        EntryKey entry;
        return RankingRowRefusal(db, p, &entry);
      },
      .breaking = [](DbConnection&, ProcParams& p) {
        p.setValue(QStringLiteral("ARF_NUMBER"), QStringLiteral("NOCARD0000"));
        p.setValue(QStringLiteral("AMEMBER_NO"), QStringLiteral("NOMEMBER00"));
      }}}};

}  // namespace

void RegisterBlacklistProcedure() {
  zelu::db::ProcRegistry::add(QStringLiteral("PR_JXI130_01"), kJXI130_01, PR_JXI130_01);
}
