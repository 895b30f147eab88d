#pragma once
#include <functional>
#include <stdexcept>

#include <QString>

#include "payment/cardcancel.h"
#include "payment/cardsettings.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "seasonticket/posting/salesposting.h"
#include "shell/zzc000.h"

// What the deposit and its same-day cancel share: the desk's network, the connection a save
// opens, the text of a failure and the bill as the clerk is told it.
namespace seasondeposit::work {

using zelu::db::DbConnection;
using zelu::db::DbError;

// The desk's network: the KSNET card reader.
inline constexpr int kVanKind = 3;

inline const QString kDone = QStringLiteral("정상적으로 처리 하였습니다.");

inline bool openConnection(DbConnection& db, const std::function<bool(QString*)>& connect, QString& error) {
  if (connect) return connect(&error);
  if (db.isConnected()) return true;
  if (db.open(&error)) return true;
  if (error.isEmpty()) error = QStringLiteral("데이터베이스와 연결할 수 없습니다.");
  return false;
}

// The text of anything a save can throw.
template <class Work>
QString failureOf(Work&& work) {
  try {
    work();
    return {};
  } catch (const DbError& e) {
    return e.message().isEmpty() ? QStringLiteral("데이터베이스 오류") : e.message();
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    return text.isEmpty() ? QStringLiteral("프로그램 오류") : text;
  } catch (...) {
    return QStringLiteral("프로그램 오류");
  }
}

inline QString billText(const QString& saleDate, const QString& billNo) {
  return QStringLiteral("%1 %2-%3-%4").arg(saleDate, seasonpos::kSeasonUpjang, seasonpos::kSalePos, billNo);
}

// The sale the desk's payment dialog took the approvals for: their cancels go out as the
// dialog's own cancel sends them.
inline zelu::payment::CancelSale deskSale(const QString& acceptNo) {
  return {seasonpos::kSeasonUpjang, seasonpos::kSalePos, zelu::payment::DeskTerminalId(),
          static_cast<int>(SafeStrToInt64(acceptNo)), 0, AppPath};
}

}  // namespace seasondeposit::work
