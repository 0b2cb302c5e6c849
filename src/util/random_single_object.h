#pragma once
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace Scuffleton {

template <class T>
class RandomSingleObject;

namespace detail {
// Identities of pool lists: counted up, never reused in a run.
std::uint64_t NextPoolListId() noexcept;
}  // namespace detail

// A list that the random pool remembers by identity. The pool keeps a list's history under
// its id, which no other list ever gets, not even one made later at the same address; when
// the list dies the pool forgets it, so lists made afresh for every draw leave nothing behind.
// A copy is a new list (a new identity); a move hands the identity over.
template <class T>
class PoolList {
  public:
    PoolList() : id_(detail::NextPoolListId()) {}
    PoolList(std::initializer_list<T> items) : items_(items), id_(detail::NextPoolListId()) {}
    explicit PoolList(std::vector<T> items)
        : items_(std::move(items)), id_(detail::NextPoolListId()) {}
    PoolList(const PoolList& o) : items_(o.items_), id_(detail::NextPoolListId()) {}
    PoolList(PoolList&& o) noexcept : items_(std::move(o.items_)), id_(o.id_) {
        o.items_.clear();
        o.id_ = detail::NextPoolListId();
    }
    // Keeps this list's identity; the pool's copy of its first contents stays as it was.
    PoolList& operator=(const PoolList& o) {
        items_ = o.items_;
        return *this;
    }
    PoolList& operator=(PoolList&& o) noexcept {
        if (this != &o) {
            RandomSingleObject<T>::Forget(id_);
            items_ = std::move(o.items_);
            id_ = o.id_;
            o.items_.clear();
            o.id_ = detail::NextPoolListId();
        }
        return *this;
    }
    ~PoolList() { RandomSingleObject<T>::Forget(id_); }

    std::uint64_t id() const { return id_; }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void push_back(const T& v) { items_.push_back(v); }
    void clear() { items_.clear(); }

  private:
    std::vector<T> items_;
    std::uint64_t id_;
};

// Random draws without repetition, remembered per caller list for the rest of the run (or
// until the list dies). Two families over the same tables:
// - GetRandom: each call returns one item among those drawn the fewest times so far;
// - GetRandomSingle / GetRandomList: items leave a remaining pool until it is empty, then the
//   pool is refilled with every item.
// A list's object view is a copy of its items taken when the pool first sees it; later
// changes to the list are seen only by GetRandomException. Items compare with ==: values for
// numbers, characters and vectors, identity for object references.
template <class T>
class RandomSingleObject {
  public:
    RandomSingleObject() = delete;

    class ObjRandomStatus {
      public:
        ObjRandomStatus(T obj_, bool used_) : obj(std::move(obj_)), used(used_) {}
        T obj;
        bool used;
        std::int32_t countUsed = 0;
    };

    // The pool's own copy of a list's items, under the list's identity.
    struct ObjectView {
        std::uint64_t id = 0;
        std::vector<T> items;
    };

    // What the pool keeps per object view: the remaining pool of pooled draws and the status
    // list of fair draws. A list is meant for one family, but each keeps to its own part.
    struct SpawnEntry {
        bool hasPool = false;
        std::vector<T> pool;
        bool hasStatus = false;
        std::vector<ObjRandomStatus> status;
    };

    // For each caller list (by id), its object view.
    static std::unordered_map<std::uint64_t, ObjectView>& KeyDic() { return Tables().keys; }
    // For each object view (by id), its remaining pool or status list.
    static std::unordered_map<std::uint64_t, SpawnEntry>& SpawnRandomDic() {
        return Tables().spawn;
    }

    static T GetRandom(const PoolList<T>& listInput);
    static std::vector<T> GetRandomList(int count, const PoolList<T>& lisInput);
    static T GetRandomSingle(const PoolList<T>& listObject);
    static T GetRandomRemainOnDic(const PoolList<T>& listInput);
    static T GetRandomException(const std::vector<T>& listEx, const PoolList<T>& ListObj);
    static T GetRandomObject(ObjectView& listObject);
    static ObjectView& ConvertListToListObject(const PoolList<T>& listSource);
    static std::vector<T>& ReFill(std::vector<T>& listTarget, const std::vector<T>& listSource);
    static bool CheckIsLastObjInPool(const PoolList<T>& listObject);
    static void ManualReFill(const PoolList<T>& listObject);
    static void RemoveInTemp(const PoolList<T>& ListObj, const T& obj);
    static void AddObjectToTempList(const T& Object, const PoolList<T>& listObject);
    static void AddObjectToTemp(ObjectView& listObject, const T& obj);
    static void ManuaRefesh(const PoolList<T>& listInput);
    static void Remove(const PoolList<T>& listObject);
    static void FreeDictionary();

    // Drops everything remembered about a list; its PoolList calls this when it dies.
    static void Forget(std::uint64_t id) noexcept;

  private:
    struct Store {
        std::unordered_map<std::uint64_t, ObjectView> keys;
        std::unordered_map<std::uint64_t, SpawnEntry> spawn;
    };
    // Never destroyed, so lists with static lifetime can still forget themselves at exit.
    static Store& Tables() {
        static Store* store = new Store();
        return *store;
    }
    static ObjectView* FindView(const PoolList<T>& list);
    static int RandomIndex(int scale, int n);
    static void EraseFirst(std::vector<T>& v, const T& obj);
    static bool Contains(const std::vector<T>& v, const T& obj);
    static void Log(const std::string& text);
};

// ---- implementation ----

template <class T>
typename RandomSingleObject<T>::ObjectView* RandomSingleObject<T>::FindView(
    const PoolList<T>& list) {
    auto it = KeyDic().find(list.id());
    return it == KeyDic().end() ? nullptr : &it->second;
}

template <class T>
int RandomSingleObject<T>::RandomIndex(int scale, int n) {
    return engine::Engine::Get().random().Range(0, scale * n) % n;
}

template <class T>
void RandomSingleObject<T>::EraseFirst(std::vector<T>& v, const T& obj) {
    if (auto it = std::find(v.begin(), v.end(), obj); it != v.end()) v.erase(it);
}

template <class T>
bool RandomSingleObject<T>::Contains(const std::vector<T>& v, const T& obj) {
    return std::find(v.begin(), v.end(), obj) != v.end();
}

template <class T>
void RandomSingleObject<T>::Log(const std::string& text) {
    if (engine::Engine::Exists()) engine::Engine::Get().Log(text);
}

template <class T>
typename RandomSingleObject<T>::ObjectView& RandomSingleObject<T>::ConvertListToListObject(
    const PoolList<T>& listSource) {
    if (ObjectView* v = FindView(listSource)) return *v;
    ObjectView& view = KeyDic()[listSource.id()];
    view.id = listSource.id();
    view.items = listSource.items();
    return view;
}

template <class T>
std::vector<T>& RandomSingleObject<T>::ReFill(std::vector<T>& listTarget,
                                              const std::vector<T>& listSource) {
    if (!listTarget.empty()) return listTarget;
    listTarget.insert(listTarget.end(), listSource.begin(), listSource.end());
    return listTarget;
}

template <class T>
T RandomSingleObject<T>::GetRandom(const PoolList<T>& listInput) {
    if (!FindView(listInput)) {
        ObjectView& view = ConvertListToListObject(listInput);
        SpawnEntry& e = SpawnRandomDic()[view.id];
        e.hasStatus = true;
        e.status.clear();
        for (const T& item : listInput.items()) e.status.emplace_back(item, false);
    }
    return GetRandomRemainOnDic(listInput);
}

template <class T>
T RandomSingleObject<T>::GetRandomRemainOnDic(const PoolList<T>& listInput) {
    ObjectView& view = ConvertListToListObject(listInput);
    SpawnEntry& e = SpawnRandomDic()[view.id];
    if (!e.hasStatus) {
        // First fair draw of a list the pooled draws already know.
        e.hasStatus = true;
        for (const T& item : view.items) e.status.emplace_back(item, false);
    }
    if (e.status.empty()) {
        assert(!"GetRandom needs a non-empty list");
        return T{};
    }
    std::int32_t least = e.status.front().countUsed;
    for (auto& s : e.status) least = std::min(least, s.countUsed);
    std::vector<ObjRandomStatus*> group;
    for (auto& s : e.status)
        if (s.countUsed == least) group.push_back(&s);
    ObjRandomStatus* pick =
        group[static_cast<std::size_t>(engine::Engine::Get().random().Range(0, int(group.size())))];
    pick->used = true;
    ++pick->countUsed;
    return pick->obj;
}

template <class T>
T RandomSingleObject<T>::GetRandomSingle(const PoolList<T>& listObject) {
    return GetRandomObject(ConvertListToListObject(listObject));
}

template <class T>
T RandomSingleObject<T>::GetRandomObject(ObjectView& listObject) {
    SpawnEntry& e = SpawnRandomDic()[listObject.id];
    e.hasPool = true;
    ReFill(e.pool, listObject.items);
    if (e.pool.empty()) {
        assert(!"pooled draws need a non-empty list");
        return T{};
    }
    const int n = static_cast<int>(e.pool.size());
    T item = e.pool[static_cast<std::size_t>(RandomIndex(100, n))];
    EraseFirst(e.pool, item);
    return item;
}

template <class T>
bool RandomSingleObject<T>::CheckIsLastObjInPool(const PoolList<T>& listObject) {
    ObjectView* view = FindView(listObject);
    if (!view) return false;
    auto it = SpawnRandomDic().find(view->id);
    return it != SpawnRandomDic().end() && it->second.hasPool && it->second.pool.empty();
}

template <class T>
void RandomSingleObject<T>::ManualReFill(const PoolList<T>& listObject) {
    ObjectView* view = FindView(listObject);
    if (!view) return;
    auto it = SpawnRandomDic().find(view->id);
    if (it == SpawnRandomDic().end() || !it->second.hasPool) return;
    it->second.pool = view->items;
}

template <class T>
T RandomSingleObject<T>::GetRandomException(const std::vector<T>& listEx,
                                            const PoolList<T>& ListObj) {
    std::vector<T> left;
    for (const T& item : ListObj.items())
        if (!Contains(listEx, item)) left.push_back(item);
    if (left.empty()) {
        assert(!"no item left outside the exception list");
        return T{};
    }
    return left[static_cast<std::size_t>(RandomIndex(100, int(left.size())))];
}

template <class T>
void RandomSingleObject<T>::RemoveInTemp(const PoolList<T>& ListObj, const T& obj) {
    ObjectView* view = FindView(ListObj);
    if (!view) {
        Log("khong co list nay trong danh sach quan ly");
        return;
    }
    auto it = SpawnRandomDic().find(view->id);
    if (it != SpawnRandomDic().end()) EraseFirst(it->second.pool, obj);
}

template <class T>
std::vector<T> RandomSingleObject<T>::GetRandomList(int count, const PoolList<T>& lisInput) {
    std::vector<T> result;
    bool refilled = false;
    for (int i = 0; i < count; ++i) {
        if (!refilled) {
            result.push_back(GetRandomSingle(lisInput));
            if (CheckIsLastObjInPool(lisInput)) {
                ManualReFill(lisInput);
                refilled = true;
            }
        } else {
            // Asking for more items than the list holds leaves nothing to choose: stop short.
            const std::vector<T>& items = lisInput.items();
            if (std::all_of(items.begin(), items.end(),
                            [&](const T& item) { return Contains(result, item); }))
                break;
            T pick = GetRandomException(result, lisInput);
            RemoveInTemp(lisInput, pick);
            result.push_back(pick);
        }
    }
    return result;
}

template <class T>
void RandomSingleObject<T>::AddObjectToTempList(const T& Object, const PoolList<T>& listObject) {
    AddObjectToTemp(ConvertListToListObject(listObject), Object);
}

template <class T>
void RandomSingleObject<T>::AddObjectToTemp(ObjectView& listObject, const T& obj) {
    auto it = SpawnRandomDic().find(listObject.id);
    if (it == SpawnRandomDic().end() || !it->second.hasPool) {
        Log("list not remain");
        return;
    }
    it->second.pool.push_back(obj);
}

template <class T>
void RandomSingleObject<T>::ManuaRefesh(const PoolList<T>& listInput) {
    ObjectView* view = FindView(listInput);
    if (!view) return;
    auto it = SpawnRandomDic().find(view->id);
    if (it == SpawnRandomDic().end()) return;
    for (auto& s : it->second.status) s.used = false;
}

template <class T>
void RandomSingleObject<T>::Remove(const PoolList<T>& listObject) {
    ObjectView* view = FindView(listObject);
    if (!view) return;
    auto it = SpawnRandomDic().find(view->id);
    if (it == SpawnRandomDic().end()) return;
    SpawnRandomDic().erase(it);
    KeyDic().erase(listObject.id());
}

template <class T>
void RandomSingleObject<T>::FreeDictionary() {
    SpawnRandomDic().clear();
    KeyDic().clear();
}

template <class T>
void RandomSingleObject<T>::Forget(std::uint64_t id) noexcept {
    Store& s = Tables();
    s.spawn.erase(id);
    s.keys.erase(id);
}

// The element types the game uses are compiled once, in random_single_object.cpp.
extern template class PoolList<char16_t>;
extern template class RandomSingleObject<char16_t>;
extern template class PoolList<std::int32_t>;
extern template class RandomSingleObject<std::int32_t>;
extern template class PoolList<engine::Object*>;
extern template class RandomSingleObject<engine::Object*>;
extern template class PoolList<engine::Ref<engine::Object>>;
extern template class RandomSingleObject<engine::Ref<engine::Object>>;
extern template class PoolList<engine::Vec2>;
extern template class RandomSingleObject<engine::Vec2>;
extern template class PoolList<engine::Vec3>;
extern template class RandomSingleObject<engine::Vec3>;

}  // namespace Scuffleton
