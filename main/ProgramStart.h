#pragma once

#include "framework/TApplication.h"

// The program's start-up up to its message loop, on the one application object: made ready, given
// the program's title, and the main window created into MainForm, laid out and filled but hidden.
// A test may leave the layout's faces out, to see the window in a stand-in face.
void startProgram(LayoutFaces faces = LayoutFaces::Registered);
