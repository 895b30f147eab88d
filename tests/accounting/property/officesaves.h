#pragma once
// The office's saves made through their own code, as the office makes them, so that a rule a
// save keeps (a closed day refused, a void reversing one payment) is the rule the properties
// meet: a receivable collection through the collection popup (KBH020), a payment to the
// deposit-refund outlet (KEI130), a card company's deposit and a row of a network approval
// sheet (KAI040), a card void with or without its replacement (KAS010), an additional sale or
// an adjustment (KEI020, KEI030). Each returns what
// refused it, empty when it was saved.
#include <QString>

#include "tests/accounting/property/officeprop.h"

namespace zelu::db {
class DbConnection;
}
namespace zelu::test {
class MessageRecorder;
}

namespace officeprop {

// A collection of a member's receivable on a day, for a business place, in cash, by bank
// deposit and by advance transfer (pay codes 110, 115 and 400).
struct Collection {
  QString member, date, place;
  qint64 cash = 0, deposit = 0, transfer = 0;
  qint64 total() const { return cash + deposit + transfer; }
};
// Posts it through the popup's confirmation (its procedures registered by
// RegisterReceivablesScreens); the refusal is the last message it showed.
QString Collect(zelu::test::MessageRecorder& messages, const Collection& c);

// An additional sale (with its pay code, KEI020) or an adjustment (KEI030) the office enters; an
// additional sale of a day before yesterday on the morning after that day (the program's clock
// set back for the save).
QString EnterSale(zelu::db::DbConnection& db, const Sale& s, bool additional);

// A payment of cash ("110") or an advance ("112") to the outlet on a day.
QString PayOutlet(zelu::db::DbConnection& db, const QString& day, const QString& payCode, qint64 amount);

// A card company's deposit of the usage of a closed sale day, dated ipgumDate.
QString CardDeposit(zelu::db::DbConnection& db, const QString& saleDate, const QString& company,
                    const QString& ipgumDate, qint64 amount);

// One approval ("Y") or cancellation of a network approval sheet, read in as an unmatched row.
struct NetworkRow {
  QString agreeDate, cardNo, agreeNo;
  bool approval = true;
  qint64 amount = 0;
  int sheetSeq = 1;  // the n-th row of the sheet alike in all of it
};
QString ReadNetworkRow(zelu::db::DbConnection& db, const NetworkRow& row);

// Voids the card payment of an approval number in a period, with its replacement or not.
QString VoidCard(zelu::db::DbConnection& db, const QString& from, const QString& to, const QString& agreeNo,
                 bool replace);

}  // namespace officeprop
