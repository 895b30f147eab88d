#include "tests/seasonticket/property/desknetwork.h"

#include <algorithm>

#include "payment/cardsettings.h"
#include "payment/paymentline.h"
#include "payment/vmcard.h"
#include "platform/core/inifile.h"
#include "shell/zzc000.h"

namespace deskprop {

namespace {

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

QString Network::Field(const Approval& a) { return a.no.leftJustified(12, QLatin1Char(' ')) + a.date.mid(2, 6); }

void Network::pointAt(const zelu::test::CardSim& sim) {
  zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CARD", "READER_PORT", QString::number(sim.kscatPort));
}

void Network::reset() {
  endStep();
  cancels_.clear();
}

void Network::read(const zelu::test::CardSim& sim, qsizetype& seen, const std::function<bool(qsizetype)>& approved) {
  const QList<zelu::test::CardSim::Request> fresh = sim.requestsAfter(seen);
  for (qsizetype i = 0; i < fresh.size(); ++i) {
    ++requestsOfStep_;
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
  endStep();
  requestsOfStep_ = 0;
  approvalsOfStep_ = 0;
  mode_ = mode;
  // The simulator that answers once is started afresh only when the last one has answered.
  if (mode == NetMode::PartWay && (!partWay_ || seenPartWay_ > 0)) {
    partWay_ = std::make_unique<zelu::test::CardSim>(kSimArgs + QStringList{"--refuse-from", "2"});
    seenPartWay_ = 0;
  }
  pointAt(mode == NetMode::Approve ? approving_ : mode == NetMode::Refuse ? *refusing_ : *partWay_);
}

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
  ++approvalsOfStep_;
  TPaymentLine l;
  QString resultCode, signFile;
  qint64 approved = 0;
  l.Amount = amount;
  const bool ok = ApprovalCard(true, saleDate, QStringLiteral("5057"), QStringLiteral("01"), billNo, paySeq,
                               QStringLiteral("9410121234561234=2512"), true, amount, amount - amount * 10 / 11, 0, 0,
                               QString(), QString(), zelu::payment::DeskTerminalId(), QString(), true, 0, 0, QString(), 0,
                               AppPath, 3, l.ApprovalDate, l.ApprovalNo, l.AcquirerCode, l.AcquirerName, l.IssuerCode,
                               l.IssuerName, approved, l.MerchantNo, resultCode, message, signFile, l.CardNo);
  if (partWay) pointAt(*partWay_);
  if (!ok) return false;
  l.SignFileName = signFile;
  line = l.text();
  approval = {l.ApprovalDate, l.ApprovalNo, amount};
  return true;
}

qint64 Network::live(const HeldBill& bill) const {
  qint64 money = 0;
  for (const Approval& a : bill.cards)
    if (!cancelled(a)) money += a.amount;
  return money;
}

// ---------------------------------------------------------------- the dialog's stand-in

Payer::Payer(Network& network, PaymentPlan plan) : network_(network), plan_(std::move(plan)) { active_ = this; }

Payer::~Payer() { active_ = nullptr; }

bool Payer::Dialog(const QString&, const QString&, qint64 amount, int billNo, const QString&, int, qint64& cash,
                   QStringList& receipts, QStringList& cards, QStringList& terminals) {
  receipts.clear();
  terminals.clear();
  return active_ && active_->pay(amount, billNo, cash, cards);
}

bool Payer::FlaggedDialog(bool, const QString& upjang, const QString& posNo, qint64 amount, int billNo,
                          const QString& terminalId, int signPadPort, qint64& cash, QStringList& receipts,
                          QStringList& cards, QStringList& terminals) {
  return Dialog(upjang, posNo, amount, billNo, terminalId, signPadPort, cash, receipts, cards, terminals);
}

bool Payer::pay(qint64 amount, int billNo, qint64& cash, QStringList& cards) {
  PaymentTaken t;
  t.billNo = billNo;
  t.asked = amount;
  cards.clear();
  cash = 0;
  if (amount > 0) {
    // The card parts of the mix; the rest is cash.
    QList<qint64> byCard;
    if (plan_.mix == 1) byCard = {amount};
    if (plan_.mix == 2) byCard = {amount - amount / 2};
    if (plan_.mix == 3) byCard = {amount / 3, amount / 3};
    qint64 paid = 0;
    bool refused = false;
    for (int i = 0; i < byCard.size(); ++i) {
      Approval a;
      QString line, message;
      if (!network_.approve(GetTodayText(), billNo, i + 1, byCard[i], a, line, message)) {
        refused = true;
        continue;
      }
      cards << line;
      t.cards << a;
      paid += byCard[i];
    }
    // A refused card is made up in cash, unless the clerk pays by card only.
    if (!(refused && plan_.mix == 1)) cash = amount - paid;
  }
  t.cash = cash;
  taken_ << t;
  if (plan_.meanwhile) plan_.meanwhile();
  return cash + [&] {
    qint64 s = 0;
    for (const Approval& a : t.cards) s += a.amount;
    return s;
  }() == amount;
}

}  // namespace deskprop
