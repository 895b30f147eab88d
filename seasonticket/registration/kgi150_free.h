#pragma once
#include <QString>

#include "platform/db/connection.h"
#include "seasonticket/registration/kgi150_save.h"

// The free registration's save.
namespace kgi150 {

// Why a member kind whose ticket is not free is not registered free.
inline const QString kNotFreeMemberKind =
    QStringLiteral("무료등록은 무료 회원구분(30, 40, 90, 34, 64)만 할 수 있습니다. 회원구분을 확인하세요.");

// Why a ticket with a sale amount is not registered free.
inline const QString kFreeWithPrice =
    QStringLiteral("시즌권 판매 금액이 0원이 아닙니다. 무료등록은 판매 금액이 0원인 시즌권만 할 수 있습니다.");

// A free registration in one transaction: the numbers, the reception with its buyer, and one
// payment row with pay code '000', sequence 0 and no amount. Its first check is its contract
// (the reception's rules, the reception date a posting day). Throws zelu::db::DbError after
// rolling everything back; a refusal (zelu::db::ProcRefusal) writes nothing: kNotFreeMemberKind
// for a member kind whose ticket is not free, kFreeWithPrice for a sale amount other than 0.
ReceptionNumbers SaveFreeRegistration(zelu::db::DbConnection& db, const ReceptionRecord& r);

// Registers SaveFreeRegistration with its contract (zelu::db::WriterRegistry).
void RegisterFreeRegistrationWriter();

}  // namespace kgi150
