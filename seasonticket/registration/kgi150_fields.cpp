// The shared change and exit handlers of the new-registration screen's entry fields: the
// member number fills the applicant, the identification number derives age, adult or child,
// sex, the consecutive-purchase count, the club and the youth member kind, and the code
// fields show their names.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <memory>

#include "payment/kbh050.h"
#include "shell/createform.h"
#include "platform/core/appclock.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_derive.h"
#include "seasonticket/registration/kgi150_save.h"
#include "shell/services.h"
#include "shell/zzc000.h"

using namespace kgi150;

namespace {
// Six digits, a hyphen and one digit. The handlers below rely on Text() giving the seven digits
// without the hyphen, since they test for a size of 7.
const QString kIdMask = QStringLiteral("999999-9;0; ");
}

// Change handler shared by the entry fields, told apart by sender. A member number fills the
// applicant's fields, the identification number starts the derivation, and other edits are treated
// as code fields.
void TfrmKGI150::edtMemberNoChange(QWidget* sender) {
  if (sender == edtMemberNo) {
    MemberNumberChanged();
  } else if (sender == medIDNo) {
    // Leaving the field while its change is handled (the handler moves the focus on) is
    // handled once the change is done, so the leaving sees the derived values.
    {
      const QScopedValueRollback running(idChangeRunning_, true);
      // Cleared at the start, so that a leaving noted during an earlier change is not handled
      // again.
      idLeftMeanwhile_ = false;
      IdNumberChanged();
    }
    // Runs after the block above has restored idChangeRunning_, so a leaving from here on is
    // handled directly. The note is read and cleared in one step before the call, because
    // IdNumberLeft may itself write to the field. An emptied number has nothing to check, as in
    // edtExit.
    if (std::exchange(idLeftMeanwhile_, false) && !medIDNo->Text().isEmpty()) IdNumberLeft();
  } else if (auto* field = qobject_cast<TwEdit*>(sender)) {
    CodeFieldChanged(field);
  }
}

// ---------------------------------------------------------------- member number

void TfrmKGI150::MemberNumberChanged() {
  // The number in edt_AcceptNo is passed as the exception, so a stored reception on show does not
  // refuse its own member number.
  const MemberFill member = MemberForNumber(FormConnection(), edtMemberNo->text(), GetSeasonYear(), edt_AcceptNo->text());
  if (member.refused) {
    ShowErrorMessage(QStringLiteral("이미 시즌권으로 등록되어 있는 회원번호입니다."));
    // The number is not kept, and nothing of the member is filled in.
    {
      // A change handled for this clearing would look up an empty number, find no member and empty
      // the applicant's fields.
      const QScopedValueRollback quiet(suppressChanges_, true);
      edtMemberNo->clear();
    }
    if (edtMemberNo->isEnabled()) edtMemberNo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // No member row (an emptied number too) empties these fields.
  SetText(medIDNo, member.idNo.left(7));
  // Written after the identification number, because IdNumberChanged can fill or empty edtTelNo;
  // in this order the member's own telephone is what stays.
  SetText(edtTelNo, member.mobileTel);
  SetText(edtEmail, member.email);
  SetText(medZipCode, member.homePost);
  wlbAddress1->setText(member.address1);
  SetText(edtAddress2, member.address2);
}

// ---------------------------------------------------------------- identification number

void TfrmKGI150::IdNumberChanged() {
  auto& db = FormConnection();
  const QString next = PeekNextAcceptNo(db, CurrentSeason(), medAcceptDate->Text());
  const QString idNo = medIDNo->Text();
  // Only a complete number is derived from. With fewer digits the derived fields keep their values
  // and only the youth rule at the end runs.
  if (idNo.size() == 7) {
    const int age =
        seasonticket::AgeInYear(idNo, seasonticket::AgeYearOfSeason(CurrentSeason(), zelu::AppClock::today()));
    // Takes the fourth character of the season year, the "4" of "2024".
    medIDNo1->setText(GetSeasonYear().mid(3, 1));
    medIDNo2->setText(next);
    const CodeValue ageGroup = AgeGroupFor(age);
    SetText(edt_daeso, ageGroup.code);
    lblDaeSo->setText(ageGroup.name);
    wlbMenu_Item4->setText(lblDaeSo->text());
    // Set before the youth rule at the end of this method, which reads the age back from this
    // label.
    lblAge->setText(QString::number(age));
    // When the digit gives no sex, the one already shown stays.
    if (const auto sex = SexFor(idNo)) {
      SetText(edt_sex, sex->code);
      lblSex->setText(sex->name);
    }

    // The previous season's receptions of the applicant decide the consecutive-purchase count.
    const Applicant applicant{edtAcceptName->text(), idNo};
    const QString prevSeason = GetPrevSeasonYear();
    // Runs one purchase query and shows its result. The name and number come from the copy taken
    // above, so every query of this pass asks about the same applicant, even if a field changes
    // meanwhile.
    const auto fill = [&](PurchaseQuery query) {
      const PurchaseHistory history = ConsecutivePurchase(db, applicant, prevSeason, query);
      const PurchaseFields fields = PurchaseFieldsFor(history);
      wlbMenu_Item6->setText(fields.menuItem6);
      edt_YearCnt1->setText(fields.yearCnt1);
      edt_YearCnt10->setText(fields.yearCnt10);
      edt_Use_YN->setText(fields.useYn);
      // Queries A and B select no club columns; their cases call the club step instead, which
      // writes these three fields.
      if (query == PurchaseQuery::C || query == PurchaseQuery::D) {
        wlbMenu_Item7->setText(history.clubName);
        edt_MjobDC1->setText(history.clubCount);
        edt_MjobGubun->setText(history.clubKind);
      }
    };
    // Without a club count the three fields are left as they are.
    const auto club = [&](ClubStep step) {
      if (const auto fields = ClubFieldsFor(ReadClub(db, applicant), step)) {
        wlbMenu_Item7->setText(fields->name);
        edt_MjobDC1->setText(fields->flag);
        edt_MjobGubun->setText(fields->kind);
      }
    };
    switch (StepForPreviousCount(PreviousSeasonCount(db, applicant, prevSeason))) {
      case PreviousSeasonStep::CustomerLookup: {
        {
          // The answer is this applicant's: a lookup closed with Esc leaves none.
          edt_juminchk->clear();
          // The dialog lives only in this block, so its telephone and its answer are copied out
          // before the block ends.
          std::unique_ptr<TfrmKBH050> lookup(CreateForm<TfrmKBH050>());
          lookup->CustomerLookupName = applicant.name;
          lookup->CustomerLookupIdNo = applicant.idNo7;
          if (lookup->exec() == QDialog::Accepted) {
            SetText(edtTelNo, lookup->CurrentText(2));
            edt_juminchk->setText(lookup->CustomerLookupResult);
          }
        }
        // The answer is compared as text. After a lookup without an answer neither branch matches,
        // so the count and club fields stay as they were and the focus is not moved.
        if (edt_juminchk->text() == QLatin1String("1")) {
          fill(PurchaseQuery::D);
          edtEmail->setFocus(Qt::OtherFocusReason);
        } else if (edt_juminchk->text() == QLatin1String("0")) {
          // A new customer after all: first year, and the telephone is asked again.
          fill(PurchaseQuery::C);
          // Has to follow the fill, which writes the count found under the same name and digits,
          // for example 4 with a previous count of 3. Those receptions belong to someone else, so
          // 1 and 0 replace them.
          edt_YearCnt1->setText(QStringLiteral("1"));
          edt_YearCnt10->setText(QStringLiteral("0"));
          SetText(edtTelNo, QString());
          edtTelNo->setFocus(Qt::OtherFocusReason);
        }
        break;
      }
      case PreviousSeasonStep::QueryA:
        // With rows in the grid a found reception is on show, and its count fields are not
        // recalculated. The club step runs in both cases.
        if (rgrGrid->rowCount() == 0) {
          fill(PurchaseQuery::A);
          edtTelNo->setFocus(Qt::OtherFocusReason);
        }
        club(ClubStep::A);
        break;
      case PreviousSeasonStep::QueryB:
        // Same guard as for query A: a reception on show keeps its count fields, while the club is
        // still read.
        if (rgrGrid->rowCount() == 0) {
          fill(PurchaseQuery::B);
          edtTelNo->setFocus(Qt::OtherFocusReason);
        }
        club(ClubStep::B);
        break;
      case PreviousSeasonStep::Nothing:
        break;
    }
  }
  // The youth rule, also while the number is incomplete.
  if (const auto kind = YouthMemberKind(lblAge->text(), edtMemberNo->text())) {
    // An empty kind is written as well, so an age of 30 clears the member kind in the field. It
    // stays only when the rule returns nothing, which is for member numbers starting with "00".
    SetText(edtGuestGubun, kind->code);
    wlbGuestName->setText(kind->name);
  }
}

// ---------------------------------------------------------------- code fields

void TfrmKGI150::CodeFieldChanged(TwEdit* field) {
  // One row per code field: its code group in ZX010MS, the label for the name, and a second label
  // for those fields whose name is also shown among the fee items. A new code field needs a row
  // here, or its changes are ignored.
  struct CodeField {
    TwEdit* field;
    const char* head;
    QLabel* name;
    QLabel* feeName;
  };
  const CodeField fields[] = {
      {edtChasu, "K0042", wlbSaleName, wlbMenu_Item5},       {edtGuestGubun, "K0043", wlbGuestName, wlbMenu_Item2},
      {edtRateGubun, "K0031", wlbRateGubunName, wlbMenu_Item1}, {edtApplyGubun, "K0041", wlbApplyName, nullptr},
      {edtAcceptGubun, "K0009", wlbAcceptName, nullptr},     {edtAcceptGubun1, "K0081", wlbAcceptName1, nullptr},
      {edtPrintGubun, "K0032", wlbPrintName, nullptr},       {edtAreaGubun, "K0053", wlbAreaName, nullptr},
      {edtSignGubun, "K0054", wlbSignName, nullptr}};
  const CodeField* code = nullptr;
  for (const CodeField& f : fields)
    if (f.field == field) code = &f;
  if (!code) return;

  // The free kind can be used only with the member kinds of this list, so its field, button and
  // name are switched on every change of the member kind.
  if (field == edtGuestGubun) {
    const bool free = InCodeList(field->text(), kFreeKindMemberKinds);
    // The element type is spelled out because the three pointers have different types, from which
    // the loop could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{edtGuestGubun11, sbtGuestGubun11, wlbGuestName11})
      w->setEnabled(free);
  }
  // The company ticket is for first-time buyers; a stored reception on show keeps its kind.
  if (field == edtRateGubun && !showingRow_ && CompanyTicketRefused(field->text(), edt_YearCnt1->text())) {
    ShowErrorMessage(QStringLiteral("직장3인권은 신규만 가능합니다. 확인하세요"));
    // Emptying the field cannot start the refusal again, since only ticket kind "40" is refused.
    // The return below keeps the refused code's name from being looked up and shown.
    SetText(edtRateGubun, QString());
    wlbRateGubunName->clear();
    edtRateGubun->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Stays empty for an empty code, which needs no query, and for a code without a row, so the
  // label never keeps the name of an earlier code.
  QString name;
  if (!field->text().isEmpty()) {
    qryTemp.run(QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = :HEAD AND DETAIL = :DETAIL"),
                {{QStringLiteral("HEAD"), QString::fromLatin1(code->head)}, {QStringLiteral("DETAIL"), field->text()}});
    if (qryTemp.next()) name = qryTemp.str(QStringLiteral("DETAIL_NAME"));
    // qryTemp is not local to this method, so its result is closed as soon as the name is read.
    qryTemp.close();
  }
  code->name->setText(name);
  if (code->feeName) code->feeName->setText(name);
}

// ---------------------------------------------------------------- leaving the identification field

bool TfrmKGI150::eventFilter(QObject* watched, QEvent* event) {
  // edtExit is not told why the focus went. The reason is stored before the event is passed on, so
  // an exit that follows from it reads the reason of this focus change.
  if (event->type() == QEvent::FocusOut) lastFocusOutReason_ = static_cast<QFocusEvent*>(event)->reason();
  return TfrmZZI090::eventFilter(watched, event);
}

// The search name has a key handler of its own, and the base handling is skipped for it.
void TfrmKGI150::edtKeyPress(QWidget* sender, QChar& key) {
  if (sender == edt_AppName) {
    edt_AppNameKeyPress(key);
    return;
  }
  TfrmZZI090::edtKeyPress(sender, key);
}

void TfrmKGI150::edtExit(QWidget* sender) {
  TfrmZZI090::edtExit(sender);
  // A popup or another window taking the focus is no leaving of the field.
  if (lastFocusOutReason_ == Qt::ActiveWindowFocusReason || lastFocusOutReason_ == Qt::PopupFocusReason) return;
  // Only the identification number has checks on leaving, and an emptied one has nothing to check.
  if (sender != medIDNo || medIDNo->Text().isEmpty()) return;
  // IdNumberChanged moves the focus itself, for example to the telephone, while its fields may be
  // only partly derived. The leaving is noted here, and edtMemberNoChange runs it when the change
  // is complete.
  if (idChangeRunning_) {
    idLeftMeanwhile_ = true;
    return;
  }
  IdNumberLeft();
}

// Checks a finished number in three steps: its length, the member kind carried over from the
// previous season, and receptions of the same applicant this season.
void TfrmKGI150::IdNumberLeft() {
  auto& db = FormConnection();
  const QString next = PeekNextAcceptNo(db, CurrentSeason(), medAcceptDate->Text());
  bool checkMember = true;
  if (medIDNo->Text().size() != 7) {
    // A number of another length may be kept if the user agrees, but the member check is then
    // skipped, since it matches on seven digits.
    checkMember = false;
    if (!ShowQuestionMessage(QStringLiteral("주민/사업자번호가 틀립니다. 계속 하시겠습니까?"))) {
      SetText(medIDNo, QString());
      medIDNo->setFocus(Qt::OtherFocusReason);
    }
  }
  const QString kind = edtGuestGubun->text();
  // Member kinds "10" and "20" are left as entered; the carried-over kind does not replace them.
  if (checkMember && kind != QLatin1String("10") && kind != QLatin1String("20")) {
    if (medIDNo->EditMask() != kIdMask) medIDNo->setEditMask(kIdMask);
    medIDNo1->setText(GetSeasonYear().mid(3, 1));
    medIDNo2->setText(next);
    const Applicant applicant{edtAcceptName->text(), medIDNo->Text()};
    const PreviousMemberKind previous = PreviousSeasonMemberKind(db, applicant, GetPrevSeasonYear());
    // Assigned even without a previous reception, so that a kind from an earlier applicant does
    // not remain.
    CustomerLookupMemberKind = previous.kind;
    // The kind is carried over only if two things hold: a reception in use last season and a
    // resort membership without a cancel date. Last season's kind "37" with one current membership
    // gives "37". The membership is not even queried without a previous reception.
    if (SafeStrToInt64(previous.count) >= 1) {
      const Membership member = ResortMembership(db, applicant, GetTodayText());
      if (SafeStrToInt64(member.count) >= 1) {
        if (member.cancelDate.isEmpty()) {
          SetCode(edtGuestGubun, QStringLiteral("K0043"), CustomerLookupMemberKind, wlbGuestName);
        } else {
          // A cancelled membership empties the field instead of leaving the old kind, so the kind
          // has to be chosen again.
          ShowInfoMessage(QStringLiteral("해약된 회원입니다. 확인하세요."));
          SetText(edtGuestGubun, QString());
          wlbGuestName->clear();
        }
      }
    }
  }
  // The same applicant already received this season.
  const Applicant applicant{edtAcceptName->text(), medIDNo->Text()};
  // Runs even when the member check was skipped. Name and number are read from the fields again,
  // because the length question above may have emptied the number.
  if (SafeStrToInt64(CurrentSeasonDuplicates(db, applicant, GetSeasonYear())) >= 1) {
    if (!ShowQuestionMessage(QStringLiteral("신청자명 / 생년월일이 같습니다. 계속 하시겠습니까?"))) {
      SetText(medIDNo, QString());
      medIDNo->setFocus(Qt::OtherFocusReason);
      ShowInfoMessage(QStringLiteral("신청자명/ 생년월일 확인하세요"));
      return;
    }
    ShowInfoMessage(QStringLiteral("신청자명/ 생년월일 동일인으로 신규 등록합니다."));
    edtTelNo->setFocus(Qt::OtherFocusReason);
  }
  // Keys typed while the queries ran are dropped.
  QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
  // The null receiver covers the pending key events of all objects, not only this field's.
  // Releases go together with presses, so no widget receives a release whose press was dropped.
  QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
}
