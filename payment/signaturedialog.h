#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QTimer;
class TVMGradient;
class TVMPosButton;

// What the two signature-pad dialogs share: their look (title and background gradients, the
// framed label with the pad over it, four buttons with key labels), their keys and their
// results. The network's dialog adds the pad's calls.
class SignatureDialog : public QDialog {
  Q_OBJECT
 public:
  // Modal results, as the card unit reads them.
  enum ModalResult { mrOk = 1, mrCancel = 2, mrNo = 7 };

  // Results, read after the modal loop.
  QString SignData;
  QString SignFileName;  // "yyyymmddhhnnsszzz.bmp", saved in Folder
  QString ResultCode;
  QString Message;

  // Set by Setup.
  int Port = 0;
  int Baud = 0;
  QString CardNo;
  qint64 Amount = 0;
  int Installments = 0;
  bool Plain = false;
  QString Folder;

  // The dialog's caption, named in its messages.
  static const QString kCaption;

 protected:
  SignatureDialog(const QString& networkName, const QString& borderText, int timerMs, QWidget* parent);

  // Stores the values (Baud 0 becomes defaultBaud) and lays out the plain form when asked.
  void setupValues(int port, int baud, int defaultBaud, const QString& cardNo, qint64 amount, int installments,
                   bool plain, const QString& folder);
  // Puts the pad's picture over the framed label (an empty one when the pad has none).
  void placePadView(QWidget* view);
  // The part of FormShow both dialogs run first; false when it found the port unusable and
  // set "ePOT".
  bool showCommon();
  // Ends the dialog with a modal result through the timer: its next tick closes it.
  void endThroughTimer(int modalResult);
  // Sets ResultCode and Message.
  void fail(const QString& code, const QString& message);
  // A pad result as a four-character number.
  static QString fourCharacterNumber(int value);
  // Text cut or padded with blanks to a width in bytes.
  static QString padBytes(const QString& text, int width);
  // An amount with thousands separators and "원".
  static QString wonText(qint64 amount);
  static QString timestampedFileName();

  virtual void FormShow() = 0;
  virtual void btnOKClick() = 0;
  virtual void btnCancelClick() = 0;
  virtual void btnReSignClick() = 0;
  virtual void btnNoSignClick() = 0;
  virtual void tmrTimerTimer() = 0;
  void FormKeyDown(QKeyEvent* event);

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

  TVMGradient* graTitle = nullptr;
  QLabel* imgCI = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblTitleShadow = nullptr;
  TVMGradient* graBack = nullptr;
  QLabel* lblNetwork = nullptr;
  QLabel* lblBorder = nullptr;
  QWidget* ocxSignPad = nullptr;
  TVMPosButton* btnNoSign = nullptr;
  TVMPosButton* btnReSign = nullptr;
  TVMPosButton* btnCancel = nullptr;
  TVMPosButton* btnOK = nullptr;
  QList<QLabel*> keyLabels;
  QTimer* tmrTimer = nullptr;
  int timerMark = 0;  // modal result the next tick ends with; 0 = none

 private:
  TVMPosButton* addButton(const QString& name, const QString& caption, const QString& keyLabel, int x);
  bool pressButton(TVMPosButton* button);
  QString borderText_;
  bool shown_ = false;
};
