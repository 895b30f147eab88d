#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "cardissue/cardjob.h"
#include "cardissue/staffcardrun.h"
#include "platform/devices/cardprinter.h"
#include "platform/grid/grid.h"
#include "platform/grid/twedit.h"
#include "shell/zzs010.h"

// Staff and visitor ID cards (KGS207): employees, part-timers, contractors, facility free-use
// cards, the staffing firm's staff and attendance holders of the personnel tables; a click
// prepares a row's card, double-click checks it. Cards are printed with the staff card run,
// as barcode cards or as work-use barcode cards, and every encoded card is recorded in the
// registry under the 8-character staff number followed by "00". The start-up instance is the
// printer's owner window.
class TfrmKGS207 : public TfrmZZS010 {
  Q_OBJECT
 public:
  explicit TfrmKGS207(QWidget* parent = nullptr);

  enum Col {
    colNo, colDept, colPos, colNumber, colName, colEngName, colIssueDateHidden, colCountHidden, colRfHidden, colFrom,
    colTo, colFirstName, colCheck, colIssueDate, colRfNumber, colIssueCount, colCount
  };

  // Search panel.
  QComboBox* cbbNormalAgreeYN;
  TwEdit* edtGUBUN;
  QLabel* wlbNAME;
  // Button panel.
  QComboBox* PRNComboBOX;
  QPushButton* Button2;
  QPushButton* RFCARD_OUT_BN;
  QPushButton* Check_PR_BN;
  QPushButton* RFCARD_PR_BN;
  QPushButton* bbtCancel;
  QRadioButton* RadioButton1;  // 기존카드
  QRadioButton* RadioButton2;  // 신규카드
  QPushButton* bbtBarcodePrt;
  QCheckBox* chkBuseaPrt;
  QPushButton* bbt_haRang;
  QPushButton* bbt_RFCardBarcode;
  QLabel* Label5;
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

  static std::unique_ptr<zelu::devices::CX7000ClassLibrary> Printer;
  // The layout of kinds 13, 81 and 90 (line 1 at 250, 650) or of the others (60, 750).
  static zelu::devices::CardLayout Layout(bool visitorKinds);
  // The chip's class characters and the background of a kind's card.
  static QString ChipClass(const QString& kind);
  static QString Background(const QString& kind);

  const cardissue::PreparedCard& Card() const { return run_.card; }
  QString Kind() const { return cbbNormalAgreeYN->currentText().left(2); }

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtPrintClick() override;  // 출력
  void bbtCancelClick();
  void Button2Click();            // ReSet
  void RFCARD_OUT_BNClick();
  void RFCARD_PR_BNClick();       // 낱장출력
  void Check_PR_BNClick();        // 선택출력
  void bbtBarcodePrtClick();
  void bbt_haRangClick();
  void bbt_RFCardBarcodeClick();
  void BRGrid_RDblClick();
  void BRGrid_RClick();
  // The person looked up by number or name (kinds 10, 16, 17).
  void LookUpPerson();
  void PrepareCard();

 private:
  void BuildSearchPanel();
  void BuildButtons();
  void BuildMain();
  void CardPrinted(cardissue::CardAction action, int row, const cardissue::CardPrintResult& printed, bool recorded);
  // The kind's list statement's values, for one number or (empty) all.
  void BindList(zelu::db::SqlQuery& query, const QString& kind, const QString& number) const;
  // The row's person read again inside the card's transaction: refused when the list's row or
  // the photo shown changed since; the photo file written from the stored photo.
  QString ReadStoredPerson(zelu::db::DbConnection& db, int row);
  // The list's row of the person read again: why its card may not be printed, empty when it may.
  QString ListedPersonChanged(zelu::db::DbConnection& db, int row);
  // The kind's list run again for the row's number; false for a kind without a list.
  bool ReadListedPerson(zelu::db::SqlQuery& stored, int row) const;
  // After a card printed and recorded here: the row's card columns as stored now.
  void ShowPersonAsStored(int row);
  // A barcode or image card of the row, printed on the stored row and recorded (procName, with
  // the RF number before inputs) in one transaction.
  cardissue::StoredCardOutcome PrintBarcodeRow(int row, const std::function<QString()>& print, const QString& procName,
                                               const QList<QPair<QString, QString>>& inputs);
  // Per number, the digest of the photo its preview showed since the search.
  QHash<QString, QString> shownPhotos_;
  QList<int> CheckedRows() const;

  cardissue::StaffCardRun run_;
  QString workFolder_;
};
