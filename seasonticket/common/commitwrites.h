#pragma once
#include <QString>
#include <functional>

// Runs a screen's writes in one transaction on the program's connection with the hourglass
// shown; a failure is rolled back first and then shown with the database's message. True
// after the commit.
bool CommitOrShowError(const std::function<void()>& writes);

// The same without a message: the failure's text, empty after the commit.
QString CommitWrites(const std::function<void()>& writes);
