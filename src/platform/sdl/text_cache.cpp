/*
 * Renders texts in white through SDL_ttf and keeps the resulting textures, most recently used
 * first, with an index by key. Get looks a text up, or renders it with a font from FontOf, makes a
 * texture and lets Evict drop the oldest ones over the limits. Render and Key also serve the
 * TextAtlas, which keeps its own copies. Width measures without rendering and remembers its
 * results apart from the textures.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>

#include "platform/sdl/fonts.h"

namespace engine::sdl {

namespace {

int LineCount(const std::string& text) {
    return 1 + int(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::unique_ptr<TextCache> TextCache::Create(SDL_Renderer* renderer, std::string* error) {
    std::string path = FindFontFile(error);
    if (path.empty()) return nullptr;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TextCache> cache(new TextCache(renderer, path));
    // Set before the font is tried, so that the destructor also shuts SDL_ttf down when Create
    // gives up below.
    cache->ttfStarted_ = true;
    if (!cache->FontOf(32)) {
        if (error) *error = "font " + path + " could not be opened: " + TTF_GetError();
        return nullptr;
    }
    return cache;
}

TextCache::~TextCache() {
    for (auto& n : lru_) SDL_DestroyTexture(n.entry.texture);
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& f : fonts_) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

TextCache::Font* TextCache::FontOf(int pixelSize) {
    ++useClock_;
    for (auto& f : fonts_)
        if (f.size == pixelSize) {
            f.lastUse = useClock_;
            return &f;
        }
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font) return nullptr;
    int minx, maxx, miny, maxy, advance;
    // The height of a capital H above the baseline, used by Render to centre text; without metrics
    // it is estimated, as 73 for size 100.
    int cap = TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                  ? maxy
                  : int(pixelSize * 0.73f);
    // Makes room only once the new font is open, so a failed open costs no font already held. Font
    // pointers from earlier calls may die here.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        TTF_CloseFont(oldest->font);
        fonts_.erase(oldest);
    }
    fonts_.push_back({pixelSize, font, cap, useClock_});
    return &fonts_.back();
}

// The zero byte keeps text and size apart: "A1" at size 2 and "A" at size 12 get different keys.
// The size is clamped as in Render, so sizes that render alike share a key.
std::string TextCache::Key(const std::string& text, int pixelSize, TextAlign align) {
    // Alignment only changes how the lines of a multi-line text sit against each other.
    std::string key = text + '\0' + std::to_string(std::clamp(pixelSize, 1, kMaxPixelSize));
    if (LineCount(text) > 1) key += char('0' + int(align));
    return key;
}

// The caller owns the surface and must free it.
SDL_Surface* TextCache::Render(const std::string& text, int pixelSize, TextAlign align,
                               float* middleFromTop) {
    if (text.empty()) return nullptr;
    Font* f = FontOf(std::clamp(pixelSize, 1, kMaxPixelSize));
    if (!f) return nullptr;
    int lines = LineCount(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (lines > 1) {
        TTF_SetFontWrappedAlign(f->font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                         : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 breaks lines only at the newlines in the text.
        surface = TTF_RenderUTF8_Blended_Wrapped(f->font, text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f->font, text.c_str(), white);
    }
    if (!surface) return nullptr;
    int ascent = TTF_FontAscent(f->font);
    int skip = TTF_FontLineSkip(f->font);
    // Halfway between the top of the first line's capitals and the last line's baseline. With
    // ascent 30, cap height 22 and line skip 40, one line gives (8 + 30) / 2 = 19 and two give (8
    // + 70) / 2 = 39.
    if (middleFromTop)
        *middleFromTop = ((ascent - f->capHeight) + ((lines - 1) * skip + ascent)) * 0.5f;
    return surface;
}

// The entry belongs to the cache, and a later call may evict it along with its texture.
const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, TextAlign align) {
    if (text.empty()) return nullptr;
    std::string key = Key(text, pixelSize, align);
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &lru_.front().entry;
    }

    Node node;
    SDL_Surface* surface = Render(text, pixelSize, align, &node.entry.middleFromTop);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The node carries its own copy of the key, which Evict needs to find the index entry.
    node.key = key;
    node.entry.texture = texture;
    node.entry.width = surface->w;
    node.entry.height = surface->h;
    node.bytes = size_t(surface->w) * size_t(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    bytes_ += node.bytes;
    lru_.push_front(std::move(node));
    index_[key] = lru_.begin();
    Evict();
    return &lru_.front().entry;
}

void TextCache::Evict() {
    // The newest entry always stays, however big it is: it is about to be drawn.
    while (lru_.size() > 1 && (lru_.size() > kMaxTextures || bytes_ > kMaxBytes)) {
        Node& old = lru_.back();
        SDL_DestroyTexture(old.entry.texture);
        bytes_ -= old.bytes;
        // Must come before pop_back, which destroys the node that old refers to.
        index_.erase(old.key);
        lru_.pop_back();
    }
}

int TextCache::Width(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string key = text + '\0' + std::to_string(pixelSize);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    Font* f = FontOf(pixelSize);
    if (!f) return 0;
    int widest = 0;
    size_t start = 0;
    // The <= lets a text ending in a newline pass through once more with an empty line, which adds
    // no width; start then lies past the end and the loop stops. For "ab\n" start goes 0, 3, 4.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f->font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    // No order of use is kept for widths, so a full table is emptied whole and fills again as
    // texts are measured.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), widest);
    return widest;
}

}  // namespace engine::sdl
