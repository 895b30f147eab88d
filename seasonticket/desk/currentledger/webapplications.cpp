/*
 * Runs a web application list whose statement, columns, payment filters, detail panel and report
 * all come from one screen description. The constructor builds the controls from it. A search
 * checks the dates, binds the conditions to the statement, fills the grid and then opens the
 * server report with the same conditions. Each change of the current row refreshes the detail
 * panel and the photo.
 */
#include "seasonticket/desk/currentledger/webapplications.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/grid/fieldtypes.h"
#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/entrypanel/acceptperiod.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
const QColor kFromDateColor(0xFF, 0xFF, 0xCC);  // pale yellow of the first date
}

// The row change signal is connected last, when the grid columns and the detail panel it fills
// already exist.
TWebApplicationList::TWebApplicationList(const TWebApplicationScreen& kind, QWidget* parent)
    : TfrmZZS020(parent), kind_(kind) {
  setObjectName(QStringLiteral("frm") + QLatin1String(kind.programId));
  setWindowTitle(QString::fromUtf8(kind.caption));
  auto* line = new QWidget;
  line->setObjectName(QStringLiteral("panConditions"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  AddSearchControl(line);
  row->addWidget(new QLabel(QStringLiteral("* 접수일자")));
  medAcceptDateFrom = NewAcceptDateBox("medAcceptDateFrom");
  medAcceptDateTo = NewAcceptDateBox("medAcceptDateTo");
  medAcceptDateFrom->setColor(kFromDateColor);
  row->addWidget(medAcceptDateFrom);
  row->addWidget(new QLabel(QStringLiteral("~")));
  row->addWidget(medAcceptDateTo);
  // Appends a caption and its box to the condition line, so the order of the calls is the order on
  // screen.
  const auto textBox = [row](const char* name, const char* caption, int length, int width) {
    row->addSpacing(6);
    row->addWidget(new QLabel(QString::fromUtf8(caption)));
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(length);
    edit->setFixedWidth(width);
    row->addWidget(edit);
    return edit;
  };
  edtApplicantName = textBox("edtApplicantName", "신청자명", 20, 90);
  edtSeasonTicketNo = textBox("edtSeasonTicketNo", "접수 번호", 10, 80);
  row->addSpacing(6);
  row->addWidget(new QLabel(QStringLiteral("입금 방법")));
  CbxGubun = new QComboBox;
  CbxGubun->setObjectName(QStringLiteral("CbxGubun"));
  // Items keep the order of kind.filters because Filter() uses the combo index as the index into
  // that list; sorting the combo would select the wrong filter.
  for (const TWebPaymentFilter& f : kind.filters) CbxGubun->addItem(QString::fromUtf8(f.item));
  CbxGubun->setPlaceholderText(QStringLiteral("  Bank"));
  // Adding the first item made it current. Index -1 undoes that so the placeholder shows, and
  // Filter() then falls back to entry 0.
  CbxGubun->setCurrentIndex(-1);
  CbxGubun->setFixedWidth(80);
  row->addWidget(CbxGubun);
  row->addStretch(1);

  for (const TWebListColumn& c : kind.columns) {
    const QString field = QString::fromLatin1(c.field);
    // A width of 0 in the description marks a hidden column: it is still added, with a nominal
    // width of 80, and made invisible right after.
    auto& column = rgrGrid->addColumn(field, QString::fromUtf8(c.title), c.width ? c.width : 80).setReadOnly(true);
    column.setVisible(c.width > 0);
    if (field == QLatin1String("F_DATE")) column.setFooter(FooterKind::Text);
    if (field == QLatin1String("FTOTALPRICE"))
      column.setType(DataType::Long).setAlignment(Qt::AlignRight | Qt::AlignVCenter).setDisplayFormat(QStringLiteral("#,##0"));
  }
  rgrGrid->setFooterVisible(true);

  panDetail = new TDetailPanel(kind.detail, 3, panMain);
  // Index 0 puts the panel above what panMain already holds. The cast is unchecked, so that layout
  // must be a QVBoxLayout.
  static_cast<QVBoxLayout*>(panMain->layout())->insertWidget(0, panDetail);
  // Postal codes come with or without a hyphen, in five or six digits: shown as stored.
  if (auto* zip = qobject_cast<TwMaskEdit*>(panDetail->Box(QStringLiteral("medZipCode")))) zip->setEditMask(QString());

  btn_Save = NewButton(QStringLiteral("btn_Save"), QStringLiteral("입금 처리"), panButtons);
  btn_handling = NewButton(QStringLiteral("btn_handling"), QStringLiteral("시즌권 접수 처리"), panButtons);
  for (QPushButton* b : {btn_Save, btn_handling}) {
    // Widens a button only when its caption needs it: a 100 pixel text asks for 124, so a width of
    // 90 grows to 124 and one of 150 stays.
    b->setFixedWidth(std::max(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 24));
    AddButton(b);
  }
  // Printing and Excel go through the server report only.
  for (QPushButton* b : {bbtPrint, bbtPreview, bbtExcel}) {
    b->hide();
    b->setEnabled(false);
  }
  // The hotkey actions are separate objects from the buttons, so hiding the buttons would not stop
  // them.
  for (QAction* a : {popHotkeyPrint, popHotkeyPreview, popHotkeyExcel}) a->setEnabled(false);
  Panel3 = new QFrame(panButtons);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Rdviewer401 = new zelu::report::TRdviewer40(Panel3);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Panel3->setFixedSize(0, 0);
  Panel3->hide();

  BindEdits(panSearch);
  connect(&cdsQuery, &zelu::grid::Dataset::currentRowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// No choice or an index past the end gives entry 0, so the description needs at least one filter.
// With three filters, index 2 gives the third and -1 the first.
const TWebPaymentFilter& TWebApplicationList::Filter() const {
  const int index = CbxGubun->currentIndex();
  return kind_.filters.at(index < 0 || index >= kind_.filters.size() ? 0 : index);
}

QString TWebApplicationList::Current(const char* field) const {
  return HasCurrentRow() ? cdsQuery.text(cdsQuery.recNo(), QString::fromLatin1(field)) : QString();
}

// A refused date range stops the search before the dataset is touched, so the previous list stays.
// The report is requested after an empty result too.
void TWebApplicationList::bbtSearchClick() {
  if (!CheckAcceptPeriod(medAcceptDateFrom, medAcceptDateTo)) return;
  TfrmZZS020::bbtSearchClick();
  // The report asks for the conditions as they stood when the search began.
  const QStringList reportValues = [this] {
    // The report receives these by position: both dates, name, number if the report has one,
    // method, state. That makes six values or five, and the order must fit the report.
    QStringList v{medAcceptDateFrom->Text(), medAcceptDateTo->Text(), edtApplicantName->text()};
    if (kind_.reportHasNumber) v << edtSeasonTicketNo->text();
    v << QString::fromUtf8(Filter().cash) << QString::fromUtf8(Filter().state);
    return v;
  }();
  cdsQuery.close();
  qryQuery.prepare(QString::fromUtf8(kind_.statement));
  qryQuery.bind(QStringLiteral("DATE_FROM"), medAcceptDateFrom->Text());
  qryQuery.bind(QStringLiteral("DATE_TO"), medAcceptDateTo->Text());
  // The name is wrapped in % on both sides and the number only gets one at the end, so 12 is bound
  // as 12%. The report gets both texts without these signs.
  qryQuery.bind(QStringLiteral("NAME"), QStringLiteral("%") + edtApplicantName->text() + QStringLiteral("%"));
  qryQuery.bind(QStringLiteral("NUMBER"), edtSeasonTicketNo->text() + QStringLiteral("%"));
  qryQuery.bind(QStringLiteral("FCASH"), QString::fromUtf8(Filter().cash));
  qryQuery.bind(QStringLiteral("FCOMPLETECODE"), QString::fromUtf8(Filter().state));
  cdsQuery.open(qryQuery);
  rgrGrid->setFooterText(0, zelu::grid::formatInteger(cdsQuery.rowCount(), QStringLiteral("#,##0")));
  if (cdsQuery.isEmpty()) {
    panDetail->Clear();
    ShowInfoMessage(QStringLiteral("조회할 내용이 없습니다."));
    // Clearing the boxes here does not change the report, whose values were copied before. The
    // first date stays and takes the focus.
    edtSeasonTicketNo->clear();
    edtApplicantName->clear();
    medAcceptDateTo->setText(QString());
    medAcceptDateFrom->setFocus();
  } else {
    rgrGrid->setFocus();
    // Fills the panel directly instead of relying on a row change signal from the open.
    rgrGridRowChange();
  }

  using namespace zelu::report;
  ReportOptions options;
  for (const QString& value : reportValues) options.add(value);
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QString::fromLatin1(kind_.report), options);
  // An invalid request only costs the report: the grid and panel keep the result already shown.
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

// Without a current row the panel is left as it stands, which is why an empty search clears it
// itself. The field reader captures the local row by reference, so it may be used only while this
// method runs.
void TWebApplicationList::rgrGridRowChange() {
  if (!HasCurrentRow()) return;
  const int row = cdsQuery.recNo();
  panDetail->Show([&](const QString& field) { return cdsQuery.text(row, field); });
  ShowRow(row);
  panDetail->ShowPhoto(LoadSeasonMemberPhoto, cdsQuery.text(row, QStringLiteral("FRESERVENO")));
}

void TWebApplicationList::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  FillEmptyAcceptPeriod(sender, medAcceptDateFrom, medAcceptDateTo);
}

// The key is passed by reference, so MoveOnEnter sees whatever the base handler made of it.
void TWebApplicationList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  MoveOnEnter({medAcceptDateFrom, medAcceptDateTo, edtApplicantName, edtSeasonTicketNo}, sender, key, bbtSearch);
}
