/*
 * Runs the report stub as a separate process for tests and tells them which requests it got. The
 * constructor starts it and waits for its READY line with the port; on failure it leaves an error
 * text instead. The stub is told to record requests in a file, which requests() reads afresh on
 * each call.
 */
#include "tests/platform/reportviewer/reportstub.h"

#include <QFile>
#include <QRegularExpression>
#include "tests/support/testpaths.h"

namespace zelu::test {
namespace {

// A backslash takes the next byte: t, n and r become control characters, others stand for
// themselves, and a lone one at the end stays.
QString unescapeField(const QByteArray& field) {
  QByteArray out;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field.at(i) != '\\' || i + 1 == field.size()) {
      out += field.at(i);
      continue;
    }
    const char c = field.at(++i);
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return QString::fromUtf8(out);
}

}  // namespace

ReportStub::ReportStub(const QStringList& args) {
  process_.setProgram(zelu::test::BinPath(QStringLiteral("zelu-reportstub")));
  process_.setArguments(QStringList{QStringLiteral("--record"), dir_.filePath(QStringLiteral("requests.txt"))} + args);
  process_.start();
  if (!process_.waitForStarted(10000)) {
    error_ = process_.errorString();
    return;
  }
  // Output may come in pieces; the ten seconds count for each wait, not for all.
  QByteArray out;
  while (!out.contains('\n') && process_.waitForReadyRead(10000)) out += process_.readAllStandardOutput();
  const auto m = QRegularExpression(QStringLiteral("READY port=(\\d+)")).match(QString::fromLatin1(out));
  if (!m.hasMatch()) {
    error_ = QStringLiteral("no READY line: ") + QString::fromLatin1(out + process_.readAllStandardError());
    return;
  }
  port = m.captured(1).toInt();
  ready_ = true;
}

bool ReportStub::writeSettings(const QString& programFolder) const {
  // The folder must end with a separator, as the name is simply appended.
  QFile ini(programFolder + QStringLiteral("ZELU_K.ini"));
  if (!ini.open(QIODevice::WriteOnly)) return false;
  ini.write("[REPORT]\nHOST=rpt.zelu.local\nHOST2=rpt2.zelu.local\nCONNECT=" + address().toUtf8() + "\n");
  return true;
}

ReportStub::~ReportStub() {
  process_.kill();
  process_.waitForFinished(5000);
}

QList<ReportStub::Request> ReportStub::requests() const {
  QList<Request> list;
  QFile file(dir_.filePath(QStringLiteral("requests.txt")));
  if (!file.open(QIODevice::ReadOnly)) return list;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    // Tabs inside fields arrive escaped, so splitting comes before unescaping.
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 3) continue;
    list.append({unescapeField(fields.at(0)), unescapeField(fields.at(1)), unescapeField(fields.at(2))});
  }
  return list;
}

}  // namespace zelu::test
