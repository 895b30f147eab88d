/*
 * Builds a read-only panel from a table of lines and fills it by field name. The constructor picks
 * each widget from the prefix of its box name and records the name and field in fields_. Show and
 * Clear later walk that list, find each widget again by its object name and write through SetText,
 * which chooses the setter by widget type. The photo label stands outside the list and has its own
 * path.
 */
#include "seasonticket/entrypanel/detailpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "platform/grid/grid.h"
#include "platform/grid/twmaskedit.h"

namespace {
constexpr int kBoxWidth = 30;  // an empty box
}  // namespace

TDetailPanel::TDetailPanel(const QList<TDetailLine>& lines, int columns, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("panDetail"));
  setFrameShape(QFrame::StyledPanel);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(2);
  outer->addLayout(grid, 1);
  // Rounds up, so the lines fill one column before the next begins. With 7 lines in 2 columns,
  // perColumn is (7 + 1) / 2 = 4, and line index 5 lands in row 1 with its caption in grid column
  // 2 and its boxes in column 3. columns must be at least 1.
  const int perColumn = (int(lines.size()) + columns - 1) / columns;
  for (int i = 0; i < lines.size(); ++i) {
    const int r = i % perColumn, c = (i / perColumn) * 2;
    grid->addWidget(new QLabel(QString::fromUtf8(lines[i].caption)), r, c);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(2);
    for (const auto& [name, field] : lines[i].boxes) {
      QWidget* box = nullptr;
      // A note holds fixed text, so it skips fields_ and neither Show nor Clear touches it.
      if (name.startsWith(QLatin1String("note"))) {
        auto* note = new QLabel(field);
        note->setObjectName(name);
        boxes->addWidget(note);
        continue;
      }
      if (name.startsWith(QLatin1String("med"))) {
        auto* masked = new TwMaskEdit;
        if (name == QLatin1String("medIDNo")) masked->setEditMask(QStringLiteral("999999-9999999;0;_"));
        if (name == QLatin1String("medAcceptDate")) masked->setEditMask(TwMaskEdit::DateMask);
        if (name == QLatin1String("medZipCode")) masked->setEditMask(QString());  // shown as stored
        masked->setReadOnly(true);
        box = masked;
      } else if (name.startsWith(QLatin1String("meo"))) {
        auto* memo = new QPlainTextEdit;
        memo->setReadOnly(true);
        memo->setFixedHeight(40);
        box = memo;
      } else {
        auto* label = new QLabel;
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(kBoxWidth);
        if (name.startsWith(QLatin1String("wne"))) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = label;
      }
      box->setObjectName(name);
      if (!name.startsWith(QLatin1String("meo"))) box->setFixedHeight(20);
      boxes->addWidget(box, 1);
      fields_.append({name, field});
    }
    grid->addLayout(boxes, r, c + 1);
  }
  // The odd grid columns hold the boxes; they take the spare width while the captions keep theirs.
  for (int c = 1; c < columns * 2; c += 2) grid->setColumnStretch(c, 1);
  imgPhoto = new QLabel;
  imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
  imgPhoto->setFixedSize(90, 110);
  imgPhoto->setScaledContents(true);
  imgPhoto->hide();
  outer->addWidget(imgPhoto, 0, Qt::AlignTop);
}

// The lookup goes by object name through all descendants, so box names must be unique within the
// panel.
QWidget* TDetailPanel::Box(const QString& name) const { return findChild<QWidget*>(name); }

QString TDetailPanel::Text(const QString& name) const {
  QWidget* box = Box(name);
  if (auto* label = qobject_cast<QLabel*>(box)) return label->text();
  if (auto* masked = qobject_cast<TwMaskEdit*>(box)) return masked->Text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) return memo->toPlainText();
  return {};
}

void TDetailPanel::SetText(QWidget* box, const QString& name, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(box)) {
    // Amounts pass through a number, so "0015000" shows as 15000, while an empty value stays empty
    // instead of turning into 0.
    label->setText(name.startsWith(QLatin1String("wne")) && !text.isEmpty() ? QString::number(text.toLongLong()) : text);
    // A value is never cut: its box is at least as wide as it. Free text (an address, an
    // e-mail) may be cut and shows whole as a tooltip.
    const bool freeText = zelu::grid::Grid::isFreeText(label->text());
    label->setMinimumWidth(freeText ? kBoxWidth : std::max(kBoxWidth, label->sizeHint().width()));
    label->setToolTip(freeText ? label->text() : QString());
  }
  else if (auto* masked = qobject_cast<TwMaskEdit*>(box))
    masked->setText(text);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
    memo->setPlainText(text);
}

// value is not called for a kept field, so a caller may leave such fields out of its source.
void TDetailPanel::Show(const std::function<QString(const QString&)>& value, const QSet<QString>& keep) {
  for (const auto& [name, field] : fields_)
    if (!keep.contains(field)) SetText(Box(name), name, value(field));
}

void TDetailPanel::Clear() {
  for (const auto& [name, field] : fields_) SetText(Box(name), name, QString());
  imgPhoto->clear();
  imgPhoto->hide();
}

void TDetailPanel::ShowPhoto(void (*loader)(const QString&, QLabel*), const QString& key) {
  // The old picture goes first, so a loader that sets nothing leaves a null pixmap and the label
  // is hidden rather than showing the previous holder.
  imgPhoto->clear();
  loader(key, imgPhoto);
  imgPhoto->setVisible(!imgPhoto->pixmap().isNull());
}
