#include "seasonticket/desk/earlierledger/photoexport.h"

#include <QHash>

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QScopeGuard>

#include "platform/core/detaillog.h"
#include "platform/core/inifile.h"
#include "platform/grid/fieldtypes.h"
#include "platform/reportviewer/serverreportrequest.h"
#include "shell/inipaths.h"
#include "shell/norowsfound.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;

namespace {

struct ExportScreen {
  const char* caption;
  const char* rangeCaption;  // the range's label, named by the refusal of an empty range
  int rangeLength;
  const char* folderKey;     // CONFIG key of the target folder
  const char* folderDefault;  // under the data folder
  const char* extension;
  const char* listSql;
  const char* exportSql;     // ticket number first, the photo second
};

const ExportScreen kEarlierLedger{
    "시즌권 PDA관리", "시즌권번호", 10, "PHOTO_FOLDER", "photo/", ".jpeg",
    R"(
SELECT A.MEMBER_NO, B.APPLICANT_NAME, B.ID_NO, B.ACCEPT_DATE,
       CASE WHEN C.AVAILABLE_YN = 'Y' THEN '1' ELSE '5' END AS YN
  FROM KG090MS A
  JOIN KG020MS B ON B.SEASON_TICKET_NO = A.MEMBER_NO
  JOIN KG030MS C ON C.SEASON_TICKET_NO = A.MEMBER_NO
 WHERE A.MEMBER_NO BETWEEN :B_TICKET_NO AND :E_TICKET_NO
 ORDER BY A.MEMBER_NO, B.SEASON_YEAR, B.ACCEPT_NO)",
    // Every photo of the range, with a reception or not.
    R"(
SELECT MEMBER_NO, MEMBER_PHOTO FROM KG090MS
 WHERE MEMBER_NO BETWEEN :B_TICKET_NO AND :E_TICKET_NO
 ORDER BY MEMBER_NO)"};

// Paid applications ("Y") whose photo carries a ticket number. The application's resident
// number is shown as the web site stored it.
const ExportScreen kWebApplications{
    "사진 DownLoad", "접 수 번 호", 6, "HOMEPAGE_PHOTO_FOLDER", "photo/homepage/", ".jpg",
    R"(
SELECT A.FRESERVENO, B.MEMBER_NO, A.FMEMBERNAME, A.FJUMINNO, A.FTOTALPRICE, A.FCASH
  FROM KG015MS A
  JOIN KG091MS B ON B.FRESERVE_NO = A.FRESERVENO
 WHERE A.FRESERVENO BETWEEN :B_TICKET_NO AND :E_TICKET_NO AND A.FCOMPLETECODE = 'Y' AND B.MEMBER_NO IS NOT NULL
 ORDER BY A.FRESERVENO)",
    R"(
SELECT B.MEMBER_NO, B.MEMBER_PHOTO, A.FRESERVENO
  FROM KG015MS A
  JOIN KG091MS B ON B.FRESERVE_NO = A.FRESERVENO
 WHERE A.FRESERVENO BETWEEN :B_TICKET_NO AND :E_TICKET_NO AND A.FCOMPLETECODE = 'Y' AND B.MEMBER_NO IS NOT NULL
 ORDER BY A.FRESERVENO)"};

const ExportScreen& screenOf(PhotoExport kind) {
  return kind == PhotoExport::EarlierLedger ? kEarlierLedger : kWebApplications;
}

struct PhotoColumnSpec {
  const char* field;
  const char* title;
  int width;
};
constexpr PhotoColumnSpec kEarlierColumns[] = {
    {"MEMBER_NO", "시즌권번호", 100}, {"APPLICANT_NAME", "접 수 자", 100}, {"ID_NO", "주민등록번호", 120},
    {"ACCEPT_DATE", "접수일자", 80},  {"YN", "티켓상태표시", 90},
};
constexpr PhotoColumnSpec kWebColumns[] = {
    {"FRESERVENO", "접수 번호", 80}, {"MEMBER_NO", "시즌권번호", 100}, {"FMEMBERNAME", "접 수 자", 100},
    {"FJUMINNO", "주민등록번호", 160}, {"FTOTALPRICE", "금   액", 90},  {"FCASH", "신청 방법", 80},
};

// A ticket number is a file name of the folder, never a path: a separator or a name of dots
// would write somewhere else, and a character the file system cannot hold (or a trailing dot or
// blank, which it drops) would write another file than the one named.
bool isPlainFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) return false;
  for (QChar c : name)
    if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c)) return false;
  return true;
}

}  // namespace

TPhotoExportList::TPhotoExportList(PhotoExport k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  const ExportScreen& s = screenOf(kind);
  setWindowTitle(QString::fromUtf8(s.caption));
  rangeCaption_ = QString::fromUtf8(s.rangeCaption);
  bbtPrint->hide();
  bbtPreview->hide();

  AddSearchControl(new QLabel(kind == PhotoExport::EarlierLedger ? QStringLiteral("시즌권번호 :")
                                                                  : QStringLiteral("접 수 번 호  :")));
  auto field = [&](const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(s.rangeLength);
    box->setFixedWidth(s.rangeLength * 9 + 12);
    AddSearchControl(box);
    return box;
  };
  edtBegin = field("edtBegin");
  AddSearchControl(new QLabel(QStringLiteral("~")));
  edtEnd = field("edtEnd");
  BindEdits(panSearch);

  bbtnSave = NewButton(QStringLiteral("bbtnSave"), QStringLiteral("사진저장"));
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtExcel), bbtnSave);
  // The folder path shows whole in the button row's free room; only a path longer than that is
  // shortened in the middle, and the tooltip shows it whole.
  const QString folder = QDir::toNativeSeparators(PhotoFolder());
  lblFolder = new QLabel(panButtons);
  lblFolder->setObjectName(QStringLiteral("lblFolder"));
  lblFolder->setFixedWidth(std::min(lblFolder->fontMetrics().horizontalAdvance(folder) + 8, 360));
  lblFolder->setText(lblFolder->fontMetrics().elidedText(folder, Qt::ElideMiddle, lblFolder->contentsRect().width()));
  lblFolder->setToolTip(folder);
  buttonRow()->insertWidget(buttonRow()->indexOf(bbtExcel), lblFolder);
  BindClick(bbtnSave, &TPhotoExportList::bbtnSaveClick);

  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  if (kind == PhotoExport::EarlierLedger) {
    // The viewer's strip: only its tool bar shows.
    Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Strip, QSize(160, 25));
    buttonRow()->insertWidget(0, Rdviewer401);
  } else {
    Rdviewer401->setFixedSize(0, 0);
    Rdviewer401->hide();
  }

  auto addColumns = [this](const auto& columns) {
    for (const PhotoColumnSpec& c : columns)
      rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width).setReadOnly(true);
  };
  if (kind == PhotoExport::EarlierLedger) {
    addColumns(kEarlierColumns);
    rgrGrid->column(4).setAlignment(Qt::AlignCenter);
    ShowPersonalInClear(cdsQuery, {QStringLiteral("ID_NO")});  // stored, read in clear for the rows shown
  } else {
    addColumns(kWebColumns);
    rgrGrid->column(4).setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  rgrGrid->setFooterVisible(false);
}

QString TPhotoExportList::PhotoFolder() const {
  const ExportScreen& s = screenOf(kind);
  QString folder = zelu::IniFile(ProgramIniPath()).readString(QStringLiteral("CONFIG"), QString::fromLatin1(s.folderKey)).trimmed();
  if (folder.isEmpty()) folder = AppPath + QStringLiteral("data/") + QString::fromLatin1(s.folderDefault);
  folder = QDir(AppPath).absoluteFilePath(QDir::fromNativeSeparators(folder));
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString TPhotoExportList::PhotoFileName(const QString& ticketNo) const {
  // The number as stored: numbers differing in case stay different files.
  return ticketNo + QString::fromLatin1(screenOf(kind).extension).toUpper();
}

void TPhotoExportList::bbtSearchClick() {
  cdsQuery.close();
  qryQuery.prepare(QString::fromUtf8(screenOf(kind).listSql));
  qryQuery.bind(QStringLiteral("B_TICKET_NO"), edtBegin->text());
  qryQuery.bind(QStringLiteral("E_TICKET_NO"), edtEnd->text());
  cdsQuery.open(qryQuery);
  if (!cdsQuery.isEmpty()) {
    rgrGrid->setFocus();
  } else {
    ShowInfoMessage(NoRowsFoundText);
    edtBegin->setFocus();
  }
  TfrmZZS020::bbtSearchClick();
  if (kind != PhotoExport::EarlierLedger) return;

  using namespace zelu::report;
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("PDA자료"),
                                                 ReportOptions({edtBegin->text(), edtEnd->text()}));
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

// An empty range is refused: it would find nothing and still report the export done.
void TPhotoExportList::bbtnSaveClick() {
  for (QLineEdit* edge : {edtBegin, edtEnd}) {
    if (!edge->text().trimmed().isEmpty()) continue;
    ShowErrorMessage(rangeCaption_ + QStringLiteral("을(를) 정확히 입력하십시오."));
    edge->setFocus();
    return;
  }
  const QString folder = PhotoFolder();
  if (!QDir().mkpath(folder)) {
    ShowErrorMessage(QStringLiteral("사진 폴더(%1)를 만들 수 없습니다.").arg(QDir::toNativeSeparators(folder)));
    return;
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  zelu::db::SqlQuery cdsPic(FormConnection());
  cdsPic.prepare(QString::fromUtf8(screenOf(kind).exportSql));
  cdsPic.bind(QStringLiteral("B_TICKET_NO"), edtBegin->text());
  cdsPic.bind(QStringLiteral("E_TICKET_NO"), edtEnd->text());
  cdsPic.execOrThrow();
  int written = 0;
  QString failure;
  // The names written so far, as a file system that ignores case sees them: each photo its own file.
  QHash<QString, QString> taken;
  while (cdsPic.next()) {
    const QString ticketNo = cdsPic.str(0);
    const QString path = folder + PhotoFileName(ticketNo);
    const QString reception =
        kind == PhotoExport::WebApplications ? QStringLiteral("접수번호 %1: ").arg(cdsPic.str(2)) : QString();
    const QString sameName = taken.value(PhotoFileName(ticketNo).toCaseFolded());
    QSaveFile file(path);
    if (!isPlainFileName(ticketNo)) {
      failure = reception + QStringLiteral("시즌권번호 %1 은(는) 파일 이름으로 쓸 수 없습니다.").arg(ticketNo);
    } else if (!sameName.isEmpty()) {
      failure = reception + QStringLiteral("시즌권번호 %1 의 사진 파일 이름이 시즌권번호 %2 의 것과 같습니다.")
                                .arg(ticketNo, sameName);
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      failure = zelu::LoggedDetail(QStringLiteral("사진 파일 %1 을(를) 저장할 수 없습니다.").arg(QDir::toNativeSeparators(path)),
                                   file.errorString());
    } else {
      const QByteArray photo = cdsPic.bytes(QStringLiteral("MEMBER_PHOTO"));
      if (file.write(photo) != photo.size() || !file.commit())
        failure = zelu::LoggedDetail(QStringLiteral("사진 파일 %1 을(를) 저장할 수 없습니다.").arg(QDir::toNativeSeparators(path)),
                                   file.errorString());
    }
    if (!failure.isEmpty()) break;
    taken.insert(PhotoFileName(ticketNo).toCaseFolded(), ticketNo);
    if (++written % 100 == 0) SetMessage(QStringLiteral("사진 저장 중 : %1 건").arg(written));
  }
  cdsPic.close();
  restore.dismiss();
  QApplication::restoreOverrideCursor();
  if (!failure.isEmpty()) {
    ShowErrorMessage(failure);
    return;
  }
  ShowInfoMessage(QStringLiteral("사진 저장이 완료되었습니다."));
}

TfrmKGS075::TfrmKGS075(QWidget* parent) : TPhotoExportList(PhotoExport::EarlierLedger, parent) {
  setObjectName(QStringLiteral("frmKGS075"));
}
TfrmKGS076::TfrmKGS076(QWidget* parent) : TPhotoExportList(PhotoExport::WebApplications, parent) {
  setObjectName(QStringLiteral("frmKGS076"));
}
