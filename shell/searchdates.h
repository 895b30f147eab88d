#pragma once

#include <QLabel>
#include <utility>

#include "platform/grid/twmaskedit.h"

// The from and to dates of a search panel: two date edits 86 wide with "~" between them,
// added to the form's search conditions in that order.
template <typename Form>
void AddSearchDates(Form* form, TwMaskEdit*& from, const char* fromName, TwMaskEdit*& to, const char* toName,
                    const QString& mask = TwMaskEdit::DateMask) {
  for (auto [edit, name] : {std::pair{&from, fromName}, std::pair{&to, toName}}) {
    *edit = new TwMaskEdit;
    (*edit)->setObjectName(QLatin1String(name));
    (*edit)->setEditMask(mask);
    (*edit)->setFixedWidth(86);
    if (edit == &to) form->AddSearchControl(new QLabel(QStringLiteral("~")));
    form->AddSearchControl(*edit);
  }
}
