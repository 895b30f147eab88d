#pragma once
// The desk's operations as the property test applies them: each runs the code the screens run,
// the screen itself where the check lives there (the new registration's "입금등록" with its fee
// check, the transfer and change screens, the earlier screen's cancellation, the deposit
// cancel popup), the service or procedure the screen calls otherwise. Besides the desk's
// roads: the daily closing, the clock moving to the next day, and the card network refusing.
#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "cardissue/seasoncardrow.h"
#include "seasonticket/reception/changecode.h"
#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/property/deskmodel.h"
#include "tests/seasonticket/property/desknetwork.h"
#include "tests/seasonticket/property/desktargets.h"

class TfrmKGI150;
class TfrmKGI250;
class TfrmKGI260;
class RegistrationFamilyForm;

namespace deskprop {

enum class OpKind {
  Register,      // "입금등록" of the new registration: variant bit 0 a night ticket, bits 1-2 the
                 // payment mix (PaymentPlan), bits 3-4: 0 on the screen (season 2026), 1 a priced
                 // code changed after the fee check, 2 and checked again, 3 through the deposit
                 // service without the screen
  FreeRegister,  // "무료등록": variant bit 0 a paid member kind, else bit 1 member kind 90 (30 without
                 // it); bit 2 a night ticket
  SameDayCancel, // "입금취소(현장당일)"
  Code10,        // variant % 4: 0-1 the holder's name and telephone; 2 the identification change
                 // of the reception (KGI160's procedure, by a supervisor); 3 the same for a
                 // reception number its season does not hold
  Code15, Code20, Code30, Code50, Code60, Code70, Code75, Code80, Code85, Code90,
  HandOut,       // the hand-out screen's save with a corrected date
  CardPrint,     // the season-ticket card: variant bit 1 another desk's card through the record step; bit 2
                 // the card list read (no card); else a card printed from the list read at an earlier step
                 // (bit 0: read again first)
  WebBatch,      // "시즌권 일괄접수"
  WebSingle,     // one application (variant picks it)
  Transfer,      // "입금등록" of the transfer screen: variant % 4: 0 a reissue, 1 a ticket-kind change
                 // to the other ticket, 2 that change priced and the ticket kind changed back after
                 // "요금정보", 3 a transfer to a new holder, whose change date the clerk types; bits
                 // 2-3 the payment mix
  Change,        // "입금등록" of the change screen (a member change, no money)
  DepositCancel, // "입금취소" of the change screens, on a transfer's or change's reception
  FeeCancel,     // "시즌권취소" of the earlier season's screen, paying the fee; bits 0-1 the mix
  EarlierDeposit,    // a deposit of the earlier ledger
  EarlierReception,  // a reception that spends a deposit
  EarlierCancel,     // "입금취소" popup of a deposit: variant 0 part, 1 all, 2 more than it holds
  DailyClose,    // the daily closing: variant 0 today, 1 the day after the last closed one (none after
                 // today), 2 the last closing cancelled
  NextDay,       // the clock moves to the next day
  Count
};
inline constexpr int kOpKinds = static_cast<int>(OpKind::Count);

// The typed date of an operation that takes one.
enum class DateDraw { AsShown, NonDay, ClosedDay, EarlierDay, DayAhead, Count };
// What happens around an operation besides the desk.
enum class Event { None, NetworkRefuses, PartWay, ClosedMeanwhile, SuspendedMeanwhile, Count };
// The birth year of the holder the new registration's clerk types the identification of: the
// adult of most draws, a holder of the last century's twenties, a youth, a child.
inline constexpr int kBirthYears[] = {1985, 1928, 2005, 2020};
// An operation's target that is the reception the step before acted on or made.
inline constexpr int kSameReception = 1000;

struct Op {
  OpKind kind = OpKind::Register;
  // Last digit: 0-5 a reception in a state the operation accepts, 6-7 one in a state it
  // refuses, 8-9 any (each state as likely as the others); the tens pick among them, the most
  // recent first. kSameReception: the reception the step before acted on or made.
  int target = 0;
  int variant = 0;  // 0..31, read per kind
  int date = 0;     // DateDraw
  int event = 0;    // Event
  int pay = 0;      // PayDraw: how the payment dialog comes back
  int holder = 0;   // the new registration's holder: born in kBirthYears[holder]
  Op() = default;
  Op(int k, int t, int v, int d = 0, int e = 0, int p = 0, int h = 0)
      : kind(static_cast<OpKind>(k)), target(t), variant(v), date(d), event(e), pay(p), holder(h) {}
  bool operator==(const Op&) const = default;
};

const char* OpName(OpKind kind);
inline PayDraw PayDrawOf(const Op& op) { return static_cast<PayDraw>(op.pay % int(PayDraw::Count)); }
void showValue(const Op& op, std::ostream& os);
std::string Describe(const std::vector<Op>& ops);

// The road an operation takes: its kind, with the variant where that drives another screen,
// service or check (the registration's priced code changed after the fee check, the previous
// season's deposit, the kinds of transfer, the deposit cancel popup's amounts, the closing's
// days).
QString RoadOf(const Op& op);

// What the steps met, counted over a run: the states of the receptions operations acted on,
// the closed days and non-days they met, what the network did, which kinds of operation ran
// right after which, and per road how often it ran, did what it was asked, and was refused
// before it began for its reception's state, a closed day or a non-day, or refused otherwise.
struct Reach {
  struct Road {
    int ran = 0, done = 0, state = 0, day = 0, date = 0, otherwise = 0;
  };
  QMap<QString, int> met;
  QMap<QString, Road> roads;
  int steps = 0, ran = 0, refused = 0;
  std::vector<std::vector<int>> pairs = std::vector<std::vector<int>>(kOpKinds, std::vector<int>(kOpKinds));
  QString text() const;
  int pairsReached() const;
  // Counts a step that ran on its road: refusedBefore is what it had to be refused for.
  void count(const Op& op, bool refused, const QString& refusedBefore);
};

// The desk: the database, the network, the screens and the model, step by step.
class Desk {
 public:
  Desk(zelu::test::SeasonDataModule& fx, zelu::test::CardSim& sim);
  ~Desk();
  bool ready() const { return network_.ready(); }
  QString error() const { return network_.error(); }
  // Empties every table the operations write, the closings and the clock, and puts the prices
  // and web applications back.
  void reset();

  struct Step {
    bool ran = false;
    bool refused = false;  // the operation refused or failed and says so: it must change nothing
    // Refused before it began for its reception's state, a closed day or a typed non-day (and
    // nothing happened meanwhile): nothing may reach the network.
    QString refusedBefore;
    // The same for a road without an earlier check, which takes the money first: its save
    // refuses and the money goes back (counted, not required to send nothing).
    QString refusedInSave;
    bool partial = false;  // a cancel the network stopped part way: what it cancelled stays
    // The rows after another desk acted while the payment dialog was open: a refusal then
    // leaves them as they are.
    std::optional<QStringList> meanwhileRows;
    QString message;
    QList<PaymentTaken> taken;  // what the payment dialog took
    QList<Approval> unbooked;    // approvals of payments the step took and did not book
    QList<Approval> unbookedAtTerminal;  // terminal payments the dialog handed back, not booked
    QStringList broken;                  // invariants the step itself broke
  };
  Step apply(const Op& op, Reach* reach = nullptr);
  DeskModel& model() { return model_; }
  Network& network() { return network_; }
  zelu::db::DbConnection& db() { return fx_.db(); }
  // Message boxes shown inside a transaction so far.
  int boxesInTransaction() const { return fx_.messages.boxesInTransaction(); }

 private:
  struct Target {
    HeldReception* reception = nullptr;
    ReceptionState state;
  };
  Target pick(const Op& op);
  QString typedDate(const Op& op, const QString& shown) const;
  // Why money or rows may not be booked on the day: "day: ..." for a closed day, "date: ..."
  // for no calendar day, "ahead: ..." for a day after the business date; empty when they may.
  QString dayRefusal(const QString& day) const;
  // "state: ..." when the operation does not accept the reception's state.
  static QString StateRefusal(OpKind kind, const ReceptionState& s);
  // The daily closing's steps for the day (or its cancellation) in one transaction; its refusal.
  QString closeDay(const QString& day, bool close);
  // What another desk does while the step's payment dialog is open.
  std::function<void()> meanwhile(const HeldReception* r, const QString& day);

  void openScreens();
  void resetScreens();
  Step registerOnScreen(const Op& op);
  Step registerByService(const Op& op);
  // The earlier season's receptions as its desk stored them in that season (on
  // kEarlierSeasonDay, paid in cash): what the earlier season's cancellation acts on.
  void seedEarlierSeason();
  Step registerFree(const Op& op);
  Step sameDayCancel(HeldReception& r, const ReceptionState& s);
  Step changeCode(const Op& op, HeldReception& r, const ReceptionState& s, const QString& code);
  Step changeIdentification(const Op& op, const HeldReception& r);
  Step handOut(const Op& op, HeldReception& r, const ReceptionState& s);
  Step printCard(HeldReception& r);
  Step printCardFromList(const Op& op, HeldReception& r);
  Step receiveWeb(const QString& reserveNo);
  Step receiveWebBatch();
  Step transfer(const Op& op, HeldReception& r, const ReceptionState& s);
  Step change(const Op& op, HeldReception& r, const ReceptionState& s);
  Step depositCancel(const Op& op, HeldReception& r, const ReceptionState& s);
  Step feeCancel(const Op& op, HeldReception& r, const ReceptionState& s);
  Step earlierDeposit();
  Step earlierReception(const Op& op);
  Step earlierCancel(const Op& op);
  Step dailyClose(const Op& op);
  Step nextDay();
  // The screens' boxes since the step began: the step's message, and whether it succeeded.
  void readBoxes(Step& step);
  // Bills of the payments a step took that it booked, now held by the model (never short of
  // what the dialog asked); the others must have been given back or named.
  void learnBills(Step& step);
  // After a cancel of the bill: the terminal payments its message named are no longer held
  // (the clerk voids them at the terminal).
  void forgetNamedTerminals(const QString& bill, const QString& message);
  void learnNewReceptions(const Op& op, const HeldReception* replaced);
  // The money a chain of receptions took up to r, without its transfers' fees.
  qint64 chainMoney(const HeldReception& r);

  zelu::test::SeasonDataModule& fx_;
  Network network_;
  DeskModel model_;
  std::unique_ptr<TfrmKGI150> kgi150_;
  std::unique_ptr<TfrmKGI250> kgi250_;
  std::unique_ptr<TfrmKGI260> kgi260_;
  std::unique_ptr<RegistrationFamilyForm> kgi180_;
  Event event_ = Event::None;
  Reach* reach_ = nullptr;  // what the step met is counted here, when given
  void met(const QString& what) {
    if (reach_) ++reach_->met[what];
  }
  QString lastTarget_;  // the reception the step before acted on or made
  // The card screen's list as this desk read it at an earlier step, by ticket number: the card
  // values of the ticket's live reception and the digest of its photo.
  struct ListedCard {
    cardissue::SeasonCardValues values;
    QString photo;
  };
  QHash<QString, ListedCard> cardList_;
  int birthYear_ = 0;   // the holder's birth year the registration typed
  bool meanwhileRan_ = false;
  std::optional<QStringList> meanwhileRows_;
  QStringList bookedBills_;  // the bills the last step booked
  // What a transfer or change step saved, for its new reception.
  QString transferKind_;
  bool oldTicketKept_ = false;
  qint64 chainBefore_ = 0;
  int serial_ = 0;
  int daysMoved_ = 0;
};

// The reception as the modification screens load it: its current row (the cancelled one when
// it keeps no other) and the state of its payment rows.
changecode::ChangeInput LoadedReception(zelu::db::DbConnection& db, const QString& season, const QString& acceptNo);

// Applies the operations in order from a reset desk and checks after every step; the first
// broken invariant as "step i (op): invariant ...", empty when every step holds. reach, when
// given, counts what the steps met. With every, the steps go on after a broken one and each
// step's broken invariants are added there (a survey of what a run finds).
QString RunSequence(Desk& desk, const std::vector<Op>& ops, Reach* reach = nullptr, QStringList* every = nullptr);

}  // namespace deskprop
