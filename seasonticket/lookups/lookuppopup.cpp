/*
 * Gives the lookup popups a common search field and a common end to a search. AddSearchField
 * builds the field, hooks Enter to the popup's search button and puts the field on the panel; each
 * popup's search handler later passes that field to ShowSearchResult, which picks the focus.
 */
#include "seasonticket/lookups/lookuppopup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "platform/grid/twedit.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"
#include "shell/zzh020.h"

namespace seasonlookup {

namespace {
// Enter in the search field clicks the popup's search button (and goes no further, so no
// other button takes it).
class EnterSearches : public QObject {
 public:
  EnterSearches(QObject* parent, TfrmZZH020* popup) : QObject(parent), popup_(popup) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
      // tested.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        popup_->bbtSearch->click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TfrmZZH020* popup_;
};
}  // namespace

TwEdit* AddSearchField(TfrmZZH020* popup, QHBoxLayout* searchRow, const QString& name, const QString& caption,
                       int maxBytes, int width) {
  auto* label = new QLabel(caption, popup->panSearch);
  auto* field = new TwEdit(popup->panSearch);
  field->setObjectName(name);
  // Hangul takes two bytes in CP949, so a limit of 10 holds five syllables.
  field->setMaxLength(maxBytes);
  field->setFixedWidth(width);
  // The filter is a child of the field and is deleted with it.
  field->installEventFilter(new EnterSearches(field, popup));
  popup->BindEnterExit(field);
  searchRow->insertWidget(0, label);
  searchRow->insertWidget(1, field);
  return field;
}

bool ShowSearchResult(TfrmZZH020* popup, QWidget* searchField) {
  if (!popup->cdsQuery.isEmpty()) {
    popup->rgrGrid->view()->setFocus();
    return true;
  }
  ShowInfoMessage(NoRowsFoundText);
  searchField->setFocus();
  return false;
}

QColor LookupColumnColor() { return QColor(0xC0, 0xDC, 0xC0); }

}  // namespace seasonlookup
