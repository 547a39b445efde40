#pragma once
// One carryable template per catalogue product, under the root "Templates" that stays inactive, so the
// templates never take part in the scene; each template is active itself, so its copies (delivered boxes,
// whole units a shelf restores) come out active. A box template is a carton with its units packed inside
// (insideObjects, the last on top), the lid flaps as leftCover and rightCover, the kind's component and a
// dynamic body; whole units (laptops, television sets) are the product itself. Everything is on the layer
// "Interactable".

#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "interaction/Collectable.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"

namespace content {

class BoxTemplates {
public:
    static constexpr const char* kRootName = "Templates";

    // Builds the templates. `interactButton` is the HUD's interact button that a focused box shows. Fails
    // when a template cannot be put on its layer.
    static rt::Result<BoxTemplates> Build(rt::Runtime& runtime, const Catalogue& catalogue,
                                          rt::SceneObject* interactButton);

    rt::SceneObject* root() const { return root_.get(); }
    const std::vector<rt::Ref<Collectable>>& templates() const { return templates_; }
    // The template of the product with this ID, or null.
    Collectable* Find(int ID) const;
    // A copy of the product's template as delivered: resting on the ground point `feet` turned by `yaw`
    // degrees, under `parent`. Null for an unknown ID.
    rt::SceneObject* Deliver(int ID, rt::SceneObject* parent, const rt::Vec3& feet, float yaw) const;
    // The object name of a product's template ("RunnerSneakersBox", "WorkLaptop").
    static std::string TemplateName(const Product& product);

private:
    struct Entry {
        int ID;
        // From the template's origin down to the ground it rests on.
        float restHeight;
    };

    rt::Ref<rt::SceneObject> root_;
    std::vector<rt::Ref<Collectable>> templates_;
    std::vector<Entry> entries_;
};

}  // namespace content
