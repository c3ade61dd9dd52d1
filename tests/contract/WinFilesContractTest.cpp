// The file contract through the Windows file code of Lib/, run under Wine by `make test-windows`.
#include "WindowsApi.h"

#include <atomic>
#include <stdexcept>

#include "FileContract.h"
#include "WinFiles.h"

using namespace litrion::contract;
namespace win = litrion::win;

namespace {

// Adapts the Windows file code to the same pair of contract functions. Windows reports trouble
// through several exception types, and here they fold into the contract's three save outcomes and
// its empty read result.
const FileCode WindowsFileCode = {
    [](const SaveRequest& request) {
        // win::saveFile is given the address of this local atomic copy of the request's cancel
        // flag.
        const std::atomic_bool cancelled{request.cancelled};
        try {
            win::saveFile(
                request.path.wstring(),
                [&request](const win::ContentSink& sink) {
                    // Content that fails throws std::runtime_error, which the last catch below
                    // turns into Failed.
                    giveContent(request, sink, [] { throw std::runtime_error("the content failed"); });
                },
                &cancelled);
            // Cancelled maps to Cancelled. Failure, Refused and the content's runtime_error all
            // map to Failed.
            return Outcome::Saved;
        } catch (const win::Cancelled&) {
            return Outcome::Cancelled;
        } catch (const win::Failure&) {
            return Outcome::Failed;
        } catch (const win::Refused&) {
            return Outcome::Failed;
        } catch (const std::runtime_error&) {
            return Outcome::Failed;
        }
    },
    [](const fs::path& path, std::size_t maxBytes) -> std::optional<std::string> {
        try {
            // The read limits are the contract's byte cap plus a fixed 2000 ms value. Failure and
            // Refused both read as no content.
            return win::readFile(path.wstring(), {maxBytes, std::chrono::milliseconds(2000)});
        } catch (const win::Failure&) {
            return std::nullopt;
        } catch (const win::Refused&) {
            return std::nullopt;
        }
    },
};

// Builds one temporary root per process, named by the process id. Anything left there by an
// earlier run with the same id is removed first, so the cases start from an empty directory.
fs::path freshRoot()
{
    const fs::path root = fs::temp_directory_path() / ("litrion-contract-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

} // namespace

TEST(FileContract, Saves)
{
    const fs::path root = freshRoot();
    runSaveCases(WindowsFileCode, root);
    // Unlike QTemporaryDir, a plain path cleans nothing up, so the root is removed at the end of
    // each test.
    fs::remove_all(root);
}

TEST(FileContract, Reads)
{
    const fs::path root = freshRoot();
    runReadCases(WindowsFileCode, root);
    fs::remove_all(root);
}
