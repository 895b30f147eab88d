#pragma once
#include <rapidcheck.h>

namespace officeprop {
// A value drawn at full size: inRange scales with the case's size, so short cases would see
// only small values; each is as likely as the others here.
inline rc::Gen<int> Uniform(int from, int to) { return rc::gen::resize(100, rc::gen::inRange(from, to)); }
}  // namespace officeprop
