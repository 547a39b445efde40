#pragma once
// The rules a component's ListFields keeps, checked over components read from source:
// - every public data member is listed (events are not data: handlers subscribe to them), as it is or
//   through a value computed from it when it cannot be listed as it is (a mesh as its triangle count);
// - as it is, under its own name, or under the name of the class's own member function that took that
//   name (the stored value of a contract property such as PromptText);
// - in declaration order, among the entries that list a data member;
// - no name twice;
// - after the listing of the base component, when the base lists fields.
// Private and protected members may be listed, under any name; so may values computed in ListFields.

#include <ostream>
#include <string>
#include <vector>

#include "ComponentReader.h"

namespace sources {

struct FieldListProblem {
    std::string path;
    int line = 0;
    std::string component;
    std::string what;
};

std::ostream& operator<<(std::ostream& out, const FieldListProblem& problem);

std::vector<FieldListProblem> FieldListProblems(const std::vector<ComponentClass>& components);

}  // namespace sources
