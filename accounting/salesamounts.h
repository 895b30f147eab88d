#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/storedproc.h"

class QLabel;
class QLineEdit;
class TfrmKZI020;
class TwNumEdit;
class TwEdit;
class TwLabel;
class QToolButton;
class QWidget;

// The amount breakdown the additional-sales and adjustment entries share: the sales amount,
// its eleven parts, the remark and the hidden number, as grid columns and as panel fields.
struct TSalesAmountPanel {
  TwNumEdit *wneSaleAmt, *wneNetAmt, *wneTipAmt, *wneVatAmt, *wneEduAmt, *wneVillageAmt, *wneSportsAmt, *wneTourAmt,
      *wneAssocAmt, *wneExciseAmt, *wneEtc1Amt, *wneEtc2Amt;
  TwEdit* edtRemarks;
};

// Adds the grid's columns and builds the panel's fields (bound by their hints, in column order).
void BuildSalesAmountPanel(TfrmKZI020* form, TSalesAmountPanel& panel);
// The search fields in the grid's column order.
QString SalesAmountSelectList();
// The procedure's row parameters and the audit ones.
QStringList SalesAmountProcParams();
// Index of the first added or changed row whose parts do not add up to its amount, or -1.
int FirstRowWithUnbalancedParts(const TfrmKZI020* form);
// Shows a grid row in the panel's fields.
void ShowRowInPanel(const TfrmKZI020* form, const TSalesAmountPanel& panel, int row);
// Whether the panel's parts add up to its amount.
bool PanelPartsBalance(const TSalesAmountPanel& panel);

// The business-place lookup into a code edit and its name label; a cancelled lookup puts the
// focus on the code. While the code is locked (rows being edited) the lookup changes nothing,
// so the rows are saved under the place they were searched with.
void LookUpUpjang(QLineEdit* code, QLabel* name);
// The business-place condition of a search panel: the code edit "edtUpjangCode" (4
// characters), its lookup button "sbtUpjangCode" and the name label "wlbUpjangName", each
// handed to add in that order.
struct UpjangFields {
  TwEdit* code;
  QToolButton* picker;
  TwLabel* name;
};
UpjangFields AddUpjangFields(QWidget* parent, const std::function<void(QWidget*)>& add);
// Whether the code was chosen through its lookup: the name shown is the code's name (a code
// typed over the lookup's choice no longer is).
bool UpjangChosen(const QLineEdit* code, const QLabel* name);

// Writes one entry row of KE030MS (withPayCode) or KE040MS from a procedure's parameters:
// AEDITSTATUS "2" inserts under the next SEQ_NO of its date, place (and pay code), taken under
// the numbering lock in the caller's transaction, and gives that number back in ASEQ_NO; "1"
// updates the row of the full key, refused (kChangedSinceRead) when the row is gone or its
// amounts or remark are no longer what the caller read (RequireUnchangedSinceRead). Audit
// columns from AU_EMP_NO, AU_IP and the program's clock (AU_DATE is not used). A date that is
// no calendar day, a closed day or a day after the business date is refused before anything is
// written (RequirePostingDay), and so is, in KE030MS, a day before yesterday (the additional-sales
// screen offers today and yesterday), an amount that is no whole number or, in KE030MS, parts
// that do not add up to the sales amount.
// Throws DbError.
void SaveSalesAmountRow(zelu::db::DbConnection& db, zelu::db::ProcParams& params, bool withPayCode);
// What SaveSalesAmountRow accepts from a caller (PR_KEI020_01 withPayCode, PR_KEI030_01 not):
// among them a place of JA010MS and a pay code of the list "Z0016".
zelu::db::ProcContract SalesAmountContract(bool withPayCode);
// The contract's refusal of the place (and pay code) of `params`, "" when they hold: a screen's
// check before it saves under them.
QString SalesAmountKeyRefusal(zelu::db::DbConnection& db, const zelu::db::ProcParams& params, bool withPayCode);
// What a call of SaveSalesAmountRow locks (zelu::db::ProcLocks): the row of its full key for an
// update, the table it numbers in for an insert.
zelu::db::SaveLocks SalesAmountRowLocks(const zelu::db::ProcParams& params, bool withPayCode);
