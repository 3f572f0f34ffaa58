#pragma once

class QFont;

// Unlike Qt 6.4, Qt 6.8 and 6.10 keep no glyph cache for a face that has bitmap strikes and no
// outlines: each time a text in such a face is shaped or measured, FreeType loads every glyph of it
// again, and a full edit box answers a key three times as slowly. Gives the engine that draws the
// font its cache back; it draws the same glyphs from it. Does nothing where the engine caches
// already, where FreeType does not draw the font, or under another Qt release than the one the
// program was built against. Qt 6.11 still turns the cache off for every face without outlines
// (QFontEngineFT::init); no Qt report is known. Goes once Qt caches a monochrome strike face again.
void cacheStrikeGlyphs(const QFont& font);
