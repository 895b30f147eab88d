#pragma once
#include <QFrame>
#include <QLabel>
#include <array>

#include "platform/db/storedproc.h"
#include "platform/grid/grid.h"
#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "shell/zzh000.h"

// The collection popup of the receivable payment screen ("고객미수금 입금처리"): the amount
// collected split over cash, bank deposit, easy-check card rows, credit-card rows and advance
// transfer, posted at "처리(F10)" in one transaction as a settlement row per kind, a zero bill
// on the collection point with its one payment line, and a payment row per kind and card row.
// The bill number is taken inside that transaction; a failure leaves nothing written and the
// popup open.
class TfrmKBH020 : public TfrmZZH000 {
  Q_OBJECT
 public:
  enum PaymentKind { pkCash, pkDeposit, pkEasyCheck, pkCard, pkTransfer, pkCount };

  explicit TfrmKBH020(QWidget* parent = nullptr);

  // Given by the opener.
  TwNumEdit* wne_SaleAmt;
  TwNumEdit* wne_NoIpgumAmt;
  TwEdit* edtMemberNo;
  TwNumEdit* wne_IpgumAmt;
  QString BillNo;
  QString SaleYN;

  QFrame* pan_Info;
  TwMaskEdit* medIpgumDate;
  TwMaskEdit* medOrgDate;
  TwCombo* wcbUpjangType;
  TwCombo* wcbUpjangCode;
  TwEdit* edtRemarks;

  QFrame* pan_Select;
  QFrame* shpSelect;  // the selection bar behind the current kind
  std::array<QLabel*, pkCount> KindLabels;
  std::array<TwNumEdit*, pkCount> KindAmounts;
  TwNumEdit* wne_Cash;
  TwNumEdit* wne_Deposit;
  TwNumEdit* wne_CardParts;
  TwNumEdit* wne_CardParts1;
  TwNumEdit* wne_Deposit_Trans;
  std::array<QString, pkCount> RealDates;

  QFrame* pan_Easy;
  TwNumEdit* wne_CardPartsAmt;
  TwEdit* edt_CardPartsNo;
  TwEdit* edt_CardPartsHalbu;
  TwEdit* edt_CardPartsValid;
  TwEdit* edt_CardAgreeNo;
  TwMaskEdit* medAgreeDate;
  TwEdit* edt_CardPartsComp;
  TwLabel* wlb_CardPartsCompName;
  zelu::grid::Grid* rgr_CardEasyGrid;
  QString IssueCompanyCode;
  QString IssueCompanyName;
  QString CardJoinNo;

  QFrame* pan_CardParts1;
  TwNumEdit* wne_CardAmt;
  TwEdit* edt_CardNo;
  TwNumEdit* wne_CardHalbu;
  TwEdit* edt_CardPartsValid1;
  TwEdit* edt_CardAgreeNo1;
  TwEdit* edt_CardComp1;
  TwLabel* wlb_CardCompName1;
  zelu::grid::Grid* rgr_CardGrid;

  zelu::db::StoredProc dbpProc;   // PR_DZM000_92
  zelu::db::StoredProc dbpProc1;  // PR_KBI020_04
  zelu::db::StoredProc dbpProc2;  // PR_KBI020_01
  zelu::db::StoredProc dbpProc3;  // PR_KBI020_03
  zelu::db::StoredProc dbpProc4;  // PR_KBI020_02

  // Payment codes of a kind: the field's hint (payment rows) and the settlement code.
  static QString PayCodeOf(PaymentKind kind);
  static QString SettlementCodeOf(PaymentKind kind);

  void FormCreate() override;
  void FormShow() override;
  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void wne_CashKeyDown(QWidget* sender, int& key);
  void wne_CashChange();
  void wne_IpgumAmtChange();
  void wcbUpjangTypeChange();
  void bbtOKClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTop();
  void BuildInfo();
  void BuildKinds();
  void BuildEasyPanel();
  void BuildCardPanel();
  // The panel's height: 230 open, 0 (hidden) closed.
  static void OpenPanel(QFrame* panel, bool open);
  int KindOf(const QWidget* field) const;
  void FocusNextTag(int tag);
  void SetKindLabelColors(int kind);
  void ClearEasyCheckEntry();
  void ClearCardEntry();
  // Fills the company fields from PR_DZM000_92 for a card number.
  void LookUpCardCompany(const QString& cardNo, TwEdit* code, TwLabel* name);
  void AddEasyCheckRow();
  void AddCardRow();
  // The refusals before anything is written; empty when the collection may be posted.
  bool CheckBeforePosting();
  // Posts the whole collection in one transaction; false (after the rollback and the
  // database's message) when it failed.
  bool PostCollection();
  void PostSettlements();
  void PostPayment();
  void PostCardRows(const zelu::grid::Grid* grid, bool easyCheck);
  void SetAudit(zelu::db::StoredProc& proc) const;
};
