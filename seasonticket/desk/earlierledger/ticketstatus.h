#pragma once
#include <QLineEdit>

#include "platform/grid/twmaskedit.h"
#include "seasonticket/entrypanel/detailpanel.h"
#include "shell/services.h"
#include "shell/zzs020.h"

class QGridLayout;

// The desk's reception and issue lists (KGS040, KGS060), read-only: a reception-date period
// "* 접수일자", applicant, ticket number and member conditions (a screen adds its own on the
// second line), the list with its row count in the first column's footer, a detail panel
// above the grid, and a landscape print of the last search.
class TTicketStatusList : public TfrmZZS020 {
  Q_OBJECT
 public:
  explicit TTicketStatusList(QWidget* parent);

  TwMaskEdit* medAcceptDateFrom;
  TwMaskEdit* medAcceptDateTo;
  QLineEdit* edtApplicantName;
  QLineEdit* edtSeasonTicketNo;
  QLineEdit* edtMemberNo;
  TDetailPanel* panDetail = nullptr;

  void bbtSearchClick() override;
  void bbtPrintClick() override;
  void bbtPreviewClick() override;
  void rgrGridRowChange();
  void edtEnter(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;

 protected:
  // The list's statement and its parameters from the conditions of the last search.
  virtual QString Statement() const = 0;
  virtual void BindConditions(zelu::db::SqlQuery& query) const;
  // After the list opened: the screen's own footers.
  virtual void AfterOpen() {}
  virtual void ShowRow(int row) = 0;
  virtual void PrintList(bool preview) = 0;
  // Takes the conditions of a search; the screen's own after the base's.
  virtual void TakeConditions();
  void PlaceDetailPanel(TDetailPanel* panel);
  // A print's rows: their personal numbers read in clear in one batch before the pages are laid
  // out, each field reading its number as paper shows it (MaskCardNo), never in full.
  static void PrintInClear(zelu::grid::Dataset& rows, const QStringList& fields) {
    std::vector<zelu::grid::Dataset::Protection::Derived> masked;
    for (qsizetype i = 0; i < fields.size(); ++i)
      masked.push_back({fields[i], [i](const QStringList& clear) { return MaskCardNo(clear[i]); }});
    ShowPersonalInClear(rows, fields, std::move(masked));
    rows.decodeAll();
  }
  // A caption and a control on the search panel's second line.
  void AddSecondLine(QWidget* control, const QString& caption = {});

  QString from_, to_, name_, ticket_, member_;  // the conditions of the last search
  QList<QWidget*> enterOrder_;                  // Enter moves along these, the last searches

 private:
  QGridLayout* conditions_;
  bool searched_ = false;
};
