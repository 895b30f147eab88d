/*
 * Lays out a row of sunken labels and keeps a list of widths beside them. Both lists are filled
 * together in the constructor, so one index serves both, and the setters ignore an index outside
 * them.
 */
#include "shell/statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

TStatusBar::TStatusBar(const QList<Qt::Alignment>& alignments, QWidget* parent) : QFrame(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 0);
  layout->setSpacing(0);
  for (qsizetype i = 0; i < alignments.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("stbPanel%1").arg(i));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignments[i] | Qt::AlignVCenter);
    label->setMinimumWidth(0);
    // Ignored keeps a long text from widening its panel or the bar.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label);
    panels_.append(label);
    widths_.append(0);
  }
  setFixedHeight(fontMetrics().height() + 8);
}

QString TStatusBar::panelText(int index) const { return index >= 0 && index < panels_.size() ? panels_[index]->text() : QString(); }

void TStatusBar::setPanelText(int index, const QString& text) {
  if (index < 0 || index >= panels_.size()) return;
  panels_[index]->setText(text);
}

// Zero hides the panel, and a negative width counts as zero: -5 is stored as 0. Until the first
// call a panel is visible although its stored width is 0.
void TStatusBar::setPanelWidth(int index, int width) {
  if (index < 0 || index >= panels_.size()) return;
  widths_[index] = std::max(0, width);
  panels_[index]->setFixedWidth(widths_[index]);
  panels_[index]->setVisible(widths_[index] > 0);
}
