/*
 * Turns sheet XML into the bytes of a complete package: workbook() writes the parts that tie the
 * sheets together, rels() the relationship lists, and zip() packs it all in memory, ready for
 * save() to put on disk. Names and XML go in as given, without escaping or checking, so a test can
 * build odd input as easily as good input. The numbering in rels() and in workbook() must stay in
 * step, since sheets are found by relationship id.
 */
#pragma once
// Builds .xlsx files part by part, so reader tests can hold exactly the XML they check.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace xlsxparts {

using Parts = QList<QPair<QString, QByteArray>>;

inline QByteArray zip(const Parts& parts) {
  QByteArray out;
  QBuffer buffer(&out);
  QuaZip z(&buffer);
  z.open(QuaZip::mdCreate);
  for (const auto& [name, data] : parts) {
    QuaZipFile f(&z);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    f.write(data);
    // An archive takes one entry at a time, so this one must be closed before the next opens.
    f.close();
  }
  // Closing writes the zip directory at the end; before that, the bytes in out are no readable
  // archive.
  z.close();
  return out;
}

inline QByteArray rels(const QList<QPair<QString, QString>>& typeAndTarget) {
  QByteArray x = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  // Ids count from rId1 in list order; workbook() relies on this when it names rId1 for its first
  // sheet.
  int id = 1;
  for (const auto& [type, target] : typeAndTarget)
    x += QStringLiteral(R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2" Target="%3"/>)")
             .arg(id++).arg(type, target).toUtf8();
  return x + "</Relationships>";
}

// An empty dimension leaves the element out instead of writing an empty ref.
inline QByteArray worksheet(const QByteArray& dimension, const QByteArray& rows) {
  return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
         (dimension.isEmpty() ? QByteArray() : "<dimension ref=\"" + dimension + "\"/>") + "<sheetData>" + rows +
         "</sheetData></worksheet>";
}

// A workbook of the given sheets (name, sheet XML), the given active tab, shared strings and
// styles (both optional).
inline QByteArray workbook(const QList<QPair<QString, QByteArray>>& sheets, int activeTab,
                           const QByteArray& sharedStrings = {}, const QByteArray& styles = {}) {
  Parts parts{{"_rels/.rels", rels({{"officeDocument", "xl/workbook.xml"}})}};
  QByteArray wb = R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
  wb += QStringLiteral(R"(<bookViews><workbookView activeTab="%1"/></bookViews><sheets>)").arg(activeTab).toUtf8();
  QList<QPair<QString, QString>> wbRels;
  // Sheets come first in wbRels, so sheet i has id i + 1 in both places: the second gets sheetId
  // 2, rId2 and sheet2.xml. Targets are relative to xl/.
  for (int i = 0; i < sheets.size(); ++i) {
    wb += QStringLiteral(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(sheets[i].first).arg(i + 1).toUtf8();
    wbRels << qMakePair(QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
    parts << qMakePair(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheets[i].second);
  }
  wb += "</sheets></workbook>";
  // Without shared strings the part, its relationship and its content type are all left out; the
  // same condition guards the type further down.
  if (!sharedStrings.isEmpty()) {
    wbRels << qMakePair(QStringLiteral("sharedStrings"), QStringLiteral("sharedStrings.xml"));
    parts << qMakePair(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
  }
  if (!styles.isEmpty()) {
    // An absolute target, unlike the relative ones above, so a reader of these files has to
    // resolve both forms.
    wbRels << qMakePair(QStringLiteral("styles"), QStringLiteral("/xl/styles.xml"));
    parts << qMakePair(QStringLiteral("xl/styles.xml"), styles);
  }
  parts << qMakePair(QStringLiteral("xl/workbook.xml"), wb) << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"), rels(wbRels));
  // The content types a spreadsheet program needs to open the package (our reader does not).
  QByteArray types = R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)";
  for (int i = 0; i < sheets.size(); ++i)
    types += QStringLiteral(R"(<Override PartName="/xl/worksheets/sheet%1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)").arg(i + 1).toUtf8();
  if (!sharedStrings.isEmpty())
    types += R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
  if (!styles.isEmpty())
    types += R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)";
  parts.prepend(qMakePair(QStringLiteral("[Content_Types].xml"), types + "</Types>"));
  return zip(parts);
}

// Writes a fixture file; with ZELU_OFFICE_SEED_DIR set, a copy also goes there (the fuzz
// targets' seeds are made this way).
inline QString save(const QDir& dir, const QString& name, const QByteArray& data) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(data);
  // Flushes the buffered bytes, which the copy below reads from disk.
  f.close();
  const QString seeds = qEnvironmentVariable("ZELU_OFFICE_SEED_DIR");
  // copy() does not overwrite: a seed already there under the same name stays.
  if (!seeds.isEmpty()) QFile::copy(path, QDir(seeds).filePath(name));
  return path;
}

}  // namespace xlsxparts
