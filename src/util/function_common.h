#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace Scuffleton {

// List helpers for any element type. Random orders come from the engine's generator.
template <class T>
class FunctionCommon {
  public:
    FunctionCommon() = delete;

    // A new list with the same items in the same order (the items are copied as values:
    // references stay references to the same objects).
    static std::vector<T> CloneList(const std::vector<T>& listObj) { return listObj; }

    // Exchanges two items in place and returns the same list. Throws std::out_of_range for an
    // index outside the list.
    static std::vector<T>& SwapIndex(std::vector<T>& listSwap, int index1, int index2) {
        const int n = static_cast<int>(listSwap.size());
        if (index1 < 0 || index1 >= n || index2 < 0 || index2 >= n)
            throw std::out_of_range("SwapIndex: index " + std::to_string(index1) + " or " +
                                    std::to_string(index2) + " outside a list of " +
                                    std::to_string(n));
        std::swap(listSwap[static_cast<size_t>(index1)], listSwap[static_cast<size_t>(index2)]);
        return listSwap;
    }

    // A new list with the items of `target` in random order; `target` is unchanged.
    static std::vector<T> Swap(const std::vector<T>& target) {
        std::vector<size_t> indices(target.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = i;
        std::vector<T> result;
        result.reserve(target.size());
        auto& random = engine::Engine::Get().random();
        while (!indices.empty()) {
            const int m = static_cast<int>(indices.size());
            const size_t k = static_cast<size_t>(random.Range(0, 1000 * m) % m);
            result.push_back(target[indices[k]]);
            indices.erase(indices.begin() + static_cast<std::ptrdiff_t>(k));
        }
        return result;
    }

    // A new list with the array's items in order.
    static std::vector<T> ArrayToList(std::span<const T> array) {
        return std::vector<T>(array.begin(), array.end());
    }
};

}  // namespace Scuffleton
