#pragma once
#include <QString>
#include <optional>

// What the registration screens derive alike from an applicant's identification digits, and
// the fee menu code they look the fee up by.
namespace seasonticket {

// A code and its name, as the screens show them side by side.
struct CodeValue {
  QString code, name;
  bool operator==(const CodeValue&) const = default;
};

// TAgeGroup: "1" 대인 above 12, else "2" 소인.
CodeValue AgeGroupFor(int age);
// The sex digit (the seventh) with "남자" (1, 3, 5) or "여자" (2, 4, 6); nothing for any other.
std::optional<CodeValue> SexFor(const QString& idNo7);

// Ticket kinds "10" with issue "20" or "30", "20" with any other than "20", "30" with any other
// than "30" do not match ("권종과 발권이 다릅니다.").
bool TicketAndIssueDiffer(const QString& rateGubun, const QString& printGubun);

// The fee menu code: member kind + ticket kind + phase + adult/child + years + club flag.
QString FeeMenuCode(const QString& memGubun, const QString& rateGubun, const QString& chasu, const QString& daeso,
                    const QString& years, const QString& clubFlag);

}  // namespace seasonticket
