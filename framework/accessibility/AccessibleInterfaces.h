#pragma once

struct QMetaObject;

// Gives the window's controls interfaces of their own for assistive technology, where Qt's fall
// short. Installed once, when the application starts; Qt asks the latest factory first.
// `windowClass` is the class of the application's windows.
void installAccessibleInterfaces(const QMetaObject& windowClass);
