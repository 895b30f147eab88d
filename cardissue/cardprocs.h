#pragma once
#include "platform/db/proccontract.h"
#include "platform/db/storedproc.h"

// The save procedures of the card screens: each records one printed card in the RF card
// registry BB020MS that the lift gates read.
void PR_KGS196_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KGS296_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KGS206_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KGS207_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KGS208_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);

// The maintenance screens' procedures: the reception amount correction and the staff
// lift-use remark.
void PR_KGI300_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
void PR_KGI402_01(zelu::db::DbConnection& db, zelu::db::ProcParams& params);
// What each of the two accepts.
extern const zelu::db::ProcContract kKGI300_01;
extern const zelu::db::ProcContract kKGI402_01;

void RegisterCardProcedures();
