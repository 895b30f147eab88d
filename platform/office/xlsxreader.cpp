// .xlsx: a zip of XML parts, read with QuaZip and streamed through QXmlStreamReader so a
// large sheet never sits in memory as XML.
#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include "platform/core/detaillog.h"
#include "platform/office/workbookreader.h"

namespace zelu::office {

namespace {

// Counts, not last indexes: rows run from 1 to 1048576 and columns from A to XFD, which is 24*676
// + 6*26 + 4 = 16384. Zero-based values must stay below them.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// "AB12" → row 11, column 27 (zero-based). False for anything else.
bool parseCellRef(QStringView ref, int* row, int* column) {
  qsizetype i = 0;
  int col = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    // Base 26 with A as 1, not 0: "AB" is 1*26 + 2 = 28, stored as column 27. Testing the limit at
    // each letter also keeps col from overflowing on a long run of letters.
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  while (i < ref.size() && ref[i] == QLatin1Char('$')) ++i;
  int r = 0;
  const qsizetype digits = i;
  while (i < ref.size() && ref[i].unicode() >= '0' && ref[i].unicode() <= '9') {
    r = r * 10 + (ref[i].unicode() - '0');
    if (r > kMaxRows) return false;
    ++i;
  }
  // At least one digit is needed and nothing may follow the digits, so "AB", "A1B" and an empty
  // text are refused.
  if (i != ref.size() || i == digits) return false;
  // Written before the last check, so a false return can leave -1 behind: "A0" gives row -1.
  // Callers must not use the outputs after a failure.
  if (row) *row = r - 1;
  if (column) *column = col - 1;
  return r >= 1 && (col >= 1 || !column);
}

// Reads "B2:D5", or a lone "B2" as a range of one cell. The corners may come in either order,
// since min and max sort them: "D5:B2" gives rows 1 to 4 and columns 1 to 3. On failure *range is
// left as it was.
bool parseRange(QStringView ref, CellRange* range) {
  const qsizetype colon = ref.indexOf(QLatin1Char(':'));
  int r1, c1, r2, c2;
  if (colon < 0) {
    if (!parseCellRef(ref, &r1, &c1)) return false;
    *range = {r1, c1, r1, c1};
    return true;
  }
  if (!parseCellRef(ref.left(colon), &r1, &c1) || !parseCellRef(ref.mid(colon + 1), &r2, &c2)) return false;
  *range = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
  return true;
}

// Plain decimal text of at most 15 digits is already in its shortest form unless it has a
// leading zero, a trailing fractional zero or is "-0".
bool isShortestDecimal(QStringView v) {
  auto digit = [&](qsizetype i) { return i < v.size() && v[i].unicode() >= '0' && v[i].unicode() <= '9'; };
  qsizetype i = v.startsWith(QLatin1Char('-')) ? 1 : 0;
  const qsizetype start = i;
  while (digit(i)) ++i;
  const qsizetype intDigits = i - start;
  if (intDigits == 0 || (intDigits > 1 && v[start] == QLatin1Char('0'))) return false;
  qsizetype fracDigits = 0;
  if (i < v.size() && v[i] == QLatin1Char('.')) {
    ++i;
    while (digit(i)) ++i, ++fracDigits;
    if (fracDigits == 0 || v.back() == QLatin1Char('0')) return false;
  }
  // Leftover text, such as the exponent of "1E5", fails here. A double is sure to keep 15 decimal
  // digits; longer text such as "0.30000000000000004" has to go through a real conversion.
  if (i != v.size() || intDigits + fracDigits > 15) return false;
  // Refuses "-0" alone; "-0.5" has a fraction digit and passes.
  return !(start == 1 && intDigits == 1 && v[1] == QLatin1Char('0') && fracDigits == 0);
}

// Indexes 8 to 15 repeat the colours of 0 to 7, so 10 gives the same red as 2. Other indexes give
// an invalid QColor, which counts as no fill.
QColor indexedColor(int index) {
  static const QRgb basic[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF};
  if (index >= 0 && index < 8) return QColor(basic[index]);
  if (index >= 8 && index < 16) return QColor(basic[index - 8]);
  return {};
}

// Reads a workbook in two stages. load() must succeed first: it opens the zip, follows the
// relationships to the workbook part and fills the sheet list, the shared strings and the style
// tables. readSheet() then parses one sheet on demand and looks up its texts, date formats and
// fills in those tables by index. Each part is read through parsePart(), which keeps the size
// budget and turns damage into an error text.
class XlsxReader : public WorkbookReader {
 public:
  XlsxReader(const QByteArray& data, const QString& name, const WorkbookLimits& limits)
      : data_(data), name_(name), limits_(limits) {}

  bool load(QString* error);
  QStringList sheetNames() const override {
    QStringList names;
    for (const SheetPart& s : sheets_) names << s.name;
    return names;
  }
  int activeSheet() const override { return active_; }
  bool readSheet(int index, Sheet* sheet, QString* error) override;

 private:
  // The position in the list is the index readSheet() takes. path is empty when the sheet's
  // relationship id has no target; that is reported only when the sheet is read.
  struct SheetPart {
    QString name;
    QString path;
  };
  // Opens a part and runs `parse` over it; the part's byte count is charged to the budget.
  bool parsePart(const QString& path, bool required, QString* error,
                 const std::function<bool(QXmlStreamReader&, QString*)>& parse);
  // Returns false every time, so a caller can report and leave in one statement. error must not be
  // null.
  bool fail(QString* error, const QString& reason) {
    *error = workbookError(name_, reason);
    return false;
  }
  // Relationship targets by id and by the last word of their type.
  bool readRels(const QString& relsPath, const QString& baseDir, QHash<QString, QString>* byId,
                QHash<QString, QString>* byType, QString* error);
  bool readWorkbook(const QString& path, QString* error);
  bool readSharedStrings(const QString& path, QString* error);
  bool readStyles(const QString& path, QString* error);
  bool readSheetXml(QXmlStreamReader& xml, Sheet* sheet, QString* error);
  QString valueText(QStringView type, const QString& value, int style) const;

  // zip_ reads through buffer_, which uses data_ in place by pointer, so data_ must not change
  // while the reader lives. Members are destroyed in reverse order: the zip goes before the buffer
  // and the buffer before the bytes.
  QByteArray data_;
  QBuffer buffer_;
  QuaZip zip_;
  QString name_;
  WorkbookLimits limits_;
  // Bytes unpacked so far over all parts. It is never reset, so reading a sheet a second time is
  // charged again.
  qint64 unpacked_ = 0;
  std::vector<SheetPart> sheets_;
  int active_ = 0;
  bool date1904_ = false;
  std::vector<QString> shared_;
  // This table and xfFill_ are indexed by a cell's style number, the position of its <xf> inside
  // <cellXfs>. An invalid colour means no fill.
  std::vector<bool> xfDate_;
  std::vector<QColor> xfFill_;
};

// Reading goes on while there is data and no error; a broken zip stream ends it too.
bool more(const QXmlStreamReader& xml) { return !xml.atEnd() && !xml.hasError(); }

// Gives the path inside the zip, without a leading slash. With base "xl/", "worksheets/a.xml"
// becomes "xl/worksheets/a.xml", "../b.xml" becomes "b.xml" and "/xl/c.xml" ignores the base. A
// ".." above the root is dropped.
QString resolvePart(const QString& baseDir, const QString& target) {
  QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : baseDir + target;
  QStringList parts;
  for (const QString& p : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1String("..")) {
      if (!parts.isEmpty()) parts.removeLast();
    } else if (p != QLatin1String(".")) {
      parts << p;
    }
  }
  return parts.join(QLatin1Char('/'));
}

QString xmlReason(const QString& part, const QXmlStreamReader& xml) {
  return LoggedDetail(QStringLiteral("XML이 손상되었습니다. (%1, %2행)").arg(part).arg(xml.lineNumber()), xml.errorString());
}

bool XlsxReader::parsePart(const QString& path, bool required, QString* error,
                           const std::function<bool(QXmlStreamReader&, QString*)>& parse) {
  if (!zip_.setCurrentFile(path, QuaZip::csInsensitive)) {
    // A missing optional part counts as success and parse does not run, so the caller's containers
    // stay as they were passed in.
    if (!required) return true;
    return fail(error, QStringLiteral("통합 문서의 %1 부분이 없습니다.").arg(path));
  }
  QuaZipFileInfo64 info;
  if (!zip_.getCurrentFileInfo(&info)) return fail(error, QStringLiteral("압축 목록이 손상되었습니다."));
  const qint64 budget = limits_.maxUnpackedBytes - unpacked_;
  // The declared size is tested before anything is inflated. The clamp to 0 is needed because a
  // negative budget cast to unsigned would turn into a huge limit.
  if (info.uncompressedSize > static_cast<quint64>(std::max<qint64>(budget, 0)))
    return fail(error, QStringLiteral("압축을 푼 크기가 한도(%1 MB)를 넘습니다.").arg(limits_.maxUnpackedBytes >> 20));
  QuaZipFile file(&zip_);
  if (!file.open(QIODevice::ReadOnly)) {
    // Bit 0 of a zip entry's flags marks it as encrypted. It is looked at once opening has failed,
    // to give the more exact reason.
    if (info.flags & 1) return fail(error, QStringLiteral("암호가 걸린 통합 문서는 읽을 수 없습니다."));
    return fail(error, QStringLiteral("압축이 손상되었습니다. (%1)").arg(path));
  }
  QXmlStreamReader xml(&file);
  const bool ok = parse(xml, error);
  // The declared size caps what the zip layer inflates; count what was actually read too.
  unpacked_ += file.pos();
  // parse has already set its own message, which must not be overwritten. A parse function may
  // return true on broken XML, because the stream's error state is checked right after this.
  if (!ok) return false;
  if (xml.hasError()) {
    // A zip stream that breaks off also looks like bad XML, so the zip status is asked first to
    // name the real cause.
    if (file.getZipError() != UNZ_OK) return fail(error, QStringLiteral("압축이 손상되었습니다. (%1)").arg(path));
    return fail(error, xmlReason(path, xml));
  }
  file.close();
  // minizip compares the checksum of a fully read entry when it is closed, so damage that still
  // parsed as XML shows up only here.
  if (file.getZipError() != UNZ_OK) return fail(error, QStringLiteral("압축이 손상되었습니다. (%1)").arg(path));
  return true;
}

// The part is optional: without it both tables stay empty and the result is still true.
bool XlsxReader::readRels(const QString& relsPath, const QString& baseDir, QHash<QString, QString>* byId,
                          QHash<QString, QString>* byType, QString* error) {
  return parsePart(relsPath, false, error, [&](QXmlStreamReader& xml, QString*) {
    while (more(xml)) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
        const QXmlStreamAttributes a = xml.attributes();
        // External targets lie outside the zip, so there is no part to open for them.
        if (a.value(QLatin1String("TargetMode")) == u"External") continue;
        const QString target = resolvePart(baseDir, a.value(QLatin1String("Target")).toString());
        byId->insert(a.value(QLatin1String("Id")).toString(), target);
        const QStringView type = a.value(QLatin1String("Type"));
        // A type ending in "/relationships/styles" is stored as "styles". A later relationship of
        // the same type replaces an earlier one, so byType suits parts that occur once; sheets
        // share one type and are found by id.
        byType->insert(type.mid(type.lastIndexOf(QLatin1Char('/')) + 1).toString(), target);
      }
    }
    return true;
  });
}

bool XlsxReader::load(QString* error) {
  buffer_.setBuffer(&data_);
  zip_.setIoDevice(&buffer_);
  if (!zip_.open(QuaZip::mdUnzip)) return fail(error, QStringLiteral("압축 파일이 손상되었습니다."));
  QHash<QString, QString> rootIds, rootTypes;
  if (!readRels(QStringLiteral("_rels/.rels"), QString(), &rootIds, &rootTypes, error)) return false;
  // Without an officeDocument relationship the usual path is tried.
  const QString workbook = rootTypes.value(QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml"));
  // Tested here so that some other kind of zip is reported as not being a workbook, rather than
  // with parsePart's message about a missing part.
  if (!zip_.setCurrentFile(workbook, QuaZip::csInsensitive))
    return fail(error, QStringLiteral("Excel 통합 문서가 아닙니다. (%1 부분이 없습니다)").arg(workbook));
  return readWorkbook(workbook, error);
}

bool XlsxReader::readWorkbook(const QString& path, QString* error) {
  // "xl/workbook.xml" gives the base "xl/" and the relationships part
  // "xl/_rels/workbook.xml.rels". They are read before the workbook because each <sheet> looks up
  // its path while it is parsed.
  const QString baseDir = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
  const QString relsPath = baseDir + QStringLiteral("_rels/") + path.mid(baseDir.size()) + QStringLiteral(".rels");
  QHash<QString, QString> targets, types;
  if (!readRels(relsPath, baseDir, &targets, &types, error)) return false;

  std::vector<QString> ids;
  bool ok = parsePart(path, true, error, [&](QXmlStreamReader& xml, QString*) {
    while (more(xml)) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QStringView n = xml.name();
      if (n == u"sheet") {
        const QXmlStreamAttributes a = xml.attributes();
        QString id = a.value(kRelNs, QStringLiteral("id")).toString();
        // Second try by the literal prefix, for files that bind r: to a different namespace URI.
        if (id.isEmpty()) id = a.value(QStringLiteral("r:id")).toString();
        sheets_.push_back({a.value(QLatin1String("name")).toString(), targets.value(id)});
        // Bounds the list: reading stops, without an error, once it holds 10001 sheets.
        if (sheets_.size() > 10000) break;
      } else if (n == u"workbookView") {
        active_ = xml.attributes().value(QLatin1String("activeTab")).toInt();
      } else if (n == u"workbookPr") {
        const QStringView v = xml.attributes().value(QLatin1String("date1904"));
        date1904_ = v == u"1" || v == u"true";
      }
    }
    return true;
  });
  if (!ok) return false;
  if (sheets_.empty()) return fail(error, QStringLiteral("시트가 없습니다."));
  // An active tab outside the list falls back to the first sheet, so active_ is a usable index
  // after load().
  if (active_ < 0 || active_ >= static_cast<int>(sheets_.size())) active_ = 0;
  // Cells refer to shared strings and styles by number, so both tables must be complete before the
  // first readSheet(). A workbook without these relationships simply has empty tables.
  if (types.contains(QStringLiteral("sharedStrings")) && !readSharedStrings(types.value(QStringLiteral("sharedStrings")), error))
    return false;
  if (types.contains(QStringLiteral("styles")) && !readStyles(types.value(QStringLiteral("styles")), error))
    return false;
  return true;
}

// Text of a string item: every <t> except the phonetic runs (<rPh>).
bool readStringItem(QXmlStreamReader& xml, QStringView end, QString* text) {
  // Counts open <rPh> elements; a <t> is taken only while the count is 0.
  int phonetic = 0;
  bool inText = false;
  while (more(xml)) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        if (xml.name() == u"rPh") ++phonetic;
        else if (xml.name() == u"t") inText = phonetic == 0;
        break;
      case QXmlStreamReader::EndElement:
        if (xml.name() == end) return true;
        if (xml.name() == u"rPh") --phonetic;
        else if (xml.name() == u"t") inText = false;
        break;
      case QXmlStreamReader::Characters:
        // Appended, not assigned: rich text splits an item into several <t> runs, and the reader
        // may hand over one run in pieces.
        if (inText) *text += xml.text();
        break;
      default: break;
    }
  }
  return false;
}

bool XlsxReader::readSharedStrings(const QString& path, QString* error) {
  return parsePart(path, true, error, [&](QXmlStreamReader& xml, QString* err) {
    while (more(xml)) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
        if (static_cast<qint64>(shared_.size()) >= limits_.maxCells) {
          *err = workbookError(name_, QStringLiteral("문자열 수가 한도(%1개)를 넘습니다.").arg(limits_.maxCells));
          return false;
        }
        QString text;
        // The result can be ignored: it is false only when the data ends or breaks, and parsePart
        // reports a broken stream.
        readStringItem(xml, u"si", &text);
        // Empty items are stored too, since cells find a string by its position and skipping one
        // would shift all later ones.
        shared_.push_back(std::move(text));
      }
    }
    return true;
  });
}

bool XlsxReader::readStyles(const QString& path, QString* error) {
  QHash<int, bool> customDate;
  std::vector<QColor> fills;
  struct Xf {
    int numFmt, fill;
  };
  // Collected here and resolved after the whole part is read, so the order of formats, fills and
  // xfs in the file does not matter.
  std::vector<Xf> xfs;
  const bool ok = parsePart(path, true, error, [&](QXmlStreamReader& xml, QString* err) {
    QString section;
    QColor fill;
    bool solid = false;
    while (more(xml)) {
      const auto token = xml.readNext();
      if (token == QXmlStreamReader::EndElement) {
        const QStringView n = xml.name();
        // Pushed even without a colour, because fillId is a position in this list. Patterns other
        // than solid count as no fill.
        if (n == u"fill") fills.push_back(solid ? fill : QColor());
        else if (n == u"fills" || n == u"cellXfs" || n == u"numFmts") section.clear();
        continue;
      }
      if (token != QXmlStreamReader::StartElement) continue;
      if (static_cast<qint64>(fills.size() + xfs.size()) > limits_.maxCells) {
        *err = workbookError(name_, QStringLiteral("서식 수가 한도를 넘습니다."));
        return false;
      }
      const QStringView n = xml.name();
      const QXmlStreamAttributes a = xml.attributes();
      // <xf> occurs under both <cellStyleXfs> and <cellXfs>, but cells number only the second
      // list. Making the first a section of its own keeps its entries out of xfs.
      if (n == u"fills" || n == u"cellXfs" || n == u"numFmts" || n == u"cellStyleXfs") {
        section = n.toString();
      } else if (n == u"numFmt") {
        customDate.insert(a.value(QLatin1String("numFmtId")).toInt(), isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
      } else if (n == u"fill") {
        fill = QColor();
        solid = false;
      } else if (n == u"patternFill") {
        solid = a.value(QLatin1String("patternType")) == u"solid";
      } else if (n == u"fgColor" && section == u"fills") {
        const QStringView rgb = a.value(QLatin1String("rgb"));
        // Eight digits are alpha and RGB; the alpha is cut off, so "FFFFC000" becomes FFC000. A
        // colour given in some other way, such as by theme, leaves the fill invalid.
        if (rgb.size() == 8) fill = QColor(QRgb(rgb.mid(2).toUInt(nullptr, 16)));
        else if (rgb.size() == 6) fill = QColor(QRgb(rgb.toUInt(nullptr, 16)));
        else if (a.hasAttribute(QLatin1String("indexed"))) fill = indexedColor(a.value(QLatin1String("indexed")).toInt());
      } else if (n == u"xf" && section == u"cellXfs") {
        xfs.push_back({a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("fillId")).toInt()});
      }
    }
    return true;
  });
  if (!ok) return false;
  for (const Xf& xf : xfs) {
    // A format defined in the file wins over the built-in meaning of the same number. Both tables
    // get one entry per xf, which keeps them in step.
    xfDate_.push_back(customDate.contains(xf.numFmt) ? customDate.value(xf.numFmt) : isBuiltinDateFormat(xf.numFmt));
    xfFill_.push_back(xf.fill >= 0 && xf.fill < static_cast<int>(fills.size()) ? fills[static_cast<size_t>(xf.fill)]
                                                                               : QColor());
  }
  return true;
}

// Turns a cell's raw value into display text according to its t attribute; a missing type means a
// number. A style of -1, or one past the table, is treated as not a date.
QString XlsxReader::valueText(QStringView type, const QString& value, int style) const {
  if (type.isEmpty() || type == u"n") {
    if (value.isEmpty()) return value;
    const bool isDate = style >= 0 && style < static_cast<int>(xfDate_.size()) && xfDate_[static_cast<size_t>(style)];
    // Shortcut for the common case: "12.5" is returned untouched, while "12.50" or "1E5" is
    // converted and formatted again. Dates must skip it, since their raw value is a serial number.
    if (!isDate && isShortestDecimal(value)) return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return value;
    return isDate ? dateText(number, date1904_) : numberText(number);
  }
  if (type == u"s") {
    bool ok = false;
    const qulonglong index = value.toULongLong(&ok);
    // An index that is not a number or lies past the table gives empty text, not an error.
    return ok && index < shared_.size() ? shared_[index] : QString();
  }
  if (type == u"b") return value.trimmed() == u"1" || value.trimmed() == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  if (type == u"d") {
    QString text = value;
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    // A time of midnight is dropped: "2024-03-05T00:00:00" becomes "2024-03-05". The final cut to
    // 19 characters removes what follows the seconds, as in "2024-03-05 08:30:00.000".
    if (text.endsWith(QLatin1String(" 00:00:00"))) text.chop(9);
    return text.left(19);
  }
  return value;  // "str" (a formula's text), "e" (an error such as "#DIV/0!")
}

// Walks the sheet once, appending rows and cells in file order. row and column hold the last
// position seen, so that elements without an r attribute can be placed after it. On broken XML the
// loop just ends and parsePart reports it.
bool XlsxReader::readSheetXml(QXmlStreamReader& xml, Sheet* sheet, QString* error) {
  CellRange recorded;
  qint64 cells = 0;
  int row = -1;
  int column = -1;
  bool inSheetData = false;
  Sheet::Row* current = nullptr;
  while (more(xml)) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"sheetData") inSheetData = false;
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringView n = xml.name();
    if (inSheetData && n == u"c") {
      // Rows and cells share one counter, so 10 rows of 5 cells count as 60. Empty rows therefore
      // use up the limit as well.
      if (++cells > limits_.maxCells)
        return fail(error, QStringLiteral("셀 수가 한도(%1개)를 넘습니다.").arg(limits_.maxCells));
      const QXmlStreamAttributes a = xml.attributes();
      const QStringView ref = a.value(QLatin1String("r"));
      // Starting value for a cell without a reference: the current row, or row 0 if none has been
      // seen.
      int cellRow = std::max(row, 0);
      if (ref.isEmpty()) {
        // No reference means the next column to the right: after C2 comes column D. parseCellRef
        // limits columns itself, so the check below matters for this case.
        ++column;
      } else if (!parseCellRef(ref, &cellRow, &column)) {
        return fail(error, QStringLiteral("셀 위치가 잘못되었습니다. (%1)").arg(ref.toString()));
      }
      if (column >= kMaxColumns) return fail(error, QStringLiteral("열이 너무 많습니다."));
      if (!current || current->row != cellRow) {  // a cell outside its row element
        row = cellRow;
        sheet->rows.push_back({row, {}});
        // current points into sheet->rows, and push_back may move the elements, so it has to be
        // taken again after each push.
        current = &sheet->rows.back();
      }
      const QString type = a.value(QLatin1String("t")).toString();
      const QStringView s = a.value(QLatin1String("s"));
      const int style = s.isEmpty() ? -1 : s.toInt();
      QString value;
      bool haveValue = false;
      // The cell's children: <v>, <is>, <f>.
      while (more(xml)) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && xml.name() == u"c") break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"v") {
          // This is the result stored in the file. Formulas are skipped below and never
          // calculated, so a formula cell without a stored value has no text.
          value = xml.readElementText();
          haveValue = true;
        } else if (xml.name() == u"is") {
          readStringItem(xml, u"is", &value);
          haveValue = true;
        } else if (xml.name() == u"f") {
          xml.skipCurrentElement();
        }
      }
      // Leaves the outer loop, so a half-read cell is not added.
      if (xml.hasError()) break;
      QString text = haveValue ? valueText(type, value, style) : QString();
      const bool filled = style >= 0 && style < static_cast<int>(xfFill_.size()) &&
                          xfFill_[static_cast<size_t>(style)].isValid();
      // An empty cell is kept only if it has a fill colour to show.
      if (text.isEmpty() && !filled) continue;
      // The style number is kept only for a filled cell, as an index into styleFills; -1 stands
      // for no fill.
      current->cells.push_back({column, filled ? style : -1, std::move(text)});
    } else if (inSheetData && n == u"row") {
      if (++cells > limits_.maxCells)
        return fail(error, QStringLiteral("셀 수가 한도(%1개)를 넘습니다.").arg(limits_.maxCells));
      const QStringView r = xml.attributes().value(QLatin1String("r"));
      if (r.isEmpty()) {
        ++row;
      } else {
        bool ok = false;
        const int value = r.toInt(&ok);
        if (!ok || value < 1 || value > kMaxRows) return fail(error, QStringLiteral("행 번호가 잘못되었습니다. (%1)").arg(r.toString()));
        row = value - 1;
      }
      if (row >= kMaxRows) return fail(error, QStringLiteral("행이 너무 많습니다."));
      // One before the first column, so that a first cell without a reference lands in column 0.
      column = -1;
      sheet->rows.push_back({row, {}});
      current = &sheet->rows.back();
    } else if (n == u"sheetData") {
      inSheetData = true;
    } else if (n == u"dimension") {
      // An unreadable dimension is dropped rather than failing the sheet.
      if (!parseRange(xml.attributes().value(QLatin1String("ref")), &recorded)) recorded = {};
    } else if (n == u"col") {
      const QXmlStreamAttributes a = xml.attributes();
      // min and max are one-based and inclusive: min 2, max 4 becomes columns 1 to 3. A missing
      // min turns into -1 and the entry is skipped.
      const int first = a.value(QLatin1String("min")).toInt() - 1;
      const int last = a.value(QLatin1String("max")).toInt() - 1;
      if (first >= 0 && last >= first && sheet->widths.size() < 16384)
        sheet->widths.push_back({first, last, a.value(QLatin1String("width")).toDouble()});
    }
  }
  // Empty rows take no room.
  std::erase_if(sheet->rows, [](const Sheet::Row& r) { return r.cells.empty(); });
  // Cells carry only a style number, so the sheet needs the colour table to resolve it.
  sheet->styleFills = xfFill_;
  sheet->finish(recorded);
  return true;
}

bool XlsxReader::readSheet(int index, Sheet* sheet, QString* error) {
  if (index < 0 || index >= static_cast<int>(sheets_.size())) return fail(error, QStringLiteral("시트가 없습니다."));
  *sheet = Sheet();
  sheet->name = sheets_[static_cast<size_t>(index)].name;
  const QString path = sheets_[static_cast<size_t>(index)].path;
  // The relationship id had no target when the workbook was read.
  if (path.isEmpty()) return fail(error, QStringLiteral("시트 %1의 부분이 없습니다.").arg(sheet->name));
  const bool ok = parsePart(path, true, error, [&](QXmlStreamReader& xml, QString* err) {
    return readSheetXml(xml, sheet, err);
  });
  // Drops the rows read before the failure, so the caller does not get part of a sheet.
  if (!ok) *sheet = Sheet();
  return ok;
}

}  // namespace

std::unique_ptr<WorkbookReader> WorkbookReader::openXlsx(const QByteArray& data, const QString& name, QString* error,
                                                         const WorkbookLimits& limits) {
  auto reader = std::make_unique<XlsxReader>(data, name, limits);
  // On failure the reader is destroyed with its zip and buffer, and error holds the reason.
  if (!reader->load(error)) return nullptr;
  return reader;
}

}  // namespace zelu::office
