#pragma once
// What the resort holds, as the property test keeps it beside the database: the bills the desk
// took money for (cash and card approvals), per reception where its money came from (its own
// bill, a web application, a transfer's chain of receptions, or nothing for a free one), how it
// ended, and the days the daily closing has closed. The checks compare it, and the database's
// own rows with each other.
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/connection.h"

namespace deskprop {

// The season of the clock, and the previous one, whose receptions the desk sold in their own
// season (on kEarlierSeasonDay) and now only cancels or changes.
inline const QString kSeason = QStringLiteral("2026");
inline const QString kEarlierSeason = QStringLiteral("2025");
inline const QString kEarlierSeasonDay = QStringLiteral("20251220");
inline const QString kFirstDay = QStringLiteral("20261214");

// One card approval taken at the card network.
struct Approval {
  QString date, no;
  qint64 amount = 0;
};

// A bill of the desk (sale date and bill number): what was taken for it and not handed back.
struct HeldBill {
  qint64 cash = 0;
  QList<Approval> cards;
  QList<Approval> terminals;  // taken on the stand-alone terminal: only the terminal voids them
  qint64 terminalMoney() const {
    qint64 money = 0;
    for (const Approval& a : terminals) money += a.amount;
    return money;
  }
};

// How a reception came to be and what its money is.
enum class Origin {
  Desk,      // paid at the desk under its own bill
  Free,      // registered without payment
  Web,       // received from a paid web application
  Transfer,  // the new reception of a transfer, paid under its own bill (difference and fee)
  Change,    // the new reception of a change, without money
};

struct HeldReception {
  QString season, acceptNo;
  Origin origin = Origin::Desk;
  QString bill;            // "date/number" of its own bill; empty without one
  QString webNo;           // the web application it was received from
  QString replaced;        // key of the reception a transfer or change replaced
  bool freeRequested = false;  // registered by "무료등록"
  QString cancelCode;      // the change code that cancelled it (30, 50, 60, 70); its refund is paid outside the desk
  bool feeCancelled = false;      // cancelled against a fee on an earlier season's screen
  bool cancelledSameDay = false;  // the same-day cancel or the change screens' deposit cancel reported it done
  // A cancel the network stopped part way: what it cancelled stays cancelled and the clerk
  // cancels the rest with the next press; meanwhile the ticket is not paid in full.
  bool cancelPending = false;
  bool oldTicketKept = false;     // a transfer that left the replaced ticket in use: no fee
  QString transferKind;           // the change kind of a transfer or change
  int birthYear = 0;              // the holder's birth year the registration typed; 0 not drawn
  // A transfer's or change's chain: the money its receptions must hold, without the transfers'
  // fees: what the chain held before, or the price of the new codes when that is higher (a
  // cheaper ticket gives nothing back).
  qint64 chainExpected = 0;
  // Cancelled by code 30 or 50, which leave the card valid: the desk ends it by code 75.
  bool cardAwaitsEnd = false;
  // Its reversing payment rows ("pay code/sequence") before its cancellation code ran: what a
  // cancel the network stopped part way gave back, on which that code takes no fee.
  QSet<QString> reversedBefore;
  QString key() const { return season + '/' + acceptNo; }
};

struct DeskModel {
  QMap<QString, HeldReception> receptions;  // by "season/number"
  QMap<QString, HeldBill> bills;            // by "date/number"
  QMap<QString, qint64> webApplications;    // number -> amount paid on the web site
  // RF cards ended for good (code 75, a cancellation that ends the card, a card printed in
  // their place): never valid again, nor held by a suspension that could bring them back.
  QSet<QString> endedCards;
  // The issue flag (PRINT_YN) each reception's current row showed after the last step.
  QMap<QString, QString> printShown;
  // The earlier ledger's deposits, by number.
  QStringList deposits;
};

// Every row of the tables a desk operation writes, one text per row, sorted.
QStringList Snapshot(zelu::db::DbConnection& db);

// The days with a closing row (KE010MS).
QSet<QString> ClosedDays(zelu::db::DbConnection& db);

// How many rows carry each day in the columns the day rules cover: "TABLE.COLUMN=value" ->
// rows. Posting columns (the day money and its rows are booked on) and every other day column
// are read apart: a closed day may gain no posting row, and no day column a non-day.
struct DayCounts {
  QMap<QString, qint64> posting;  // by posting column and day
  QMap<QString, qint64> anyDay;   // by every day column and value
};
DayCounts CountDays(zelu::db::DbConnection& db);

// Invariant 7: rows the step booked on, or moved off, a day closed before it (a posting column's
// count of that day changed), values of a day column that are no calendar day it wrote, and
// posting rows it dated after the business date.
QStringList DayViolations(const DayCounts& before, const DayCounts& after, const QSet<QString>& closedBefore,
                          const QString& businessDate);

// Invariants 1 to 5, 9 and 11 over every bill, reception, application, card and deposit; each
// broken one as "invariant N: what: detail". Empty when all hold. Keeps the issue flags it saw
// in model.printShown for the next step's check. liveAtNetwork gives the money of a bill still
// held at the card network.
QStringList Violations(zelu::db::DbConnection& db, DeskModel& model,
                       const std::function<qint64(const HeldBill&)>& liveAtNetwork);

// The money the chain of receptions up to r holds, without its transfers' fees, and whether it
// has a price at all (a free reception's chain has none). billLive gives a bill's live payments.
qint64 ChainMoney(const DeskModel& model, const HeldReception& r, const std::function<qint64(const QString&)>& billLive,
                  bool* priced = nullptr);
// A transfer's fee by its rule: 40,000, none when the replaced ticket stays in use (a reissue
// always pays it).
qint64 TransferFee(const HeldReception& r);

// The reception's reversing payment rows (KG210MS "N") as "pay code/sequence".
QSet<QString> ReversedPayments(zelu::db::DbConnection& db, const QString& season, const QString& acceptNo);

// The RF cards of a ticket that a card-ending step ends: the valid one and one a suspension
// holds.
QStringList CardsInUse(zelu::db::DbConnection& db, const QString& ticketNo);

}  // namespace deskprop
