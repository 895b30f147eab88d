/*
 * Makes three season-ticket screens available through the screen factory, each under its own code
 * and class name, and then registers the procedures and writers they depend on. Everything happens
 * in one function, which only calls the registration functions of other modules and keeps no
 * state.
 */
#include "seasonticket/registration/registration.h"

#include "seasonticket/money/deposit.h"
#include "seasonticket/money/feecancel.h"
#include "seasonticket/reception/earlierledger.h"
#include "seasonticket/reception/reception.h"
#include "seasonticket/reception/ticketlink.h"
#include "seasonticket/registration/kgi150.h"
#include "seasonticket/registration/kgi150_free.h"
#include "seasonticket/registration/kgi160.h"
#include "seasonticket/registration/kgi160_procs.h"
#include "seasonticket/registration/kgi162.h"
#include "shell/screenfactory.h"

void RegisterRegistrationScreens() {
  ScreenFactory::registerScreen<TfrmKGI150>({QStringLiteral("KGI150")}, QStringLiteral("TfrmKGI150"));
  ScreenFactory::registerScreen<TfrmKGI160>({QStringLiteral("KGI160")}, QStringLiteral("TfrmKGI160"));
  ScreenFactory::registerScreen<TfrmKGI162>({QStringLiteral("KGI162")}, QStringLiteral("TfrmKGI162"));
  // KGI160 takes two calls: its procedures here and its writers at the end.
  RegisterKGI160Procedures();
  // The writers these screens call as functions, with their contracts.
  seasonticket::RegisterReceptionWriters();
  seasondeposit::RegisterDepositWriters();
  seasondeposit::RegisterCancellationWriter();
  seasonticket::RegisterTicketLinkWriter();
  RegisterEarlierReceptionWriter();
  kgi150::RegisterFreeRegistrationWriter();
  RegisterKGI160Writers();
}
