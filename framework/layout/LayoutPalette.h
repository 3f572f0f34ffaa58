#pragma once

#include <QPalette>

// The light palette that the layout's window colour and pictures were drawn to join, every role
// of every group set, so that no desktop's scheme shows through: on Windows Qt's light system
// palette, elsewhere the light palette that Qt gives a desktop without a theme.
QPalette layoutPalette();
