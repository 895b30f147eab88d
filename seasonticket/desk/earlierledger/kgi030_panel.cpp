// The search and data panels of the reception screens.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/grid/twcombo.h"
#include "platform/grid/twedit.h"
#include "platform/grid/twformat.h"
#include "platform/grid/twlabel.h"
#include "platform/grid/twmaskedit.h"
#include "platform/grid/twnumedit.h"
#include "platform/grid/twnumlabel.h"
#include "seasonticket/desk/earlierledger/kgi030.h"

namespace {
// The literal in the trailing comment is in blue-green-red order, so $CCFFFF is red FF, green FF,
// blue CC here: a pale yellow. Copying its digits straight into QColor would give pale cyan.
const QColor kFromDateColor(0xFF, 0xFF, 0xCC);  // $CCFFFF

// Creates a control as a child of parent, which then owns and deletes it. The object name must be
// plain Latin-1, while the hint is decoded as UTF-8 because the hints are Korean. Without a hint
// the "Hint" property is never set, as with the search controls and lookup buttons.
template <class T>
T* named(QWidget* parent, const char* name, const char* hint = nullptr) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  if (hint) w->setProperty("Hint", QString::fromUtf8(hint));
  return w;
}
}  // namespace

// Controls are handed to AddSearchControl in reading order: date caption, from, "~", to, number
// caption, number. The screen kind changes only the caption and length of the number field.
void TReceptionLedgerForm::BuildSearchPanel() {
  lblAcceptDate = new QLabel(QStringLiteral("* 입금일자"), panSearch);
  lblAcceptDate->setObjectName(QStringLiteral("lblAcceptDate"));
  AddSearchControl(lblAcceptDate);
  // Looping over the addresses of the two members lets the body assign each member and also tell
  // the from date from the to date by comparing pointers.
  for (TwMaskEdit** date : {&medAcceptFrom, &medAcceptTo}) {
    *date = named<TwMaskEdit>(panSearch, date == &medAcceptFrom ? "medAcceptFrom" : "medAcceptTo");
    (*date)->setEditMask(TwMaskEdit::DateMask);
    (*date)->setFixedWidth(80);
    AddSearchControl(*date);
    if (date == &medAcceptFrom) AddSearchControl(new QLabel(QStringLiteral("~"), panSearch));
  }
  TwSetBackground(medAcceptFrom, kFromDateColor);
  lblIpgumNo = new QLabel(kind_.deleting ? QStringLiteral("접수번호") : QStringLiteral("년도/시즌권번호"), panSearch);
  lblIpgumNo->setObjectName(QStringLiteral("lblIpgumNo"));
  AddSearchControl(lblIpgumNo);
  edtIpgumNo = named<TwEdit>(panSearch, "edtIpgumNo");
  // The field takes a 9-character number on the deleting screen, but 14 characters on the other,
  // where year and ticket number share it.
  edtIpgumNo->setMaxLength(kind_.deleting ? 9 : 14);
  edtIpgumNo->setFixedWidth(110);
  AddSearchControl(edtIpgumNo);
  // This label is hidden and not passed to AddSearchControl, so it only carries a value for the
  // form.
  wNumLabel1 = named<TwNumLabel>(panSearch, "wNumLabel1");
  wNumLabel1->hide();
}

// Creates all controls first, then lays them out, then adjusts them to the screen kind. Qt's
// default tab order follows creation order, so moving a creation line can change how the keyboard
// walks the panel.
void TReceptionLedgerForm::BuildDataPanel() {
  auto* grid = new QGridLayout(panData);
  grid->setContentsMargins(8, 4, 8, 4);
  grid->setVerticalSpacing(3);
  // Puts a caption in column col and its fields side by side in col + 1, so captions sit in
  // columns 0, 2 and 4. A span of 3 from column 0 covers columns 1 to 3, leaving column 4 free for
  // the next caption.
  const auto place = [&](int row, int col, const QString& caption, std::initializer_list<QWidget*> fields, int span = 1) {
    grid->addWidget(new QLabel(caption, panData), row, col);
    auto* line = new QHBoxLayout;
    line->setSpacing(2);
    for (QWidget* f : fields) line->addWidget(f);
    // The trailing stretch takes the leftover width and keeps the fields packed to the left.
    line->addStretch();
    grid->addLayout(line, row, col + 1, 1, span);
  };
  const auto lookupButton = [this](const char* name) {
    auto* b = named<QToolButton>(panData, name);
    b->setText(QStringLiteral("…"));
    b->setFixedSize(22, 21);
    return b;
  };
  const auto nameLabel = [this](const char* name, const char* hint, int width) {
    auto* l = named<TwLabel>(panData, name, hint);
    l->setLabelStyle(TwLabelStyle::mlbsDeep);
    l->setFixedWidth(width);
    return l;
  };
  const auto edit = [this](const char* name, const char* hint, int width, int maxLength) {
    auto* e = named<TwEdit>(panData, name, hint);
    e->setFixedWidth(width);
    // A maxLength of 0 would leave the control's own default limit in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
  };
  const auto mask = [this](const char* name, const char* hint, const QString& m, int width) {
    auto* e = named<TwMaskEdit>(panData, name, hint);
    e->setEditMask(m);
    e->setFixedWidth(width);
    return e;
  };

  medAcceptDate = mask("medAcceptDate", "접수일자", TwMaskEdit::DateMask, 80);
  edtSeasonYear = edit("edtSeasonYear", "시즌연도", 45, 4);
  wLabel1 = nameLabel("wLabel1", "시즌권번호", 90);
  wLabel3 = nameLabel("wLabel3", "시즌권번호", 90);
  wNumEdit1 = named<TwNumEdit>(panData, "wNumEdit1", "잔액");
  wNumEdit1->setDisplayFormat(QStringLiteral("#,##0"));
  wNumEdit1->setReadOnly(true);
  wNumEdit1->setFixedWidth(90);
  edtMemberNo = edit("edtMemberNo", "회원번호", 90, 10);
  // The number cannot be typed; the lookup button beside it is the user's way to choose a member.
  edtMemberNo->setReadOnly(true);
  sbtMemberNo = lookupButton("sbtMemberNo");
  wlbMemberName = nameLabel("wlbMemberName", "회원명", 90);
  wlbEtc = nameLabel("wlbEtc", "기타", 110);
  wlbMem = nameLabel("wlbMem", "동호회명", 130);
  wlbYear = nameLabel("wlbYear", "년차", 40);
  edtAcceptName = edit("edtAcceptName", "신청자명", 100, 20);
  edtAcceptName1 = edit("edtAcceptName1", "영문이름", 150, 100);
  cbbSex = named<TwCombo>(panData, "cbbSex", "성별");
  // Item order fixes the indexes, 0 for 남자 and 1 for 여자, so reordering would change what a stored
  // or compared index means.
  cbbSex->addItems({QStringLiteral("남자"), QStringLiteral("여자")});
  cbbDaeso = named<TwCombo>(panData, "cbbDaeso", "대소구분");
  cbbDaeso->addItems({QStringLiteral("대인"), QStringLiteral("소인")});
  // In Delphi mask notation the 0 leaves the hyphen out of the value, giving 13 digits, and "_"
  // marks empty positions.
  medIDNo = mask("medIDNo", "주민등록번호", QStringLiteral("999999-9999999;0;_"), 110);
  edtTelNo = edit("edtTelNo", "전화번호", 110, 20);
  edtEmail = edit("edtEmail", "E-Mail", 170, 30);
  medZipCode = mask("medZipCode", "우편번호", QStringLiteral("999-999;0;_"), 60);
  sbtZipCode = lookupButton("sbtZipCode");
  wlbAddress1 = nameLabel("wlbAddress1", "주소1", 260);
  edtAddress2 = edit("edtAddress2", "주소2", 260, 60);
  edtAcceptGubun = edit("edtAcceptGubun", "접수방법", 30, 2);
  sbtAcceptGubun = lookupButton("sbtAcceptGubun");
  wlbAcceptName = nameLabel("wlbAcceptName", "접수방법명", 90);
  edtIssueGubun = edit("edtIssueGubun", "발급종류", 30, 1);
  sbtIssueGubun = lookupButton("sbtIssueGubun");
  wlbIssueName = nameLabel("wlbIssueName", "발급종류명", 90);
  edtRateGubun = edit("edtRateGubun", "요금구분", 30, 1);
  sbtRateGubun = lookupButton("sbtRateGubun");
  wlbRateGubunName = nameLabel("wlbRateGubunName", "요금구분명", 90);
  wneSeasonTicketAmt = named<TwNumEdit>(panData, "wneSeasonTicketAmt", "금액");
  wneSeasonTicketAmt->setDisplayFormat(QStringLiteral("#,##0"));
  wneSeasonTicketAmt->setMaxLength(8);
  wneSeasonTicketAmt->setFixedWidth(90);
  meoRemarks = named<QPlainTextEdit>(panData, "meoRemarks", "접수참고사항");
  meoRemarks->setFixedHeight(40);

  place(0, 0, QStringLiteral("접수일자"), {medAcceptDate});
  place(0, 2, QStringLiteral("시즌연도"), {edtSeasonYear});
  place(0, 4, QStringLiteral("시즌권번호"), {wLabel1, wLabel3});
  place(1, 0, QStringLiteral("회원번호"), {edtMemberNo, sbtMemberNo, wlbMemberName, wlbEtc}, 3);
  place(1, 4, QStringLiteral("동호회/년차"), {wlbMem, wlbYear});
  place(2, 0, QStringLiteral("신청자명"), {edtAcceptName, edtAcceptName1}, 3);
  place(2, 4, QStringLiteral("성별/대소"), {cbbSex, cbbDaeso});
  place(3, 0, QStringLiteral("주민등록번호"), {medIDNo});
  place(3, 2, QStringLiteral("전화번호"), {edtTelNo});
  place(3, 4, QStringLiteral("E-Mail"), {edtEmail});
  place(4, 0, QStringLiteral("주소"), {medZipCode, sbtZipCode, wlbAddress1, edtAddress2}, 5);
  place(5, 0, QStringLiteral("접수방법"), {edtAcceptGubun, sbtAcceptGubun, wlbAcceptName});
  place(5, 2, QStringLiteral("발급종류"), {edtIssueGubun, sbtIssueGubun, wlbIssueName});
  place(5, 4, QStringLiteral("요금구분"), {edtRateGubun, sbtRateGubun, wlbRateGubunName});
  place(6, 0, QStringLiteral("금액"), {wneSeasonTicketAmt});
  place(6, 2, QStringLiteral("잔액"), {wNumEdit1});
  // Added directly instead of through place, whose trailing stretch would compete with the memo
  // for width; here it fills columns 1 to 5.
  grid->addWidget(new QLabel(QStringLiteral("접수참고사항"), panData), 7, 0);
  grid->addWidget(meoRemarks, 7, 1, 1, 5);
  // Spare width goes to the last field column, so the captions and fields to its left stay
  // together when the form widens.
  grid->setColumnStretch(5, 1);

  // The correction screen has no Latin name, balance, club or year count; it shows the grade.
  for (QWidget* w : std::initializer_list<QWidget*>{edtAcceptName1, wNumEdit1, wlbMem, wlbYear})
    w->setVisible(kind_.deleting);
  // The grade label is shown exactly where the other four are hidden. Unlike them it keeps its
  // Hint on both screens, and while hidden it takes no room in its row.
  wlbEtc->setVisible(!kind_.deleting);
  if (!kind_.deleting) {
    // Keep the unused fields out of the binding as well.
    for (QWidget* w : std::initializer_list<QWidget*>{edtAcceptName1, wNumEdit1, wlbMem, wlbYear}) w->setProperty("Hint", QString());
  }
}
