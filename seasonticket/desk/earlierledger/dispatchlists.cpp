/*
 * Runs the three dispatch lists from one form whose kind picks the search fields, the SQL, the
 * grid and the address form of the server report. The constructor builds only the fields its kind
 * needs, and the other kind's pointers stay null, so code shared by the kinds must test them or
 * the kind first. A search binds the fields, opens cdsQuery for the grid and then sends the report
 * request to the hidden viewer. Code fields are filled by typing or by a lookup, which also sets
 * the name label beside them.
 */
#include "seasonticket/desk/earlierledger/dispatchlists.h"

#include "platform/reportviewer/serverreportrequest.h"
#include "seasonticket/reception/earlierseason.h"
#include "shell/norowsfound.h"
#include "shell/screenfactory.h"
#include "shell/services.h"
#include "shell/zzc000.h"

namespace {

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
// The order counts: the joined address in the constructor takes entries 2 and 3 of the clear
// values, which are ADDRESS1 and ADDRESS2. An entry put in before them would shift those
// positions.
const QStringList kProtected{QStringLiteral("TEL_NO"), QStringLiteral("ID_NO"), QStringLiteral("ADDRESS1"),
                             QStringLiteral("ADDRESS2")};

// Personal values come as stored and are read in clear by the list for the rows shown; the
// joined address is made from the two clear lines (see the constructor).
const char* const kCurrentSql = R"(
SELECT T.SEASON_YEAR, C1.DETAIL_NAME AS RATE_NAME, T.SEASON_TICKET_NO, T.APPLICANT_NAME,
       T.TEL_NO, T.ID_NO, C2.DETAIL_NAME AS ACCEPT_NAME, T.ZIP_CODE, T.ADDRESS1, T.ADDRESS2,
       CAST(NULL AS VARCHAR(800)) AS ADDRESS3
  FROM KG220MS T
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0031' AND C1.DETAIL = T.RATE_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0009' AND C2.DETAIL = T.ACCEPT_GUBUN
 WHERE T.USE_YN = 'Y' AND T.SEASON_YEAR = :ASEASON_YEAR AND T.RATE_GUBUN = :ARATE_GUBUN
   AND T.ACCEPT_GUBUN = :AACCEPT_GUBUN
 ORDER BY T.SEASON_YEAR, T.SEASON_TICKET_NO, T.APPLICANT_NAME)";

// The earlier ledger's telephone and addresses are read in clear too: the reception screens
// store them protected, and a plain value passes through.
const char* const kEarlierSql = R"(
SELECT T.SEASON_YEAR, T.ACCEPT_DATE, T.SEASON_TICKET_NO, T.APPLICANT_NAME, T.ID_NO,
       C1.DETAIL_NAME AS RATE_NAME, C2.DETAIL_NAME AS ACCEPT_NAME, T.ZIP_CODE, T.ADDRESS1, T.ADDRESS2, T.TEL_NO
  FROM KG020MS T
  LEFT JOIN ZX010MS C1 ON C1.HEAD = 'K0011' AND C1.DETAIL = T.RATE_GUBUN
  LEFT JOIN ZX010MS C2 ON C2.HEAD = 'K0009' AND C2.DETAIL = T.ACCEPT_GUBUN
 WHERE T.SEASON_TICKET_AMT > 100000 AND T.RATE_GUBUN = :ARATE_GUBUN AND T.ACCEPT_GUBUN = :ACCEPT_GUBUN
   AND T.SEASON_TICKET_NO BETWEEN :AFROM_SEASON_TICKET_NO AND :ATO_SEASON_TICKET_NO AND T.SEASON_YEAR = :S_YEAR
 ORDER BY T.SEASON_YEAR, T.SEASON_TICKET_NO, T.APPLICANT_NAME)";

// An empty field is no value at all, so its equality matches no row on either backend.
QVariant Plain(const QLineEdit* field) { return field->text().isEmpty() ? QVariant() : QVariant(field->text()); }

}  // namespace

// Builds the search fields first, then binds their events, then sets up the columns. The two
// current kinds finish with rgrGrid at the early return; the earlier kind goes on to build a
// second grid.
TDispatchList::TDispatchList(DispatchList k, QWidget* parent) : TfrmZZS020(parent), kind(k) {
  setWindowTitle(QStringLiteral("시즌권 발송 조회"));
  bbtPrint->hide();
  bbtPreview->hide();
  const bool earlier = kind == DispatchList::Earlier;

  // Creates a search field and puts it on the panel in one step, so the order of the calls below
  // is the order in which the controls are added. A length of 0 would leave the text unlimited.
  auto field = [this](const char* name, int length, int width) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    if (length > 0) box->setMaxLength(length);
    box->setFixedWidth(width);
    AddSearchControl(box);
    return box;
  };
  auto lookup = [this](const char* name) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setFixedSize(22, 22);
    AddSearchControl(button);
    return button;
  };
  auto nameLabel = [this](const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setFixedSize(110, 22);
    AddSearchControl(label);
    return label;
  };
  AddSearchControl(new QLabel(QStringLiteral("* 발생년도")));
  edtYEAR = field("edtYEAR", 4, 50);
  if (earlier) {
    AddSearchControl(new QLabel(QStringLiteral("시즌권번호:")));
    edtTicket_B = field("edtTicket_B", 10, 84);
    AddSearchControl(new QLabel(QStringLiteral("~")));
    edtTicket_E = field("edtTicket_E", 10, 84);
    AddSearchControl(new QLabel(QStringLiteral("권종 구분")));
    edtGUBUN1 = field("edtGUBUN1", 2, 30);
    sbt_Issue_Gubun = lookup("sbt_Issue_Gubun");
    wlbNAME1 = nameLabel("wlbNAME1");
    AddSearchControl(new QLabel(QStringLiteral("접수/발송구분")));
  } else {
    AddSearchControl(new QLabel(QStringLiteral("권종")));
    edtRate = field("edtRate", 2, 30);
    sbt_Rate = lookup("sbt_Rate");
    wlbRate = nameLabel("wlbRate");
    AddSearchControl(new QLabel(QStringLiteral("발송구분")));
  }
  edtGUBUN = field("edtGUBUN", 2, 30);
  sbt_card_company_code = lookup("sbt_card_company_code");
  wlbNAME = nameLabel("wlbNAME");
  // Comes after the last field has been added, so that the panel handed over already holds all of
  // them.
  BindEdits(panSearch);
  // These two buttons exist for one ledger each, so the null test picks the one that was built.
  // The dispatch method's button below is common to all kinds and needs no test.
  if (sbt_Rate) BindClick(sbt_Rate, &TDispatchList::sbt_RateClick);
  if (sbt_Issue_Gubun) BindClick(sbt_Issue_Gubun, &TDispatchList::sbt_Issue_GubunClick);
  BindClick(sbt_card_company_code, &TDispatchList::sbt_card_company_codeClick);

  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Hidden);  // prints only
  Rdviewer401->hide();

  auto addColumns = [](zelu::grid::Grid* grid, const QList<std::pair<const char*, const char*>>& columns) {
    for (const auto& [field, title] : columns) {
      const QString name = QString::fromLatin1(field);
      // Any field whose name starts with ADDRESS, the joined ADDRESS3 included, is 200 wide, ID_NO
      // 110 and the rest 90.
      const int width = name.startsWith(QLatin1String("ADDRESS")) ? 200 : name == QLatin1String("ID_NO") ? 110 : 90;
      grid->addColumn(name, QString::fromUtf8(title), width).setReadOnly(true).setColor(kMoneyGreen);
    }
  };
  if (!earlier) {
    addColumns(rgrGrid, {{"SEASON_YEAR", "구입년도"},
                         {"RATE_NAME", "권종"},
                         {"SEASON_TICKET_NO", "시즌권번호"},
                         {"APPLICANT_NAME", "접 수 자"},
                         {"TEL_NO", "연락처"},
                         {"ID_NO", "주민등록번호"},
                         {"ACCEPT_NAME", "발송방법"},
                         {"ZIP_CODE", "우편번호"},
                         {"ADDRESS1", "주소(2_1)"},
                         {"ADDRESS2", "주소(2_2)"},
                         {"ADDRESS3", "주소(2_3)"}});
    // The statement returns ADDRESS3 as NULL only to give the list a column. Its value is made
    // here from the two clear address lines, joined with nothing between them, because joining the
    // stored values in SQL would join protected text.
    ShowPersonalInClear(cdsQuery, kProtected,
                        {{QStringLiteral("ADDRESS3"), [](const QStringList& clear) { return clear[2] + clear[3]; }}});
    return;
  }
  // The earlier list shows its rows in RealDBGrid1 over the base grid, whose eight columns are
  // what the Excel export writes.
  addColumns(rgrGrid, {{"SEASON_YEAR", "구입년도"},
                       {"SEASON_TICKET_NO", "시즌권번호"},
                       {"APPLICANT_NAME", "접 수 자"},
                       {"TEL_NO", "연락처"},
                       {"ID_NO", "주민등록번호"},
                       {"ZIP_CODE", "우편번호"},
                       {"ADDRESS1", "주소(2_1)"},
                       {"ADDRESS2", "주소(2_2)"}});
  // Hidden but kept, since its columns define the export; a column added to RealDBGrid1 alone is
  // shown on screen and not exported.
  rgrGrid->hide();
  RealDBGrid1 = new zelu::grid::Grid;
  RealDBGrid1->setObjectName(QStringLiteral("RealDBGrid1"));
  // The visible grid reads the same dataset that the search opens, so it needs no loading of its
  // own.
  RealDBGrid1->setDataset(&cdsQuery);
  RealDBGrid1->setHeaderHeight(21);
  RealDBGrid1->setDefaultRowHeight(18);
  splSplitter->insertWidget(0, RealDBGrid1);
  splSplitter->setStretchFactor(0, 1);
  addColumns(RealDBGrid1, {{"SEASON_YEAR", "구입년도"},
                           {"SEASON_TICKET_NO", "시즌권번호"},
                           {"RATE_NAME", "권종"},
                           {"ACCEPT_NAME", "발송/접수"},
                           {"APPLICANT_NAME", "접 수 자"},
                           {"TEL_NO", "연락처"},
                           {"ID_NO", "주민등록번호"},
                           {"ZIP_CODE", "우편번호"},
                           {"ADDRESS1", "주소(2_1)"},
                           {"ADDRESS2", "주소(2_2)"}});
  ShowPersonalInClear(cdsQuery, kProtected);
}

// Fills the list first and requests the report afterwards. An empty result only shows a message:
// the report is still requested, because it depends on the year and not on the rows found.
void TDispatchList::bbtSearchClick() {
  const bool earlier = kind == DispatchList::Earlier;
  cdsQuery.close();
  // The statements differ in more than their table: the earlier one also requires
  // SEASON_TICKET_AMT above 100000 and a ticket-number range. The parameter names differ too, such
  // as S_YEAR against ASEASON_YEAR, so each branch below must match its own statement.
  qryQuery.prepare(QString::fromUtf8(earlier ? kEarlierSql : kCurrentSql));
  if (earlier) {
    qryQuery.bind(QStringLiteral("S_YEAR"), Plain(edtYEAR));
    qryQuery.bind(QStringLiteral("ARATE_GUBUN"), Plain(edtGUBUN1));
    qryQuery.bind(QStringLiteral("ACCEPT_GUBUN"), Plain(edtGUBUN));
    // Both ends of the range must be filled: an empty one is bound as null, and BETWEEN with a
    // null end selects no row. For a single ticket the same number goes into both fields.
    qryQuery.bind(QStringLiteral("AFROM_SEASON_TICKET_NO"), Plain(edtTicket_B));
    qryQuery.bind(QStringLiteral("ATO_SEASON_TICKET_NO"), Plain(edtTicket_E));
  } else {
    qryQuery.bind(QStringLiteral("ASEASON_YEAR"), Plain(edtYEAR));
    qryQuery.bind(QStringLiteral("ARATE_GUBUN"), Plain(edtRate));
    qryQuery.bind(QStringLiteral("AACCEPT_GUBUN"), Plain(edtGUBUN));
  }
  cdsQuery.open(qryQuery);
  if (cdsQuery.isEmpty()) ShowInfoMessage(NoRowsFoundText);
  edtYEAR->setFocus();
  TfrmZZS020::bbtSearchClick();

  using namespace zelu::report;
  // Each kind has its own address form: Current uses SecondServer, Earlier uses Standard and
  // CurrentThisSeason uses Mixed.
  const UrlForm form = kind == DispatchList::Current ? UrlForm::SecondServer
                       : earlier                      ? UrlForm::Standard
                                                      : UrlForm::Mixed;
  // The year is the only option sent, so ticket kind, dispatch method and number range narrow the
  // list but not the report.
  const auto request = ServerReportRequest::make(ReportHosts::read(AppPath), QStringLiteral("PDA자료"),
                                                 ReportOptions().add(edtYEAR->text()), form);
  // A request that could not be built ends the search here with its error; the list opened above
  // stays on screen.
  if (!request.isValid()) {
    ShowErrorMessage(request.error());
    return;
  }
  Rdviewer401->Open(request);
}

// Leaving the dispatch method names it.
void TDispatchList::edtExit(QWidget* sender) {
  // The base handler runs for every field, and the code after it concerns the dispatch method
  // alone. The name is looked up again on each exit, so a code typed by hand gets its name as well
  // as a picked one.
  TfrmZZS020::edtExit(sender);
  if (sender != edtGUBUN) return;
  if (edtGUBUN->text().trimmed().isEmpty())
    wlbNAME->clear();
  else
    wlbNAME->setText(GetCommonCodeName(QStringLiteral("K0009"), edtGUBUN->text()));
}

// Enter goes from the year straight to the dispatch method and searches from there; F1 in the
// dispatch method opens its lookup.
void TDispatchList::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  // The base handler sees the key first, and the key is tested only afterwards, so a key the base
  // has set to 0 matches none of the cases. Setting it to 0 below likewise marks it as used up.
  TfrmZZS020::edtKeyDown(sender, key, shift);
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (sender == edtYEAR && enter) {
    key = 0;
    edtGUBUN->setFocus();
  } else if (sender == edtGUBUN && enter) {
    key = 0;
    // Pressing Enter does not move the focus, so the exit handler is called directly to name the
    // code before the search starts.
    edtExit(edtGUBUN);
    bbtSearch->click();
  } else if (sender == edtGUBUN && key == Qt::Key_F1) {
    key = 0;
    sbt_card_company_code->click();
  }
}

namespace {
// Opens the lookup on the code already typed, which goes in through the same variable that brings
// the choice back. When the lookup returns false, both the field and its label keep what they had.
void PickCode(const char* head, QLineEdit* code, QLabel* name) {
  QString detail = code->text();
  QString detailName;
  if (!ShowCommonCodeHelp(QString::fromLatin1(head), detail, detailName)) return;
  code->setText(detail);
  name->setText(detailName);
}
}  // namespace

// The heads must agree with the joins in the SQL, or the name picked here would differ from the
// one listed: K0031 names RATE_GUBUN in the current ledger, K0011 names it in the earlier one, and
// K0009 names ACCEPT_GUBUN in both.
void TDispatchList::sbt_RateClick() { PickCode("K0031", edtRate, wlbRate); }
void TDispatchList::sbt_card_company_codeClick() { PickCode("K0009", edtGUBUN, wlbNAME); }
void TDispatchList::sbt_Issue_GubunClick() { PickCode("K0011", edtGUBUN1, wlbNAME1); }

// The three screens differ only in kind, object name and starting year. This one reads the current
// ledger's table yet starts on the earlier ledger's season; the year remains editable.
TfrmKGS071::TfrmKGS071(QWidget* parent) : TDispatchList(DispatchList::Current, parent) {
  setObjectName(QStringLiteral("frmKGS071"));
  edtYEAR->setText(seasonticket::EarlierLedgerSeason());
}
TfrmKGS271::TfrmKGS271(QWidget* parent) : TDispatchList(DispatchList::CurrentThisSeason, parent) {
  setObjectName(QStringLiteral("frmKGS271"));
  edtYEAR->setText(GetSeasonYear());
}
TfrmKGS072::TfrmKGS072(QWidget* parent) : TDispatchList(DispatchList::Earlier, parent) {
  setObjectName(QStringLiteral("frmKGS072"));
  edtYEAR->setText(seasonticket::EarlierLedgerSeason());
}

namespace zelu::desk {
void RegisterDispatchLists() {
  ScreenFactory::registerScreen<TfrmKGS071>({QStringLiteral("KGS071")});
  ScreenFactory::registerScreen<TfrmKGS271>({QStringLiteral("KGS271")});
  ScreenFactory::registerScreen<TfrmKGS072>({QStringLiteral("KGS072")});
}
}  // namespace zelu::desk
