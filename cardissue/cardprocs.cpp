#include "cardissue/cardprocs.h"

#include "cardissue/seasoncardrow.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/readrules.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/receptionstate.h"

using zelu::db::DbConnection;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcContract;
using zelu::db::ProcParams;

namespace {

// The card's number as the printer read it (BB020MS.RF_NUMBER, the 10 characters the printer's
// result gives) and the holder it is recorded for (BB020MS.MEMBER_NO); both required.
const zelu::db::ParamRule kRfNumberParam{.name = "ARF_NUMBER", .label = "RF 카드번호", .kind = ParamKind::Code,
                                         .length = 10, .required = true, .meaning = Meaning::Code,
                                         .why = "the RF number the card printer read from the card the clerk put in: "
                                                "10 characters (check)"};
const QString kRfNumberLength = QStringLiteral("RF 카드번호는 10자리입니다.");

// The card the printer encoded has a 10-character RF number.
QString RfNumberRefusal(const ProcParams& params) {
  return params.value(QStringLiteral("ARF_NUMBER")).trimmed().size() == 10 ? QString() : kRfNumberLength;
}
const zelu::db::ContractCheck kRfNumberCheck{
    .name = "an RF number of 10 characters",
    .badClass = zelu::db::badclass::kWrongDigits,
    .refusal = [](DbConnection&, const ProcParams& p) { return RfNumberRefusal(p); },
    .breaking = [](DbConnection&, ProcParams& p) { p.setValue(QStringLiteral("ARF_NUMBER"), QStringLiteral("123456789")); }};

// The persons a staff or visitor card is recorded for, by holder (the 8-character number
// followed by "00"), as the staff-card screen lists them: employees not of stay code "02",
// part-timers employed, contractors while the contract runs (on :TODAY), facility free-use and
// staffing-firm cards, and attendance holders by their number. NAME is the name the list shows.
QString StaffCardHoldersSql() {
  return QStringLiteral(
             "SELECT ORD, NAME FROM ("
             " SELECT 1 AS ORD, E.EMP_NO AS STAFF_NO, CASE WHEN LENGTH(E.EMP_K_NAME) = 4 THEN E.EMP_K_NAME ELSE "
             "SUBSTR(E.EMP_K_NAME, 1, 1) || ' ' || SUBSTR(E.EMP_K_NAME, 2, 1) || ' ' || SUBSTR(E.EMP_K_NAME, 3, 1) END AS NAME"
             " FROM QA010MS E WHERE E.EMP_STAY_CODE <> '02'"
             " UNION ALL SELECT 2, L.LAB_NO, SUBSTR(L.LAB_K_NAME, 1, 1) || ' ' || SUBSTR(L.LAB_K_NAME, 2, 1) || ' ' || "
             "SUBSTR(L.LAB_K_NAME, 3, 1) FROM QG010MS L WHERE L.LAB_BGN_DATE IS NOT NULL AND L.LAB_END_DATE IS NULL"
             " UNION ALL SELECT 3, A.MPCM_NO, A.MPCM_K_NAME FROM QI120MS A"
             " WHERE A.MPCM_NO LIKE '13%' OR A.MPCM_NO LIKE '81%' OR (A.MPCM_NO LIKE '17%' AND %1)"
             " UNION ALL SELECT 4, H.LAB_NO, H.LAB_K_NAME FROM QG310MS H"
             ") P WHERE P.STAFF_NO = :STAFF_NO ORDER BY ORD")
      .arg(zelu::db::RunningContract(QStringLiteral("A"), QStringLiteral(":TODAY")));
}

// The names the staff-card list shows for the holder, in the kinds' order; none when the holder
// is not an 8-character number followed by "00" of a person who may hold a card.
QStringList StaffCardHolderNames(DbConnection& db, const QString& holder) {
  if (holder.size() != 10 || !holder.endsWith(QLatin1String("00")) || holder.left(8).trimmed().size() != 8) return {};
  zelu::db::SqlQuery q(db);
  q.run(StaffCardHoldersSql(), {{QStringLiteral("STAFF_NO"), holder.left(8)},
                                {QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"))}});
  QStringList names;
  while (q.next()) names << q.str(1);
  return names;
}

const QString kNoHolder = QStringLiteral("카드 소지자가 없습니다. 카드를 발급할 수 있는 소지자 번호가 아닙니다.");

const QString kNoHolderNumber = QStringLiteral("카드 소지자 번호가 없습니다.");

// A holder of no number (the "00" suffix alone: a card printed with nothing prepared) names
// nobody, and so does a number of no person who may hold a card.
QString StaffHolderRefusal(DbConnection& db, const ProcParams& params) {
  const QString holder = params.value(QStringLiteral("AMEMBER_NO")).trimmed();
  if (holder.endsWith(QLatin1String("00")) && holder.chopped(2).trimmed().isEmpty()) return kNoHolderNumber;
  return StaffCardHolderNames(db, holder).isEmpty() ? kNoHolder : QString();
}

// The attendance holder: a row of the attendance table with that MEMBER_NO.
QString AttendanceHolderRefusal(DbConnection& db, const ProcParams& params) {
  const QString holder = params.value(QStringLiteral("AMEMBER_NO")).trimmed();
  if (holder.isEmpty()) return kNoHolder;
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM QG310MS WHERE MEMBER_NO = :MEMBER_NO"),
        {{QStringLiteral("MEMBER_NO"), holder}});
  return q.next() && q.int64(QStringLiteral("CNT")) > 0 ? QString() : kNoHolder;
}

zelu::db::ContractCheck HolderCheck(const char* name, QString (*refusal)(DbConnection&, const ProcParams&)) {
  return {.name = QString::fromUtf8(name),
          .badClass = zelu::db::badclass::kNoMasterRow,
          .refusal = refusal,
          .breaking = [](DbConnection&, ProcParams& p) { p.setValue(QStringLiteral("AMEMBER_NO"), QStringLiteral("9999999900")); }};
}

// The rule with the screen where the clerk decides it.
zelu::db::ParamRule withField(zelu::db::ParamRule rule, const QString& screen) {
  rule.field = screen + QStringLiteral(" BRGrid_R");
  return rule;
}

// A printed ticket's card, by the ticket's number (SEASON_TICKET_NO, ten characters).
ProcContract TicketCardContract(const QString& needs, const QString& screen) {
  return {{{.name = "ATICKET_NO", .label = "시즌권번호", .kind = ParamKind::Code, .length = 10, .required = true,
            .meaning = Meaning::Key, .why = "the ticket of the row the clerk prints; one with no live row is refused",
            .field = screen + QStringLiteral(" BRGrid_R")},
           withField(kRfNumberParam, screen), zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
          needs,
          {kRfNumberCheck}};
}
// The season ticket's card names the reception it was printed for (ASEASON_YEAR, AACCEPT_NO)
// and the card the desk was shown the ticket holding (RARF_NUMBER, empty for none).
ProcContract SeasonCardContract(const QString& needs) {
  ProcContract contract = TicketCardContract(needs, QStringLiteral("KGS197"));
  const QString reception = QStringLiteral("the reception of the row the card screen showed; one no longer the ticket's "
                                           "live holder is refused, none given: not compared");
  contract.params.append({.name = "ASEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4,
                          .meaning = Meaning::Key, .why = reception});
  contract.params.append({.name = "AACCEPT_NO", .label = "접수번호", .kind = ParamKind::Code, .length = 10,
                          .meaning = Meaning::Key, .why = reception});
  contract.params.append({.name = "RARF_NUMBER", .label = "조회한 RF 카드번호", .kind = ParamKind::Code, .length = 20,
                          .meaning = Meaning::Code,
                          .why = "the card the screen showed the reception holding; a reception holding another is refused"});
  return contract;
}

// The holder of a staff, visitor, barcode or attendance card: the row the clerk prints.
zelu::db::ParamRule HolderParam(const QString& screen, const char* why) {
  return {.name = "AMEMBER_NO", .label = "카드 소지자 번호", .kind = ParamKind::Code, .length = 20, .required = true,
          .meaning = Meaning::Key, .why = QString::fromUtf8(why), .field = screen + QStringLiteral(" BRGrid_R")};
}

// A staff or visitor card's holder is the person's number followed by "00".
const ProcContract kStaffCard{
    {HolderParam(QStringLiteral("KGS207"),
                 "the person of the row the clerk prints: an 8-character number followed by \"00\" of a person the "
                 "staff-card list shows (check)"),
     withField(kRfNumberParam, QStringLiteral("KGS207")), zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the holder names a person who may hold a card; the registry row numbered under the registry's lock",
    {kRfNumberCheck, HolderCheck("the holder names a person who may hold a card", StaffHolderRefusal)}};
// The barcode card names its holder in REMARKS, as the list shows the person's name.
const ProcContract kBarcodeCard{
    {HolderParam(QStringLiteral("KGS207"),
                 "the person of the row the clerk prints: an 8-character number followed by \"00\" of a person the "
                 "staff-card list shows (check)"),
     withField(kRfNumberParam, QStringLiteral("KGS207")),
     {.name = "AMEMBER_NAME", .label = "이름", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
      .why = "not the clerk's: the holder's name as the staff-card list shows it, read by the writer from the "
             "holder's stored row; a name sent that is none of the holder's is ignored"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the holder names a person who may hold a card; the registry row numbered under the registry's lock",
    {kRfNumberCheck, HolderCheck("the holder names a person who may hold a card", StaffHolderRefusal)}};
// The attendance card's holder is an attendance holder's MEMBER_NO.
const ProcContract kAttendanceCard{
    {HolderParam(QStringLiteral("KGS208"),
                 "the attendance holder of the row the clerk prints: the MEMBER_NO of an attendance table row (check)"),
     withField(kRfNumberParam, QStringLiteral("KGS208")), zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "the holder names an attendance holder; the registry row numbered under the registry's lock",
    {kRfNumberCheck, HolderCheck("the holder names an attendance holder", AttendanceHolderRefusal)}};

// A new registry row for the holder: valid ("Y"), issued today, numbered after the holder's
// rows so far, REASON "카드발급". The holder's other valid cards stay valid: a staff member may
// carry a card of each kind at once. The table lock keeps two workstations from taking the
// same number for one holder.
void AddCardRow(DbConnection& db, const ProcParams& params, const QString& memberNo, const QString& remarks) {
  db.dialect().lockForNumbering(db, QStringLiteral("BB020MS"));
  zelu::db::SqlQuery count(db);
  count.run(QStringLiteral("SELECT COUNT(*) AS CNT FROM BB020MS WHERE MEMBER_NO = :MEMBER_NO"),
            {{QStringLiteral("MEMBER_NO"), memberNo}});
  const qint64 seqNo = count.next() ? count.int64(QStringLiteral("CNT")) : 0;
  zelu::db::SqlQuery insert(db);
  insert.run(QStringLiteral(R"(
    INSERT INTO BB020MS (RF_NUMBER, MEMBER_NO, SEQ_NO, ISSUE_DATE, USE_YN, REASON, REMARKS, I_EMP_NO, I_DATE, I_IP)
    VALUES (:RF_NUMBER, :MEMBER_NO, :SEQ_NO, :TODAY, 'Y', '카드발급', :REMARKS, :EMP_NO, :NOW, :IP))"),
             {{QStringLiteral("RF_NUMBER"), params.value(QStringLiteral("ARF_NUMBER"))},
              {QStringLiteral("MEMBER_NO"), memberNo},
              {QStringLiteral("SEQ_NO"), seqNo + 1},
              {QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"))},
              {QStringLiteral("REMARKS"), remarks},
              {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
              {QStringLiteral("NOW"), zelu::AppClock::now()},
              {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))}});
}

// A card without RF number or holder is refused rather than recorded half, and so is an RF
// number not of 10 characters. The login recorded is the session's, whatever the call names.
bool Refuse(ProcParams& params, const QString& holderParam) {
  const zelu::db::ProcAudit login =
      zelu::db::StampedLogin({params.value(QStringLiteral("AU_EMP_NO")), params.value(QStringLiteral("AU_IP"))});
  params.setValue(QStringLiteral("AU_EMP_NO"), login.empNo);
  params.setValue(QStringLiteral("AU_IP"), login.ip);
  params.setValue(QStringLiteral("ARF_NUMBER"), params.value(QStringLiteral("ARF_NUMBER")).trimmed());
  if (params.value(QStringLiteral("ARF_NUMBER")).isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("RF 카드번호가 없습니다."));
    return true;
  }
  if (params.value(holderParam).trimmed().isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), kNoHolderNumber);
    return true;
  }
  if (const QString refusal = RfNumberRefusal(params); !refusal.isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), refusal);
    return true;
  }
  return false;
}

// As Refuse, and a holder its check does not find.
bool RefuseHolder(DbConnection& db, ProcParams& params, QString (*holderRefusal)(DbConnection&, const ProcParams&)) {
  if (Refuse(params, QStringLiteral("AMEMBER_NO"))) return true;
  if (const QString refusal = holderRefusal(db, params); !refusal.isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), refusal);
    return true;
  }
  return false;
}

// Why a season ticket's card may not be printed: the reception holding the ticket (its row in
// use or suspended) must be live with live payments. Empty when it may, and when no reception
// holds the ticket (the update below then refuses). A card printed for a named reception needs
// that reception to be the ticket's live holder still, holding the card it was shown with: a
// reception suspended, cancelled or replaced by a transfer since, or a card another desk gave
// meanwhile, is refused as changed (the new card would end that desk's card).
QString CardPrintRefusal(DbConnection& db, const ProcParams& params, const QString& ticketNo) {
  if (const QString acceptNo = params.value(QStringLiteral("AACCEPT_NO")).trimmed(); !acceptNo.isEmpty()) {
    cardissue::StoredSeasonCard stored;
    const bool found = cardissue::ReadSeasonCard(db, params.value(QStringLiteral("ASEASON_YEAR")), acceptNo, &stored);
    cardissue::SeasonCardValues shown = stored.values;
    shown.ticketNo = ticketNo;
    shown.seasonYear = params.value(QStringLiteral("ASEASON_YEAR"));
    shown.acceptNo = acceptNo;
    if (params.contains(QStringLiteral("RARF_NUMBER"))) shown.rfNumber = params.value(QStringLiteral("RARF_NUMBER")).trimmed();
    if (const QString changed = cardissue::SeasonCardChangedSinceShown(db, shown, {}, found ? &stored : nullptr);
        !changed.isEmpty())
      return changed;
  }
  zelu::db::SqlQuery q(db);
  q.run(QStringLiteral("SELECT DISTINCT SEASON_YEAR, ACCEPT_NO FROM KG220MS "
                       "WHERE SEASON_TICKET_NO = :TICKET_NO AND USE_YN IN ('Y', 'L') ORDER BY SEASON_YEAR, ACCEPT_NO"),
        {{QStringLiteral("TICKET_NO"), ticketNo}});
  QList<QPair<QString, QString>> receptions;
  while (q.next()) receptions.append({q.str(0), q.str(1)});
  q.close();
  for (const auto& [seasonYear, acceptNo] : receptions) {
    const QString refusal = receptionstate::Check(db, receptionstate::Operation::CardPrint, seasonYear, acceptNo);
    if (!refusal.isEmpty()) return refusal;
  }
  return {};
}

// A ticket's card: the ticket's live row in its table (SEASON_TICKET_NO, USE_YN "Y") gets
// RF_NUMBER, PRINT_DATE today and PRINT_YN "Y"; the registry gets a row for the ticket number
// and the ticket's earlier valid cards end ("N", "카드재발급").
// Without a live row, or for a season ticket whose reception is not live with live payments,
// it refuses through AERROR_MSG before anything is written. table is one
// of the two ticket tables named by the callers below, never input.
void RecordTicketCard(DbConnection& db, ProcParams& params, const QString& table) {
  if (Refuse(params, QStringLiteral("ATICKET_NO"))) return;
  const QString ticketNo = params.value(QStringLiteral("ATICKET_NO"));
  if (table == QLatin1String("KG220MS")) {
    zelu::db::LockInOrder(db, cardissue::SeasonCardLocks(ticketNo));
    if (const QString refusal = CardPrintRefusal(db, params, ticketNo); !refusal.isEmpty()) {
      params.setValue(QStringLiteral("AERROR_MSG"), refusal);
      return;
    }
  }
  zelu::db::SqlQuery update(db);
  update.run(QStringLiteral(R"(
    UPDATE %1 SET RF_NUMBER = :RF_NUMBER, PRINT_DATE = :TODAY, PRINT_YN = 'Y',
                  U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE SEASON_TICKET_NO = :TICKET_NO AND USE_YN = 'Y')").arg(table),
             {{QStringLiteral("RF_NUMBER"), params.value(QStringLiteral("ARF_NUMBER"))},
              {QStringLiteral("TODAY"), zelu::AppClock::today().toString(QStringLiteral("yyyyMMdd"))},
              {QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
              {QStringLiteral("NOW"), zelu::AppClock::now()},
              {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
              {QStringLiteral("TICKET_NO"), ticketNo}});
  if (update.numRowsAffected() <= 0) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("시즌권번호 %1 의 접수 자료가 없습니다.").arg(ticketNo));
    return;
  }
  // One ticket, one valid card: the new card ends the ticket's earlier ones in the same
  // transaction, so a card reported lost or kept back opens no gate.
  zelu::db::SqlQuery end(db);
  end.run(QStringLiteral(R"(
    UPDATE BB020MS SET USE_YN = 'N', REASON = '카드재발급', U_EMP_NO = :EMP_NO, U_DATE = :NOW, U_IP = :IP
     WHERE MEMBER_NO = :TICKET_NO AND USE_YN = 'Y' AND RF_NUMBER <> :RF_NUMBER)"),
          {{QStringLiteral("EMP_NO"), params.value(QStringLiteral("AU_EMP_NO"))},
           {QStringLiteral("NOW"), zelu::AppClock::now()},
           {QStringLiteral("IP"), params.value(QStringLiteral("AU_IP"))},
           {QStringLiteral("TICKET_NO"), ticketNo},
           {QStringLiteral("RF_NUMBER"), params.value(QStringLiteral("ARF_NUMBER"))}});
  AddCardRow(db, params, ticketNo, {});
}

}  // namespace

// Season-ticket card. Inputs ATICKET_NO, ARF_NUMBER, AU_EMP_NO, AU_IP, and from the card screen
// ASEASON_YEAR, AACCEPT_NO and RARF_NUMBER (see CardPrintRefusal): the ticket's reception row in
// KG220MS and a registry row.
void PR_KGS196_01(DbConnection& db, ProcParams& params) { RecordTicketCard(db, params, QStringLiteral("KG220MS")); }

// Long-term staff-ticket card. Inputs ATICKET_NO, ARF_NUMBER, AU_EMP_NO, AU_IP: the ticket's
// row in KG320MS and a registry row.
void PR_KGS296_01(DbConnection& db, ProcParams& params) { RecordTicketCard(db, params, QStringLiteral("KG320MS")); }

// Staff and visitor card. Inputs AMEMBER_NO (staff number + "00"), ARF_NUMBER, AU_EMP_NO,
// AU_IP: a registry row for the holder, a person the staff-card list shows.
void PR_KGS206_01(DbConnection& db, ProcParams& params) {
  if (RefuseHolder(db, params, StaffHolderRefusal)) return;
  AddCardRow(db, params, params.value(QStringLiteral("AMEMBER_NO")).trimmed(), {});
}

// Barcode card. Inputs ARF_NUMBER, AMEMBER_NO, AMEMBER_NAME, AU_EMP_NO, AU_IP: a registry row
// for the holder with the holder's name in REMARKS: the name sent when it is one the list shows
// for the holder (a number may be listed under two kinds), else the first of them.
void PR_KGS207_01(DbConnection& db, ProcParams& params) {
  if (RefuseHolder(db, params, StaffHolderRefusal)) return;
  const QString holder = params.value(QStringLiteral("AMEMBER_NO")).trimmed();
  const QStringList names = StaffCardHolderNames(db, holder);
  const QString sent = params.value(QStringLiteral("AMEMBER_NAME")).trimmed();
  QString name = names.value(0);
  for (const QString& listed : names)
    if (listed.trimmed() == sent) name = listed;
  AddCardRow(db, params, holder, name);
}

// Attendance card. Inputs AMEMBER_NO (the holder's MEMBER_NO), ARF_NUMBER, AU_EMP_NO, AU_IP:
// a registry row for the holder, an attendance holder.
void PR_KGS208_01(DbConnection& db, ProcParams& params) {
  if (RefuseHolder(db, params, AttendanceHolderRefusal)) return;
  AddCardRow(db, params, params.value(QStringLiteral("AMEMBER_NO")).trimmed(), {});
}

void RegisterCardProcedures() {
  using zelu::db::ProcRegistry;
  ProcRegistry::add(QStringLiteral("PR_KGS196_01"),
                    SeasonCardContract(QStringLiteral("the ticket has a live reception row, live with live payments; "
                                                      "when AACCEPT_NO is given, that reception is the ticket's live "
                                                      "holder, unchanged since shown, still holding card RARF_NUMBER")),
                    PR_KGS196_01,
                    [](const ProcParams& p) { return cardissue::SeasonCardLocks(p.value(QStringLiteral("ATICKET_NO"))); });
  ProcRegistry::add(QStringLiteral("PR_KGS296_01"),
                    TicketCardContract(QStringLiteral("the staff ticket has a live row"), QStringLiteral("KGS296")),
                    PR_KGS296_01);
  ProcRegistry::add(QStringLiteral("PR_KGS206_01"), kStaffCard, PR_KGS206_01);
  ProcRegistry::add(QStringLiteral("PR_KGS207_01"), kBarcodeCard, PR_KGS207_01);
  ProcRegistry::add(QStringLiteral("PR_KGS208_01"), kAttendanceCard, PR_KGS208_01);
  ProcRegistry::add(QStringLiteral("PR_KGI300_01"), kKGI300_01, PR_KGI300_01);
  ProcRegistry::add(QStringLiteral("PR_KGI402_01"), kKGI402_01, PR_KGI402_01);
}
