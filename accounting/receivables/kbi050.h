#pragma once
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "shell/zzi020.h"

// 외상가능고객관리: the members allowed to buy on credit at the outlets, with the period, a
// contact number, the credit flag and remarks; one row at a time through PR_KBI050_01. A row
// taken from the list keeps its member number (another member is a new row).
class TfrmKBI050 : public TfrmZZI020 {
  Q_OBJECT
 public:
  explicit TfrmKBI050(QWidget* parent = nullptr);

  TwEdit* edtMemberNo;
  QToolButton* bbtMemberNo;
  TwLabel* wlbMemberName;

  QFrame* Panel1;
  TwEdit* edtMemberNo1;
  QToolButton* bbtMemberNo1;
  TwLabel* wlbMemberName1;
  TwMaskEdit* medDateFrom;
  TwMaskEdit* medDateTo;
  TwEdit* edtTelNo;
  TwCombo* cbbTrustYN;
  TwEdit* edtRemarks;
  TwLabel* wlbCHECK_BALANCE;  // hidden: the selected row's flag; empty for a new row

  void edtKeyPress(QWidget* sender, QChar& key) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtExit(QWidget* sender) override;
  void edtMemberNoExit(QWidget* sender);
  void bbtCode(QToolButton* sender);
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void bbtAddClick() override;
  void bbtCancelClick() override;
  void bbtSaveClick() override;
  void bbtDeleteClick() override;

 private:
  void ClearPanel();
  void OpenGrid();
  void SaveRow(bool remove);
  TwEdit* MemberEdit(QWidget* sender) const;
  QString searchedMemberNo_;
  // The numbers edtMemberNoExit last made in the search and the entry field.
  QString madeMemberNo_, madeMemberNo1_;
};
