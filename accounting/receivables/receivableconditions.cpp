/*
 * Builds the date range and member controls on a form's search panel and handles their keys,
 * defaults and checks. Create must run first, since the other methods use the pointers it sets;
 * the panel is the controls' Qt parent and destroys them, not this struct. The form passes its
 * events to Enter and KeyDown, and calls CheckDates to learn whether the range can be searched.
 */
#include "accounting/receivables/receivableconditions.h"

#include "platform/grid/fieldtypes.h"
#include "shell/services.h"
#include "shell/zzc000.h"
#include "shell/zzs010.h"

namespace {
const QColor kFromDateColor(0xFF, 0xFF, 0xCC);  // $CCFFFF
}

// 1234567 becomes "1,234,567", and 0 stays "0".
QString FormatWon(qint64 value) { return zelu::grid::formatInteger(value, QStringLiteral("#,##0")); }

void ReceivableConditions::Create(TfrmZZS010& form, const char* fromName, const char* toName,
                                  const QString& memberCaption) {
  const auto label = [&form](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, form.panSearch);
    l->setObjectName(QString::fromLatin1(name));
    form.AddSearchControl(l);
    return l;
  };
  const auto dateEdit = [&form](const char* name) {
    auto* m = new TwMaskEdit(form.panSearch);
    m->setObjectName(QString::fromLatin1(name));
    m->setEditMask(TwMaskEdit::DateMask);
    m->setFixedWidth(86);
    form.AddSearchControl(m);
    return m;
  };
  // Kept as a member because CheckDates starts its error message with this caption.
  lbl_sale_date = label("lbl_sale_date", QStringLiteral("* 발생일자"));
  from = dateEdit(fromName);
  label("lbl_separator", QStringLiteral("~"));
  to = dateEdit(toName);
  lbl_member_no = label("lbl_Member_No", memberCaption);
  memberNo = new TwEdit(form.panSearch);
  memberNo->setObjectName(QStringLiteral("edt_Member_No"));
  memberNo->setMaxLength(10);
  memberNo->setFixedWidth(90);
  form.AddSearchControl(memberNo);
  memberButton = new QToolButton(form.panSearch);
  memberButton->setObjectName(QStringLiteral("bbt_Member_No"));
  memberButton->setText(QStringLiteral("..."));
  memberButton->setFocusPolicy(Qt::NoFocus);
  form.AddSearchControl(memberButton);
  memberName = new TwLabel(form.panSearch);
  memberName->setObjectName(QStringLiteral("wlb_Member_Name"));
  memberName->setLabelStyle(TwLabelStyle::mlbsDeep);
  memberName->setFixedWidth(120);
  memberName->setFixedHeight(21);
  form.AddSearchControl(memberName);
}

// The to-date is left alone here; it is filled from the from-date when the user enters it blank.
void ReceivableConditions::Start() const {
  from->setText(GetTodayText());
  TfrmZZS010::SetEditColor(from, kFromDateColor);
}

void ReceivableConditions::Enter(QWidget* sender) const {
  if (sender == from && from->Text().trimmed().isEmpty()) from->setText(GetTodayText());
  if (sender == to && to->Text().trimmed().isEmpty()) to->setText(from->Text());
}

// True comes back for one case, Enter in the member number; a handled key that needs no search
// gives false with key set to 0.
bool ReceivableConditions::KeyDown(QWidget* sender, int& key) const {
  if (key == Qt::Key_F1 && sender == memberNo) {
    key = 0;
    Lookup();
    return false;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  if (sender == from) {
    to->setFocus(Qt::TabFocusReason);
  } else if (sender == to) {
    memberNo->setFocus(Qt::TabFocusReason);
  } else if (sender == memberNo) {
    // This branch returns before the shared reset below, so it clears the key itself.
    key = 0;
    memberName->setText(GetMemberName(memberNo->text()));
    return true;
  } else {
    return false;
  }
  key = 0;
  return false;
}

void ReceivableConditions::Lookup() const {
  QString key, name, grade;
  if (ShowMemberNameHelp(key, name, grade)) {
    memberNo->setText(key);
    memberName->setText(name);
  } else {
    memberNo->setFocus(Qt::OtherFocusReason);
  }
}

bool ReceivableConditions::CheckDates() const {
  const QString f = from->Text().trimmed(), t = to->Text().trimmed();
  // Checks the from-date first and stops at the first bad one, so a single message appears.
  for (auto [text, edit] : {std::pair{f, from}, std::pair{t, to}})
    if (text.isEmpty() || !IsValidDateText(text)) {
      ShowErrorMessage(lbl_sale_date->text() + QStringLiteral("을(를) 정확히 입력하십시오."));
      edit->setFocus(Qt::OtherFocusReason);
      return false;
    }
  // Compared as text, which needs both dates in the same year-first form; equal dates are
  // accepted.
  if (f > t) {
    ShowErrorMessage(QStringLiteral("발생일자 범위를을(를) 정확히 입력하십시오."));
    from->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}
