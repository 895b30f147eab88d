#include "tests/seasonticket/property/deskops.h"

#include <iostream>
#include <sstream>

#include "cardissue/cardprocs.h"
#include "payment/cardsettings.h"
#include "payment/vmcard.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/common/changecode.h"
#include "seasonticket/common/deposit.h"
#include "seasonticket/common/numbering.h"
#include "seasonticket/common/receptionderive.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/registration/kgi150_free.h"
#include "shell/zzc000.h"
#include "tests/seasonticket/common/shownreception.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace deskprop {

namespace {

// The two tickets sold at the desk: a season ticket and a night ticket, members' rate.
struct Ticket {
  const char* rate;
  qint64 unitAmt, saleAmt;
};
const Ticket kTickets[2] = {{"10", 330000, 300000}, {"20", 220000, 200000}};
reception::FeeMenu MenuOf(const Ticket& t, const QString& memGubun = QStringLiteral("10")) {
  return {memGubun, QString::fromLatin1(t.rate), "10", "1", "1", "0"};
}

// Two paid web applications of 480,000.
const char* const kWebNos[2] = {"W00001", "W00002"};
constexpr qint64 kWebAmount = 480000;

QString Clear(const QString& column) { return QStringLiteral("FN_ZA010MS_04(%1) AS %1_CLEAR").arg(column); }

// The reception as the modification screen loads it: its current row (the cancelled one when
// it keeps no other) and the state of its payment rows.
changecode::ChangeInput Loaded(DbConnection& db, const QString& acceptNo) {
  changecode::ChangeInput in;
  SqlQuery q(db);
  q.run(QStringLiteral("SELECT R.*, %1, %2, %3, %4, %5 FROM KG220MS R WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A "
                       "AND USE_YN <> 'N' ORDER BY CASE USE_YN WHEN 'C' THEN 1 ELSE 0 END")
            .arg(Clear("ID_NO"), Clear("TEL_NO"), Clear("EMAIL"), Clear("ADDRESS1"), Clear("ADDRESS2")),
        {{"S", kSeason}, {"A", acceptNo}});
  if (!q.next()) return in;
  in.seasonYear = kSeason;
  in.acceptNo = acceptNo;
  in.rowUseYn = q.str("USE_YN");
  in.seasonTicketNo = q.str("SEASON_TICKET_NO");
  in.rfNumber = q.str("RF_NUMBER");
  in.changeName = QStringLiteral("변경");
  in.chasu = q.str("CHASU");
  in.groupNo = q.str("GROUP_NO");
  in.acceptDate = q.str("ACCEPT_DATE");
  in.memberNo = q.str("MEMBER_NO");
  in.applicantName = q.str("APPLICANT_NAME");
  in.idNo = q.str("ID_NO_CLEAR");
  in.telNo = q.str("TEL_NO_CLEAR");
  in.email = q.str("EMAIL_CLEAR");
  in.zipCode = q.str("ZIP_CODE");
  in.address1 = q.str("ADDRESS1_CLEAR");
  in.address2 = q.str("ADDRESS2_CLEAR");
  in.daeso = q.str("DAESO_GUBUN");
  in.memGubun = q.str("MEM_GUBUN");
  in.rateGubun = q.str("RATE_GUBUN");
  in.appGubun = q.str("APP_GUBUN");
  in.acceptGubun = q.str("ACCEPT_GUBUN");
  in.issueGubun = q.str("ISSUE_GUBUN");
  in.freeGubun = q.str("FREE_GUBUN");
  in.unitAmt = q.int64("SEASON_UNIT_AMT");
  in.saleAmt = q.int64("SEASON_SALE_AMT");
  in.photoJpeg = q.bytes("PICTURE");
  in.yearChasu = q.str("YEAR_CHASU");
  in.sex = q.str("SEX");
  in.remarks = q.str("REMARKS");
  in.remarks1 = q.str("NOTICE2");
  in.remarks3 = q.str("NOTICE3");
  in.orgAcceptNo = q.str("ORG_ACCEPT_NO");
  in.areaCode = q.str("AREA_CODE");
  in.areaName = q.str("AREA_NAME");
  in.age = q.str("AGE");
  in.orgSeasonTicketNo = q.str("ORG_SEASON_TICKET_NO");
  in.signNosign = q.str("SIGN_NOSIGN");
  in.storedHandOutDate = q.str("BLOOD_ACCEPT_DATE");
  in.storedHandOutFlag = q.str("BLOOD_PRINT_YN");
  in.equipment = q.str("EQUIPMENT");
  in.internetYn = q.str("INTERNET_YN");
  in.internetNo = q.str("AFRESERVENO");
  in.idNoUntouched = in.zipCodeUntouched = true;
  q.close();
  q.run(QStringLiteral("SELECT SALE_YN FROM KG210MS WHERE SEASON_YEAR = :S AND ACCEPT_NO = :A AND SALE_YN <> 'N' "
                       "ORDER BY CASE SALE_YN WHEN 'C' THEN 1 ELSE 0 END, PAY_CODE, PAY_SEQ"),
        {{"S", kSeason}, {"A", acceptNo}});
  in.rowSaleYn = q.next() ? q.str(0) : in.rowUseYn;
  q.close();
  in.shown = zelu::test::ReadAsShown(db, in);
  return in;
}

seasonticket::ReceptionRecord Buyer(int serial, const QString& memGubun, const Ticket& t) {
  seasonticket::ReceptionRecord r;
  r.seasonYear = kSeason;
  r.acceptDate = kToday;
  r.applicantName = QStringLiteral("손님%1").arg(serial);
  r.idNo7 = QStringLiteral("850101%1").arg(serial % 2 ? 1 : 2);
  r.telNo = QStringLiteral("010-2000-%1").arg(serial, 4, 10, QLatin1Char('0'));
  r.email = QStringLiteral("guest%1@example.kr").arg(serial);
  r.zipCode = QStringLiteral("25342");
  r.address1 = QStringLiteral("강원도 평창군");
  r.address2 = QStringLiteral("올림픽로 %1").arg(serial);
  r.daeso = QStringLiteral("1");
  r.chasu = QStringLiteral("10");
  r.memGubun = memGubun;
  r.rateGubun = QString::fromLatin1(t.rate);
  r.appGubun = QStringLiteral("10");
  r.acceptGubun = QStringLiteral("11");
  r.issueGubun = QStringLiteral("10");
  r.freeGubun = QStringLiteral("92");
  r.unitAmt = t.unitAmt;
  r.saleAmt = t.saleAmt;
  r.yearChasu = QStringLiteral("1");
  r.sex = QStringLiteral("1");
  r.areaCode = QStringLiteral("01");
  r.areaName = QStringLiteral("서울");
  r.age = QStringLiteral("40");
  r.signNosign = QStringLiteral("10");
  r.equipment = QStringLiteral("1");
  r.memberName = QStringLiteral("일반");
  return r;
}

// A card approval at the network for the bill, as the payment dialog takes it.
bool ApproveCard(const QString& acceptNo, qint64 amount, TPaymentLine& line, QString& message) {
  QString resultCode, signFile;
  qint64 approved = 0;
  line.Amount = amount;
  const bool ok = ApprovalCard(true, kToday, QStringLiteral("5057"), QStringLiteral("01"), acceptNo.toInt(), 1,
                               QStringLiteral("9410121234561234=2512"), true, amount, amount - amount * 10 / 11, 0, 0,
                               QString(), QString(), zelu::payment::DeskTerminalId(), QString(), true, 0, 0, QString(),
                               0, AppPath, 3, line.ApprovalDate, line.ApprovalNo, line.AcquirerCode,
                               line.AcquirerName, line.IssuerCode, line.IssuerName, approved, line.MerchantNo,
                               resultCode, message, signFile, line.CardNo);
  return ok;
}

QString Text(const QList<seasondeposit::Message>& messages) {
  QStringList texts;
  for (const auto& m : messages) texts << m.text;
  return texts.join(QStringLiteral(" / "));
}

}  // namespace

const char* OpName(OpKind kind) {
  static const char* const names[] = {"Register", "FreeRegister", "SameDayCancel", "Code10",   "Code15",
                                      "Code20",   "Code30",       "Code50",        "Code60",   "Code70",
                                      "Code75",   "Code80",       "Code85",        "Code90",   "CardPrint",
                                      "WebBatch", "WebSingle"};
  static_assert(std::size(names) == kOpKinds);
  return names[static_cast<int>(kind)];
}

void showValue(const Op& op, std::ostream& os) {
  os << "{OpKind::" << OpName(op.kind) << ", " << op.target << ", " << op.variant << "}";
}

std::string Describe(const std::vector<Op>& ops) {
  std::ostringstream os;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (i) os << ", ";
    showValue(ops[i], os);
  }
  return os.str();
}

Desk::Desk(zelu::test::SeasonDataModule& fx, zelu::test::CardSim& sim) : fx_(fx), sim_(sim) {}

void Desk::reset() {
  model_ = {};
  zelu::db::DbTransaction tx(fx_.db());  // one commit for the whole reset
  for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS", "BB020MS", "BA040MS",
                            "KG220PR", "KG290MS", "KG015MS", "KG091MS"})
    fx_.exec(QStringLiteral("DELETE FROM ") + table);
  for (const Ticket& t : kTickets) {
    const reception::FeeMenu m = MenuOf(t);
    fx_.exec("DELETE FROM KM010MS WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :S AND MENU_CODE = :M",
             {{"S", kSeason}, {"M", m.code()}});
    fx_.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, MENU_ITEM3, "
             "MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES ('5057', :S, :M, "
             "'시즌권', :I1, :I2, :I3, :I4, :I5, :I6, :U, :A, 0, 0)",
             {{"S", kSeason}, {"M", m.code()}, {"I1", m.memGubun}, {"I2", m.rateGubun}, {"I3", m.chasu},
              {"I4", m.daeso}, {"I5", m.years}, {"I6", m.clubFlag}, {"U", t.unitAmt}, {"A", t.saleAmt}});
  }
  for (const char* no : kWebNos) {
    fx_.exec(QStringLiteral(
                 "INSERT INTO KG015MS (FRESERVENO, FRESERVEDATE, RECEIVE_DATE, RECEIVE_NAME, APPROVAL_TIME, FCASH, "
                 "FCOMPLETECODE, FAPPSTATE, FRESERVESTATE, FTOTALPRICE, FCHASU, FISMEMBER, FMEM_GU, FMEMBERNO, "
                 "FMEMBERID, FMEMBERNAME, JUMIN1, JUMIN2, FZIPCODE, FADDRESS, FMOBILE, FEMAIL, RECEIPT_KIND, "
                 "DAESO_KIND, SEASON_KIND, MEM_NAME, TAX_GUBUN, TAX_PHONE, TAX_COM_GUBUN, AREA_CODE, AREA_NAME, AGE) "
                 "VALUES (:NO, '20261201093000', '20261202100000', '입금자', '20261202120000', 'Bank', 'Y', "
                 "'결제완료', '예약완료', :AMT, '3', '일반', '일반', '0012345678901', FN_ZA010MS_03('webid'), :NAME, "
                 "'850505', '1234567', '253-701', '강원도 평창군 대관령면', '010-1234-5678', 'a@example.com', '현장', "
                 "'대인', '통합권I', '스키클럽', '1', '010-9999-0000', '1', '01', '서울', 41)"),
             {{"NO", no}, {"AMT", kWebAmount}, {"NAME", QStringLiteral("웹신청%1").arg(no)}});
    model_.webApplications.insert(QString::fromLatin1(no), kWebAmount);
  }
  tx.commit();
}

HeldReception* Desk::target(const Op& op) {
  if (model_.receptions.isEmpty()) return nullptr;
  auto it = model_.receptions.begin();
  std::advance(it, op.target % model_.receptions.size());
  return &it.value();
}

Desk::Step Desk::apply(const Op& op) {
  Step step;
  switch (op.kind) {
    case OpKind::Register: step = registerPaid(op); break;
    case OpKind::FreeRegister: step = registerFree(op); break;
    case OpKind::WebBatch: {
      zelu::db::ProcParams range;
      range.setValue("PACCEPT_DATE_FROM", "20261101");
      range.setValue("PACCEPT_DATE_TO", "20261231");
      range.setValue("PFCOMPLETECODE", "Y");
      const QStringList pending = PendingWebApplications(fx_.db(), range);
      step.ran = step.refused = true;
      for (const QString& no : pending) {
        const Step one = receiveWeb(no);
        step.refused = step.refused && one.refused;
        step.message += one.message;
      }
      break;
    }
    case OpKind::WebSingle: step = receiveWeb(QString::fromLatin1(kWebNos[op.variant % 2])); break;
    default: {
      HeldReception* r = target(op);
      if (!r) return step;
      switch (op.kind) {
        case OpKind::SameDayCancel: step = sameDayCancel(*r); break;
        case OpKind::CardPrint: step = printCard(*r); break;
        default: {
          static const QMap<OpKind, QString> codes = {
              {OpKind::Code10, changecode::kReceptionData},   {OpKind::Code15, changecode::kReceptionDate},   {OpKind::Code20, changecode::kHandOut},
              {OpKind::Code30, changecode::kCancelOnSite},    {OpKind::Code50, changecode::kCancelInternet},
              {OpKind::Code60, changecode::kCancelTenPercent}, {OpKind::Code70, changecode::kCancelFlatFee},
              {OpKind::Code75, changecode::kCardInvalidated}, {OpKind::Code80, changecode::kSuspension},
              {OpKind::Code85, changecode::kResumption},      {OpKind::Code90, changecode::kIssueAgain}};
          step = changeCode(*r, codes.value(op.kind));
        }
      }
    }
  }
  learnNewReceptions();
  return step;
}

Desk::Step Desk::registerPaid(const Op& op) {
  Step step;
  step.ran = true;
  const Ticket& t = kTickets[op.target % 2];
  const int serial = ++serial_;
  seasondeposit::DepositInput in;
  in.reception = Buyer(serial, QStringLiteral("10"), t);
  const reception::FeeMenu menu = MenuOf(t);
  in.salesMethod = QStringLiteral("10");
  in.item.menuCode = menu.code();
  const QString items[5] = {menu.memGubun, menu.rateGubun, menu.chasu, menu.daeso, QStringLiteral("10")};
  for (int i = 0; i < 5; ++i) in.item.menuItems[i] = items[i];
  in.acceptNo = seasonticket::ReserveAcceptNo(fx_.db(), kSeason, kToday);
  const qint64 byCard = op.variant % 3 == 0 ? 0 : op.variant % 3 == 1 ? t.saleAmt : t.saleAmt / 2;
  HeldReception held;
  held.acceptNo = in.acceptNo;
  held.billDate = kToday;
  held.price = t.saleAmt;
  held.cash = in.cashTotal = t.saleAmt - byCard;
  if (byCard > 0) {
    TPaymentLine line;
    QString message;
    if (!ApproveCard(in.acceptNo, byCard, line, message)) {
      step.refused = true;
      step.message = QStringLiteral("approval refused: ") + message;
      return step;
    }
    in.cards << line;
    held.cards << Approval{line.ApprovalDate, line.ApprovalNo, byCard};
  }
  in.slipHeader = QStringLiteral("property");
  const seasondeposit::DepositResult result = seasondeposit::SaveDeposit(fx_.db(), in);
  step.message = Text(result.messages);
  if (!result.saved) {
    step.refused = true;  // the approvals were given back; nothing is stored
    return step;
  }
  model_.receptions.insert(held.acceptNo, held);
  return step;
}

Desk::Step Desk::registerFree(const Op& op) {
  Step step;
  step.ran = true;
  const Ticket& t = kTickets[op.target % 2];
  const QString memGubun = op.variant % 2 == 0 ? QStringLiteral("30") : QStringLiteral("10");
  seasonticket::ReceptionRecord rec = Buyer(++serial_, memGubun, t);
  rec.saleAmt = 0;
  try {
    const seasonticket::ReceptionNumbers numbers = kgi150::SaveFreeRegistration(fx_.db(), rec);
    HeldReception held;
    held.acceptNo = numbers.acceptNo;
    held.free = true;
    held.price = t.saleAmt;  // what its codes cost when its member kind is not a free one
    model_.receptions.insert(held.acceptNo, held);
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

Desk::Step Desk::sameDayCancel(HeldReception& r) {
  Step step;
  step.ran = true;
  const changecode::ChangeInput shown = Loaded(fx_.db(), r.acceptNo);
  seasondeposit::SameDayCancelInput in;
  in.seasonYear = kSeason;
  in.acceptNo = r.acceptNo;
  in.acceptDate = shown.acceptDate;  // the date the screen shows
  in.slipHeader = QStringLiteral("property");
  const qsizetype cancelsBefore = cancelledAtNetwork().size();
  const seasondeposit::SameDayCancelResult result = seasondeposit::CancelSameDay(fx_.db(), in);
  step.message = Text(result.messages);
  if (result.done) {
    r.cash = 0;  // handed back with the success message
    r.cancelledSameDay = true;
  } else {
    step.refused = cancelledAtNetwork().size() == cancelsBefore;
  }
  return step;
}

Desk::Step Desk::changeCode(HeldReception& r, const QString& code) {
  Step step;
  step.ran = true;
  changecode::ChangeInput in = Loaded(fx_.db(), r.acceptNo);
  if (code == changecode::kReceptionDate) in.acceptDate = QStringLiteral("20261213");
  if (code == changecode::kReceptionData) {
    in.applicantName += QStringLiteral("변경");
    in.telNo = QStringLiteral("010-3000-%1").arg(++serial_, 4, 10, QLatin1Char('0'));
  }
  const bool cancel = code == changecode::kCancelOnSite || code == changecode::kCancelInternet ||
                      code == changecode::kCancelTenPercent || code == changecode::kCancelFlatFee;
  // Code 75 ends the ticket's card; codes 60 and 70 end it with the cancellation; 30 and 50
  // leave it for code 75.
  const bool endsCard = code == changecode::kCardInvalidated || code == changecode::kCancelTenPercent ||
                        code == changecode::kCancelFlatFee;
  const QStringList cardsBefore = CardsInUse(fx_.db(), in.seasonTicketNo);
  try {
    const changecode::ChangeOutcome outcome = changecode::RunChangeCode(fx_.db(), code, in, {});
    step.message = outcome.message;
    if (!outcome.done()) {
      step.refused = true;
    } else {
      if (cancel) r.refundedByCode = true;
      if (endsCard) {
        for (const QString& card : cardsBefore) model_.endedCards.insert(card);
        r.cardAwaitsEnd = false;
      } else if (cancel) {
        r.cardAwaitsEnd = true;
      }
    }
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

Desk::Step Desk::printCard(HeldReception& r) {
  Step step;
  step.ran = true;
  const changecode::ChangeInput shown = Loaded(fx_.db(), r.acceptNo);
  const QStringList cardsBefore = CardsInUse(fx_.db(), shown.seasonTicketNo);  // the new card ends them
  zelu::db::ProcParams params;
  params.setValue("ATICKET_NO", shown.seasonTicketNo);
  params.setValue("ARF_NUMBER", QStringLiteral("RF%1").arg(++serial_, 8, 10, QLatin1Char('0')));
  params.setValue("AU_EMP_NO", LoginEmpNo);
  params.setValue("AU_IP", LocalIP);
  try {
    zelu::db::DbTransaction tx(fx_.db());
    PR_KGS196_01(fx_.db(), params);
    step.message = params.value("AERROR_MSG");
    if (step.message.isEmpty()) tx.commit();
    step.refused = !step.message.isEmpty();
    if (!step.refused)
      for (const QString& card : cardsBefore) model_.endedCards.insert(card);
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

Desk::Step Desk::receiveWeb(const QString& reserveNo) {
  Step step;
  step.ran = true;
  zelu::db::ProcParams params;
  params.setValue("PFRESERVENO", reserveNo);
  params.setValue("PACCEPT_DATE_FROM", "20261101");
  params.setValue("PACCEPT_DATE_TO", "20261231");
  params.setValue("PFCOMPLETECODE", "Y");
  params.setValue("PU_EMP_NO", LoginEmpNo);
  params.setValue("PU_IP", LocalIP);
  try {
    zelu::db::DbTransaction tx(fx_.db());
    PR_KGS178_01(fx_.db(), params);
    step.message = params.value("AERROR_MSG");
    if (step.message.isEmpty()) tx.commit();
    step.refused = !step.message.isEmpty();
  } catch (const std::exception& e) {
    step.refused = true;
    step.message = QString::fromUtf8(e.what());
  }
  return step;
}

void Desk::learnNewReceptions() {
  SqlQuery q(fx_.db());
  q.run("SELECT ACCEPT_NO, AFRESERVENO FROM KG220MS WHERE SEASON_YEAR = :S AND USE_YN <> 'N' ORDER BY ACCEPT_NO",
        {{"S", kSeason}});
  while (q.next()) {
    const QString acceptNo = q.str(0);
    if (model_.receptions.contains(acceptNo)) continue;
    HeldReception held;  // a web application's reception: its money was paid on the web site
    held.acceptNo = acceptNo;
    held.webNo = q.str(1);
    held.price = model_.webApplications.value(held.webNo);
    model_.receptions.insert(acceptNo, held);
  }
}

QString RunSequence(Desk& desk, const std::vector<Op>& ops, std::vector<std::vector<bool>>* pairs) {
  desk.reset();
  int previous = -1;
  // ZELU_PROPERTY_TRACE=1 prints every step and what it said.
  static const bool trace = qEnvironmentVariableIntValue("ZELU_PROPERTY_TRACE") > 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    std::ostringstream label;
    label << "step " << i + 1 << " ";
    showValue(ops[i], label);
    try {
      const QStringList before = Snapshot(desk.db());
      const Desk::Step step = desk.apply(ops[i]);
      if (trace)
        std::cerr << label.str() << (step.ran ? "" : " (nothing to act on)") << (step.refused ? " refused:" : "")
                  << ' ' << step.message.toStdString() << '\n';
      if (!step.ran) continue;
      if (pairs && previous >= 0) (*pairs)[previous][static_cast<int>(ops[i].kind)] = true;
      previous = static_cast<int>(ops[i].kind);
      if (step.refused) {
        const QStringList after = Snapshot(desk.db());
        if (after != before) {
          QStringList changed;
          for (const QString& row : after)
            if (!before.contains(row)) changed << row;
          return QString::fromStdString(label.str()) +
                 QStringLiteral(": invariant 6: refused (%1) but changed %2 row(s), e.g. %3")
                     .arg(step.message)
                     .arg(changed.size())
                     .arg(changed.value(0).left(200));
        }
      }
      const QStringList broken = Violations(desk.db(), desk.model(), desk.cancelledAtNetwork());
      if (!broken.isEmpty())
        return QString::fromStdString(label.str()) + QStringLiteral(": ") + broken.join(QStringLiteral("; ")) +
               (step.message.isEmpty() ? QString() : QStringLiteral(" [said: %1]").arg(step.message));
    } catch (const std::exception& e) {
      return QString::fromStdString(label.str()) + QStringLiteral(": error: ") + QString::fromUtf8(e.what());
    }
  }
  return {};
}

}  // namespace deskprop
