// Glyphs baked ahead on threads land exactly where baking on demand puts them.
#include "platform/render/glyph_atlas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::render::GlyphAtlas;

platform::FontPaths GameFonts() {
    return platform::FontPaths::InFolder(std::string(TABLEFOOT_SOURCE_DIR) + "/assets/fonts");
}

void ExpectSame(const GlyphAtlas::Glyph& a, const GlyphAtlas::Glyph& b, uint32_t cp) {
    EXPECT_EQ(a.drawable, b.drawable) << cp;
    EXPECT_EQ(a.min, b.min) << cp;
    EXPECT_EQ(a.max, b.max) << cp;
    EXPECT_EQ(a.uvMin, b.uvMin) << cp;
    EXPECT_EQ(a.uvMax, b.uvMax) << cp;
    EXPECT_EQ(a.advance, b.advance) << cp;
}

TEST(GlyphAtlasTest, GlyphsNotedAheadMatchGlyphsBakedOnDemand) {
    std::string error;
    GlyphAtlas onDemand, ahead;
    ASSERT_TRUE(onDemand.Load(GameFonts(), error)) << error;
    ASSERT_TRUE(ahead.Load(GameFonts(), error)) << error;
    // Noted in another order than asked, with glyphs never asked for, a blank, a repeat and a
    // code point the font lacks; one asked-for glyph is not noted at all.
    ahead.Note(0, "Kick power 0 \xE2\x9A\xA1 zzz \xE4\xB8\x80");
    ahead.Note(1, "Level 1");
    ahead.BakeNoted();
    const struct {
        int face;
        const char* text;
    } asked[] = {{1, "Level 1"}, {0, "power Kick"}, {0, "\xE2\x9A\xA1 0 Q"}};
    for (const auto& a : asked) {
        const std::string text = a.text;
        for (size_t i = 0; i < text.size();) {
            const uint32_t cp = platform::render::NextCodepoint(text.data(), text.size(), i);
            ExpectSame(onDemand.Get(a.face, cp), ahead.Get(a.face, cp), cp);
        }
    }
}

TEST(GlyphAtlasTest, AnAtlasGoneBeforeItsNotedGlyphsAreAskedForWaitsForThem) {
    std::string error;
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load(GameFonts(), error)) << error;
    atlas.Note(0, "The quick brown fox jumps over the lazy dog");
    atlas.BakeNoted();
}

}  // namespace
