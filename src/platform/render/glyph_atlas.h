// Distance-field glyphs of the UI fonts, baked on first use into one texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/fonts.h"
#include "platform/render/gl_util.h"

namespace platform {

namespace render {

class GlyphAtlas {
public:
    /// Pixel height the glyphs are baked at; drawing scales from it.
    static constexpr float kBakeSize = 40;
    /// Distance, in baked pixels, the field reaches beyond a glyph's edge.
    static constexpr int kPadding = 6;
    /// Field value on the edge, out of 1.
    static constexpr float kEdge = 0.5f;
    /// Field units per baked pixel.
    static constexpr float kUnitsPerPixel = kEdge / kPadding;

    struct Glyph {
        bool drawable = false;    // false for blanks and glyphs that did not fit
        Vec2 min{0}, max{0};      // quad relative to the pen on the baseline, y up, baked pixels
        Vec2 uvMin{0}, uvMax{0};  // in atlas texels: the texture's height grows as glyphs come
        float advance = 0;        // baked pixels
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineGap = 0;  // baked pixels; descent is negative
    };

    /// A loaded font file.
    struct Face;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Loads the faces; a missing bold face falls back to the regular one. False, with a message
    /// naming every path tried, when no regular face exists.
    bool Load(const FontPaths& paths, std::string& error);

    /// A glyph, baked on first use. Face 0 is regular, 1 bold.
    const Glyph& Get(int face, uint32_t codepoint);
    /// Notes the glyphs of a text that will be drawn soon; BakeNoted computes their fields.
    void Note(int face, std::string_view text);
    /// Computes the noted glyphs' fields on threads while the caller goes on; the first Get
    /// that bakes waits for them. The atlas stays as Get alone would make it: glyphs land in
    /// the order first asked for, whatever was noted.
    void BakeNoted();
    /// Horizontal advance without baking (for measuring).
    float Advance(int face, uint32_t codepoint) const;
    float Kerning(int face, uint32_t left, uint32_t right) const;
    const Metrics& FaceMetrics(int face) const { return metrics_[face]; }

    /// Sends newly baked glyphs to the texture and binds it to the active unit.
    void Bind();

    /// Deletes the texture, the only copy of the baked glyphs (the context goes away).
    void ReleaseTexture();
    /// Bakes every glyph again, in the order first asked for: each lands where it was, so text
    /// laid out before draws the same. The next Bind makes the texture.
    void Rebake();

private:
    struct Field;
    struct Prefetch;

    bool Bake(int face, uint32_t codepoint, Glyph& out);
    /// The field computed ahead for this glyph, or one computed now.
    Field TakeField(int face, uint32_t codepoint);

    std::vector<std::unique_ptr<Face>> owned_;
    Face* faces_[2] = {nullptr, nullptr};  // regular and bold; the same face when bold is missing
    Metrics metrics_[2];
    /// A baked glyph waiting for upload. The texture is the only full copy of the atlas: a
    /// mirror in memory would hold a megabyte for a few hundred glyphs sent once.
    struct Pending {
        int x = 0, y = 0, width = 0, height = 0;
        size_t offset = 0;  // into pendingPixels_
    };

    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<uint64_t> bakeOrder_;  // keys of glyphs_ as first asked for, for Rebake
    std::vector<Pending> pending_;
    std::vector<uint8_t> pendingPixels_;
    static constexpr int width_ = 1024, height_ = 1024;
    /// Rows the texture starts with; it doubles when the shelves outgrow it. A game's few dozen
    /// glyphs fill a tenth of the full atlas, whose zeroed megabyte would stay resident.
    static constexpr int kFirstRows = 128;
    int textureRows_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullWarned_ = false;
    GLuint texture_ = 0;
    std::unique_ptr<Prefetch> prefetch_;
};

/// Decodes one UTF-8 code point at text[i] and advances i; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const char* text, size_t length, size_t& i);

}  // namespace render

}  // namespace platform
