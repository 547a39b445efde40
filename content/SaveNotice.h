#pragma once
// The strip across the top of the screen that says, over every scene, that progress cannot be saved.

#include "runtime/core/Runtime.h"

namespace content {

class SaveNotice {
public:
    static constexpr const char* kName = "SaveNotice";

    // Adds the notice, kept across scene loads, unless the runtime has it already.
    static void AddTo(rt::Runtime& runtime);
};

}  // namespace content
