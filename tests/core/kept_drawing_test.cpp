/*
 * Checks the order in which DrawScene paints when a KeptDrawing gathers the still parts of a
 * subtree. Each Mark hides its number in a radius or line width, and the Journal painter turns
 * those back into text, so a single string shows the whole paint order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/render.h"

using namespace engine;

namespace {

// Draws a circle of radius `id` in Draw and a line `id` wide in DrawMoving.
class Mark : public Component {
  public:
    explicit Mark(int id) : id_(float(id)) {}
    void Draw(Painter& p) override { p.Circle({}, id_, {}); }
    void DrawMoving(Painter& p) override { p.Line({}, {1, 1}, id_, {}); }

  private:
    float id_;
};

// Writes down what it is asked to draw: "3" a still part, "3~" a moving one, kept pictures
// in brackets.
class Journal : public Painter {
  public:
    std::string calls;
    void Rect(Vec2, Vec2, float, Color, float) override {}
    void Circle(Vec2, float r, Color) override { calls += std::to_string(int(r)) + " "; }
    void Ring(Vec2, float, float, Color) override {}
    void Polygon(const std::vector<Vec2>&, Color) override {}
    void Line(Vec2, Vec2, float w, Color) override { calls += std::to_string(int(w)) + "~ "; }
    void Text(const std::string&, Vec2, float, Color, TextAlign, float) override {}
    float TextWidth(const std::string&, float) override { return 0; }
    void DrawKept(const KeptPicture&, const PaintList& picture) override {
        calls += "[ ";
        // Replaying into this same journal makes the picture's own calls land between the
        // brackets.
        picture.Replay(*this);
        calls += "] ";
    }
};

TEST(KeptDrawing, KeepsTheSubtreesStillPartsAndDrawsWhatMovesOverThem) {
    testing_support::EngineHarness h;
    KeptDrawing* keep = nullptr;
    h.engine().RegisterScene("A", [&](Object& canvas) {
        Object* cards = Object::Create("cards", &canvas);
        cards->Add<Mark>(1);
        keep = cards->Add<KeptDrawing>();
        Object::Create("a", cards)->Add<Mark>(2);
        Object* b = Object::Create("b", cards);
        b->Add<Mark>(3);
        // The 9 must appear in neither string, as inactive objects are left out of kept and plain
        // drawing alike.
        Object::Create("hidden", b)->Add<Mark>(9)->object().SetActive(false);
        Object::Create("after", &canvas)->Add<Mark>(4);
    });
    h.engine().LoadScene("A");
    Journal kept;
    DrawScene(h.engine(), kept);
    // The picture holds the still parts of "cards" itself and of its descendants. Their moving
    // parts follow in tree order, and only then comes "after", which lies outside the subtree.
    EXPECT_EQ(kept.calls, "[ 1 2 3 ] 1~ 2~ 3~ 4 4~ ");

    keep->SetEnabled(false);
    Journal plain;
    DrawScene(h.engine(), plain);
    EXPECT_EQ(plain.calls, "1 1~ 2 2~ 3 3~ 4 4~ ");
}

}  // namespace
