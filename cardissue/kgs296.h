#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>
#include <memory>

#include "cardissue/staffcardrun.h"
#include "platform/devices/cardprinter.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "shell/zzs010.h"

// Staff-ticket card printing (KGS296): the live long-term staff tickets of one issue kind; a
// click prepares a row's card (name and number, club centred, ticket number, chip data, photo
// file), double-click checks it; cards are printed on the staff card printer for the card last
// prepared, the checked rows or every row without an RF number, and each printed card is
// recorded through PR_KGS296_01. The start-up instance is the printer's owner window.
class TfrmKGS296 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKGS296(QWidget* parent = nullptr);

  enum Col {
    colNo, colShortNo, colName, colTicketNo, colClub, colMemberNo, colIssueName, colMember, colRfHidden, colFrom,
    colTo, colRateName, colCheck, colPrintDate, colRfNumber, colIssueCount, colMemberFlag, colAdultFlag,
    colIssueGubun, colNotice3, colCount
  };

  // Search panel.
  QComboBox* cbbNormalAgreeYN;
  TwEdit* edtTicket_B;
  TwEdit* edtTicket_E;
  TwEdit* edtGUBUN;
  QToolButton* sbt_card_company_code;
  QLabel* wlbNAME;
  QPushButton* Button3;
  QCheckBox* ChkBox;
  // Button panel.
  QComboBox* PRNComboBOX;
  QPushButton* Button2;
  QPushButton* RFCARD_OUT_BN;
  QPushButton* Check_PR_BN;
  QPushButton* RFCARD_PR_BN;
  QPushButton* bbtCancel;
  // Grid and card preview.
  zelu::grid::Grid* BRGrid_R;
  QProgressBar* ProgressBar1;
  QLabel* Image3;
  QLabel* Image1;
  QLabel* Label6;
  QLabel* Label7;
  TwEdit* LINE1_E;
  TwEdit* LINE2_E;
  QPlainTextEdit* line3_e;
  QPlainTextEdit* Memo1;

  // The printer, shared by every instance and replaced when one is shown.
  static std::unique_ptr<zelu::devices::CX7000ClassLibrary> Printer;
  static zelu::devices::CardLayout LayoutShown();
  // Line 1: the name (at most 8 bytes, never half a character), " - " and 시즌권 No.
  static QString CardLine1(const QString& name, const QString& shortNo);
  // The card picture's name: the print kind's name, + "_회" for a member ticket (member flag
  // "1"); "통합권" for a kind without a name.
  static QString BackgroundName(const QString& kindName, const QString& memberFlag);

  const cardissue::PreparedCard& Card() const { return run_.card; }

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;  // 출력
  void bbtCancelClick();
  void Button2Click();            // ReSet
  void Button3Click();
  void RFCARD_OUT_BNClick();
  void RFCARD_PR_BNClick();       // 낱장출력
  void Check_PR_BNClick();        // 선택출력
  void sbt_card_company_codeClick();
  void BRGrid_RClick();
  void BRGrid_RDblClick();
  // The card of the current row: lines, photo file, background, chip data.
  void PrepareCard();

 private:
  void BuildSearchPanel();
  void BuildButtons();
  void BuildMain();
  void Search();
  void CardPrinted(int row, const cardissue::CardPrintResult& printed, bool recorded);
  // The list statement for the tickets from..to (empty: all) of the kind and rate searched.
  void BindSearch(zelu::db::SqlQuery& query, const QString& from, const QString& to) const;
  // The row's ticket read again inside the card's transaction: refused when the list's row or
  // the photo shown changed since; the photo file written from the stored photo.
  QString ReadStoredTicket(zelu::db::DbConnection& db, int row);
  QByteArray StoredPhoto(zelu::db::DbConnection& db, const QString& ticketNo) const;
  QString searchedRate_;
  // Per ticket, the digest of the photo its preview showed since the search.
  QHash<QString, QString> shownPhotos_;
  QString issueKind() const { return cbbNormalAgreeYN->currentText().left(2).trimmed(); }

  cardissue::StaffCardRun run_;
  QString workFolder_;
  QString searchedKind_;
};
