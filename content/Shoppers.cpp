#include "content/Shoppers.h"

namespace content {

void Shoppers::Build(rt::Runtime&, const FreeModeLayout&, rt::SceneObject&) {}

}  // namespace content
