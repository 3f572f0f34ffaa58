#pragma once

#include <QString>

// The program's title: the application's, on its task-bar button and as the caption of its reports,
// and the main window's caption.
inline const QString kProgramTitle = QStringLiteral("Трубный калькулятор \"Омрелит\"");
