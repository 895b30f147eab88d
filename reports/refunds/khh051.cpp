/*
 * Lists the "52" package masters in an editable grid and hands a double-clicked one to the caller.
 * Showing the form runs the search at once, and a save runs it again. The choice travels as
 * dynamic properties on the form, so a caller has to collect them as the form hides or before it
 * is destroyed.
 */
#include "reports/refunds/khh051.h"

namespace {

// The prefix is the series PR_JIH090_01 accepts. Descending order puts the highest numbers first,
// and a master whose name is NULL matches no pattern, so it is not listed.
const char* const kMasterSql = R"(
SELECT MEMBER_NO, MEMBER_NAME, SEX_CODE, USE_DATE_FROM, USE_DATE_TO, MEMBER_GROUP_CODE, GUEST_TYPE, GOLF_CODE, USE_ROOM_TYPE
  FROM BA040MS
 WHERE SUBSTR(MEMBER_NO, 1, 2) = '52' AND MEMBER_NAME LIKE :PKG_NAME
 ORDER BY MEMBER_NO DESC)";

struct PackageColumn {
  const char* field;
  const char* title;
  int width;  // 0: hidden
};
// The first three entries must keep their order: rgrGridDblClick reads those cells by index.
constexpr PackageColumn kPackageColumns[] = {{"MEMBER_NO", "PKG관리번호", 90},     {"MEMBER_NAME", "패키지 명", 150},
                               {"SEX_CODE", "   PKG    구분코드", 105}, {"USE_DATE_FROM", "FROM_DATE", 80},
                               {"USE_DATE_TO", "TO_DATE", 80},       {"MEMBER_GROUP_CODE", "회원구분", 0},
                               {"GUEST_TYPE", "우대구분", 0},        {"GOLF_CODE", "골프코드", 0},
                               {"USE_ROOM_TYPE", "사용가능객실", 0}};

const char* const kChoice[] = {"PKG_MASTER_NO", "PKG_MASTER_NAME", "PKG_KIND_CODE"};

}  // namespace

TfrmKHH051::TfrmKHH051(QWidget* parent) : TfrmZZI090(parent) {
  setObjectName(QStringLiteral("frmKHH051"));
  AddSearchControl(new QLabel(QStringLiteral("Search ")));
  edt_pkg_master_name = new TwEdit;
  edt_pkg_master_name->setObjectName(QStringLiteral("edt_pkg_master_name"));
  edt_pkg_master_name->setMaxLength(30);
  edt_pkg_master_name->setFixedWidth(160);
  AddSearchControl(edt_pkg_master_name);
  BindEdit(edt_pkg_master_name);
  for (const PackageColumn& c : kPackageColumns) {
    // A hidden column still gets a width of 60, since its 0 only marks it as hidden.
    auto& column = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width ? c.width : 60);
    column.setVisible(c.width > 0);
  }
  rgrGrid->column(0).setReadOnly(true);  // a new master takes its number when saved
  prcProc.setProcName(QStringLiteral("PR_JIH090_01"));
  // Apart from the edit status and the audit pair, each name is "A" plus a grid column's field.
  prcProc.declareParams({"AMEMBER_NO", "AMEMBER_NAME", "ASEX_CODE", "AUSE_DATE_FROM", "AUSE_DATE_TO", "AMEMBER_GROUP_CODE",
                         "AGUEST_TYPE", "AGOLF_CODE", "AUSE_ROOM_TYPE", "AEDITSTATUS", "AU_EMP_NO", "AU_IP"});
  prcProc.declareOutput(QStringLiteral("AERROR_MSG"));
  connect(rgrGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { Handle([this] { rgrGridDblClick(); }); });
}

// The popup's own size; the status bar's message panel takes what the other panels leave.
void TfrmKHH051::FormCreate() {
  TfrmZZI090::FormCreate();
  resize(549, 375);
  FormResize();
}

void TfrmKHH051::FormShow() {
  TfrmZZI090::FormShow();
  bbtSearchClick();
}

void TfrmKHH051::bbtSearchClick() {
  qryQuery.prepare(QString::fromLatin1(kMasterSql));
  // An empty filter binds "%%", which lists every named master of the series.
  qryQuery.bind(QStringLiteral("PKG_NAME"), QLatin1Char('%') + edt_pkg_master_name->text() + QLatin1Char('%'));
  TfrmZZI090::bbtSearchClick();
}

// After a save the list is read anew, new masters with their numbers.
void TfrmKHH051::bbtSaveClick() {
  TfrmZZI090::bbtSaveClick();
  bbtSearch->setEnabled(true);
  bbtSearchClick();
}

void TfrmKHH051::rgrGridDblClick() {
  const int row = rgrGrid->currentRow();
  if (row < 0) return;
  // Cell 2, SEX_CODE, becomes PKG_KIND_CODE. The properties are set before close() because
  // RunModal in khs051.cpp copies them on the hide event.
  for (int c = 0; c < 3; ++c) setProperty(kChoice[c], rgrGrid->cell(row, c));
  close();
}
