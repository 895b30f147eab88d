#pragma once
#include "shell/zzi000.h"

class TfrmZZP010;

// The search screen with print and preview: a search panel at the top (panSearch with
// bbtSearch), "출력(F11)" and "미리보기" on the button bar, hot keys F3, F11 and
// Shift+F11. No search/edit mode. The base handlers only guard; a derived screen calls them
// first and then searches, prints or previews:
//
//   void TfrmKAS020::bbtPrintClick() {
//     TfrmZZS010::bbtPrintClick();
//     auto form = std::unique_ptr<TfrmKAP020>(CreateForm<TfrmKAP020>());
//     form->qryQuery.prepare(...); form->qryQuery.bind(...); form->cdsQuery.open(form->qryQuery);
//     form->qrlCondition->text = ...;
//     RunPrintForm(*form, false);
//   }
class TfrmZZS010 : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit TfrmZZS010(QWidget* parent = nullptr);

  QFrame* panSearch;
  QPushButton* bbtSearch;
  QPushButton* bbtPrint;
  QPushButton* bbtPreview;
  QAction* popHotkeySearch;
  QAction* popHotkeyPrint;
  QAction* popHotkeyPreview;

  // Places a search condition on panSearch, left of the search button.
  void AddSearchControl(QWidget* control);

  virtual void bbtSearchClick();
  virtual void bbtPrintClick();
  virtual void bbtPreviewClick();

  // The end of the print pattern: the page count into the form's qrlPageTotal, then the
  // print on the remembered printer (preview false) or the preview window. A failed print
  // shows an error box.
  void RunPrintForm(TfrmZZP010& form, bool preview);
  // Before a search there are no conditions and no totals to print: false, telling the clerk
  // to search first, when searched is false.
  bool CheckSearchedBeforePrint(bool searched);
  bool CheckSearchedBeforePrint() { return CheckSearchedBeforePrint(HasSearched()); }

  // The conditions of the last search. A search keeps the values its statement bound (by
  // parameter name) and what it showed beside them (a looked-up name); its prints, details,
  // secondary lists, exports and condition lines read these, never the condition fields, which
  // the clerk may have changed since.
  void RememberSearch(const zelu::db::SqlQuery& query, const QVariantMap& shown = {});
  bool HasSearched() const { return searched_; }
  // A value of the last search; empty before the first one or for a name it did not keep.
  QString SearchedText(const QString& name) const;
  // Binds each parameter of query that the last search kept to the value it had then.
  void BindSearched(zelu::db::SqlQuery& query) const;

 private:
  bool searched_ = false;
  QVariantMap searchedValues_;  // upper-cased names
  QHBoxLayout* searchRow_;
  int searchControls_ = 0;
};
