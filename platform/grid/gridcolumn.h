#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/grid/editmask.h"
#include "platform/grid/fieldtypes.h"

class QKeyEvent;

namespace zelu::grid {

class Grid;

// An entry of a pick list: the text shown and the value stored.
struct PickItem {
  QString display;
  QString stored;
};

enum class FooterKind { None, Sum, Count, Average, Max, Min, Text };

// How the columns of one group sit under its title: next to each other, or one above the
// other in every row (the rows grow to the deepest stack).
enum class GroupLayout { SideBySide, Stacked };

// One grid column: the field it shows and how. Setters return the column so a screen
// declares it in one statement:
//   grid->addColumn("SALE_AMT", "매출액", 90).setType(DataType::Long)
//       .setDisplayFormat("#,##0").setFooter(FooterKind::Sum);
// Type, alignment and display format follow the field unless set here.
class GridColumn {
 public:
  GridColumn(Grid* grid, const QString& fieldName, const QString& title, int width);

  const QString& fieldName() const { return fieldName_; }
  const QString& title() const { return title_; }
  int width() const { return width_; }
  DataType type() const;
  Qt::Alignment alignment() const;
  QString displayFormat() const;
  bool isVisible() const { return visible_; }
  bool isReadOnly() const { return readOnly_; }
  bool isRequired() const { return required_; }
  QColor color() const { return color_; }
  QColor fontColor() const { return fontColor_; }
  const QString& group() const { return group_; }
  bool isStacked() const { return stacked_ && !group_.isEmpty(); }
  bool blankRepeats() const { return blankRepeats_; }
  bool isCheckBox() const { return checkBox_; }
  const QList<PickItem>& pickList() const { return pickList_; }
  const EditMask& editMask() const { return editMask_; }
  int maxLength() const { return maxLength_; }
  FooterKind footer() const { return footer_; }
  QString footerFormat() const { return footerFormat_.isEmpty() ? displayFormat() : footerFormat_; }
  QColor footerFontColor() const { return footerFontColor_; }
  bool isFooterBold() const { return footerBold_; }
  int fieldIndex() const { return fieldIndex_; }
  // Sees every key typed into the column's cell editor (and the key that opens it); returns
  // false to drop the key.
  using KeyHook = std::function<bool(int row, int col, const QKeyEvent& key)>;
  const KeyHook& keyHook() const { return keyHook_; }

  GridColumn& setTitle(const QString& title);
  GridColumn& setWidth(int width);
  GridColumn& setType(DataType type);
  GridColumn& setAlignment(Qt::Alignment alignment);
  GridColumn& setDisplayFormat(const QString& format);
  GridColumn& setVisible(bool visible);
  GridColumn& setReadOnly(bool readOnly);
  GridColumn& setRequired(bool required);
  // Background and text colour of the column's cells (invalid: the grid's own).
  GridColumn& setColor(const QColor& color);
  GridColumn& setFontColor(const QColor& color);
  // Title of the group header above this column; neighbours with the same group share it.
  // Stacked, every column of the group sits in the group's one column, in the order added.
  GridColumn& setGroup(const QString& group, GroupLayout layout = GroupLayout::SideBySide);
  // A cell whose shown text equals the one of the row above is drawn empty (cell() and the
  // footer keep the value).
  GridColumn& setBlankRepeats(bool on = true);
  GridColumn& setKeyHook(KeyHook hook);
  // A check box storing "Y" (checked) or "N".
  GridColumn& setCheckBox(bool on = true);
  GridColumn& setPickList(const QList<PickItem>& items);
  // An edit mask in the forms' mask notation ("!9999-99-99;0;_").
  GridColumn& setEditMask(const QString& mask);
  GridColumn& setMaxLength(int length);
  GridColumn& setFooter(FooterKind kind, const QString& format = {});
  // Text colour (invalid: the grid's own) and weight of the footer under this column.
  GridColumn& setFooterStyle(const QColor& fontColor, bool bold = false);

  // Pick lists: the text shown for a stored value and back (unknown values pass as they are).
  QString pickDisplay(const QString& stored) const;
  QString pickStored(const QString& display) const;

 private:
  friend class Grid;
  void changed(bool layout = false);
  Grid* grid_;
  QString fieldName_;
  QString title_;
  int width_;
  std::optional<DataType> type_;
  std::optional<Qt::Alignment> alignment_;
  std::optional<QString> displayFormat_;
  bool visible_ = true;
  bool readOnly_ = false;
  bool required_ = false;
  QColor color_;
  QColor fontColor_;
  QString group_;
  bool stacked_ = false;
  bool blankRepeats_ = false;
  KeyHook keyHook_;
  bool checkBox_ = false;
  QList<PickItem> pickList_;
  EditMask editMask_;
  int maxLength_ = 0;
  FooterKind footer_ = FooterKind::None;
  QString footerFormat_;
  QColor footerFontColor_;
  bool footerBold_ = false;
  int fieldIndex_ = -1;  // resolved against the grid's dataset
};

}  // namespace zelu::grid
