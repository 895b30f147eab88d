#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "cardissue/cardjob.h"
#include "platform/devices/cardprinter.h"

class QComboBox;
class TfrmZZI000;
namespace zelu::db {
class DbConnection;
class SqlQuery;
}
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
    TfrmZZI000* screen = nullptr;  // the screen that records the cards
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
  // The rows the card of a row reads and writes, locked before it is read again.
  std::function<zelu::db::SaveLocks(int row)> Locks;
  // Inside the transaction that records the card, under its locks: the row's stored values read
  // again and `card` made from them. Empty when the card may be printed, else why not (the row
  // changed since it was shown, its photo is gone).
  std::function<QString(zelu::db::DbConnection& db, int row)> ReadStored;
  // The procedure that records a printed card, and its inputs.
  QString recordProc;
  std::function<QList<QPair<QString, QString>>(int row, const CardPrintResult& printed)> RecordInputs;
  // A printed card after its record committed (recorded) or was rolled back: show it in the row.
  std::function<void(CardAction action, int row, const CardPrintResult& printed, const QString& result, bool recorded)> Printed;

  PreparedCard card;

  // The three actions; `button` is the action's own button, left enabled. A printer failure
  // (an exception) ends the action with the other controls disabled. True when every card
  // asked for was printed and recorded: the screen may then say so. With no current row
  // nothing is printed. A row changed since shown gets no card; 선택출력 and 출력 go on and
  // name the rows they left at the end.
  bool PrintSingle(QWidget* button);
  bool PrintChecked(QWidget* button);
  bool PrintAll(QWidget* button);

 private:
  enum class Outcome { Printed, Changed, Failed };
  // Prints `card` as the stored row makes it and records it; the printer's refusal and a
  // record that failed are shown, a row changed since shown is not (nameless is the caller's).
  Outcome PrintCard(CardAction action, int row, QString* changed);
  void ShowChanged(const QStringList& changed) const;
  void MakeCurrent(int row);
  void SetControls(bool enabled, QWidget* keep);

  std::unique_ptr<zelu::devices::CX7000ClassLibrary>& printer_;
  Options options_;
};

// Whether the listed row still is as shown: `stored` is the screen's list statement, run again
// for the row's key; its row of the same key must hold the shown text of each column (the list's
// column order). Empty when it does, else why the card is not printed.
// After a card the desk itself printed and recorded: the row's columns as its list statement
// (run again for the row's key) gives them now, so the next card of the row compares with them.
void ShowListedRowAsStored(zelu::grid::Grid* grid, int row, zelu::db::SqlQuery& stored, int keyColumn,
                           const QList<int>& columns);
QString ListedRowChangedSinceShown(const zelu::grid::Grid* grid, int row, zelu::db::SqlQuery& stored, int keyColumn,
                                   const QList<int>& columns);

}  // namespace cardissue
