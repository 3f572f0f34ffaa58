#pragma once

#include <string>

class QWidget;

// Hands a text (a mail link, a web address) to the desktop's opener for its default action. The
// outcome is not reported: whatever the desktop shows of its own, it shows over `owner`.
void shellOpen(const QWidget& owner, const std::string& text);
