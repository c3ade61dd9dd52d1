#pragma once

#include <QString>

// The system's reason for a failure in words a Russian-speaking user reads: Qt's
// translation where it has one, else the program's own text, with the system's text
// after it for whoever searches the web for it.
QString systemErrorText(int errnum);

// Installs Qt's own Russian texts (its reasons for failures among them) for the process.
void installQtTranslations();
