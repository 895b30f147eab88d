#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "platform/reportviewer/rdviewer40.h"
#include "shell/zzs010.h"

// The season-ticket sheet printing screens: a ticket kind, a range of season-ticket numbers
// and a reception/dispatch method go to a sheet template of the report server, shown over the
// whole screen for printing. The members differ in their templates, the codes their kinds
// send, the single-sheet option and the report host (a SheetPrintingKind each).
struct SheetPrintingKind;

class TSheetPrinting : public TfrmZZS010 {
  Q_OBJECT
 public:
  TSheetPrinting(const SheetPrintingKind& kind, QWidget* parent);

  const SheetPrintingKind& kind;
  QComboBox* cbbNormalAgreeYN;
  QLineEdit* edtTicket_B;
  QLineEdit* edtTicket_E;
  QLineEdit* edtGUBUN;
  QToolButton* sbt_card_company_code;
  QLabel* wlbNAME;
  QCheckBox* ChkBox;
  zelu::report::TRdviewer40* Rdviewer401;

  // The code sent for the chosen kind; a kind typed in that is none of the list's counts as
  // the first.
  QString KindCode() const;

  void bbtSearchClick() override;
  void sbt_card_company_codeClick();
};

#define ZELU_SHEET_PRINTING(NAME)                   \
  class Tfrm##NAME : public TSheetPrinting {        \
   public:                                          \
    explicit Tfrm##NAME(QWidget* parent = nullptr); \
  };
ZELU_SHEET_PRINTING(KGS090)
ZELU_SHEET_PRINTING(KGS091)
ZELU_SHEET_PRINTING(KGS096)
ZELU_SHEET_PRINTING(KGS097)
ZELU_SHEET_PRINTING(KGS098)
ZELU_SHEET_PRINTING(KGS198)
ZELU_SHEET_PRINTING(KGS100)
#undef ZELU_SHEET_PRINTING
