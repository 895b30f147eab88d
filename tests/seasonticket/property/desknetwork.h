#pragma once
// The card network as the property test plays it: the approving simulator of the card rig, one
// that refuses every request, and one, started afresh for the step, that answers its first
// request and refuses the rest (a cancel that fails part way). The card unit is pointed at one
// of them before each step; every request is read back after it, so the test knows what each
// step sent and which approvals the network cancelled. The payment dialog's stand-in takes the
// money of a step at the network as the clerk takes it in the dialog.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "tests/payment/cardsim.h"
#include "tests/seasonticket/property/deskmodel.h"

namespace deskprop {

// What the network does during a step.
enum class NetMode {
  Approve,  // every request answered
  Refuse,   // every request refused
  PartWay,  // the first card approval taken, every later one refused; of the cancels, the
            // first is answered and the rest refused
};

class Network {
 public:
  explicit Network(zelu::test::CardSim& approving);
  ~Network();
  bool ready() const { return refusing_ && refusing_->ready(); }
  QString error() const { return refusing_ ? refusing_->error() : QString(); }

  // Before a step: where the card unit sends its requests. Reads what came before.
  void beginStep(NetMode mode);
  // After a step: reads what the step sent.
  void endStep();
  // Requests every simulator received during the last step.
  int requestsOfStep() const { return requestsOfStep_; }
  // Forgets the cancels (a new sequence's approvals may reuse a number).
  void reset();

  // A card approval as the payment dialog takes it: at the approving simulator, or where the
  // step's mode sends it (the second and later approvals of a part-way step are refused).
  bool approve(const QString& saleDate, int billNo, int paySeq, qint64 amount, Approval& approval,
               QString& line, QString& message);

  // The payment dialog's own cancel of an approval when the clerk closes it with a remainder:
  // where the step's mode sends it, or refused. True when the network cancelled it.
  bool cancelInDialog(int billNo, const QString& line, bool refused);

  // Cancels the network answered so far.
  int cancelsAnswered() const;
  // Whether the network cancelled the approval, and whether the desk asked it to.
  bool cancelled(const Approval& a) const;
  bool cancelAsked(const Approval& a) const;
  // The money of the bill's approvals the network did not cancel.
  qint64 live(const HeldBill& bill) const;

 private:
  static QString Field(const Approval& a);
  void pointAt(const zelu::test::CardSim& sim);
  // Reads the simulator's new requests; approved tells which of them (by their place among
  // all its requests, from 0) the simulator answered.
  void read(const zelu::test::CardSim& sim, qsizetype& seen, const std::function<bool(qsizetype)>& approved);

  zelu::test::CardSim& approving_;
  const zelu::test::CardSim* current_ = nullptr;  // where the card unit sends its requests
  std::unique_ptr<zelu::test::CardSim> refusing_, partWay_;
  qsizetype seenApproving_ = 0, seenRefusing_ = 0, seenPartWay_ = 0;
  NetMode mode_ = NetMode::Approve;
  int approvalsOfStep_ = 0;
  int requestsOfStep_ = 0;
  QList<std::pair<QString, bool>> cancels_;  // every cancel request, and whether it was answered
};

// How the payment dialog comes back.
enum class PayDraw {
  Whole,    // the amount paid in the plan's mix
  Short,    // a card for half, the clerk closes, the dialog's cancel is refused: the card comes back
  Terminal, // the card parts of the mix taken on the stand-alone terminal
  Remainder,  // a terminal payment and a card, the clerk closes: the card cancelled (or not), the
              // terminal payment comes back
  Count
};
const char* PayDrawName(PayDraw draw);

// What the stand-in dialog took in one opening.
struct PaymentTaken {
  int billNo = 0;
  PayDraw draw = PayDraw::Whole;
  qint64 asked = 0, cash = 0;
  qint64 handed = 0;                // the money the dialog handed back to the screen
  QList<Approval> cards, terminals;  // every card approval taken; the terminal payments handed back
};

// How the clerk pays, and what another desk does while the dialog is open.
struct PaymentPlan {
  int mix = 0;  // 0 cash, 1 one card, 2 half in cash and half by card, 3 cash and two cards
  std::function<void()> meanwhile;
  PayDraw draw = PayDraw::Whole;
};

// The stand-in of the payment dialog: while a payer is active, the screens' dialog hooks take
// the money through it. A refused card is made up in cash, unless the clerk pays by card only:
// then the dialog closes with what was paid. The plan's draw closes it short of the amount, or
// takes terminal payments, as the real dialog can.
class Payer {
 public:
  Payer(Network& network, PaymentPlan plan);
  ~Payer();
  const QList<PaymentTaken>& taken() const { return taken_; }

  static bool Dialog(const QString& upjang, const QString& posNo, qint64 amount, int billNo, const QString& terminalId,
                     int signPadPort, qint64& cash, QStringList& receipts, QStringList& cards, QStringList& terminals);
  static bool FlaggedDialog(bool flag, const QString& upjang, const QString& posNo, qint64 amount, int billNo,
                            const QString& terminalId, int signPadPort, qint64& cash, QStringList& receipts,
                            QStringList& cards, QStringList& terminals);

 private:
  bool pay(qint64 amount, int billNo, qint64& cash, QStringList& cards, QStringList& terminals);

  Network& network_;
  PaymentPlan plan_;
  QList<PaymentTaken> taken_;
  static inline Payer* active_ = nullptr;
};

}  // namespace deskprop
