#pragma once
#include <QList>

#include "platform/db/proccontract.h"

namespace zelu::payment {

// The card fields of a card payment row as the procedures that write one take them (IA030MS,
// KB030MS): their lengths are the columns'.
inline QList<zelu::db::ParamRule> CardPaymentRules() {
  using zelu::db::ParamKind;
  return {{.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 20},
          {.name = "AVALID_THRU", .label = "유효기간", .kind = ParamKind::Code, .length = 4},
          {.name = "AHALBU_MONTH", .label = "할부개월", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax},
          {.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20},
          {.name = "AORG_AGREE_NO", .label = "원승인번호", .kind = ParamKind::Code, .length = 20},
          {.name = "AAGREE_DATE", .label = "승인일자", .kind = ParamKind::Day},
          {.name = "AAGREE_YN", .label = "승인구분", .kind = ParamKind::Code, .values = {"Y", "N"}},
          {.name = "ACARD_COMPANY_CODE", .label = "카드사", .kind = ParamKind::Code, .length = 10},
          {.name = "ACARD_COMPANY_NAME", .label = "카드사명", .kind = ParamKind::Text, .length = 100},
          {.name = "AISSUE_COMPANY_CODE", .label = "발급사", .kind = ParamKind::Code, .length = 10},
          {.name = "AISSUE_COMPANY_NAME", .label = "발급사명", .kind = ParamKind::Text, .length = 100},
          {.name = "ACARD_JOIN_NO", .label = "가맹점번호", .kind = ParamKind::Code, .length = 20},
          {.name = "ANORMAL_AGREE_YN", .label = "정상승인구분", .kind = ParamKind::Code, .values = {"Y", "N"}}};
}

}  // namespace zelu::payment
