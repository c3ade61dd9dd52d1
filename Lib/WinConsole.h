#pragma once

// The console of a Windows program beyond the bytes of its files: the code page that text
// sent on to a pipe or a file is read in, and the console a graphical program was started from.
#include <string>
#include <string_view>

namespace litrion::win {

// The code page in which the console this program runs in shows text that reaches it through
// a pipe or a file (`| more`, `> file` then `type`, PowerShell's reading of a program's
// output); 0 when UTF-8 can be written as it is: the descriptor is the console itself, there
// is no console, or the console is set to UTF-8 (`chcp 65001`).
unsigned redirectedCodePage(int fd);

// UTF-8 text written in that code page. A character the page lacks becomes its nearest
// plain form («» and “” a straight quote, — and – a hyphen, … three dots) or "?"; a
// character cut between two calls waits in `carry`. 0, or an errno value.
int writeInCodePage(int fd, std::string_view utf8, std::string& carry, unsigned codePage);

// The text in the code page, as writeInCodePage writes it; for tests.
std::string inCodePage(std::wstring_view text, unsigned codePage);

// A graphical program's standard output and error, when it was started from a console
// without them redirected, go to that console (for --help and --version).
void useParentConsole();

} // namespace litrion::win
