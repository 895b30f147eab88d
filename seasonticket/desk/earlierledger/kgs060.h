#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "seasonticket/desk/earlierledger/desklistprint.h"
#include "seasonticket/desk/earlierledger/ticketstatus.h"

// The printed issue list "시즌권발급 현황".
class TfrmKGP060 : public TDeskListPrint {
  Q_OBJECT
 public:
  TfrmKGP060();
  zelu::report::Element *qrlCondition1, *qrlCondition2, *qrlCondition3, *qrlCondition4;
};

// A titled row of choices; ItemIndex is the chosen one (0 the first).
class TChoiceGroup : public QGroupBox {
  Q_OBJECT
 public:
  TChoiceGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent = nullptr);
  int ItemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);
  QString ItemText() const;

 private:
  QButtonGroup buttons_;
};

// 시즌권 발급현황 조회: the earlier ledger's tickets with an issue row (KG030MS) whose
// reception lies in the period and whose issue date does too, by issue kind, issue state and
// usability, with the amount footer, a detail panel with the holder's photo, and the print.
class TfrmKGS060 : public TTicketStatusList {
  Q_OBJECT
 public:
  explicit TfrmKGS060(QWidget* parent = nullptr);

  QLineEdit* edtIssueGubun;
  QToolButton* sbtIssueGubun;
  QLabel* wlbIssueName;
  TChoiceGroup* rgIssueYN;
  TChoiceGroup* rgAvailbleYN;

  void sbtIssueGubunClick();
  void edtExit(QWidget* sender) override;

  static QString ListStatement();

 protected:
  QString Statement() const override;
  void BindConditions(zelu::db::SqlQuery& query) const override;
  void TakeConditions() override;
  void AfterOpen() override;
  void ShowRow(int row) override;
  void PrintList(bool preview) override;

 private:
  QString issueGubun_, issueName_, issueText_, availableText_;
  int issueCondition_ = 0, availableCondition_ = 0;
};
