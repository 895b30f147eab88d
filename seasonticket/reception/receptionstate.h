#pragma once
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/rowlocks.h"
#include "seasonticket/reception/changecode.h"

// The states of a reception and its payment rows, and which of them each operation accepts.
// KG220MS.USE_YN and KG210MS.SALE_YN: "Y" live, "L" suspended, "C" cancelled, "N" reversing,
// "T" transferred. Every operation that changes a reception or its payments checks its row here,
// inside its own transaction, before it writes; a refusal changes nothing.
namespace receptionstate {

inline const QString kLive = QStringLiteral("Y");
inline const QString kSuspended = QStringLiteral("L");
inline const QString kCancelled = QStringLiteral("C");
inline const QString kReversing = QStringLiteral("N");
inline const QString kTransferred = QStringLiteral("T");

enum class Operation {
  SameDayCancel,        // "입금취소(현장당일)"
  ChangeData,           // code 10
  ChangeDate,           // code 15
  HandOut,              // code 20 and the hand-out screen
  Cancel,               // codes 30, 50, 60, 70; the earlier screens' cancel against a fee
  CardEnd,              // code 75
  Suspend,              // code 80
  Resume,               // code 85
  IssueAgain,           // code 90
  CardPrint,            // a season-ticket card printed and encoded
  TransferOrChange,     // the transfer and change saves (the replaced reception)
  ChangeDepositCancel,  // the deposit cancel of a transfer or change (the new reception)
  AmountCorrection,     // the reception amount correction (its payment lines' amounts)
};

// The reception number's state as stored: the state of its current row ("Y", "L" or "T"),
// "C" when it keeps only cancelled and reversing rows, empty when it has no row; and the
// distinct states of its payment rows.
struct Stored {
  QString reception;
  QStringList payments;
  bool exists() const { return !reception.isEmpty(); }
};

// Reads the reception's state, locking its rows for the transaction on PostgreSQL (needs an open
// transaction). Throws zelu::db::DbError.
Stored Read(zelu::db::DbConnection& db, const QString& seasonYear, const QString& acceptNo,
            changecode::TablePair tables = changecode::TablePair::Receptions);

// What a writer of a reception's rows locks first (zelu::db::SaveLocks): the reception's rows of
// every state, as Read locks them. Its payment rows are locked after them (by Read, or by the
// writer's check of the lines it read), never before: every writer of a reception holds it in
// that order, so two of them queue instead of deadlocking.
zelu::db::SaveLocks Locks(const QString& seasonYear, const QString& acceptNo,
                          changecode::TablePair tables = changecode::TablePair::Receptions);

// Why the operation may not run on a reception in this state; empty when it may.
QString Refusal(Operation op, const Stored& stored);

// Read and Refusal together: the refusal, empty when the operation may run.
QString Check(zelu::db::DbConnection& db, Operation op, const QString& seasonYear, const QString& acceptNo,
              changecode::TablePair tables = changecode::TablePair::Receptions);

// Whether the payment rows' states agree with the reception's: a live reception's paid rows are
// live, a suspended one's suspended, a transferred one's transferred; cancelled and reversing
// rows are history beside any of them, and all a cancelled reception keeps.
bool Agrees(const Stored& stored);

// The accepted states of one operation, for the sweep and the documentation of the table.
struct Rule {
  Operation op;
  const char* name;
  QStringList receptions;  // accepted states of the reception
  QStringList payments;    // accepted states of its payment rows (each row in one of them)
};
const QList<Rule>& Rules();

// The condition of a reception row its holder still holds, live or suspended (not cancelled,
// reversing or transferred), over the reception table's alias: "<alias>.USE_YN IN ('Y', 'L')".
QString Held(const QString& alias);

// Refusal messages.
inline const QString kMsgNoReception = QStringLiteral("저장된 자료가 없습니다.");
inline const QString kMsgSuspended = QStringLiteral("정지된 접수는 처리할 수 없습니다. 정지를 해제한 후 처리하세요.");
inline const QString kMsgCancelled = QStringLiteral("취소된 접수는 처리할 수 없습니다.");
inline const QString kMsgTransferred = QStringLiteral("양도 또는 변경된 접수는 처리할 수 없습니다.");
inline const QString kMsgNotSuspended = QStringLiteral("정지된 접수가 아닙니다.");
inline const QString kMsgCancelUnfinished = QStringLiteral(
    "입금취소가 중간에 멈춘 접수입니다(일부 결제만 취소됨). 입금취소를 다시 하여 마친 후 처리하세요.");
inline const QString kMsgPaymentsDisagree =
    QStringLiteral("접수와 입금 자료의 상태가 맞지 않습니다. 다시 조회한 후 처리하세요.");

}  // namespace receptionstate
