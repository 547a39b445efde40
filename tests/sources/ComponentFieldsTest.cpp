// Every component of the game lists each of its public fields for the state dump and the inspector; the
// rules are in FieldListCheck.h. Components written later are found the same way: by reading the sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ComponentReader.h"
#include "FieldListCheck.h"

namespace sources {
namespace {

namespace fs = std::filesystem;

// The folders that hold no game code: test probes, benchmarks and build output.
bool IsSkipped(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return name == "tests" || name == "bench" || name.starts_with("build") || name.starts_with(".");
}

std::vector<SourceFile> GameSources() {
    const fs::path root = STORE_SOURCE_DIR;
    std::vector<SourceFile> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && IsSkipped(it->path())) it.disable_recursion_pending();
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(it->path(), root).string(), text.str()});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

// Lines that mark a concrete component, counted on the raw text.
int ComponentMarks(const std::vector<SourceFile>& files) {
    const std::regex mark(R"(^\s*COMPONENT_TYPE\(\w+\)\s*$)");
    int marks = 0;
    for (const SourceFile& file : files) {
        std::istringstream lines(file.text);
        for (std::string line; std::getline(lines, line);) marks += std::regex_match(line, mark);
    }
    return marks;
}

TEST(ComponentFields, EveryPublicFieldOfEveryComponentIsListed) {
    const std::vector<SourceFile> files = GameSources();
    const std::vector<ComponentClass> components = ReadComponents(files);

    std::set<std::string> names;
    int concrete = 0;
    for (const ComponentClass& component : components) {
        concrete += component.concrete;
        EXPECT_TRUE(names.insert(component.name).second)
            << component.path << ": a second component named " << component.name
            << "; the dump and the inspector key components by their names";
    }
    EXPECT_EQ(concrete, ComponentMarks(files)) << "every COMPONENT_TYPE class is read as a component";
    EXPECT_GE(concrete, 80) << "the game's components are found";

    std::ostringstream report;
    const std::vector<FieldListProblem> problems = FieldListProblems(components);
    for (const FieldListProblem& problem : problems) report << "\n" << problem;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems with field lists:" << report.str();
}

}  // namespace
}  // namespace sources
