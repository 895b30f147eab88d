// The transaction inquiry KES090: the charges and collections of one card company ("Card")
// or of every member under one parent member ("GL") over a period, opened from the menu or
// handed a search word and a month by the balance lists.
#include <QDate>

#include "platform/db/sqlquery.h"
#include "reports/receivables/balanceprint.h"
#include "reports/receivables/balances.h"
#include "shell/createform.h"
#include "shell/k0main.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using zelu::grid::DataType;
using zelu::grid::FooterKind;
using zelu::grid::GroupLayout;

namespace {

// Own card sales per day and place, and each deposit of the card network, of the company
// searched, also one without its name row (the balance list shows it as a line of its own).
const char* const kCardSql = R"(SELECT T.SALE_DATE, T.UPJANG_CODE, MAX(COALESCE(J.UPJANG_ENG_NAME, J.UPJANG_NAME)) AS UPJANG_NAME,
       SUBSTR(T.SALE_DATE, 5, 4) AS BILL, '' AS INVOICE, CAST(SUM(T.SALE_AMT) AS BIGINT) AS CHARGE, 0 AS COLLECTION
  FROM IA030MS T
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = T.UPJANG_CODE
 WHERE T.CARD_COMPANY_CODE = :ACARD_COMPANY_CODE AND T.SALE_DATE BETWEEN :ADATE_FROM AND :ADATE_TO
 GROUP BY T.SALE_DATE, T.UPJANG_CODE, T.CARD_COMPANY_CODE
UNION ALL
SELECT K.IPGUM_DATE, '', '', '', K.SALE_DATE, 0, K.IPGUM_AMT
  FROM KA030MS K
 WHERE K.CARD_COMPANY_CODE = :ACARD_COMPANY_CODE AND K.IPGUM_DATE BETWEEN :ADATE_FROM AND :ADATE_TO
ORDER BY 1, 2)";

// A search word without its name row that the balance lists still show as a line: a card
// company with stored card rows, a parent member with members under it.
const char* const kCardCompanyHeldSql = R"(
SELECT 1 FROM KA020MS WHERE CARD_COMPANY_CODE = :W
UNION ALL SELECT 1 FROM KA030MS WHERE CARD_COMPANY_CODE = :W
UNION ALL SELECT 1 FROM KA050MS WHERE CARD_COMPANY_CODE = :W
UNION ALL SELECT 1 FROM IA030MS WHERE CARD_COMPANY_CODE = :W)";
const char* const kParentHeldSql = R"(SELECT 1 FROM BB010MS WHERE CAP_MEMBER_NO = :W)";

// The charges of the members under the parent outside the receivable desk, and the desk's
// collection slips ("9991"); a line at a place without its name row counts too.
const char* const kMemberSql = R"(SELECT T.SALE_DATE, T.UPJANG_CODE, COALESCE(J.UPJANG_ENG_NAME, J.UPJANG_NAME) AS UPJANG_NAME,
       SUBSTR(T.SALE_DATE, 5, 4) AS BILL, '' AS INVOICE, T.SALE_AMT AS CHARGE, 0 AS COLLECTION
  FROM KB020MS T
  JOIN BB010MS B ON B.MEMBER_NO = T.MEMBER_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = T.UPJANG_CODE
 WHERE B.CAP_MEMBER_NO = :ACAP_MEMBER_NO AND T.SALE_DATE BETWEEN :ADATE_FROM AND :ADATE_TO AND T.UPJANG_CODE <> '9991'
UNION ALL
SELECT T.IPGUM_DATE, T.UPJANG_CODE, COALESCE(J.UPJANG_ENG_NAME, J.UPJANG_NAME), '', T.IPGUM_DATE, 0, T.IPGUM_AMT
  FROM KB030MS T
  JOIN BB010MS B ON B.MEMBER_NO = T.MEMBER_NO
  LEFT JOIN JA010MS J ON J.UPJANG_CODE = T.UPJANG_CODE
 WHERE B.CAP_MEMBER_NO = :ACAP_MEMBER_NO AND T.IPGUM_DATE BETWEEN :ADATE_FROM AND :ADATE_TO AND T.UPJANG_CODE = '9991'
ORDER BY 1, 2)";

QString MonthFirst(const QDate& d) { return QDate(d.year(), d.month(), 1).toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

QString TransactionCardSql() { return QString::fromLatin1(kCardSql); }
QString TransactionMemberSql() { return QString::fromLatin1(kMemberSql); }

QString TransactionSumSql(const QString& statement) {
  QStringList lines = statement.split(QLatin1Char('\n'));
  lines.removeLast();  // the ORDER BY line
  return QStringLiteral("SELECT  SUM(CHARGE)     AS CHARGE,\n        SUM(COLLECTION) AS COLLECTION\nFROM    (\n") +
         lines.join(QLatin1Char('\n')) + QStringLiteral("\n) X");
}

TfrmKES090::TfrmKES090(QWidget* parent) : TfrmZZS020(parent) {
  setObjectName(QStringLiteral("frmKES090"));
  setWindowTitle(QStringLiteral("Transaction Data Inquiry"));
  const auto date = [this](const char* name) {
    auto* m = new TwMaskEdit;
    m->setObjectName(QLatin1String(name));
    m->setEditMask(QStringLiteral("9999-99-99;0; "));
    m->setFixedWidth(86);
    AddSearchControl(m);
    BindEdit(m);
    return m;
  };
  AddSearchControl(new QLabel(QStringLiteral("* 영업일자")));
  medDateFrom = date("medDateFrom");
  AddSearchControl(new QLabel(QStringLiteral("~")));
  medDateTo = date("medDateTo");
  rbtCard = new QRadioButton(QStringLiteral("Card"));
  rbtCard->setObjectName(QStringLiteral("rbtCard"));
  rbtGL = new QRadioButton(QStringLiteral("GL"));
  rbtGL->setObjectName(QStringLiteral("rbtGL"));
  for (QRadioButton* b : {rbtCard, rbtGL}) {
    AddSearchControl(b);
    BindKeys(b);
    BindClick(b, &TfrmKES090::rbtClick);
  }
  lblSearchWord = new QLabel(QStringLiteral("*회원번호"));
  lblSearchWord->setObjectName(QStringLiteral("lblSearchWord"));
  AddSearchControl(lblSearchWord);
  edtSearchWord = new TwEdit;
  edtSearchWord->setObjectName(QStringLiteral("edtSearchWord"));
  edtSearchWord->setMaxLength(10);
  edtSearchWord->setFixedWidth(90);
  AddSearchControl(edtSearchWord);
  BindEdit(edtSearchWord);
  sbtSearchSearchWord = new QToolButton;
  sbtSearchSearchWord->setObjectName(QStringLiteral("sbtSearchSearchWord"));
  sbtSearchSearchWord->setText(QStringLiteral("..."));
  sbtSearchSearchWord->setFocusPolicy(Qt::NoFocus);
  AddSearchControl(sbtSearchSearchWord);
  BindClick(sbtSearchSearchWord, &TfrmKES090::sbtSearchSearchWordClick);
  wlbSearchWord = new TwLabel;
  wlbSearchWord->setObjectName(QStringLiteral("wlbSearchWord"));
  wlbSearchWord->setFixedWidth(150);
  AddSearchControl(wlbSearchWord);

  struct Col {
    const char* field;
    const char* title;
    const char* group;
    int width;
  };
  const Col cols[] = {{"SALE_DATE", "Date", "Date", 100},        {"UPJANG_CODE", "Code", "Outlet", 220},
                      {"UPJANG_NAME", "Name", "Outlet", 220},    {"BILL", "Bill", "Bill", 80},
                      {"INVOICE", "Invoice", "Invoice", 100},    {"CHARGE", "Charge", "Charge", 140},
                      {"COLLECTION", "Collectoin", "Collection", 140}};
  for (const Col& c : cols) {
    auto& column = rgrGrid->addColumn(QLatin1String(c.field), QLatin1String(c.title), c.width);
    const bool outlet = qstrcmp(c.group, "Outlet") == 0;
    column.setGroup(QLatin1String(c.group), outlet ? GroupLayout::Stacked : GroupLayout::SideBySide)
        .setReadOnly(true)
        .setFooter(FooterKind::Text);
    if (qstrcmp(c.field, "SALE_DATE") == 0 || qstrcmp(c.field, "INVOICE") == 0)
      column.setType(DataType::Date).setDisplayFormat(QStringLiteral("yyyy-mm-dd")).setAlignment(Qt::AlignCenter);
    if (qstrcmp(c.field, "CHARGE") == 0 || qstrcmp(c.field, "COLLECTION") == 0)
      column.setType(DataType::Long).setDisplayFormat(QStringLiteral("#,##0"));
  }
  rgrGrid->setEditable(false);
  rgrGrid->setFooterVisible(true);
}

void TfrmKES090::FormCreate() {
  TfrmZZS020::FormCreate();
  medDateFrom->setText(MonthFirst(QDate::fromString(GetTodayText(), QStringLiteral("yyyyMMdd"))));
  medDateTo->setText(AddDaysToDateText(GetTodayText(), -1));
  rbtGL->setChecked(true);
}

void TfrmKES090::FormShow() {
  // The values handed over by an opener; a tab shown again later keeps what the user typed.
  if (handedOver_ || !frmK0Main) return;
  handedOver_ = true;
  // The months are counted back from the balance list's searched date when it hands one over
  // (its "this month" runs up to that date), from yesterday otherwise.
  const int mode = frmK0Main->KES090Mode;
  const QDate searched = QDate::fromString(frmK0Main->KES090SaleDate, QStringLiteral("yyyyMMdd"));
  const QDate base = searched.isValid() ? searched
                                        : QDate::fromString(AddDaysToDateText(GetTodayText(), -1), QStringLiteral("yyyyMMdd"));
  if (mode > 0) {
    const QDate month = base.addMonths(-mode);
    medDateFrom->setText(MonthFirst(month));
    medDateTo->setText(QDate(month.year(), month.month(), month.daysInMonth()).toString(QStringLiteral("yyyyMMdd")));
  } else if (searched.isValid()) {
    medDateFrom->setText(MonthFirst(searched));
    medDateTo->setText(searched.toString(QStringLiteral("yyyyMMdd")));
  }
  (frmK0Main->KES090Kind == QLatin1String("1") ? rbtCard : rbtGL)->setChecked(true);
  rbtClick();
  edtSearchWord->setText(frmK0Main->KES090SearchWord);
  wlbSearchWord->setText(SearchWordName());
  frmK0Main->KES090Mode = -1;
  frmK0Main->KES090SaleDate.clear();
  frmK0Main->KES090SearchWord.clear();
  frmK0Main->KES090Kind.clear();
  if (!edtSearchWord->text().isEmpty()) bbtSearch->click();
}

void TfrmKES090::rbtClick() {
  lblSearchWord->setText(rbtCard->isChecked() ? QStringLiteral("*카드사") : QStringLiteral("*회원번호"));
  edtSearchWord->clear();
  wlbSearchWord->clear();
}

// The search word's name; a word without its name row that stored rows still carry (a line of
// the balance lists, whose drill-down lands here) is "(미등록)", any other none.
QString TfrmKES090::SearchWordName() const {
  const QString word = edtSearchWord->text();
  const QString name = rbtCard->isChecked() ? GetCommonCodeName(QStringLiteral("Z0021"), word) : GetMemberName(word);
  if (!name.isEmpty() || word.trimmed().isEmpty()) return name;
  zelu::db::SqlQuery q(FormConnection());
  q.run(QString::fromLatin1(rbtCard->isChecked() ? kCardCompanyHeldSql : kParentHeldSql), {{QStringLiteral("W"), word}});
  return q.next() ? QStringLiteral("(미등록)") : QString();
}

void TfrmKES090::edtKeyDown(QWidget* sender, int& key, Qt::KeyboardModifiers shift) {
  TfrmZZS020::edtKeyDown(sender, key, shift);
  if (key == Qt::Key_F1 && sender == edtSearchWord) {
    key = 0;
    sbtSearchSearchWordClick();
    return;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  key = 0;
  if (sender == medDateFrom) medDateTo->setFocus();
  else if (sender == medDateTo) (rbtCard->isChecked() ? rbtCard : rbtGL)->setFocus();
  else if (sender == rbtCard || sender == rbtGL) edtSearchWord->setFocus();
  else if (sender == edtSearchWord) bbtSearch->click();
}

void TfrmKES090::edtExit(QWidget* sender) {
  TfrmZZS020::edtExit(sender);
  if (sender == edtSearchWord) wlbSearchWord->setText(SearchWordName());
}

void TfrmKES090::sbtSearchSearchWordClick() {
  QString code, name, grade;
  const bool chosen = rbtCard->isChecked() ? ShowCommonCodeHelp(QStringLiteral("Z0021"), code, name)
                                           : ShowMemberNameHelp(code, name, grade);
  if (!chosen) return;
  edtSearchWord->setText(code);
  wlbSearchWord->setText(name);
  bbtSearch->click();
}

void TfrmKES090::bbtSearchClick() {
  TfrmZZS020::bbtSearchClick();
  for (auto [edit, message] : {std::pair{medDateFrom, "시작 영업일자을(를) 정확히 입력하십시오."},
                               std::pair{medDateTo, "종료 영업일자을(를) 정확히 입력하십시오."}}) {
    if (edit->Text().trimmed().isEmpty() || !IsValidDateText(edit->Text())) {
      ShowErrorMessage(QString::fromUtf8(message));
      edit->setFocus();
      return;
    }
  }
  const bool card = rbtCard->isChecked();
  wlbSearchWord->setText(SearchWordName());
  if (wlbSearchWord->text().isEmpty()) {
    ShowErrorMessage(card ? QStringLiteral("카드사을(를) 정확히 입력하십시오.") : QStringLiteral("회원번호을(를) 정확히 입력하십시오."));
    edtSearchWord->setFocus();
    return;
  }
  cdsQuery.close();
  qryQuery.close();
  lastSql_ = card ? TransactionCardSql() : TransactionMemberSql();
  lastParameters_ = {{QStringLiteral("ADATE_FROM"), medDateFrom->Text()},
                     {QStringLiteral("ADATE_TO"), medDateTo->Text()},
                     {card ? QStringLiteral("ACARD_COMPANY_CODE") : QStringLiteral("ACAP_MEMBER_NO"), edtSearchWord->text()}};
  lastCondition_ = ConditionLine();
  qryQuery.prepare(lastSql_);
  for (auto it = lastParameters_.cbegin(); it != lastParameters_.cend(); ++it) qryQuery.bind(it.key(), it.value());
  OpenWithFooters(*this, {QStringLiteral("CHARGE"), QStringLiteral("COLLECTION")}, medDateFrom);
}

void TfrmKES090::bbtPrintClick() {
  TfrmZZS010::bbtPrintClick();
  Print(false);
}

void TfrmKES090::bbtPreviewClick() {
  TfrmZZS010::bbtPreviewClick();
  Print(true);
}

void TfrmKES090::Print(bool preview) {
  std::unique_ptr<TfrmKEP090> form(CreateForm<TfrmKEP090>());
  // The statement and parameters of the last search (the member statement before any).
  const QString sql = lastSql_.isEmpty() ? TransactionMemberSql() : lastSql_;
  form->qryQuery.prepare(sql);
  form->qrySum.prepare(TransactionSumSql(sql));
  for (auto* q : {&form->qryQuery, &form->qrySum})
    for (const QString& name : q->parameterNames()) q->bind(name, lastParameters_.value(name, QVariant(QMetaType(QMetaType::QString))));
  form->Open();
  // The conditions of the rows printed: the last search's (the fields before any).
  form->qrlCondition->text = lastSql_.isEmpty() ? ConditionLine() : lastCondition_;
  RunPrintForm(*form, preview);
}

QString TfrmKES090::ConditionLine() const {
  return QStringLiteral("Period : ") + FormatDateText(medDateFrom->Text()) + QStringLiteral(" ~ ") +
         FormatDateText(medDateTo->Text()) +
         (rbtCard->isChecked() ? QStringLiteral("        Card Company : ") : QStringLiteral("        Member No. : ")) +
         edtSearchWord->text() + QStringLiteral("[") + wlbSearchWord->text() + QStringLiteral("]");
}
