#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/twedit.h"
#include "shell/zzi090.h"

// Staff RF card loss (KGI166) and release (KGI167): the staff of one kind with their valid
// (lost) card, the person's photo, the card's use flag and its gate use since 2012-11-25; the
// button marks the shown card lost (valid again) in BB020MS, changing only USE_YN, REASON and
// the I_ columns of that one row.
class TfrmKGI166 : public TfrmZZI090 {
  Q_OBJECT
 public:
  explicit TfrmKGI166(QWidget* parent = nullptr) : TfrmKGI166(false, parent) {}

  QComboBox* cmbGubun;
  TwEdit* edtEmpNo;
  QLabel* lblEmpName;
  QLabel* imgPhoto;
  QLabel* lblNoPhoto;
  QLineEdit* edtDetailEmpNo;
  QLineEdit* edtDetailName;
  QLineEdit* edtRfNumber;
  QLineEdit* edtUseYN;
  QPushButton* bbtLostCard;
  zelu::grid::Grid* rgrGateUse;
  QString GateFromDate;
  QString GateToDate;

  void FormShow() override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void bbtSearchClick() override;
  void bbtCancelClick() override;
  void rgrGridRowChange();
  void bbtLostCardClick();

 protected:
  TfrmKGI166(bool release, QWidget* parent);

 private:
  void SetGatePeriod();
  void ShowRow();
  // The flag of the shown person's card of that RF number, the row in `state` first.
  void ReadUseFlag(const QString& rfNumber, const QString& staffNo, const QString& state);
  // The state the list shows and the button changes: "Y" for a loss, "L" for a release.
  QString ListedState() const { return release_ ? QStringLiteral("L") : QStringLiteral("Y"); }
  bool release_;
  bool searching_ = false;
};

class TfrmKGI167 : public TfrmKGI166 {
  Q_OBJECT
 public:
  explicit TfrmKGI167(QWidget* parent = nullptr) : TfrmKGI166(true, parent) {}
};

// Registers the screens' writer MarkStaffCardUse with its contract (zelu::db::WriterRegistry).
void RegisterStaffCardUseWriter();
