#include "platform/sdl/sdl_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/core/paint_list.h"
#include "platform/sdl/text_atlas.h"
#include "platform/sdl/text_cache.h"

namespace engine::sdl {

namespace {

// How far a polygon's edge may fall inside the true circle, in target pixels.
constexpr float kMaxChordError = 0.3f;
// As far for a circle so faint that its edge is a step of a few levels at most (the menu's
// large background blobs): a pixel off there cannot be seen.
constexpr float kFaintChordError = 1.0f;
constexpr unsigned char kFaintAlpha = 24;

SDL_Color ToSdl(Color c) {
    return {c.r, c.g, c.b, c.a};
}

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Blending into a clear texture leaves each pixel's colour multiplied by its coverage, so the
// image goes over the frame by adding its colour to what it lets through.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Divides each pixel's colour by its alpha (ARGB8888): what SDL's plain blending, which
// multiplies again, takes where it cannot blend pre-multiplied colours.
void Unpremultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& px : pixels) {
        std::uint32_t a = px >> 24;
        if (a == 255) continue;
        if (a == 0) {
            px = 0;
            continue;
        }
        auto un = [a](std::uint32_t c) {
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        px = a << 24 | un(px >> 16 & 255) << 16 | un(px >> 8 & 255) << 8 | un(px & 255);
    }
}

}  // namespace

// A kept picture: the texture it is drawn into, and the one shown when that cannot be shown
// itself.
struct SdlPainter::Kept {
    TexturePtr target;
    TexturePtr shown;  // null: `target` is shown, pre-multiplied
    int w = 0, h = 0;  // the textures' size
    SDL_Rect area{};   // what the picture covers of the screen's box, from its corner
    int viewW = 0, viewH = 0, screenWidth = 0, screenHeight = 0;
    PaintList picture;
    bool drawn = false;
    std::uint64_t frame = 0;  // last shown in
    std::vector<std::uint32_t> pixels;
};

std::unique_ptr<SdlPainter> SdlPainter::Create(SDL_Renderer* renderer, std::string* error,
                                               Batching batching) {
    auto text = TextCache::Create(renderer, error);
    if (!text) return nullptr;
    return std::unique_ptr<SdlPainter>(new SdlPainter(renderer, std::move(text), batching));
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::unique_ptr<TextCache> text, Batching batching)
    : renderer_(renderer), text_(std::move(text)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    batching_ = batching == Batching::On || (SDL_GetRendererInfo(renderer_, &info) == 0 &&
                                             !(info.flags & SDL_RENDERER_SOFTWARE));
    // Without an atlas, texts keep their own textures and shapes their own batches.
    if (batching_) atlas_ = TextAtlas::Create(renderer_, *text_);
    canKeep_ = SDL_RenderTargetSupported(renderer_);
    // OpenGL draws into a texture with y up, the other way round from the window; a
    // triangle's edge that runs through pixel centres then takes the other row of pixels.
    // Drawn upside down and shown flipped, a picture comes out the same as on the window.
    mirrorKept_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                  std::string_view(info.name).starts_with("opengl");
}

SdlPainter::~SdlPainter() = default;

void SdlPainter::EndFrame() {
    Flush();
}

void SdlPainter::Flush() {
    for (size_t i = 0; i < runs_.size(); ++i) {
        const Run& r = runs_[i];
        int end = i + 1 < runs_.size() ? runs_[i + 1].firstVertex : int(batchVertices_.size());
        SDL_RenderGeometry(renderer_, r.texture, batchVertices_.data() + r.firstVertex,
                           end - r.firstVertex, batchIndices_.data() + r.firstIndex, r.indexCount);
    }
    DropBatch();
}

void SdlPainter::DropBatch() {
    runs_.clear();
    batchVertices_.clear();
    batchIndices_.clear();
}

int SdlPainter::StartBatch(SDL_Texture* texture, int vertices, int indices) {
    // Vertices of a run are its own and follow each other, so each call gets only its own.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, int(batchVertices_.size()), int(batchIndices_.size()), 0});
    Run& r = runs_.back();
    r.indexCount += indices;
    batchVertices_.reserve(batchVertices_.size() + size_t(vertices));
    return int(batchVertices_.size()) - r.firstVertex;
}

void SdlPainter::BeginFrame(Color bars, Color screen) {
    Flush();
    ++frame_;
    std::erase_if(kept_, [&](const auto& k) { return k.second->frame + 1 < frame_; });
    if (atlas_) atlas_->BeginFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(renderer_);
    SDL_Rect box{view_.x, view_.y, view_.w, view_.h};
    SDL_SetRenderDrawColor(renderer_, screen.r, screen.g, screen.b, screen.a);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, &box);
}

int SdlPainter::Segments(float radius, float chordError) const {
    float r = radius * view_.scale();
    if (r <= chordError * 2) return 8;
    int n = int(std::ceil(std::numbers::pi_v<float> / std::acos(1.0f - chordError / r)));
    // The chord bound alone decides down to an octagon: a circle a few pixels across drawn
    // with more corners than that shows no difference, but costs vertices all the same.
    return std::clamp(n, 8, 256);
}

void SdlPainter::AddArc(std::vector<Vec2>& out, Vec2 center, float radius, float fromDeg,
                        float toDeg, int segments) const {
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(segments)) * kDeg2Rad;
        out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

void SdlPainter::AddVertex(Vec2 world) {
    Vec2 t = Target(world);
    vertices_.push_back(SDL_Vertex{{t.x, t.y}, {}, {0, 0}});
}

void SdlPainter::Submit(Color color) {
    SDL_Color c = ToSdl(color);
    for (auto& v : vertices_) v.color = c;
    if (batching_) {
        int base = StartBatch(nullptr, int(vertices_.size()), int(indices_.size()));
        batchVertices_.insert(batchVertices_.end(), vertices_.begin(), vertices_.end());
        for (int i : indices_) batchIndices_.push_back(base + i);
        return;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

void SdlPainter::FillFan(Vec2 hub, const std::vector<Vec2>& outline, Color color) {
    if (color.a == 0 || outline.size() < 2) return;
    vertices_.clear();
    indices_.clear();
    // Fanned from the first corner rather than the hub: the outline is convex, so the triangles
    // cover the same pixels (each edge's pixels go to one side), with two triangles and one
    // vertex fewer to set up.
    (void)hub;
    for (Vec2 p : outline) AddVertex(p);
    for (int i = 1; i + 1 < int(outline.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    Submit(color);
}

void SdlPainter::Rect(Vec2 center, Vec2 size, float degrees, Color color, float radius) {
    float hw = std::abs(size.x) * 0.5f, hh = std::abs(size.y) * 0.5f;
    if (color.a == 0 || hw <= 0 || hh <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    outline_.clear();
    if (radius <= 0) {
        outline_ = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    } else {
        int seg = std::max(2, Segments(radius, kMaxChordError) / 4);
        float ix = hw - radius, iy = hh - radius;
        AddArc(outline_, {ix, iy}, radius, 0, 90, seg);
        AddArc(outline_, {-ix, iy}, radius, 90, 180, seg);
        AddArc(outline_, {-ix, -iy}, radius, 180, 270, seg);
        AddArc(outline_, {ix, -iy}, radius, 270, 360, seg);
    }
    for (auto& p : outline_) p = center + Vec2::Rotate(p, degrees);
    if (batching_ && radius <= 0 && degrees == 0 &&
        CoversScreen(view_.ToTarget(center - Vec2{hw, hh}), view_.ToTarget(center + Vec2{hw, hh}),
                     color)) {
        // A backdrop: what is still batched lies under it, unseen.
        DropBatch();
    }
    FillFan(center, outline_, color);
}

bool SdlPainter::CoversScreen(Vec2 a, Vec2 b, Color color) const {
    if (color.a != 255) return false;
    return std::min(a.x, b.x) <= float(view_.x) && std::max(a.x, b.x) >= float(view_.x + view_.w) &&
           std::min(a.y, b.y) <= float(view_.y) && std::max(a.y, b.y) >= float(view_.y + view_.h);
}

void SdlPainter::Circle(Vec2 center, float radius, Color color) {
    if (radius <= 0) return;
    outline_.clear();
    int n = Segments(radius, color.a <= kFaintAlpha ? kFaintChordError : kMaxChordError);
    AddArc(outline_, center, radius, 0, 360.0f * float(n - 1) / float(n), n - 1);
    FillFan(center, outline_, color);
}

void SdlPainter::Ring(Vec2 center, float radius, float width, Color color) {
    float outer = radius + width * 0.5f, inner = std::max(0.0f, radius - width * 0.5f);
    if (color.a == 0 || width <= 0 || outer <= 0) return;
    if (inner <= 0) return Circle(center, outer, color);
    int n = Segments(outer, kMaxChordError);
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * float(i) / float(n);
        Vec2 dir{std::cos(a), std::sin(a)};
        for (float r : {outer, inner}) AddVertex(center + dir * r);
        int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
        indices_.insert(indices_.end(), {o0, o1, i0, i0, o1, i1});
    }
    Submit(color);
}

void SdlPainter::Polygon(const std::vector<Vec2>& points, Color color) {
    if (color.a == 0 || points.size() < 3) return;
    // Fanned from the first point, so star shapes around it fill as drawn.
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : points) AddVertex(p);
    for (int i = 1; i + 1 < int(points.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    Submit(color);
}

void SdlPainter::Line(Vec2 a, Vec2 b, float width, Color color) {
    float half = width * 0.5f;
    if (color.a == 0 || half <= 0) return;
    Vec2 d = b - a;
    if (d.Length() < 1e-4f) return Circle(a, half, color);
    float heading = std::atan2(d.y, d.x) * kRad2Deg;
    int seg = std::max(3, Segments(half, kMaxChordError) / 2);
    outline_.clear();
    AddArc(outline_, b, half, heading - 90, heading + 90, seg);
    AddArc(outline_, a, half, heading + 90, heading + 270, seg);
    FillFan((a + b) * 0.5f, outline_, color);
}

void SdlPainter::Text(const std::string& text, Vec2 anchor, float pixelHeight, Color color,
                      TextAlign align, float degrees) {
    float px = pixelHeight * view_.scale();
    if (text.empty() || color.a == 0 || px < 1.0f) return;
    int size = std::min(int(std::lround(px)), TextCache::kMaxPixelSize);
    // Drawn at the exact height asked for, so text that grows in a tween grows smoothly.
    float k = px / float(size);
    Vec2 at = view_.ToTarget(anchor);  // mirrored below, with the text's own corners
    if (atlas_ && BatchText(text, size, align, at, k, color, degrees)) return;
    const TextCache::Entry* e = text_->Get(text, size, align);
    if (!e) return;
    Flush();  // the shapes before it go under it
    float w = float(e->width) * k, h = float(e->height) * k;
    float x = align == TextAlign::Left ? at.x : align == TextAlign::Right ? at.x - w : at.x - w / 2;
    SDL_FRect dst{x, at.y - e->middleFromTop * k, w, h};
    SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e->texture, color.a);
    if (mirrored_) {
        // Upside down about the image's middle, and so turned the other way.
        SDL_FPoint pivot{at.x - dst.x, h - (at.y - dst.y)};
        dst.y = mirrorHeight_ - dst.y - h;
        SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, degrees, &pivot, SDL_FLIP_VERTICAL);
        return;
    }
    if (degrees == 0) {
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
        return;
    }
    // SDL turns clockwise on a y-down target; the world turns counter-clockwise, y up.
    SDL_FPoint pivot{at.x - dst.x, at.y - dst.y};
    SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, -degrees, &pivot, SDL_FLIP_NONE);
}

bool SdlPainter::BatchText(const std::string& text, int size, TextAlign align, Vec2 at, float k,
                           Color color, float degrees) {
    const TextAtlas::Entry* e = atlas_->Get(text, size, align, [this] { Flush(); });
    if (!e) return false;
    // The rectangle and turn that SDL_RenderCopyExF would draw, worked out the way it does.
    float w = float(e->width) * k, h = float(e->height) * k;
    float x = align == TextAlign::Left ? at.x : align == TextAlign::Right ? at.x - w : at.x - w / 2;
    float y = at.y - e->middleFromTop * k;
    const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const SDL_FRect& uv = e->uv;
    const float uvs[4][2] = {
        {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    // SDL turns clockwise on a y-down target; the world turns counter-clockwise, y up.
    float rad = -degrees * kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
    int base = StartBatch(atlas_->texture(), 4, 6);
    for (int i = 0; i < 4; ++i) {
        float px = corners[i][0], py = corners[i][1];
        if (degrees != 0) {
            float dx = px - at.x, dy = py - at.y;
            px = dx * c - dy * s + at.x;
            py = dx * s + dy * c + at.y;
        }
        if (mirrored_) py = mirrorHeight_ - py;
        batchVertices_.push_back(SDL_Vertex{{px, py}, ToSdl(color), {uvs[i][0], uvs[i][1]}});
    }
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return true;
}

void SdlPainter::DrawKept(const KeptPicture& kept, const PaintList& picture) {
    if (!canKeep_ || view_.w < 1 || view_.h < 1) return picture.Replay(*this);
    auto& slot = kept_[kept.id()];
    if (!slot) slot = std::make_unique<Kept>();
    Kept& k = *slot;
    k.frame = frame_;
    bool same = k.viewW == view_.w && k.viewH == view_.h && k.screenWidth == view_.screenWidth &&
                k.screenHeight == view_.screenHeight && k.picture == picture;
    if (!same) {
        // While it changes (a list dragged, a card popping in), it is drawn as it stands:
        // drawing it into the image as well would cost more every frame. Once it has held
        // still for a frame, it is kept.
        k.picture = picture;
        k.viewW = view_.w;
        k.viewH = view_.h;
        k.screenWidth = view_.screenWidth;
        k.screenHeight = view_.screenHeight;
        k.drawn = false;
        return picture.Replay(*this);
    }
    if (!k.drawn && !RedrawKept(k)) {
        kept_.erase(kept.id());
        return picture.Replay(*this);
    }
    if (k.area.w < 1 || k.area.h < 1) return;  // nothing of it on the screen
    SDL_Texture* image = k.shown ? k.shown.get() : k.target.get();
    const float x0 = float(view_.x + k.area.x), y0 = float(view_.y + k.area.y),
                x1 = x0 + float(k.area.w), y1 = y0 + float(k.area.h);
    if (!batching_) {
        SDL_Rect src{0, 0, k.area.w, k.area.h};
        SDL_FRect dst{x0, y0, float(k.area.w), float(k.area.h)};
        SDL_RenderCopyExF(renderer_, image, &src, &dst, 0, nullptr,
                          mirrorKept_ ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    int base = StartBatch(image, 4, 6);
    const SDL_Color white{255, 255, 255, 255};
    const float u = float(k.area.w) / float(k.w), v = float(k.area.h) / float(k.h);
    const float top = mirrorKept_ ? v : 0.0f, bottom = mirrorKept_ ? 0.0f : v;
    batchVertices_.insert(
        batchVertices_.end(),
        {SDL_Vertex{{x0, y0}, white, {0, top}}, SDL_Vertex{{x1, y0}, white, {u, top}},
         SDL_Vertex{{x1, y1}, white, {u, bottom}}, SDL_Vertex{{x0, y1}, white, {0, bottom}}});
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void SdlPainter::ForgetKept() {
    kept_.clear();
}

bool SdlPainter::RedrawKept(Kept& k) {
    // Only the part of the screen's box that the picture covers, in whole pixels.
    PaintList::Box b = k.picture.Bounds();
    Vec2 p = view_.ToTarget(b.min), q = view_.ToTarget(b.max);
    const int margin = 2;
    int x0 = std::max(0, int(std::floor(std::min(p.x, q.x))) - view_.x - margin);
    int y0 = std::max(0, int(std::floor(std::min(p.y, q.y))) - view_.y - margin);
    int x1 = std::min(view_.w, int(std::ceil(std::max(p.x, q.x))) - view_.x + margin);
    int y1 = std::min(view_.h, int(std::ceil(std::max(p.y, q.y))) - view_.y + margin);
    k.area = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // A texture that holds it is kept; one larger than the box (the window shrank) is not.
    const bool fresh =
        !k.target || k.w < k.area.w || k.h < k.area.h || k.w > view_.w || k.h > view_.h;
    ++keptRedraws_;
    if (k.area.w < 1 || k.area.h < 1) {
        k.drawn = true;
        return true;
    }
    if (fresh) {
        k.shown.reset();
        k.target.reset();
        // With room to spare, so that a picture that moves a little needs no new texture.
        const int w = std::min(view_.w, k.area.w + 32), h = std::min(view_.h, k.area.h + 32);
        k.target.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!k.target) return false;
        k.w = w;
        k.h = h;
        SDL_SetTextureScaleMode(k.target.get(), SDL_ScaleModeNearest);
        if (SDL_SetTextureBlendMode(k.target.get(), Premultiplied()) != 0) {
            // SDL's software renderer blends only in its own ways.
            k.shown.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, w, h));
            if (!k.shown) return false;
            SDL_SetTextureBlendMode(k.shown.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(k.shown.get(), SDL_ScaleModeNearest);
        }
    }
    k.drawn = false;
    Flush();  // what came before goes on the frame, under the picture
    if (SDL_SetRenderTarget(renderer_, k.target.get()) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Drawn as on the frame, only from the area's corner instead of the target's, so pixels
    // fall as they would there.
    const Letterbox frameView = view_;
    view_.x = -k.area.x;
    view_.y = -k.area.y;
    mirrored_ = mirrorKept_;
    mirrorHeight_ = float(k.area.h);
    k.picture.Replay(*this);
    Flush();
    mirrored_ = false;
    view_ = frameView;
    bool ok = true;
    if (k.shown) {
        SDL_Rect area{0, 0, k.area.w, k.area.h};
        k.pixels.resize(size_t(k.area.w) * size_t(k.area.h));
        ok = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, k.pixels.data(),
                                  k.area.w * 4) == 0;
        if (ok) {
            Unpremultiply(k.pixels);
            ok = SDL_UpdateTexture(k.shown.get(), &area, k.pixels.data(), k.area.w * 4) == 0;
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect box{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetClipRect(renderer_, &box);
    k.drawn = ok;
    return ok;
}

float SdlPainter::TextWidth(const std::string& text, float pixelHeight) {
    // Measured at the size it is drawn at, so what fits by this measure fits on screen.
    float scale = view_.scale() > 0 ? view_.scale() : 1.0f;
    float px = pixelHeight * scale;
    if (text.empty() || px <= 0) return 0;
    int size = std::clamp(int(std::lround(px)), 1, TextCache::kMaxPixelSize);
    return float(text_->Width(text, size)) * (px / float(size)) / scale;
}

}  // namespace engine::sdl
