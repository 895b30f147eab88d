// The lookups of the registration and modification screen (the change code, the member, the
// applicant), its change and exit handlers, which the entry panel carries out, and the photo
// registration.

#include "platform/db/sqlquery.h"
#include "seasonticket/entrypanel/formparts.h"
#include "seasonticket/entrypanel/receptionsearch.h"
#include "seasonticket/lookups/seasonlookups.h"
#include "seasonticket/registration/kgi160.h"
#include "shell/photo.h"
#include "shell/services.h"
#include "shell/zzc000.h"

void TfrmKGI160::sbtSelectGubunClick() { panEntry->PickCode(QStringLiteral("K0071"), edtSelect, wlbSelectName); }

// ---------------------------------------------------------------- lookups

void TfrmKGI160::sbtMemberNoClick() { panEntry->PickMember(); }

void TfrmKGI160::bbtAcceptHelpClick() {
  receptionsearch::PickApplicant(edt_AcceptNo, lbl_AcceptName);
  bbtSearch->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- change and exit handlers

void TfrmKGI160::edtMemberNoChange(QWidget* sender) { panEntry->FieldChanged(sender, rgrGrid->rowCount() > 0); }

void TfrmKGI160::edtExit(QWidget* sender) {
  TfrmZZI090::edtExit(sender);
  if (sender == medIDNo) panEntry->IdNumberLeft();
}

// ---------------------------------------------------------------- photo registration

void TfrmKGI160::bbt_Photo_RegClick() {
  if (RadioButton2->isChecked()) {
    // The applicant's photo of the previous season.
    SQLQuery7.run(QStringLiteral("SELECT PICTURE FROM KG220MS WHERE SEASON_YEAR = :PREV AND APPLICANT_NAME = "
                                 ":APPLICANT_NAME AND ID_NO_BIX = ZELU_BLIND_INDEX(:ID_NO) AND USE_YN = 'Y' LIMIT 1"),
                  {{QStringLiteral("PREV"), GetPrevSeasonYear()},
                   {QStringLiteral("APPLICANT_NAME"), edtAcceptName->text()},
                   {QStringLiteral("ID_NO"), medIDNo->Text()}});
    const QByteArray jpeg = SQLQuery7.next() ? SQLQuery7.bytes(QStringLiteral("PICTURE")) : QByteArray();
    SQLQuery7.close();
    ShowPhoto(DecodeJpegPhoto(jpeg), jpeg);
    return;
  }
  formparts::PhotoFile photo;
  if (formparts::OpenPhotoFile(this, dlgOpenPic, photo)) ShowPhoto(photo.picture, photo.jpeg);
}
