#pragma once
#include "shell/zzi000.h"

// The search/edit screen: a search panel at the top (panSearch with bbtSearch), save and
// cancel on the button bar, F3/F2/F8 hot keys, and the switch between search mode (search
// conditions usable, edit area and bottom buttons not) and edit mode (the reverse). Every
// screen starts in search mode; the search button enters edit mode, cancel returns.
class TfrmZZI010 : public TfrmZZI000 {
  Q_OBJECT
 public:
  explicit TfrmZZI010(QWidget* parent = nullptr);

  QFrame* panSearch;
  QPushButton* bbtSearch;
  QPushButton* bbtSave;
  QPushButton* bbtCancel;
  QAction* popHotkeySearch;
  QAction* popHotkeySave;
  QAction* popHotkeyCancel;

  // The search/edit-mode rule: a named control belongs to the edit area when panMain is its
  // parent or one of its first six ancestors, or when it sits directly on panButtons. Edit-
  // area controls get enabled := not searchMode, all others enabled := searchMode; then
  // bbtClose, panMain and panButtons are enabled whatever the mode. Entering search mode on
  // a showing screen moves the focus to the first control of the search panel.
  void SetSearchMode(bool searchMode);
  void EnterEditMode();
  bool InEditArea(const QWidget* control) const;

  // Places a search condition on panSearch, left of the search button.
  void AddSearchControl(QWidget* control);

  void FormCreate() override;
  virtual void bbtSearchClick();
  virtual void bbtSaveClick();
  virtual void bbtCancelClick();

 private:
  QHBoxLayout* searchRow_;
  int searchControls_ = 0;
};
