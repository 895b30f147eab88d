#include "shell/tabsheet.h"

TTabSheet::TTabSheet(const QString& programId, QWidget* parent) : QWidget(parent), hint_(programId) {
  setObjectName(QStringLiteral("tab") + programId);
}

void TTabSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized(this);
}
