#pragma once
#include <QString>
#include <QVariant>
#include <Qt>

namespace zelu::grid {

// Row state kept for every row of a dataset or grid; passed to the save procedures as
// AEDITSTATUS.
enum class TEditStatus : quint8 { Unchanged = 0, Updated = 1, Inserted = 2, Deleted = 3 };

// Data type of a field or grid column, in the grid's own terms.
enum class DataType { String, Char, Byte, Short, Small, Word, Long, Float, Boolean, Date, Time };

// The types the export writes as numbers: short, small, word, long and float (byte is not one).
bool isExportNumberType(DataType type);
// Types shown right-aligned and summed by footers.
bool isNumericType(DataType type);
bool isIntegerType(DataType type);
Qt::Alignment defaultAlignment(DataType type);
// The data type of a query column of the given meta type.
DataType dataTypeForMetaType(int metaTypeId);

// A stored value as whole number: NULL, empty or not a number give 0; a fraction is rounded.
qint64 toInt64(const QVariant& value);
double toDouble(const QVariant& value);
// A stored value as text: NULL reads as "".
QString toText(const QVariant& value);

// Formats a number with a display format in the forms' format notation:
// "#,##0", "#,##0.00", "0000-00-00", sections "pos;neg;zero", quoted literals.
// An empty format gives the plain number.
QString formatNumber(double value, const QString& format);
QString formatInteger(qint64 value, const QString& format);
// The display text of a stored value: numbers through formatNumber, eight-digit dates
// through a "yyyy-mm-dd" style format; NULL and empty show as "".
QString formatValue(const QVariant& value, DataType type, const QString& format);

}  // namespace zelu::grid
