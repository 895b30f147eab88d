#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/grid/twmaskedit.h"
#include "shell/zzs020.h"

// KGS178 "HomePage접수처리": the web site's season-ticket applications of a payment-date range
// with their receptions and web photos. The desk turns the current application, or every paid
// application of the range, into receptions (PR_KGS178_01; in a range each application in a
// transaction of its own, the refused ones listed at the end) and copies an application's web
// photo into its receptions ("사진 등록").
class TfrmKGS178 : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TfrmKGS178(QWidget* parent = nullptr);

  TwMaskEdit* medYear;
  TwMaskEdit* medAcceptDateFrom;
  TwMaskEdit* medAcceptDateTo;
  QLineEdit* edtApplicantName;
  QLineEdit* edtSeasonTicketNo;
  QComboBox* CbxGubun;
  QCheckBox* chkNoEnd;
  QPushButton* btn_Save;
  QPushButton* btn_handling;
  QPushButton* btn_batching;
  QFrame* panDetail;
  QLabel* Image1;

  // The detail panel's box of that name (wlbAcceptNo, medIDNo, ...).
  QWidget* DetailBox(const QString& name) const;
  QString DetailText(const QString& name) const;

  void FormCreate() override;
  void FormShow() override;
  void bbtSearchClick() override;
  void rgrGridRowChange();
  void btn_SaveClick();
  void btn_handlingClick();
  void btn_batchingClick();
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 private:
  void BuildDetailPanel();
  void ShowRow();
  void ClearDetail();
  void Process(bool batch);
  QList<QPair<QString, QString>> detailFields_;  // box name, field
  bool searched_ = false;
  QString rememberedDate_, rememberedNo_;  // the row to return to after processing
};

namespace zelu::desk {
void RegisterWebReceptionScreens();
}  // namespace zelu::desk
