#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "platform/grid/editmask.h"
#include "platform/grid/fieldtypes.h"

namespace zelu::grid {

class Grid;

// An entry of a pick list: the text shown and the value stored.
struct PickItem {
  QString display;
  QString stored;
};

enum class FooterKind { None, Sum, Count, Average, Max, Min, Text };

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
  bool isCheckBox() const { return checkBox_; }
  const QList<PickItem>& pickList() const { return pickList_; }
  const EditMask& editMask() const { return editMask_; }
  int maxLength() const { return maxLength_; }
  FooterKind footer() const { return footer_; }
  QString footerFormat() const { return footerFormat_.isEmpty() ? displayFormat() : footerFormat_; }
  int fieldIndex() const { return fieldIndex_; }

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
  GridColumn& setGroup(const QString& group);
  // A check box storing "Y" (checked) or "N".
  GridColumn& setCheckBox(bool on = true);
  GridColumn& setPickList(const QList<PickItem>& items);
  // An edit mask in the forms' mask notation ("!9999-99-99;0;_").
  GridColumn& setEditMask(const QString& mask);
  GridColumn& setMaxLength(int length);
  GridColumn& setFooter(FooterKind kind, const QString& format = {});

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
  bool checkBox_ = false;
  QList<PickItem> pickList_;
  EditMask editMask_;
  int maxLength_ = 0;
  FooterKind footer_ = FooterKind::None;
  QString footerFormat_;
  int fieldIndex_ = -1;  // resolved against the grid's dataset
};

}  // namespace zelu::grid
