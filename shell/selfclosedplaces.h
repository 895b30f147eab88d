#pragma once
#include <QString>
#include <QStringList>

// The business places only this program posts to: the office's receivable collections ("9991",
// POS "91") and the season-ticket desk ("5057"). No point of sale runs their own closing, so no
// place-closing row (KE020MS) is written for them by anyone else: the daily closing counts them
// as closed by this program, and the office checks their 마감여부 like any other place's.
inline const QStringList kSelfClosedPlaces{QStringLiteral("5057"), QStringLiteral("9991")};
// The same places as an SQL list of constants, for a condition "UPJANG_CODE IN {list}".
inline constexpr char kSelfClosedPlaceList[] = "('5057', '9991')";
