#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace engine {

// A part of the engine that hooks into the frame loop (physics, tweens, pointer routing).
class System {
  public:
    virtual ~System() = default;
    // Input phase, once per frame, before physics.
    virtual void RouteInput(Input&) {}
    // Every frame, even while the game is frozen under a full-screen advert.
    virtual void AppFrame(float /*dt*/) {}
    // After the components' physics-step callbacks: advance the simulation and report contacts.
    virtual void StepPhysics(float /*dt*/) {}
    // After the frame callbacks (the tween library updates here).
    virtual void LateFrame(float /*dt*/) {}
    // Just before the objects of a scene are destroyed for a scene load.
    virtual void SceneUnloading() {}
};

using SceneBuilder = std::function<void(Object& canvas)>;

// What the platform keeps for itself at the screen's edges (a notch, rounded corners, a home
// bar), in screen pixels from each edge.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

struct EngineSettings {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::uint64_t seed = 1;
    Insets safeArea{};
};

// The screen in a root canvas's units, around the canvas's centre (the safe area's centre).
struct CanvasArea {
    Vec2 screenSize;    // the whole screen
    Vec2 screenCentre;  // the whole screen's centre
    Vec2 safeSize;      // the part that controls may use; at least 1080 x 1920
};

// The one engine: scenes, objects, components, the frame loop and its clock.
class Engine {
  public:
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; there is exactly one while it lives.
    static Engine& Get();
    static bool Exists();

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Takes effect after the current frame (or at once when no frame is running).
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // The scene's root canvas: the 1080 x 1920 reference scaled to fit the safe area both ways,
    // centred in it (see FitCanvas).
    Object* canvas() const { return canvas_.get(); }
    // Runs the created and scene-start callbacks that are due now (after making objects at
    // run time, so they are ready before the caller goes on).
    void FlushCreated() { ActivateNewObjects(); }

    // --- the loop ---
    // Runs one displayed frame of `frameTime` seconds (capped at kMaxFrameTime).
    void Tick(float frameTime);
    // Seconds of the current callback: the frame time, or the physics step inside a step.
    float deltaTime() const { return inPhysics_ ? kPhysicsStep : frameTime_; }
    float frameTime() const { return frameTime_; }
    // Summed frame time since launch: the app's own clock.
    double appTime() const { return appTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Grows whenever an object is marked destroyed: while it stays the same, every object
    // that was live still is, so sweeps for gone objects can be skipped.
    std::uint64_t destroyMarks() const { return destroyMarks_; }
    // While set, game components get no frames, physics steps or late-frame updates; the app
    // clock and input keep going (a full-screen advert covers the game).
    void SetGameFrozen(bool frozen) { frozen_ = frozen; }
    bool gameFrozen() const { return frozen_; }

    // --- screen ---
    int screenWidth() const { return settings_.screenWidth; }
    int screenHeight() const { return settings_.screenHeight; }
    const Insets& safeArea() const { return settings_.safeArea; }
    // World pixels per reference unit. Set once from the first screen, so bodies, speeds and
    // the physics scale stay put when the screen changes shape later.
    float canvasScale() const { return canvasScale_; }
    // The 1080 x 1920 reference in world pixels: what the game's sizes and speeds derive from,
    // so a match plays the same on every shape of screen.
    float referenceWidth() const { return kReferenceWidth * canvasScale_; }
    float referenceHeight() const { return kReferenceHeight * canvasScale_; }
    CanvasArea canvasArea() const;
    // Lays `root` out as a canvas (scale, centre, size) and keeps doing so when the screen
    // changes; for roots of their own beside the scene's canvas (the adverts).
    void FitCanvas(Object& root);
    // The display (a window, a page) now has this size and these insets, in its own pixels.
    // The screen takes its shape at the run's canvas scale, so the reference just fits the
    // safe area; the canvases and every ScreenAnchor are laid out again. A front end calls it
    // whenever the display's size may have changed; returns whether the screen changed.
    bool FitDisplay(int width, int height, Insets safe = {});

    Random& random() { return random_; }
    Input& input() { return input_; }
    EventLog& events() { return events_; }
    // Debug log: every line goes to the event log.
    void Log(const std::string& text);

    // Systems are owned by the engine and run in the order they were added.
    template <class T, class... A>
    T* AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        // Systems are only ever added, so the first match found stays the first match.
        for (auto& [type, found] : foundSystems_)
            if (*type == typeid(T)) return static_cast<T*>(found);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                foundSystems_.emplace_back(&typeid(T), t);
                return t;
            }
        return nullptr;
    }
    // The system of that type, added on first use.
    template <class T>
    T& EnsureSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return *AddSystem<T>();
    }

    // Every live root object: scene roots, then survivors.
    std::vector<Object*> Roots() const;
    // The last of them, drawn over all the others (null when there is none).
    Object* LastRoot() const;
    // Calls fn for every object depth first in draw order (the scene's canvas first).
    void ForEachObject(const std::function<void(Object&)>& fn, bool activeOnly) const;

  private:
    friend class Object;
    friend class Component;
    void AddRoot(std::shared_ptr<Object> obj);
    void RemoveRoot(Object* obj);
    void MakeKept(Object* obj);
    void Register(Component* c);
    void QueueDestroy(Object* obj);
    void ActivateNewObjects();
    void RunStarts();
    void FlushDestroys();
    void DoLoadScene(const std::string& name);
    void LayOutCanvas(Object& root) const;
    void PruneDead();
    void DestroyNow(Object* obj);
    void CallDisabledTree(Object* obj);
    // The components that may have one callback: every component until its base
    // implementation ran once and set the flag `without`.
    struct CallList {
        explicit CallList(bool Component::*flag) : without(flag) {}
        bool Component::*without;
        std::vector<Component*> items;  // in call order
        bool stale = true;              // rebuilt from components_ before the next pass
        // Places in `items` of those that could run at `runningAt` (a runState_): most
        // components sit on inactive objects, and a pass need not look at them while nothing
        // is switched, started or destroyed.
        std::vector<std::uint32_t> running;
        std::uint64_t runningAt = 0;
    };
    // Something that decides whether a component runs changed (switched on or off, started,
    // destroyed).
    void RunStateChanged() { ++runState_; }
    // Call order: lower executionOrder first, ties in creation order.
    static bool CallsBefore(const Component* a, const Component* b);
    // Drops dead components and puts the rest in call order, if anything changed.
    void SortComponents();
    // Calls f for every running component of `list`.
    template <class F>
    void ForComponents(F&& f, CallList& list);

    EngineSettings settings_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<Object> canvas_;
    std::vector<std::weak_ptr<Object>> otherCanvases_;
    float canvasScale_ = 1;
    std::vector<std::shared_ptr<Object>> sceneRoots_;
    std::vector<std::shared_ptr<Object>> keptRoots_;
    std::vector<Component*> components_;
    std::size_t sortedCount_ = 0;  // components_ is in call order up to here
    CallList framers_{&Component::noFrame_};
    CallList steppers_{&Component::noPhysicsStep_};
    std::vector<Component*> toCreate_;
    std::vector<Component*> unstarted_;  // registered, not started yet, in registration order
    std::vector<Object*> toDestroy_;
    bool componentsDirty_ = false;
    bool startsDue_ = false;  // a component may have become due to start
    bool building_ = false;
    bool loading_ = false;
    bool inFrame_ = false;
    bool inPhysics_ = false;
    bool frozen_ = false;
    float frameTime_ = 0;
    float physicsAccumulator_ = 0;
    double appTime_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t runState_ = 1;
    std::uint64_t destroyMarks_ = 0;
    Random random_;
    Input input_;
    EventLog events_;
    std::vector<std::unique_ptr<System>> systems_;
    // What GetSystem found for each type asked for (a system of that type or derived).
    mutable std::vector<std::pair<const std::type_info*, void*>> foundSystems_;
};

}  // namespace engine
