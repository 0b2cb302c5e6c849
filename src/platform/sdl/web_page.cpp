#include "platform/sdl/web_page.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/prefs/preferences_store.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace engine::sdl::web {

namespace {

// The page's program defines Module.scuffletonPersist (web/index.html): it writes the storage
// folder to IndexedDB.
EM_JS(void, PersistStorage, (), {
    if (Module.scuffletonPersist) Module.scuffletonPersist();
});

EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });

// One inset of the page's safe area in CSS pixels (0 top, 1 right, 2 bottom, 3 left), read from
// a probe that pads itself by the insets.
EM_JS(double, SafeInset, (int side), {
    var probe = document.getElementById('safe-area-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'safe-area-probe';
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var names = ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'];
    return parseFloat(style[names[side]]) || 0;
});

// A hidden page gets no animation frames; the loop then goes on slowly on a timer, so that it
// sees the page go and pauses the match.
EM_ASYNC_JS(void, NextAnimationFrame, (), {
    await new Promise((resolve) => {
        if (document.hidden) {
            setTimeout(resolve, 100);
            return;
        }
        const done = () => {
            document.removeEventListener('visibilitychange', done);
            resolve();
        };
        document.addEventListener('visibilitychange', done);
        requestAnimationFrame(done);
    });
});

struct State {
    long long frames = 0;
    // How long the game's own part of a frame takes (events, tick, drawing), in milliseconds:
    // the last one, and a running average over about a second.
    double resumed = 0, frameMs = 0, averageMs = 0;
    // The preferences file as the last frame found it.
    bool started = false, prefsThere = false;
    std::filesystem::file_time_type prefsWritten{};
    // What the state hook describes; the engine outlives the loop that sets it.
    Engine* engine = nullptr;
    Letterbox view;
};

State& Current() {
    static State state;
    return state;
}

// When the preferences file was last replaced, if there is one.
bool PrefsWriteTime(std::filesystem::file_time_type* when) {
    const auto& path = PreferencesStore::Current().path();
    if (path.empty()) return false;
    std::error_code ec;
    *when = std::filesystem::last_write_time(path, ec);
    return !ec;
}

nlohmann::json Describe(Engine& engine, const Letterbox& view) {
    nlohmann::json objects = nlohmann::json::array();
    engine.ForEachObject(
        [&](Object& o) {
            nlohmann::json d{{"name", o.name}};
            Vec2 at = view.ToTarget(o.position().xy());
            d["x"] = at.x;
            d["y"] = at.y;
            if (auto* b = o.Get<Button>()) {
                d["interactable"] = b->interactable;
                if (auto* l = o.GetInDescendants<Label>()) d["text"] = l->text;
            }
            if (auto* j = o.Get<Joystick>()) {
                d["seat"] = j->seat;
                d["held"] = j->held();
            }
            if (auto* l = o.Get<Label>()) d["text"] = l->text;
            if (auto* v = o.Get<Slider>()) d["value"] = v->value();
            objects.push_back(std::move(d));
        },
        true);
    return {{"frames", Current().frames},
            {"scene", engine.sceneName()},
            {"time", engine.appTime()},
            {"frameMs", Current().averageMs},
            {"view", {view.x, view.y, view.w, view.h}},
            {"objects", std::move(objects)}};
}

}  // namespace

void PrepareSdl() {
    SDL_SetHint("SDL_EMSCRIPTEN_ASYNCIFY", "0");
}

void PageSize(int* width, int* height) {
    *width = PageWidth();
    *height = PageHeight();
}

Insets SafeArea(int outputWidth, int outputHeight) {
    const double sx = double(outputWidth) / std::max(1, PageWidth());
    const double sy = double(outputHeight) / std::max(1, PageHeight());
    auto px = [](double css, double scale) { return int(std::lround(css * scale)); };
    return {px(SafeInset(3), sx), px(SafeInset(0), sy), px(SafeInset(1), sx), px(SafeInset(2), sy)};
}

void WaitForNextFrame() {
    NextAnimationFrame();
    Current().resumed = emscripten_get_now();
}

void AfterFrame(Engine& engine, const Letterbox& view) {
    State& s = Current();
    ++s.frames;
    if (s.resumed > 0) {
        s.frameMs = emscripten_get_now() - s.resumed;
        s.averageMs += (s.frameMs - s.averageMs) / 60.0;
    }
    std::filesystem::file_time_type when{};
    bool there = PrefsWriteTime(&when);
    if (!s.started) {
        // What the first frame finds came from storage: nothing new to write back.
        s.started = true;
    } else if (there && (!s.prefsThere || when != s.prefsWritten)) {
        PersistStorage();
    }
    s.prefsThere = there;
    s.prefsWritten = when;
    s.engine = &engine;
    s.view = view;
}

void SavePreferencesNow() {
    PreferencesStore::Current().Save();
    PersistStorage();
}

}  // namespace engine::sdl::web

// The state hook of the page and its tests: the frame count, the scene and the active objects
// with their places in CSS pixels, as JSON. The caller frees the text with scuffleton_web_free.
extern "C" EMSCRIPTEN_KEEPALIVE char* scuffleton_web_state() {
    auto& s = engine::sdl::web::Current();
    std::string text = s.engine ? engine::sdl::web::Describe(*s.engine, s.view).dump() : "{}";
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

extern "C" EMSCRIPTEN_KEEPALIVE void scuffleton_web_free(char* text) {
    std::free(text);
}
#endif
