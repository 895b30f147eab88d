#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class TfrmZZI010;
class TwEdit;
class TwLabel;
class TwMaskEdit;

namespace zelu::db {
class SqlQuery;
}
namespace zelu::grid {
class Grid;
}

// The search of the registration/modification and hand-out screens: the season's receptions
// joined with their sale rows of the same state, found by applicant name or by the reception
// the applicant lookup chose, and the grid that shows them. The row load reads the grid's
// cells by field name.
namespace receptionsearch {

// The select list up to its season condition (:SEASON); the hand-out's has the hand-out
// remark and leaves out the company, equipment and family fields.
QString Select(bool handOut);
// Prepares the select with the looked-up reception (when acceptName is set, it wins over the
// typed name) or the name, and the order; binds every value.
void Prepare(zelu::db::SqlQuery& q, bool handOut, const QString& season, const QString& name,
             const QString& acceptName, const QString& acceptNo);
// The grid's columns, one per field of the select, in its order.
void AddColumns(zelu::grid::Grid* grid, bool handOut);

// The search panel: season (locked to the current one), change code with its picker and
// name, applicant name, and the applicant lookup with the name it chose.
struct SearchBar {
  TwMaskEdit* medYear;
  TwEdit* edtSelect;
  QToolButton* sbtSelectGubun;
  TwLabel* wlbSelectName;
  TwEdit* edt_AppName;
  QPushButton* bbtAcceptHelp;
  TwLabel* lbl_AcceptName;
};
SearchBar AddSearchBar(TfrmZZI010& form);
// The search's conditions: a change code and a name or looked-up applicant; the first one
// missing gives its notice and the focus. True when both are there.
bool ConditionsGiven(TwEdit* edtSelect, TwEdit* edt_AppName, QLabel* lbl_AcceptName);
// The applicant lookup: the chosen reception's number and applicant name; false when cancelled.
bool PickApplicant(QLabel* acceptNo, QLabel* acceptName);

}  // namespace receptionsearch
