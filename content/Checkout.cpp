#include "content/Checkout.h"

#include "content/Kit.h"

namespace content {

rt::SceneObject& Checkout::Build(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                                 const GameHud&) {
    const float front = 0.5f * store.size.z;
    return MakeStaticBox(runtime, &root, "Counter", {4.6f, store.floorHeight + 0.5f, front - 2.6f},
                         {2.4f, 1.0f, 0.8f}, Paint("terracotta"));
}

}  // namespace content
