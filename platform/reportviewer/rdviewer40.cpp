/*
 * Fetches a finished report from a server over HTTP, shows it in a text browser and prints it.
 * Open drops a fetch still under way and starts a new one; finishFetch turns the answer into a
 * picture, HTML or plain text, and showFailure puts the reason in the page instead. state_ goes
 * from Loading to Shown or Failed and decides what Print does: a print asked for during loading
 * waits in printPending_. Outcomes are told through the signals reportFinished and printFinished.
 */
#include "platform/reportviewer/rdviewer40.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/core/messageservice.h"
#include "platform/report/printerservice.h"
#include "platform/reportviewer/wireform.h"

namespace zelu::report {
namespace {

constexpr int kFetchTimeoutMs = 30000;
const QUrl kImageResource(QStringLiteral("report:page"));

QString decodeText(const QByteArray& body, const QString& contentType) {
  const qsizetype at = contentType.indexOf(QStringLiteral("charset="), 0, Qt::CaseInsensitive);
  if (at >= 0) {
    // From text/html; charset="euc-kr" this takes euc-kr. An unknown or missing charset falls
    // through to UTF-8.
    const QString charset = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed().remove(QLatin1Char('"'));
    QStringDecoder decoder(charset.toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(body);
  }
  return QString::fromUtf8(body);
}

}  // namespace

TRdviewer40::TRdviewer40(QWidget* parent)
    : QWidget(parent), network_(new QNetworkAccessManager(this)), page_(new QTextBrowser(this)),
      printButton_(new QToolButton(this)), viewButton_(new QToolButton(this)) {
  setObjectName(QStringLiteral("Rdviewer401"));
  page_->setObjectName(QStringLiteral("pagReport"));
  page_->setOpenLinks(false);
  printButton_->setObjectName(QStringLiteral("sbtPrint"));
  printButton_->setText(QStringLiteral("인쇄"));
  printButton_->setEnabled(false);
  connect(printButton_, &QToolButton::clicked, this, [this] { Print(); });
  viewButton_->setObjectName(QStringLiteral("sbtView"));
  viewButton_->setText(QStringLiteral("보기"));
  viewButton_->setEnabled(false);
  viewButton_->hide();
  connect(viewButton_, &QToolButton::clicked, this, [this] { showViewWindow(); });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(printButton_);
  bar->addWidget(viewButton_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(page_, 1);
}

void TRdviewer40::setPlacement(Placement placement, QSize stripSize) {
  placement_ = placement;
  page_->setVisible(placement == Placement::Fill);
  viewButton_->setVisible(placement == Placement::Strip);
  switch (placement) {
    case Placement::Fill:
      // setFixedSize in the other cases sets both minimum and maximum, so both are lifted again
      // here.
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      show();
      break;
    case Placement::Strip:
      setFixedSize(stripSize);
      show();
      break;
    case Placement::Hidden:
      setFixedSize(0, 0);
      hide();
      break;
  }
}

// The strip's report in a window of its own, a copy of the shown document.
void TRdviewer40::showViewWindow() {
  if (state_ != State::Shown) return;
  if (!viewWindow_) {
    auto* window = new QDialog(this);
    window->setObjectName(QStringLiteral("frmReportView"));
    window->resize(800, 600);
    auto* page = new QTextBrowser(window);
    page->setObjectName(QStringLiteral("pagReport"));
    page->setOpenLinks(false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    viewWindow_ = window;
  }
  viewWindow_->setWindowTitle(reportName_);
  auto* page = viewWindow_->findChild<QTextBrowser*>(QStringLiteral("pagReport"));
  // A separate copy: a later Open changes page_ but leaves an open window as it is until the view
  // is asked for again.
  page->setDocument(page_->document()->clone(page));
  viewWindow_->show();
  viewWindow_->raise();
}

bool TRdviewer40::OpenReport(const QString& address, const QString& options) {
  return Open(ServerReportRequest::fromParts(address, options, connectAddress_));
}

TRdviewer40::~TRdviewer40() {
  if (reply_) {
    // abort emits finished at once; disconnecting first keeps it from calling finishFetch on an
    // object being destroyed.
    reply_->disconnect(this);
    reply_->abort();
  }
}

// True means the request was started, not that the report arrived; reportFinished tells that. On
// false, showFailure has already emitted it.
bool TRdviewer40::Open(const ServerReportRequest& request) {
  if (reply_) {
    // A newer request replaces the one still on its way.
    QNetworkReply* old = std::exchange(reply_, nullptr);
    old->disconnect(this);
    old->abort();
    old->deleteLater();
  }
  // A print that waited for the replaced report is dropped, so the new one is not printed unasked.
  printPending_ = false;
  // printNow prefers image_ over the document, so a picture left from the last report would be
  // printed in place of a new text page.
  image_ = QImage();
  printButton_->setEnabled(false);
  viewButton_->setEnabled(false);
  if (!request.isValid()) {
    showFailure(request.error());
    return false;
  }
  ReportFetch fetch;
  QString error;
  if (!reportFetch(request, &fetch, &error)) {
    showFailure(error);
    return false;
  }
  reportName_ = request.url().section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);

  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(fetch.host);
  url.setPort(fetch.port);
  // The target is percent-encoded already; parsing it and passing it on in encoded form keeps %
  // from being escaped a second time.
  const QUrl target = QUrl::fromEncoded(fetch.target, QUrl::StrictMode);
  url.setPath(target.path(QUrl::FullyEncoded), QUrl::StrictMode);
  url.setQuery(target.query(QUrl::FullyEncoded), QUrl::StrictMode);
  QNetworkRequest networkRequest(url);
  networkRequest.setTransferTimeout(kFetchTimeoutMs);
  state_ = State::Loading;
  page_->setPlainText(QStringLiteral("보고서를 불러오는 중입니다..."));
  server_ = QStringLiteral("%1:%2").arg(fetch.host).arg(fetch.port);
  reply_ = network_->get(networkRequest);
  // The handler keeps its own pointer, which finishFetch compares with reply_ to spot a reply that
  // has been replaced.
  QNetworkReply* reply = reply_;
  connect(reply, &QNetworkReply::finished, this, [this, reply] { finishFetch(reply); });
  return true;
}

void TRdviewer40::finishFetch(QNetworkReply* reply) {
  // This runs inside the reply's own signal, so the reply may be deleted only after control is
  // back in the event loop.
  reply->deleteLater();
  if (reply != reply_) return;
  reply_ = nullptr;
  if (reply->error() != QNetworkReply::NoError) {
    showFailure(fetchFailureText(reply));
    return;
  }
  const QByteArray body = reply->readAll();
  const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  const QString mime = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  if (mime.startsWith(QStringLiteral("image/"))) {
    QImage image;
    if (!image.loadFromData(body)) {
      showFailure(QStringLiteral("보고서 그림을 읽을 수 없습니다."));
      return;
    }
    image_ = image;
    page_->clear();
    page_->document()->addResource(QTextDocument::ImageResource, kImageResource, image_);
    QTextImageFormat format;
    format.setName(kImageResource.toString());
    QTextCursor(page_->document()).insertImage(format);
  } else if (mime == QStringLiteral("text/html")) {
    page_->setHtml(decodeText(body, contentType));
  } else if (mime.startsWith(QStringLiteral("text/")) || mime.isEmpty()) {
    page_->setPlainText(decodeText(body, contentType));
  } else {
    showFailure(QStringLiteral("표시할 수 없는 보고서 형식입니다: ") + mime);
    return;
  }
  // State and buttons are set before the signal, so a slot may call Print at once. One that calls
  // Open instead clears printPending_, and the waiting print does not run.
  state_ = State::Shown;
  printButton_->setEnabled(true);
  viewButton_->setEnabled(true);
  emit reportFinished(true);
  if (std::exchange(printPending_, false)) printNow();
}

// The clerk is told what went wrong and with which server, not the socket's own text.
QString TRdviewer40::fetchFailureText(QNetworkReply* reply) const {
  // Without an HTTP answer the attribute is missing and gives 0.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status > 0)
    return QStringLiteral("보고서 서버(%1)가 보고서를 보내지 않았습니다. (HTTP %2)").arg(server_).arg(status);
  // A transfer timeout can arrive as a cancelled operation. Open and the destructor disconnect a
  // reply before aborting it, so their aborts do not end up here.
  if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
    return QStringLiteral("보고서 서버(%1)가 응답하지 않습니다.").arg(server_);
  return QStringLiteral("보고서 서버(%1)에 연결할 수 없습니다.").arg(server_);
}

void TRdviewer40::showFailure(const QString& text) {
  state_ = State::Failed;
  image_ = QImage();
  page_->setPlainText(text);
  printButton_->setEnabled(false);
  viewButton_->setEnabled(false);
  emit reportFinished(false);
  if (std::exchange(printPending_, false)) {
    printError_ = text;
    emit printFinished(false);
  }
}

// During loading the wish is just noted; finishFetch then prints, or showFailure answers it.
void TRdviewer40::Print() {
  if (state_ == State::Loading) {
    printPending_ = true;
    return;
  }
  if (state_ == State::Shown) {
    printNow();
    return;
  }
  printError_ = QStringLiteral("인쇄할 보고서가 없습니다.");
  emit printFinished(false);
}

// After a successful Open the state is Loading, so Print just queues; true does not mean that
// pages were printed.
bool TRdviewer40::Print(const ServerReportRequest& request) {
  if (!Open(request)) return false;
  Print();
  return true;
}

void TRdviewer40::printNow() {
  PrinterService& service = PrinterService::instance();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(reportName_);
  // An output file takes precedence over a printer name; with neither, QPrinter stays on the
  // default printer.
  if (!service.outputFile().isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(service.outputFile());
  } else if (!service.printerName().isEmpty()) {
    printer.setPrinterName(service.printerName());
  }
  if (!printer.isValid()) {
    printError_ = QStringLiteral("사용할 수 있는 프린터가 없습니다.");
    MessageService::show(MessageService::Kind::Error, printError_);
    emit printFinished(false);
    return;
  }
  if (!image_.isNull()) {
    // The page image fills the printable area, keeping its proportions.
    QPainter painter;
    if (!painter.begin(&printer)) {
      printError_ = QStringLiteral("인쇄를 시작할 수 없습니다.");
      MessageService::show(MessageService::Kind::Error, printError_);
      emit printFinished(false);
      return;
    }
    const QRect area = painter.viewport();
    const QSize size = image_.size().scaled(area.size(), Qt::KeepAspectRatio);
    // Window and viewport scale the drawing, so it can be given in image pixels: 800 x 1000 in an
    // area of 4800 x 6800 is enlarged 6 times to 4800 x 6000, at the top left.
    painter.setViewport(area.x(), area.y(), size.width(), size.height());
    painter.setWindow(image_.rect());
    painter.drawImage(0, 0, image_);
    painter.end();
  } else {
    page_->document()->print(&printer);
  }
  printError_.clear();
  emit printFinished(true);
}

// Gives the loading notice or a failure text too, whichever the page holds.
QString TRdviewer40::shownText() const { return page_->toPlainText(); }

}  // namespace zelu::report
