/*
 * Fills the --version text with the file version read from the program's own version record.
 */
#include "VersionText.h"

#include "uAppVersion.h"

namespace {

QString builtInVersion()
{
    try {
        litrion::TVersionInfo info;
        info.Load();
        return QString::fromStdString(info.FixedInfo().FileVersion().ToString());
    } catch (const litrion::TVersionError&) {
        // A missing or unreadable record still lets --version answer, with this placeholder in the
        // version's place, instead of throwing out of versionText.
        return QStringLiteral("(версия не прочитана)");
    }
}

} // namespace

QString versionText(const QString& program)
{
    return QStringLiteral("%1 %2\n"
                          "%3\n"
                          "Лицензия GPLv3+: GNU GPL версии 3 или новее <https://gnu.org/licenses/gpl.html>.\n"
                          "Это свободная программа: её можно изменять и распространять.\n"
                          "Никаких гарантий в пределах, допускаемых законом.")
        .arg(program, builtInVersion(), QStringLiteral(LITRION_COPYRIGHT));
}
