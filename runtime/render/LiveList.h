#pragma once
// The live components of one type, in the order they went live: what the renderer walks each frame.
// A component adds itself when activated and leaves when deactivated.

#include <algorithm>
#include <vector>

namespace rt {

template <class T>
class LiveList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static T* First() { return Items().empty() ? nullptr : Items().front(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace rt
