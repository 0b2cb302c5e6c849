#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/painter.h"
#include "platform/sdl/letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::sdl {

class TextAtlas;
class TextCache;

// The Painter on an SDL_Renderer (a window's or a software one on a surface). Shapes are
// triangle fans through SDL_RenderGeometry, fine enough that edges look smooth at any size;
// text goes through SDL_ttf at the target's real pixel size, so it stays crisp when the screen
// is shown scaled. On a renderer with a GPU behind it, shapes that follow each other go out as
// one batch of triangles, and so do texts that follow each other, from one texture (a
// TextAtlas); that draws the same pixels as one call each since triangles blend in order.
// Shapes stay untextured, as sampling a texture for every pixel of every shape costs a
// software OpenGL's rasterizer half as much again. The software renderer gets one call per
// shape, as it picks out rectangles from each call's own triangles, and a texture per text.
class SdlPainter : public Painter {
  public:
    enum class Batching {
        Auto,  // on renderers with a GPU behind them
        On,
    };
    // Null with *error when the font cannot be found or opened.
    static std::unique_ptr<SdlPainter> Create(SDL_Renderer* renderer, std::string* error,
                                              Batching batching = Batching::Auto);
    ~SdlPainter() override;

    // Where the screen goes on the render target.
    void SetView(const Letterbox& view) { view_ = view; }
    const Letterbox& view() const { return view_; }
    // Clears the target to `bars`, the screen's box to `screen`, and keeps drawing inside it.
    void BeginFrame(Color bars, Color screen);
    // Sends what is still batched; call before reading pixels or presenting.
    void EndFrame();

    void Rect(Vec2 center, Vec2 size, float degrees, Color color, float radius = 0) override;
    void Circle(Vec2 center, float radius, Color color) override;
    // A band `width` wide centred on the circle of `radius`, as a pen stroke would draw it.
    void Ring(Vec2 center, float radius, float width, Color color) override;
    void Polygon(const std::vector<Vec2>& points, Color color) override;
    // A band with round ends, so lines drawn end to end join without gaps.
    void Line(Vec2 a, Vec2 b, float width, Color color) override;
    void Text(const std::string& text, Vec2 anchor, float pixelHeight, Color color,
              TextAlign align = TextAlign::Center, float degrees = 0) override;
    float TextWidth(const std::string& text, float pixelHeight) override;
    // Keeps the picture as an image of the part of the screen's box that it covers, drawn
    // again only when the picture or the box's size changes (and as it stands while it
    // changes from frame to frame); an image not shown in a frame is let go at the next one. Where
    // the renderer cannot draw into a texture, the picture is drawn as it stands.
    void DrawKept(const KeptPicture& kept, const PaintList& picture) override;
    // Lets every kept image go, to be drawn again: the renderer lost what its target
    // textures held (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET).
    void ForgetKept();
    // How many times kept pictures were drawn into their images so far.
    long keptRedraws() const { return keptRedraws_; }

    TextCache& textCache() { return *text_; }
    // Null when texts are not batched.
    const TextAtlas* textAtlas() const { return atlas_.get(); }

  private:
    SdlPainter(SDL_Renderer* renderer, std::unique_ptr<TextCache> text, Batching batching);
    // Segments for a full circle of `radius` world pixels, so that no chord falls more than
    // `chordError` target pixels inside it; at least eight.
    int Segments(float radius, float chordError) const;
    // Fills the convex outline (world pixels) as a fan around `hub`.
    void FillFan(Vec2 hub, const std::vector<Vec2>& outline, Color color);
    void AddArc(std::vector<Vec2>& out, Vec2 center, float radius, float fromDeg, float toDeg,
                int segments) const;
    // World pixels to target pixels, upside down while a kept picture is drawn mirrored.
    Vec2 Target(Vec2 world) const {
        Vec2 t = view_.ToTarget(world);
        if (mirrored_) t.y = mirrorHeight_ - t.y;
        return t;
    }
    // Appends a vertex at `world` (world pixels) to the shape being built.
    void AddVertex(Vec2 world);
    void Submit(Color color);
    // Sends what is batched, in order.
    void Flush();
    // Forgets what is batched.
    void DropBatch();
    // Makes room in the batch for a shape (no texture), a text (the atlas) or a kept picture;
    // what its indices count from.
    int StartBatch(SDL_Texture* texture, int vertices, int indices);
    // True when the rectangle (target pixels) is opaque and covers the whole screen, so that
    // nothing batched before it can show.
    bool CoversScreen(Vec2 min, Vec2 max, Color color) const;
    // Batches the text's place in the atlas as a quad; false when it is not in the atlas.
    bool BatchText(const std::string& text, int size, TextAlign align, Vec2 at, float k,
                   Color color, float degrees);
    struct Kept;
    // Draws the kept picture into its image; false when the renderer cannot.
    bool RedrawKept(Kept& k);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<TextAtlas> atlas_;
    Letterbox view_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> outline_;
    bool batching_ = false;
    // The frame so far, sent at its end (or before a text that is not in the atlas): a run
    // of shapes, a run of texts, a kept picture and so on, one call each. Kept until then, so that
    // a backdrop over the whole screen can drop everything under it.
    struct Run {
        SDL_Texture* texture;
        int firstVertex, firstIndex, indexCount;
    };
    std::vector<Run> runs_;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Kept>> kept_;  // by KeptPicture::id
    bool canKeep_ = false;     // the renderer draws into textures
    bool mirrorKept_ = false;  // kept pictures are drawn upside down and shown flipped
    bool mirrored_ = false;    // drawing one so now
    float mirrorHeight_ = 0;   // of the area it is drawn into
    std::uint64_t frame_ = 0;
    long keptRedraws_ = 0;
};

}  // namespace engine::sdl
