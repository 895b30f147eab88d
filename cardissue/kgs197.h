#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "cardissue/seasoncardrow.h"
#include "platform/devices/cardprinter.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzs010.h"

// Season-ticket card printing (KGS196, KGS197): the season's tickets that have a photo; each
// row's card is prepared when it becomes current (three lines, chip data, photo file) and
// printed one card at a time on the season-ticket card printer, for the current row, the
// checked rows, or every row without an RF number; every printed card is recorded through
// PR_KGS196_01.
class TfrmKGS197 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKGS197(QWidget* parent = nullptr);

  // Grid columns.
  enum Col {
    colNo, colShortNo, colName, colTicketNo, colClub, colMemberNo, colIssueName, colMember, colRfHidden, colFrom,
    colTo, colRateName, colCheck, colPrintDate, colRfNumber, colIssueCount, colMemberFlag, colAdultFlag,
    colIssueGubun, colNotice3, colFreeGubun, colChasu, colAcceptNo, colCount
  };

  // Search panel.
  QComboBox* cbbNormalAgreeYN;
  TwEdit* edtTicket_B;
  TwEdit* edtTicket_E;
  TwEdit* edtGUBUN;
  QToolButton* sbt_card_company_code;
  QLabel* wlbNAME;
  QGroupBox* rg_gubun;
  QButtonGroup* rg_gubunItems;
  QPushButton* Button3;
  TwMaskEdit* medPrintDate;
  TwEdit* medYear;
  QCheckBox* CheckBox1;
  QPushButton* btnMinus;
  QPushButton* btnPlus;
  QCheckBox* ChkBox;
  // Button panel.
  QComboBox* PRNComboBOX;
  QPushButton* Button2;
  QPushButton* RFCARD_OUT_BN;
  TwEdit* edtFontSize;
  QPushButton* RFCARD_PR_BN;
  QPushButton* Check_PR_BN;
  QPushButton* bbtCancel;
  // Grid and card preview.
  zelu::grid::Grid* BRGrid_R;
  QProgressBar* ProgressBar1;
  QLabel* Image3;
  QLabel* Image1;
  TwEdit* LINE1_E;
  TwEdit* LINE2_E;
  QPlainTextEdit* line3_e;
  QPlainTextEdit* Memo1;

  // The wait after every row of 전체출력: an event-loop wait of the given milliseconds that
  // keeps the window painting. Tests replace it.
  std::function<void(int ms)> PauseAfterRow;

  // The printers, shared by every instance of the screen and replaced when one is shown.
  static std::unique_ptr<zelu::devices::evPrimacyLibrary> EvolisPrinter;
  static std::unique_ptr<zelu::devices::CX7000ClassLibrary> OwnerPrinter;

  // The card of the current row as last prepared.
  QString ChipData() const { return chipData_; }
  QString WorkFolder() const { return workFolder_; }

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;  // 전체출력
  void bbtCancelClick();
  void Button2Click();            // ReSet
  void Button3Click();
  void RFCARD_OUT_BNClick();
  void RFCARD_PR_BNClick();       // 낱장출력
  void Check_PR_BNClick();        // 선택출력
  void sbt_card_company_codeClick();
  // The card of the current row: lines, layout, photo file, chip data.
  void PrepareCard();

 private:
  // Printed; no stored photo; the printer refused; the row changed since shown (nothing
  // printed); printed but not recorded.
  enum class PrintOutcome { Printed, NoPhoto, Refused, Changed, NotRecorded };
  void BuildSearchPanel();
  void BuildButtons();
  void BuildMain();
  void Search();
  void NumberRowsByTicket();
  // The row's card as the list shows it.
  cardissue::SeasonCardValues ShownValues(int row) const;
  // The card's lines and chip data from values: into the preview and chipData_.
  void ShowCardLines(zelu::db::DbConnection& db, const cardissue::SeasonCardValues& values);
  // Prints the row's card, made from its stored row read again under its lock in the
  // transaction that records it; a refusal leaves its text in *message.
  PrintOutcome PrintRow(int row, QString* message);
  // Prints every row that passes `wanted` with the stop question on a refusal; false when the
  // user chose to stop (the controls then stay disabled).
  bool PrintRows(const std::function<bool(int row)>& wanted, bool pauseAfterRow);
  void SetPrintControls(bool enabled, QWidget* keep = nullptr);
  QString issueKind() const;

  QString chipData_;
  QString workFolder_;
  // The reception whose card the preview shows, and per reception the digest of the photo its
  // preview showed since the search.
  QString preparedAcceptNo_;
  QHash<QString, QString> shownPhotos_;
  bool preparing_ = false;
};

// The hidden start-up instance that owns the season-ticket printers' window; never shown.
class TfrmKGS196 : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit TfrmKGS196(QWidget* parent = nullptr) : TfrmZZI000(parent) { setObjectName(QStringLiteral("frmKGS196")); }
};
