#pragma once

#include <QString>

// Texts from files, file names and the command line are shown as they are written:
// Qt reads a tooltip that looks like markup as rich text (and loads the pictures it
// names), and a menu item's "&" as the mark of its key.

// A tooltip that shows `text` letter for letter, line breaks kept.
QString plainToolTip(const QString& text);
// A menu item's text that shows `text` letter for letter.
QString plainMenuText(QString text);
