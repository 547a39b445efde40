#pragma once
// The saved record of a box lying loose in the scene. The loose boxes are stored as a list of these under
// "LooseBoxes": {"target":[{"ID":2,"count":1,"position":[1.5,0.25,-3.0],"yaw":90.0}]}, the keys in this
// order.

#include <vector>

struct LooseBoxInfo {
    // The product ID of the box's template.
    int ID = 0;
    // Units still in the box.
    int count = 0;
    // World position, x y z.
    std::vector<float> position;
    // Turn about the up axis, in degrees.
    float yaw = 0;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("count", count);
        v("position", position);
        v("yaw", yaw);
    }
    bool operator==(const LooseBoxInfo&) const = default;
};
