#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/painter.h"

namespace engine::sdl {

// Text drawn with SDL_ttf, kept as textures for the renderer it was made for. Text is rendered
// white and tinted when drawn, so fades and colour changes reuse one texture. Least recently used
// textures go once the cache holds too many or too many bytes; fonts are opened per whole pixel
// size, a few at a time.
class TextCache {
  public:
    static constexpr size_t kMaxTextures = 256;
    static constexpr size_t kMaxBytes = 32u << 20;
    static constexpr size_t kMaxFonts = 12;
    static constexpr int kMaxPixelSize = 512;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // From the texture's top to the middle of the capitals, so text sits centred on its
        // anchor the way a reader sees it.
        float middleFromTop = 0;
    };

    // Starts SDL_ttf and opens the font; null with *error when there is no usable font.
    static std::unique_ptr<TextCache> Create(SDL_Renderer* renderer, std::string* error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at `pixelSize` (clamped to 1..kMaxPixelSize); null for empty or unrenderable
    // text. The pointer is valid until the next Get.
    const Entry* Get(const std::string& text, int pixelSize, TextAlign align);
    // The text rendered white on transparent (ARGB8888), for a caller that keeps its own
    // texture; null for empty or unrenderable text. The caller frees it. *middleFromTop as in
    // Entry.
    SDL_Surface* Render(const std::string& text, int pixelSize, TextAlign align,
                        float* middleFromTop);
    // What tells one rendered text from another: text, pixel size and, for several lines,
    // the alignment.
    static std::string Key(const std::string& text, int pixelSize, TextAlign align);
    // Width in pixels of the widest line at `pixelSize`. Remembered, as labels that fit their
    // box ask every frame and shaping a line costs more than drawing it.
    int Width(const std::string& text, int pixelSize);

    size_t textureCount() const { return lru_.size(); }
    size_t bytes() const { return bytes_; }
    const std::string& fontPath() const { return fontPath_; }

  private:
    struct Font {
        int size = 0;
        TTF_Font* font = nullptr;
        int capHeight = 0;
        std::uint64_t lastUse = 0;
    };
    struct Node {
        std::string key;
        Entry entry;
        size_t bytes = 0;
    };

    TextCache(SDL_Renderer* renderer, std::string fontPath)
        : renderer_(renderer), fontPath_(std::move(fontPath)) {}
    Font* FontOf(int pixelSize);
    void Evict();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool ttfStarted_ = false;
    std::vector<Font> fonts_;
    std::uint64_t useClock_ = 0;
    std::list<Node> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Node>::iterator> index_;
    size_t bytes_ = 0;
    // Measured widths by text and size; dropped whole when full (texts that change every
    // frame, such as clocks, would otherwise grow it without end).
    static constexpr size_t kMaxWidths = 1024;
    std::unordered_map<std::string, int> widths_;
};

}  // namespace engine::sdl
