#pragma once
// What the resort holds, as the property test keeps it beside the database: per reception the
// money taken and not given back, the price of its codes, and whether its bill is the desk's
// or a web application's. The checks compare it, and the database's own rows with each other.
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "tests/payment/cardsim.h"

namespace deskprop {

inline const QString kSeason = QStringLiteral("2026");
inline const QString kToday = QStringLiteral("20261214");

// One card approval taken at the card network.
struct Approval {
  QString date, no;
  qint64 amount = 0;
};

struct HeldReception {
  QString acceptNo;
  QString billDate;        // sale date of its point-of-sale bill; empty: no desk bill (web, free)
  QString webNo;           // the web application it was received from
  qint64 price = 0;        // the price of its codes (the application's amount for a web one)
  bool free = false;       // registered without payment
  qint64 cash = 0;         // cash taken at the desk and not handed back
  QList<Approval> cards;   // approvals taken at the network for it
  bool refundedByCode = false;  // cancelled by a change code: the refund is paid outside the desk
  bool cancelledSameDay = false;  // the same-day cancel reported it done
  // Cancelled by code 30 or 50, which leave the card valid: the desk ends it by code 75.
  bool cardAwaitsEnd = false;
};

struct DeskModel {
  QMap<QString, HeldReception> receptions;  // by reception number
  QMap<QString, qint64> webApplications;    // number -> amount paid on the web site
  // RF cards ended for good (code 75, a cancellation that ends the card, a card printed in
  // their place): never valid again, nor held by a suspension that could bring them back.
  QSet<QString> endedCards;
  // The issue flag (PRINT_YN) each reception's current row showed after the last step.
  QMap<QString, QString> printShown;
};

// Every row of the tables a desk operation writes, one text per row, sorted.
QStringList Snapshot(zelu::db::DbConnection& db);

// The card-reader cancel requests the simulator got, read as they come (the simulator keeps
// every request of the run, so each look reads only the new ones).
class NetworkLog {
 public:
  const QStringList& cancelled(const zelu::test::CardSim& sim);

 private:
  QStringList cancelled_;
  qsizetype seen_ = 0;
};

// The money of the reception still held at the network: its approvals not cancelled there.
qint64 LiveAtNetwork(const HeldReception& r, const QStringList& cancelled);

// The RF cards of a ticket that a card-ending step ends: the valid one and one a suspension
// holds.
QStringList CardsInUse(zelu::db::DbConnection& db, const QString& ticketNo);

// Invariants 1 to 5 over every reception and application; each broken one as
// "invariant N: reception/what: detail". Empty when all hold. Keeps the issue flags it saw in
// model.printShown for the next step's check.
QStringList Violations(zelu::db::DbConnection& db, DeskModel& model, const QStringList& cancelledAtNetwork);

}  // namespace deskprop
