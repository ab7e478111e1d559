// Runs one end-to-end script against the real game, once per output size, each in a data folder
// of its own made fresh:
//   caseroll_e2e GAME SCRIPT DATA WORK CONTENT
// The sizes' runs go side by side; each runs the game in WORK/SIZE (its screenshots land there)
// with the data folder DATA-SIZE. The directives are comment lines of the script:
//   # sizes: WxH ...             one run per output size (default 1280x720)
//   # run with: ARGUMENTS        more arguments for the game ("--platform mobile")
//   # new save with: PATH JSON   the data folder starts with the game's new save in which the
//                                field at PATH (`currencyManagerSaveData.normalCurrency`,
//                                `caseManagerSaveData.casesSaveData[0].skins[2].amountOwned`) is
//                                set to the JSON value; with several such lines, each is set
//   # fails with: REGEX          the run must exit 1 with standard error matching REGEX; with
//                                several such lines, every one must match
//   # then restarts with: FILE   once the script has passed, the game starts again on the same
//                                data folder and runs this script (next to the first)
//   # save shows: REGEX          afterwards the save (as `save show` prints it) matches REGEX;
//                                with several such lines, every one must match
//   # save lacks: REGEX          ... and does not match REGEX
//   # backups hold: FILE         the data folder's backups/ starts with FILE (next to the script)
//   # folder in the way: NAME    a folder NAME stands in the data folder during the first run (a
//                                write of the file NAME fails), and is gone for the restarts
//   # catalog: FIELD JSON        the game reads a copy of CONTENT whose catalog.json has its
//                                top-level FIELD set to the JSON value (`inventorySortMode
//                                "price"`); the other files of CONTENT are linked, not copied
//   # advertising: FIELD JSON    the same for advertising.json (`bannerPosition "bottomCenter"`)
// Any other script must pass, and leave a save file in its data folder. Exit status 0 when every
// size passed; otherwise 1, with what went wrong.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A directive that cannot be used, or a step of the run that failed: the test fails with it.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Directives {
    std::vector<std::string> sizes;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> newSave;
    std::vector<std::string> failures;
    std::vector<fs::path> restarts;
    std::vector<std::string> shows;
    std::vector<std::string> lacks;
    std::vector<fs::path> backups;
    std::optional<std::string> inTheWay;
    // catalog / advertising: the fields to set, in order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> contentChanges;
};

// Words as a shell splits them: runs of spaces part them, double quotes keep spaces inside.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

// "FIELD JSON": the field and the value's text.
std::pair<std::string, std::string> FieldAndValue(const std::string& text,
                                                  const std::string& line) {
    static const std::regex form(R"(^(\S+) (.+)$)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
        throw Failure("cannot read the directive: " + line);
    }
    return {match[1], match[2]};
}

Directives ReadDirectives(const fs::path& script) {
    std::ifstream in(script);
    if (!in) {
        throw Failure("cannot open the script " + script.string());
    }
    static const std::regex directive(
        R"(^# (sizes|run with|new save with|fails with|then restarts with|)"
        R"(save shows|save lacks|backups hold|folder in the way|catalog|advertising): (.*)$)");
    const fs::path folder = script.parent_path();
    Directives found;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, directive)) {
            continue;
        }
        const std::string name = match[1];
        const std::string text = match[2];
        if (name == "sizes") {
            found.sizes = Words(text);
        } else if (name == "run with") {
            for (std::string& word : Words(text)) {
                found.arguments.push_back(std::move(word));
            }
        } else if (name == "new save with") {
            found.newSave.push_back(FieldAndValue(text, line));
        } else if (name == "fails with") {
            found.failures.push_back(text);
        } else if (name == "then restarts with") {
            found.restarts.push_back(folder / text);
        } else if (name == "save shows") {
            found.shows.push_back(text);
        } else if (name == "save lacks") {
            found.lacks.push_back(text);
        } else if (name == "backups hold") {
            found.backups.push_back(folder / text);
        } else if (name == "folder in the way") {
            found.inTheWay = text;
        } else {
            found.contentChanges[name].push_back(FieldAndValue(text, line));
        }
    }
    if (found.sizes.empty()) {
        found.sizes.push_back("1280x720");
    }
    return found;
}

struct Run {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with these arguments in `folder`, standard output and standard error each
// into a file of `work`; waits for it.
Run RunIn(const std::vector<std::string>& arguments, const fs::path& folder, const fs::path& work,
          const std::string& tag) {
    const fs::path out = work / (tag + ".out");
    const fs::path err = work / (tag + ".err");
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw Failure(std::string("cannot start the game: ") + std::strerror(errno));
    }
    if (child == 0) {
        if (chdir(folder.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) ||
            !freopen(err.c_str(), "w", stderr)) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Run run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadWhole(out);
    run.errors = ReadWhole(err);
    return run;
}

// Sets the field at a path of names and [indices] to `value`.
void SetAt(nlohmann::ordered_json& document, const std::string& path, const std::string& value) {
    static const std::regex form(R"(^\w+(\[[0-9]+\])*(\.\w+(\[[0-9]+\])*)*$)");
    static const std::regex step(R"((\w+)|\[([0-9]+)\])");
    if (!std::regex_match(path, form)) {
        throw Failure("cannot read the path " + path);
    }
    nlohmann::ordered_json* at = &document;
    std::string walked;
    for (auto it = std::sregex_iterator(path.begin(), path.end(), step);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        if (match[1].matched) {
            walked += (walked.empty() ? "" : ".") + match.str(1);
            if (!at->is_object() || !at->contains(match.str(1))) {
                throw Failure("the new save has no " + walked);
            }
            at = &(*at)[match.str(1)];
        } else {
            walked += match.str();
            const std::size_t index = std::stoul(match.str(2));
            if (!at->is_array() || index >= at->size()) {
                throw Failure("the new save has no " + walked);
            }
            at = &(*at)[index];
        }
    }
    try {
        *at = nlohmann::ordered_json::parse(value);
    } catch (const nlohmann::json::exception& error) {
        throw Failure(path + ": " + value + ": " + error.what());
    }
}

void WriteWhole(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw Failure("cannot write " + file.string());
    }
}

// A copy of the content with the directives' changes: the changed documents written anew, every
// other entry a link to the original.
fs::path ChangedContent(const Directives& directives, const fs::path& content,
                        const fs::path& data) {
    fs::path copy = data;
    copy += ".content";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
        const std::string name = entry.path().filename().string();
        const std::string base = entry.path().stem().string();
        if (entry.path().extension() == ".json" && directives.contentChanges.count(base) > 0) {
            nlohmann::ordered_json document =
                nlohmann::ordered_json::parse(ReadWhole(entry.path()));
            for (const auto& [field, value] : directives.contentChanges.at(base)) {
                try {
                    document[field] = nlohmann::ordered_json::parse(value);
                } catch (const nlohmann::json::exception& error) {
                    throw Failure(base + ": " + field + " " + value + ": " + error.what());
                }
            }
            WriteWhole(copy / name, document.dump(2) + "\n");
        } else {
            fs::create_symlink(entry.path(), copy / name);
        }
    }
    return copy;
}

// One size's run of the script, with every check; throws Failure with the reason. `log` gets what
// the game printed.
void RunAtSize(const Directives& directives, const std::string& game, const fs::path& script,
               const std::string& size, const fs::path& data, const fs::path& work,
               const fs::path& content, std::ostream& log) {
    std::vector<std::string> arguments = directives.arguments;
    arguments.insert(arguments.end(), {"--size", size});
    fs::remove_all(data);
    fs::create_directories(work);
    if (!directives.contentChanges.empty()) {
        const fs::path changed = ChangedContent(directives, content, data);
        arguments.insert(arguments.end(), {"--content", changed.string()});
    }
    auto runGame = [&](std::vector<std::string> words, const std::string& tag) {
        words.insert(words.begin(), {game, "--data-dir", data.string()});
        return RunIn(words, work, work, fs::path(data).filename().string() + "." + tag);
    };
    std::optional<fs::path> save;
    if (!directives.newSave.empty()) {
        // The records of a new save stand in the catalog's order in the culture's text order:
        // made in one culture, the paths name the same skins wherever the test runs.
        std::vector<std::string> start = {"--headless", "--frames", "1"};
        if (std::find(arguments.begin(), arguments.end(), "--culture") == arguments.end()) {
            start.insert(start.end(), {"--culture", "en-US"});
        }
        start.insert(start.end(), arguments.begin(), arguments.end());
        if (const Run made = runGame(start, "new"); made.status != 0) {
            throw Failure("cannot make a new save: " + made.errors);
        }
        const Run shown = runGame({"save", "show"}, "new-shown");
        if (shown.status != 0) {
            throw Failure("cannot show the new save: " + shown.errors);
        }
        nlohmann::ordered_json document = nlohmann::ordered_json::parse(shown.output);
        for (const auto& [path, value] : directives.newSave) {
            SetAt(document, path, value);
        }
        fs::path file = data;
        file += ".save.json";
        WriteWhole(file, document.dump(2) + "\n");
        fs::remove_all(data);
        save = file;
    }
    if (save) {
        if (const Run imported = runGame({"save", "import", save->string()}, "import");
            imported.status != 0) {
            throw Failure("cannot start from the save " + save->string() + ": " + imported.errors);
        }
    }
    for (const fs::path& backup : directives.backups) {
        fs::create_directories(data / "backups");
        fs::copy_file(backup, data / "backups" / backup.filename());
    }
    if (directives.inTheWay) {
        fs::create_directories(data / *directives.inTheWay / "in-the-way");
    }
    std::vector<fs::path> scripts{script};
    scripts.insert(scripts.end(), directives.restarts.begin(), directives.restarts.end());
    Run last;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        std::vector<std::string> words = {"--headless"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        words.insert(words.end(), {"--script", scripts[i].string()});
        last = runGame(words, "run-" + std::to_string(i + 1));
        log << last.output << last.errors;
        if (last.status != 0) {
            break;
        }
        if (directives.inTheWay) {
            fs::remove_all(data / *directives.inTheWay);
        }
    }
    if (!directives.failures.empty()) {
        if (last.status != 1) {
            throw Failure("the script should have failed with exit code 1, got " +
                          std::to_string(last.status));
        }
        for (const std::string& expected : directives.failures) {
            if (!std::regex_search(last.errors, std::regex(expected))) {
                throw Failure("the errors do not match: " + expected);
            }
        }
        return;
    }
    if (last.status != 0) {
        throw Failure("the script failed (exit code " + std::to_string(last.status) + ")");
    }
    if (!fs::exists(data / "save.dat")) {
        throw Failure("the run left no save file in its data folder " + data.string());
    }
    if (directives.shows.empty() && directives.lacks.empty()) {
        return;
    }
    const Run shown = runGame({"save", "show"}, "shown");
    if (shown.status != 0) {
        throw Failure("cannot show the save the run left: " + shown.errors);
    }
    for (const std::string& expected : directives.shows) {
        if (!std::regex_search(shown.output, std::regex(expected))) {
            throw Failure("the save does not show " + expected + ":\n" + shown.output);
        }
    }
    for (const std::string& unwanted : directives.lacks) {
        if (std::regex_search(shown.output, std::regex(unwanted))) {
            throw Failure("the save shows " + unwanted + ":\n" + shown.output);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: caseroll_e2e GAME SCRIPT DATA WORK CONTENT\n";
        return 2;
    }
    const std::string game = fs::absolute(argv[1]).string();
    const fs::path script = fs::absolute(argv[2]);
    const fs::path data = fs::absolute(argv[3]);
    const fs::path work = fs::absolute(argv[4]);
    const fs::path content = fs::absolute(argv[5]);
    Directives directives;
    try {
        directives = ReadDirectives(script);
    } catch (const Failure& failure) {
        std::cerr << script.string() << ": " << failure.what() << "\n";
        return 1;
    }
    struct SizeRun {
        std::string size;
        std::ostringstream log;
        std::string failure;
    };
    std::vector<SizeRun> runs(directives.sizes.size());
    std::vector<std::future<void>> going;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].size = directives.sizes[i];
        going.push_back(std::async(std::launch::async, [&, i] {
            SizeRun& run = runs[i];
            fs::path folder = data;
            folder += "-" + run.size;
            try {
                RunAtSize(directives, game, script, run.size, folder, work / run.size, content,
                          run.log);
            } catch (const std::exception& failure) {
                run.failure = failure.what();
            }
        }));
    }
    int status = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        going[i].get();
        std::cout << "--- " << runs[i].size << "\n" << runs[i].log.str();
        if (!runs[i].failure.empty()) {
            std::cout << script.filename().string() << " at " << runs[i].size << ": "
                      << runs[i].failure << "\n";
            status = 1;
        }
    }
    return status;
}
