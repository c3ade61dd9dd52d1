# Every Linux build of the programs is hardened as Debian hardens its packages, not only the
# package build: a pupil's `make install` gets the same protection. The stack protector and
# the loader's read-only relocations bound at start cost nothing a pupil could notice.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# The checked string and memory functions need the optimiser (glibc warns without it) and
# would hide from the sanitizers the very calls they watch.
set(LITRION_FORTIFIED_CONFIGS Release RelWithDebInfo MinSizeRel)
if(NOT LITRION_SANITIZE AND NOT LITRION_FUZZ)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
    if(CMAKE_BUILD_TYPE IN_LIST LITRION_FORTIFIED_CONFIGS)
        set(LITRION_FORTIFIED ON)
    endif()
endif()
