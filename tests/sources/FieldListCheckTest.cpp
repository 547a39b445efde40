// The field-list check on small sources: what it reports, and what it leaves alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentReader.h"
#include "FieldListCheck.h"

namespace sources {
namespace {

// One row of the table: sources to read and the problems expected from them, in the order the
// check reports them. The name becomes the last part of the test's name.
struct Case {
    const char* name;
    std::vector<SourceFile> files;
    std::vector<std::string> problems;  // "Component: what"
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Case. A failing case then prints as its name.
void PrintTo(const Case& listing, std::ostream* out) {
    *out << listing.name;
}

// Runs reader and check together and drops path and line, which have a test of their own, so the
// table does not depend on the layout of the sources.
std::vector<std::string> Problems(const std::vector<SourceFile>& files) {
    std::vector<std::string> found;
    for (const FieldListProblem& problem : FieldListProblems(ReadComponents(files)))
        found.push_back(problem.component + ": " + problem.what);
    return found;
}

// A component with every kind of member the listing leaves out or lists on its own terms.
const char* const kCompleteShelf = R"(
#define SHELF_BRACE {
// A } in a comment, /* { */ and "}" in strings do not end the class.
class Shelf : public rt::Component, public IInteractabe {
    COMPONENT_TYPE(Shelf)
    static constexpr int kSlots = 4;
    static inline rt::Event<void()> changed;
    using Slots = std::vector<int>;
    struct Slot {
        int hidden = 0;
    };
    enum class Kind { Small, Large };

    std::string label = "}{";
    char open = '{';
    std::map<std::string, std::vector<int>> byName;
    Slots slots{1, 2}, spare;
    std::shared_ptr<const MeshData> mesh;
    std::string storedPromptText;
    rt::Event<void(int)> onChanged;

    Shelf() : label("x"), open{'y'} {}
    template <class T>
    void Fill(T value) {}
    bool operator==(const Shelf& other) const = default;
    void ListFields(rt::FieldList& fields) const override {
        fields("label", label);
        fields("open", open);
        fields("byName", byName);
        fields("slots", this->slots);
        fields("spare", spare);
        fields("triangles", mesh ? mesh->indices.size() / 3 : 0);
        fields("PromptText", storedPromptText);
        fields("counted", counted_);
    }
    std::string PromptText() const override { return storedPromptText; }

protected:
    int shown_ = 0;

private:
    std::function<void(int)> onFull_ = [](int) { return; };
    int counted_ = 0;
};
)";

// The %s takes the body of ListFields. The fields stand in a class with no access section, yet the
// cases expect them to count as public: the reader has to treat what follows COMPONENT_TYPE as
// public. Declaration order is price, label, shown.
const char* const kPriceTag = R"(
class PriceTag : public rt::Component {
    COMPONENT_TYPE(PriceTag)
    float price = 0;
    rt::Ref<rt::SceneObject> label;
    bool shown = false;
    void ListFields(rt::FieldList& fields) const override {
        %s
    }
};
)";

SourceFile PriceTagListing(const std::string& listing) {
    std::string text = kPriceTag;
    // Replaces the two characters of %s once; the listing goes in as it is, with no formatting, so
    // it may hold quotes and percent signs.
    text.replace(text.find("%s"), 2, listing);
    return {"PriceTag.h", text};
}

// A base with a listing of its own but no COMPONENT_TYPE, so it opens its public section itself.
// Its size entry is what a derived listing loses when it does not call Box::ListFields.
const char* const kBox = R"(
class Box : public rt::Component {
public:
    int size = 1;
    void ListFields(rt::FieldList& fields) const override { fields("size", size); }
};
)";

// An empty listing gives a Crate with no ListFields at all, which is how the last case gets a
// class that only inherits one from Box.
SourceFile Crate(const std::string& listing) {
    return {"Crate.h", "class Crate : public Box {\n    COMPONENT_TYPE(Crate)\n    bool lid = false;\n    " +
                           listing + "\n};\n"};
}

// A listing can break two rules at once: in NameListedTwice, `price` given to label is a repeated
// name and also the wrong name for label, and the name check runs first. CompleteListing must give
// nothing: it lists mesh through a computed triangle count, storedPromptText under the name of the
// class's own PromptText function, slots through this, and a private member under another name,
// and it leaves the private shown_ out.
const Case kCases[] = {
    {"CompleteListing", {{"Shelf.h", kCompleteShelf}}, {}},
    {"FieldsInOrder",
     {PriceTagListing(R"(fields("price", price);
        fields("label", label);
        fields("shown", shown);)")},
     {}},
    {"ChainedEntries", {PriceTagListing(R"(fields("price", price)("label", label)("shown", shown);)")}, {}},
    {"FieldLeftOut",
     {PriceTagListing(R"(fields("price", price);
        fields("shown", shown);)")},
     {"PriceTag: public field `label` is missing from ListFields"}},
    {"FieldUnderAnotherName",
     {PriceTagListing(R"(fields("price", price);
        fields("tag", label);
        fields("shown", shown);)")},
     {"PriceTag: public field `label` is listed as \"tag\""}},
    {"FieldsOutOfOrder",
     {PriceTagListing(R"(fields("label", label);
        fields("price", price);
        fields("shown", shown);)")},
     {"PriceTag: `price` is listed after `label`, which is declared after it"}},
    {"NameListedTwice",
     {PriceTagListing(R"(fields("price", price);
        fields("price", label);
        fields("shown", shown);)")},
     {"PriceTag: \"price\" is listed twice", "PriceTag: public field `label` is listed as \"price\""}},
    {"StructMembersArePublicByDefault",
     {{"Probe.h", "struct Probe : rt::Component {\n    COMPONENT_TYPE(Probe)\n    int count = 0;\n};\n"}},
     {"Probe: public field `count` is not listed: the class has no ListFields"}},
    {"ClassMembersArePrivateByDefault",
     {{"Probe.h", "class Probe : public rt::Component {\n    int count = 0;\n};\n"}},
     {}},
    {"ListingOutsideTheClass",
     {{"Tag.h",
       "class Tag : public rt::Component {\n    COMPONENT_TYPE(Tag)\n    int price = 0;\n    int size = 0;\n"
       "    void ListFields(rt::FieldList& fields) const override;\n};\n"},
      {"Tag.cpp", "void Tag::ListFields(rt::FieldList& fields) const {\n    fields(\"price\", price);\n}\n"}},
     {"Tag: public field `size` is missing from ListFields"}},
    {"NotAComponent", {{"Helper.h", "struct Helper : Base {\n    int count = 0;\n};\n"}}, {}},
    {"BaseListedFirst",
     {{"Box.h", kBox},
      Crate("void ListFields(rt::FieldList& fields) const override {\n"
            "        Box::ListFields(fields);\n        fields(\"lid\", lid);\n    }")},
     {}},
    {"BaseNotListed",
     {{"Box.h", kBox},
      Crate("void ListFields(rt::FieldList& fields) const override { fields(\"lid\", lid); }")},
     {"Crate: ListFields does not call Box::ListFields: the fields of Box are missing"}},
    {"BaseListedLast",
     {{"Box.h", kBox},
      Crate("void ListFields(rt::FieldList& fields) const override {\n"
            "        fields(\"lid\", lid);\n        Box::ListFields(fields);\n    }")},
     {"Crate: ListFields lists its own fields before those of Box"}},
    {"DerivedFieldsWithoutAListing",
     {{"Box.h", kBox}, Crate("")},
     {"Crate: public field `lid` is not listed: the class has no ListFields"}},
};

class FieldListCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(FieldListCheckTest, ReportsWhatTheListingLoses) {
    // Compares whole vectors, so an extra, missing or reordered problem fails the case.
    EXPECT_EQ(Problems(GetParam().files), GetParam().problems);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Listings, FieldListCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldListCheck, NamesTheFileAndLineOfTheFieldAndOfTheListing) {
    const std::vector<FieldListProblem> problems = FieldListProblems(ReadComponents({
        {"Box.h", kBox},
        {"Crate.h",
         "class Crate : public Box {\n    COMPONENT_TYPE(Crate)\n    bool lid = false;\n"
         "    int depth = 0;\n    void ListFields(rt::FieldList& fields) const override;\n};\n"},
        {"Crate.cpp",
         "\nvoid Crate::ListFields(rt::FieldList& fields) const {\n    fields(\"lid\", lid);\n}\n"},
    }));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ((std::pair(problems[0].path, problems[0].line)), (std::pair(std::string("Crate.h"), 4)));
    EXPECT_EQ((std::pair(problems[1].path, problems[1].line)), (std::pair(std::string("Crate.cpp"), 2)));
}

// Components are found through any number of component bases, nested and local classes included; only
// COMPONENT_TYPE makes one concrete.
TEST(ReadComponents, FindsEveryClassThatDerivesFromComponent) {
    // The first source names Component without rt:: because it sits inside the namespace; the
    // second reaches it through rt::BoxCollider from a struct local to a test body. The
    // specialization, the forward declaration and the enum with an underlying type look much like
    // classes with bases and must add nothing.
    const std::vector<ComponentClass> components = ReadComponents({
        {"Collider.h",
         "namespace rt {\nclass Collider : public Component {};\n"
         "class BoxCollider final : public Collider {\n    COMPONENT_TYPE(BoxCollider)\n};\n}\n"},
        {"Trigger.cpp",
         "TEST(Trigger, Fires) {\n    struct Remover : rt::BoxCollider {\n        COMPONENT_TYPE(Remover)\n"
         "    };\n}\n"
         "template <class T, class A>\nstruct IsVector<std::vector<T, A>> : std::true_type {};\n"
         "class Runtime;\nenum class Kind : int { A };\n"},
    });
    std::vector<std::string> found;
    for (const ComponentClass& component : components) {
        const std::string base = component.componentBase.empty() ? "Component" : component.componentBase;
        found.push_back(component.name + (component.concrete ? "* on " : " on ") + base);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Collider on Component", "BoxCollider* on Collider",
                                               "Remover* on BoxCollider"}));
}

// Static members are marked static and events events; nested types, functions and their bodies add no
// members. Private and protected members are kept, as not public.
TEST(ReadComponents, ReadsEveryKindOfMember) {
    const std::vector<ComponentClass> components = ReadComponents({{"Shelf.h", kCompleteShelf}});
    ASSERT_EQ(components.size(), 1u);
    std::vector<std::string> members;
    for (const DataMember& member : components[0].members) {
        // Puts a word for each flag before the name and none for public, so `static event changed`
        // checks both flags and the access at once.
        members.push_back(std::string(member.isPublic ? "" : "private ") +
                          (member.isStatic ? "static " : "") + (member.isEvent ? "event " : "") +
                          member.name);
    }
    // `Slots slots{1, 2}, spare;` has to give two members, and braces or quotes inside
    // initializers must not end one early. hidden stays out because it belongs to the nested Slot.
    EXPECT_EQ(members,
              (std::vector<std::string>{"static kSlots", "static event changed", "label", "open", "byName",
                                        "slots", "spare", "mesh", "storedPromptText", "event onChanged",
                                        "private shown_", "private onFull_", "private counted_"}));
    // The constructor counts under the class name and operator== as plain `operator`; the lambda
    // that initializes onFull_ is no function of the class.
    EXPECT_EQ(components[0].functions,
              (std::vector<std::string>{"Shelf", "Fill", "operator", "ListFields", "PromptText"}));
    EXPECT_EQ(components[0].listing.entries.size(), 8u);
}

}  // namespace
}  // namespace sources
