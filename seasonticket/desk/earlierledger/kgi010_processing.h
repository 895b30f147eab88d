#pragma once
#include <functional>

#include "seasonticket/common/commitwrites.h"
#include "shell/zzh000.h"

class QLabel;
class TwEdit;
class TwLabel;
class TwNumEdit;
class TwNumLabel;
class QToolButton;

// 시즌권 입금처리: splits a payment total into cash, card-transfer and bank parts and writes one
// deposit row per part, numbered one after another in that order; the card-transfer part is
// written as a card row of its own as well. Everything of one processing is one transaction,
// and the popup closes with OK only after its commit.

class TfrmKGH010 : public TfrmZZH000 {
  Q_OBJECT
 public:
  explicit TfrmKGH010(QWidget* parent = nullptr);

  // Set by the opener.
  QString SeasonYear, SeqNo, IpgumDate, IpgumName, BillNo, Reference;
  void SetPaymentTotal(qint64 total);

  TwNumLabel *wnlTotalAmt, *wnlIpgumAmt, *wnlUnpaidAmt;
  QLabel *lblCash, *lblCardParts, *lblYegum;
  TwNumEdit *wne_Cash, *wne_CardParts, *wne_yegum;
  QFrame* pan_Card;
  TwNumEdit* wne_CardPartsAmt;
  TwEdit *edt_CardPartsNo, *edt_CardPartsComp, *edt_CardPartsHalbu, *edt_CardPartsValid, *edt_CardAgreeNo;
  QToolButton* sbt_card_comp_code;
  TwLabel* wlb_CardPartsCompName;

  void FormShow() override;
  void bbtOKClick() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void sbt_card_comp_codeClick();
  // Key handling of the part fields and the card panel; true when the key was used.
  bool edtKeyDown(QWidget* sender, int key);
  bool CheckPaymentInput();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TwNumEdit* Part(int index) const;
  int PartIndex(QWidget* w) const;
  void Recalculate();
  void MarkRow(int index);
  void SaveDeposit();
  void SaveCardPart(QString& billNo);
  void SaveDepositRows(const QString& cardBillNo);
  qint64 Total() const;
  bool FailCheck(QWidget* field, const QString& text);

  bool written_[3] = {false, false, false};
};
