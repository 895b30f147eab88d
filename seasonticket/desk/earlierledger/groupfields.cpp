/*
 * Supplies the parts that group screens share: the search fields, the two lookups and the list
 * statement with its bindings. The field builders create the controls on the given panel and pass
 * each one to the caller's add function, which does the placing. GroupListSql and
 * BindGroupConditions belong together, since the second fills the parameters named in the first.
 */
#include "seasonticket/desk/earlierledger/groupfields.h"

#include <QLabel>
#include <QToolButton>

#include "platform/db/sqlquery.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "seasonticket/lookups/seasonlookups.h"

namespace {
// The panel becomes the label's parent and so owns it; the caller keeps only a plain pointer.
QLabel* AddLabel(QWidget* panel, const std::function<void(QWidget*)>& add, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, panel);
  l->setObjectName(QString::fromLatin1(name));
  add(l);
  return l;
}

// A number field, its lookup button and its name display.
void AddCodeFields(QWidget* panel, const std::function<void(QWidget*)>& add, const QString& number, const QString& button,
                   const QString& name, TwEdit*& edit, QToolButton*& picker, TwLabel*& label) {
  edit = new TwEdit(panel);
  edit->setObjectName(number);
  edit->setMaxLength(10);
  edit->setFixedWidth(80);
  add(edit);
  picker = new QToolButton(panel);
  picker->setObjectName(button);
  // Keeps the button out of the tab order, so tabbing does not stop on it between the number and
  // the next field.
  picker->setFocusPolicy(Qt::NoFocus);
  add(picker);
  label = new TwLabel(panel);
  label->setObjectName(name);
  label->setFixedWidth(130);
  add(label);
}
}  // namespace

TGroupConditionFields AddGroupConditionFields(QWidget* panel, const std::function<void(QWidget*)>& add) {
  TGroupConditionFields f;
  f.lblGroupNo = AddLabel(panel, add, "lblGroupNo", QStringLiteral("* 단체번호"));
  AddCodeFields(panel, add, QStringLiteral("edtGroupNo"), QStringLiteral("sbtGroupNo"), QStringLiteral("wlbGroupName"),
                f.edtGroupNo, f.sbtGroupNo, f.wlbGroupName);
  f.edtGroupNo->setColor(clGroupNo);
  f.lblChargeEmpNo = AddLabel(panel, add, "lblChargeEmpNo", QStringLiteral("담당직원"));
  // The empty suffix gives the plain names, such as "edtChargeEmpNo"; a suffix of "2" would give
  // "edtChargeEmpNo2", which lets one screen hold several employee fields.
  const TEmployeeFields emp = AddEmployeeFields(panel, add, QString());
  f.edtChargeEmpNo = emp.number;
  f.sbtChargeEmpNo = emp.button;
  f.wlbChargeEmpName = emp.name;
  return f;
}

TEmployeeFields AddEmployeeFields(QWidget* panel, const std::function<void(QWidget*)>& add, const QString& suffix) {
  TEmployeeFields f;
  AddCodeFields(panel, add, QStringLiteral("edtChargeEmpNo") + suffix, QStringLiteral("sbtChargeEmpNo") + suffix,
                QStringLiteral("wlbChargeEmpName") + suffix, f.number, f.button, f.name);
  return f;
}

// Number and name are set together, so the label always belongs to the picked number. On Cancel
// neither is touched.
void LookUpGroup(TwEdit* number, QLabel* name) {
  QString key, groupName;
  if (ShowGroupHelp(key, groupName)) {
    number->setText(key);
    name->setText(groupName);
  } else {
    number->setFocus(Qt::OtherFocusReason);
  }
}

void LookUpEmployee(TwEdit* number, QLabel* name) {
  QString key, empName;
  if (ShowReceptionStaffHelp(key, empName)) {
    number->setText(key);
    name->setText(empName);
  } else {
    number->setFocus(Qt::OtherFocusReason);
  }
}

// The clerk is compared after trimming, so a number stored with trailing blanks still matches;
// an empty condition lists every group, those without a clerk too.
QString GroupListSql(bool forEditing) {
  // The extra columns go in at the end through %1, so the other columns keep the same positions in
  // both forms.
  return QStringLiteral(R"(
SELECT T1.GROUP_NO, T1.GROUP_NAME, T1.DELEGATE_NAME, T1.DELEGATE_TEL, T1.DELEGATE_EMAIL,
       TRIM(T1.ACCEPT_DATE) AS ACCEPT_DATE, TRIM(T1.CANCEL_DATE) AS CANCEL_DATE, T2.EMP_K_NAME,
       REPLACE(T1.REMARKS, :LINE_BREAK, '/') AS REMARKS_LIST%1
  FROM KG040MS T1
  LEFT JOIN QA010MS T2 ON T2.EMP_NO = TRIM(T1.CHARGE_EMP_NO)
 WHERE (COALESCE(:GROUP_NO, '') = '' OR T1.GROUP_NO = :GROUP_NO)
   AND (COALESCE(:CHARGE_EMP_NO, '') = '' OR TRIM(T1.CHARGE_EMP_NO) = :CHARGE_EMP_NO)
 ORDER BY T1.GROUP_NO, T1.ACCEPT_DATE)")
      .arg(forEditing ? QStringLiteral(", T1.CHARGE_EMP_NO, T1.REMARKS") : QString());
}

// The line break is a parameter of both forms of the statement, so this must run before either is
// opened. Only the pair "\r\n" becomes "/": "a\r\nb" is listed as "a/b". The clerk number is
// trimmed because the statement compares it with a trimmed column.
void BindGroupConditions(zelu::db::SqlQuery& query, const QString& groupNo, const QString& chargeEmpNo) {
  query.bind(QStringLiteral("LINE_BREAK"), QStringLiteral("\r\n"));
  query.bind(QStringLiteral("GROUP_NO"), groupNo.trimmed());
  query.bind(QStringLiteral("CHARGE_EMP_NO"), chargeEmpNo.trimmed());
}
