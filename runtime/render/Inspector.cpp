/*
 * Builds two ImGui windows per call: frame statistics above a tree of the runtime's objects, and
 * the details of the selected object. A click in the tree writes selected_, and the second window
 * reads it later in the same call, so it shows at once. Checkboxes change only a local copy and
 * store a closure in pendingChange_, which Draw runs as its last step.
 */
#include "runtime/render/Inspector.h"

#include <imgui.h>

#include <string>
#include <utility>

#include "runtime/core/FieldList.h"
#include "runtime/core/Runtime.h"

namespace rt {
namespace {

constexpr std::size_t kLongestValue = 240;

// Strings are taken raw because dump() would add quotes and escapes. The limit counts bytes before
// the dots: a 300-byte value shows its first 240 bytes and "...".
std::string ValueText(const Json& value) {
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (text.size() > kLongestValue) text = text.substr(0, kLongestValue) + "...";
    return text;
}

void VectorLine(const char* label, const Vec3& value) {
    ImGui::Text("%s  %.3f  %.3f  %.3f", label, value.x, value.y, value.z);
}

}  // namespace

void Inspector::Draw(Runtime& runtime) {
    if (!visible_) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(340, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) {
        const ImGuiIO& io = ImGui::GetIO();
        const std::string& scene = runtime.activeScene().name;
        ImGui::Text("%s  |  %.1f fps  %.2f ms", scene.empty() ? "(no scene)" : scene.c_str(), io.Framerate,
                    io.Framerate > 0.0f ? 1000.0f / io.Framerate : 0.0f);
        ImGui::Text("frame %llu  game time %.2f s  scale %.2f",
                    static_cast<unsigned long long>(runtime.clock().frame), runtime.clock().gameTime,
                    runtime.clock().timeScale);
        ImGui::Separator();
        for (const auto& root : runtime.roots()) DrawTree(*root);
    }
    // ImGui wants End() after every Begin(), even one that returned false for a collapsed window,
    // so it stands outside the if.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(360, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Object")) DrawSelection();
    ImGui::End();
    // The member is emptied before the closure runs, so a change is applied once and not again on
    // the next frame.
    if (pendingChange_) std::exchange(pendingChange_, nullptr)();
}

void Inspector::DrawTree(const SceneObject& object) {
    if (object.IsDestroyed()) return;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // The dimmed colour is popped right after this node's own label, before the children are
    // drawn, so each child picks its colour from its own state.
    if (!object.activeInTree())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the ImGui id, so siblings with equal names open and close
    // separately. The "%s" keeps a percent sign in a name from being read as a format.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name().c_str());
    if (!object.activeInTree()) ImGui::PopStyleColor();
    // A click on the arrow only folds the node; a click elsewhere on the row selects it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = const_cast<SceneObject*>(&object);
    if (!open) return;
    for (const auto& child : object.children()) DrawTree(*child);
    ImGui::TreePop();
}

void Inspector::DrawSelection() {
    SceneObject* object = selected_.get();
    if (!object) {
        ImGui::TextDisabled("Select an object in the scene tree.");
        return;
    }
    ImGui::TextUnformatted(ObjectPath(*object).c_str());
    bool active = object->activeSelf();
    if (ImGui::Checkbox("active", &active)) {
        // The closure outlives this call, so it copies the new state and holds a Ref that it tests
        // before use, not the raw pointer.
        pendingChange_ = [target = Ref<SceneObject>(object), active] {
            if (target) target->SetActive(active);
        };
    }
    ImGui::SameLine();
    ImGui::Text("tag %s  layer %d", object->tag().c_str(), object->layer());
    VectorLine("local position", object->localPosition());
    VectorLine("local rotation", object->localEulerAngles());
    VectorLine("local scale   ", object->localScale());
    for (const auto& component : object->components()) {
        if (component->IsDestroyed()) continue;
        // Two components of one type would otherwise share ids for their header and "enabled" box.
        ImGui::PushID(component.get());
        const std::string type(component->TypeName());
        if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) {
                pendingChange_ = [target = Ref<Component>(component.get()), enabled] {
                    if (target) target->SetEnabled(enabled);
                };
            }
            FieldList fields;
            component->ListFields(fields);
            for (const auto& [name, value] : fields.json().items()) {
                ImGui::TextWrapped("%s: %s", name.c_str(), ValueText(value).c_str());
            }
        }
        ImGui::PopID();
    }
}

}  // namespace rt
