/*
 * Drives a simulated ticket desk through a sequence of operations and reports the first rule a
 * step breaks. RunSequence resets the Desk, then hands each Op to Desk::apply, which picks a
 * reception, sets the card network's behaviour and runs the operation. Afterwards apply brings the
 * model up to date from the database: learnBills records the bills booked, then learnNewReceptions
 * the receptions made, using those bills. RunSequence then compares database, model and network.
 * The clock, the payment dialog hooks and the database are shared state, so a sequence has to
 * start from reset. Reach counts which roads and pairs of operations a run covered.
 */
#include "tests/seasonticket/property/deskops.h"

#include <QElapsedTimer>
#include <iostream>
#include <sstream>

#include "accounting/closing/kei010_procs.h"
#include "cardissue/cardprocs.h"
#include "platform/core/appclock.h"
#include "platform/core/inifile.h"
#include "platform/db/sqlquery.h"
#include "platform/db/storedproc.h"
#include "seasonticket/changes/kgi250.h"
#include "seasonticket/changes/kgi260.h"
#include "seasonticket/desk/currentledger/kgs178_procs.h"
#include "seasonticket/desk/earlierledger/kgi010_procs.h"
#include "seasonticket/desk/earlierledger/kgi030_procs.h"
#include "seasonticket/earlier/earlier.h"
#include "seasonticket/earlier/feepayment.h"
#include "seasonticket/earlier/registrationfamily.h"
#include "seasonticket/money/deposit.h"
#include "seasonticket/reception/changecode.h"
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/receptionstate.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_deposit.h"
#include "seasonticket/registration/kgi150_free.h"
#include "shell/createform.h"
#include "shell/screenfactory.h"
#include "shell/zzc000.h"
#include "tests/accounting/closing/closingsteps.h"

using zelu::db::DbConnection;
using zelu::db::SqlQuery;

namespace deskprop {

namespace {

// Two paid web applications of 480,000.
const char* const kWebNos[2] = {"W00001", "W00002"};
constexpr qint64 kWebAmount = 480000;

// The non-days a clerk types.
const char* const kNonDays[] = {"20261345", "20260230", "20261", "2016011"};

// Eight digits with year, month and day in that order, so comparing or sorting two such texts as
// strings orders them by date. typedDate and dayRefusal rely on this.
QString DayTextOf(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

// The table is indexed by the enum's value, so a new kind needs its name at the same position
// here. The kind must be a real operation: Count lies one past the end.
const char* OpName(OpKind kind) {
  static const char* const names[] = {
      "Register",  "FreeRegister", "SameDayCancel", "Code10",        "Code15",         "Code20",
      "Code30",    "Code50",       "Code60",        "Code70",        "Code75",         "Code80",
      "Code85",    "Code90",       "HandOut",       "CardPrint",     "WebBatch",       "WebSingle",
      "Transfer",  "Change",       "DepositCancel", "FeeCancel",     "EarlierDeposit", "EarlierReception",
      "EarlierCancel", "DailyClose", "NextDay"};
  // Catches a name missing or one too many at compile time. Two names in swapped order still
  // compile and would mislabel steps and roads.
  static_assert(std::size(names) == kOpKinds);
  return names[static_cast<int>(kind)];
}

// Prints the step as a braced initializer in the argument order of Op's int constructor, e.g.
// {int(OpKind::Transfer), 23, 1, 0, 0, 0, 0}, so a reported step can be pasted into a test. A new
// field of Op has to be added in both places.
void showValue(const Op& op, std::ostream& os) {
  os << "{int(OpKind::" << OpName(op.kind) << "), " << op.target << ", " << op.variant << ", " << op.date << ", "
     << op.event << ", " << op.pay << ", " << op.holder << "}";
}

// Joins the steps with commas and adds no outer braces; an empty sequence gives an empty text.
std::string Describe(const std::vector<Op>& ops) {
  std::ostringstream os;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (i) os << ", ";
    showValue(ops[i], os);
  }
  return os.str();
}

// The text is the key under which Reach::count tallies, so two variants with the same text share
// one line of the report. Each case must read the variant the way the operation itself does.
QString RoadOf(const Op& op) {
  const QString kind = QString::fromLatin1(OpName(op.kind));
  switch (op.kind) {
    case OpKind::Register: {
      static const char* const roads[] = {"on the screen", "a priced code changed after the fee check",
                                          "a priced code changed and checked again", "by the deposit service"};
      // Variant bits 3-4 choose the road: 9 >> 3 is 1, a changed code, and 24 >> 3 is 3, the
      // deposit service. apply uses the same expression to choose registerByService, so the two
      // have to change together.
      return kind + QStringLiteral(" (") + QLatin1String(roads[(op.variant >> 3) & 3]) + ')';
    }
    case OpKind::Transfer: {
      static const char* const roads[] = {"reissue", "ticket kind", "ticket kind changed back", "new holder"};
      return kind + QStringLiteral(" (") + QLatin1String(roads[op.variant % 4]) + ')';
    }
    case OpKind::Code10: {
      static const char* const roads[] = {"name and telephone", "name and telephone", "identification",
                                          "identification of no reception"};
      return kind + QStringLiteral(" (") + QLatin1String(roads[op.variant % 4]) + ')';
    }
    case OpKind::EarlierCancel: {
      static const char* const roads[] = {"a part", "all it holds", "more than it holds"};
      return kind + QStringLiteral(" (") + QLatin1String(roads[op.variant % 3]) + ')';
    }
    case OpKind::CardPrint: {
      // Bit 1 is tested before bit 2, so variant 6, which has both, counts as another desk's card.
      if (op.variant & 2) return kind + QStringLiteral(" (another desk's card)");
      if (op.variant & 4) return kind + QStringLiteral(" (the card list read)");
      return kind + ((op.variant & 1) ? QStringLiteral(" (from the list read again)") : QStringLiteral(" (from the list read earlier)"));
    }
    case OpKind::DailyClose: {
      static const char* const roads[] = {"today", "the next day in order", "the last closing cancelled"};
      return kind + QStringLiteral(" (") + QLatin1String(roads[op.variant % 3]) + ')';
    }
    default: return kind;
  }
}

// Files the step under one outcome. A step that was not refused counts as done whatever reason is
// passed in; a refused one is sorted by the word before the first colon, so "day: 20261214 is
// closed" goes to day. A refusal with no reason, or an unknown word, goes to otherwise. The
// prefixes written by dayRefusal and StateRefusal must match the words here.
void Reach::count(const Op& op, bool refusedStep, const QString& refusedBefore) {
  Road& road = roads[RoadOf(op)];
  ++road.ran;
  const QString why = refusedBefore.section(':', 0, 0);
  if (!refusedStep)
    ++road.done;
  else if (why == QLatin1String("state"))
    ++road.state;
  else if (why == QLatin1String("day"))
    ++road.day;
  else if (why == QLatin1String("date") || why == QLatin1String("ahead"))
    ++road.date;
  else
    ++road.otherwise;
}

QString Reach::text() const {
  QStringList lines;
  // With 27 kinds there are 729 ordered pairs, a kind followed by itself included.
  lines << QStringLiteral("%1 steps, %2 ran, %3 refused; %4 of %5 pairs of operations run one after the other")
               .arg(steps)
               .arg(ran)
               .arg(refused)
               .arg(pairsReached())
               .arg(kOpKinds * kOpKinds);
  for (auto it = met.begin(); it != met.end(); ++it) lines << QStringLiteral("  %1: %2").arg(it.key()).arg(it.value());
  lines << QStringLiteral("Roads: ran, done; refused for the state, a closed day, a non-day, otherwise");
  // The values are filled in the order the heading line above names them; a day after the business
  // date is counted in the non-day column.
  for (auto it = roads.begin(); it != roads.end(); ++it) {
    const Road& r = it.value();
    lines << QStringLiteral("  %1: %2, %3; %4, %5, %6, %7")
                 .arg(it.key())
                 .arg(r.ran)
                 .arg(r.done)
                 .arg(r.state)
                 .arg(r.day)
                 .arg(r.date)
                 .arg(r.otherwise);
  }
  return lines.join('\n');
}

// Counts the pairs that occurred at least once, not how often they occurred: a pair met five times
// adds one.
int Reach::pairsReached() const {
  int n = 0;
  for (const auto& row : pairs)
    for (int count : row) n += count > 0;
  return n;
}

// ---------------------------------------------------------------- the desk

Desk::Desk(zelu::test::SeasonDataModule& fx, zelu::test::CardSim& sim) : fx_(fx), network_(sim) {
  RegisterClosingProcedures();
  RegisterDepositProcedures();
  RegisterReceptionProcedures();
  RegisterEarlierScreens();
  // The clerk of the desk approves closings and their cancellations.
  zelu::IniFile(AppPath + "ZELU_K.ini").writeString("CONFIG", "CLOSE_APPROVER_EMP_NO", LoginEmpNo);
  // These hooks are global to the process, so one Desk at a time can own them: destroying a second
  // one would put the real dialog back under the first. They let the screens take payments from
  // the scripted Payer with no dialog waiting for a clerk.
  kgi150::DepositPaymentDialog = &Payer::Dialog;
  kgi250::TransferPaymentDialog = &Payer::Dialog;
  earlier::FeePaymentDialog = &Payer::FlaggedDialog;
  openScreens();
}

// Puts the real payment dialog back in all three hooks, so code that runs after this desk no
// longer reaches Payer.
Desk::~Desk() {
  kgi150::DepositPaymentDialog = &ShowPaymentDialog;
  kgi250::TransferPaymentDialog = &ShowPaymentDialog;
  earlier::FeePaymentDialog = &ShowPaymentDialog;
}

// Everything one sequence leaves behind has to be cleared here: model, last target, card list,
// network, clock, screens and rows. Anything kept would make a sequence's outcome depend on the
// one run before it.
void Desk::reset() {
  model_ = {};
  lastTarget_.clear();
  cardList_.clear();
  serial_ = 0;
  daysMoved_ = 0;
  network_.reset();
  const QDate firstDay = QDate::fromString(kFirstDay, QStringLiteral("yyyyMMdd"));
  zelu::AppClock::set(QDateTime(firstDay, QTime(10, 0)));
  resetScreens();
  zelu::db::DbTransaction tx(fx_.db());  // one commit for the whole reset
  // These tables are emptied completely. The zip code and price tables further down lose only the
  // rows this desk puts back, so their other rows survive.
  for (const char* table : {"KG220MS", "KG210MS", "IA010MS", "IA020MS", "IA030MS", "IA035MS", "BB020MS", "BA040MS",
                            "KG220PR", "KG290MS", "KG015MS", "KG091MS", "KG220NO", "KG220NB", "KG010MS", "KG011MS",
                            "KG020MS", "KG030MS", "KE010MS", "KE020DT"})
    fx_.exec(QStringLiteral("DELETE FROM ") + table);
  // The zip code the receptions name, with the addresses its lookup gives: the earlier ledger's
  // and the desk's.
  fx_.exec("DELETE FROM ZX035MS WHERE ZIP_CODE = '25342'");
  fx_.exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ, ADDRESS1, ADDRESS2) VALUES ('25342', 1, '강원도', NULL), "
           "('25342', 2, '강원도', '평창군')");
  // Days close in their order: the desk opens on a day whose day before is closed, so that the
  // first closing of a sequence may close today.
  fx_.exec("INSERT INTO KE010MS (SALE_DATE, CLOSE_YN, I_EMP_NO) VALUES (:D, 'Y', :E)",
           {{"D", DayTextOf(firstDay.addDays(-1))}, {"E", LoginEmpNo}});
  // The prices of both seasons: a season and a night ticket of two paid member kinds in the
  // phases the desk sells in; each season its own.
  fx_.exec("DELETE FROM KM010MS WHERE UPJANG_CODE = '5057' AND SEASON_YEAR IN (:S, :E)",
           {{"S", kSeason}, {"E", kEarlierSeason}});
  // Two seasons, two member kinds, two rates and three phases make 24 price rows.
  for (const QString& season : {kSeason, kEarlierSeason})
    for (const char* mem : {"10", "60"})
      for (const char* rate : {"10", "20"})
        for (const char* chasu : {"10", "20", "30"}) {
          // Rate 10 costs 300,000 and rate 20 costs 200,000; the earlier season is 20,000 cheaper,
          // so 280,000 and 180,000. A price read from the wrong season therefore differs in the
          // amount.
          const qint64 sale = (QLatin1String(rate) == QLatin1String("10") ? 300000 : 200000) -
                              (season == kEarlierSeason ? 20000 : 0);
          // The code is the parts put together: member 60, rate 10 and phase 20 give 601020110.
          // The child's rows below end in 210 instead, which keeps their codes apart from these.
          const QString code = QLatin1String(mem) + QLatin1String(rate) + QLatin1String(chasu) + QStringLiteral("110");
          fx_.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
                   "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
                   "('5057', :S, :M, '시즌권', :I1, :I2, :I3, '1', '1', '0', :U, :A, 0, 0)",
                   {{"S", season}, {"M", code}, {"I1", QLatin1String(mem)}, {"I2", QLatin1String(rate)},
                    {"I3", QLatin1String(chasu)}, {"U", sale + 30000}, {"A", sale}});
        }
  // A child's tickets of the desk's member kind, for the children it registers.
  for (const char* rate : {"10", "20"})
    for (const char* chasu : {"10", "20", "30"}) {
      // A child pays 100,000 less than the same ticket costs in the loop above, 200,000 or
      // 100,000, and the unit amount equals the sale amount here. These rows exist for the desk's
      // own season alone.
      const qint64 sale = QLatin1String(rate) == QLatin1String("10") ? 200000 : 100000;
      fx_.exec("INSERT INTO KM010MS (UPJANG_CODE, SEASON_YEAR, MENU_CODE, MENU_NAME, MENU_ITEM1, MENU_ITEM2, "
               "MENU_ITEM3, MENU_ITEM4, MENU_ITEM5, MENU_ITEM6, UNIT_AMT, SALE_AMT, NET_AMT, VAT_AMT) VALUES "
               "('5057', :S, :M, '시즌권', '60', :I2, :I3, '2', '1', '0', :A, :A, 0, 0)",
               {{"S", kSeason}, {"M", QStringLiteral("60") + QLatin1String(rate) + QLatin1String(chasu) + QStringLiteral("210")},
                {"I2", QLatin1String(rate)}, {"I3", QLatin1String(chasu)}, {"A", sale}});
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
    // The model learns of each application together with its row, so the first check after a reset
    // already finds both sides in agreement.
    model_.webApplications.insert(QString::fromLatin1(no), kWebAmount);
  }
  tx.commit();
  // Runs after the commit, when the prices and the opening closing row are already stored.
  seedEarlierSeason();
}

// ---------------------------------------------------------------- targets, dates and days

Desk::Target Desk::pick(const Op& op) {
  // States are read afresh from the database, while the receptions to choose from come from the
  // model. An empty Target means there is nothing to act on.
  const QMap<QString, ReceptionState> states = ReadStates(fx_.db());
  // Repeats the last reception if it is still in the model and of the season the operation works
  // on. Its state is not tested, so a refusal is a normal outcome here, and there is no fallback
  // to another reception. After a reset lastTarget_ is empty and nothing is found.
  if (op.target == kSameReception) {
    const auto it = model_.receptions.find(lastTarget_);
    if (it == model_.receptions.end() || (!WantsOf(op.kind).season.isEmpty() && it->season != WantsOf(op.kind).season))
      return {};
    return {&*it, states.value(lastTarget_)};
  }
  const Wants wants = WantsOf(op.kind);
  // By state, so that each state the operation accepts (or refuses) is as likely as the others.
  QMap<QString, QList<HeldReception*>> accepted, refused;
  QList<HeldReception*> all;
  for (HeldReception& r : model_.receptions) {
    if (!wants.season.isEmpty() && r.season != wants.season) continue;
    all << &r;
    const ReceptionState& s = states.value(r.key());
    (Accepts(wants, r, s) ? accepted : refused)[s.state] << &r;
  }
  // 0-5 a reception the operation accepts, 6-7 one it refuses, 8-9 any; the most recent first.
  const int draw = op.target % 10, index = op.target / 10;
  // Target 23 gives draw 3 and index 2: among three accepted states the third in key order is
  // taken, and in a list of four receptions the element at 4 - 1 - 2 = 1. The same index serves
  // both choices.
  const QMap<QString, QList<HeldReception*>>& wanted = draw < 6 ? accepted : refused;
  const QList<HeldReception*>* from = &all;
  // When no reception is in a wanted state, the draw falls back to all receptions of the season,
  // so a draw of 0-5 can still meet a refusal.
  if (draw < 8 && !wanted.isEmpty()) from = &*std::next(wanted.begin(), index % wanted.size());
  if (from->isEmpty()) return {};
  HeldReception* r = from->at(from->size() - 1 - index % from->size());
  return {r, states.value(r->key())};
}

QString Desk::typedDate(const Op& op, const QString& shown) const {
  const QDate today = zelu::AppClock::today();
  switch (static_cast<DateDraw>(op.date % int(DateDraw::Count))) {
    case DateDraw::AsShown: return shown;
    case DateDraw::NonDay: return QString::fromLatin1(kNonDays[op.variant % std::size(kNonDays)]);
    case DateDraw::ClosedDay: {
      // The set has no order, so the days are sorted to find the latest closed one.
      QStringList closed = ClosedDays(fx_.db()).values();
      std::sort(closed.begin(), closed.end());
      // A cancelled closing can leave no closed day at all; yesterday is typed then, which in that
      // case is an open day.
      return closed.isEmpty() ? DayTextOf(today.addDays(-1)) : closed.last();
    }
    case DateDraw::EarlierDay: return QStringLiteral("20261210");  // an earlier day no closing reaches
    // A day still ahead, or one draw in eight the business date itself: the two sides of "not
    // after the business date".
    default: return DayTextOf(today.addDays(op.variant % 8));
  }
}

// The calendar test comes first because the tests after it need a proper eight-digit text. The
// word before the colon is what Reach::count sorts by.
QString Desk::dayRefusal(const QString& day) const {
  if (day.size() != 8 || !QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid())
    return QStringLiteral("date: \"%1\" is no calendar day").arg(day);
  if (ClosedDays(fx_.db()).contains(day)) return QStringLiteral("day: %1 is closed").arg(day);
  // Both texts are yyyyMMdd, so the string comparison is a date comparison; today itself passes.
  if (day > GetTodayText()) return QStringLiteral("ahead: %1 is after the business date").arg(day);
  return {};
}

// An empty answer means the state is accepted. The state must be the one read before the step,
// since the operation may change it.
QString Desk::StateRefusal(OpKind kind, const ReceptionState& s) {
  if (!WantsOf(kind).states.contains(s.state)) return QStringLiteral("state: \"%1\"").arg(s.state);
  // A transfer or change needs the whole reception: not one whose cancel stopped part way.
  if ((kind == OpKind::Transfer || kind == OpKind::Change) && s.cancelUnfinished)
    return QStringLiteral("state: a cancel stopped part way");
  return {};
}

// Commits only when the steps report no refusal; otherwise the transaction ends uncommitted. An
// exception is turned into refusal text, so callers need test only for an empty answer.
QString Desk::closeDay(const QString& day, bool close) {
  try {
    zelu::db::DbTransaction tx(fx_.db());
    const QString refusal = zelu::test::RunClosingSteps(fx_.db(), day, close);
    if (refusal.isEmpty()) tx.commit();
    return refusal;
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
}

// Builds the action that runs later, while the payment dialog is open. An empty function means
// nobody else acts, which is also the result of a suspension event in a step without a reception.
std::function<void()> Desk::meanwhile(const HeldReception* r, const QString& day) {
  if (event_ == Event::ClosedMeanwhile)
    return [this, day] {
      // The flag is set only if the closing took effect, but the rows are recorded either way: a
      // refusal of the step is then measured against what the other desk left.
      if (closeDay(day, true).isEmpty()) meanwhileRan_ = true;
      meanwhileRows_ = Snapshot(fx_.db());
    };
  if (event_ == Event::SuspendedMeanwhile && r) {
    // Copied out of the reception, so the action does not depend on the pointer still being good
    // when it runs.
    const QString season = r->season, acceptNo = r->acceptNo;
    return [this, season, acceptNo] {
      try {
        const changecode::ChangeOutcome outcome =
            changecode::RunChangeCode(fx_.db(), changecode::kSuspension, LoadedReception(fx_.db(), season, acceptNo), {});
        // A suspension that is refused or throws leaves the flag unset, and the step is judged as
        // if nobody had interfered.
        if (outcome.done()) meanwhileRan_ = true;
      } catch (const std::exception&) {
      }
      meanwhileRows_ = Snapshot(fx_.db());
    };
  }
  return {};
}

// ---------------------------------------------------------------- one step

Desk::Step Desk::apply(const Op& op, Reach* reach) {
  reach_ = reach;
  birthYear_ = 0;
  event_ = static_cast<Event>(op.event % int(Event::Count));
  meanwhileRan_ = false;
  meanwhileRows_.reset();
  // Only the roads that take money or give it back meet the network; a simulator that answers
  // once is started for them alone.
  const bool money = op.kind == OpKind::Register || op.kind == OpKind::Transfer || op.kind == OpKind::FeeCancel ||
                     op.kind == OpKind::SameDayCancel || op.kind == OpKind::DepositCancel;
  // Drops the network events where no money moves: a Code30 step drawn with NetworkRefuses runs
  // with no event. The other desk's events stay, as they need no simulator.
  if (!money && event_ != Event::ClosedMeanwhile && event_ != Event::SuspendedMeanwhile) event_ = Event::None;
  network_.beginStep(event_ == Event::NetworkRefuses ? NetMode::Refuse
                     : event_ == Event::PartWay      ? NetMode::PartWay
                                                     : NetMode::Approve);
  // readBoxes takes all boxes present as this step's, so those of the step before have to go
  // first.
  fx_.messages.clear();
  Step step;
  Target target;
  if (ActsOnReception(op.kind)) {
    target = pick(op);
    if (!target.reception) {
      // beginStep has already run, so each way out of apply has to call endStep, this early return
      // and the exception path included.
      network_.endStep();
      return step;
    }
  }
  // Counted before the operation runs, with the state the reception had when it was picked.
  if (reach) Count(*reach, op, event_, target.reception ? &target.state : nullptr);
  HeldReception* r = target.reception;
  const ReceptionState& s = target.state;
  try {
    // The cases that dereference r rely on ActsOnReception being true for their kind, since the
    // early return above is what rules out a null. A new kind that works on a reception must be
    // added there too.
    switch (op.kind) {
      case OpKind::Register: step = ((op.variant >> 3) & 3) == 3 ? registerByService(op) : registerOnScreen(op); break;
      case OpKind::FreeRegister: step = registerFree(op); break;
      case OpKind::SameDayCancel: step = sameDayCancel(*r, s); break;
      case OpKind::HandOut: step = handOut(op, *r, s); break;
      case OpKind::CardPrint: step = printCardFromList(op, *r); break;
      case OpKind::WebBatch: step = receiveWebBatch(); break;
      case OpKind::WebSingle: step = receiveWeb(QString::fromLatin1(kWebNos[op.variant % 2])); break;
      case OpKind::Transfer: step = transfer(op, *r, s); break;
      case OpKind::Change: step = change(op, *r, s); break;
      case OpKind::DepositCancel: step = depositCancel(op, *r, s); break;
      case OpKind::FeeCancel: step = feeCancel(op, *r, s); break;
      case OpKind::EarlierDeposit: step = earlierDeposit(); break;
      case OpKind::EarlierReception: step = earlierReception(op); break;
      case OpKind::EarlierCancel: step = earlierCancel(op); break;
      case OpKind::DailyClose: step = dailyClose(op); break;
      case OpKind::NextDay: step = nextDay(); break;
      default: step = changeCode(op, *r, s, ChangeCodeOf(op.kind)); break;
    }
  } catch (...) {
    network_.endStep();
    throw;
  }
  network_.endStep();
  // What another desk did meanwhile may be the reason of the refusal: the money taken before
  // it is given back, but the network heard of it.
  if (meanwhileRan_) step.refusedBefore.clear();
  step.meanwhileRows = meanwhileRows_;
  if (reach) {
    // A step that found no reception has returned before this point and one that threw has left,
    // so neither is in this number.
    ++reach->steps;
    for (const PaymentTaken& t : step.taken) ++reach->met[QStringLiteral("dialog: ") + PayDrawName(t.draw)];
    if (meanwhileRan_) ++reach->met[QStringLiteral("event took place while the dialog was open")];
    if (!step.refusedBefore.isEmpty())
      ++reach->met[QStringLiteral("refused before it began for its ") + step.refusedBefore.section(':', 0, 0)];
  }
  // Has to come before learnNewReceptions, which links new receptions to the bills collected here.
  learnBills(step);
  // A step with no reception that also makes none, such as NextDay, leaves the earlier target in
  // place for kSameReception.
  if (r) lastTarget_ = r->key();
  learnNewReceptions(op, r);  // a reception it made is the next one's
  reach_ = nullptr;
  return step;
}

// Success is recognised by one exact box text, whichever position it has among the boxes. A step
// that showed no box at all counts as refused.
void Desk::readBoxes(Step& step) {
  QStringList texts;
  bool done = false;
  for (const auto& box : fx_.messages.boxes()) {
    texts << box.text;
    done = done || box.text == QStringLiteral("정상적으로 처리 하였습니다.");
  }
  step.message = texts.join(QStringLiteral(" / "));
  step.refused = !done;
}

// Decides for each payment the dialog took whether it was booked, by looking for a bill row the
// model does not know yet.
void Desk::learnBills(Step& step) {
  bookedBills_.clear();
  for (const PaymentTaken& t : step.taken) {
    // The dialog came back with no money, so there is nothing to book or give back.
    if (t.cash == 0 && t.cards.isEmpty() && t.terminals.isEmpty()) continue;
    const QString billNo = seasonticket::PadLeft(QString::number(t.billNo), 5);
    SqlQuery q(fx_.db());
    // A bill is known by sale date and number together. If the model already holds 20261215/00042
    // and a row for 20261216 appears, the second is this step's; if all dates found are known, the
    // payment was not booked.
    q.run("SELECT DISTINCT SALE_DATE FROM IA020MS WHERE UPJANG_CODE = '5057' AND POS_NO = '01' AND BILL_NO = :B",
          {{"B", billNo}});
    QString booked;
    while (q.next())
      if (!model_.bills.contains(q.str(0) + '/' + billNo)) booked = q.str(0) + '/' + billNo;
    if (booked.isEmpty()) {
      step.unbooked << t.cards;  // given back: the cash by hand, the cards at the network
      step.unbookedAtTerminal << t.terminals;
      continue;
    }
    // 10. No sale short of its price: a bill is booked only for what the dialog was asked.
    if (t.handed < t.asked)
      step.broken << QStringLiteral("invariant 10: bill %1 booked with %2 paid of the %3 asked")
                         .arg(booked)
                         .arg(t.handed)
                         .arg(t.asked);
    // Added even when the amount was short, so a later step does not take the same bill for a new
    // one.
    model_.bills.insert(booked, {t.cash, t.cards, t.terminals});
    bookedBills_ << booked;
  }
}

void Desk::forgetNamedTerminals(const QString& bill, const QString& message) {
  if (!model_.bills.contains(bill)) return;
  // The message's list of payments to void at the terminal, up to its record line.
  const qsizetype at = message.indexOf(QStringLiteral("카드단말기 결제는 단말기에서 승인 취소하십시오."));
  // Without this heading the message names no payment, and the bill keeps all its terminal
  // approvals.
  if (at < 0) return;
  // The search is confined to the list, so an approval number that appears elsewhere in the
  // message does not remove a payment.
  const QString named = message.mid(at, message.indexOf(QStringLiteral("\r\r"), at) - at);
  model_.bills[bill].terminals.removeIf([&](const Approval& a) { return named.contains(a.no); });
}

// Supplies ChainMoney with what each bill is worth in the database now. The key 20261215/00042 is
// split at the slash into date and number, and a bill without rows counts as 0.
qint64 Desk::chainMoney(const HeldReception& r) {
  return ChainMoney(model_, r, [this](const QString& bill) {
    return fx_.scalar("SELECT COALESCE(SUM(SALE_AMT), 0) FROM IA020MS WHERE UPJANG_CODE = '5057' AND POS_NO = '01' "
                      "AND SALE_DATE = :D AND BILL_NO = :B",
                      {{"D", bill.section('/', 0, 0)}, {"B", bill.section('/', 1)}})
        .toLongLong();
  });
}

// Finds the receptions in use that the model lacks and records how they came about, judged by the
// operation just run. It depends on what that step left in birthYear_, bookedBills_,
// transferKind_, oldTicketKept_ and chainBefore_.
void Desk::learnNewReceptions(const Op& op, const HeldReception* replaced) {
  SqlQuery q(fx_.db());
  q.run("SELECT SEASON_YEAR, ACCEPT_NO, AFRESERVENO, MEM_GUBUN, RATE_GUBUN, CHASU, DAESO_GUBUN FROM KG220MS "
        "WHERE SEASON_YEAR IN (:S, :E) AND USE_YN <> 'N' ORDER BY SEASON_YEAR, ACCEPT_NO",
        {{"S", kSeason}, {"E", kEarlierSeason}});
  QList<HeldReception> fresh;
  QMap<QString, QStringList> codes;
  while (q.next()) {
    const QString key = q.str(0) + '/' + q.str(1);
    if (model_.receptions.contains(key)) continue;
    HeldReception held;
    held.season = q.str(0);
    held.acceptNo = q.str(1);
    held.webNo = q.str(2);
    codes.insert(key, {q.str(3), q.str(4), q.str(5), q.str(6)});
    fresh << held;
  }
  // All rows are collected and the query closed before the loop below runs price queries on the
  // same connection.
  q.close();
  for (HeldReception& held : fresh) {
    // A bill belongs to the reception whose number it carries.
    for (const QString& bill : bookedBills_)
      if (bill.section('/', 1) == held.acceptNo) held.bill = bill;
    switch (op.kind) {
      case OpKind::Register:
        held.origin = Origin::Desk;
        held.birthYear = birthYear_;
        break;
      case OpKind::FreeRegister:
        held.origin = Origin::Free;
        held.freeRequested = true;
        break;
      case OpKind::WebBatch:
      case OpKind::WebSingle: held.origin = Origin::Web; break;
      case OpKind::Transfer:
      case OpKind::Change: {
        held.origin = op.kind == OpKind::Transfer ? Origin::Transfer : Origin::Change;
        // The bill's number may differ from the new reception's. With exactly one bill booked it
        // must be this one; with several the choice would be a guess, so the field stays empty.
        if (held.bill.isEmpty() && bookedBills_.size() == 1) held.bill = bookedBills_.first();
        if (!replaced) break;
        held.replaced = replaced->key();
        held.transferKind = transferKind_;
        held.oldTicketKept = oldTicketKept_;
        // The chain holds what it held, or the new codes' price when that is higher.
        const QStringList c = codes.value(held.key());
        const qint64 price =
            fx_.scalar("SELECT MAX(SALE_AMT) FROM KM010MS WHERE UPJANG_CODE = '5057' AND SEASON_YEAR = :S AND "
                       "MENU_ITEM1 = :M AND MENU_ITEM2 = :R AND MENU_ITEM3 = :C AND MENU_ITEM4 = :D",
                       {{"S", held.season}, {"M", c.value(0)}, {"R", c.value(1)}, {"C", c.value(2)}, {"D", c.value(3)}})
                .toLongLong();
        // A transfer from a 200,000 ticket to a 300,000 one is expected to hold 300,000, and one
        // the other way keeps 300,000. For a Change the price counts as 0, so the chain keeps
        // exactly what it held.
        held.chainExpected = std::max(chainBefore_, op.kind == OpKind::Transfer ? price : 0);
        break;
      }
      default: break;  // a reception no operation of this kind makes: the checks see it as the desk's
    }
    model_.receptions.insert(held.key(), held);
    // When one step makes several receptions, as the web batch can, the last by season and number
    // becomes the next step's target.
    lastTarget_ = held.key();
  }
}

// ---------------------------------------------------------------- the sequence

QString RunSequence(Desk& desk, const std::vector<Op>& ops, Reach* reach, QStringList* every) {
  desk.reset();
  QString first;
  // No pair is counted until one step has run.
  int previous = -1;
  // ZELU_PROPERTY_TRACE=1 prints every step and what it said.
  static const bool trace = qEnvironmentVariableIntValue("ZELU_PROPERTY_TRACE") > 0;
  // What the database held before the step: after the last step that ran (nothing else writes).
  QStringList rowsBefore = Snapshot(desk.db());
  DayCounts daysBefore = CountDays(desk.db());
  QSet<QString> closedBefore = ClosedDays(desk.db());
  for (size_t i = 0; i < ops.size(); ++i) {
    std::ostringstream label;
    label << "step " << i + 1 << " ";
    showValue(ops[i], label);
    const QString at = QString::fromStdString(label.str()) + QStringLiteral(": ");
    try {
      // The counter runs on over the whole life of the fixture, so only its growth during this
      // step says anything.
      const int boxesBefore = desk.boxesInTransaction();
      QElapsedTimer took;
      took.start();
      const Desk::Step step = desk.apply(ops[i], reach);
      if (trace)
        std::cerr << label.str() << (step.ran ? "" : " (nothing to act on)") << (step.refused ? " refused:" : "")
                  << ' ' << step.message.toStdString()
                  << (step.refusedBefore.isEmpty() ? "" : " [must refuse: " + step.refusedBefore.toStdString() + "]")
                  << " requests " << desk.network().requestsOfStep() << ", " << took.elapsed() << " ms\n";
      // previous keeps its value here, so a pair can join two steps with idle ones between them.
      if (!step.ran) continue;
      if (reach) {
        ++reach->ran;
        reach->refused += step.refused;
        // The reason found while saving is used only when there was no earlier one, so a road that
        // takes the money first still lands in the right column.
        reach->count(ops[i], step.refused, step.refusedBefore.isEmpty() ? step.refusedInSave : step.refusedBefore);
        if (previous >= 0) ++reach->pairs[previous][static_cast<int>(ops[i].kind)];
      }
      previous = static_cast<int>(ops[i].kind);
      QStringList broken;
      const QString said = step.message.isEmpty() ? QString() : QStringLiteral(" [said: %1]").arg(step.message.left(300));
      if (desk.boxesInTransaction() != boxesBefore)
        broken << QStringLiteral("invariant 6: a message box opened inside a transaction");
      const QStringList after = Snapshot(desk.db());
      const DayCounts daysAfter = CountDays(desk.db());
      if (step.refused && !step.partial) {
        // If another desk acted during the dialog, its changes are legitimate and the comparison
        // starts from the rows it left. A cancel that stopped part way is exempt from this test.
        const QStringList& before = step.meanwhileRows ? *step.meanwhileRows : rowsBefore;
        if (after != before) {
          // Lists rows that are new or altered. Deleted rows still make the snapshots differ, but
          // do not add to the number shown.
          QStringList changed;
          for (const QString& row : after)
            if (!before.contains(row)) changed << row;
          broken << QStringLiteral("invariant 6: refused but changed %1 row(s), e.g. %2")
                        .arg(changed.size())
                        .arg(changed.value(0).left(200));
        }
      }
      // Uses the days that were closed before the step, so a closing is not held against the rows
      // it covers in the same step. The three baselines below must therefore be renewed after this
      // call.
      broken << DayViolations(daysBefore, daysAfter, closedBefore, GetTodayText());
      broken << step.broken;
      rowsBefore = after;
      daysBefore = daysAfter;
      closedBefore = ClosedDays(desk.db());
      // 8. Money taken and not booked is given back at the network; a step refused for its
      // reception's state, a closed day or a typed non-day sends nothing at all.
      for (const Approval& a : step.unbooked)
        if (!desk.network().cancelled(a) && !desk.network().cancelAsked(a))
          broken << QStringLiteral("invariant 8: approval %1 of %2 won taken and not booked, live at the network")
                        .arg(a.no)
                        .arg(a.amount);
      // A terminal payment the dialog handed back and the step did not book is named to the
      // clerk, who voids it at the terminal.
      for (const Approval& a : step.unbookedAtTerminal)
        if (!step.message.contains(a.no) || !step.message.contains(QStringLiteral("단말기에서 승인 취소하십시오")))
          broken << QStringLiteral("invariant 8: terminal payment %1 of %2 won taken and not booked, never named")
                        .arg(a.no)
                        .arg(a.amount);
      if (!step.refusedBefore.isEmpty() && desk.network().requestsOfStep() > 0)
        broken << QStringLiteral("invariant 8: %1 request(s) sent to the card network although the step must refuse (%2)")
                      .arg(desk.network().requestsOfStep())
                      .arg(step.refusedBefore);
      // Checks the whole database against the model, not just the reception acted on, so damage to
      // another reception shows at the step that caused it.
      broken << Violations(desk.db(), desk.model(), [&desk](const HeldBill& b) { return desk.network().live(b); });
      if (broken.isEmpty()) continue;
      if (first.isEmpty()) first = at + broken.join(QStringLiteral("; ")) + said;
      // Without a survey list the run ends here and leaves the desk as it is; the next sequence's
      // reset clears it.
      if (!every) return first;
      for (const QString& b : broken) *every << at + b + said;
    } catch (const std::exception& e) {
      // An exception out of a step is a finding too and is reported with its step, in the same way
      // as a broken invariant.
      if (first.isEmpty()) first = at + QStringLiteral("error: ") + QString::fromUtf8(e.what());
      if (!every) return first;
      *every << at + QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
  }
  // Also in a survey this is the first finding; the full list is in every.
  return first;
}

}  // namespace deskprop
