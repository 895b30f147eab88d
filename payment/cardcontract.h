#pragma once
#include <QList>

#include "platform/db/proccontract.h"

namespace zelu::payment {

// The card fields of a card payment row as the procedures that write one take them (IA030MS,
// KB030MS): their lengths are the columns'. They are the slip's, as the clerk corrects or enters
// them: a company code keeps what the POS stored, which the lookups' lists need not hold.
inline QList<zelu::db::ParamRule> CardPaymentRules() {
  using zelu::db::Meaning;
  using zelu::db::ParamKind;
  return {{.name = "ACARD_NO", .label = "카드번호", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
           .why = "the card number as the slip shows it, typed by the clerk"},
          {.name = "AVALID_THRU", .label = "유효기간", .kind = ParamKind::Code, .length = 4, .meaning = Meaning::Code,
           .why = "the card's valid-thru YYMM, typed by the clerk"},
          {.name = "AHALBU_MONTH", .label = "할부개월", .kind = ParamKind::Count, .max = zelu::db::kIntegerColumnMax},
          {.name = "AAGREE_NO", .label = "승인번호", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
           .why = "the approval number the network gave, typed from the slip"},
          {.name = "AORG_AGREE_NO", .label = "원승인번호", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
           .why = "the approval number a cancel refers to, typed from the slip"},
          {.name = "AAGREE_DATE", .label = "승인일자", .kind = ParamKind::Day, .meaning = Meaning::Day,
           .why = "the approval's day from the slip: any calendar day"},
          {.name = "AAGREE_YN", .label = "승인구분", .kind = ParamKind::Code, .values = {"Y", "N"}},
          {.name = "ACARD_COMPANY_CODE", .label = "카드사", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Code,
           .why = "the acquiring company as stored by the POS or picked from list Z0021"},
          {.name = "ACARD_COMPANY_NAME", .label = "카드사명", .kind = ParamKind::Text, .length = 100,
           .meaning = Meaning::FreeText, .why = "the acquiring company's name as the row shows it"},
          {.name = "AISSUE_COMPANY_CODE", .label = "발급사", .kind = ParamKind::Code, .length = 10, .meaning = Meaning::Code,
           .why = "the issuing company as stored by the POS or picked from list Z0022"},
          {.name = "AISSUE_COMPANY_NAME", .label = "발급사명", .kind = ParamKind::Text, .length = 100,
           .meaning = Meaning::FreeText, .why = "the issuing company's name as the row shows it"},
          {.name = "ACARD_JOIN_NO", .label = "가맹점번호", .kind = ParamKind::Code, .length = 20, .meaning = Meaning::Code,
           .why = "the merchant number from the slip"},
          {.name = "ANORMAL_AGREE_YN", .label = "정상승인구분", .kind = ParamKind::Code, .values = {"Y", "N"}}};
}

}  // namespace zelu::payment
