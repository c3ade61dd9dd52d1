# Debian and RPM packages, with the same files: `make package` builds both in build-pkg,
# installed under /usr, and checks them with lintian and rpmlint.

set(LITRION_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/litrion)
set(LITRION_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)

# The changelog (Debian's format) is the one record of releases and of who maintains the
# package: the packages' contact and the RPM changelog are read from it.
file(STRINGS ${LITRION_CHANGELOG} LITRION_CHANGELOG_LINES ENCODING UTF-8)
list(GET LITRION_CHANGELOG_LINES 0 LITRION_CHANGELOG_TOP)
# One version everywhere: the programs' --version, the About window, the packages.
set(LITRION_PACKAGE_VERSION "${PROJECT_VERSION}")
if(NOT LITRION_CHANGELOG_TOP MATCHES "^litrion \\(${LITRION_PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the newest entry is not for version ${LITRION_PACKAGE_VERSION}:\n"
        "  ${LITRION_CHANGELOG_TOP}")
endif()

# "* Tue Dec 15 2026 Name <address> - 1.0.0.0-1" and "- text" lines from the Debian entries.
set(LITRION_RPM_CHANGELOG "")
foreach(line IN LISTS LITRION_CHANGELOG_LINES)
    if(line MATCHES "^litrion \\(([^)]+)\\)")
        set(entry_version ${CMAKE_MATCH_1})
        set(entry_text "")
    elseif(line MATCHES "^  \\* (.*)$")
        string(APPEND entry_text "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    (.*)$")
        string(APPEND entry_text "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ -- (.+ <[^>]+>)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        if(NOT DEFINED LITRION_MAINTAINER)
            set(LITRION_MAINTAINER "${CMAKE_MATCH_1}")
        endif()
        string(APPEND LITRION_RPM_CHANGELOG "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${CMAKE_MATCH_3} ${CMAKE_MATCH_5} "
            "${CMAKE_MATCH_1} - ${entry_version}-1\n${entry_text}\n")
    endif()
endforeach()
if(NOT DEFINED LITRION_MAINTAINER)
    message(FATAL_ERROR "packaging/changelog: no maintainer line (\" -- Name <address>  date\")")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/rpm-changelog "${LITRION_RPM_CHANGELOG}")

# Compressed as both distributions want them: gzip -9 without a time stamp, so builds repeat.
function(litrion_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source} VERBATIM)
endfunction()

set(LITRION_GZ ${CMAKE_BINARY_DIR}/packaging)
litrion_gzip(${LITRION_CHANGELOG} ${LITRION_GZ}/changelog.gz)
# The pages in Russian, the program's language, and shorter ones in English for other locales.
set(LITRION_DOC_OUTPUTS ${LITRION_GZ}/changelog.gz)
foreach(language ru en)
    file(MAKE_DIRECTORY ${LITRION_GZ}/man/${language})
    set(pages "")
    foreach(page litrion litrion-tool)
        litrion_gzip(${PROJECT_SOURCE_DIR}/docs/man/${language}/${page}.1 ${LITRION_GZ}/man/${language}/${page}.1.gz)
        list(APPEND pages ${LITRION_GZ}/man/${language}/${page}.1.gz)
    endforeach()
    list(APPEND LITRION_DOC_OUTPUTS ${pages})
    if(language STREQUAL "en")
        install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
    endif()
endforeach()
add_custom_target(litrion_docs ALL DEPENDS ${LITRION_DOC_OUTPUTS})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${LITRION_GZ}/changelog.gz DESTINATION ${LITRION_DOC_DIR})

set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME litrion)
set(CPACK_PACKAGE_VENDOR "Litrion team")
set(CPACK_PACKAGE_VERSION ${LITRION_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${LITRION_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for water-pouring puzzles with three vessels")
set(CPACK_PACKAGE_DESCRIPTION [=[
Litrion is a desktop trainer for the classic water-measuring puzzle: with
vessels of given capacities, a tap and a sink, measure out the amount the
task asks for. The pupil fills, empties and pours with twelve buttons and
sees the vessels drawn to scale; every move becomes a line of the
algorithm, which can be saved for a teacher to load and check. Tasks are
plain text files; a collection of classic tasks is included, and
litrion-tool checks, solves and grades a class's answers.

Литрион — тренажёр классической задачи на переливание: с сосудами
заданной ёмкости, краном и раковиной отмерьте столько воды, сколько просит
задание. Ученик наполняет, выливает и переливает двенадцатью кнопками и
видит сосуды в масштабе; каждый ход становится строкой алгоритма, который
можно сохранить, чтобы учитель открыл и проверил его. Задания — простые
текстовые файлы; в пакет входит сборник классических задач.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/litrion/litrion")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog buttons are in Russian only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# No /usr/lib/.build-id links: the .rpm installs the very files of the .deb.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${LITRION_MAINTAINER}\n%define _build_id_links none")
set(CPACK_RPM_PACKAGE_SUMMARY "Trainer for water-pouring puzzles with three vessels")
set(CPACK_RPM_PACKAGE_LICENSE GPL-3.0-or-later)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching")
set(CPACK_RPM_PACKAGE_URL "https://github.com/litrion/litrion")
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_BINARY_DIR}/rpm-changelog)
# Folders the system's own packages own are not claimed by this one.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/metainfo /usr/share/mime /usr/share/mime/packages
    /usr/share/icons /usr/share/icons/hicolor /usr/share/icons/hicolor/48x48 /usr/share/icons/hicolor/48x48/apps
    /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps
    /usr/share/man /usr/share/man/man1 /usr/share/man/ru /usr/share/man/ru/man1 /usr/share/doc)

include(CPack)
