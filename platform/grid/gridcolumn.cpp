/*
 * Keeps the settings of one column and works out which type, alignment and display format apply to
 * it. A value set on the column wins; without one the getters read the field at fieldIndex_ of the
 * grid's dataset, and with no field or no dataset they fall back to defaults. The setters store
 * their value, and those that alter what is drawn pass the column to the grid through changed().
 */
#include "platform/grid/gridcolumn.h"

#include "platform/grid/grid.h"

namespace zelu::grid {

// The field name is kept in upper case, so "sale_amt" and "SALE_AMT" give the same fieldName().
GridColumn::GridColumn(Grid* grid, const QString& fieldName, const QString& title, int width)
    : grid_(grid), fieldName_(fieldName.toUpper()), title_(title), width_(width) {}

DataType GridColumn::type() const {
  if (type_) return *type_;
  const Dataset* ds = grid_->dataset();
  return fieldIndex_ >= 0 && ds ? ds->field(fieldIndex_).type : DataType::String;
}

Qt::Alignment GridColumn::alignment() const {
  if (alignment_) return *alignment_;
  const Dataset* ds = grid_->dataset();
  // A type set on the column also bypasses the field's alignment: the default then follows the set
  // type, not the field behind it.
  if (!type_ && fieldIndex_ >= 0 && ds) return ds->field(fieldIndex_).alignment;
  return defaultAlignment(type());
}

QString GridColumn::displayFormat() const {
  if (displayFormat_) return *displayFormat_;
  const Dataset* ds = grid_->dataset();
  return fieldIndex_ >= 0 && ds ? ds->field(fieldIndex_).displayFormat : QString();
}

// layout is true for width, visibility, group and footer changes, false where only the drawing
// differs.
void GridColumn::changed(bool layout) { grid_->columnChanged(this, layout); }

GridColumn& GridColumn::setTitle(const QString& title) { title_ = title; changed(); return *this; }
GridColumn& GridColumn::setWidth(int width) { width_ = width; changed(true); return *this; }
GridColumn& GridColumn::setType(DataType type) { type_ = type; changed(); return *this; }
GridColumn& GridColumn::setAlignment(Qt::Alignment a) { alignment_ = a; changed(); return *this; }
GridColumn& GridColumn::setDisplayFormat(const QString& f) { displayFormat_ = f; changed(); return *this; }
GridColumn& GridColumn::setVisible(bool visible) { visible_ = visible; changed(true); return *this; }
GridColumn& GridColumn::setReadOnly(bool readOnly) { readOnly_ = readOnly; changed(); return *this; }
// No changed() here: the flag draws nothing and is read by Grid::postRow() when a row is posted.
GridColumn& GridColumn::setRequired(bool required) { required_ = required; return *this; }
GridColumn& GridColumn::setColor(const QColor& color) { color_ = color; changed(); return *this; }
GridColumn& GridColumn::setFontColor(const QColor& color) { fontColor_ = color; changed(); return *this; }
GridColumn& GridColumn::setGroup(const QString& group, GroupLayout layout) {
  group_ = group;
  stacked_ = layout == GroupLayout::Stacked;
  changed(true);
  return *this;
}
GridColumn& GridColumn::setBlankRepeats(bool on) { blankRepeats_ = on; changed(); return *this; }
GridColumn& GridColumn::setKeyHook(KeyHook hook) { keyHook_ = std::move(hook); return *this; }
GridColumn& GridColumn::setCheckBox(bool on) { checkBox_ = on; changed(); return *this; }
GridColumn& GridColumn::setPickList(const QList<PickItem>& items) { pickList_ = items; changed(); return *this; }
// Like the maximum length, the mask is read by GridDelegate::createEditor(), so there is nothing
// to redraw.
GridColumn& GridColumn::setEditMask(const QString& mask) { editMask_ = EditMask(mask); return *this; }
GridColumn& GridColumn::setMaxLength(int length) { maxLength_ = length; return *this; }
GridColumn& GridColumn::setFooter(FooterKind kind, const QString& format) {
  footer_ = kind;
  footerFormat_ = format;
  changed(true);
  return *this;
}
GridColumn& GridColumn::setFooterStyle(const QColor& fontColor, bool bold) {
  footerFontColor_ = fontColor;
  footerBold_ = bold;
  changed();
  return *this;
}

// The first match wins when two entries store the same value.
QString GridColumn::pickDisplay(const QString& stored) const {
  for (const PickItem& item : pickList_)
    if (item.stored == stored) return item.display;
  return stored;
}

QString GridColumn::pickStored(const QString& display) const {
  for (const PickItem& item : pickList_)
    if (item.display == display) return item.stored;
  return display;
}

}  // namespace zelu::grid
