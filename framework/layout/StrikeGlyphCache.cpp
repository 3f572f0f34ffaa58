#include "StrikeGlyphCache.h"

#include <QFont>
#include <QRawFont>

// Qt 6.4 caches strike glyphs itself; asking its engine would cost a raw font at every start.
#if defined(PIPECALC_FREETYPE_ENGINE) && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#define PIPECALC_STRIKE_GLYPH_CACHE
#include <QtGui/private/qfontengine_ft_p.h>
#include <QtGui/private/qrawfont_p.h>

#include <cstring>

namespace {

// The engine's switch is protected; a member pointer formed through a subclass reaches it on any
// engine, no object of the subclass needed.
struct CacheSwitch final : QFontEngineFT {
    using Member = bool QFontEngineFT::*;
    static Member member() { return &CacheSwitch::cacheEnabled; }
};

} // namespace
#endif

void cacheStrikeGlyphs(const QFont& font) {
#ifdef PIPECALC_STRIKE_GLYPH_CACHE
    // Where the switch lies in the engine is the business of the release the headers came from.
    if (std::strcmp(qVersion(), QT_VERSION_STR) != 0)
        return;
    // Whoever turns Qt's glyph caches off keeps them off.
    if (qEnvironmentVariableIntValue("QT_NO_FT_CACHE") != 0)
        return;
    const QRawFont raw = QRawFont::fromFont(font);
    QFontEngine* engine = QRawFontPrivate::get(raw)->fontEngine;
    // Only a face drawn from strikes: colour glyphs, which depend on the pen, go uncached on purpose.
    if (!engine || engine->type() != QFontEngine::Freetype || engine->hasInternalCaching() ||
        engine->isSmoothlyScalable || engine->glyphFormat == QFontEngine::Format_ARGB)
        return;
    bool& enabled = static_cast<QFontEngineFT*>(engine)->*CacheSwitch::member();
    if (enabled)
        return;
    enabled = true;
    // The engine's own answer tells whether that was the switch; if not, the byte goes back.
    if (!engine->hasInternalCaching())
        enabled = false;
#else
    Q_UNUSED(font);
#endif
}
