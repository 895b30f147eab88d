/*
 * Books a change of the change screen: the replaced reception is closed and a new one written
 * under new numbers, without taking money. SaveChange runs the steps in one transaction: it checks
 * the contract, takes the locks, completes the input from stored data, takes the numbers, then
 * writes the sale lines and the ticket. The later steps work on that completed input, not on what
 * the caller sent. Most rules shared with the transfer come from transferbooking, and this code
 * adds what differs. RegisterChangeWriter offers the same save to callers that pass named
 * parameters.
 */
#include "seasonticket/changes/changesave.h"

#include <QMap>

#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/posting/salesposting.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/changesql.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/reception.h"
#include "seasonticket/reception/ticketcards.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace changesave {

namespace {
// The member and zip code the clerk takes from the lookups for the new holder.
struct LookupPick {
  // The name must equal a rule name of the contract, the component is the screen field quoted in
  // that rule, and the check is the text of its contract check.
  const char* name;
  const char* component;
  const char* check;
};
constexpr LookupPick kLookupPicks[] = {{"MEMBER_NO", "edt_ChangeMemNo", "member picked names a member"},
                                       {"ZIP_CODE", "edt_ChangeZipCode", "zip code picked names a row of the zip list"}};

// Keyed by rule name. These texts only replace a rule's explanation; the values themselves are
// worked out while saving.
const QMap<QString, QString> kDerived = {
    {QStringLiteral("DAESO_GUBUN"),
     QStringLiteral("adult or child, derived by the writer from the age of the new holder's identification; "
                    "a new holder without the identification's 7 characters is refused")},
    {QStringLiteral("SEX"), QStringLiteral("the sex digit (1 to 4) of the new holder's identification, read by the writer")},
    {QStringLiteral("AGE"), QStringLiteral("the new holder's age, derived by the writer from the identification "
                                           "(the replaced holder's stored age while it is the replaced holder's)")},
    {QStringLiteral("D_NAME"),
     QStringLiteral("the new holder's club job, read by the writer from the club members' list by name and "
                    "identification")}};

// Starts from the replacement rules shared with the transfer, for kinds "40" and "50", and adjusts
// them by name. A name in the tables above that matches no rule has no effect.
QList<zelu::db::ParamRule> changeRules() {
  QList<zelu::db::ParamRule> rules = transferbooking::ReplacementRules({"40", "50"}, "KGI260");
  for (zelu::db::ParamRule& rule : rules) {
    // What the writer reads or derives for the new holder, whatever is sent.
    if (const auto derived = kDerived.find(rule.name); derived != kDerived.end()) rule.why = derived.value();
    // A rule that already names a field is left alone, so the component and the added text apply
    // only where the shared rules gave none.
    for (const LookupPick& pick : kLookupPicks)
      if (rule.name == QLatin1String(pick.name) && rule.field.isEmpty()) {
        rule.field = QStringLiteral("KGI260 ") + QLatin1String(pick.component);
        rule.why += QStringLiteral("; one other than the replaced reception's names a row");
      }
  }
  // A change takes no money: the difference never negative (the screen stops a cheaper kind).
  rules.append({.name = "SEASON_TICKET_AMT", .label = "판매금액", .kind = zelu::db::ParamKind::Amount,
                .accepts = zelu::db::kTypedNumber, .meaning = zelu::db::Meaning::Amount,
                .why = "the price difference: 0 for a member change, else the new price less "
                       "the replaced reception's stored one, never negative; another is refused"});
  return rules;
}

// Built from the same table as the rules, so a new lookup pick gets its rule text and its check
// from one entry.
QList<zelu::db::ContractCheck> changeChecks() {
  QList<zelu::db::ContractCheck> checks;
  for (const LookupPick& pick : kLookupPicks) checks.append(transferbooking::LookupPickCheck(pick.name, pick.check));
  return checks;
}

// Built at start-up from the tables above, which must stay defined before it: objects of one
// source file are initialized in the order they are written.
const zelu::db::ProcContract kSaveChangeContract{
    .params = changeRules(),
    .needs = "the replaced reception live with its payments, shown whole and unchanged since it was read; "
             "the change date an open sale day",
    .checks = changeChecks()};
}  // namespace

// The replaced reception is tested first, so that a refused change takes no reception or ticket
// number.
TransferNumbers TakeChangeNumbers(DbConnection& db, const TransferInput& in) {
  transferbooking::RequireReplaceable(db, in);
  const auto taken = seasonticket::TakeReceptionNumbers(db, in.seasonYear, in.memGubun, in.changeDate);
  TransferNumbers n;
  n.acceptNo = taken.acceptNo;
  n.ticketNo = taken.ticketNo;
  return n;
}

// Finds the sale line whose ticket number, payment key and internet flag the new lines take over.
// With several live lines the lowest payment code, then the lowest sequence, decides; with none,
// the result keeps its defaults.
ServingLine ReadServingLine(DbConnection& db, const TransferInput& in) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT SEASON_TICKET_NO, PAY_CODE, PAY_SEQ, INTERNET_YN FROM KG210MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND SALE_YN = 'Y' "
                       "ORDER BY PAY_CODE, PAY_SEQ"),
        {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
         {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(in.acceptNo)}});
  ServingLine line;
  if (q.next()) {
    line.ticketNo = q.str(QStringLiteral("SEASON_TICKET_NO"));
    line.payCode = q.str(QStringLiteral("PAY_CODE"));
    line.paySeq = static_cast<int>(q.int64(QStringLiteral("PAY_SEQ")));
    line.internetYn = q.str(QStringLiteral("INTERNET_YN"));
  }
  return line;
}

// Writes two lines that share amounts, holder and payment key: a reversal under the replaced
// reception's number and a fresh line under the new one. The serving line is read first, before
// the reversal is written and the old lines are closed.
void SaveChangeSaleLines(DbConnection& db, const TransferInput& in, const TransferNumbers& n) {
  const ServingLine serving = ReadServingLine(db, in);
  seasonpos::SeasonPayment line;
  line.seasonYear = in.seasonYear;
  line.payCode = serving.payCode;
  line.paySeq = serving.paySeq;
  line.unitAmt = in.changeUnitAmt;
  line.saleAmt = in.saleAmt1;
  line.paidAmt = 0;  // no money is taken
  line.acceptDate = in.changeDate;
  line.memberNo = in.changeMemNo;
  line.memberName = in.changeMemName;
  line.applicantName = in.changeAppName;
  line.remarks = in.remarks;
  line.orgAcceptNo = in.orgAcceptNo;

  // Copied from the shared line, so both entries carry the same amounts. The "T" and the cancel
  // date mark this one as the reversal.
  seasonpos::SeasonPayment reversal = line;
  reversal.acceptNo = changecode::PaddedAcceptNo(in.acceptNo);
  reversal.saleYn = QStringLiteral("T");
  reversal.seasonTicketNo = serving.ticketNo;
  reversal.cancelDate = in.changeDate;
  reversal.internetYn = serving.internetYn;
  seasonpos::WriteSeasonPayment(db, reversal);

  // Taken from the shared line and not from the reversal, which would bring along its "T", its
  // cancel date and the old internet flag.
  seasonpos::SeasonPayment fresh = line;
  fresh.acceptNo = n.acceptNo;
  fresh.seasonTicketNo = n.ticketNo;
  seasonpos::WriteSeasonPayment(db, fresh);

  transferbooking::CloseReplacedSaleLines(db, in);
}

void SaveChangeTicket(DbConnection& db, const TransferInput& in, const TransferNumbers& n) {
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT INTERNET_YN FROM KG220MS "
                       "WHERE SEASON_YEAR = :SEASON_YEAR AND ACCEPT_NO = :ACCEPT_NO AND USE_YN = 'Y'"),
        {{QStringLiteral("SEASON_YEAR"), in.seasonYear},
         {QStringLiteral("ACCEPT_NO"), changecode::PaddedAcceptNo(in.acceptNo)}});
  // A copy, because two fields differ from the input: a change issues a new ticket whatever the
  // input says about keeping the old one, and the internet flag comes from the replaced reception.
  TransferInput row = in;
  row.keepOldTicket = false;
  // Without a live reception the flag is passed on empty.
  row.newInternetYn = q.next() ? q.str(QStringLiteral("INTERNET_YN")) : QString();
  transferbooking::SaveNewHolderTicket(db, row, n, transferbooking::Booking::Change);
  // The replaced ticket is no longer live, so its card stops now; the new ticket waits for its
  // own card in the card printing list.
  ticketcards::EndTicketCards(db, in.ticketNo, in.applyName);
}

// The steps depend on their order: the contract is checked on the input as given, the locks come
// before the stored data is read, and the numbers must exist before the sale lines and the ticket
// that carry them.
TransferNumbers SaveChange(DbConnection& db, const TransferInput& given) {
  zelu::db::DbTransaction tx(db);
  zelu::db::RequireContract(db, kSaveChangeContract,
                            transferbooking::ReplacementParams(given, kSaveChangeContract.params));
  zelu::db::LockInOrder(db, transferbooking::ReplacementLocks(given.seasonYear, given.acceptNo));
  // Read from the inside out: the stored origin is added first, then the stored facts, and last
  // the menu price, which therefore sees both.
  const TransferInput in = transferbooking::WithMenuPrice(
      db,
      transferbooking::WithStoredFacts(db, transferbooking::WithStoredOrigin(db, given),
                                       transferbooking::Booking::Change),
      transferbooking::Booking::Change);
  const TransferNumbers n = TakeChangeNumbers(db, in);
  SaveChangeSaleLines(db, in, n);
  SaveChangeTicket(db, in, n);
  // Nothing is committed before this point, so an exception in an earlier step leaves the sale
  // lines and the ticket uncommitted together.
  tx.commit();
  return n;
}

void RegisterChangeWriter() {
  // The first function rebuilds the input from the parameters with the same contract rules and
  // drops the numbers SaveChange returns. The second names the locks from the season and reception
  // number, the same pair SaveChange locks by.
  zelu::db::WriterRegistry::add(QStringLiteral("changesave::SaveChange"), kSaveChangeContract,
                                [](DbConnection& db, zelu::db::ProcParams& params) {
                                  SaveChange(db, transferbooking::ReplacementFromParams(db, params,
                                                                                        kSaveChangeContract.params));
                                },
                                [](const zelu::db::ProcParams& p) {
                                  return transferbooking::ReplacementLocks(p.value(QStringLiteral("SEASON_YEAR")),
                                                                           p.value(QStringLiteral("ACCEPT_NO")));
                                });
}

}  // namespace changesave
