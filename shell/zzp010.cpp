/*
 * Builds the common page of the printed reports and sends it to the printer or the preview. The
 * constructor creates the title and footer elements without positions; LayoutBands then places
 * them all from the paper width, and runs again when SetOrientation turns the paper. The caller
 * opens cdsQuery and fills the labels, calls PreparePageTotal, then Print or Preview. The elements
 * belong to qrpReport, and the form keeps only pointers to them.
 */
#include "shell/zzp010.h"

#include "platform/grid/fieldtypes.h"
#include "platform/report/printerservice.h"
#include "platform/report/renderer.h"
#include "shell/zzd000.h"

using namespace zelu::report;

// Reads frmZZD000 for the database connection, so that object must exist before a print form is
// made.
TfrmZZP010::TfrmZZP010(QObject* parent) : QObject(parent), qryQuery(frmZZD000->dbsDB) {
  setObjectName(QStringLiteral("frmZZP010"));
  qrpReport.name = QStringLiteral("qrpReport");
  qrpReport.orientation = QPageLayout::Portrait;
  qrpReport.margins = QMarginsF(15, 15, 10, 10);
  qrpReport.fontFamily = QStringLiteral("굴림");
  qrpReport.fontSize = 9.75;  // 13 pixels
  qrpReport.printIfEmpty = true;
  // The report keeps only a pointer to cdsQuery. The header declares cdsQuery before qrpReport, so
  // it is destroyed after the report that points to it; keep that order.
  qrpReport.dataset = &cdsQuery;

  qrbHeader = &qrpReport.addBand(BandKind::Title, QStringLiteral("qrbHeader"), 70);
  qrbHeader->color = Qt::white;
  // The shadow first, so the box is drawn over it.
  qrsTitleShadow = &qrbHeader->addShape(QStringLiteral("qrsTitleShadow"), {}, Qt::gray, Qt::gray);
  qrsTitle = &qrbHeader->addShape(QStringLiteral("qrsTitle"), {}, QColor(240, 202, 166), Qt::black);
  qrlTitle = &qrbHeader->addLabel(QStringLiteral("qrlTitle"), {}, QStringLiteral("제목"))
                  .setFont(QStringLiteral("굴림"), 14)
                  .setAlignment(Qt::AlignCenter);
  qrlCondition = &qrbHeader->addLabel(QStringLiteral("qrlCondition"), {}, QStringLiteral(" "))
                      .setFont(QStringLiteral("굴림"), 10)
                      .setAlignment(Qt::AlignLeft | Qt::AlignBottom)
                      .setWordWrap();

  qrbFooter = &qrpReport.addBand(BandKind::PageFooter, QStringLiteral("qrbFooter"), 50);
  const QString fixed = QStringLiteral("굴림체");
  qrlDateLabel = &qrbFooter->addLabel(QStringLiteral("qrlDateLabel"), {}, QStringLiteral("Date :")).setFont(fixed, 8);
  qrlDate = &qrbFooter->addSystemData(QStringLiteral("qrlDate"), {}, SystemData::DateTime).setFont(fixed, 8);
  qrlPageCurrent = &qrbFooter->addSystemData(QStringLiteral("qrlPageCurrent"), {}, SystemData::PageNumber)
                        .setFont(fixed, 8)
                        .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  qrlPageSlash = &qrbFooter->addLabel(QStringLiteral("qrlPageSlash"), {}, QStringLiteral("/"))
                      .setFont(fixed, 8)
                      .setAlignment(Qt::AlignCenter);
  // Stays empty until PreparePageTotal fills it, unlike the current page number beside it, which
  // is a system field.
  qrlPageTotal = &qrbFooter->addLabel(QStringLiteral("qrlPageTotal"), {}, QString()).setFont(fixed, 8);
  qrlProgramID = &qrbFooter->addLabel(QStringLiteral("qrlProgramID"), {}, QString()).setFont(fixed, 8);
  qrlCompany = &qrbFooter->addLabel(QStringLiteral("qrlCompany"), {}, QStringLiteral("젤루펼마산리조트"))
                    .setFont(QStringLiteral("돋움"), 10)
                    .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  qrlCompanyEng = &qrbFooter->addLabel(QStringLiteral("qrlCompanyEng"), {}, QStringLiteral("ZELU PYEOLMASAN RESORT"))
                       .setFont(QStringLiteral("Arial"), 7)
                       .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The footer has no logo picture: only the company's names are printed.
  LayoutBands();
}

void TfrmZZP010::SetOrientation(QPageLayout::Orientation orientation) {
  // Must be set before LayoutBands, which takes the width from the report.
  qrpReport.orientation = orientation;
  LayoutBands();
}

void TfrmZZP010::LayoutBands() {
  // The bands span the printable width; the title box and the page numbers sit in its
  // middle, the company names at its right.
  const double w = qrpReport.pageWidth();
  // With w = 700 the box runs from 185 to 515, and its shadow from 189 to 519.
  const double boxLeft = (w - 330) / 2;
  qrsTitle->rect = QRectF(boxLeft, 8, 330, 33);
  qrsTitleShadow->rect = qrsTitle->rect.translated(4, 4);
  // Spans the whole width at the box's height, so the centred text falls in the middle of the box
  // on either orientation.
  qrlTitle->rect = QRectF(0, 8, w, 33);
  qrlCondition->rect = QRectF(0, 50, 680, 18);

  const double mid = w / 2;
  qrlDateLabel->rect = QRectF(0, 8, 40, 14);
  qrlDate->rect = QRectF(40, 8, 130, 14);
  qrlProgramID->rect = QRectF(0, 24, 100, 14);
  // The three parts touch: with mid = 350 they cover 304 to 344, 344 to 356 and 356 to 396, which
  // keeps the slash centred.
  qrlPageCurrent->rect = QRectF(mid - 46, 8, 40, 14);
  qrlPageSlash->rect = QRectF(mid - 6, 8, 12, 14);
  qrlPageTotal->rect = QRectF(mid + 6, 8, 40, 14);
  qrlCompany->rect = QRectF(w - 220, 6, 220, 18);
  qrlCompanyEng->rect = QRectF(w - 220, 24, 220, 14);
}

void TfrmZZP010::RunFormCreate() {
  if (created_) return;
  // Set before the call, so a FormCreate that reaches back here does not start a second run.
  created_ = true;
  FormCreate();
}

void TfrmZZP010::FormCreate() {
  // The print form's program id: its component name without "frm".
  qrlProgramID->text = objectName().mid(3);
}

int TfrmZZP010::PreparePageTotal() {
  // Counts the report as it stands, so the rows must be open and the bands complete by now; later
  // changes need another call.
  const int pages = pageCount(qrpReport);
  qrlPageTotal->text = QString::number(pages);
  return pages;
}

bool TfrmZZP010::Print(QString* error) {
  // Runs on each Print and Preview, so an override must tolerate being run twice on one form.
  qrpReportBeforePrint();
  return PrinterService::instance().print(qrpReport, error);
}

void TfrmZZP010::Preview(QWidget* parent) {
  qrpReportBeforePrint();
  PrinterService::instance().preview(qrpReport, parent);
}

QString TfrmZZP010::PrintedCount() const {
  return zelu::grid::formatInteger(cdsQuery.rowCount(), QStringLiteral("#,##0"));
}

QString TfrmZZP010::PrintedSum(const QString& field) const {
  // A negative index means the rows have no such field, and the figure is left blank instead of
  // showing 0.
  const int f = cdsQuery.fieldIndex(field);
  return f < 0 ? QString() : zelu::grid::formatInteger(cdsQuery.sumInt64(f), QStringLiteral("#,##0"));
}
