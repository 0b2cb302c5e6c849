/*
 * Builds the scene parts that mini-games share: the arena floor, its border walls, the characters,
 * and the layer of clocks, joysticks and panels around them. The arena object comes first because
 * walls and characters are created as its children. CharacterObject makes a body with its figure,
 * and Enlist then registers the controller added to it with the match controller. Frame has to
 * follow, since its joystick wiring reads the seats list that Enlist fills. The panel builders
 * store what they create in the GameManagerBase fields, which is how the match logic reaches the
 * widgets.
 */
#include "match/match_scene.h"

#include "match/figures.h"
#include "match/result_look.h"
#include "menu/menu_widgets.h"
#include "menu/seat_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/screen_anchor.h"
#include "platform/core/painter.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/joystick.h"
#include "util/ui_kit.h"

namespace Scuffleton::MatchScene {

using engine::Object;
using engine::Vec2;
namespace P = Kit::Palette;

namespace {

// The arena floor: plain colour, an edge, and the mini-game's own pattern.
class ArenaFloor : public engine::Component {
  public:
    // Held by value: Arena copies the caller's style into it, so a temporary ArenaStyle may be
    // passed.
    ArenaStyle style;
    void Draw(engine::Painter& p) override {
        const Object& o = object();
        Vec2 size = o.WorldSize();
        Vec2 c = o.position().xy();
        float s = o.worldScale().y;
        // The wider edge rectangle goes first, or it would cover the floor. At scale 1 the extra
        // 36 units leave a band of 18 on each side.
        p.Rect(c, size + Vec2{36 * s, 36 * s}, 0, style.edge, 40 * s);
        p.Rect(c, size, 0, style.floor, 28 * s);
        // The default style has no pattern, and calling an empty std::function throws.
        if (style.pattern) style.pattern(p, c, size, s);
    }
};

// Tag and name decide behaviour as well: characters recognise a border by the tag "gameZone" or
// the name "barrier".
Object* Wall(Object* arena, const std::string& name, const std::string& tag, Vec2 at, Vec2 size) {
    Object* w = Kit::Node(arena, name, at, size);
    w->tag = tag;
    w->Add<engine::BoxCollider>()->size = size;
    return w;
}

}  // namespace

Object* Arena(Object& canvas, const ArenaStyle& style) {
    Object* arena = Kit::Node(&canvas, "Arena", {0, 0}, kArenaSize);
    arena->Add<ArenaFloor>()->style = style;
    return arena;
}

// Each wall's centre lies half a thickness outside the edge, so its inner face is exactly on the
// edge. With t = 60 the left wall is centred at x = -520 - 30 = -550 and spans -580 to -520. The
// side walls are 1380 + 120 = 1500 high, which closes the corners that the 1040 wide barriers
// leave open.
void Border(Object* arena, float t) {
    Vec2 half = kArenaSize * 0.5f;
    Wall(arena, "wallLeft", "gameZone", {-half.x - t * 0.5f, 0}, {t, kArenaSize.y + 2 * t});
    Wall(arena, "wallRight", "gameZone", {half.x + t * 0.5f, 0}, {t, kArenaSize.y + 2 * t});
    Wall(arena, "barrier", "Untagged", {0, half.y + t * 0.5f}, {kArenaSize.x, t});
    Wall(arena, "barrier", "Untagged", {0, -half.y - t * 0.5f}, {kArenaSize.x, t});
}

// Seats count from 1, and the colour lookup uses seat - 1, so passing 0 would read outside the
// table.
Object* CharacterObject(Object* arena, int seat, Vec2 at) {
    Object* o = Kit::Node(arena, "Player " + std::to_string(seat), at,
                          {kCharacterRadius * 2, kCharacterRadius * 2});
    o->tag = "Player";
    auto* body = o->Add<engine::Body>();
    body->gravityScale = 0;
    // Collisions must not turn the body: the controller writes the rotation itself from its
    // heading.
    body->fixedRotation = true;
    // It stands still until the release: resting from the start, it is not an island of its
    // own in every physics step of its first half second, as a new body would be.
    body->Sleep();
    auto* col = o->Add<engine::CircleCollider>();
    col->radius = kCharacterRadius;
    col->friction = 0;
    col->restitution = 0;
    Object* fig = Kit::Node(o, "armature", {0, 0}, o->size);
    // "3-Die" is the clip that GoOut plays once when the character is out.
    fig->Add<engine::Armature>()->SetLength("3-Die", 0.6f);
    auto* f = fig->Add<CharacterFigure>();
    f->color = P::kSeat[seat - 1];
    f->seat = seat;
    f->radius = kCharacterRadius;
    return o;
}

// Call in seat order, once per character: Hud finds seat n at seats[n - 1]. Both lists start out
// equal, but an outed character leaves lstTransPlayer, while seats keeps the full set.
void Enlist(GameManagerBase* gm, PlayerControllBase* controller) {
    controller->SetManager(gm);
    gm->lstTransPlayer.emplace_back(&controller->object());
    gm->seats.emplace_back(&controller->object());
}

namespace {

// Needs all four characters enlisted, because the joystick loop indexes seats without a bounds
// check.
void Hud(Object& canvas, GameManagerBase* gm, const std::string& title) {
    Object* hud = Kit::Node(&canvas, "Hud", {0, 0});
    // Clocks, title and pause keep to their ends of the screen, the joysticks to its corners.
    gm->txtTimeAllDown = Kit::Text(hud, "txtTimeAllDown", "02:00", {0, -790}, 76, P::kText);
    engine::AnchorToEdge(&gm->txtTimeAllDown->object(), {0, -1});
    auto* up = Kit::Text(hud, "txtTimeAllUp", "02:00", {0, 790}, 76, P::kText);
    engine::AnchorToEdge(&up->object(), {0, 1});
    up->object().SetLocalRotation(180);  // faces the players at the far end
    gm->txtTimeAllUp = up;
    auto* name = Kit::Text(hud, "txtTitle", title, {0, 900}, 44, P::kTextDim);
    name->object().SetLocalRotation(180);
    engine::AnchorToEdge(&name->object(), {0, 1});
    gm->btnPause = Kit::MakeButton(hud, "btnPause", "II", {0, -895}, {150, 80}, P::kGrey, 48);
    engine::AnchorToEdge(&gm->btnPause->object(), {0, -1});
    for (int seat = 1; seat <= 4; ++seat) {
        Vec2 at = kJoystickAt[static_cast<size_t>(seat - 1)];
        Object* j = Kit::Node(hud, "Joystick " + std::to_string(seat), at, {230, 230});
        // The signs of the position pick the corner: seat 3 at (370, 835) gives (1, 1), seat 1 at
        // (-370, -835) gives (-1, -1).
        engine::AnchorToEdge(j, {at.x < 0 ? -1.0f : 1.0f, at.y < 0 ? -1.0f : 1.0f});
        auto* joy = j->Add<engine::Joystick>();
        joy->seat = seat;
        engine::Color c = P::kSeat[seat - 1];
        joy->baseColor = c.WithAlpha(70);
        joy->handleColor = c.WithAlpha(230);
        gm->seatJoysticks.emplace_back(j);
        // Bots get a joystick here too; their SceneStart hides it. The link has to exist before
        // SceneStart, which attaches the drag handlers and skips a character without a joystick.
        if (auto* ch = GameManagerBase::Character(gm->seats[static_cast<size_t>(seat - 1)]))
            ch->joystick = joy;
    }
}

void StartPanel(Object& canvas, GameManagerBase* gm, const std::string& title) {
    Object* panel = Kit::Node(&canvas, "panelStart", {0, 0}, {4000, 4000});
    Kit::Cover(panel, "Cover", {10, 12, 22, 110});
    Object* img = Kit::Box(panel, "imgStart", {0, 260}, {760, 300}, P::kPanel, 40);
    Kit::Text(img, "Title", title, {0, 60}, 80, P::kAccent, {700, 0});
    Kit::Text(img, "Hint", "Get ready!", {0, -60}, 52, P::kText, {700, 0});
    gm->imgStart = img;
    // A child of the panel and not of imgStart, so the countdown can stay visible when the title
    // box is hidden.
    gm->txtCountDownStart =
        Kit::Text(panel, "txtCountDownStart", "", {0, -80}, 300, P::kAccent, {600, 360});
    gm->btnStart = Kit::MakeButton(panel, "btnStart", "START", {0, -420}, {420, 140}, P::kGo, 64);
    gm->panelStart = panel;
}

void PausePanel(Object& canvas, GameManagerBase* gm) {
    // Kit::Panel hands back two objects: the box that holds the widgets, and through this pointer
    // the root, which is what panelPause keeps.
    Object* root = nullptr;
    Object* box = Kit::Panel(&canvas, "panelPause", {820, 1000}, &root, "PAUSED");
    gm->btnResum = Kit::MakeButton(box, "btnResum", "RESUME", {0, 230}, {520, 130}, P::kGo);
    gm->btnResum->focusFirst = true;
    gm->btnRePlay1 = Kit::MakeButton(box, "btnRePlay1", "REPLAY", {0, 70}, {520, 130}, P::kBlue);
    gm->btnHomePause = Kit::MakeButton(box, "btnHomePause", "HOME", {0, -90}, {520, 130}, P::kRed);
    gm->musicSlider = Kit::Switch(box, "musicSlider", "MUSIC", {-40, -260});
    gm->soundSlider = Kit::Switch(box, "soundSlider", "SOUND", {-40, -380});
    MenuWidgets::SwitchStateLabel(box, gm->musicSlider.get());
    MenuWidgets::SwitchStateLabel(box, gm->soundSlider.get());
    // The listeners capture a bare pointer, so the match controller must live as long as the
    // sliders can fire.
    gm->musicSlider->AddListener([gm](float) { gm->OnValueMusicChanged(); });
    gm->soundSlider->AddListener([gm](float) { gm->OnValueSoundChanged(); });
    gm->panelPause = root;
}

void ResultPanel(Object& canvas, GameManagerBase* gm) {
    gm->blockInput = Kit::Cover(&canvas, "blockInput", {0, 0, 0, 0});
    Object* root = nullptr;
    Object* box = Kit::Panel(&canvas, "panelWin", {860, 1100}, &root);
    // Both figures occupy the same spot and start hidden, so the result step should show just one
    // of them.
    for (bool win : {true, false}) {
        Object* fig = Kit::Node(box, win ? "armatureWin" : "armatureLose", {0, 220}, {400, 400});
        auto* arm = fig->Add<engine::Armature>();
        fig->Add<ResultFigure>()->win = win;
        fig->SetActive(false);
        (win ? gm->armatureWin : gm->armatureLose) = arm;
    }
    Object* noti = Kit::Box(box, "NotiWin", {0, -110}, {740, 120}, {255, 255, 255, 30}, 30);
    gm->txtNotiWin = Kit::Text(noti, "txtNotiWin", "", {0, 0}, 64, P::kAccent, {700, 110});
    ResultLook::Build(box);
    gm->btnHomeWin = Kit::MakeButton(box, "btnHomeWin", "HOME", {-200, -380}, {340, 130}, P::kRed);
    gm->btnRePlay2 =
        Kit::MakeButton(box, "btnRePlay2", "REPLAY", {200, -380}, {340, 130}, P::kBlue);
    // Shares its place with REPLAY, so it starts inactive and only one of the two should be active
    // at a time. HOME covers x from -370 to -30 and this slot 30 to 370.
    auto* cont =
        Kit::MakeButton(box, "btnContinue", "CONTINUE", {200, -380}, {340, 130}, P::kGo, 50);
    cont->object().SetActive(false);
    gm->btnRePlay2->focusFirst = cont->focusFirst = true;
    gm->btnContinue = cont;
    gm->panelWin = root;
}

}  // namespace

void Frame(Object& canvas, GameManagerBase* gm, const std::string& title) {
    Hud(canvas, gm, title);
    StartPanel(canvas, gm, title);
    PausePanel(canvas, gm);
    ResultPanel(canvas, gm);
    Object* music = Object::Create("BGmusic", &canvas);
    auto* src = music->Add<engine::AudioSource>();
    // The clip name comes from the scene name in lower case, so a scene named "IceRink" would need
    // "music_icerink".
    src->clip = "music_" + [&] {
        std::string s = gm->sceneName();
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // cast to unsigned char.
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }();
    src->SetLoop(true);
    src->isMusic = true;
    src->SetVolume(0.5f);
    gm->BGmusic = src;
    BuildSeatPanel(canvas);
}

}  // namespace Scuffleton::MatchScene
