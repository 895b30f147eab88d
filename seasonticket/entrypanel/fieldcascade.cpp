/*
 * Lets a handler that sets other fields see the errors of their handlers, by carrying an exception
 * past the change signal in error_ while depth_ tells code changes from typed ones.
 */
#include "seasonticket/entrypanel/fieldcascade.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <utility>

#include "platform/grid/twedit.h"
#include "platform/grid/twmaskedit.h"

void FieldCascade::setText(QWidget* field, const QString& text) {
  {
    const QScopedValueRollback depth(depth_, depth_ + 1);
    if (auto* e = qobject_cast<TwEdit*>(field))
      e->setText(text);
    else if (auto* m = qobject_cast<TwMaskEdit*>(field))
      m->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field))
      p->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(field))
      l->setText(text);
  }
  // error_ is emptied before the throw, so the next setText does not raise it again.
  if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void FieldCascade::changed(const std::function<void()>& handler,
                           const std::function<void(const std::function<void()>&)>& report) {
  if (depth_ == 0) {
    report(handler);
    return;
  }
  // Caught here because an exception must not unwind through Qt's signal delivery.
  try {
    handler();
  } catch (...) {
    if (!error_) error_ = std::current_exception();
  }
}
