#pragma once
#include <QLabel>

#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// Two plain period lists without checks, messages or footers: KHS221, the tickets the gondola
// sold to the prepaid-card account, and KHS230, the sales of tax-liable events. Both dates
// default to yesterday; the search binds FROM_DATE and TO_DATE as typed.
enum class SalesGrid { Tickets, Events };

class TSalesGrid : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TSalesGrid(SalesGrid kind, QWidget* parent = nullptr);

  const SalesGrid kind;
  QLabel* lblTaskDate;
  TwMaskEdit* medTaskDateFrom;
  TwMaskEdit* medTaskDateTo;

  void FormCreate() override;
  void bbtSearchClick() override;
};
