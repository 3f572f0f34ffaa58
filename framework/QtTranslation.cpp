#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

std::unique_ptr<QTranslator> installQtTranslation(QLocale::Language language) {
    // The one file, named in full: a load by locale tries a dozen names in the folder before it.
    const QString name = QStringLiteral("qtbase_") + QLocale::languageToCode(language);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
