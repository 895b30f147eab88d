// zelu-schema refuses what it does not know with its usage, and creates nothing for it.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(SchemaTool, UnknownOptionsAreRefusedWithTheUsageAndCreateNothing) {
  const QList<QStringList> cases{{"--help"}, {"-h"}, {"--bogus", "a.db"}, {"a.db", "--key-file"}, {"a.db", "U", "extra"}};
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(ZELU_BIN_DIR "/zelu-schema"), args);
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().startsWith("usage: zelu-schema "));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
  }
}

}  // namespace
