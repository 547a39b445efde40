#pragma once
// Reads the components out of C++ source text without compiling it: every class that derives from
// rt::Component (directly or through other components), with its data members, its member functions and
// the entries of its ListFields, wherever that is defined. It knows the forms this codebase writes:
// classes and structs with their access sections, COMPONENT_TYPE, nested types, member functions with
// inline bodies and member initializers, and listings as fields("name", value); statements or chains.

#include <string>
#include <vector>

namespace sources {

struct SourceFile {
    std::string path;  // as messages name it
    std::string text;
};

struct DataMember {
    std::string name;
    std::string type;  // the tokens before the name, joined by spaces
    int line = 0;
    bool isPublic = false;
    bool isStatic = false;
    // An Event<...>: handlers subscribe to it; it holds no value to list.
    bool isEvent = false;
};

// One fields("name", value) entry of a ListFields.
struct ListedField {
    std::string name;
    std::string value;  // the tokens of the value, joined by spaces: a plain member is its name
    // The names the value reads, other than those reached through ., -> or ::.
    std::vector<std::string> uses;
    int line = 0;
};

// A Base::ListFields(fields) call in a ListFields, made before `entriesBefore` entries were listed.
struct BaseListing {
    std::string base;
    std::size_t entriesBefore = 0;
};

struct FieldListing {
    std::string path;
    int line = 0;
    std::vector<ListedField> entries;
    std::vector<BaseListing> baseCalls;
};

struct ComponentClass {
    std::string name;
    std::string path;
    int line = 0;
    // Marked with COMPONENT_TYPE: a component that can be added to objects.
    bool concrete = false;
    // The direct base that is itself a component, or empty when that base is Component.
    std::string componentBase;
    std::vector<DataMember> members;
    std::vector<std::string> functions;
    bool hasListing = false;
    FieldListing listing;
};

// The components among the classes of `files`, in the order they appear.
std::vector<ComponentClass> ReadComponents(const std::vector<SourceFile>& files);

}  // namespace sources
