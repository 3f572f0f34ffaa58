#pragma once

// Gives the window's controls interfaces of their own for assistive technology, where Qt's fall
// short. Installed once, when the application starts; Qt asks the latest factory first.
void installAccessibleInterfaces();
