#include "seasonticket/desk/earlierledger/desklistprint.h"

namespace {
const QString kFont = QStringLiteral("굴림");
constexpr double kConditionTop = 50, kConditionHeight = 18;
}  // namespace

TDeskListPrint::TDeskListPrint(const QString& objectName, const QString& title, std::span<const TListPrintColumn> columns,
                               int conditionLines) {
  setObjectName(objectName);
  SetOrientation(QPageLayout::Landscape);
  qrlTitle->text = title;
  conditions << qrlCondition;
  for (int i = 1; i < conditionLines; ++i)
    conditions << &qrbHeader->addLabel(QStringLiteral("qrlCondition%1").arg(i),
                                       {0, kConditionTop + i * kConditionHeight, 680, kConditionHeight}, QStringLiteral(" "))
                        .setFont(kFont, 10);
  qrbHeader->height = kConditionTop + conditionLines * kConditionHeight + 4;

  qrlRecordCnt = AddListPrintBands(qrpReport, columns, 8).recordCount;
}

