#include "UnfinishedSave.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "Bytes.h"
#include "NativePath.h"

namespace litrion::unfinishedsave {
namespace {

enum Kind : int { Nothing, Temporary, Backup };

// Written by the saving thread, read by the handler: the kind is set after the texts and
// cleared before they change.
std::atomic<int> kind{Nothing};
char temporaryPath[PATH_MAX + 1];
char backupNote[3 * PATH_MAX];
std::size_t backupNoteLength = 0;

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");

void copyTruncated(char* to, std::size_t room, const QByteArray& from)
{
    const std::size_t length = std::min(static_cast<std::size_t>(from.size()), room - 1);
    std::memcpy(to, from.constData(), length);
    to[length] = '\0';
}

// Async-signal-safe: only unlink(), write() and raise().
void onSignal(int signal)
{
    const int pending = kind.load();
    if (pending == Temporary)
        ::unlink(temporaryPath);
    else if (pending == Backup)
        (void)!::write(STDERR_FILENO, backupNote, backupNoteLength);
    // The handler was reset to the default action on entry: the signal ends the program as usual.
    ::raise(signal);
}

} // namespace

int createTemporary(const QByteArray& path, int flags, mode_t mode)
{
    sigset_t ending;
    sigset_t old;
    ::sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &old);
    const int fd = ::open(path.constData(), flags, mode);
    const int failure = errno;
    if (fd >= 0 && path.size() < PATH_MAX) {
        kind.store(Nothing);
        copyTruncated(temporaryPath, sizeof temporaryPath, path);
        kind.store(Temporary);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = failure;
    return fd;
}

void trackBackup(const QByteArray& target, const QByteArray& backup)
{
    // The names as they are, but on a terminal, which would obey a control character in them.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    const auto shown = [terminal](const QByteArray& name) {
        return terminal ? visibleOnTerminal(pathFromNative(name)).toUtf8() : name;
    };
    const QByteArray note = QByteArrayLiteral("Сохранение прервано: прежнее содержимое «") + shown(target)
        + QByteArrayLiteral("» — в «") + shown(backup) + QByteArrayLiteral("»\n");
    // Until the note is whole the handler goes on removing the copy, as while it was made
    // (it reads no note then): no moment leaves the copy unnamed.
    if (kind.load() == Backup)
        kind.store(Nothing);
    copyTruncated(backupNote, sizeof backupNote, note);
    backupNoteLength = std::strlen(backupNote);
    kind.store(Backup);
}

void forget()
{
    kind.store(Nothing);
}

void installSignalHandlers()
{
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        // A signal the caller's shell ignores (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace litrion::unfinishedsave
