// Reading and saving files on Windows: the system's calls by UTF-16 names, the user's texts
// as on Linux.
#include <new>

#include "FileFailure.h"
#include "FileIO.h"
#include "WinFiles.h"

using namespace litrion::fileio;
namespace win = litrion::win;

namespace {

std::wstring widePath(const QString& path)
{
    return path.toStdWString();
}

// Gives the Windows layer's refusal kinds the same Russian reasons Linux shows. Silent, and any
// value the switch does not name, falls through to silentReason with the limits' quiet time.
QString refusalText(win::Refusal why, const ReadLimits& limits)
{
    switch (why) {
    case win::Refusal::Folder:
        return folderReason();
    case win::Refusal::Pipe:
        return pipeReason();
    case win::Refusal::TooBig:
        return tooBigReason(limits.maxBytes);
    case win::Refusal::Busy:
        return busyReason();
    case win::Refusal::Silent:
        break;
    }
    return silentReason(limits.quiet);
}

// Runs a read or a save, its failures in the user's words.
template <typename Action>
auto withUserTexts(const char* what, const QString& path, const ReadLimits& limits, Action action)
{
    try {
        return action();
    } catch (const win::Failure& failure) {
        const QString reason = QString::fromStdString(win::errorText(failure.code));
        // When the failed save left the old content in a backup it could not put back, that path
        // is added, as "reason; прежнее содержимое файла — в «…»".
        if (!failure.keptIn.empty())
            fail(what, path, QStringLiteral("%1; %2").arg(reason, keptOldContent(QString::fromStdWString(failure.keptIn))));
        fail(what, path, reason);
    } catch (const win::Refused& refused) {
        fail(what, path, refusalText(refused.why, limits));
    } catch (const std::bad_alloc&) {
        fail(what, path, QStringLiteral("не хватило памяти"));
    }
}

} // namespace

std::string readWholeFile(const QString& path, const ReadLimits& limits)
{
    return withUserTexts(ReadFailed, path, limits, [&] {
        try {
            // The layer's own cancellation becomes ReadCancelled inside the action, so
            // withUserTexts does not catch it and callers see the same exception as on Linux.
            return win::readFile(widePath(path), {limits.maxBytes, limits.quiet, limits.cancelled});
        } catch (const win::Cancelled&) {
            throw ReadCancelled{};
        }
    });
}

void writeFileAtomically(const QString& path, const FileContent& content, const std::atomic_bool* cancelled)
{
    // A save has no read limits; the default ReadLimits only reach refusalText, where TooBig and
    // Silent would quote the default bound and quiet time.
    withUserTexts(SaveFailed, path, {}, [&] {
        try {
            win::saveFile(widePath(path), content, cancelled);
        } catch (const win::Cancelled&) {
            throw SaveCancelled{};
        }
    });
}

bool readsAtOnce(const QString& path)
{
    return win::readsAtOnce(widePath(path));
}

bool sameFile(const QString& first, const QString& second)
{
    return win::sameFile(widePath(first), widePath(second));
}
