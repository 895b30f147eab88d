/*
 * Finds one staff member by number or name, and prepares the card list of one person or of a whole
 * kind. Each kind has a constant set of SQL texts over its own staff table: SqlOf picks the set,
 * WithRunningContract puts in the contract condition, and the two public functions bind the
 * values. Both close and reuse the caller's query object. LookUpStaff runs it and closes it again,
 * while PrepareStaffCardList leaves it bound for the caller to run.
 */
#include "cardissue/staffcards.h"

#include "platform/db/readrules.h"
#include "platform/db/sqlquery.h"

namespace {

// The SQL texts of one kind. The three lists yield the same seven columns in the same order, so a
// caller can read them by position whatever the kind; a column added to one list has to be added
// to the others.
struct KindSql {
  const char* lookup;  // %1: the match on number or name
  const char* byNumberOrName;
  const char* byName;
  const char* list;
};

// The name shown in the list: the first three characters of the Korean name, each but the
// third followed by a blank.
#define DISPLAY_NAME(col) \
  "substr(" col ", 1, 1) || ' ' || substr(" col ", 2, 1) || ' ' || substr(" col ", 3, 1)"

// The person's cards by the first 8 characters of the holder number: the largest issue date
// and RF number of the cards in :USE_YN, and the count of every card.
#define CARDS_JOIN(number)                                                                       \
  " LEFT JOIN (SELECT substr(MEMBER_NO, 1, 8) AS STAFF_NO, COUNT(*) AS CARD_CNT,"                \
  "                   MAX(CASE WHEN USE_YN = :USE_YN THEN ISSUE_DATE END) AS ISSUE_DATE,"        \
  "                   MAX(CASE WHEN USE_YN = :USE_YN THEN RF_NUMBER END) AS RF_NUMBER"           \
  "              FROM BB020MS GROUP BY substr(MEMBER_NO, 1, 8)) K ON K.STAFF_NO = " number

// The joined cards are already grouped to one row per person, so the join does not multiply list
// rows, and a person without a card stays listed with count 0. The lookup tests EMP_RET_DATE but
// the list tests EMP_STAY_CODE, so a person can appear in one and not the other; a NULL
// EMP_STAY_CODE fails the list's test too.
const KindSql kEmployee{
    "SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_FIRST_NAME IS NOT NULL AND %1 "
    "ORDER BY EMP_STAY_CODE, EMP_NO LIMIT 1",
    "(EMP_NO = :TEXT OR EMP_K_NAME = :TEXT)", "EMP_K_NAME = :TEXT",
    "SELECT D.AFF_DEPT_NAME, C.DETAIL_NAME, E.EMP_NO, " DISPLAY_NAME("E.EMP_K_NAME") ", K.ISSUE_DATE, "
    "COALESCE(K.CARD_CNT, 0), K.RF_NUMBER FROM QA010MS E"
    " LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE"
    " LEFT JOIN ZX010MS C ON C.HEAD = 'Q005' AND C.DETAIL = E.EMP_POS_CODE" CARDS_JOIN("E.EMP_NO")
    " WHERE E.EMP_STAY_CODE <> '02' AND (E.EMP_NO = :NO OR CAST(:NO AS VARCHAR(8)) IS NULL)"
    " ORDER BY E.EMP_AFF_DEPT_CODE, E.EMP_NO"};

// The list also asks for LAB_BGN_DATE and one of two DEPT_CODE values, which the lookup does not,
// so a person found by name may have no list row.
const KindSql kPartTimer{
    "SELECT LAB_NO, LAB_K_NAME FROM QG010MS WHERE LAB_END_DATE IS NULL AND LAB_FIRST_NAME IS NOT NULL AND %1 "
    "ORDER BY WORK_AREA, LAB_NO LIMIT 1",
    "(LAB_NO = :TEXT OR LAB_K_NAME = :TEXT)", "LAB_K_NAME = :TEXT",
    "SELECT (SELECT L.WORK_AREA FROM QA160MS D WHERE D.AFF_DEPT_CODE = L.WORK_AREA), C.DETAIL_NAME, L.LAB_NO, "
    DISPLAY_NAME("L.LAB_K_NAME") ", K.ISSUE_DATE, COALESCE(K.CARD_CNT, 0), K.RF_NUMBER FROM QG010MS L"
    " LEFT JOIN ZX010MS C ON C.HEAD = 'Q051' AND C.DETAIL = L.LAB_CLAS" CARDS_JOIN("L.LAB_NO")
    " WHERE L.LAB_BGN_DATE IS NOT NULL AND L.LAB_END_DATE IS NULL AND L.DEPT_CODE IN ('0058', '0059')"
    " AND L.LAB_FIRST_NAME IS NOT NULL AND (L.LAB_NO = :NO OR CAST(:NO AS VARCHAR(8)) IS NULL)"
    " ORDER BY L.WORK_AREA, L.LAB_NO"};

// The lookup reads the table under its full name and the list under the alias M, so the qualifier
// given to WithRunningContract must match the text it fills.
const KindSql kContractor{
    "SELECT MPCM_NO, MPCM_K_NAME FROM QI120MS WHERE MPCM_REM IS NOT NULL AND MPCM_FIRST_NAME IS NOT NULL AND %1 "
    "AND %RUNNING% "
    "ORDER BY MPCM_AFF_DEPT_CODE, MPCM_NO LIMIT 1",
    "(MPCM_NO = :TEXT OR MPCM_K_NAME = :TEXT)", "MPCM_K_NAME = :TEXT",
    "SELECT D.AFF_DEPT_NAME, '본사', M.MPCM_NO, " DISPLAY_NAME("M.MPCM_K_NAME") ", K.ISSUE_DATE, "
    "COALESCE(K.CARD_CNT, 0), K.RF_NUMBER FROM QI120MS M"
    " LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = M.MPCM_AFF_DEPT_CODE" CARDS_JOIN("M.MPCM_NO")
    " WHERE %RUNNING% AND (M.MPCM_NO = :NO OR CAST(:NO AS VARCHAR(8)) IS NULL)"
    " ORDER BY M.MPCM_AFF_DEPT_CODE, M.MPCM_NO"};

#undef DISPLAY_NAME
#undef CARDS_JOIN

const KindSql& SqlOf(StaffKind kind) {
  switch (kind) {
    case StaffKind::PartTimer: return kPartTimer;
    case StaffKind::Contractor: return kContractor;
    default: return kEmployee;
  }
}

// A contractor is found and listed only while the contract runs (on :TODAY).
QString WithRunningContract(const char* sql, const QString& contractor) {
  // A text without the %RUNNING% mark comes back unchanged, so callers need not test the kind
  // first. The texts hold Korean literals, hence fromUtf8.
  return QString::fromUtf8(sql).replace(QStringLiteral("%RUNNING%"),
                                        zelu::db::RunningContract(contractor, QStringLiteral(":TODAY")));
}

}  // namespace

bool LookUpStaff(zelu::db::SqlQuery& query, StaffKind kind, const QString& text, QString* number, QString* name,
                 const QString& today) {
  const KindSql& sql = SqlOf(kind);
  query.close();
  // Only one of two fixed conditions is put into the SQL; the searched text itself is bound as
  // :TEXT, so quotes in it cannot change the statement.
  query.prepare(WithRunningContract(sql.lookup, QStringLiteral("QI120MS"))
                    .arg(QString::fromUtf8(text.size() == 8 ? sql.byNumberOrName : sql.byName)));
  query.bind(QStringLiteral("TEXT"), text);
  // Only the contractor texts contain :TODAY once filled in.
  if (kind == StaffKind::Contractor) query.bind(QStringLiteral("TODAY"), today);
  // If this throws, *number and *name keep their old values; when nobody matches, both are set
  // empty.
  query.execOrThrow();
  const bool found = query.next();
  *number = found ? query.str(0) : QString();
  *name = found ? query.str(1) : QString();
  query.close();
  return found;
}

void PrepareStaffCardList(zelu::db::SqlQuery& query, StaffKind kind, const QString& number, const QString& useFlag,
                          const QString& today) {
  query.close();
  query.prepare(WithRunningContract(SqlOf(kind).list, QStringLiteral("M")));
  // With :NO NULL the second half of the list's number condition holds for every row, so one
  // statement serves both a single person and the whole kind.
  query.bind(QStringLiteral("NO"), number);
  query.bind(QStringLiteral("USE_YN"), useFlag);
  if (kind == StaffKind::Contractor) query.bind(QStringLiteral("TODAY"), today);
}
