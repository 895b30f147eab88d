#pragma once
#include <QString>

namespace zelu::db {
class SqlQuery;
}

// The staff kinds whose RF cards the staff-card screens handle, and their queries. Staff
// numbers of every kind have 8 characters; a staff card is a BB020MS row whose MEMBER_NO
// begins with the number.
enum class StaffKind { Employee, PartTimer, Contractor };

struct StaffKindInfo {
  StaffKind kind;
  const char* itemText;  // the kind combo's item
};
inline constexpr StaffKindInfo kStaffKinds[] = {
    {StaffKind::Employee, "10. 직원"},
    {StaffKind::PartTimer, "16. 아르바이트"},
    {StaffKind::Contractor, "17. 용역업체 "},
};

// Looks a person of the kind up by the text: with exactly 8 characters as number or Korean
// name, otherwise as name; the first person found in the kind's order (a contractor only while
// the contract runs on `today`, "YYYYMMDD"). False when none.
bool LookUpStaff(zelu::db::SqlQuery& query, StaffKind kind, const QString& text, QString* number, QString* name,
                 const QString& today);

// Prepares and binds the card list of the kind: 부서, 직급, 사원번호, display name, the largest
// ISSUE_DATE and, apart, RF_NUMBER of the person's cards in state useFlag, and the number of all
// the person's cards; one person (number) or, when empty, everyone of the kind.
void PrepareStaffCardList(zelu::db::SqlQuery& query, StaffKind kind, const QString& number, const QString& useFlag,
                          const QString& today);
