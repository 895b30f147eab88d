#include "cardissue/cardprocs.h"

#include "cardissue/seasoncardrow.h"
#include "platform/core/appclock.h"
#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "platform/db/sqlquery.h"
#include "seasonticket/reception/receptionstate.h"

using zelu::db::DbConnection;
using zelu::db::Meaning;
using zelu::db::ParamKind;
using zelu::db::ProcContract;
using zelu::db::ProcParams;

namespace {

// The card's number as the printer read it (BB020MS.RF_NUMBER) and the holder it is recorded
// for (BB020MS.MEMBER_NO); both required.
const zelu::db::ParamRule kRfNumberParam{.name = "ARF_NUMBER", .label = "RF 카드번호", .kind = ParamKind::Code,
                                    .length = 20, .required = true, .meaning = Meaning::Code,
                                    .why = "the RF number the card printer read from the card"};
const zelu::db::ParamRule kHolder{.name = "AMEMBER_NO", .label = "카드 소지자 번호", .kind = ParamKind::Code,
                                  .length = 20, .required = true, .meaning = Meaning::Key,
                                  .why = "the holder the screen chose; the new registry row's sequence is numbered by the writer"};

// A printed ticket's card, by the ticket's number (SEASON_TICKET_NO, ten characters).
ProcContract TicketCardContract(const QString& needs) {
  return {{{.name = "ATICKET_NO", .label = "시즌권번호", .kind = ParamKind::Code, .length = 10, .required = true,
            .meaning = Meaning::Key, .why = "the ticket the card is printed for; one with no live row is refused"},
           kRfNumberParam, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
          needs};
}
// The season ticket's card names the reception it was printed for (ASEASON_YEAR, AACCEPT_NO)
// and the card the desk was shown the ticket holding (RARF_NUMBER, empty for none).
ProcContract SeasonCardContract(const QString& needs) {
  ProcContract contract = TicketCardContract(needs);
  const QString reception = QStringLiteral("the reception the card screen showed; one no longer the ticket's live holder is refused");
  contract.params.append({.name = "ASEASON_YEAR", .label = "시즌년도", .kind = ParamKind::Code, .length = 4,
                          .meaning = Meaning::Key, .why = reception});
  contract.params.append({.name = "AACCEPT_NO", .label = "접수번호", .kind = ParamKind::Code, .length = 10,
                          .meaning = Meaning::Key, .why = reception});
  contract.params.append({.name = "RARF_NUMBER", .label = "조회한 RF 카드번호", .kind = ParamKind::Code, .length = 20,
                          .meaning = Meaning::Code,
                          .why = "the card the screen showed the reception holding; a reception holding another is refused"});
  return contract;
}

// A card of a holder without a ticket: staff, visitor, barcode or attendance card.
const ProcContract kHolderCard{{kHolder, kRfNumberParam, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                               "none beyond its parameters; the registry row numbered under the registry's lock"};
// A staff or visitor card's holder is the person's number followed by "00".
const ProcContract kStaffCard{{kHolder, kRfNumberParam, zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
                              "the holder is a person's number followed by \"00\" (the suffix alone names nobody); "
                              "the registry row numbered under the registry's lock"};
// The barcode card names its holder in REMARKS.
const ProcContract kBarcodeCard{
    {kHolder, kRfNumberParam,
     {.name = "AMEMBER_NAME", .label = "이름", .kind = ParamKind::Text, .length = 200, .meaning = Meaning::FreeText,
      .why = "the barcode card holder's name as typed (no staff record names the holder)"},
     zelu::db::kAuditEmpNo, zelu::db::kAuditIp},
    "none beyond its parameters; the registry row numbered under the registry's lock"};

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

// A card without RF number or holder is refused rather than recorded half.
bool Refuse(ProcParams& params, const QString& holderParam) {
  if (params.value(QStringLiteral("ARF_NUMBER")).trimmed().isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("RF 카드번호가 없습니다."));
    return true;
  }
  if (params.value(holderParam).trimmed().isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("카드 소지자 번호가 없습니다."));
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
// AU_IP: a registry row for the holder.
void PR_KGS206_01(DbConnection& db, ProcParams& params) {
  if (Refuse(params, QStringLiteral("AMEMBER_NO"))) return;
  // A card printed with nothing prepared reads no number: its holder would be "00" alone.
  if (const QString holder = params.value(QStringLiteral("AMEMBER_NO")).trimmed();
      holder.endsWith(QLatin1String("00")) && holder.chopped(2).trimmed().isEmpty()) {
    params.setValue(QStringLiteral("AERROR_MSG"), QStringLiteral("카드 소지자 번호가 없습니다."));
    return;
  }
  AddCardRow(db, params, params.value(QStringLiteral("AMEMBER_NO")), {});
}

// Barcode card. Inputs ARF_NUMBER, AMEMBER_NO, AMEMBER_NAME, AU_EMP_NO, AU_IP: a registry row
// for the holder with the name in REMARKS (the holder has no staff record to name it).
void PR_KGS207_01(DbConnection& db, ProcParams& params) {
  if (Refuse(params, QStringLiteral("AMEMBER_NO"))) return;
  AddCardRow(db, params, params.value(QStringLiteral("AMEMBER_NO")), params.value(QStringLiteral("AMEMBER_NAME")));
}

// Attendance card. Inputs AMEMBER_NO (the holder's MEMBER_NO), ARF_NUMBER, AU_EMP_NO, AU_IP:
// a registry row for the holder.
void PR_KGS208_01(DbConnection& db, ProcParams& params) {
  if (Refuse(params, QStringLiteral("AMEMBER_NO"))) return;
  AddCardRow(db, params, params.value(QStringLiteral("AMEMBER_NO")), {});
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
                    TicketCardContract(QStringLiteral("the staff ticket has a live row")), PR_KGS296_01);
  ProcRegistry::add(QStringLiteral("PR_KGS206_01"), kStaffCard, PR_KGS206_01);
  ProcRegistry::add(QStringLiteral("PR_KGS207_01"), kBarcodeCard, PR_KGS207_01);
  ProcRegistry::add(QStringLiteral("PR_KGS208_01"), kHolderCard, PR_KGS208_01);
  ProcRegistry::add(QStringLiteral("PR_KGI300_01"), kKGI300_01, PR_KGI300_01);
  ProcRegistry::add(QStringLiteral("PR_KGI402_01"), kKGI402_01, PR_KGI402_01);
}
