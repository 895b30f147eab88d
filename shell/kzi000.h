#pragma once
#include "platform/db/storedproc.h"
#include "shell/zzi010.h"

// The keyboard input screen: Enter and the arrow keys move between the input fields panel
// by panel (Enter in the last search condition searches), F1 clicks the speed button named
// "Search" + the field's name ("edtPayCode" -> "sbtSearchPayCode"), the Tag of a field
// limits its keys (11 digits, 12 digits and "-", 13 letters, 14 "Y"/"N"), and an editable
// field is yellow while it has the focus. Writes go through prcKProc.
//
// A derived screen binds its fields with BindEdits(panel) (or BindEdit per field).
class TfrmKZI000 : public TfrmZZI010 {
  Q_OBJECT
 public:
  explicit TfrmKZI000(QWidget* parent = nullptr);
  ~TfrmKZI000() override;

  zelu::db::StoredProc prcKProc;

  void edtEnter(QWidget* sender) override;
  void edtExit(QWidget* sender) override;
  void edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) override;
  void edtKeyPress(QWidget* sender, QChar& key) override;
  void bbtCancelClick() override;
  virtual void FormDestroy();

 protected:
  // Enter or Down: the next field of the same panel, else back to the panel's first field;
  // with allowSearch, a next control that is the search button searches.
  void MoveToNextField(QWidget* sender, bool allowSearch);
  // Up: the previous field of the same panel, else the panel's last field.
  void MoveToPriorField(QWidget* sender);
};
