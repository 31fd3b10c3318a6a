#pragma once
// Lists of checked handles kept by subsystems (the enabled cameras, renderers, lights...): each item once,
// and removal that also drops handles whose targets are gone.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Appends `item` unless the list already holds it.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Removes `item` and every handle whose target is gone.
template <class T>
void RemoveWithDead(std::vector<Ref<T>>& list, T& item) {
    const T* target = &item;
    std::erase_if(list, [target](const Ref<T>& ref) { return !ref || ref.Get() == target; });
}

}  // namespace engine
