/*
 * Draws the menu pictures of the eight mini-games from plain shapes. GamePicture makes a sprite
 * for a game out of two functions, one for what stays still and one for what moves, and both draw
 * through a Pic, which turns relative places and sizes into those of the target rectangle.
 * Movement is worked out afresh from the time the rectangle carries, so nothing is stored between
 * frames. Places used by both halves of a picture have to agree, or moving pieces come away from
 * the still ones they belong to.
 */
#include "menu/game_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "util/ui_kit.h"

namespace Scuffleton {

using engine::Color;
using engine::Painter;
using engine::SpriteRect;
using engine::Vec2;
using Kit::Darker;

namespace {

constexpr Color kInk{34, 34, 46, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Where a picture draws: relative places (-1..1 across each half of the rectangle) and sizes in
// units of the shorter half side, so figures keep their shape on any aspect.
struct Pic {
    // Both references are borrowed, so a Pic must not outlive the draw call it was made in.
    Painter& p;
    const SpriteRect& r;
    Vec2 half;
    float u;

    // `u` is computed from `half`, so `half` must stay declared before it. A 696 by 476 rectangle
    // gives half = (348, 238) and u = 238.
    Pic(Painter& painter, const SpriteRect& rect)
        : p(painter), r(rect), half(rect.size * 0.5f), u(std::min(half.x, half.y)) {}

    // Stretches with the rectangle: At(0.5, -0.5) in a 696 by 476 one lies 174 across and 119 down
    // from the centre, before the rectangle's turn is applied.
    Vec2 At(float x, float y) const {
        return r.center + Vec2::Rotate({x * half.x, y * half.y}, r.degrees);
    }
    // Uses `u` for both directions, so an offset keeps its shape on any aspect. `base` is a
    // finished place from At or Off; passing a relative one would mix the two scales.
    Vec2 Off(Vec2 base, float dx, float dy) const {
        return base + Vec2::Rotate({dx * u, dy * u}, r.degrees);
    }
    float S(float v) const { return v * u; }
    float time() const { return r.time; }
    // The image's tint applies to everything drawn (fades and dimming).
    Color C(Color c) const { return Kit::Tinted(c, r.tint); }

    // `c` is a finished place, while the sizes are in `u`. `deg` comes on top of the rectangle's
    // own turn, so callers leave that turn out.
    void Rect(Vec2 c, float w, float h, Color col, float radius = 0, float deg = 0) const {
        p.Rect(c, {S(w), S(h)}, r.degrees + deg, C(col), S(radius));
    }
    void Circle(Vec2 c, float rad, Color col) const { p.Circle(c, S(rad), C(col)); }
    void Ring(Vec2 c, float rad, float width, Color col) const {
        p.Ring(c, S(rad), S(width), C(col));
    }
    void Line(Vec2 a, Vec2 b, float width, Color col) const { p.Line(a, b, S(width), C(col)); }
    void Poly(std::vector<Vec2> pts, Color col) const { p.Polygon(pts, C(col)); }
    // An arc as a chain of short lines.
    void Arc(Vec2 c, float rad, float fromDeg, float toDeg, float width, Color col) const {
        const int n = 14;
        Vec2 prev;
        for (int i = 0; i <= n; ++i) {
            // 14 pieces need 15 points, and the first of them only sets `prev`. An arc from -70 to
            // 70 degrees is cut into steps of 10. The angle goes through Off, which adds the
            // rectangle's turn.
            float a = (fromDeg + (toDeg - fromDeg) * i / n) * engine::kDeg2Rad;
            Vec2 q = Off(c, rad * std::cos(a), rad * std::sin(a));
            if (i > 0) Line(prev, q, width, col);
            prev = q;
        }
    }

    // The arena: a rounded field with a soft inner edge.
    void Field(Color base) const {
        // The darker sheet has the full size and the lighter one is 0.08 smaller in all, so a rim
        // of 0.04 shows on each side.
        p.Rect(r.center, r.size, r.degrees, C(Darker(base, 0.72f)), S(0.16f));
        p.Rect(r.center, r.size - Vec2{S(0.08f), S(0.08f)}, r.degrees, C(base), S(0.13f));
    }

    // One of the players' characters: a round body with eyes looking along `facing` degrees.
    void Buddy(Vec2 c, float rad, Color col, float facing) const {
        // Drawn from back to front: shadow, dark body, then a lighter one at 0.88 of the radius,
        // which leaves the dark one visible as an outline.
        Circle(Off(c, rad * 0.1f, -rad * 0.14f), rad * 1.04f, {0, 0, 0, 60});
        Circle(c, rad, Darker(col, 0.68f));
        Circle(c, rad * 0.88f, col);
        Circle(Off(c, -rad * 0.32f, rad * 0.32f), rad * 0.24f, {255, 255, 255, 70});
        // Unit vectors along and across the gaze. They leave out the rectangle's turn because Off
        // adds it, and adding it here too would turn the eyes twice.
        Vec2 dir = Vec2::Rotate({1, 0}, facing);
        Vec2 side = Vec2::Rotate({0, 1}, facing);
        for (float s : {-1.0f, 1.0f}) {
            // Each eye sits 0.4 of the radius forward and 0.3 to its side, then 0.12 up whatever
            // the facing. With radius 0.25 and facing 0 the eyes land at x 0.1 and y -0.045 and
            // 0.105.
            Vec2 e = Off(c, dir.x * rad * 0.4f + side.x * rad * 0.3f * s,
                         dir.y * rad * 0.4f + side.y * rad * 0.3f * s + rad * 0.12f);
            Circle(e, rad * 0.22f, kWhite);
            Circle(Off(e, dir.x * rad * 0.08f, dir.y * rad * 0.08f), rad * 0.11f, kInk);
        }
    }

    // Speed lines trailing behind something moving along `dirDeg`.
    void Speed(Vec2 c, float rad, float dirDeg, Color col = {255, 255, 255, 150}) const {
        Vec2 back = Vec2::Rotate({-1, 0}, dirDeg);
        Vec2 side = Vec2::Rotate({0, 1}, dirDeg);
        for (int i = -1; i <= 1; ++i) {
            // The middle line is 1.2 radii long and the outer two 0.9. All start 1.25 radii behind
            // the centre line's place, clear of a body of that radius.
            float len = rad * (1.2f - 0.3f * std::abs(i));
            Vec2 a = Off(c, back.x * rad * 1.25f + side.x * rad * 0.5f * i,
                         back.y * rad * 1.25f + side.y * rad * 0.5f * i);
            Vec2 b = Off(a, back.x * len, back.y * len);
            Line(a, b, rad * 0.13f, col);
        }
    }

    // A pointed exclamation badge: the warning before danger.
    void Alert(Vec2 c, float rad) const {
        // Swells the disc between 0.92 and 1.08 of its radius; the mark inside keeps its size.
        float pulse = 1.0f + 0.08f * std::sin(time() * 6.0f);
        Circle(c, rad * pulse, {255, 214, 64, 255});
        Rect(Off(c, 0, rad * 0.18f), rad * 0.26f, rad * 0.9f, kInk, rad * 0.12f);
        Circle(Off(c, 0, -rad * 0.52f), rad * 0.15f, kInk);
    }
};

const Color* Seats() {
    // Indexed from 0, unlike seat numbers in the match; the pictures use entries 0 to 3.
    return Kit::Palette::kSeat;
}

// Each picture is drawn in two parts: what stays still (the arena, what stands in it), then
// what moves, over it. A still part drawn later than a moving one in a picture's own order never
// overlaps it.

// 1: the guard chases the characters.
void GuardStill(Pic& g) {
    g.Field({86, 170, 110, 255});
    // Rect wants its sizes in `u`, so 2 * half.y / u is the full height in that unit. Taking off
    // 0.2 leaves 0.1 free at each end: on a wide rectangle, where half.y equals u, the stripes are
    // 1.8 tall.
    for (int i = -2; i <= 2; ++i)
        g.Rect(g.At(i * 0.42f, 0), 0.5f, 2.0f * g.half.y / g.u - 0.2f, {255, 255, 255, 18});
}

void GuardMoving(Pic& g) {
    float bob = std::sin(g.time() * 8.0f) * 0.04f;
    // The bob is put into `guard` once, and all the parts below hang from it, so they move as one.
    Vec2 guard = g.Off(g.At(0.5f, -0.05f), 0, bob);
    g.Circle(g.Off(guard, 0.08f, -0.12f), 0.6f, {0, 0, 0, 60});
    g.Circle(guard, 0.58f, {28, 44, 96, 255});
    g.Circle(guard, 0.52f, {52, 78, 160, 255});
    g.Circle(g.Off(guard, 0.22f, -0.3f), 0.1f, {255, 214, 64, 255});  // badge
    g.Circle(g.Off(guard, 0.22f, -0.3f), 0.05f, {220, 160, 30, 255});
    // Cap and visor.
    g.Rect(g.Off(guard, 0, 0.5f), 0.84f, 0.3f, {24, 34, 74, 255}, 0.12f);
    g.Rect(g.Off(guard, -0.24f, 0.36f), 0.62f, 0.1f, {16, 22, 52, 255}, 0.05f);
    for (float s : {-1.0f, 1.0f}) {
        // The eyes lie at -0.36 and 0.04, off centre to the left, where the runners are.
        Vec2 e = g.Off(guard, -0.16f + 0.2f * s, 0.08f);
        g.Circle(e, 0.12f, kWhite);
        g.Circle(g.Off(e, -0.05f, 0), 0.06f, kInk);
        // Frowning: the brows dip towards the middle of the face.
        g.Line(g.Off(e, -0.12f, 0.14f - 0.05f * s), g.Off(e, 0.12f, 0.14f + 0.05f * s), 0.05f,
               kInk);
    }
    g.Alert(g.Off(guard, 0.45f, 0.62f), 0.18f);
    struct Runner {
        float x, y, r;
        int seat;
    };
    const Runner runners[] = {
        {-0.12f, 0.42f, 0.26f, 0}, {-0.42f, -0.38f, 0.26f, 1}, {-0.74f, 0.18f, 0.26f, 2}};
    for (const auto& rn : runners) {
        // The absolute value turns the wave into hops that never dip below the starting height.
        // Adding rn.x * 5 puts the runners out of step with one another.
        float hop = std::abs(std::sin(g.time() * 9.0f + rn.x * 5)) * 0.05f;
        Vec2 c = g.Off(g.At(rn.x, rn.y), 0, hop);
        g.Speed(c, rn.r, 180);
        g.Buddy(c, rn.r, Seats()[rn.seat], 180);
    }
}

void Rock(const Pic& g, Vec2 c, float rad, float spin) {
    g.Circle(g.Off(c, rad * 0.1f, -rad * 0.3f), rad * 1.02f, {0, 0, 0, 70});
    g.Circle(c, rad, {92, 88, 96, 255});
    g.Circle(c, rad * 0.86f, {140, 134, 140, 255});
    g.Circle(g.Off(c, -rad * 0.3f, rad * 0.3f), rad * 0.3f, {176, 170, 176, 255});
    // Only these cracks turn with `spin`; shadow and highlight stay put, so the light seems to
    // come from one side. Each crack runs out to 0.35 of the radius, then bends by 25 degrees on
    // its way to 0.7.
    for (int i = 0; i < 3; ++i) {
        float a = spin + i * 120.0f;
        Vec2 d = Vec2::Rotate({1, 0}, a);
        Vec2 d2 = Vec2::Rotate({1, 0}, a + 25);
        Vec2 m = g.Off(c, d.x * rad * 0.35f, d.y * rad * 0.35f);
        g.Line(g.Off(c, d.x * rad * 0.05f, d.y * rad * 0.05f), m, rad * 0.07f, {80, 76, 84, 255});
        g.Line(m, g.Off(c, d2.x * rad * 0.7f, d2.y * rad * 0.7f), rad * 0.07f, {80, 76, 84, 255});
    }
}

// 2: rocks roll across the arena.
void RocksStill(Pic& g) {
    g.Field({214, 176, 112, 255});
    // The bands span the full width less 0.15 at each end.
    for (float y : {-0.45f, 0.45f})
        g.Rect(g.At(0, y), 2.0f * g.half.x / g.u - 0.3f, 0.34f, {170, 132, 80, 90}, 0.17f);
    g.Buddy(g.At(0.62f, -0.28f), 0.26f, Seats()[0], 200);
    g.Buddy(g.At(-0.66f, 0.4f), 0.26f, Seats()[3], -20);
}

void RocksMoving(Pic& g) {
    // The rocks stay where they are; turning cracks and speed lines alone suggest the rolling. The
    // small rock turns 1.3 times as fast, close to the ratio of the radii, 0.46 / 0.34 = 1.35, so
    // both seem to roll at about the same speed.
    float spin = -g.time() * 220.0f;
    Vec2 big = g.At(-0.22f, -0.3f), small = g.At(0.3f, 0.42f);
    g.Speed(big, 0.46f, 0, {255, 240, 210, 170});
    g.Speed(small, 0.34f, 0, {255, 240, 210, 170});
    for (int i = 0; i < 3; ++i)
        g.Circle(g.Off(big, -0.55f - i * 0.18f, -0.32f + i * 0.05f), 0.1f - i * 0.02f,
                 {240, 220, 180, 180});
    Rock(g, big, 0.46f, spin);
    Rock(g, small, 0.34f, spin * 1.3f);
    // Hangs over the character that RocksStill puts at (0.62, -0.28), so the two places must
    // change together.
    g.Alert(g.Off(g.At(0.62f, -0.28f), 0.22f, 0.34f), 0.14f);
}

// `k` scales the whole figure. `lean` tilts the body, belly and flippers about their own centres
// without moving them, and the face and feet stay level, so it suits small angles such as the 6
// and -8 used here.
void Penguin(const Pic& g, Vec2 c, float k, float lean) {
    g.Rect(g.Off(c, 0.05f * k, -0.44f * k), 0.7f * k, 0.16f * k, {0, 0, 0, 45}, 0.08f * k);
    g.Rect(c, 0.62f * k, 0.86f * k, {30, 34, 48, 255}, 0.3f * k, lean);
    g.Rect(g.Off(c, 0.04f * k, -0.06f * k), 0.42f * k, 0.62f * k, {245, 245, 250, 255}, 0.2f * k,
           lean);
    for (float s : {-1.0f, 1.0f})
        g.Rect(g.Off(c, 0.34f * k * s, -0.02f * k), 0.14f * k, 0.46f * k, {30, 34, 48, 255},
               0.07f * k, lean + 18 * s);
    Vec2 head = g.Off(c, 0.02f * k, 0.22f * k);
    for (float s : {-1.0f, 1.0f}) {
        g.Circle(g.Off(head, 0.11f * k * s, 0.06f * k), 0.07f * k, kWhite);
        // Both pupils are shifted by the same 0.02 to the left, so the penguin looks that way
        // rather than cross-eyed.
        g.Circle(g.Off(head, 0.11f * k * s - 0.02f * k, 0.06f * k), 0.035f * k, kInk);
    }
    g.Poly({g.Off(head, -0.09f * k, -0.04f * k), g.Off(head, 0.09f * k, -0.04f * k),
            g.Off(head, 0, -0.18f * k)},
           {255, 150, 40, 255});
    for (float s : {-1.0f, 1.0f})
        g.Rect(g.Off(c, 0.14f * k * s, -0.44f * k), 0.2f * k, 0.08f * k, {255, 150, 40, 255},
               0.04f * k);
}

// 3: penguins shove the characters off the ice.
void PenguinsStill(Pic& g) {
    g.Field({54, 122, 204, 255});
    float w = 2.0f * g.half.x / g.u, h = 2.0f * g.half.y / g.u;
    g.Rect(g.r.center, w * 0.78f, h * 0.7f, {168, 212, 238, 255}, 0.3f);
    // Slightly smaller and raised by 0.03, so the sheet beneath shows mostly along the bottom.
    // With h = 2 the rim is 0.07 below and 0.01 above.
    g.Rect(g.Off(g.r.center, 0, 0.03f), w * 0.76f, h * 0.66f, {232, 246, 252, 255}, 0.28f);
    g.Line(g.At(-0.3f, 0.2f), g.At(-0.1f, 0.05f), 0.03f, {180, 214, 236, 255});
    g.Line(g.At(-0.1f, 0.05f), g.At(0.05f, 0.14f), 0.03f, {180, 214, 236, 255});
    Penguin(g, g.At(0.52f, 0.1f), 0.56f, 6);
    g.Buddy(g.At(-0.68f, 0.12f), 0.24f, Seats()[1], 160);
    g.Buddy(g.At(0.2f, -0.45f), 0.24f, Seats()[2], 90);
}

void PenguinsMoving(Pic& g) {
    // Waves lapping below the ice.
    for (int i = 0; i < 4; ++i) {
        // Adding `i` sets the four waves out of step. They swing between -0.91 and -0.81 of the
        // half height, while the ice ends at -0.7, so they don't touch it.
        float wave = std::sin(g.time() * 2.0f + i) * 0.05f;
        g.Rect(g.At(-0.7f + i * 0.48f, -0.86f + wave), 0.3f, 0.05f, {255, 255, 255, 90}, 0.025f);
    }
    // Moves the penguin by up to 0.03 each way; its speed lines use the place without the slide
    // and stay still.
    float slide = std::sin(g.time() * 3.0f) * 0.03f;
    Penguin(g, g.Off(g.At(-0.18f, -0.05f), slide, 0), 0.7f, -8);
    g.Speed(g.At(-0.18f, -0.05f), 0.3f, 200, {120, 170, 210, 200});
    // Same place as the character at (-0.68, 0.12) in PenguinsStill.
    g.Alert(g.Off(g.At(-0.68f, 0.12f), 0.18f, 0.3f), 0.13f);
}

// A bomb and its fuse; BombSpark is the flame on the fuse's end.
void Bomb(const Pic& g, Vec2 c, float rad) {
    g.Circle(g.Off(c, rad * 0.12f, -rad * 0.2f), rad, {0, 0, 0, 60});
    g.Circle(c, rad, {30, 30, 40, 255});
    g.Circle(g.Off(c, -rad * 0.34f, rad * 0.34f), rad * 0.26f, {110, 110, 130, 255});
    g.Rect(g.Off(c, rad * 0.45f, rad * 0.82f), rad * 0.4f, rad * 0.3f, {90, 90, 104, 255},
           rad * 0.06f, -35);
    // `b` is the fuse's free end. BombSpark works out the same point from the same factors, so a
    // change here has to be made there too.
    Vec2 a = g.Off(c, rad * 0.62f, rad * 1.0f), b = g.Off(c, rad * 0.95f, rad * 1.4f);
    g.Line(a, b, rad * 0.1f, {150, 110, 60, 255});
}

void BombSpark(const Pic& g, Vec2 c, float rad) {
    Vec2 b = g.Off(c, rad * 0.95f, rad * 1.4f);
    // Runs from 0.5 to 1.1. Using the bomb's own x in the wave keeps two bombs in different
    // columns from flickering in step.
    float flick = 0.8f + 0.3f * std::sin(g.time() * 20.0f + c.x);
    // Fanned from its centre, closed on its first tip.
    std::vector<Vec2> star = {b};
    // Eleven points 36 degrees apart, long and short by turns. The last, i = 10, is a long one at
    // 360 degrees, which lands on the first and closes the star.
    for (int i = 0; i <= 10; ++i) {
        float rr = (i % 2 == 0 ? 0.42f : 0.18f) * rad * flick;
        Vec2 d = Vec2::Rotate({rr, 0}, i * 36.0f + g.time() * 90);
        star.push_back(g.Off(b, d.x, d.y));
    }
    g.Poly(star, {255, 170, 40, 255});
    g.Circle(b, rad * 0.14f * flick, {255, 246, 170, 255});
}

// 4: bombs on a grid, blasting along rows and columns.
struct BombGrid {
    // The side of a cell in `u`. A 696 by 476 picture is 2.92 by 2 units, which gives 6 columns
    // (6.65 - 0.3, cut to a whole number) and 4 rows (4.55 - 0.3). The 0.3 keeps some margin
    // around the grid.
    static constexpr float cell = 0.44f;
    const Pic& g;
    int cols, rows;
    explicit BombGrid(const Pic& pic)
        : g(pic),
          cols(static_cast<int>(2.0f * g.half.x / g.u / cell - 0.3f)),
          rows(static_cast<int>(2.0f * g.half.y / g.u / cell - 0.3f)) {}
    Vec2 At(int cx, int cy) const {
        // Centres the grid on the picture: with 6 columns, column 0 lies 2.5 cells left of the
        // centre and column 5 as far to the right.
        return g.Off(g.r.center, (cx - (cols - 1) * 0.5f) * cell, (cy - (rows - 1) * 0.5f) * cell);
    }
    // Where the two bombs lie.
    Vec2 Bomb1() const { return At(1, rows - 1); }
    // The shorter side always yields 4 cells, so this column is at least 1 and stays on the grid.
    Vec2 Bomb2() const { return At(cols / 2 - 1, 0); }
};

void BombsStill(Pic& g) {
    g.Field({120, 170, 96, 255});
    const BombGrid grid(g);
    const float cell = BombGrid::cell;
    const int cols = grid.cols, rows = grid.rows;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            g.Rect(grid.At(x, y), cell - 0.04f, cell - 0.04f,
                   (x + y) % 2 ? Color{150, 200, 118, 255} : Color{138, 188, 106, 255}, 0.06f);
    Bomb(g, grid.Bomb1(), cell * 0.36f);
    Bomb(g, grid.Bomb2(), cell * 0.36f);
    // On a 6 by 4 grid the characters stand in cells (0, 0), (5, 3) and (2, 3) and the bombs in
    // (1, 3) and (2, 0), so none share a cell.
    g.Buddy(grid.At(0, 0), cell * 0.4f, Seats()[0], 30);
    g.Buddy(grid.At(cols - 1, rows - 1), cell * 0.4f, Seats()[2], 210);
    g.Buddy(grid.At(cols / 2 - 1, rows - 1), cell * 0.4f, Seats()[1], -60);
}

void BombsMoving(Pic& g) {
    const BombGrid grid(g);
    const float cell = BombGrid::cell;
    auto cellAt = [&](int cx, int cy) { return grid.At(cx, cy); };
    // A blast filling one row and one column.
    int bx = grid.cols * 2 / 3, by = grid.rows / 2;
    // Runs from 0.7 to 1 and changes just the thickness of the arms and the size of the core. The
    // arms keep their length of 3 cells, one to each side of the middle: on a 6 by 4 grid the
    // blast is centred on cell (4, 2) and misses the bombs and characters.
    float pulse = 0.85f + 0.15f * std::sin(g.time() * 10.0f);
    float armW = cell * 0.62f * pulse;
    g.Rect(cellAt(bx, by), cell * 3.0f, armW, {255, 120, 40, 230}, armW * 0.5f);
    g.Rect(cellAt(bx, by), armW, cell * 3.0f, {255, 120, 40, 230}, armW * 0.5f);
    g.Rect(cellAt(bx, by), cell * 2.6f, armW * 0.5f, {255, 220, 90, 255}, armW * 0.25f);
    g.Rect(cellAt(bx, by), armW * 0.5f, cell * 2.6f, {255, 220, 90, 255}, armW * 0.25f);
    g.Circle(cellAt(bx, by), cell * 0.45f * pulse, {255, 250, 200, 255});
    // The radius must be the one BombsStill gives Bomb, or the flame leaves its fuse.
    BombSpark(g, grid.Bomb1(), cell * 0.36f);
    BombSpark(g, grid.Bomb2(), cell * 0.36f);
}

void Drill(const Pic& g, Vec2 c, float k, float turn) {
    // The hole goes down first so the cone covers it. Its centre is at -0.62 and the cone's tip at
    // -0.66, which makes the drill look sunk into it.
    g.Circle(g.Off(c, 0, -0.62f * k), 0.34f * k, {60, 38, 24, 200});
    for (int i = 0; i < 6; ++i) {
        Vec2 d = Vec2::Rotate({0.42f * k, 0}, i * 60.0f + 10);
        // Halving d.y flattens the ring of cracks, as if the ground were seen at a slant.
        g.Line(g.Off(c, 0, -0.62f * k), g.Off(c, d.x, -0.62f * k + d.y * 0.5f), 0.04f * k,
               {70, 46, 30, 255});
    }
    std::vector<Vec2> cone = {g.Off(c, -0.3f * k, 0.05f * k), g.Off(c, 0.3f * k, 0.05f * k),
                              g.Off(c, 0, -0.66f * k)};
    g.Poly(cone, {180, 186, 198, 255});
    for (int i = 0; i < 4; ++i) {
        // `f` runs from 0 at the cone's base to 1 at its tip and wraps round, so the grooves keep
        // coming. At f = 0.5 a groove starts at y = -0.25 and reaches 0.15 to each side. `turn`
        // must not be negative: fmod keeps the sign, and the groove would then be wider than the
        // cone.
        float f = std::fmod(i * 0.25f + turn, 1.0f);
        float y = 0.05f - f * 0.6f, hw = 0.3f * (1 - f);
        g.Line(g.Off(c, -hw * k, y * k), g.Off(c, hw * k, (y - 0.12f) * k), 0.045f * k,
               {110, 116, 130, 255});
    }
    g.Rect(g.Off(c, 0, 0.3f * k), 0.78f * k, 0.5f * k, {230, 150, 40, 255}, 0.12f * k);
    g.Rect(g.Off(c, 0, 0.3f * k), 0.6f * k, 0.14f * k, {60, 50, 50, 255}, 0.06f * k);
    for (float s : {-1.0f, 1.0f})
        g.Circle(g.Off(c, 0.16f * k * s, 0.3f * k), 0.05f * k, {255, 80, 60, 255});
}

// 5: drill heads dive through the ground.
void DrillsStill(Pic& g) {
    g.Field({150, 108, 72, 255});
    for (int i = 0; i < 9; ++i) {
        // Nine pebbles from x = -0.85 to 0.83, stepping through three heights so that they look
        // scattered.
        float x = -0.85f + i * 0.21f, y = (i % 3 - 1) * 0.55f;
        g.Circle(g.At(x, y), 0.05f + (i % 2) * 0.03f, {120, 84, 54, 255});
    }
    g.Buddy(g.At(0.74f, -0.5f), 0.24f, Seats()[3], 10);
    g.Buddy(g.At(0.05f, -0.55f), 0.24f, Seats()[0], 0);
}

void DrillsMoving(Pic& g) {
    float turn = g.time() * 2.5f;
    // The two drills take it with opposite signs, so one goes down while the other comes up.
    float dip = std::sin(g.time() * 4.0f) * 0.05f;
    Drill(g, g.Off(g.At(-0.3f, 0.12f), 0, dip), 0.95f, turn);
    Drill(g, g.Off(g.At(0.42f, 0.3f), 0, -dip), 0.7f, turn + 0.5f);
    // Over the drill's hole, as it trails the character in front of it.
    g.Speed(g.At(0.05f, -0.55f), 0.24f, 0, {255, 230, 200, 150});
}

void Kicker(const Pic& g, Vec2 c, float k, float kick) {
    // The leg and foot come before the body, which hides the leg's upper end. `kick` tilts them
    // about their own centres, the foot half as much as the leg.
    g.Rect(g.Off(c, 0.3f * k, -0.35f * k), 0.16f * k, 0.55f * k, {40, 40, 60, 255}, 0.07f * k,
           70 + kick);
    g.Rect(g.Off(c, 0.56f * k, -0.5f * k), 0.26f * k, 0.14f * k, {240, 240, 240, 255}, 0.06f * k,
           kick * 0.5f);
    g.Buddy(c, 0.42f * k, {150, 70, 190, 255}, 0);
    g.Rect(g.Off(c, 0, 0.36f * k), 0.7f * k, 0.12f * k, {250, 250, 250, 255}, 0.06f * k);
}

// 6: kickers send the ball flying at the characters.
void KickersStill(Pic& g) {
    g.Field({70, 160, 80, 255});
    // The width in `u`, which Rect needs, while the strips' places are in At's -1 to 1. Each strip
    // is a sixth of the field, and the odd ones, centred on -0.5, 0.17 and 0.83, are lightened.
    float w = 2.0f * g.half.x / g.u;
    for (int i = 0; i < 6; ++i)
        if (i % 2)
            g.Rect(g.At(-1 + (i + 0.5f) / 3.0f, 0), w / 6.0f, 2.0f * g.half.y / g.u - 0.1f,
                   {255, 255, 255, 22});
    g.Line(g.At(0, 0.92f), g.At(0, -0.92f), 0.04f, {255, 255, 255, 170});
    g.Ring(g.r.center, 0.45f, 0.04f, {255, 255, 255, 170});
    g.Buddy(g.At(0.4f, -0.4f), 0.25f, Seats()[1], 200);
    g.Buddy(g.At(0.12f, 0.45f), 0.25f, Seats()[2], 120);
}

void KickersMoving(Pic& g) {
    float kick = std::sin(g.time() * 6.0f) * 12;
    Kicker(g, g.At(-0.66f, -0.1f), 0.9f, kick);
    Kicker(g, g.At(0.62f, 0.5f), 0.6f, -kick);
    // Climbs from 0 to 1 and drops back, so the ball flies from (-0.3, -0.35) to (0.2, -0.1) and
    // starts over.
    float fly = std::fmod(g.time() * 0.5f, 1.0f);
    Vec2 ball = g.At(-0.3f + fly * 0.5f, -0.35f + fly * 0.25f);
    g.Speed(ball, 0.2f, 25, {255, 255, 255, 170});
    g.Circle(g.Off(ball, 0.03f, -0.05f), 0.21f, {0, 0, 0, 60});
    g.Circle(ball, 0.2f, kWhite);
    g.Circle(ball, 0.08f, kInk);
    for (int i = 0; i < 5; ++i) {
        // Five spots 72 degrees apart circle the middle one to show the ball spinning.
        Vec2 d = Vec2::Rotate({0.15f, 0}, i * 72.0f + g.time() * 300);
        g.Circle(g.Off(ball, d.x, d.y), 0.045f, kInk);
    }
    g.Alert(g.Off(g.At(0.4f, -0.4f), 0.2f, 0.32f), 0.13f);
}

// `len` is the shaft alone; the head adds 0.16, so an arrow of 0.6 reaches 0.76 from its tail.
// `deg` leaves out the rectangle's turn, which Off supplies.
void Arrow(const Pic& g, Vec2 tail, float len, float deg) {
    Vec2 d = Vec2::Rotate({1, 0}, deg), n = Vec2::Rotate({0, 1}, deg);
    Vec2 tip = g.Off(tail, d.x * len, d.y * len);
    g.Line(tail, tip, 0.05f, {130, 86, 40, 255});
    g.Poly({g.Off(tip, d.x * 0.16f, d.y * 0.16f), g.Off(tip, n.x * 0.08f, n.y * 0.08f),
            g.Off(tip, -n.x * 0.08f, -n.y * 0.08f)},
           {200, 206, 216, 255});
    // The two feathers start 0.12 up the shaft and slant back to 0.04 behind the tail.
    for (float s : {-1.0f, 1.0f})
        g.Line(g.Off(tail, d.x * 0.12f, d.y * 0.12f),
               g.Off(tail, -d.x * 0.04f + n.x * 0.09f * s, -d.y * 0.04f + n.y * 0.09f * s), 0.05f,
               {226, 72, 72, 255});
}

// 7: archers loose arrows across the arena.
const float kArcherScale = 0.7f;
Vec2 ArcherAt(const Pic& g, int i) {
    // Both halves of the picture take the archers' places from here, which keeps the moving
    // strings on the still bows. Index 0 is the upper archer.
    return g.At(-0.8f, i == 0 ? 0.42f : -0.4f);
}
// The bow's middle.
Vec2 BowOf(const Pic& g, Vec2 archer) {
    return g.Off(archer, 0.42f * kArcherScale, 0);
}

void ArchersStill(Pic& g) {
    g.Field({120, 168, 84, 255});
    g.Rect(g.At(-0.82f, 0), 0.5f, 2.0f * g.half.y / g.u - 0.12f, {150, 140, 120, 255}, 0.1f);
    for (int i = -2; i <= 2; ++i)
        g.Rect(g.Off(g.At(-0.82f, 0), 0, i * 0.38f), 0.46f, 0.04f, {120, 110, 94, 255});
    const float k = kArcherScale;
    for (int i = 0; i < 2; ++i) {
        Vec2 c = ArcherAt(g, i);
        g.Circle(g.Off(c, 0.04f, -0.06f), 0.4f * k, {0, 0, 0, 60});
        g.Circle(c, 0.38f * k, {40, 100, 56, 255});
        g.Poly({g.Off(c, -0.3f * k, 0.18f * k), g.Off(c, 0.3f * k, 0.18f * k),
                g.Off(c, -0.05f * k, 0.62f * k)},
               {40, 100, 56, 255});
        g.Circle(g.Off(c, 0.05f * k, 0.05f * k), 0.24f * k, {236, 200, 160, 255});
        g.Circle(g.Off(c, 0.12f * k, 0.08f * k), 0.05f * k, kInk);
        // The arc is centred on the point BowOf returns, so the wood itself bulges 0.42 * k beyond
        // it. ArchersMoving ties the string to the ends of this arc.
        g.Arc(BowOf(g, c), 0.42f * k, -70, 70, 0.05f * k, {120, 70, 30, 255});
    }
    // Clear of the arrows' flight.
    g.Buddy(g.At(0.78f, -0.35f), 0.25f, Seats()[3], 200);
    g.Buddy(g.At(0.22f, -0.62f), 0.25f, Seats()[2], 240);
}

void ArchersMoving(Pic& g) {
    const float k = kArcherScale;
    float draw = 0.06f * std::sin(g.time() * 4.0f);
    for (int i = 0; i < 2; ++i) {
        // The string, pulled back and let go.
        Vec2 bow = BowOf(g, ArcherAt(g, i));
        // 0.34 and 0.94 are the cosine and sine of 70 degrees, where the bow's arc ends. A change
        // to the arc's angle or radius needs the same change here.
        Vec2 top = g.Off(bow, 0.42f * k * 0.34f, 0.42f * k * 0.94f);
        Vec2 bot = g.Off(bow, 0.42f * k * 0.34f, -0.42f * k * 0.94f);
        // With k = 0.7 the string's middle moves between 0.01 and 0.13 behind the bow's centre, so
        // it never passes in front.
        Vec2 pull = g.Off(bow, -0.1f * k - draw, 0);
        g.Line(top, pull, 0.02f * k, {240, 240, 240, 255});
        g.Line(pull, bot, 0.02f * k, {240, 240, 240, 255});
    }
    // All three arrows share this value and jump back together. The first one's tail goes from
    // -0.4 to -0.2 of the half width.
    float fly = std::fmod(g.time() * 0.8f, 1.0f);
    Arrow(g, g.At(-0.4f + fly * 0.2f, 0.42f), 0.6f, -6);
    Arrow(g, g.At(-0.1f + fly * 0.2f, -0.22f), 0.6f, 8);
    Arrow(g, g.At(0.3f + fly * 0.15f, 0.1f), 0.6f, 0);
    // Over the last arrow's tip as it flies past.
    g.Buddy(g.At(0.62f, 0.45f), 0.25f, Seats()[0], 150);
}

// 8: enemies shoot bullets at the characters.
void ShootersStill(Pic& g) {
    g.Field({84, 70, 128, 255});
    for (int y = -1; y <= 1; ++y)
        for (int x = -3; x <= 3; ++x)
            g.Circle(g.At(x * 0.28f, y * 0.62f), 0.03f, {255, 255, 255, 40});
    g.Buddy(g.At(-0.45f, -0.5f), 0.26f, Seats()[3], 60);
}

void ShootersMoving(Pic& g) {
    auto enemy = [&](Vec2 c, float k, float aim) {
        // `c` is the lambda's own copy, so the bob added to it carries all the parts drawn below.
        // Its y in the wave makes the two enemies, at different heights, move out of step.
        float bob = std::sin(g.time() * 5.0f + c.y) * 0.04f;
        c = g.Off(c, 0, bob);
        g.Circle(g.Off(c, 0.05f, -0.08f), 0.46f * k, {0, 0, 0, 70});
        for (float s : {-1.0f, 1.0f})
            g.Poly({g.Off(c, 0.14f * k * s, 0.3f * k), g.Off(c, 0.34f * k * s, 0.2f * k),
                    g.Off(c, 0.36f * k * s, 0.62f * k)},
                   {250, 220, 120, 255});
        g.Circle(c, 0.44f * k, {170, 40, 60, 255});
        g.Circle(c, 0.38f * k, {214, 60, 80, 255});
        Vec2 d = Vec2::Rotate({1, 0}, aim);
        // The gun is both placed and turned along `aim`, so it points straight out of the body.
        g.Rect(g.Off(c, d.x * 0.46f * k, d.y * 0.46f * k), 0.36f * k, 0.16f * k, {50, 50, 64, 255},
               0.05f * k, aim);
        g.Circle(g.Off(c, 0, 0.06f * k), 0.2f * k, kWhite);
        // The pupil shifts 0.07 towards the aim; with its radius of 0.1 it stays inside the eye's
        // 0.2.
        g.Circle(g.Off(c, d.x * 0.07f * k, 0.06f * k + d.y * 0.07f * k), 0.1f * k, kInk);
        g.Line(g.Off(c, -0.2f * k, 0.3f * k), g.Off(c, 0.2f * k, 0.24f * k), 0.05f * k, kInk);
    };
    enemy(g.At(-0.62f, 0.35f), 0.9f, -15);
    enemy(g.At(0.6f, 0.45f), 0.7f, 200);
    float fly = std::fmod(g.time() * 0.9f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        // Spaces the bullets a third of the path apart: when `fly` is 0.5 they are at 0.5, 0.83
        // and 0.17. Each one wraps on its own, so the stream has no gap.
        float f = std::fmod(fly + i / 3.0f, 1.0f);
        Vec2 b = g.At(-0.3f + f * 0.7f, 0.22f - f * 0.5f);
        // The trail points up and to the left, back along the path, because the bullets travel
        // down to the right.
        g.Line(b, g.Off(b, -0.22f, 0.1f), 0.08f, {255, 200, 80, 110});
        g.Circle(b, 0.09f, {255, 214, 64, 255});
        g.Circle(b, 0.05f, {255, 252, 220, 255});
    }
    // Over the bullets that reach it.
    g.Buddy(g.At(0.3f, -0.5f), 0.26f, Seats()[1], 150);
    g.Alert(g.Off(g.At(0.3f, -0.5f), 0.2f, 0.32f), 0.13f);
}

}  // namespace

engine::SpriteRef GamePicture(int index) {
    // Built on the first call and kept for the rest of the run, so later calls hand out the same
    // sprites.
    static const std::array<engine::SpriteRef, 8> pictures = [] {
        using Draw = void (*)(Pic&);
        // The row is the index callers pass and the still part comes first in each. Reordering
        // rows changes which picture a game gets.
        const std::array<std::array<Draw, 2>, 8> draws = {{{GuardStill, GuardMoving},
                                                           {RocksStill, RocksMoving},
                                                           {PenguinsStill, PenguinsMoving},
                                                           {BombsStill, BombsMoving},
                                                           {DrillsStill, DrillsMoving},
                                                           {KickersStill, KickersMoving},
                                                           {ArchersStill, ArchersMoving},
                                                           {ShootersStill, ShootersMoving}}};
        auto part = [](Draw d) {
            // Captures `d` by value, since the sprite calls this long after `part` has returned.
            return [d](Painter& p, const SpriteRect& r) {
                Pic g(p, r);
                // Skips a rectangle whose shorter half side is 1 or less. This also keeps out a
                // zero `u`, by which the pictures divide.
                if (g.u > 1) d(g);
            };
        };
        std::array<engine::SpriteRef, 8> out;
        for (size_t i = 0; i < draws.size(); ++i)
            out[i] = engine::MakeSprite("game" + std::to_string(i + 1), part(draws[i][0]),
                                        part(draws[i][1]));
        return out;
    }();
    // The test is made on the signed index, before the cast, so -1 is turned away instead of
    // becoming a huge position.
    if (index >= 0 && index < static_cast<int>(pictures.size()))
        return pictures[static_cast<size_t>(index)];
    // Made when an index outside 0 to 7 is first asked for. It has a still part alone, an arena
    // with nothing in it.
    static const engine::SpriteRef empty =
        engine::MakeSprite("arena", [](Painter& p, const SpriteRect& r) {
            Pic g(p, r);
            if (g.u > 1) g.Field({90, 100, 130, 255});
        });
    return empty;
}

}  // namespace Scuffleton
