// The file contract through the Linux file code of FileIO/.
#include <QString>
#include <QTemporaryDir>
#include <atomic>

#include "FileContract.h"
#include "FileIO.h"

using namespace litrion::contract;

namespace {

// Converts a filesystem path to the QString that the FileIO functions take, going through the
// path's narrow string.
QString qtPath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Adapts the Linux file code to the contract's pair of save and read functions. Each function
// turns its exceptions into the contract's outcomes, so the shared cases judge this code and the
// Windows code alike.
const FileCode LinuxFileCode = {
    [](const SaveRequest& request) {
        // The request's cancel flag is copied into a local atomic, and writeFileAtomically is
        // given the address of that atomic.
        const std::atomic_bool cancelled{request.cancelled};
        try {
            writeFileAtomically(
                qtPath(request.path),
                [&request](const ContentSink& sink) {
                    // The failing-content callback throws FileError, so content that fails during
                    // a save lands in the Failed branch below.
                    giveContent(request, sink, [] { throw FileError("the content failed"); });
                },
                &cancelled);
            return Outcome::Saved;
        } catch (const SaveCancelled&) {
            return Outcome::Cancelled;
        } catch (const FileError&) {
            return Outcome::Failed;
        }
    },
    [](const fs::path& path, std::size_t maxBytes) -> std::optional<std::string> {
        try {
            // Any FileError from readWholeFile, whatever its cause, comes back as an empty
            // optional.
            return readWholeFile(qtPath(path), ReadLimits{maxBytes});
        } catch (const FileError&) {
            return std::nullopt;
        }
    },
};

} // namespace

TEST(FileContract, Saves)
{
    // QTemporaryDir removes its directory when it goes out of scope, so each test starts in an
    // empty root.
    const QTemporaryDir root;
    runSaveCases(LinuxFileCode, root.path().toStdString());
}

TEST(FileContract, Reads)
{
    const QTemporaryDir root;
    runReadCases(LinuxFileCode, root.path().toStdString());
}
