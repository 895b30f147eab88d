#pragma once
#include <QToolButton>

#include "platform/grid/twedit.h"
#include "platform/grid/twlabel.h"
#include "shell/zzs010.h"

// A code condition of the search panel: the code edit, its lookup button and the name label,
// placed in that order and named as the screen's components.
struct CodeField {
  TwEdit* edit;
  QToolButton* button;
  TwLabel* label;
};

inline CodeField AddCodeField(TfrmZZS010* form, const char* edit, const char* button, const char* label, int labelWidth) {
  CodeField field{new TwEdit, new QToolButton, new TwLabel};
  field.edit->setObjectName(QString::fromLatin1(edit));
  field.edit->setMaxLength(4);
  field.edit->setFixedWidth(50);
  form->AddSearchControl(field.edit);
  field.button->setObjectName(QString::fromLatin1(button));
  field.button->setText(QStringLiteral("..."));
  field.button->setFocusPolicy(Qt::NoFocus);
  form->AddSearchControl(field.button);
  field.label->setObjectName(QString::fromLatin1(label));
  field.label->setFixedWidth(labelWidth);
  form->AddSearchControl(field.label);
  return field;
}
