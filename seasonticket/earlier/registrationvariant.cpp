#include "seasonticket/earlier/registrationvariant.h"

namespace earlier {

const Variant& Kgi170Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI170");
    v.formName = QStringLiteral("frmKGI170");
    v.searchCaption = QStringLiteral("신청자명");
    v.equipment = true;
    return v;
  }();
  return v;
}

const Variant& Kgi180Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI180");
    v.formName = QStringLiteral("frmKGI180");
    v.season = SeasonSource::Previous;
    v.changeCodeShown = true;
    v.searchCaption = QStringLiteral("신청자명");
    v.listsClosedByCancel = false;
    v.idNoFirstSeven = true;
    v.idNoMask = QStringLiteral("999999-9;0; ");
    v.applicantNameBytes = 30;
    v.memberFill = MemberFill::NumberNameKind;
    v.consecutive = ConsecutiveSource::ReceptionMaster;
    v.cancellationFee = true;
    v.buttons = ButtonBar::Modification;
    v.rateButtonShown = false;
    v.yearCountEditable = true;
    v.internetCaption = QStringLiteral("인터넷번호");
    v.orgAcceptCaption = QStringLiteral("통합접수번호");
    v.photoBox = QSize(140, 155);
    return v;
  }();
  return v;
}

const Variant& Kgi190Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI190");
    v.formName = QStringLiteral("frmKGI190");
    v.search = SearchKind::TicketNumber;
    v.searchCaption = QStringLiteral("시즌권 번호");
    v.showRecordMinBytes = 10;
    return v;
  }();
  return v;
}

const Variant& Kgi200Variant() {
  static const Variant v = [] {
    Variant v;
    v.programId = QStringLiteral("KGI200");
    v.formName = QStringLiteral("frmKGI200");
    v.search = SearchKind::ApplicantOrTicket;
    v.showRecordMinBytes = 4;
    v.zipCodeMask = QStringLiteral("999-99;0; ");
    v.memberFill = MemberFill::Everything;
    v.cancellationFee = true;
    v.rateButtonShown = false;
    v.ticketNoField = true;
    v.rfNumberReadOnly = true;
    v.photoBox = QSize(120, 137);
    return v;
  }();
  return v;
}

}  // namespace earlier
