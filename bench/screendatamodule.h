#pragma once
// What the screen benchmarks share: a program folder in a temporary folder with a personal-data
// key, a SQLite database with the schema, and the data module connected to it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/schemarunner.h"
#include "shell/zzc000.h"
#include "shell/zzd000.h"

namespace bench {

struct ScreenDataModule {
  QTemporaryDir dir;
  std::unique_ptr<TfrmZZD000> dataModule;

  ScreenDataModule() {
    AppPath = dir.path() + QLatin1Char('/');
    QDir().mkpath(AppPath + QStringLiteral("data"));
    QFile key(AppPath + QStringLiteral("data/personal.key"));
    key.open(QIODevice::WriteOnly);
    key.write(QByteArray(32, '\x3a').toHex());
    key.close();
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    {
      zelu::db::DbConnection db(QStringLiteral("benchSetup"));
      db.setDataSource(path);
      QString error;
      if (!db.open(&error) || !zelu::db::SchemaRunner().apply(db, false, &error)) qFatal("%s", qPrintable(error));
    }
    dataModule = std::make_unique<TfrmZZD000>(
        QStringList{path, QStringLiteral("zelu"), QStringLiteral("BENCH"), QStringLiteral("벤치")});
    if (!dataModule->dbsDB.isConnected()) qFatal("the data module did not connect");
  }
};

}  // namespace bench
