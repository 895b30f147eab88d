#pragma once
#include "seasonticket/reception/numbering.h"
#include "seasonticket/reception/reception.h"

// Numbering and the reception save as the new-registration screen uses them.
namespace kgi150 {

using seasonticket::CapMemberNo;
using seasonticket::FitHolderPhoto;
using seasonticket::FitHolderPhotoSize;
using seasonticket::GetNextAcceptNo;
using seasonticket::GetNextTicketNo;
using seasonticket::HolderPhoto;
using seasonticket::PadLeft;
using seasonticket::PeekNextAcceptNo;
using seasonticket::ReserveAcceptNo;
using seasonticket::ReceptionNumbers;
using seasonticket::ReceptionRecord;
using seasonticket::SaveReception;
using seasonticket::TakeReceptionNumbers;
using seasonticket::TicketSeriesFor;

}  // namespace kgi150
