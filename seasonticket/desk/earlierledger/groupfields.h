#pragma once
#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;
class TwEdit;
class TwLabel;
namespace zelu::db {
class SqlQuery;
}

// The group and clerk conditions of the group screens: "* 단체번호" edtGroupNo (coloured)
// with sbtGroupNo and wlbGroupName, "담당직원" edtChargeEmpNo with sbtChargeEmpNo and
// wlbChargeEmpName, placed on a search panel through the screen's add function.
struct TGroupConditionFields {
  QLabel *lblGroupNo, *lblChargeEmpNo;
  TwEdit *edtGroupNo, *edtChargeEmpNo;
  QToolButton *sbtGroupNo, *sbtChargeEmpNo;
  TwLabel *wlbGroupName, *wlbChargeEmpName;
};

// The group number field's own colour ($CCFFFF: a pale yellow).
inline const QColor clGroupNo(0xFF, 0xFF, 0xCC);

TGroupConditionFields AddGroupConditionFields(QWidget* panel, const std::function<void(QWidget*)>& add);
// An employee number (10 characters), its lookup button and its name display, named
// "edtChargeEmpNo" + suffix, "sbtChargeEmpNo" + suffix and "wlbChargeEmpName" + suffix.
struct TEmployeeFields {
  TwEdit* number;
  QToolButton* button;
  TwLabel* name;
};
TEmployeeFields AddEmployeeFields(QWidget* panel, const std::function<void(QWidget*)>& add, const QString& suffix);

// The lookups, opened with an empty filter: on OK the number and the name go into the pair of
// fields; on Cancel the focus returns to the number field.
void LookUpGroup(TwEdit* number, QLabel* name);
void LookUpEmployee(TwEdit* number, QLabel* name);

// The groups of a group number and a clerk (each empty for all), ordered by group number and
// acceptance date, with the clerk's name. REMARKS_LIST shows the remarks' line breaks as "/";
// forEditing adds CHARGE_EMP_NO and the stored remarks (REMARKS) after it.
QString GroupListSql(bool forEditing);
// Binds the statement's conditions: the trimmed group number and clerk number.
void BindGroupConditions(zelu::db::SqlQuery& query, const QString& groupNo, const QString& chargeEmpNo);
