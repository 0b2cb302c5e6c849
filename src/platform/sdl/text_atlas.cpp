/*
 * Packs rendered texts into one square texture, row by row, and hands out where they lie. Get
 * answers from entries_ when it can; otherwise it has the TextCache render the text, finds room in
 * the current row or a new one, and uploads it there. When the rows run out, Reuse starts again
 * from the top, held back by the frame count that BeginFrame advances. A null from Get leaves the
 * text to the caller.
 */
#include "platform/sdl/text_atlas.h"

#include <algorithm>

#include "platform/sdl/text_cache.h"

namespace engine::sdl {

namespace {

constexpr int kFirstRow = 0;
// What the TextCache's surfaces hold where no glyph is: white, transparent. Padding of the
// same keeps a text's edge filtered as against its own clamped border.
constexpr Uint32 kClear = 0x00FFFFFF;

}  // namespace

std::unique_ptr<TextAtlas> TextAtlas::Create(SDL_Renderer* renderer, TextCache& text, int size) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) size = std::min(size, info.max_texture_width);
        if (info.max_texture_height > 0) size = std::min(size, info.max_texture_height);
    }
    if (size < 64) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::unique_ptr<TextAtlas>(new TextAtlas(texture, text, size));
}

TextAtlas::TextAtlas(SDL_Texture* texture, TextCache& text, int size)
    : texture_(texture), text_(text), size_(size), rowY_(kFirstRow) {}

TextAtlas::~TextAtlas() {
    SDL_DestroyTexture(texture_);
}

// frame_ starts at 60 and reusedAt_ at 0, so the first reuse may come at once; one in frame 100
// bars the next until frame 160.
bool TextAtlas::MayReuse() const {
    return frame_ - reusedAt_ >= kFramesBetweenReuses;
}

// The texels stay as they are, but Entry pointers handed out before are dead. tooLarge_ is kept,
// since it depends only on the atlas size.
void TextAtlas::Reuse() {
    reusedAt_ = frame_;
    ++reuses_;
    full_ = false;
    entries_.clear();
    rowY_ = kFirstRow;
    rowX_ = rowHeight_ = 0;
}

const TextAtlas::Entry* TextAtlas::Get(const std::string& text, int pixelSize, TextAlign align,
                                       const std::function<void()>& beforeReuse) {
    if (text.empty()) return nullptr;
    std::string key = TextCache::Key(text, pixelSize, align);
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    // Full and too soon to start over: nothing new until then, not even rendered.
    if (full_ && !MayReuse()) return nullptr;
    if (tooLarge_.count(key)) return nullptr;

    Entry entry;
    SDL_Surface* rendered = text_.Render(text, pixelSize, align, &entry.middleFromTop);
    if (!rendered) return nullptr;
    entry.width = rendered->w;
    entry.height = rendered->h;
    const int w = rendered->w + 2 * kPadding, h = rendered->h + 2 * kPadding;
    // A text that passes here fits an empty atlas, so no second check is needed after Reuse: 2048
    // texels take a text up to 2044 wide.
    if (w > size_ || h > size_ - kFirstRow) {
        // Remembered, so it is not rendered again every frame only to be turned away.
        if (tooLarge_.size() >= 256) tooLarge_.clear();
        tooLarge_.insert(std::move(key));
        SDL_FreeSurface(rendered);
        return nullptr;
    }
    if (rowX_ + w > size_) {
        rowY_ += rowHeight_;
        rowX_ = rowHeight_ = 0;
    }
    if (rowY_ + h > size_) {
        if (!MayReuse()) {
            full_ = true;
            SDL_FreeSurface(rendered);
            return nullptr;
        }
        // Batched triangles still point at the old places, so they must go out before the upload
        // below overwrites them.
        if (beforeReuse) beforeReuse();
        Reuse();
    }
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = padded != nullptr;
    if (ok) {
        SDL_FillRect(padded, nullptr, kClear);
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        SDL_Rect at{kPadding, kPadding, rendered->w, rendered->h};
        SDL_Rect place{rowX_, rowY_, w, h};
        ok = SDL_BlitSurface(rendered, nullptr, padded, &at) == 0 &&
             SDL_UpdateTexture(texture_, &place, padded->pixels, padded->pitch) == 0;
    }
    SDL_FreeSurface(padded);
    SDL_FreeSurface(rendered);
    if (!ok) return nullptr;
    // The place counts as taken only now, so after a failed upload the next text can have it. uv
    // leaves out the padding: a text 100 wide at rowX_ 0 starts at 2/2048, and rowX_ moves on to
    // 104.
    const float k = 1.0f / float(size_);
    entry.uv = {float(rowX_ + kPadding) * k, float(rowY_ + kPadding) * k, float(entry.width) * k,
                float(entry.height) * k};
    rowX_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return &entries_.emplace(std::move(key), entry).first->second;
}

}  // namespace engine::sdl
