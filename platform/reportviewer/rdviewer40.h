#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/reportviewer/serverreportrequest.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class QToolButton;

namespace zelu::report {

// The report viewer in place of the report-server control: Open fetches the request's report
// over HTTP (the wire form is in wireform.h) and shows the document that comes back (image,
// HTML or text); Print prints it on the printer service's printer (its PDF output file when
// one is set). A screen places one, named "Rdviewer401":
//
//   Rdviewer401 = new zelu::report::TRdviewer40(this);   // objectName "Rdviewer401"
//   Rdviewer401->Open(request);                           // show
//   Rdviewer401->Open(request); Rdviewer401->Print();     // print (or Print(request))
//
// Both calls return at once; Print right after Open prints once the document has arrived.
// A newer Open replaces the one still on its way, so the last report asked for is the one
// shown. A fetch that fails is told inside the viewer's area, never by a message box.
//
// Placements: filling its parent's area (report launchers), a strip of the button bar where
// only the tool bar shows (print, and "보기" showing the report in a window of its own), or
// hidden on screens that only print through it.
class TRdviewer40 : public QWidget {
  Q_OBJECT
 public:
  enum class State { Empty, Loading, Shown, Failed };
  enum class Placement { Fill, Strip, Hidden };

  explicit TRdviewer40(QWidget* parent = nullptr);
  ~TRdviewer40() override;

  // Starts the fetch; false (and nothing sent) for a refused or unusable request.
  bool Open(const ServerReportRequest& request);
  // Prints the shown report, or the one being fetched as soon as it is shown.
  void Print();
  // Open, then Print.
  bool Print(const ServerReportRequest& request);

  // The control's two operations on an address and option text as composed elsewhere; sent
  // to the connect address when one is set (see ReportHosts). The result may be ignored.
  bool OpenReport(const QString& address, const QString& options);
  void PrintReport() { Print(); }
  void setConnectAddress(const QString& hostAndPort) { connectAddress_ = hostAndPort; }

  // Fill (the default), Strip (fixed size, tool bar only) or Hidden.
  void setPlacement(Placement placement, QSize stripSize = QSize(389, 25));
  Placement placement() const { return placement_; }
  // The window "보기" opens in a strip; nullptr until it was opened.
  QWidget* viewWindow() const { return viewWindow_; }

  State state() const { return state_; }
  // The shown document as plain text, or the failure told in the area.
  QString shownText() const;
  QImage shownImage() const { return image_; }
  QString lastPrintError() const { return printError_; }

 signals:
  void reportFinished(bool shown);
  void printFinished(bool printed);

 private:
  void finishFetch(QNetworkReply* reply);
  void showFailure(const QString& text);
  QString fetchFailureText(QNetworkReply* reply) const;
  void printNow();
  void showViewWindow();

  QNetworkAccessManager* network_;
  QNetworkReply* reply_ = nullptr;
  QTextBrowser* page_;
  QToolButton* printButton_;
  QToolButton* viewButton_;
  QWidget* viewWindow_ = nullptr;
  Placement placement_ = Placement::Fill;
  QString connectAddress_;
  QString server_;  // host:port of the request on its way
  State state_ = State::Empty;
  QImage image_;
  QString reportName_;
  QString printError_;
  bool printPending_ = false;
};

}  // namespace zelu::report
