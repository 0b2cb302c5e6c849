/*
 * Sets up two scenes on an engine and starts in the first. Work then happens in the components'
 * Frame callbacks, which log lines or emit events through the engine, and a click on the play
 * button leads to the second scene. Both canvases carry a counter that adds to one file-wide
 * total, so setup has to zero it before a new game begins.
 */
#include "tiny_game.h"

#include <sstream>

#include "platform/anim/armature.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace app_tests {

namespace {

// Belongs to no scene, so the count runs on when "Menu" gives way to "Arena".
int g_frames = 0;

struct FrameCounter : Component {
    void Frame() override { ++g_frames; }
};

struct StickReporter : Component {
    Vec2 last;
    void Frame() override {
        // The joystick is used unchecked, so a reporter may only sit on an object that also has a
        // Joystick.
        Vec2 v = object().Get<Joystick>()->value();
        // Comparing with the last logged value gives one line per change instead of one per frame.
        if (v == last) return;
        last = v;
        std::ostringstream s;
        s << "stick " << v.x << " " << v.y;
        Engine::Get().Log(s.str());
    }
};

// Logs "back" for Esc and "focus lost" / "focus gained", as a match's pause would see them.
struct BackReporter : Component {
    void Frame() override {
        Input& in = Engine::Get().input();
        if (in.TakeBack()) Engine::Get().Log("back");
        if (in.TakeFocusChange()) Engine::Get().Log(in.focused() ? "focus gained" : "focus lost");
    }
};

struct Referee : Component {
    float time = 0;
    int draws = 0;
    bool done = false;
    void Frame() override {
        time += Engine::Get().deltaTime();
        // Thresholds come from the draw count (0.25, 0.5, 0.75 s and so on), so late frames do not
        // push later draws back. At most one draw happens per frame: if time jumps from 0.24 to
        // 0.54, the second draw waits for the next frame.
        if (time >= 0.25f * static_cast<float>(draws + 1)) {
            ++draws;
            Engine::Get().Log("draw " + std::to_string(Engine::Get().random().Range(0, 1000000)));
        }
        // The fourth draw is also due at 1.0 s, so it normally shares a frame with the result.
        // Both take numbers from the engine's random source, and swapping the two blocks would
        // change which number each gets.
        if (!done && time >= 1.0f) {
            done = true;
            Engine::Get().events().Emit("result", {{"winner", Engine::Get().random().Range(1, 5)}});
        }
    }
};

Object* Box(const std::string& name, Object& parent, Vec2 at, Vec2 size) {
    Object* o = Object::Create(name, &parent);
    o->SetAnchored(at);
    o->size = size;
    o->Add<Image>();
    return o;
}

void BuildMenu(Object& canvas) {
    canvas.Add<FrameCounter>();
    canvas.Add<BackReporter>();
    Object* play = Box("Play", canvas, {0, 300}, {300, 120});
    play->Add<Button>()->AddListener([] {
        Engine::Get().Log("Play clicked");
        Engine::Get().LoadScene("Arena");
    });
    Object* caption = Object::Create("Caption", play);
    caption->size = {300, 120};
    caption->Add<Label>()->text = "PLAY";

    Box("Covered", canvas, {0, -200}, {300, 120})->Add<Button>()->AddListener([] {
        Engine::Get().Log("Covered clicked");
    });
    // Made after "Covered" at the same spot and larger (400 by 200 over 300 by 120), so it lies
    // over the whole button.
    Box("Cover", canvas, {0, -200}, {400, 200})->Get<Image>()->blocksPointer = true;

    Object* hidden = Box("Hidden", canvas, {0, 0}, {100, 100});
    hidden->Add<Button>();
    hidden->SetActive(false);

    Object* volume = Object::Create("Volume", &canvas);
    volume->SetAnchored({0, -600});
    volume->size = {600, 60};
    volume->Add<Slider>()->SetValueWithoutNotify(0.25f);

    Box("Bar", canvas, {0, 600}, {100, 10})->Get<Image>()->SetFillAmount(0.5f);

    Object* hero = Object::Create("Hero", &canvas);
    hero->SetAnchored({200, 0});
    hero->SetLocalScale({2, 2, 1});
    Object::Create("Body", hero)->Add<Armature>()->Play("2-Run");
    hero->Add<AudioSource>()->SetVolume(0.5f);

    Object* stick = Object::Create("Stick2", &canvas);
    stick->SetAnchored({-300, 0});
    stick->size = {200, 200};
    stick->Add<Joystick>()->seat = 2;
    stick->Add<StickReporter>();
}

void BuildArena(Object& canvas) {
    canvas.Add<FrameCounter>();
    Object::Create("Referee", &canvas)->Add<Referee>();
}

}  // namespace

void TinyGame(Engine& engine) {
    g_frames = 0;
    UiSystem::Ensure();
    engine.RegisterScene("Menu", BuildMenu);
    engine.RegisterScene("Arena", BuildArena);
    engine.LoadScene("Menu");
}

int TinyGameFrames() {
    return g_frames;
}

}  // namespace app_tests
