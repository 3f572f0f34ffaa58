#pragma once

#include "ui_TMainForm.h"

// The window's stored layout applied to a form: the window's font first, so that no control is
// made in one font and shaped again in another; the controls; the window's caption and frame; the
// supplier's texts; every label sized to its text, each link where its lead-in ends. Nothing of what
// the program does with them: the window adds its pictures' icon, handlers and wiring.
void applyStoredLayout(QWidget& form, Ui::MainFormLayout& layout);
