#pragma once
// Which reception an operation acts on, and what it found there: the states an operation
// accepts, the state of every reception as stored, and the counters of what the steps met.
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "tests/seasonticket/property/deskmodel.h"

namespace deskprop {

enum class OpKind;
enum class Event;
struct Op;
struct Reach;

// A reception as stored: the state of its current row ("Y", "L", "T"; "C" with only cancelled
// and reversing rows), whether it has reversing rows, and whether a suspension holds its card.
struct ReceptionState {
  QString state;
  bool reversing = false;
  bool heldCard = false;
  bool validCard = false;  // its ticket has a valid card
  bool cancelUnfinished = false;  // live with cancelled or reversing payment rows: a cancel stopped part way
};
QMap<QString, ReceptionState> ReadStates(zelu::db::DbConnection& db);

// What an operation acts on: the reception states it accepts, and which receptions it can
// reach at all (the change screens show the clock's season only, the earlier screen the
// previous one).
struct Wants {
  QStringList states;
  QString season;
  bool deskBill = false;  // a reception paid under its own bill at the desk
  bool web = false;       // a web application's reception
  bool changed = false;   // a transfer's or change's new reception
  bool card = false;      // one whose ticket has a valid card (a suspension then holds it)
};
Wants WantsOf(OpKind kind);
bool Accepts(const Wants& wants, const HeldReception& r, const ReceptionState& s);
// Whether the operation acts on one reception of the model.
bool ActsOnReception(OpKind kind);
// The change code an operation runs (empty for the others).
QString ChangeCodeOf(OpKind kind);

// Counts what one step met: the state of its reception and the event around it.
void Count(Reach& reach, const Op& op, Event event, const ReceptionState* target);

}  // namespace deskprop
