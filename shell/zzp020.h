#pragma once
#include "shell/zzp010.h"

// The landscape print form: the same bands on A4 turned (297 × 210 mm, same margins).
class TfrmZZP020 : public TfrmZZP010 {
  Q_OBJECT
 public:
  explicit TfrmZZP020(QObject* parent = nullptr);
};
