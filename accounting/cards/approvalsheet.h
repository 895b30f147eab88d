#pragma once
#include <functional>
#include <span>

#include "platform/db/storedproc.h"

// The approval sheet set of PR_KAI040_01 for a whole sheet's rows in their order, with the
// results of calling PR_KAI040_01 on each in turn (AINSERTED set on each, the same refusals), set-based: per slice of 1,000 rows,
// loaded into a temporary table, one statement counts the held rows alike each row on the
// approval index and one writes the rows to store. Reports the rows done of all to `progress`
// after each slice. Runs inside the caller's transaction. Each row is checked first against
// kApprovalSheetRowContract and the row check (ApprovalSheetRowProblem): the first row refused
// throws zelu::db::DbError (ProcRefusal for the contract), and the caller rolls all back.
void SaveApprovalSheetRows(zelu::db::DbConnection& db, std::span<zelu::db::ProcParams> rows,
                           const std::function<void(int done, int total)>& progress = {});

// What each row of SaveApprovalSheetRows accepts, its values as stored.
extern const zelu::db::ProcContract kApprovalSheetRowContract;

// Why a sheet row cannot be stored, empty when it can: a kind other than "Y" or "N", no amount,
// no approval number or date, an amount that is not whole won, zero, or below zero on an approval, a date (approval, cancel, deposit plan, deposit, compare) that is not a
// calendar day, a text with control characters or longer than its column of KA040MS. The
// values are taken as they are stored: texts trimmed, dates in any form DateText reads.
QString ApprovalSheetRowProblem(const zelu::db::ProcParams& row);

// Sets ASHEET_SEQ of each row: its place (from 1) among the rows before it that are the same
// transaction as stored (card, approval date and number, kind, signed amount, cancel date and
// time), so that "-20000" and "20000" of a cancellation, "20,000" and "20000", or a number
// with a trailing blank count as the same row.
void NumberAlikeSheetRows(std::span<zelu::db::ProcParams> rows);

// A card number readable in full (13 to 19 digits, dashes and blanks aside) kept as the network
// masks one: the first six and the last four digits, the rest "*". Any other text unchanged.
QString MaskedCardNo(const QString& cardNo);
