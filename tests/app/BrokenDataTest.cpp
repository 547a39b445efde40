// A scene that cannot be built ends the program with status 1 and a message naming the data file and the
// field: store-game runs headless on a copy of data/ (STORE_DATA_DIR) with one thing broken, as the first
// scene, with the bot, or loaded by a script.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped data folder, a save folder and a script, removed at the end.
class Workspace {
public:
    Workspace() {
        std::string name = (fs::temp_directory_path() / "store-broken-data-XXXXXX").string();
        if (mkdtemp(name.data())) root_ = name;
        fs::copy(STORE_SOURCE_DATA_DIR, data());
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path data() const { return root_ / "data"; }
    fs::path file(const char* name) const { return root_ / name; }

    // Replaces the first `from` in the data file with `to`; false when the file does not hold it.
    bool Edit(const char* fileName, const std::string& from, const std::string& to) const {
        std::string text = ReadAll(data() / fileName);
        const auto at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        std::ofstream(data() / fileName, std::ios::trunc) << text;
        return true;
    }

    // Runs store-game headless on the copy; answers its exit status, its errors in `errors`.
    int Run(const std::string& arguments, std::string& errors) const {
        const std::string command = "STORE_DATA_DIR='" + data().string() +
                                    "' '" STORE_GAME_PATH "' --headless --seed 1 --save-dir '" +
                                    (root_ / "save").string() + "' " + arguments + " >/dev/null 2>'" +
                                    file("errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        errors = ReadAll(file("errors.txt"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    fs::path root_;
};

struct Broken {
    const char* what;
    const char* file;
    // Replaced in the file; a null `to` removes the file.
    const char* from;
    const char* to;
    const char* arguments;
    // The message after "store-game: ", naming the file and the field; "{data}" stands for the copied data
    // folder, "{script}" for the script (its second line loads the test room).
    const char* message;
};

const Broken kBroken[] = {
    {"a bad field", "free_mode.json", R"("size": [16, 4.4, 11])", R"("size": [16, 4.4])",
     "--scene FreeMode --frames 3",
     R"(scene "FreeMode" cannot be built: free_mode.json: store.size: expected 3 numbers)"},
    {"a missing part the scene looks up", "free_mode.json", R"("name": "Pavement")", R"("name": "Sidewalk")",
     "--scene FreeMode --frames 3",
     R"(scene "FreeMode" cannot be built: free_mode.json: slabs: no slab named "Pavement")"},
    {"a broken catalogue", "catalogue.json", R"("price": 24,)", R"("price": "cheap",)", "--autoplay --days 1",
     R"(scene "Loading" cannot be built: catalogue.json: products[1].price: expected a number)"},
    {"a missing file", "catalogue.json", "", nullptr, "--scene FreeMode --frames 3",
     R"(scene "FreeMode" cannot be built: cannot read the data file {data}/catalogue.json)"},
    {"a bad field of the scene named", "test_room.json", R"("wall": 0.25)", R"("wall": "thick")",
     "--scene TestRoom --frames 3",
     R"(scene "TestRoom" cannot be built: test_room.json: room.wall: expected a number)"},
    {"a bad field of the scene a script loads", "test_room.json", R"("wall": 0.25)", R"("wall": "thick")",
     "--script {script} --frames 3",
     R"({script}:2: scene "TestRoom" cannot be built: test_room.json: room.wall: expected a number)"},
};

std::string Filled(std::string text, const Workspace& workspace) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"{data}", workspace.data().string()},
          {"{script}", workspace.file("load.txt").string()}}) {
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, mark.size(), value);
    }
    return text;
}

TEST(BrokenDataTest, TheShippedDataRunsAndEveryBrokenFileEndsTheRunNamingTheFileAndTheField) {
    {
        Workspace intact;
        std::string errors;
        EXPECT_EQ(intact.Run("--frames 3", errors), 0) << errors;
    }
    for (const Broken& broken : kBroken) {
        SCOPED_TRACE(broken.what);
        Workspace workspace;
        std::ofstream(workspace.file("load.txt")) << "frames 2\nload-scene TestRoom\nframes 2\n";
        if (broken.to) {
            ASSERT_TRUE(workspace.Edit(broken.file, broken.from, broken.to))
                << broken.file << ": " << broken.from;
        } else {
            ASSERT_TRUE(fs::remove(workspace.data() / broken.file));
        }
        std::string errors;
        EXPECT_EQ(workspace.Run(Filled(broken.arguments, workspace), errors), 1) << errors;
        const std::string message = "store-game: " + Filled(broken.message, workspace);
        EXPECT_NE(errors.find(message), std::string::npos) << "expected: " << message << "\nerrors:\n"
                                                           << errors;
    }
}

}  // namespace
}  // namespace app
