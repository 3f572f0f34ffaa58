#pragma once

#include <string_view>

// The default report of an error that escaped an event handler: a message box with the message
// and a full stop, the application title as caption, an error icon and one OK button.
void showErrorReport(std::string_view message);
