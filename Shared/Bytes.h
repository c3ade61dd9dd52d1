#pragma once

#include <QString>
#include <string_view>

// The core keeps texts as UTF-8 bytes, exactly as files hold them; here they are
// shown as read: a byte-order mark stays U+FEFF, invalid UTF-8 becomes U+FFFD
// instead of failing.
QString fromBytes(std::string_view bytes);

// As fromBytes, with control characters replaced too, so that a line of a binary file
// cannot move the cursor or ring the bell of a terminal, nor break a label.
QString printable(std::string_view bytes);
