#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/painter.h"

namespace engine::sdl {

class TextCache;

// Texts packed side by side into one texture, so a GPU renderer gets texts that follow each
// other as one batch of triangles: a texture of its own for each text meant a change of
// texture and a draw call per text, which cost more than drawing the text. Texts are rendered
// white as in the TextCache and tinted by the vertices' colour. When a text no longer fits, the
// places are reused from the start; a text larger than the whole atlas, or a frame whose texts do
// not fit even in an empty atlas, is left to the TextCache's own textures.
class TextAtlas {
  public:
    static constexpr int kMaxSize = 2048;
    // Transparent texels around each text, so filtering at its edge reads no neighbour.
    static constexpr int kPadding = 2;

    struct Entry {
        SDL_FRect uv;  // x, y, w, h in texture coordinates 0..1
        int width = 0, height = 0;
        float middleFromTop = 0;  // as TextCache::Entry
    };

    // Null when the renderer cannot make the texture.
    static std::unique_ptr<TextAtlas> Create(SDL_Renderer* renderer, TextCache& text,
                                             int size = kMaxSize);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Frames between two reuses at least, so a scene whose texts never fit keeps most of
    // them in the TextCache instead of rendering them all again every frame.
    static constexpr int kFramesBetweenReuses = 60;

    void BeginFrame() { ++frame_; }
    // The text's place, rendering it first if needed; null when it must be drawn some other
    // way. `beforeReuse` runs before places that earlier triangles may use are overwritten:
    // what is batched must be sent then.
    const Entry* Get(const std::string& text, int pixelSize, TextAlign align,
                     const std::function<void()>& beforeReuse);

    SDL_Texture* texture() const { return texture_; }
    int size() const { return size_; }
    size_t entryCount() const { return entries_.size(); }
    int reuses() const { return reuses_; }

  private:
    TextAtlas(SDL_Texture* texture, TextCache& text, int size);
    bool MayReuse() const;
    // Starts filling the places again from the first.
    void Reuse();

    SDL_Texture* texture_;
    TextCache& text_;
    int size_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> tooLarge_;
    // Shelves: texts fill a row left to right; a row is as tall as its tallest text.
    int rowY_ = 0, rowX_ = 0, rowHeight_ = 0;
    std::uint64_t frame_ = kFramesBetweenReuses, reusedAt_ = 0;
    int reuses_ = 0;
    bool full_ = false;
};

}  // namespace engine::sdl
