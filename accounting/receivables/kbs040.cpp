/*
 * Lists what one member was charged in a period, shows the member's payments with a running unpaid
 * balance beside it, and prints the billing letter. A search checks the conditions, copies them
 * into from_, to_, memberNo_ and memberName_, fills cdsQuery and then the payment side, which is
 * filled again on each row change. Detail and print use those copies instead of the edits, so
 * conditions typed after a search cannot mix two members. The address and the bank account are
 * different: the letter takes them as they stand on the screen.
 */
#include "accounting/receivables/kbs040.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "accounting/receivables/kbs040_bank.h"
#include "accounting/receivables/kbs040_print.h"
#include "platform/db/readrules.h"
#include "shell/createform.h"
#include "shell/norowsfound.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;

namespace {
// The member's charges per date and place of the range (the collection point is no charge),
// also at a place without its name row, with the home contact data of the member view as
// stored (read in clear for the rows shown).
const char* const kChargeSql = R"(
SELECT L.SALE_DATE, %1 AS UPJANG_NAME, L.SALE_AMT, L.MEMBER_NO AS DM_KEY, V.HOME_POST AS DM_HOME_POST,
       V.HOME_ADDRESS1 AS DM_HOME_ADDRESS1, V.HOME_ADDRESS2 AS DM_HOME_ADDRESS2, V.HOME_TEL AS DM_HOME_TEL,
       B.MEMBER_NAME AS DM_NAME, L.UPJANG_CODE
  FROM (SELECT K.MEMBER_NO, K.SALE_DATE, K.UPJANG_CODE, J.UPJANG_NAME, SUM(K.SALE_AMT) AS SALE_AMT
          FROM KB020MS K
          LEFT JOIN JA010MS J ON J.UPJANG_CODE = K.UPJANG_CODE
         WHERE K.SALE_DATE BETWEEN :SALE_DATE_FROM AND :SALE_DATE_TO
           AND K.MEMBER_NO = :MEMBER_NO
           AND K.UPJANG_CODE <> '9991'
         GROUP BY K.MEMBER_NO, K.SALE_DATE, K.UPJANG_CODE, J.UPJANG_NAME) L
  LEFT JOIN BB010VE V ON V.MEMBER_NO = L.MEMBER_NO
  LEFT JOIN BB010MS B ON B.MEMBER_NO = L.MEMBER_NO
 ORDER BY L.SALE_DATE, L.UPJANG_CODE)";

// The member's charges at one place per date, whatever the date.
const char* const kChargesSql = R"(
SELECT SALE_DATE, SUM(SALE_AMT) AS SALE_AMT
  FROM KB020MS
 WHERE MEMBER_NO = :MEMBER_NO AND UPJANG_CODE = :UPJANG_CODE
 GROUP BY SALE_DATE)";

// The member's payments of every place per date and method, every one: a method without its
// name is "(미등록)".
const char* const kPaymentsSql = R"(
SELECT P.IPGUM_DATE, %1 AS DETAIL_NAME, SUM(P.IPGUM_AMT) AS IPGUM_AMT
  FROM KB030MS P
  LEFT JOIN ZX010MS Z ON Z.HEAD = 'Z0016' AND Z.DETAIL = P.PAY_CODE
 WHERE P.MEMBER_NO = :MEMBER_NO
 GROUP BY P.IPGUM_DATE, %1)";

struct ChargeColumn {
  const char* field;
  const char* title;
  int width;
  bool shown;
};
// The order counts: the constructor treats the first entry as the date column, and
// kChargeAmountColumn is the position of SALE_AMT. Inserting a column before either means
// adjusting both places. Hidden columns are still added to the grid.
const ChargeColumn kChargeColumns[] = {
    {"SALE_DATE", "발생일자", 90, true},         {"UPJANG_NAME", "영업장명", 140, true},
    {"SALE_AMT", "발생금액", 100, true},         {"DM_KEY", "회원번호", 80, false},
    {"DM_HOME_POST", "우편번호", 60, false},     {"DM_HOME_ADDRESS1", "주소1", 150, false},
    {"DM_HOME_ADDRESS2", "주소2", 150, false},   {"DM_HOME_TEL", "전화번호", 110, true},
    {"DM_NAME", "회원명", 80, false},            {"UPJANG_CODE", "영업장코드", 60, false},
};
// Serves twice, to pick the column to format as money and to place the total in the footer.
constexpr int kChargeAmountColumn = 2;

void chargeMoneyColumn(zelu::grid::GridColumn& column) {
  column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0")).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TwLabel* display(QWidget* parent, const char* name, int width) {
  auto* l = new TwLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setLabelStyle(TwLabelStyle::mlbsDeep);
  l->setMinimumWidth(width);
  l->setFixedHeight(21);
  return l;
}

// With NoFocus a click on the button does not move the focus out of the field being edited.
QToolButton* chargeLookupButton(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(QStringLiteral("..."));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
}  // namespace

// Collects the net change of each date, turns it into a running sum in place, then looks up the
// date of each payment. Example: charges of 1000 on 20240101 and 500 on 20240103, payments of 300
// on 20240102 and 200 on 20240103. The net values are 1000, -300 and 300, the running sums 1000,
// 700 and 1000, so the payments get 700 and 1000. A payment made before its charge gives a
// negative balance.
QList<BalanceLine> PaymentBalances(const QList<QPair<QString, qint64>>& charges, QList<BalanceLine> payments) {
  std::map<QString, qint64> net;  // per date: charges less payments
  for (const auto& [date, amount] : charges) net[date] += amount;
  // A date without a charge starts at 0 here, so each payment date has its own entry before the
  // sums are run.
  for (const BalanceLine& p : payments) net[p.date] -= p.amount;
  qint64 running = 0;
  // The map is walked in key order, and dates written YYYYMMDD sort as text in calendar order.
  // Another date format would break the running sum.
  for (auto& [date, value] : net) value = (running += value);
  // Lines with the same date and method keep the order in which they came in.
  std::stable_sort(payments.begin(), payments.end(), [](const BalanceLine& a, const BalanceLine& b) {
    return a.date != b.date ? a.date < b.date : a.method < b.method;
  });
  // The date was entered by the loop over the payments, so this lookup adds no new key.
  for (BalanceLine& p : payments) p.balance = net[p.date];
  return payments;
}

TfrmKBS040::TfrmKBS040(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKBS040"));
  setWindowTitle(QStringLiteral("고객미수금 청구작업 출력"));
  conditions_.Create(*this, "med_sale_date_from", "med_sale_date_to", QStringLiteral("* 회원번호"));
  // These pointers are only other names for the controls conditions_ has just created, so Create
  // has to run before them.
  lbl_sale_date = conditions_.lbl_sale_date;
  med_sale_date_from = conditions_.from;
  med_sale_date_to = conditions_.to;
  lbl_Member_No = conditions_.lbl_member_no;
  edt_Member_No = conditions_.memberNo;
  bbt_Member_No = conditions_.memberButton;
  wlb_Member_Name = conditions_.memberName;
  bbtExcel->hide();
  bbtExcel->setEnabled(false);
  // The hotkey entry is an object of its own, so it is switched off along with the button.
  popHotkeyExcel->setEnabled(false);

  // The address panel and the account panel above the lists.
  Panel1 = new QFrame(panMain);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* address = new QGridLayout(Panel1);
  address->setContentsMargins(6, 4, 6, 4);
  wLabel2 = display(Panel1, "wLabel2", 140);
  med_Zip_Code = new TwMaskEdit(Panel1);
  med_Zip_Code->setObjectName(QStringLiteral("med_Zip_Code"));
  med_Zip_Code->setEditMask(QStringLiteral("999-999;0;_"));
  med_Zip_Code->setHint(QStringLiteral("DM_ZIP_CODE"));
  med_Zip_Code->setFixedWidth(70);
  bbt_Zip_Code = chargeLookupButton(Panel1, "bbt_Zip_Code");
  wlb_Address1 = display(Panel1, "wlb_Address1", 200);
  edt_Address2 = new TwEdit(Panel1);
  edt_Address2->setObjectName(QStringLiteral("edt_Address2"));
  edt_Address2->setMaxLength(100);
  address->addWidget(new QLabel(QStringLiteral("전화번호"), Panel1), 0, 0);
  address->addWidget(wLabel2, 0, 1, 1, 2);
  address->addWidget(new QLabel(QStringLiteral("주      소"), Panel1), 1, 0);
  auto* zip = new QHBoxLayout;
  zip->addWidget(med_Zip_Code);
  zip->addWidget(bbt_Zip_Code);
  address->addLayout(zip, 1, 1);
  address->addWidget(wlb_Address1, 1, 2);
  address->addWidget(edt_Address2, 2, 1, 1, 2);
  address->setColumnStretch(2, 1);

  Panel3 = new QFrame(panMain);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* account = new QGridLayout(Panel3);
  account->setContentsMargins(6, 4, 6, 4);
  bbt_bank = chargeLookupButton(Panel3, "bbt_bank");
  wlb_bank = display(Panel3, "wlb_bank", 100);
  wlb_gaejano = display(Panel3, "wlb_gaejano", 130);
  wlb_yaegumju = display(Panel3, "wlb_yaegumju", 100);
  wNumLabel1 = new TwNumLabel(Panel3);
  wNumLabel1->setObjectName(QStringLiteral("wNumLabel1"));
  wNumLabel1->setDisplayFormat(QStringLiteral("#,##0"));
  wNumLabel1->setMinimumWidth(100);
  wNumLabel1->setFixedHeight(21);
  wNumLabel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* caption = new QHBoxLayout;
  caption->addWidget(new QLabel(QStringLiteral("입금계좌정보"), Panel3));
  caption->addWidget(bbt_bank);
  account->addLayout(caption, 0, 0, 1, 2);
  account->addWidget(new QLabel(QStringLiteral("은행"), Panel3), 1, 0);
  account->addWidget(wlb_bank, 1, 1);
  account->addWidget(new QLabel(QStringLiteral("계좌번호"), Panel3), 2, 0);
  account->addWidget(wlb_gaejano, 2, 1);
  account->addWidget(new QLabel(QStringLiteral("예금주"), Panel3), 0, 2);
  account->addWidget(wlb_yaegumju, 0, 3);
  account->addWidget(new QLabel(QStringLiteral("미입금금액"), Panel3), 1, 2);
  account->addWidget(wNumLabel1, 1, 3);

  auto* panels = new QHBoxLayout;
  panels->setContentsMargins(0, 0, 0, 0);
  panels->addWidget(Panel1, 3);
  panels->addWidget(Panel3, 2);
  // Relies on the base form giving panMain a QVBoxLayout, as the cast is not checked. Index 0 puts
  // the two panels above what the base has already placed there.
  static_cast<QVBoxLayout*>(panMain->layout())->insertLayout(0, panels);
  for (QFrame* panel : {Panel1, Panel3}) {
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Both panels stay disabled until bbtSearchClick has found rows, as there is no letter to
    // address before that.
    panel->setEnabled(false);
  }

  for (const ChargeColumn& c : kChargeColumns) {
    auto& col = rgrGrid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width)
                    .setReadOnly(true)
                    .setVisible(c.shown)
                    .setGroup(QStringLiteral("판매내역"));
    // The first entry is SALE_DATE. Its footer and that of the amount are plain text because
    // bbtSearchClick writes the row count and the total into them itself.
    if (&c == kChargeColumns)
      col.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter).setFooter(FooterKind::Text);
    if (&c == kChargeColumns + kChargeAmountColumn) chargeMoneyColumn(col.setFooter(FooterKind::Text));
  }
  rgrGrid->setFooterVisible(true);
  ShowPersonalInClear(cdsQuery, {QStringLiteral("DM_HOME_ADDRESS1"), QStringLiteral("DM_HOME_ADDRESS2"),
                                 QStringLiteral("DM_HOME_TEL")});

  // The payments of the member beside the list.
  RealGrid1 = new zelu::grid::Grid(panInfo);
  RealGrid1->setObjectName(QStringLiteral("RealGrid1"));
  RealGrid1->setEditable(false);
  const QString group = QStringLiteral("입금내역");
  // GetGridDetail fills this grid cell by cell with the column numbers 0 to 3, so the order of
  // these four columns must match the setCell calls there.
  RealGrid1->addColumn(QStringLiteral("IPGUM_DATE"), QStringLiteral("입금일자"), 80).setGroup(group).setAlignment(Qt::AlignCenter);
  RealGrid1->addColumn(QStringLiteral("DETAIL_NAME"), QStringLiteral("입금수단"), 80).setGroup(group);
  chargeMoneyColumn(RealGrid1->addColumn(QStringLiteral("IPGUM_AMT"), QStringLiteral("입금금액"), 90).setGroup(group).setFooter(FooterKind::Sum));
  // No sum footer here: the values are running balances, and adding them up would mean nothing.
  chargeMoneyColumn(RealGrid1->addColumn(QStringLiteral("MI_IPGUM_AMT"), QStringLiteral("미입금금액"), 90).setGroup(group));
  RealGrid1->setFooterVisible(true);
  auto* info = new QVBoxLayout(panInfo);
  info->setContentsMargins(0, 0, 0, 0);
  info->addWidget(RealGrid1);
  panInfo->show();
  splSplitter->setSizes({560, 380});

  BindEdits(panSearch);
  // The postal code sits in Panel1, outside the search panel, so it is bound on its own to reach
  // edtExit and edtKeyDown.
  BindEdit(med_Zip_Code);
  BindClick(bbt_Member_No, &TfrmKBS040::bbt_Member_NoClick);
  BindClick(bbt_Zip_Code, &TfrmKBS040::bbt_Zip_CodeClick);
  BindClick(bbt_bank, &TfrmKBS040::bbt_bankClick);
  connect(rgrGrid, &zelu::grid::Grid::rowChanged, this, [this] { Handle([this] { rgrGridRowChange(); }); });
}

void TfrmKBS040::FormCreate() {
  TfrmZZS020::FormCreate();
  conditions_.Start();
}

void TfrmKBS040::edtEnter(QWidget* sender) {
  TfrmZZS020::edtEnter(sender);
  conditions_.Enter(sender);
}

void TfrmKBS040::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edt_Member_No) {
    // The label doubles as the check of the number: bbtSearchClick refuses to search while it is
    // empty.
    wlb_Member_Name->setText(GetMemberName(edt_Member_No->text()));
  } else if (sender == med_Zip_Code) {
    // A code the postal table does not hold is cleared with the first line.
    const QString code = med_Zip_Code->Text().trimmed();
    wlb_Address1->setText(code.isEmpty() ? QString() : GetZipAddress(code));
    med_Zip_Code->setText(wlb_Address1->text().isEmpty() ? QString() : code);
  }
}

void TfrmKBS040::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (sender == med_Zip_Code && key == Qt::Key_F1) {
    // Clearing the key marks F1 as used, and the return keeps conditions_ from handling the same
    // key again.
    key = 0;
    bbt_Zip_CodeClick();
    return;
  }
  // A true result asks for a search, which goes through the button so that typing and clicking
  // take the same path.
  if (conditions_.KeyDown(sender, key)) bbtSearch->click();
}

void TfrmKBS040::bbt_Member_NoClick() { conditions_.Lookup(); }

void TfrmKBS040::bbt_Zip_CodeClick() {
  QString zipCode, address;
  if (ShowAddressHelp(QString(), zipCode, address)) {
    med_Zip_Code->setText(zipCode);
    wlb_Address1->setText(address);
  } else {
    // On cancel the code and the address keep their values and only the focus goes back.
    med_Zip_Code->setFocus(Qt::OtherFocusReason);
  }
}

void TfrmKBS040::bbt_bankClick() {
  std::unique_ptr<TfrmKBH040> popup(CreateForm<TfrmKBH040>());
  // Cancelling leaves the account chosen earlier in place. The popup lives until the end of this
  // method, so its fields can still be read after exec returns.
  if (popup->exec() != QDialog::Accepted) return;
  wlb_bank->setText(popup->CurrentText(0));
  wlb_gaejano->setText(popup->CurrentText(1));
  wlb_yaegumju->setText(popup->CurrentText(2));
}

// Dates and member are checked before anything is changed, so a refused search leaves the lists
// and the stored conditions as they were.
void TfrmKBS040::bbtSearchClick() {
  if (!conditions_.CheckDates()) return;
  if (wlb_Member_Name->text().isEmpty()) {
    ShowInfoMessage(lbl_Member_No->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
    edt_Member_No->setFocus(Qt::OtherFocusReason);
    return;
  }
  TfrmZZS020::bbtSearchClick();
  from_ = med_sale_date_from->Text().trimmed();
  to_ = med_sale_date_to->Text().trimmed();
  memberNo_ = edt_Member_No->text();
  memberName_ = GetMemberName(memberNo_);  // the member searched, whatever the label shows
  qryQuery.prepare(QString::fromUtf8(kChargeSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("L.UPJANG_NAME"))));
  qryQuery.bind(QStringLiteral("SALE_DATE_FROM"), from_);
  qryQuery.bind(QStringLiteral("SALE_DATE_TO"), to_);
  qryQuery.bind(QStringLiteral("MEMBER_NO"), memberNo_);
  cdsQuery.open(qryQuery);
  cdsQuery.setFieldType(QStringLiteral("SALE_DATE"), DataType::Date);
  // Set even when no row is found, which is why Print also asks for the row count.
  searched_ = true;

  const int rows = cdsQuery.rowCount();
  // The whole list belongs to one member, so the first row is enough for the contact data. The
  // fields can then be edited for the letter.
  if (rows > 0) {
    wLabel2->setText(cdsQuery.text(0, QStringLiteral("DM_HOME_TEL")));
    med_Zip_Code->setText(cdsQuery.text(0, QStringLiteral("DM_HOME_POST")));
    wlb_Address1->setText(cdsQuery.text(0, QStringLiteral("DM_HOME_ADDRESS1")));
    edt_Address2->setText(cdsQuery.text(0, QStringLiteral("DM_HOME_ADDRESS2")));
  }
  qint64 sum = 0;
  for (int row = 0; row < rows; ++row) sum += cdsQuery.int64(row, QStringLiteral("SALE_AMT"));
  rgrGrid->setFooterText(0, FormatWon(rows));
  rgrGrid->setFooterText(kChargeAmountColumn, FormatWon(sum));
  // Clearing the name makes the next search ask for a member again, and ClearDetail removes the
  // payments still shown from an earlier search.
  if (rows == 0) {
    ShowInfoMessage(NoRowsFoundText);
    edt_Member_No->clear();
    wlb_Member_Name->clear();
    med_sale_date_from->setFocus(Qt::OtherFocusReason);
    ClearDetail();
    return;
  }
  Panel1->setEnabled(true);
  Panel3->setEnabled(true);
  rgrGrid->setFocus();
  // Called directly so that the payments are filled even if the current row does not change.
  GetGridDetail();
}

void TfrmKBS040::rgrGridRowChange() {
  // The grid can report a row change while no result is open or the result is empty.
  if (cdsQuery.isOpen() && cdsQuery.rowCount() > 0) GetGridDetail();
}

void TfrmKBS040::ClearDetail() {
  RealGrid1->clearRows();
  // The footer sum has to be worked out again after the rows are gone, or it could keep the old
  // total.
  RealGrid1->recalcFooters();
  wNumLabel1->setValue(0);
}

// The payments with the running balance of the current row's place; "미입금금액" what the
// member owes at the end of the period searched.
void TfrmKBS040::GetGridDetail() {
  const int row = rgrGrid->currentRow();
  // Without a valid row there is no place code to read, so the detail is emptied instead of
  // keeping the balance of another place.
  if (row < 0 || row >= cdsQuery.rowCount()) return ClearDetail();
  zelu::db::SqlQuery query(FormConnection());
  query.prepare(QString::fromLatin1(kChargesSql));
  query.bind(QStringLiteral("MEMBER_NO"), memberNo_);
  query.bind(QStringLiteral("UPJANG_CODE"), cdsQuery.text(row, QStringLiteral("UPJANG_CODE")));
  query.execOrThrow();
  QList<QPair<QString, qint64>> charges;
  while (query.next()) charges.append({query.str(0), query.str(1).toLongLong()});
  // The marker %1 stands twice in this text, and one arg call replaces both, so the selected name
  // and the GROUP BY expression stay identical.
  query.prepare(QString::fromUtf8(kPaymentsSql).arg(zelu::db::NameOrUnregistered(QStringLiteral("Z.DETAIL_NAME"))));
  query.bind(QStringLiteral("MEMBER_NO"), memberNo_);
  query.execOrThrow();
  QList<BalanceLine> payments;
  while (query.next()) payments.append({query.str(0), query.str(1), query.str(2).toLongLong(), 0});
  query.close();

  // The payments come in with a balance of 0, and PaymentBalances fills it in. It also sorts the
  // lines, so neither query needs an ORDER BY.
  const QList<BalanceLine> lines = PaymentBalances(charges, payments);
  RealGrid1->clearRows();
  for (const BalanceLine& line : lines) {
    const int r = RealGrid1->appendRow();
    RealGrid1->setCell(r, 0, FormatDateText(line.date));
    RealGrid1->setCell(r, 1, line.method);
    RealGrid1->setCell(r, 2, line.amount);
    RealGrid1->setCell(r, 3, line.balance);
  }
  // Runs after the last cell is set so that the sum of the payments covers all lines.
  RealGrid1->recalcFooters();
  // What the member owes over the list searched, as the letter printed from here says it.
  wNumLabel1->setValue(LetterOwed(FormConnection(), from_, to_, memberNo_));
}

void TfrmKBS040::bbtPrintClick() {
  TfrmZZS020::bbtPrintClick();
  Print(false);
}

void TfrmKBS040::bbtPreviewClick() {
  TfrmZZS020::bbtPreviewClick();
  Print(true);
}

// The letter runs its own query for the stored conditions, so its lines are read afresh at the
// time of printing and can differ from the list if data changed since the search.
void TfrmKBS040::Print(bool preview) {
  if (!CheckSearchedBeforePrint(searched_ && cdsQuery.rowCount() > 0)) return;
  std::unique_ptr<TfrmKBP040> form(CreateForm<TfrmKBP040>());
  form->Open(from_, to_, memberNo_);
  form->QRLabel6->text = memberName_;
  // Read from the controls, so an address corrected on the screen reaches the letter without being
  // stored by this form.
  form->QRLabel4->text = med_Zip_Code->Text() + QStringLiteral("  ") + wlb_Address1->text();
  form->QRLabel5->text = edt_Address2->text();
  form->QRLabel22->text = FormatDateText(from_) + QStringLiteral("  ~  ") + FormatDateText(to_);
  form->QRLabel8->text = wlb_bank->text();
  form->QRLabel10->text = wlb_gaejano->text();
  form->QRLabel12->text = wlb_yaegumju->text();
  // LetterDateText blanks a leading zero: 20240305 gives the month as " 3" and the day as " 5".
  form->QRLabel13->text = LetterDateText(GetTodayText());
  RunPrintForm(*form, preview);
}
