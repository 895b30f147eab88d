/*
 * Carries a step's card traffic to simulators and works out from their request logs which
 * approvals still hold money. A step runs from beginStep, which writes the chosen simulator's port
 * to the settings file, to endStep, which reads the new requests into cancels_; cancelled,
 * cancelAsked and live know only what has been read by then. Payer's static hooks reach the active
 * payer through active_, and its pay splits the amount, takes card approvals through Network and
 * records the opening in taken_. A Payer holds a reference to its Network, so the Network must
 * outlive it.
 */
#include "tests/seasonticket/property/desknetwork.h"

#include <algorithm>

#include "payment/cardcancel.h"
#include "payment/cardsettings.h"
#include "payment/paymentline.h"
#include "payment/vmcard.h"
#include "platform/core/inifile.h"
#include "shell/zzc000.h"

namespace deskprop {

namespace {

// The first eight digits are the same day as kFirstDay; the two must move together.
const QStringList kSimArgs = {"--now", "20261214100000"};

// A card-reader cancel ("IC" "0420") names the approval it cancels: number (12) and date.
bool IsCancel(const zelu::test::CardSim::Request& r) {
  return r.channel == QLatin1String("kscat") && r.bytes.mid(5, 2) == "IC" && r.bytes.mid(9, 4) == "0420";
}

}  // namespace

Network::Network(zelu::test::CardSim& approving) : approving_(approving) {
  refusing_ = std::make_unique<zelu::test::CardSim>(kSimArgs + QStringList{"--answer", "refuse"});
}

Network::~Network() = default;

// The text searched for in a cancel's bytes: the number padded to 12, then the date without its
// century. Number "12345678" of 20261214 gives "12345678", four spaces and "261214".
QString Network::Field(const Approval& a) { return a.no.leftJustified(12, QLatin1Char(' ')) + a.date.mid(2, 6); }

// Keeps the simulator's address, so it must live until the next pointAt; cancelInDialog returns to
// it through current_.
void Network::pointAt(const zelu::test::CardSim& sim) {
  current_ = &sim;
  zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CARD", "READER_PORT", QString::number(sim.kscatPort));
}

void Network::reset() {
  // Reads first, so that a cancel still unread is dropped here and does not turn up in the next
  // sequence.
  endStep();
  cancels_.clear();
}

void Network::read(const zelu::test::CardSim& sim, qsizetype& seen, const std::function<bool(qsizetype)>& approved) {
  const QList<zelu::test::CardSim::Request> fresh = sim.requestsAfter(seen);
  for (qsizetype i = 0; i < fresh.size(); ++i) {
    ++requestsOfStep_;
    // seen still holds the old count here: with 3 read before and 2 fresh, approved is asked about
    // places 3 and 4. It advances only after the loop.
    if (IsCancel(fresh[i])) cancels_.append({QString::fromLatin1(fresh[i].bytes), approved(seen + i)});
  }
  seen += fresh.size();
}

bool Network::cancelled(const Approval& a) const {
  const QString field = Field(a);
  return std::any_of(cancels_.begin(), cancels_.end(), [&](const auto& c) { return c.second && c.first.contains(field); });
}

int Network::cancelsAnswered() const {
  return int(std::count_if(cancels_.begin(), cancels_.end(), [](const auto& c) { return c.second; }));
}

bool Network::cancelAsked(const Approval& a) const {
  const QString field = Field(a);
  return std::any_of(cancels_.begin(), cancels_.end(), [&](const auto& c) { return c.first.contains(field); });
}

void Network::beginStep(NetMode mode) {
  // Must come before the counters are cleared, so late requests are not counted to the new step,
  // and before partWay_ is replaced, which would lose its unread requests.
  endStep();
  requestsOfStep_ = 0;
  approvalsOfStep_ = 0;
  mode_ = mode;
  // The simulator that answers once is started afresh only when the last one has answered.
  if (mode == NetMode::PartWay && (!partWay_ || seenPartWay_ > 0)) {
    partWay_ = std::make_unique<zelu::test::CardSim>(kSimArgs + QStringList{"--refuse-from", "2"});
    // A new simulator numbers its requests from 0 again; with the old count its first, answered
    // request would be missed.
    seenPartWay_ = 0;
  }
  pointAt(mode == NetMode::Approve ? approving_ : mode == NetMode::Refuse ? *refusing_ : *partWay_);
}

// Calling it again is harmless, since each read takes only fresh requests. Whether a cancel was
// answered follows from the simulator and the request's place, not from a reply. Within one call
// cancels_ is filled simulator by simulator, not in the order of sending.
void Network::endStep() {
  read(approving_, seenApproving_, [](qsizetype) { return true; });
  if (refusing_) read(*refusing_, seenRefusing_, [](qsizetype) { return false; });
  if (partWay_) read(*partWay_, seenPartWay_, [](qsizetype at) { return at == 0; });
}

bool Network::approve(const QString& saleDate, int billNo, int paySeq, qint64 amount, Approval& approval, QString& line,
                      QString& message) {
  // A part-way step takes its first approval where every request is answered, and sends the
  // later ones where they are refused; its cancels go to the simulator that answers once.
  const bool partWay = mode_ == NetMode::PartWay;
  if (partWay) pointAt(approvalsOfStep_ == 0 ? approving_ : *refusing_);
  // Counted before the outcome is known, so a failed first attempt also uses up the step's one
  // answered approval.
  ++approvalsOfStep_;
  TPaymentLine l;
  QString resultCode, signFile;
  qint64 approved = 0;
  l.Amount = amount;
  // The argument after the amount is what ten elevenths, rounded down, leave: 11,000 gives 1,000
  // and 10,000 gives 910.
  const bool ok = ApprovalCard(true, saleDate, QStringLiteral("5057"), QStringLiteral("01"), billNo, paySeq,
                               QStringLiteral("9410121234561234=2512"), true, amount, amount - amount * 10 / 11, 0, 0,
                               QString(), QString(), zelu::payment::DeskTerminalId(), QString(), true, 0, 0, QString(), 0,
                               AppPath, 3, l.ApprovalDate, l.ApprovalNo, l.AcquirerCode, l.AcquirerName, l.IssuerCode,
                               l.IssuerName, approved, l.MerchantNo, resultCode, message, signFile, l.CardNo);
  // Done before the failure return too, so the step's cancels find the right simulator either way.
  if (partWay) pointAt(*partWay_);
  if (!ok) return false;
  l.SignFileName = signFile;
  line = l.text();
  approval = {l.ApprovalDate, l.ApprovalNo, amount};
  return true;
}

bool Network::cancelInDialog(int billNo, const QString& line, bool refused) {
  const auto parsed = TPaymentLine::parse(line);
  if (!parsed) return false;
  const zelu::test::CardSim* was = current_;
  if (refused) pointAt(*refusing_);
  const zelu::payment::CancelSale sale{QStringLiteral("5057"), QStringLiteral("01"), zelu::payment::DeskTerminalId(),
                                       billNo, 0, AppPath};
  const bool cancelled = zelu::payment::CancelApproval(sale, {prkCard, *parsed}).cancelled;
  if (was) pointAt(*was);
  return cancelled;
}

// Terminal payments are left out, as the network never saw them.
qint64 Network::live(const HeldBill& bill) const {
  qint64 money = 0;
  for (const Approval& a : bill.cards)
    if (!cancelled(a)) money += a.amount;
  return money;
}

// ---------------------------------------------------------------- the dialog's stand-in

Payer::Payer(Network& network, PaymentPlan plan) : network_(network), plan_(std::move(plan)) { active_ = this; }

// Clears active_ whichever payer it names, so payers must not overlap.
Payer::~Payer() { active_ = nullptr; }

const char* PayDrawName(PayDraw draw) {
  static const char* const names[] = {"a whole payment", "a card short of the amount after a failed cancel",
                                      "terminal payments", "closed with a remainder, a terminal payment left"};
  return names[int(draw)];
}

bool Payer::Dialog(const QString&, const QString&, qint64 amount, int billNo, const QString&, int, qint64& cash,
                   QStringList& receipts, QStringList& cards, QStringList& terminals) {
  receipts.clear();
  return active_ && active_->pay(amount, billNo, cash, cards, terminals);
}

bool Payer::FlaggedDialog(bool, const QString& upjang, const QString& posNo, qint64 amount, int billNo,
                          const QString& terminalId, int signPadPort, qint64& cash, QStringList& receipts,
                          QStringList& cards, QStringList& terminals) {
  return Dialog(upjang, posNo, amount, billNo, terminalId, signPadPort, cash, receipts, cards, terminals);
}

namespace {
// A payment taken on the stand-alone terminal, as the dialog's "단말기(F3)" row hands it back.
QString TerminalLine(qint64 amount, Approval& approval) {
  // Runs on for the whole process, so terminal numbers (T0000001, T0000002) do not repeat between
  // sequences.
  static int serial = 0;
  TPaymentLine l;
  l.Amount = amount;
  l.CardNo = QStringLiteral("9410121234561234");
  l.ApprovalDate = GetTodayText();
  l.ApprovalNo = QStringLiteral("T%1").arg(++serial, 7, 10, QLatin1Char('0'));
  l.AcquirerCode = QStringLiteral("01");
  l.AcquirerName = QStringLiteral("비씨카드");
  approval = {l.ApprovalDate, l.ApprovalNo, amount};
  return l.text();
}
}  // namespace

// An amount of 0 takes nothing and succeeds. An amount of 1 under a draw that closes early takes
// nothing and fails.
bool Payer::pay(qint64 amount, int billNo, qint64& cash, QStringList& cards, QStringList& terminals) {
  PaymentTaken t;
  t.billNo = billNo;
  t.draw = plan_.draw;
  t.asked = amount;
  cards.clear();
  terminals.clear();
  cash = 0;
  const auto approve = [&](int seq, qint64 part, QString& line) {
    Approval a;
    QString message;
    if (!network_.approve(GetTodayText(), billNo, seq, part, a, line, message)) return false;
    // Keeps every approval, even one the dialog cancels afterwards; cards receives only the lines
    // handed back.
    t.cards << a;
    return true;
  };
  const auto terminal = [&](qint64 part) {
    Approval a;
    terminals << TerminalLine(part, a);
    t.terminals << a;
  };
  if (amount > 0 && (plan_.draw == PayDraw::Whole || plan_.draw == PayDraw::Terminal)) {
    // The card parts of the mix; the rest is cash.
    QList<qint64> byCard;
    if (plan_.mix == 1) byCard = {amount};
    if (plan_.mix == 2) byCard = {amount - amount / 2};
    // Rounding falls to cash: 10,000 makes two cards of 3,333 and 3,334 in cash.
    if (plan_.mix == 3) byCard = {amount / 3, amount / 3};
    if (plan_.draw == PayDraw::Terminal && byCard.isEmpty()) byCard = {amount};
    qint64 paid = 0;
    bool refused = false;
    for (int i = 0; i < byCard.size(); ++i) {
      QString line;
      if (plan_.draw == PayDraw::Terminal) {
        terminal(byCard[i]);
      } else if (approve(i + 1, byCard[i], line)) {
        cards << line;
      } else {
        refused = true;
        continue;
      }
      paid += byCard[i];
    }
    // A refused card is made up in cash, unless the clerk pays by card only.
    if (!(refused && plan_.mix == 1)) cash = amount - paid;
  } else if (amount > 1) {
    // The clerk pays a part and closes the dialog: "cancel what was paid?" Yes.
    const qint64 part = amount / 2;
    QString line;
    if (plan_.draw == PayDraw::Short) {
      // The dialog's cancel is refused; the card comes back with the dialog.
      if (approve(1, part, line) && !network_.cancelInDialog(billNo, line, true)) cards << line;
    } else {
      // The card's cancel goes where the step's network sends it; the terminal payment stays.
      terminal(part);
      // For 10,000 the terminal holds 5,000 and the card 2,500: 5,000 is handed back when the
      // cancel succeeds, 7,500 when it does not.
      if (approve(2, part / 2, line) && !network_.cancelInDialog(billNo, line, false)) cards << line;
    }
  }
  t.cash = cash;
  t.handed = cash;
  for (const QString& text : cards + terminals)
    if (const auto l = TPaymentLine::parse(text)) t.handed += l->Amount;
  taken_ << t;
  // Runs once the money is taken and recorded but before the screen gets the result, so its
  // changes fall between payment and whatever the screen does next.
  if (plan_.meanwhile) plan_.meanwhile();
  return t.handed == amount;
}

}  // namespace deskprop
