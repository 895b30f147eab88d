#pragma once
// What a panel filled from a list's current row shows: the text of each named label and edit
// box, each named check box's mark, each named combo box's choice, whether each named picture
// holds one. A panel shows the row it stands on whatever row came before: reached from any
// other row, a row shows the same panel.
#include <string>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>

namespace zelu::test {

// One line per named box of the panel, "name=value", in the order of the panel's children.
inline QStringList PanelState(const QWidget* panel) {
  QStringList out;
  for (const QWidget* w : panel->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    QString value;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      value = label->pixmap().isNull() ? label->text() : QStringLiteral("[picture] ") + label->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
      value = edit->text();
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
      value = memo->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
      value = rich->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
      value = QString::number(combo->currentIndex()) + QLatin1Char(' ') + combo->currentText();
    } else if (const auto* check = qobject_cast<const QAbstractButton*>(w); check && check->isCheckable()) {
      value = check->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    } else {
      continue;
    }
    out << w->objectName() + QLatin1Char('=') + value;
  }
  return out;
}

// Stands on every row b after every other row a (goTo(a), goTo(b)) and returns the rows whose
// panel differs with the row before, each with the boxes that differ, a line each: empty when
// the panel follows the row. The rows should differ in every box, a box empty in some.
inline std::string PanelsLeftFromThePreviousRow(const QWidget* panel, int rows, const std::function<void(int)>& goTo) {
  QStringList faults;
  for (int b = 0; b < rows; ++b) {
    QStringList first;
    int firstFrom = -1;
    for (int a = 0; a < rows; ++a) {
      if (a == b) continue;
      goTo(a);
      goTo(b);
      const QStringList now = PanelState(panel);
      if (firstFrom < 0) {
        first = now;
        firstFrom = a;
        continue;
      }
      for (int i = 0; i < std::max(now.size(), first.size()); ++i) {
        const QString x = i < first.size() ? first[i] : QString(), y = i < now.size() ? now[i] : QString();
        if (x != y)
          faults << QStringLiteral("row %1 after row %2: %3, after row %4: %5").arg(b).arg(firstFrom).arg(x).arg(a).arg(y);
      }
    }
  }
  return faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace zelu::test
