#pragma once

#include <QString>
#include <string_view>

// The core keeps texts as UTF-8 bytes, exactly as files hold them; here they are
// shown as read: a byte-order mark stays U+FEFF, invalid UTF-8 becomes U+FFFD
// instead of failing.
QString fromBytes(std::string_view bytes);

// Control characters shown for what they are: C0 ones and DEL as their pictures
// (␛, ␍, ␊, ␉…), the rarer C1 ones as U+FFFD. A file name or a pupil's line printed
// to a terminal then cannot move the cursor, start a row of its own or ring the bell.
QString visibleControls(QString text);
// The same for text of several lines: its line breaks stay.
QString visibleControlsInLines(QString text);

// Text for a terminal, which obeys what it is sent: control characters as
// visibleControlsInLines shows them, and the characters that turn text round or hide
// themselves (the bidirectional controls, zero-width spaces and joiners, the byte-order
// mark) as "<U+202E>", so that a name cannot show itself backwards or as another.
QString visibleOnTerminal(QString text);

// fromBytes, with control characters made visible.
QString printable(std::string_view bytes);
