/*
 * Sends each message either to an installed handler or to a modal Qt box. The title, handler and
 * transaction probe are process-wide state reached through static functions. show() asks the probe
 * first and logs a warning if a transaction is open, then leaves the answer to the handler if
 * there is one, and builds a box only otherwise.
 */
#include "platform/core/messageservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

namespace zelu {
namespace {
// A function-local static is built at first use, so the three stores can be used during static
// initialisation, whatever the link order.
QString& titleStore() {
  static QString title = QString::fromUtf8("영업회계 관리");
  return title;
}
MessageService::Handler& handlerStore() {
  static MessageService::Handler handler;
  return handler;
}
MessageService::TransactionProbe& probeStore() {
  static MessageService::TransactionProbe probe;
  return probe;
}
}  // namespace

void MessageService::setTransactionProbe(TransactionProbe probe) { probeStore() = std::move(probe); }

// With no probe installed this is false; calling an empty std::function would throw.
bool MessageService::transactionOpen() { return probeStore() && probeStore()(); }

void MessageService::setApplicationTitle(const QString& title) { titleStore() = title; }
QString MessageService::applicationTitle() { return titleStore(); }

// The returned handler lets a caller put the old one back; an empty handler restores the real
// boxes.
MessageService::Handler MessageService::setHandler(Handler handler) {
  Handler previous = std::move(handlerStore());
  handlerStore() = std::move(handler);
  return previous;
}

bool MessageService::show(Kind kind, const QString& text) {
  // Every other desk waits on the locks while the clerk reads the box.
  if (transactionOpen()) qWarning("message box opened inside a database transaction: %s", qPrintable(text));
  if (handlerStore()) return handlerStore()(kind, titleStore(), text);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(titleStore());
  box.setText(text);
  switch (kind) {
    case Kind::Info: box.setIcon(QMessageBox::Information); break;
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Kind::Question: box.setIcon(QMessageBox::Question); break;
    case Kind::Plain: box.setIcon(QMessageBox::NoIcon); break;
  }
  if (kind == Kind::Question) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the window counts as No, because No is the box's only rejecting button.
    return box.exec() == QMessageBox::Yes;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return true;
}

}  // namespace zelu
