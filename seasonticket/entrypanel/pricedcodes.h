#pragma once
#include <optional>

// The codes a screen's price was looked up for. The price stands while those codes stay on the
// screen; once one of them changes, the price belongs to other codes and is cleared.
namespace seasonticket {

template <class Codes>
class PricedFor {
 public:
  // A price was just looked up for these codes.
  void set(const Codes& codes) { codes_ = codes; }
  void reset() { codes_.reset(); }
  // True when a price was looked up for exactly the codes now on screen.
  bool belongs(const Codes& now) const { return codes_ && *codes_ == now; }
  // True, once, when a price was looked up and the codes on screen are no longer its codes.
  bool lost(const Codes& now) {
    if (!codes_ || *codes_ == now) return false;
    codes_.reset();
    return true;
  }

 private:
  std::optional<Codes> codes_;
};

}  // namespace seasonticket
