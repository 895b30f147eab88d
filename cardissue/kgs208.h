#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <memory>

#include "cardissue/staffcardrun.h"
#include "platform/devices/cardprinter.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "shell/zzs010.h"

// Attendance cards (KGS208, "출퇴근카드발급"): the attendance-card holders of the personnel
// system; a click prepares a row's card (managing department and number, chip data), double-
// click checks it; cards are printed with the staff card run for the card last prepared or
// the checked rows and recorded through PR_KGS208_01 under the holder's MEMBER_NO. The card
// carries no photo. The start-up instance is the printer's owner window.
class TfrmKGS208 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKGS208(QWidget* parent = nullptr);

  enum Col {
    colNo, colAcceptNo, colRfNumber, colWorkName, colWorkRem, colCheck, colFrom, colTo, colUseYn, colMemberNo,
    colIssueCount, colCount
  };

  QComboBox* cbbNormalAgreeYN;  // hidden
  TwEdit* edtGUBUN;
  QComboBox* PRNComboBOX;
  QPushButton* Button2;
  QPushButton* RFCARD_OUT_BN;
  QPushButton* Check_PR_BN;
  QPushButton* RFCARD_PR_BN;
  QPushButton* bbtCancel;
  zelu::grid::Grid* BRGrid_R;
  QProgressBar* ProgressBar1;
  QLabel* Image3;
  QLabel* Image1;  // hidden: the card has no photo
  QLabel* Label6;
  TwEdit* LINE1_E;
  TwEdit* LINE2_E;
  QPlainTextEdit* line3_e;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;  // hidden: every printer result of 선택출력

  static std::unique_ptr<zelu::devices::CX7000ClassLibrary> Printer;
  static zelu::devices::CardLayout LayoutShown();
  // Line 1: the managing department cut at 8 bytes (never half a character), " - ", the number.
  static QString CardLine1(const QString& workName, const QString& acceptNo);

  const cardissue::PreparedCard& Card() const { return run_.card; }

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtCancelClick();
  void Button2Click();       // ReSet
  void RFCARD_OUT_BNClick();
  void RFCARD_PR_BNClick();  // 낱장출력
  void Check_PR_BNClick();   // 선택출력
  void BRGrid_RDblClick();
  void PrepareCard();

 private:
  void BuildButtons();
  void BuildMain();
  void CardPrinted(cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed, const QString& result,
                   bool recorded);

  cardissue::StaffCardRun run_;
  QString workFolder_;
  QString preparedMemberNo_;
  bool prepared_ = false;
};
