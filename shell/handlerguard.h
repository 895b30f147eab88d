#pragma once
#include <functional>

// Ends the whole current action silently: a base handler's guard throws it when its button
// is hidden or disabled, so the derived handler that called the base one stops too.
struct AbortAction {};
[[noreturn]] void Abort();

// Runs one event handler. An exception becomes the error box captioned with the application
// title; AbortAction ends the handler without a word. Either way an open transaction of the
// data module's connection is rolled back when this is the outermost handler. Returns false
// when the handler did not finish.
bool RunHandler(const std::function<void()>& handler);
