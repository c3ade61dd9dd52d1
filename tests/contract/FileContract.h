#pragma once

// What the file code of every platform promises a save and a read, as one table of cases:
// the Linux build runs it through FileIO/, the Windows build (under Wine) through the
// Windows API code of Lib/. Each platform gives the two calls; the cases and their checks
// are the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace litrion::contract {

namespace fs = std::filesystem;

enum class Outcome { Saved, Failed, Cancelled };

struct SaveRequest {
    fs::path path;
    std::vector<std::string> pieces;
    // The content fails (throws) when it comes to this piece.
    std::optional<std::size_t> failAt;
    bool cancelled = false;
};

// One platform's file code.
struct FileCode {
    std::function<Outcome(const SaveRequest& request)> save;
    // The whole file within the bound, or nothing when it is refused or cannot be read.
    std::function<std::optional<std::string>(const fs::path& path, std::size_t maxBytes)> read;
};

enum class Before { Nothing, OldFile, Folder, NoFolder };

struct SaveCase {
    const char* name;
    const char8_t* fileName;
    Before before;
    std::vector<std::string> pieces;
    std::optional<std::size_t> failAt;
    bool cancelled;
    Outcome expected;
};

inline const std::string OldContent = "Вылей A\r\nA->B\r\n";

inline std::string joined(const std::vector<std::string>& pieces)
{
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return all;
}

inline std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::set<fs::path> entriesOf(const fs::path& folder)
{
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

inline const std::vector<SaveCase>& saveCases()
{
    // Bigger than a disk block and than any one write of the file code.
    static const std::string big = [] {
        std::string bytes;
        while (bytes.size() < 300'000)
            bytes += "Наполни A\nA->B\n";
        return bytes;
    }();
    static const std::vector<SaveCase> cases = {
        {"new file, bytes as given (\\n stays \\n)", u8"new.lprg", Before::Nothing, {"Наполни A\n", "A->B\n"}, {}, false,
         Outcome::Saved},
        {"empty content", u8"empty.lprg", Before::OldFile, {}, {}, false, Outcome::Saved},
        {"shorter content replaces all of the old", u8"old.lprg", Before::OldFile, {"A\n"}, {}, false, Outcome::Saved},
        {"large content in many pieces", u8"big.lprg", Before::OldFile, {big, big, "конец\n"}, {}, false,
         Outcome::Saved},
        {"Cyrillic name", u8"решение ученика.lprg", Before::OldFile, {"Вылей B\n"}, {}, false, Outcome::Saved},
        {"content fails at its start", u8"fails.lprg", Before::OldFile, {"A\n"}, 0, false, Outcome::Failed},
        {"content fails part way", u8"fails-later.lprg", Before::OldFile, {big, big}, 1, false, Outcome::Failed},
        {"content fails on a new file", u8"never.lprg", Before::Nothing, {big, big}, 1, false, Outcome::Failed},
        {"cancelled", u8"cancelled.lprg", Before::OldFile, {"A\n"}, {}, true, Outcome::Cancelled},
        {"a folder by the name", u8"folder.lprg", Before::Folder, {"A\n"}, {}, false, Outcome::Failed},
        {"a folder that is not there", u8"missing/a.lprg", Before::NoFolder, {"A\n"}, {}, false, Outcome::Failed},
    };
    return cases;
}

// Every case in a folder of its own under `root`: the outcome, the file after it, and
// nothing else left in the folder.
inline void runSaveCases(const FileCode& code, const fs::path& root)
{
    int number = 0;
    for (const SaveCase& c : saveCases()) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / ("save-" + std::to_string(++number));
        fs::create_directories(folder);
        const fs::path file = folder / fs::path(c.fileName);
        if (c.before == Before::OldFile)
            put(file, OldContent);
        if (c.before == Before::Folder)
            fs::create_directory(file);
        const std::set<fs::path> entries = entriesOf(folder);

        EXPECT_EQ(code.save({file, c.pieces, c.failAt, c.cancelled}), c.expected);

        if (c.expected == Outcome::Saved) {
            EXPECT_EQ(contentOf(file), joined(c.pieces));
        } else if (c.before == Before::OldFile) {
            EXPECT_EQ(contentOf(file), OldContent);
        } else if (c.before == Before::Folder) {
            EXPECT_TRUE(fs::is_directory(file));
            EXPECT_TRUE(fs::is_empty(file));
        } else {
            EXPECT_FALSE(fs::exists(file));
        }
        std::set<fs::path> expected = entries;
        if (c.expected == Outcome::Saved)
            expected.insert(file.filename());
        EXPECT_EQ(entriesOf(folder), expected) << "something was left beside the file";
    }
}

// A read takes the whole file up to its bound and refuses what is bigger, a folder, or nothing.
inline void runReadCases(const FileCode& code, const fs::path& root)
{
    const fs::path folder = root / "read";
    fs::create_directories(folder);
    const std::string content = "Наполни A\r\nA->B\n";
    put(folder / "task.ltsk", content);
    put(folder / fs::path(u8"задание.ltsk"), content);
    put(folder / "empty.ltsk", "");
    fs::create_directory(folder / "folder.ltsk");
    struct ReadCase {
        const char* name;
        const char8_t* fileName;
        std::size_t maxBytes;
        std::optional<std::string> expected;
    };
    const ReadCase cases[] = {
        {"whole file within the bound", u8"task.ltsk", 1000, content},
        {"exactly the bound", u8"task.ltsk", content.size(), content},
        {"one byte over the bound", u8"task.ltsk", content.size() - 1, std::nullopt},
        {"Cyrillic name", u8"задание.ltsk", 1000, content},
        {"empty file", u8"empty.ltsk", 1000, std::string()},
        {"a folder", u8"folder.ltsk", 1000, std::nullopt},
        {"no such file", u8"missing.ltsk", 1000, std::nullopt},
    };
    for (const ReadCase& c : cases)
        EXPECT_EQ(code.read(folder / fs::path(c.fileName), c.maxBytes), c.expected) << c.name;
}

// What a case's content gives the file code's sink, failing where the case says.
template <typename Sink, typename Failure>
void giveContent(const SaveRequest& request, const Sink& sink, const Failure& fail)
{
    for (std::size_t i = 0; i < request.pieces.size(); ++i) {
        if (request.failAt == i)
            fail();
        sink(request.pieces[i]);
    }
    if (request.failAt && *request.failAt >= request.pieces.size())
        fail();
}

} // namespace litrion::contract
