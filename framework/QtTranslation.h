#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Qt's own texts (a box's context menu, the buttons of a message box) in the given language, from
// Qt's catalogue qtbase_LANGUAGE.qm where the Qt in use keeps its translations (a Windows
// deployment: translations/ beside the program), installed into the application for as long as the
// translator lives. Null where there is no such catalogue: Qt's texts then stay English.
std::unique_ptr<QTranslator> installQtTranslation(QLocale::Language language);
