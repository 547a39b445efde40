/*
 * Turns components read from source into a list of problems with their ListFields.
 * FieldListProblems makes one ComponentCheck per component, and each appends to the same vector,
 * so problems come out by component and then by check. A component without a listing gets a single
 * check on its public fields; the others go through names, completeness, order and base in turn.
 * The checks tie entries to data members through MemberOf, whose pointers into the component's
 * member vector also stand for declaration order.
 */
#include "FieldListCheck.h"

#include <algorithm>
#include <set>

namespace sources {
namespace {

class ComponentCheck {
public:
    ComponentCheck(const ComponentClass& component, const std::vector<ComponentClass>& all,
                   std::vector<FieldListProblem>& problems)
        : component_(component), all_(all), problems_(problems) {}

    void Run() {
        // Without a listing the base check is skipped too; an inherited ListFields does not cover
        // the class's own public fields.
        if (!component_.hasListing) return ReportUnlisted();
        CheckNamesOnce();
        CheckPublicFieldsListed();
        CheckDeclarationOrder();
        CheckBaseListed();
    }

private:
    const FieldListing& listing() const { return component_.listing; }

    // Member problems point at the class and entry problems at the listing, since ListFields may
    // be defined in another source file.
    void Report(const std::string& path, int line, std::string what) {
        problems_.push_back({path, line, component_.name, std::move(what)});
    }
    void Report(const ListedField& entry, std::string what) {
        Report(listing().path, entry.line, std::move(what));
    }
    void Report(const DataMember& member, std::string what) {
        Report(component_.path, member.line, std::move(what));
    }

    std::vector<const DataMember*> PublicFields() const {
        std::vector<const DataMember*> fields;
        for (const DataMember& member : component_.members)
            if (member.isPublic && !member.isStatic && !member.isEvent) fields.push_back(&member);
        return fields;
    }

    // The data member an entry lists as it is, or null for a computed value.
    const DataMember* MemberOf(const ListedField& entry) const {
        // Drops the 8 characters of `this -> `, so `this -> slots` matches the member `slots`. The
        // conditional yields a temporary string, which the const reference keeps alive to the end
        // of the function.
        const std::string& value = entry.value.starts_with("this -> ") ? entry.value.substr(8) : entry.value;
        auto member = std::find_if(component_.members.begin(), component_.members.end(),
                                   [&](const DataMember& m) { return m.name == value && !m.isStatic; });
        return member == component_.members.end() ? nullptr : &*member;
    }

    bool IsOwnFunction(const std::string& name) const {
        return std::find(component_.functions.begin(), component_.functions.end(), name) !=
               component_.functions.end();
    }

    // An entry lists a value computed from the field (a mesh as its triangle count).
    bool IsComputedFrom(const DataMember& field) const {
        return std::any_of(listing().entries.begin(), listing().entries.end(), [&](const ListedField& entry) {
            return std::find(entry.uses.begin(), entry.uses.end(), field.name) != entry.uses.end();
        });
    }

    void ReportUnlisted() {
        for (const DataMember* field : PublicFields())
            Report(*field, "public field `" + field->name + "` is not listed: the class has no ListFields");
    }

    void CheckNamesOnce() {
        std::set<std::string> seen;
        for (const ListedField& entry : listing().entries)
            if (!seen.insert(entry.name).second) Report(entry, "\"" + entry.name + "\" is listed twice");
    }

    void CheckPublicFieldsListed() {
        for (const DataMember* field : PublicFields()) {
            // Compares addresses, which works because PublicFields and MemberOf both point into
            // component_.members.
            auto entry = std::find_if(listing().entries.begin(), listing().entries.end(),
                                      [&](const ListedField& e) { return MemberOf(e) == field; });
            if (entry == listing().entries.end()) {
                if (!IsComputedFrom(*field))
                    Report(*field, "public field `" + field->name + "` is missing from ListFields");
            } else if (entry->name != field->name && !IsOwnFunction(entry->name))
                Report(*entry, "public field `" + field->name + "` is listed as \"" + entry->name + "\"");
        }
    }

    void CheckDeclarationOrder() {
        // Pointers into one vector compare in declaration order. A misplaced entry leaves `latest`
        // alone, so one slip gives one report: with price, label, shown declared and label, price,
        // shown listed, price is reported and shown is then measured against label.
        const DataMember* latest = nullptr;
        for (const ListedField& entry : listing().entries) {
            const DataMember* member = MemberOf(entry);
            if (!member) continue;
            if (latest && member < latest)
                Report(entry, "`" + member->name + "` is listed after `" + latest->name +
                                  "`, which is declared after it");
            else
                latest = member;
        }
    }

    // The nearest component base with a ListFields of its own, or null.
    const ComponentClass* ListingBase() const {
        // Walks up by name and stops at an empty name or at a base not among the components read;
        // bases without a listing are passed over.
        for (std::string name = component_.componentBase; !name.empty();) {
            auto base = std::find_if(all_.begin(), all_.end(),
                                     [&](const ComponentClass& c) { return c.name == name; });
            if (base == all_.end()) return nullptr;
            if (base->hasListing) return &*base;
            name = base->componentBase;
        }
        return nullptr;
    }

    void CheckBaseListed() {
        if (!ListingBase()) return;
        // The call must name the direct base even when the listing sits higher up: C++ resolves
        // Base::ListFields to the inherited function.
        const std::string& base = component_.componentBase;
        auto call = std::find_if(listing().baseCalls.begin(), listing().baseCalls.end(),
                                 [&](const BaseListing& c) { return c.base == base; });
        if (call == listing().baseCalls.end())
            Report(
                listing().path, listing().line,
                "ListFields does not call " + base + "::ListFields: the fields of " + base + " are missing");
        else if (call->entriesBefore > 0)
            Report(listing().path, listing().line, "ListFields lists its own fields before those of " + base);
    }

    // References only: the component, the list and the problems have to outlive the check, which
    // FieldListProblems runs as a temporary.
    const ComponentClass& component_;
    const std::vector<ComponentClass>& all_;
    std::vector<FieldListProblem>& problems_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const FieldListProblem& problem) {
    return out << problem.path << ":" << problem.line << ": " << problem.component << ": " << problem.what;
}

std::vector<FieldListProblem> FieldListProblems(const std::vector<ComponentClass>& components) {
    std::vector<FieldListProblem> problems;
    for (const ComponentClass& component : components) ComponentCheck(component, components, problems).Run();
    return problems;
}

}  // namespace sources
