#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "cardissue/cardjob.h"
#include "platform/devices/cardprinter.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
namespace zelu::grid {
class Grid;
}

// The card run of the staff-ticket, staff and visitor, and attendance card screens on the
// CX7000 printer: the printer's steps when a screen is shown and at ReSet, and the three print
// actions over the screen's grid. The screen prepares a row's card into `card` and records a
// printed card in `Printed`; what differs between the screens is in the options and hooks.
namespace cardissue {

enum class CardAction {
  Single,   // 낱장출력: the card last prepared
  Checked,  // 선택출력: every checked row
  All,      // 출력: every row without an RF number
};

// A card as prepared: what PrintCard is handed.
struct PreparedCard {
  QString background;  // the printer's picture, empty for none
  QString photo;       // the photo file, empty for none
  QString line1, line2, line3;
  QString chipData;
};

// Shown: RF_PRINTER.TXT read (created with "COM5"), PRINT_CHK.TXT deleted, the port list
// selected, a new printer object for the hidden owner window ownerForm (its id logged in
// memo) on the file's port, then the layout when one is given.
void OpenStaffCardPrinter(std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer, QComboBox* portList,
                          QPlainTextEdit* memo, const QString& ownerForm, const zelu::devices::CardLayout* layout);
// ReSet: the port file rewritten with port, the printer closed and opened on it.
void ResetStaffCardPrinter(zelu::devices::CX7000ClassLibrary* printer, const QString& port);

// The preview of a card picture: the background's twin (".gif", ".jpg") scaled into label;
// empty when the file is not there.
void ShowCardPicture(QLabel* label, const QString& path);

class StaffCardRun {
 public:
  struct Controls {
    QWidget* search = nullptr;
    QWidget* single = nullptr;
    QWidget* checked = nullptr;
    QWidget* all = nullptr;
    zelu::grid::Grid* grid = nullptr;
    QProgressBar* progress = nullptr;
  };
  struct Options {
    int checkColumn = -1;                 // 선택, "Y" / "N"
    int rfColumn = -1;                    // the RF number 출력 looks at
    bool clearCheckWhenPrinted = true;    // 선택출력 unchecks a printed row
    bool silentWhenNotReady = false;      // 낱장출력 without a printable card says nothing
  };

  StaffCardRun(std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer, Options options);

  // The controls an action disables while it runs (set once the screen has made them).
  Controls controls{};

  // The row's card into `card`; the row is current.
  std::function<void(int row)> Prepare;
  // Whether the prepared card can be printed (its photo file is there).
  std::function<bool()> Ready;
  // Before each card of 선택출력 (optional).
  std::function<void(int row)> BeforeCheckedCard;
  // A printed card: record it and show it in the row (row -1: no current row).
  std::function<void(CardAction action, int row, const CardPrintResult& printed, const QString& result)> Printed;

  PreparedCard card;

  // The three actions; `button` is the action's own button, left enabled. A printer failure
  // (an exception) ends the action with the other controls disabled.
  void PrintSingle(QWidget* button);
  void PrintChecked(QWidget* button);
  void PrintAll(QWidget* button);

 private:
  // Prints `card`; a refusal shows the printer's message. True when printed.
  bool PrintCard(CardAction action, int row);
  void MakeCurrent(int row);
  void SetControls(bool enabled, QWidget* keep);

  std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer_;
  Options options_;
};

}  // namespace cardissue
