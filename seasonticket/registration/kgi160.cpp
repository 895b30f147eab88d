/*
 * Builds the screen on which a season-ticket reception already registered is found and modified: a
 * search bar, a result grid above the entry panel in its modification layout, and a row of
 * buttons. The constructor first creates the controls and then connects them to their handlers, an
 * order it must keep because the bindings use the control pointers. After that the screen is
 * driven by events: a row chosen in the grid runs rgrGridRowChange, and an edit in the panel goes
 * to FieldChanged. The stored procedure call for changing an identification number is also
 * prepared here, with its parameters declared once.
 */
#include "seasonticket/registration/kgi160.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/reportviewer/rdviewer40.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/entrypanel/receptionsearch.h"
#include "shell/middlescroll.h"

using formparts::edit;
using formparts::maskEdit;
using formparts::picker;
using formparts::valueLabel;

TfrmKGI160::TfrmKGI160(QWidget* parent)
    : TfrmZZI090(parent),
      RegistrationScreenMembers(this),
      qryDcInfo(CreateQuery()),
      SQLQuery7(CreateQuery()),
      prcChangIDNO(FormConnection()) {
  setObjectName(QStringLiteral("frmKGI160"));
  prcChangIDNO.setProcName(QStringLiteral("PR_KGI160_01"));
  prcChangIDNO.declareParams({QStringLiteral("ASEASON_YEAR"), QStringLiteral("AACCEPT_NO"), QStringLiteral("AID_NO"),
                              QStringLiteral("AU_EMP_NO"), QStringLiteral("AU_IP")});
  prcChangIDNO.declareOutput(QStringLiteral("AERROR_MSG"));

  // These two fill the pointers, such as edt_AppName, sbtSelectGubun and bbtipgum, that the
  // bindings below use, so they have to run first.
  BuildSearchPanel();
  BuildButtons();

  // Panel1: the result grid at the top, the entry panel below it.
  rgrGrid->setFixedHeight(150);
  // The layout has to exist before BindPickers, ModificationInputs and ConnectChanges work on the
  // panel's fields.
  panEntry->Build(RegistrationPanel::Layout::Modification);
  panel1Layout()->addWidget(panEntry, 1);
  ScrollMiddle(this, panMain);
  rgrGrid->setEditable(false);  // the grid only shows what the search found; it is never saved
  receptionsearch::AddColumns(rgrGrid, false);

  // Handlers.
  BindClick(bbtipgum, &TfrmKGI160::bbtipgumClick);
  BindClick(bbtPrint, &TfrmKGI160::bbtPrintClick);
  BindClick(bbtNewReg, &TfrmKGI160::bbtNewRegClick);
  BindClick(bbtChangeIDNO, &TfrmKGI160::bbtChangeIDNOClick);
  BindClick(bbtRate, &TfrmKGI160::bbtRateClick);
  // bbtAccept is the visible way to save, since BuildButtons hides bbtSave.
  BindClick(bbtAccept, &TfrmKGI160::bbtSaveClick);
  BindClick(bbtAcceptHelp, &TfrmKGI160::bbtAcceptHelpClick);
  BindClick(sbtSelectGubun, &TfrmKGI160::sbtSelectGubunClick);
  panEntry->BindPickers([this](const std::function<void()>& pick) { Handle(pick); });
  BindClick(sbtMemberNo, &TfrmKGI160::sbtMemberNoClick);
  BindClick(bbt_Photo_Reg, &TfrmKGI160::bbt_Photo_RegClick);
  BindClick(bbt_Photo_Del, &TfrmKGI160::bbt_Photo_DelClick);
  BindClick(sbtMain_SeasonTicketNo, &TfrmKGI160::sbtMain_SeasonTicketNoClick);
  BindClick(bbtMain_SeasonTicketNo_Clear, &TfrmKGI160::bbtMain_SeasonTicketNo_ClearClick);
  BindKeys(edt_AppName);

  // Focus colours, Enter and F1 for the entry fields; their changes run edtMemberNoChange.
  for (QWidget* input : panEntry->ModificationInputs()) BindEdit(input);
  panEntry->ConnectChanges([this](QWidget* field) { FieldChanged(field); });
  // Row changes are ignored while searching_ is set, so that filling the grid does not load rows
  // into the panel. A negative row means that no row is current.
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this](int row, int) {
    if (!searching_ && row >= 0) Handle([this] { rgrGridRowChange(); });
  });
  // Clicking the row that is already current changes no row, so a double click is the way to load
  // it again.
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

// The frame pan_ID_NO with its contents and Rdviewer401 are deleted by their Qt parents, so they
// need no delete here.
TfrmKGI160::~TfrmKGI160() = default;

void TfrmKGI160::BuildSearchPanel() {
  // The returned struct is only a carrier: its pointers are copied into the members, which the
  // handlers use after it is gone.
  const receptionsearch::SearchBar bar = receptionsearch::AddSearchBar(*this);
  medYear = bar.medYear;
  edtSelect = bar.edtSelect;
  sbtSelectGubun = bar.sbtSelectGubun;
  wlbSelectName = bar.wlbSelectName;
  edt_AppName = bar.edt_AppName;
  bbtAcceptHelp = bar.bbtAcceptHelp;
  lbl_AcceptName = bar.lbl_AcceptName;
  bbtSearch->setText(QStringLiteral("Search(F3)"));
}

void TfrmKGI160::BuildButtons() {
  bbtipgum = NewButton(QStringLiteral("bbtipgum"), QStringLiteral("등록수정"));
  bbtPrint = NewButton(QStringLiteral("bbtPrint"), QStringLiteral("출력(F11)"));
  bbtNewReg = NewButton(QStringLiteral("bbtNewReg"), QStringLiteral("신규등록"));
  bbtPreview = NewButton(QStringLiteral("bbtPreview"), QStringLiteral("미리보기"));
  for (QPushButton* b : {bbtipgum, bbtPrint, bbtNewReg, bbtPreview}) AddButton(b);
  // Captions only; the key named in a text is not bound by setting it.
  bbtCancel->setText(QStringLiteral("Cancel(F8)"));
  bbtClose->setText(QStringLiteral("Close(F12)"));
  bbtAdd->setText(QStringLiteral("New(F4)"));
  bbtSave->setText(QStringLiteral("Save(F2)"));
  // Hidden, not deleted, so the pointers stay valid and the constructor can still bind bbtNewReg.
  for (QWidget* hidden : std::initializer_list<QWidget*>{bbtSave, bbtDelete, bbtNewReg, bbtPreview}) hidden->hide();
  // "New(F4)" and "출력(F11)" name keys that are not bound here; F9 belongs to the hidden delete.
  popHotkeyAdd->setShortcut(QKeySequence());
  // Hiding bbtDelete does not switch off this separate shortcut, so it is cleared as well.
  popHotkeyDelete->setShortcut(QKeySequence());

  Rdviewer401 = new zelu::report::TRdviewer40(panButtons);
  Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
  Rdviewer401->setPlacement(zelu::report::TRdviewer40::Placement::Hidden);  // prints only

  // The supervisor's identification change, shown by the row load.
  pan_ID_NO = new QFrame(panButtons);
  pan_ID_NO->setObjectName(QStringLiteral("pan_ID_NO"));
  pan_ID_NO->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* idRow = new QHBoxLayout(pan_ID_NO);
  idRow->setContentsMargins(4, 1, 4, 1);
  idRow->addWidget(new QLabel(QStringLiteral("변경주민번호"), pan_ID_NO));
  edt_ChangeIDNO = edit(QStringLiteral("edt_ChangeIDNO"), 7, 70, pan_ID_NO);
  idRow->addWidget(edt_ChangeIDNO);
  bbtChangeIDNO = new QPushButton(QStringLiteral("저장"), pan_ID_NO);
  bbtChangeIDNO->setObjectName(QStringLiteral("bbtChangeIDNO"));
  idRow->addWidget(bbtChangeIDNO);
  // Index 0 puts the frame ahead of the buttons already in the row.
  buttonRow()->insertWidget(0, pan_ID_NO);
  // Until a row is loaded there is no reception whose identification could be changed.
  pan_ID_NO->hide();
}

