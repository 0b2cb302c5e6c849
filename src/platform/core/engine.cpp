#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "platform/core/prefetch.h"
#include "platform/core/screen_anchor.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// How far ahead of a callback pass the components' lines are asked for.
constexpr size_t kComponentsAhead = 6;

bool Runs(const Component* c) {
    return c->enabled() && c->object().activeInHierarchy() && !c->object().destroyed();
}

// The safe area's size in screen pixels; insets that leave nothing are ignored.
Vec2 SafeSize(int width, int height, Insets& safe) {
    if (safe.left < 0 || safe.top < 0 || safe.right < 0 || safe.bottom < 0 ||
        width - safe.left - safe.right < 1 || height - safe.top - safe.bottom < 1)
        safe = {};
    return {float(width - safe.left - safe.right), float(height - safe.top - safe.bottom)};
}

// Screen pixels per reference unit for the reference to fit `safe` both ways.
float FitScale(Vec2 safe) {
    return std::min(safe.x / Engine::kReferenceWidth, safe.y / Engine::kReferenceHeight);
}
}  // namespace

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
    canvasScale_ = FitScale(SafeSize(settings_.screenWidth, settings_.screenHeight,
                                     settings_.safeArea));
    assert(canvasScale_ > 0 && "a screen of at least one pixel");
    assert(!g_current && "one engine at a time");
    g_current = this;
    events_.SetClock([this] { return appTime_; });
}

Engine::~Engine() {
    // Tear down in an orderly way so components see their destroyed callbacks.
    for (auto& s : systems_) s->SceneUnloading();
    std::vector<std::shared_ptr<Object>> all = sceneRoots_;
    all.insert(all.end(), keptRoots_.begin(), keptRoots_.end());
    for (auto& r : all) DestroyNow(r.get());
    sceneRoots_.clear();
    keptRoots_.clear();
    canvas_.reset();
    foundSystems_.clear();
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::Get() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return scenes_.count(name) > 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("no scene named " + name);
        return;
    }
    // During a frame, or while a scene is being built and started, the load waits for the
    // end of the (next) frame.
    if (inFrame_ || loading_)
        pendingScene_ = name;
    else
        DoLoadScene(std::string(name));
}

void Engine::Log(const std::string& text) {
    if (events_.Wants("log")) events_.Emit("log", {{"text", text}});
}

std::vector<Object*> Engine::Roots() const {
    std::vector<Object*> out;
    out.reserve(sceneRoots_.size() + keptRoots_.size());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    for (auto& r : keptRoots_) out.push_back(r.get());
    return out;
}

Object* Engine::LastRoot() const {
    if (!keptRoots_.empty()) return keptRoots_.back().get();
    return sceneRoots_.empty() ? nullptr : sceneRoots_.back().get();
}

void Engine::ForEachObject(const std::function<void(Object&)>& fn, bool activeOnly) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        if (activeOnly && !o.activeInHierarchy()) return;
        if (o.destroyed()) return;
        fn(o);
        for (auto& c : o.children()) walk(*c);
    };
    for (Object* r : Roots()) walk(*r);
}

void Engine::AddRoot(std::shared_ptr<Object> obj) {
    obj->activeInHierarchy_ = obj->activeSelf_;
    ++Object::hearingChanges_;
    RunStateChanged();
    sceneRoots_.push_back(std::move(obj));
}

void Engine::RemoveRoot(Object* obj) {
    auto drop = [&](std::vector<std::shared_ptr<Object>>& v) {
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.get() == obj; }),
                v.end());
    };
    drop(sceneRoots_);
    drop(keptRoots_);
    obj->keep_ = false;
}

void Engine::MakeKept(Object* obj) {
    if (obj->keep_) return;
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                           [&](auto& r) { return r.get() == obj; });
    if (it == sceneRoots_.end()) return;
    keptRoots_.push_back(*it);
    sceneRoots_.erase(it);
    obj->keep_ = true;
}

void Engine::Register(Component* c) {
    c->seq_ = nextSeq_++;
    components_.push_back(c);
    unstarted_.push_back(c);
    startsDue_ = true;
    componentsDirty_ = true;
    if (c->object_->activeInHierarchy()) toCreate_.push_back(c);
}

void Engine::ActivateNewObjects() {
    // Created callbacks may create or activate more objects; keep going until none are left.
    while (!toCreate_.empty()) {
        std::vector<Component*> batch;
        batch.swap(toCreate_);
        for (Component* c : batch) {
            if (c->created_ || c->dead_ || !c->object_->activeInHierarchy()) continue;
            c->created_ = true;
            c->Created();
            if (!c->dead_ && c->enabled_ && c->object_->activeInHierarchy()) c->Enabled();
        }
    }
}

bool Engine::CallsBefore(const Component* a, const Component* b) {
    if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
    return a->seq_ < b->seq_;
}

void Engine::SortComponents() {
    if (!componentsDirty_) return;
    // The list was in call order up to sortedCount_; the rest registered since. Dropping the
    // dead keeps that order, so only the newcomers need sorting and merging in (the order is
    // total, every seq differs, so the result is the one sort of everything would give).
    const auto dead = [](Component* c) { return c->dead_; };
    auto sortedEnd = components_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
    const auto keptSorted = sortedEnd - components_.begin() -
                            std::count_if(components_.begin(), sortedEnd, dead);
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead),
                      components_.end());
    sortedEnd = components_.begin() + keptSorted;
    std::sort(sortedEnd, components_.end(), CallsBefore);
    if (!std::is_sorted(components_.begin(), sortedEnd, CallsBefore))
        std::sort(components_.begin(), components_.end(), CallsBefore);  // an order was changed
    else if (sortedEnd != components_.begin() && sortedEnd != components_.end() &&
             CallsBefore(*sortedEnd, *(sortedEnd - 1)))
        std::inplace_merge(components_.begin(), sortedEnd, components_.end(), CallsBefore);
    sortedCount_ = components_.size();
    componentsDirty_ = false;
    framers_.stale = steppers_.stale = true;
}

template <class F>
void Engine::ForComponents(F&& f, CallList& list) {
    SortComponents();
    if (list.stale) {
        // Most components have no such callback; a pass looks only at those that may.
        list.items.clear();
        for (Component* c : components_)
            if (!(c->*list.without)) list.items.push_back(c);
        list.stale = false;
        list.runningAt = 0;
    }
    if (list.runningAt != runState_) {
        list.running.clear();
        for (size_t i = 0; i < list.items.size(); ++i) {
            Component* c = list.items[i];
            if (!c->dead_ && c->started_ && Runs(c)) list.running.push_back(std::uint32_t(i));
        }
        list.runningAt = runState_;
    }
    auto call = [&](Component* c) {
        f(c);
        if (c->*list.without) list.stale = true;  // it turned out to have none
    };
    // Callbacks may add components; those join from the next pass on.
    const size_t n = list.items.size();
    // Calls the k-th running component; false once a callback switched, started or destroyed
    // something, after the rest were looked at one by one, as they are now.
    auto run = [&](size_t k) {
        const size_t i = list.running[k];
        call(list.items[i]);
        if (list.runningAt == runState_) return true;
        for (size_t j = i + 1; j < n; ++j) {
            Component* c = list.items[j];
            if (!c->dead_ && c->started_ && Runs(c)) call(c);
        }
        return false;
    };
    const size_t count = list.running.size();
    size_t k = 0;
    // In a long list, a few components ahead: their headers (and what the callback reads
    // next to them) are seldom still in the caches.
    if (count >= kPrefetchFrom)
        for (; k + kComponentsAhead < count; ++k) {
            Prefetch(list.items[list.running[k + kComponentsAhead]], 64);
            if (!run(k)) return;
        }
    for (; k < count; ++k)
        if (!run(k)) return;
}

void Engine::RunStarts() {
    ActivateNewObjects();
    if (!startsDue_) return;  // nothing registered, switched on or activated since the last run
    // Starts may create objects whose own starts must also run before their first frame.
    for (int guard = 0; guard < 64; ++guard) {
        // Only components that have not started yet can be due (this runs several times a
        // frame, so it does not look through every component).
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                        [](Component* c) { return c->started_; }),
                         unstarted_.end());
        std::vector<Component*> due;
        for (Component* c : unstarted_)
            if (!c->dead_ && c->created_ && Runs(c)) due.push_back(c);
        if (due.empty()) {
            startsDue_ = false;
            return;
        }
        std::stable_sort(due.begin(), due.end(), CallsBefore);
        for (Component* c : due) {
            if (c->started_ || c->dead_ || !Runs(c)) continue;
            c->started_ = true;
            RunStateChanged();
            c->SceneStart();
        }
        ActivateNewObjects();
    }
}

void Engine::Tick(float frameTime) {
    frameTime_ = std::clamp(frameTime, 0.0f, kMaxFrameTime);
    appTime_ += frameTime_;
    ++frameCount_;
    inFrame_ = true;

    RunStarts();
    for (auto& s : systems_) s->RouteInput(input_);
    for (auto& s : systems_) s->AppFrame(frameTime_);
    if (!frozen_) {
        physicsAccumulator_ += frameTime_;
        // A small tolerance so that three 1/60 s frames make exactly... the steps they should.
        while (physicsAccumulator_ + 1e-6 >= kPhysicsStep) {
            physicsAccumulator_ -= kPhysicsStep;
            inPhysics_ = true;
            RunStarts();
            ForComponents([](Component* c) { c->PhysicsStep(); }, steppers_);
            for (auto& s : systems_) s->StepPhysics(kPhysicsStep);
            inPhysics_ = false;
        }
        RunStarts();
        ForComponents([](Component* c) { c->Frame(); }, framers_);
        for (auto& s : systems_) s->LateFrame(frameTime_);
    }
    FlushDestroys();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string next;
        next.swap(pendingScene_);
        DoLoadScene(next);
    }
}

void Engine::QueueDestroy(Object* obj) {
    ++destroyMarks_;
    ++Object::hearingChanges_;
    RunStateChanged();
    std::function<void(Object*)> mark = [&](Object* o) {
        o->pendingDestroy_ = true;
        for (auto& c : o->children_) mark(c.get());
    };
    mark(obj);
    // What keeps a copy of a place in the subtree (a body) has to hear that it is going.
    obj->TellWatches();
    toDestroy_.push_back(obj);
    if (!inFrame_ && !building_ && !loading_) FlushDestroys();
}

void Engine::CallDisabledTree(Object* obj) {
    for (auto& c : obj->components_)
        if (c->created_ && !c->dead_ && c->enabled_ && obj->activeInHierarchy_) c->Disabled();
    for (auto& ch : obj->children_) CallDisabledTree(ch.get());
}

void Engine::DestroyNow(Object* obj) {
    ++destroyMarks_;
    ++Object::hearingChanges_;
    RunStateChanged();
    CallDisabledTree(obj);
    std::function<void(Object*)> kill = [&](Object* o) {
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) {
            if (c->dead_) continue;
            if (c->created_) c->Destroyed();
            c->dead_ = true;
        }
        for (auto& ch : o->children_) kill(ch.get());
    };
    kill(obj);
    componentsDirty_ = true;
}

void Engine::FlushDestroys() {
    while (!toDestroy_.empty()) {
        std::vector<Object*> batch;
        batch.swap(toDestroy_);
        std::vector<std::shared_ptr<Object>> keepAlive;
        for (Object* o : batch) {
            // Hold the object until every callback of this batch has run.
            keepAlive.push_back(o->shared_from_this());
        }
        for (Object* o : batch) DestroyNow(o);
        for (Object* o : batch) {
            if (o->parent_) {
                auto& sib = o->parent_->children_;
                sib.erase(
                    std::remove_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == o; }),
                    sib.end());
                o->parent_ = nullptr;
            } else {
                RemoveRoot(o);
            }
        }
        PruneDead();  // before the memory of this batch goes
    }
}

void Engine::PruneDead() {
    SortComponents();
    auto dead = [](Component* c) { return c->dead_; };
    toCreate_.erase(std::remove_if(toCreate_.begin(), toCreate_.end(), dead), toCreate_.end());
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), dead), unstarted_.end());
}

CanvasArea Engine::canvasArea() const {
    const Insets& in = settings_.safeArea;
    const float s = canvasScale_;
    const Vec2 screen{float(settings_.screenWidth), float(settings_.screenHeight)};
    const Vec2 safe = screen - Vec2{float(in.left + in.right), float(in.top + in.bottom)};
    // Offsets of the screen's centre from the safe area's centre (y up: the bottom inset
    // raises the safe centre).
    const Vec2 offset{float(in.right - in.left) * 0.5f, float(in.top - in.bottom) * 0.5f};
    return {screen / s, offset / s, safe / s};
}

void Engine::LayOutCanvas(Object& root) const {
    const Insets& in = settings_.safeArea;
    const float s = canvasScale_;
    root.SetLocalScale({s, s, 1});
    root.SetLocalPosition({in.left + (settings_.screenWidth - in.left - in.right) * 0.5f,
                           in.bottom + (settings_.screenHeight - in.top - in.bottom) * 0.5f, 0});
    root.size = canvasArea().safeSize;
}

void Engine::FitCanvas(Object& root) {
    LayOutCanvas(root);
    otherCanvases_.erase(std::remove_if(otherCanvases_.begin(), otherCanvases_.end(),
                                        [](auto& w) { return w.expired(); }),
                         otherCanvases_.end());
    for (auto& w : otherCanvases_)
        if (w.lock().get() == &root) return;
    otherCanvases_.push_back(root.weak());
}

bool Engine::FitDisplay(int width, int height, Insets safe) {
    if (width < 1 || height < 1) return false;
    // World pixels per display pixel, so the reference fits the display's safe area at the
    // run's canvas scale.
    const double k = canvasScale_ / FitScale(SafeSize(width, height, safe));
    auto px = [k](int v) { return int(std::lround(v * k)); };
    EngineSettings next = settings_;
    next.screenWidth = std::max(1, px(width));
    next.screenHeight = std::max(1, px(height));
    next.safeArea = {px(safe.left), px(safe.top), px(safe.right), px(safe.bottom)};
    SafeSize(next.screenWidth, next.screenHeight, next.safeArea);
    if (next.screenWidth == settings_.screenWidth && next.screenHeight == settings_.screenHeight &&
        next.safeArea == settings_.safeArea)
        return false;
    settings_ = next;
    if (canvas_) LayOutCanvas(*canvas_);
    for (auto& w : otherCanvases_)
        if (auto root = w.lock()) LayOutCanvas(*root);
    // Parents before children: an anchor counts the shifts of the anchors above it.
    ForEachObject(
        [](Object& o) {
            if (auto* a = o.Get<ScreenAnchor>()) a->Apply();
        },
        false);
    return true;
}

void Engine::DoLoadScene(const std::string& name) {
    // The newest request wins; a start of the new scene may ask for another.
    pendingScene_.clear();
    loading_ = true;
    for (auto& s : systems_) s->SceneUnloading();
    std::vector<std::shared_ptr<Object>> old;
    old.swap(sceneRoots_);
    for (auto& r : old) DestroyNow(r.get());
    PruneDead();
    toDestroy_.clear();
    old.clear();
    canvas_.reset();

    sceneName_ = name;
    building_ = true;
    Object* canvas = Object::Create("Canvas");
    canvas_ = canvas->shared_from_this();
    LayOutCanvas(*canvas);
    scenes_.at(name)(*canvas);
    building_ = false;
    events_.Emit("scene", {{"name", name}});
    RunStarts();
    loading_ = false;
}

}  // namespace engine
