#pragma once
// The desk's operations as the property test applies them: each runs the service code the
// screens run (the deposit and its same-day cancel, the change codes, the free registration,
// the card print's procedure, the web batch and single receipt) on one reception of the model.
#include <QString>
#include <ostream>
#include <vector>

#include "tests/seasonticket/common/seasonfixture.h"
#include "tests/seasonticket/property/deskmodel.h"

namespace deskprop {

enum class OpKind {
  Register,      // "입금등록": variant 0 cash, 1 card, 2 half of each; price of a season or night ticket
  FreeRegister,  // "무료등록": variant 0 a free member kind, 1 a paid one
  SameDayCancel, // "입금취소(현장당일)"
  Code10,        // the holder's name and telephone
  Code15, Code20, Code30, Code50, Code60, Code70, Code75, Code80, Code85, Code90,
  CardPrint,     // the season-ticket card's procedure
  WebBatch,      // "시즌권 일괄접수"
  WebSingle,     // one application (variant picks it)
  Count
};
inline constexpr int kOpKinds = static_cast<int>(OpKind::Count);

struct Op {
  OpKind kind = OpKind::Register;
  int target = 0;   // which reception of the model, in number order (modulo their count)
  int variant = 0;  // 0..2, read per kind
  Op() = default;
  Op(int k, int t, int v) : kind(static_cast<OpKind>(k)), target(t), variant(v) {}
  bool operator==(const Op&) const = default;
};

const char* OpName(OpKind kind);
void showValue(const Op& op, std::ostream& os);
std::string Describe(const std::vector<Op>& ops);

// The desk: the database, the network simulator and the model, step by step.
class Desk {
 public:
  Desk(zelu::test::SeasonDataModule& fx, zelu::test::CardSim& sim);
  // Empties every table the operations write and puts the two web applications back.
  void reset();
  // Runs one operation; false when it did not run (no reception to act on).
  struct Step {
    bool ran = false;
    bool refused = false;  // the operation refused or failed and says so: it must change nothing
    QString message;
  };
  Step apply(const Op& op);
  DeskModel& model() { return model_; }
  zelu::db::DbConnection& db() { return fx_.db(); }
  // Every approval cancelled at the network so far.
  const QStringList& cancelledAtNetwork() { return network_.cancelled(sim_); }

 private:
  HeldReception* target(const Op& op);
  Step registerPaid(const Op& op);
  Step registerFree(const Op& op);
  Step sameDayCancel(HeldReception& r);
  Step changeCode(HeldReception& r, const QString& code);
  Step printCard(HeldReception& r);
  Step receiveWeb(const QString& reserveNo);
  void learnNewReceptions();

  zelu::test::SeasonDataModule& fx_;
  zelu::test::CardSim& sim_;
  DeskModel model_;
  NetworkLog network_;
  int serial_ = 0;
};

// Applies the operations in order from a reset desk and checks after every step; the first
// broken invariant as "step i (op): invariant ...", empty when every step holds. pairs, when
// given, collects the consecutive kinds that both ran.
QString RunSequence(Desk& desk, const std::vector<Op>& ops, std::vector<std::vector<bool>>* pairs = nullptr);

}  // namespace deskprop
