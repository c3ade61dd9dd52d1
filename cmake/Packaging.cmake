# Debian package.
# `make package` builds it: cpack -G DEB in build-pkg, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME litrion)
set(CPACK_PACKAGE_VENDOR "Litrion team")
# Debian versions are three-part; the fourth number of the file version stays in the binary.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_PACKAGE_CONTACT "Litrion team <team@litrion.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for water-pouring puzzles with three vessels")
set(CPACK_PACKAGE_DESCRIPTION [=[
Litrion is a desktop trainer for the classic water-measuring puzzle: with
vessels of given capacities, a tap and a sink, measure out the amount the
task asks for. The pupil fills, empties and pours with twelve buttons and
sees the vessels drawn to scale; every move becomes a line of the
algorithm, which can be saved for a teacher to load and check. Tasks are
plain text files; a collection of classic tasks is included.

Литрион — тренажёр классической задачи на переливание: с сосудами
заданной ёмкости, краном и раковиной отмерьте столько воды, сколько просит
задание. Ученик наполняет, выливает и переливает двенадцатью кнопками и
видит сосуды в масштабе; каждый ход становится строкой алгоритма, который
можно сохранить, чтобы учитель открыл и проверил его. Задания — простые
текстовые файлы; в пакет входит сборник классических задач.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/litrion/litrion")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialog buttons are in Russian only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
