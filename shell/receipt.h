#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace zelu::devices {
class SerialPort;
}

// The receipt printer on a serial port. Screens print a run of receipts like this:
//
//   ReceiptPrinterSession printer;          // reads [CONFIG] PRINTER_PORT, opens at 9600
//   if (printer.isOpen()) PrintReceipt(text, 3, true);
//
// Receipt texts are ReceiptMarkup: lines separated by "\r", with the tags "{N}", "{B}", "{I}",
// "{U}", "{L}", "{C}", "{R}", "{S}", "{X}", "{Y}", "{Z}", "{3}"; they go out in code page 949.

// The program's one receipt-printer port.
zelu::devices::SerialPort& ReceiptPrinterPort();

// [CONFIG] PRINTER_PORT of ZELU_K.ini: the port number, 0 or less for no receipt printer.
int ReadPrinterPort();

// Opens port number `port` (1 when 0 or less; the device comes from [SERIAL] COM<n>) at
// baudRate, or 9600 when the rate is not one the printer knows. On failure the error box
// "영수증 프린터 포트를 열 수 없습니다." and false.
bool OpenReceiptPrinter(int port, int baudRate);
// Sends one receipt to the open port; the error box and false on failure.
bool PrintReceipt(const QString& text, int tries, bool cutNow);
void CloseReceiptPrinter();
// The printer's status is not read: always ready.
bool IsReceiptPrinterReady();

// Every occurrence of find replaced, left to right; inserted text is not scanned again.
QString ReplaceAllText(const QString& source, const QString& find, const QString& replace);

// The writes of one receipt as they go to the port: the framed text with its tags turned
// into printer commands, in chunks of 20 lines (each line ended by LF).
QList<QByteArray> BuildReceiptWrites(const QByteArray& text, bool cutNow);

// One printing run: opens the configured printer at 9600 when PRINTER_PORT is above 0 (an
// open failure shows its message) and closes it when the run ends.
class ReceiptPrinterSession {
 public:
  ReceiptPrinterSession();
  ~ReceiptPrinterSession();
  ReceiptPrinterSession(const ReceiptPrinterSession&) = delete;
  ReceiptPrinterSession& operator=(const ReceiptPrinterSession&) = delete;
  bool isOpen() const { return open_; }

 private:
  bool open_ = false;
};
