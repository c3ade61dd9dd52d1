// Saving and reading through the Windows API, run under Wine by `make test-windows`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WindowsApi.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>

#include "WinFiles.h"

using namespace litrion::win;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// Each test gets an empty folder of its own in the temporary directory, which the destructor
// removes again, so the tests can count the folder's entries to find leftover files.
class WinFilesTest : public ::testing::Test {
protected:
    WinFilesTest()
    {
        // The process id keeps two test runs from sharing one folder, and remove_all first clears
        // whatever an earlier process with the same id left there.
        dir_ = fs::temp_directory_path() / ("litrion-test-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~WinFilesTest() override
    {
        std::error_code ignored;
        // Write permission is added back in case a case left the file read-only, so that removal
        // does not fail on it; the error_code overloads keep the destructor from throwing when the
        // file or folder is already gone.
        fs::permissions(file(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    // A Cyrillic name, as pupils give them.
    std::wstring file() const { return (dir_ / L"алгоритм Иванова.lprg").wstring(); }

    // Hands the whole content to the sink in one call; a null `cancelled` means the save has no
    // cancel flag to watch.
    static void save(const std::wstring& path, const std::string& bytes, const std::atomic_bool* cancelled = nullptr)
    {
        saveFile(path, [&](const ContentSink& sink) { sink(bytes); }, cancelled);
    }

    static std::string contentOf(const std::wstring& path)
    {
        // Binary mode lets "\r\n" and lone "\n" reach the comparison unchanged; a file that cannot
        // be opened yields an empty string.
        std::ifstream in(fs::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::vector<std::wstring> entries() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().wstring());
        return names;
    }

    // The 300 ms passed with the size limit is how long readFile waits on a source that sends
    // nothing before it refuses with Refusal::Silent, as the pipe test shows.
    static std::string read(const std::wstring& path, std::size_t maxBytes = 1 << 20)
    {
        return readFile(path, {maxBytes, std::chrono::milliseconds(300)});
    }

    fs::path dir_;
};

const std::string OldAlgorithm = "Вылей A\r\n";
// Mixes "\r\n" with a lone "\n", so any line-end translation on the way shows up in the
// byte-for-byte checks.
const std::string NewAlgorithm = "Наполни A\r\nA->B\nВылей B\r\n";

// The code of a failure, or 0 when none came; a refusal or a cancel counts as -1.
long failureOf(const std::function<void()>& action)
{
    // Any other exception is not caught here and reaches the test itself.
    try {
        action();
    } catch (const Failure& failure) {
        return static_cast<long>(failure.code);
    } catch (const Refused&) {
        return -1;
    } catch (const Cancelled&) {
        return -1;
    }
    return 0;
}

} // namespace

TEST_F(WinFilesTest, SaveCreatesAndReplacesByteForByte)
{
    save(file(), OldAlgorithm);
    EXPECT_EQ(contentOf(file()), OldAlgorithm);
    // Lone "\n" stays as it is: nothing turns it into "\r\n" on the way.
    save(file(), NewAlgorithm);
    EXPECT_EQ(contentOf(file()), NewAlgorithm);
    EXPECT_EQ(read(file()), NewAlgorithm);
    // A single entry shows that no temporary or backup file stayed beside the saved one.
    EXPECT_EQ(entries(), std::vector<std::wstring>{L"алгоритм Иванова.lprg"});
}

TEST_F(WinFilesTest, NamesFromUtf8ReachTheSameFile)
{
    const fs::path task = dir_ / L"задача.ltsk";
    const std::u8string utf8 = task.u8string();
    // The u8string's char8_t units are copied byte for byte into a std::string, so widePath gets
    // exactly the UTF-8 bytes of the path.
    save(widePath(std::string(utf8.begin(), utf8.end())), OldAlgorithm);
    EXPECT_EQ(contentOf(task.wstring()), OldAlgorithm);
    EXPECT_EQ(utf8Text(L"задача"), "задача");
}

TEST_F(WinFilesTest, FailedSaveKeepsOldFileAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        std::function<long(const std::wstring&)> save;
        long code;
    };
    // The producer has already written 3 MiB before it throws, and saveFile must pass the
    // Failure's code on unchanged.
    const auto halfThenThrow = [](const std::wstring& path) {
        return failureOf([&] {
            saveFile(path, [](const ContentSink& sink) {
                sink(std::string(3 << 20, 'x'));  // beyond a block: on the disk already
                throw Failure{ERROR_DISK_FULL};
            });
        });
    };
    const Case cases[] = {
        {"the content fails half-way", halfThenThrow, ERROR_DISK_FULL},
        {"the user gives up",
            [](const std::wstring& path) {
                // The flag is set before the save begins, so the save must stop; Cancelled and
                // Refused both come out of failureOf as -1.
                std::atomic_bool cancelled{true};
                return failureOf([&] { save(path, NewAlgorithm, &cancelled); });
            },
            -1},
        {"another program holds the file",
            [](const std::wstring& path) {
                // Sharing only reading denies other writers, so the save meets
                // ERROR_SHARING_VIOLATION; the handle is closed before returning, so the next case
                // and the fixture can use the file again.
                const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
                const long code = failureOf([&] { save(path, NewAlgorithm); });
                CloseHandle(held);
                return code;
            },
            ERROR_SHARING_VIOLATION},
        {"the file is read-only",
            [](const std::wstring& path) {
                // The attribute is cleared afterwards so the next case's save of OldAlgorithm can
                // write.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
                const long code = failureOf([&] { save(path, NewAlgorithm); });
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                return code;
            },
            ERROR_ACCESS_DENIED},
        {"Ctrl+C comes half-way",
            [](const std::wstring& path) {
                bool dropped = false;
                const long code = failureOf([&] {
                    saveFile(path, [&](const ContentSink& sink) {
                        sink(std::string(3 << 20, 'x'));
                        // Called in the middle of a save, as a Ctrl+C handler would be; it must
                        // report that there was a save to drop, and the save must then not finish
                        // normally.
                        dropped = dropUnfinishedSave();
                        sink(NewAlgorithm);
                    });
                });
                EXPECT_TRUE(dropped);
                // Any way of not finishing counts alike here, so every nonzero code becomes -1.
                return code == 0 ? 0L : -1L;
            },
            -1},
    };
    // Every case starts from OldAlgorithm just saved and must leave exactly that content and the
    // single entry behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save(file(), OldAlgorithm);
        EXPECT_EQ(c.save(file()), c.code);
        EXPECT_EQ(contentOf(file()), OldAlgorithm);
        EXPECT_EQ(entries(), std::vector<std::wstring>{L"алгоритм Иванова.lprg"});
    }
}

// A file with a second name (a hard link) is written in place, so that both names show the
// new content; a failure puts the old content back under both, and no copy stays behind.
TEST_F(WinFilesTest, FileWithSeveralNamesIsWrittenInPlace)
{
    const std::wstring other = (dir_ / L"копия.lprg").wstring();
    save(file(), OldAlgorithm);
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), file().c_str(), nullptr));
    save(file(), NewAlgorithm);
    EXPECT_EQ(contentOf(other), NewAlgorithm);
    // Two entries are the two names of one file; a third would be a copy left behind.
    EXPECT_EQ(entries().size(), 2u);

    save(file(), OldAlgorithm);
    const long code = failureOf([&] {
        saveFile(file(), [](const ContentSink& sink) {
            sink(std::string(3 << 20, 'x'));
            throw Failure{ERROR_DISK_FULL};
        });
    });
    EXPECT_EQ(code, ERROR_DISK_FULL);
    EXPECT_EQ(contentOf(file()), OldAlgorithm);
    EXPECT_EQ(contentOf(other), OldAlgorithm);
    EXPECT_EQ(entries().size(), 2u);
}

// Two saves in place of one file at once would leave a mix of both: the second waits a short
// while for the first, then gives up and changes nothing; the first ends as if alone.
TEST_F(WinFilesTest, SecondSaveInPlaceWhileTheFirstWritesGivesUp)
{
    const std::wstring other = (dir_ / L"копия.lprg").wstring();
    save(file(), OldAlgorithm);
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), file().c_str(), nullptr));
    std::atomic_bool secondDone{false};
    bool secondBusy = false;
    bool held = false;
    // The first call of the first save's producer starts and joins the second save, so the whole
    // second save runs while the first is in the middle of writing; std::exchange turns `held`
    // true, so a later call of the producer starts nothing.
    std::thread first([&] {
        saveFile(file(), [&](const ContentSink& sink) {
            // Held while its content is made the first time, until the second save has ended.
            if (!std::exchange(held, true)) {
                std::thread second([&] {
                    try {
                        save(file(), NewAlgorithm);
                    } catch (const Refused& refused) {
                        // Only a refusal for Busy counts; a Failure fails the test outright.
                        secondBusy = refused.why == Refusal::Busy;
                    } catch (const Failure& failure) {
                        ADD_FAILURE() << "the second save failed with " << failure.code;
                    }
                    secondDone = true;
                });
                second.join();
            }
            // Doubled content differs from both the old content and what the second save would
            // write, so the checks below show which save won.
            sink(OldAlgorithm + OldAlgorithm);
        });
    });
    first.join();
    EXPECT_TRUE(secondDone);
    EXPECT_TRUE(secondBusy);
    EXPECT_EQ(contentOf(file()), OldAlgorithm + OldAlgorithm);
    EXPECT_EQ(contentOf(other), OldAlgorithm + OldAlgorithm);
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(WinFilesTest, FoldersAndMissingFoldersAreNotSavedTo)
{
    // Saving onto a folder is refused or cancelled, and a missing parent folder fails with
    // ERROR_PATH_NOT_FOUND; neither creates anything in dir_.
    EXPECT_EQ(failureOf([&] { save(dir_.wstring(), NewAlgorithm); }), -1);
    EXPECT_EQ(failureOf([&] { save((dir_ / L"нет" / L"a.lprg").wstring(), NewAlgorithm); }), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(entries().empty());
}

TEST_F(WinFilesTest, SaveToNulWritesNothingAnywhere)
{
    // NUL is the Windows null device: the save succeeds and no file appears.
    save(L"NUL", NewAlgorithm);
    EXPECT_TRUE(entries().empty());
}

TEST_F(WinFilesTest, ReadRefusesWhatIsNoTaskFile)
{
    save(file(), NewAlgorithm);
    // Gives the refusal's reason as an int, or -1 when nothing was refused; other exceptions pass
    // on to the test.
    const auto refusal = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const Refused& refused) {
            return static_cast<int>(refused.why);
        }
        return -1;
    };
    // A limit one byte under the size is refused and a limit equal to it is accepted, so the limit
    // is inclusive.
    EXPECT_EQ(refusal([&] { read(file(), NewAlgorithm.size() - 1); }), static_cast<int>(Refusal::TooBig));
    EXPECT_EQ(read(file(), NewAlgorithm.size()), NewAlgorithm);
    EXPECT_EQ(refusal([&] { read(dir_.wstring()); }), static_cast<int>(Refusal::Folder));
    EXPECT_EQ(failureOf([&] { read((dir_ / L"нет.ltsk").wstring()); }), ERROR_FILE_NOT_FOUND);
}

// A pipe whose writer sends the bytes and then, if `close`, goes away; else stays silent.
class PipeWriter {
public:
    // One outbound byte-mode pipe instance; the thread waits for the reader to connect, writes,
    // then waits for it to read everything, and when `close` is false stays silent for 1000 ms,
    // longer than the reader's 300 ms, before disconnecting.
    PipeWriter(const std::wstring& name, const std::string& bytes, bool close)
        : pipe_(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr))
        , thread_([this, bytes, close] {
            ConnectNamedPipe(pipe_, nullptr);
            DWORD written = 0;
            WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            FlushFileBuffers(pipe_);
            if (!close)
                Sleep(1000);
            DisconnectNamedPipe(pipe_);
        })
    {
    }
    // Joining before CloseHandle keeps the thread from using a closed handle.
    ~PipeWriter()
    {
        thread_.join();
        CloseHandle(pipe_);
    }

private:
    HANDLE pipe_;
    std::thread thread_;
};

// Turns content, silence, refusal and failure into strings so one EXPECT_EQ can check each
// outcome.
std::string pipeOutcome(const std::wstring& name)
{
    try {
        return readFile(name, {1 << 20, std::chrono::milliseconds(300)});
    } catch (const Refused& refused) {
        return refused.why == Refusal::Silent ? "<silent>" : "<refused>";
    } catch (const Failure& failure) {
        return "<failure " + std::to_string(failure.code) + ">";
    }
}

TEST(WinPipes, ReadToTheirEndOrGivenUpWhenSilent)
{
    const std::wstring name = L"\\\\.\\pipe\\litrion-test-" + std::to_wstring(GetCurrentProcessId());
    // No server exists yet; for this pipe name readsAtOnce is false, while for the plain file in
    // SameFileThroughAnotherSpelling it is true.
    EXPECT_FALSE(readsAtOnce(name));
    {
        const PipeWriter writer(name, NewAlgorithm, true);
        EXPECT_EQ(pipeOutcome(name), NewAlgorithm);
    }
    {
        const PipeWriter writer(name, {}, false);
        // The writer sends nothing and waits past the reader's 300 ms, so the read gives up as
        // Silent.
        EXPECT_EQ(pipeOutcome(name), "<silent>");
    }
    {
        const PipeWriter writer(name, {}, false);
        // A save to a pipe is refused or cancelled rather than written.
        EXPECT_EQ(failureOf([&] { saveFile(name, [](const ContentSink&) {}); }), -1);
    }
}

TEST_F(WinFilesTest, SameFileThroughAnotherSpelling)
{
    save(file(), OldAlgorithm);
    save((dir_ / L"другой.lprg").wstring(), OldAlgorithm);
    std::wstring other = file();
    // Forward slashes spell the same path differently; sameFile must still match, while another
    // file or a missing one gives false.
    for (wchar_t& c : other)
        c = c == L'\\' ? L'/' : c;
    EXPECT_TRUE(sameFile(file(), other));
    EXPECT_FALSE(sameFile(file(), (dir_ / L"другой.lprg").wstring()));
    EXPECT_FALSE(sameFile(file(), (dir_ / L"нет.lprg").wstring()));
    EXPECT_TRUE(readsAtOnce(file()));
}

// A program's standard output starts in text mode, where every "\n" becomes "\r\n".
TEST_F(WinFilesTest, StandardOutputPassesLineEndsUnchanged)
{
    const std::wstring out = (dir_ / L"out.txt").wstring();
    const int file = _wopen(out.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, _S_IREAD | _S_IWRITE);
    ASSERT_GE(file, 0);
    // Output still buffered in stdout is flushed first, so none of it lands in the file once
    // descriptor 1 is redirected.
    std::fflush(stdout);
    const int saved = _dup(1);
    _dup2(file, 1);
    // Descriptor 1 now holds the file by itself; `saved` puts the real standard output back
    // afterwards.
    _close(file);
    // Text mode is forced as at program start; without useBinaryStandardStreams the file would
    // receive "A->B\r\n".
    _setmode(1, _O_TEXT);
    useBinaryStandardStreams();
    const int written = _write(1, "A->B\n", 5);
    _dup2(saved, 1);
    _close(saved);
    EXPECT_EQ(written, 5);
    EXPECT_EQ(contentOf(out), "A->B\n");
}

TEST(WinErrors, ReasonsAreRussianWithTheSystemsWords)
{
    EXPECT_THAT(errorText(ERROR_ACCESS_DENIED), StartsWith("Доступ запрещён"));
    EXPECT_THAT(errorText(ERROR_DISK_FULL), StartsWith("Нет свободного места на устройстве"));
    EXPECT_THAT(errorText(ERROR_SHARING_VIOLATION), StartsWith("Файл занят другой программой ("));
    EXPECT_THAT(errorText(0xDEAD), StartsWith("Ошибка системы № 57005"));
    // A code with no Russian text is shown by its number, and the system's message is included
    // without its trailing carriage return.
    EXPECT_THAT(errorText(ERROR_ACCESS_DENIED), ::testing::Not(HasSubstr("\r")));
}
