/*
 * Bakes font glyphs into distance fields and packs them into one texture. Load comes first; Get
 * then bakes a glyph on its first use, gives it a place on a shelf and queues its pixels, and Bind
 * uploads the queue, so it must follow the Gets whose glyphs are to be drawn. Note and BakeNoted
 * can compute fields ahead on threads, and BakeNoted has to run between noting a glyph and getting
 * it, because TakeField looks the field up by its noted index. Uploaded pixels live only in the
 * texture, so Rebake computes them again after its loss.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform {

FontPaths FontPaths::Defaults() {
    FontPaths p;
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/",
                            "/usr/share/fonts/TTF/",
                            "/usr/share/fonts/dejavu/",
                            "/usr/share/fonts/dejavu-sans-fonts/",
                            "/usr/local/share/fonts/"}) {
        p.regular.push_back(std::string(dir) + "DejaVuSans.ttf");
        p.bold.push_back(std::string(dir) + "DejaVuSans-Bold.ttf");
    }
    return p;
}

FontPaths FontPaths::InFolder(const std::string& folder) {
    FontPaths p;
    p.regular.push_back(folder + "/DejaVuSans.ttf");
    p.bold.push_back(folder + "/DejaVuSans-Bold.ttf");
    return p;
}

namespace render {

struct GlyphAtlas::Face {
    // stb_truetype keeps a pointer into these bytes, so they must stay unchanged in place for as
    // long as info is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to baked pixels
};

namespace {

// Returns the first file that can be read and parsed, or nullptr. Each path is added to `tried`
// before it is opened, so after a failure the caller's message can list them all.
std::unique_ptr<GlyphAtlas::Face> LoadFace(const std::vector<std::string>& paths, std::string& tried) {
    for (const std::string& path : paths) {
        if (!tried.empty()) tried += ", ";
        tried += path;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) continue;
        // The file was opened at its end, so the position is its size.
        const std::streamoff size = in.tellg();
        if (size <= 0) continue;
        auto face = std::make_unique<GlyphAtlas::Face>();
        face->bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(face->bytes.data()), static_cast<std::streamsize>(size)))
            continue;
        // Index 0 is the only font of a plain file and the first one of a collection; a negative
        // offset means the data is no font.
        const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) continue;
        face->scale = stbtt_ScaleForPixelHeight(&face->info, GlyphAtlas::kBakeSize);
        return face;
    }
    return nullptr;
}

// The face fills the high 32 bits and the codepoint the low ones, so a shift and a narrowing cast
// take the key apart again: face 1 with 0x41 gives 0x100000041.
uint64_t Key(int face, uint32_t codepoint) {
    return (static_cast<uint64_t>(face) << 32) | codepoint;
}

}  // namespace

/// One glyph's distance field; no pixels for a blank glyph.
struct GlyphAtlas::Field {
    int width = 0, height = 0, xoff = 0, yoff = 0;
    std::vector<uint8_t> pixels;

    // Only reads the face and keeps its result local, which lets several workers run it on one
    // face at once.
    static Field Of(const Face& f, uint32_t codepoint) {
        Field field;
        // A pixel on the outline gets kEdge × 255, and the value changes by kUnitsPerPixel × 255
        // for each pixel of distance, rising inwards. kPadding leaves room around the glyph for
        // the outer part of the field.
        unsigned char* sdf = stbtt_GetCodepointSDF(&f.info,
                                                   f.scale,
                                                   static_cast<int>(codepoint),
                                                   kPadding,
                                                   static_cast<unsigned char>(kEdge * 255),
                                                   kUnitsPerPixel * 255,
                                                   &field.width,
                                                   &field.height,
                                                   &field.xoff,
                                                   &field.yoff);
        if (!sdf) return field;
        field.pixels.assign(sdf, sdf + static_cast<size_t>(field.width) * static_cast<size_t>(field.height));
        stbtt_FreeSDF(sdf, nullptr);
        return field;
    }
};

/// Fields computed ahead on threads: a screen's few dozen glyphs take about 15 ms on one core.
struct GlyphAtlas::Prefetch {
    // Runs parallel to `fields`: entry i of one belongs to entry i of the other, so both must be
    // erased together.
    std::vector<uint64_t> noted;  // not yet baked, each once
    std::vector<Field> fields;    // for noted, once joined
    std::vector<std::thread> workers;
    // Workers claim indexes by incrementing this, so no two write the same field and no lock is
    // needed.
    std::atomic<size_t> next{0};

    // May be called repeatedly: the list is empty after the first time. Once it returns, the
    // workers' fields can be read.
    void Join() {
        for (std::thread& t : workers) t.join();
        workers.clear();
    }
    // Destroying a thread that is still joinable would end the program.
    ~Prefetch() { Join(); }
};

GlyphAtlas::GlyphAtlas() {
    glyphs_.reserve(512);
    bakeOrder_.reserve(512);
}

GlyphAtlas::~GlyphAtlas() {
    ReleaseTexture();
}

// Collects the glyphs of a text that are neither baked nor noted yet. Does nothing for a face that
// is not loaded.
void GlyphAtlas::Note(int face, std::string_view text) {
    if (!faces_[face]) return;
    if (!prefetch_) prefetch_ = std::make_unique<Prefetch>();
    Prefetch& p = *prefetch_;
    // The workers read `noted` without a lock, and growing it could move its storage under them.
    if (!p.workers.empty()) return;  // already under way
    for (size_t i = 0; i < text.size();) {
        const uint64_t key = Key(face, NextCodepoint(text.data(), text.size(), i));
        if (!glyphs_.count(key) && std::find(p.noted.begin(), p.noted.end(), key) == p.noted.end())
            p.noted.push_back(key);
    }
}

void GlyphAtlas::BakeNoted() {
    if (!prefetch_ || prefetch_->noted.empty() || !prefetch_->workers.empty()) return;
    Prefetch& p = *prefetch_;
    // Sized before any thread starts, so the workers assign into storage that no longer moves.
    p.fields.resize(p.noted.size());
#ifndef __EMSCRIPTEN__
    // The main thread draws the frame's meshes meanwhile.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u) - 1;
    // One thread for every eight glyphs begun, at most three, with a core left for the main
    // thread. On 8 cores 5 glyphs give (5 + 7) / 8 = 1 thread and 20 give 3; an unknown core
    // count, reported as 0, gives 1.
    const size_t threads = std::min<size_t>({3, cores, (p.noted.size() + 7) / 8});
    for (size_t t = 0; t < threads; ++t)
        p.workers.emplace_back([&p, this] {
            for (size_t i = p.next++; i < p.noted.size(); i = p.next++)
                p.fields[i] = Field::Of(*faces_[p.noted[i] >> 32], static_cast<uint32_t>(p.noted[i]));
        });
#else
    // No threads in the page: Get bakes as it goes.
    p.noted.clear();
    p.fields.clear();
#endif
}

// Hands over the field computed ahead, or computes it now if the glyph was not noted. The first
// call waits for all the workers, not just for the glyph it wants.
GlyphAtlas::Field GlyphAtlas::TakeField(int face, uint32_t codepoint) {
    if (prefetch_) {
        Prefetch& p = *prefetch_;
        p.Join();
        const auto it = std::find(p.noted.begin(), p.noted.end(), Key(face, codepoint));
        if (it != p.noted.end()) {
            const auto i = static_cast<size_t>(it - p.noted.begin());
            Field field = std::move(p.fields[i]);
            p.noted.erase(it);
            p.fields.erase(p.fields.begin() + static_cast<std::ptrdiff_t>(i));
            // The last field taken frees the whole prefetch. p dangles from here on, but `field`
            // has already been moved out.
            if (p.noted.empty()) prefetch_.reset();
            return field;
        }
    }
    return Field::Of(*faces_[face], codepoint);
}

// Zero rows make the next Bind allocate afresh. Glyph records stay, but their pixels are gone
// until Rebake queues them again.
void GlyphAtlas::ReleaseTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    textureRows_ = 0;
}

void GlyphAtlas::Rebake() {
    ReleaseTexture();
    pending_.clear();
    pendingPixels_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // Replaying the first-use order packs the shelves as before, so glyphs return to their old
    // places. Bake itself does not touch bakeOrder_, so the loop may call it.
    for (const uint64_t key : bakeOrder_) {
        Glyph glyph;
        Bake(static_cast<int>(key >> 32), static_cast<uint32_t>(key), glyph);
        glyphs_[key] = glyph;
    }
}

// Fails only without a regular face, and then before any member has changed. A missing bold face
// is replaced by the regular one, so both entries of faces_ may point to the same object.
bool GlyphAtlas::Load(const FontPaths& paths, std::string& error) {
    std::string tried;
    auto regular = LoadFace(paths.regular, tried);
    if (!regular) {
        error = "no usable UI font; tried " + tried + " (install fonts-dejavu-core)";
        return false;
    }
    std::string triedBold;
    auto bold = LoadFace(paths.bold, triedBold);
    faces_[0] = regular.get();
    faces_[1] = bold ? bold.get() : regular.get();
    if (!bold) Log::Warning("GlyphAtlas: no bold font found (tried ", triedBold, "); using the regular face");
    // Moving the pointer leaves the Face where it is, so the raw pointers in faces_ stay valid.
    owned_.push_back(std::move(regular));
    if (bold) owned_.push_back(std::move(bold));
    for (int f = 0; f < 2; ++f) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&faces_[f]->info, &ascent, &descent, &gap);
        const float s = faces_[f]->scale;
        metrics_[f] = {
            static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(gap) * s};
    }
    return true;
}

// In baked pixels and unrounded, like Kerning, so the two can be added and then scaled to the
// drawn size.
float GlyphAtlas::Advance(int face, uint32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&faces_[face]->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * faces_[face]->scale;
}

float GlyphAtlas::Kerning(int face, uint32_t left, uint32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(
               &faces_[face]->info, static_cast<int>(left), static_cast<int>(right))) *
           faces_[face]->scale;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int face, uint32_t codepoint) {
    auto it = glyphs_.find(Key(face, codepoint));
    if (it != glyphs_.end()) return it->second;
    Glyph glyph;
    Bake(face, codepoint, glyph);
    // Blank glyphs and those that found no room are recorded as well, so later calls do not try to
    // bake them again.
    bakeOrder_.push_back(Key(face, codepoint));
    return glyphs_.emplace(Key(face, codepoint), glyph).first->second;
}

bool GlyphAtlas::Bake(int face, uint32_t codepoint, Glyph& out) {
    // Set before anything can fail: a blank or undrawn glyph still moves the pen.
    out.advance = Advance(face, codepoint);
    const Field field = TakeField(face, codepoint);
    if (field.pixels.empty()) return false;  // blank glyph (space)
    const int w = field.width, h = field.height, xoff = field.xoff, yoff = field.yoff;
    // Shelf packing with a one-pixel gutter so bilinear filtering never bleeds.
    if (shelfX_ + w + 1 > width_) {
        // Opens a new shelf below the tallest glyph of the current one, plus the gutter row.
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    // The width test catches a glyph too wide even for an empty shelf.
    if (shelfY_ + h > height_ || w + 1 > width_) {
        if (!fullWarned_) Log::Warning("GlyphAtlas: atlas full; further glyphs are not drawn");
        fullWarned_ = true;
        return false;
    }
    // Stores an offset instead of a pointer, because pendingPixels_ may move as it grows.
    pending_.push_back({shelfX_, shelfY_, w, h, pendingPixels_.size()});
    pendingPixels_.insert(pendingPixels_.end(), field.pixels.begin(), field.pixels.end());
    out.drawable = true;
    // yoff counts downwards from the baseline to the field's top, while the quad's y points up.
    // With yoff = -30 and h = 40 the quad spans y from -10 to 30.
    out.min = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    out.max = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
    // Atlas rows run top to bottom as uploaded; v grows downward with them.
    out.uvMin = {static_cast<float>(shelfX_), static_cast<float>(shelfY_ + h)};
    // These are texels, not fractions, so they remain right when Bind makes the texture taller. A
    // 10 × 12 field at (21, 0) gets uvMin (21, 12) and uvMax (31, 0).
    out.uvMax = {static_cast<float>(shelfX_ + w), static_cast<float>(shelfY_)};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Binds the atlas texture for drawing, first making or enlarging it if the shelves have outgrown
// it, then uploading the queued fields.
void GlyphAtlas::Bind() {
    const int rowsUsed = shelfY_ + shelfHeight_;
    if (!texture_ || rowsUsed > textureRows_) {
        int rows = std::max(textureRows_, kFirstRows);
        while (rows < rowsUsed) rows *= 2;
        // Doubling may overshoot height_, and Bake places nothing beyond that. From 256 rows, 600
        // used rows lead to 1024 before this cut.
        rows = std::min(rows, height_);
        GLuint grown = 0;
        glGenTextures(1, &grown);
        glBindTexture(GL_TEXTURE_2D, grown);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Zeros (no field) everywhere the glyphs leave empty, filtering included.
        const std::vector<uint8_t> empty(static_cast<size_t>(width_) * static_cast<size_t>(rows), 0);
        // Rows are one byte per texel and tightly packed; the default alignment of 4 would skew
        // any whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, rows, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
        if (texture_) {
            // The old rows come across on the GL side: there is no copy of them in memory.
            GLint read = 0;
            // The caller's read framebuffer is remembered here and put back after the copy.
            glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
            GLuint fbo = 0;
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
            // Copies from the old texture, attached to fbo, into the one still bound to
            // GL_TEXTURE_2D, which is the new one. The old one may be deleted only after this.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, textureRows_);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &texture_);
        }
        texture_ = grown;
        textureRows_ = rows;
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    if (pending_.empty()) return;
    // Set again because no texture may have been made in this call.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Pending& p : pending_)
        glTexSubImage2D(GL_TEXTURE_2D,
                        0,
                        p.x,
                        p.y,
                        p.width,
                        p.height,
                        GL_RED,
                        GL_UNSIGNED_BYTE,
                        pendingPixels_.data() + p.offset);
    pending_.clear();
    pendingPixels_.clear();
    // clear alone would keep the memory of a large first upload.
    pendingPixels_.shrink_to_fit();
}

// Decodes one UTF-8 character and moves i past it; i must be below length. Malformed input gives
// U+FFFD and still advances by at least one byte, so callers' loops end.
uint32_t NextCodepoint(const char* text, size_t length, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 >= 0xF8) return 0xFFFD;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 further bytes. E2
    // 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    uint32_t cp = b0 & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= length) return 0xFFFD;
        const auto b = static_cast<unsigned char>(text[i]);
        // The offending byte is not consumed, so the next call reads it as the start of a
        // character.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

}  // namespace render

}  // namespace platform
