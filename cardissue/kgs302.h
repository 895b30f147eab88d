#pragma once
#include <memory>

#include "cardissue/gateperiod.h"
#include "shell/zzs020.h"

namespace zelu::db::gate {
class GateDatabase;
}

// Season-ticket RF passes per day and card, counted in the gate system's own database
// (gatelog, over the gate layer's second connection, opened at the first search); the
// largest counts first. Reads only.
class TfrmKGS302 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS302(QWidget* parent = nullptr);
  ~TfrmKGS302() override;

  TGatePeriodPanel panSearchFields;

  void bbtSearchClick() override;
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  std::unique_ptr<zelu::db::gate::GateDatabase> gateDb_;
};
