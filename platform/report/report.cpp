/*
 * Holds a print form as data, from bands and elements to paper measures, and the view of one row
 * that a detail hook works on. Forms are built with addBand and the add functions of Band, then
 * adjusted by name through band, element and setText. While the form is drawn, a DetailRow copies
 * a band's colour and enabled flags, so a hook changes one row and not the form. Font names are
 * mapped to font families here, and paper sizes turned into report pixels.
 */
#include "platform/report/report.h"

#include <QFontDatabase>
#include <QHash>
#include <stdexcept>

#include "platform/grid/dataset.h"

namespace zelu::report {

// The Windows Korean font names the print forms ask for and the installed fonts that stand in
// for them.
// NanumGothic and NanumGothicCoding are not used for text of their own: their space glyph
// reaches a PDF's text layer as U+0001, so copied or extracted text loses its spaces.
// The fixed-width forms take their Latin letters, digits and spaces from DejaVu Sans Mono
// and their Hangul from NanumGothicCoding.
QStringList mappedFamilies(const QString& family) {
  static const QStringList gothic = {QStringLiteral("NanumBarunGothic")};
  static const QStringList fixed = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("NanumGothicCoding")};
  static const QStringList serif = {QStringLiteral("NanumMyeongjo")};
  static const QHash<QString, QStringList> map = {
      {QStringLiteral("굴림"), gothic},    {QStringLiteral("Gulim"), gothic},
      {QStringLiteral("돋움"), gothic},    {QStringLiteral("Dotum"), gothic},
      {QStringLiteral("굴림체"), fixed},   {QStringLiteral("GulimChe"), fixed},
      {QStringLiteral("돋움체"), fixed},   {QStringLiteral("DotumChe"), fixed},
      {QStringLiteral("바탕"), serif},     {QStringLiteral("Batang"), serif},
      {QStringLiteral("바탕체"), serif},   {QStringLiteral("BatangChe"), serif},
  };
  // A name outside the map stands for itself: Arial gives Arial, then NanumBarunGothic. The list
  // is thus never empty, which mappedFamily relies on.
  QStringList families = map.value(family, {family});
  families << QStringLiteral("NanumBarunGothic");  // Hangul for any Latin-only family
  return families;
}

QString mappedFamily(const QString& family) { return mappedFamilies(family).first(); }

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic) {
  QFont font;
  font.setFamilies(mappedFamilies(family));
  font.setPointSizeF(pointSize > 0 ? pointSize : 9.75);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Adding to the end of a deque leaves references to earlier elements valid, so a caller may hold
// the returned one while adding more. The order of adding is the order of painting.
Element& Band::addLabel(const QString& name, const QRectF& rect, const QString& text) {
  Element e;
  e.kind = ElementKind::Label;
  e.name = name;
  e.rect = rect;
  e.text = text;
  elements.push_back(e);
  return elements.back();
}

Element& Band::addShape(const QString& name, const QRectF& rect, const QColor& fill, const QColor& pen) {
  Element e;
  e.kind = ElementKind::Shape;
  e.name = name;
  e.rect = rect;
  e.fill = fill;
  e.pen = pen;
  elements.push_back(e);
  return elements.back();
}

Element& Band::addField(const QString& name, const QRectF& rect, const QString& field) {
  Element e;
  e.kind = ElementKind::Field;
  e.name = name;
  e.rect = rect;
  e.field = field;
  elements.push_back(e);
  return elements.back();
}

Element& Band::addAggregate(const QString& name, const QRectF& rect, const QString& field, AggregateKind kind) {
  Element e;
  e.kind = ElementKind::Aggregate;
  e.name = name;
  e.rect = rect;
  e.field = field;
  e.aggregate = kind;
  // Totals are set to the right, unlike the other elements, which keep the left default.
  e.alignment = Qt::AlignRight | Qt::AlignVCenter;
  elements.push_back(e);
  return elements.back();
}

Element& Band::addSystemData(const QString& name, const QRectF& rect, SystemData what) {
  Element e;
  e.kind = ElementKind::SystemData;
  e.name = name;
  e.rect = rect;
  e.system = what;
  elements.push_back(e);
  return elements.back();
}

Element* Band::element(const QString& name) {
  for (Element& e : elements)
    if (e.name == name) return &e;
  return nullptr;
}

Band& Report::addBand(BandKind kind, const QString& name, double height) {
  Band b;
  b.kind = kind;
  b.name = name;
  b.height = height;
  bands.push_back(b);
  return bands.back();
}

Band* Report::band(const QString& name) {
  for (Band& b : bands)
    if (b.name == name) return &b;
  return nullptr;
}

// Names are searched band by band; when two elements share a name, the first one is returned.
Element* Report::element(const QString& name) {
  for (Band& b : bands)
    if (Element* e = b.element(name)) return e;
  return nullptr;
}

// The text shows on a label and precedes the value of system data; for the other kinds elementText
// ignores it.
bool Report::setText(const QString& elementName, const QString& text) {
  Element* e = element(elementName);
  if (!e) return false;
  e->text = text;
  return true;
}

QString Report::text(const QString& elementName) {
  const Element* e = element(elementName);
  return e ? e->text : QString();
}

QSizeF Report::paperSizeMm() const {
  const QSizeF portrait = QPageSize(paperSize).size(QPageSize::Millimeter);
  return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QPageLayout Report::pageLayout() const {
  return QPageLayout(QPageSize(paperSize), orientation, QMarginsF(0, 0, 0, 0));
}

// Keeps a reference to the band, which must outlive this object. texts_ starts with no text set,
// so elements show what elementText gives unless the hook sets one.
DetailRow::DetailRow(const grid::Dataset* dataset, const Band& band, int row)
    : dataset_(dataset), band_(band), row_(row), color_(band.color), texts_(band.elements.size()) {
  for (const Element& e : band.elements) visible_.push_back(e.enabled);
}

QString DetailRow::fieldText(const QString& field) const {
  if (!dataset_ || row_ < 0 || row_ >= dataset_->rowCount() || dataset_->fieldIndex(field) < 0) return QString();
  return dataset_->text(row_, field);
}

size_t DetailRow::indexOf(const QString& element) const {
  for (size_t i = 0; i < band_.elements.size(); ++i)
    if (band_.elements[i].name == element) return i;
  // A misspelt name stops the printing rather than passing unnoticed; paintReport catches the
  // exception and hands on its text.
  throw std::invalid_argument(QStringLiteral("no element %1 on band %2").arg(element, band_.name).toStdString());
}

void DetailRow::setText(const QString& element, const QString& text) { texts_[indexOf(element)] = text; }
void DetailRow::setVisible(const QString& element, bool visible) { visible_[indexOf(element)] = visible; }

BeforePrint shadeTotals(const QString& field, const QString& subtotalText, const QString& totalText) {
  // The strings are captured by value, as the hook runs after this call has returned. The subtotal
  // text is tested first and wins if both are equal.
  return [=](DetailRow& row) {
    const QString text = row.fieldText(field);
    row.setColor(text == subtotalText ? kSubtotalShade : text == totalText ? kTotalShade : QColor(Qt::white));
  };
}

double Report::pageWidth() const {
  return (paperSizeMm().width() - margins.left() - margins.right()) * kPixelsPerMm;
}

// Default margins on A4 portrait leave 297 - 15 - 10 = 272 mm, about 1028 pixels.
double Report::pageHeight() const {
  return (paperSizeMm().height() - margins.top() - margins.bottom()) * kPixelsPerMm;
}

}  // namespace zelu::report
