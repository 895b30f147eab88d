#pragma once
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace zelu::grid {
class Dataset;
}

// A banded print form as plain data: page set-up, bands and the elements on them. The
// renderer (renderer.h) lays it out on pages and draws it. Positions and sizes are report
// pixels (1/96 inch, the unit the forms' layouts are given in), relative to the band; the band
// spans the printable width.
namespace zelu::report {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };
enum class ElementKind { Label, Shape, Field, Aggregate, SystemData };
enum class SystemData { PageNumber, PageCount, Date, Time, DateTime };
enum class AggregateKind { Sum, Count };

// The font to use for a family name a print form asks for: "굴림", "굴림체", "돋움", "바탕"
// and their other forms map to installed Korean fonts; other names pass through, with a
// Korean fallback. Sizes are points.
QFont reportFont(const QString& family, double pointSize, bool bold = false, bool italic = false);
QStringList mappedFamilies(const QString& family);
QString mappedFamily(const QString& family);  // the first of them

struct Element {
  ElementKind kind = ElementKind::Label;
  QString name;
  QRectF rect;
  QString text;  // a label's text; for system data a text put before the value
  QString fontFamily;  // empty: the report's font
  double fontSize = 0;  // points; 0: the report's size
  bool bold = false;
  bool italic = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wordWrap = false;
  QColor color = Qt::black;  // text
  QColor fill;               // background of a label, inside of a shape; invalid: none
  QColor pen = Qt::black;    // outline of a shape; invalid: none
  bool frame = false;        // a label drawn with an outline
  QString field;             // Field and Aggregate: the dataset field
  QString format;            // number format ("#,##0") or date/time format ("yyyy-MM-dd")
  AggregateKind aggregate = AggregateKind::Sum;
  SystemData system = SystemData::PageNumber;
  bool enabled = true;

  Element& setText(const QString& t) { text = t; return *this; }
  Element& setFont(const QString& family, double points, bool isBold = false) {
    fontFamily = family;
    fontSize = points;
    bold = isBold;
    return *this;
  }
  Element& setAlignment(Qt::Alignment a) { alignment = a; return *this; }
  Element& setWordWrap(bool on = true) { wordWrap = on; return *this; }
  Element& setColor(const QColor& c) { color = c; return *this; }
  Element& setFill(const QColor& c) { fill = c; return *this; }
  Element& setPen(const QColor& c) { pen = c; return *this; }
  Element& setFrame(bool on = true) { frame = on; return *this; }
  Element& setFormat(const QString& f) { format = f; return *this; }
};

struct Band;

// One detail row as its band's BeforePrint hook sees it: the row, and what the hook may
// change for that row alone: the band's background and the text and visibility of the
// band's elements. Sizes stay as designed, so the counting pass and the printing pass lay
// out the same pages. Every row starts from the band as designed.
class DetailRow {
 public:
  DetailRow(const grid::Dataset* dataset, const Band& band, int row);

  int row() const { return row_; }
  const grid::Dataset* dataset() const { return dataset_; }
  // The row's value of a dataset field as text; empty without a dataset or such a field.
  QString fieldText(const QString& field) const;

  QColor color() const { return color_; }
  void setColor(const QColor& color) { color_ = color; }
  // Throw std::invalid_argument for a name the band does not hold.
  void setText(const QString& element, const QString& text);
  void setVisible(const QString& element, bool visible);

  // For the renderer: the text set for element i (in band order), and whether it shows.
  const std::optional<QString>& textOf(size_t i) const { return texts_[i]; }
  bool visible(size_t i) const { return visible_[i]; }

 private:
  size_t indexOf(const QString& element) const;
  const grid::Dataset* dataset_;
  const Band& band_;
  int row_;
  QColor color_;
  std::vector<std::optional<QString>> texts_;
  std::vector<bool> visible_;
};
using BeforePrint = std::function<void(DetailRow&)>;

// Shading of subtotal and total lines: the row whose `field` reads `subtotalText` gets
// light grey ($D8D8D8), `totalText` silver ($C0C0C0), any other white.
inline const QColor kSubtotalShade{0xD8, 0xD8, 0xD8};
inline const QColor kTotalShade{0xC0, 0xC0, 0xC0};
BeforePrint shadeTotals(const QString& field, const QString& subtotalText, const QString& totalText);

struct Band {
  BandKind kind = BandKind::Detail;
  QString name;
  double height = 0;
  QColor color;        // invalid or white: not filled
  QString groupField;  // group header and footer: the field whose change starts a group
  bool enabled = true;
  std::deque<Element> elements;
  // Detail bands: called for every row the band is laid out and drawn for.
  BeforePrint beforePrint;

  Element& addLabel(const QString& name, const QRectF& rect, const QString& text);
  Element& addShape(const QString& name, const QRectF& rect, const QColor& fill, const QColor& pen = Qt::black);
  Element& addField(const QString& name, const QRectF& rect, const QString& field);
  Element& addAggregate(const QString& name, const QRectF& rect, const QString& field,
                        AggregateKind kind = AggregateKind::Sum);
  Element& addSystemData(const QString& name, const QRectF& rect, SystemData what);
  Element* element(const QString& name);
};

class Report {
 public:
  QString name;
  QPageSize::PageSizeId paperSize = QPageSize::A4;  // A4 or A3
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  QMarginsF margins{15, 15, 10, 10};  // millimetres: left, top, right, bottom
  QString fontFamily = QStringLiteral("굴림");
  double fontSize = 9.75;  // points (13 pixels)
  bool printIfEmpty = true;
  grid::Dataset* dataset = nullptr;  // detail rows, in the dataset's order

  Band& addBand(BandKind kind, const QString& name, double height);
  Band* band(const QString& name);
  Element* element(const QString& name);
  // Sets the text of a named label; false when there is none.
  bool setText(const QString& elementName, const QString& text);
  QString text(const QString& elementName);

  QSizeF paperSizeMm() const;  // turned with the orientation
  // The whole paper in the report's size and orientation, without printer margins (the
  // report keeps its own).
  QPageLayout pageLayout() const;
  // The printable area in report pixels.
  double pageWidth() const;
  double pageHeight() const;

  std::deque<Band> bands;
};

// Report pixels per millimetre.
constexpr double kPixelsPerMm = 96.0 / 25.4;

}  // namespace zelu::report
