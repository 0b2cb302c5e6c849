/*
 * Hands out list ids and compiles the random-draw templates for the element types in use.
 */
#include "util/random_single_object.h"

namespace Scuffleton {

namespace detail {
std::uint64_t NextPoolListId() noexcept {
    // One counter serves every element type. Ids start at 1, so the default 0 of an ObjectView
    // matches no list.
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

// Each line pairs with an extern template declaration in the header; a type declared there without
// its line here can fail to link.
template class PoolList<char16_t>;
template class RandomSingleObject<char16_t>;
template class PoolList<std::int32_t>;
template class RandomSingleObject<std::int32_t>;
template class PoolList<engine::Object*>;
template class RandomSingleObject<engine::Object*>;
template class PoolList<engine::Ref<engine::Object>>;
template class RandomSingleObject<engine::Ref<engine::Object>>;
template class PoolList<engine::Vec2>;
template class RandomSingleObject<engine::Vec2>;
template class PoolList<engine::Vec3>;
template class RandomSingleObject<engine::Vec3>;

}  // namespace Scuffleton
