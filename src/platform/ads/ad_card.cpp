#include "platform/ads/ad_card.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/painter.h"

namespace engine::ads {

namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kInk{34, 28, 48, 255};
constexpr Color kGrey{110, 110, 128, 255};
constexpr Color kBadge{255, 204, 0, 255};
constexpr Color kStar{255, 176, 0, 255};

// A made-up product per network, so the two are told apart at a glance.
struct Brand {
    const char* name;
    const char* tagline;
    const char* action;
    Color primary;    // the background
    Color secondary;  // stripes and accents
    Color button;     // the call to action
};

const Brand& BrandOf(Network n) {
    static const Brand first{"FIZZ POP",          "Sparkling lemon soda", "GET IT NOW",
                             {255, 72, 140, 255}, {255, 214, 64, 255},    {36, 190, 110, 255}};
    static const Brand second{"MEGA MUNCH",        "Burgers with extra cheese", "ORDER NOW",
                              {24, 170, 200, 255}, {255, 150, 40, 255},         {232, 64, 52, 255}};
    return n == Network::First ? first : second;
}

// Draws in a frame given by a centre and a unit: design coordinates times the unit are pixels.
struct Pen {
    Painter& p;
    Vec2 c;
    float u;
    Vec2 At(float x, float y) const { return c + Vec2{x, y} * u; }
    void Rect(float x, float y, float w, float h, Color col, float r = 0) const {
        p.Rect(At(x, y), Vec2{w, h} * u, 0, col, r * u);
    }
    void Circle(float x, float y, float r, Color col) const { p.Circle(At(x, y), r * u, col); }
    void Text(const std::string& s, float x, float y, float h, Color col,
              TextAlign a = TextAlign::Center) const {
        p.Text(s, At(x, y), h * u, col, a);
    }
    // Text no wider than `maxWidth`: shrunk to fit when it would overflow.
    void Fit(const std::string& s, float x, float y, float h, float maxWidth, Color col,
             TextAlign a = TextAlign::Center) const {
        float px = h * u;
        float w = p.TextWidth(s, px);
        if (w > maxWidth * u && w > 0) px *= maxWidth * u / w;
        p.Text(s, At(x, y), px, col, a);
    }
};

void Star(const Pen& pen, float x, float y, float r, Color col) {
    std::vector<Vec2> pts{pen.At(x, y)};
    for (int i = 0; i <= 10; ++i) {
        float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        float rr = (i % 2 == 0 ? r : r * 0.45f) * pen.u;
        pts.push_back(pen.At(x, y) + Vec2{std::cos(a), std::sin(a)} * rr);
    }
    pen.p.Polygon(pts, col);
}

// A soda can with a lemon on it and bubbles rising, in a box of height 1 around (0, 0).
void Can(const Pen& pen, const Brand& b, float t) {
    for (int i = 0; i < 8; ++i) {
        float speed = 0.22f + 0.07f * static_cast<float>(i % 3);
        float y = std::fmod(t * speed + 0.17f * static_cast<float>(i), 1.3f) - 0.65f;
        float x = -0.42f + 0.12f * static_cast<float>(i);
        pen.Circle(x, y, 0.025f + 0.01f * static_cast<float>(i % 3), kWhite.WithAlpha(170));
    }
    pen.Rect(0, 0, 0.5f, 0.92f, b.primary, 0.07f);
    pen.Rect(0, 0.47f, 0.44f, 0.06f, {200, 204, 214, 255}, 0.03f);
    pen.Rect(0, -0.47f, 0.44f, 0.06f, {200, 204, 214, 255}, 0.03f);
    pen.Rect(0, -0.14f, 0.5f, 0.2f, kWhite);
    pen.Text("FIZZ", 0, -0.14f, 0.13f, b.primary);
    pen.Circle(0, 0.18f, 0.13f, b.secondary);
    pen.Circle(0.0f, 0.18f, 0.08f, {255, 238, 150, 255});
    pen.Rect(0.04f, 0.33f, 0.1f, 0.04f, {60, 170, 70, 255}, 0.02f);
}

// A burger with sesame seeds and a sparkle, in a box of height 1 around (0, 0).
void Burger(const Pen& pen, const Brand& b, float t) {
    constexpr Color bun{236, 160, 64, 255}, patty{110, 62, 36, 255}, lettuce{96, 196, 72, 255},
        cheese{255, 210, 60, 255};
    pen.Rect(0, -0.3f, 0.9f, 0.2f, bun, 0.09f);
    pen.Rect(0, -0.14f, 0.94f, 0.18f, patty, 0.09f);
    pen.p.Polygon({pen.At(-0.46f, -0.02f), pen.At(0.46f, -0.02f), pen.At(0.2f, -0.16f),
                   pen.At(-0.1f, -0.05f)},
                  cheese);
    pen.Rect(0, 0.02f, 0.98f, 0.07f, lettuce, 0.035f);
    pen.Rect(0, 0.2f, 0.92f, 0.34f, bun, 0.17f);
    for (int i = 0; i < 6; ++i)
        pen.Circle(-0.3f + 0.12f * static_cast<float>(i), 0.24f + 0.05f * static_cast<float>(i % 2),
                   0.022f, {255, 244, 214, 255});
    float twinkle = 0.5f + 0.5f * std::sin(t * 5.0f);
    Star(pen, 0.5f, 0.42f, 0.06f + 0.04f * twinkle, kWhite.WithAlpha(230));
    Star(pen, -0.52f, 0.3f, 0.04f + 0.03f * (1 - twinkle), b.secondary);
}

void Product(const Pen& pen, Network n, float t) {
    if (n == Network::First)
        Can(pen, BrandOf(n), t);
    else
        Burger(pen, BrandOf(n), t);
}

void Badge(const Pen& pen, float x, float y, float h, const std::string& text) {
    float w = h * (0.5f + 0.55f * static_cast<float>(text.size()));
    pen.Rect(x + w * 0.5f, y, w, h, kBadge, h * 0.25f);
    pen.Text(text, x + w * 0.5f, y, h * 0.62f, kInk);
}

void Rating(const Pen& pen, float x, float y, float r) {
    for (int i = 0; i < 5; ++i) Star(pen, x + static_cast<float>(i - 2) * r * 2.3f, y, r, kStar);
    pen.Text("4.9", x + r * 7.4f, y, r * 1.6f, kGrey, TextAlign::Left);
}

// Full screen, in reference units (1080 x 1920 fits inside) around the screen's centre; the
// half sizes are the whole screen's, `safeTopLeft` is the safe area's top-left corner.
void FullScreen(const Pen& pen, Network n, float progress, float t, float halfWidth,
                float halfHeight, Vec2 safeTopLeft) {
    const Brand& b = BrandOf(n);
    pen.Rect(0, 0, halfWidth * 2, halfHeight * 2, b.primary);
    // Broad diagonal stripes moving slowly, as adverts like to.
    float shift = std::fmod(t * 40.0f, 320.0f);
    float rise = halfHeight * 2 * 1200 / 1920;
    for (float x = -halfWidth - rise - 400; x < halfWidth + 320; x += 320) {
        float a = x + shift;
        pen.p.Polygon({pen.At(a, -halfHeight), pen.At(a + 140, -halfHeight),
                       pen.At(a + 140 + rise, halfHeight), pen.At(a + rise, halfHeight)},
                      b.secondary.WithAlpha(70));
    }
    // In the top-left corner, level with the close button in the other one, whatever the shape.
    Badge(pen, safeTopLeft.x + 40, safeTopLeft.y - 80, 70, "SAMPLE AD");
    pen.Rect(0, -20, 900, 1340, kWhite, 70);
    pen.Circle(0, 330, 330, b.secondary.WithAlpha(90));
    Product(Pen{pen.p, pen.At(0, 330), pen.u * 560}, n, t);
    pen.Fit(b.name, 0, -110, 130, 820, b.primary);
    pen.Fit(b.tagline, 0, -215, 56, 820, kGrey);
    Rating(pen, -40, -310, 26);
    pen.Rect(0, -470, 620, 150, b.button, 75);
    pen.Text(b.action, 0, -470, 64, kWhite);
    pen.Text("A sample advert of a simulated ad network", 0, -620, 32, kGrey);
    if (progress >= 0) {
        pen.Rect(0, -860, 900, 22, kWhite.WithAlpha(120), 11);
        float w = 900 * std::min(1.0f, progress);
        if (w > 1) pen.Rect(-450 + w * 0.5f, -860, w, 22, kWhite, 11);
    }
}

// A strip of design height 100 and the given design width.
// A banner's parts: the card, or the product that moves on it (clear of everything after it
// on the card).
enum class Part { Card, Product };

void Strip(const Pen& pen, Network n, float t, float halfWidth, Part part) {
    const Brand& b = BrandOf(n);
    float x = -halfWidth;
    if (part == Part::Product) return Product(Pen{pen.p, pen.At(x + 80, -4), pen.u * 66}, n, t);
    pen.Rect(0, 0, halfWidth * 2, 100, b.primary);
    pen.Rect(0, -48, halfWidth * 2, 4, b.secondary);
    Badge(pen, x + 6, 34, 24, "Ad");
    pen.Circle(x + 80, -4, 40, kWhite);
    float room = halfWidth * 2 - 140 - 230;  // between the picture and the button
    pen.Fit(b.name, x + 140, 16, 40, room, kWhite, TextAlign::Left);
    pen.Fit(b.tagline, x + 140, -24, 26, room, kWhite.WithAlpha(230), TextAlign::Left);
    pen.Rect(halfWidth - 110, 0, 180, 64, b.button, 32);
    pen.Text("OPEN", halfWidth - 110, 0, 30, kWhite);
}

// A medium rectangle of design size 600 x 500.
void Rectangle(const Pen& pen, Network n, float t, Part part) {
    const Brand& b = BrandOf(n);
    if (part == Part::Product) return Product(Pen{pen.p, pen.At(0, 90), pen.u * 220}, n, t);
    pen.Rect(0, 0, 600, 500, b.primary, 20);
    pen.Rect(0, -10, 560, 440, kWhite, 18);
    Badge(pen, -290, 232, 26, "SAMPLE AD");
    pen.Fit(b.name, 0, -65, 60, 520, b.primary);
    pen.Fit(b.tagline, 0, -115, 30, 520, kGrey);
    pen.Rect(0, -180, 300, 70, b.button, 35);
    pen.Text(b.action, 0, -180, 32, kWhite);
}

}  // namespace

void AdCard::Draw(Painter& p) {
    DrawPart(p, false);
}

void AdCard::DrawMoving(Painter& p) {
    DrawPart(p, true);
}

void AdCard::DrawPart(Painter& p, bool moving) {
    // A full-screen advert's stripes move under everything: it is drawn whole.
    if (moving && layout == Layout::FullScreen) return;
    const Part part = moving ? Part::Product : Part::Card;
    Object& o = object();
    Vec2 size = o.WorldSize();
    if (size.x <= 1 || size.y <= 1) return;
    Vec2 c = o.position().xy();
    float t = static_cast<float>(Engine::Get().appTime());
    switch (layout) {
        case Layout::FullScreen: {
            float u = std::min(size.x / 1080.0f, size.y / 1920.0f);
            // The safe area in pen units around this screen-covering object's centre.
            const Engine& e = Engine::Get();
            const CanvasArea area = e.canvasArea();
            const float k = e.canvasScale() / u;
            const Vec2 corner{(-area.safeSize.x * 0.5f - area.screenCentre.x) * k,
                              (area.safeSize.y * 0.5f - area.screenCentre.y) * k};
            FullScreen(Pen{p, c, u}, network, progress, t, size.x * 0.5f / u, size.y * 0.5f / u,
                       corner);
            break;
        }
        case Layout::Strip: {
            float u = size.y / 100.0f;
            Strip(Pen{p, c, u}, network, t, size.x * 0.5f / u, part);
            break;
        }
        case Layout::Rectangle:
            Rectangle(Pen{p, c, std::min(size.x / 600.0f, size.y / 500.0f)}, network, t, part);
            break;
    }
}

}  // namespace engine::ads
