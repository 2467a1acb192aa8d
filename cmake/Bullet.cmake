# Bullet: the static libraries scripts/deps builds from Debian's source package with our
# floating-point flags (the same physics on x86-64 and 64-bit Arm), else the system's shared Bullet.
# Defines the target `chimera_bullet` and says which one the build uses.
if(DEFINED ENV{XDG_CACHE_HOME})
    set(_bullet_cache "$ENV{XDG_CACHE_HOME}/chimera/bullet")
else()
    set(_bullet_cache "$ENV{HOME}/.cache/chimera/bullet")
endif()
set(CHIMERA_BULLET_ROOT "${_bullet_cache}/${CMAKE_SYSTEM_PROCESSOR}"
    CACHE PATH "Bullet built from source by scripts/deps (lib/ and include/)")
option(CHIMERA_SYSTEM_BULLET "Link the system Bullet even when one built from source is there" OFF)

set(_bullet_libs BulletDynamics BulletCollision LinearMath)
set(_bullet_found ON)
foreach(lib ${_bullet_libs})
    if(NOT EXISTS "${CHIMERA_BULLET_ROOT}/lib/lib${lib}.a")
        set(_bullet_found OFF)
    endif()
endforeach()

add_library(chimera_bullet INTERFACE)
if(_bullet_found AND NOT CHIMERA_SYSTEM_BULLET)
    file(READ "${CHIMERA_BULLET_ROOT}/stamp" _bullet_stamp)
    string(STRIP "${_bullet_stamp}" _bullet_stamp)
    message(STATUS "Bullet: built from source, static (${CHIMERA_BULLET_ROOT}: ${_bullet_stamp})")
    # The stamp ends with a hash of the build step and PortableMath.h, which Bullet's inline
    # functions call: libraries built against another version must be rebuilt.
    file(READ "${PROJECT_SOURCE_DIR}/scripts/bullet-from-source" _bullet_step)
    file(READ "${PROJECT_SOURCE_DIR}/platform/math/PortableMath.h" _bullet_portable)
    string(SHA1 _bullet_hash "${_bullet_step}${_bullet_portable}")
    string(SUBSTRING "${_bullet_hash}" 0 12 _bullet_hash)
    if(NOT _bullet_stamp MATCHES "${_bullet_hash}$")
        message(WARNING "Bullet in ${CHIMERA_BULLET_ROOT} was built by another version of "
                        "scripts/bullet-from-source or PortableMath.h: run scripts/deps")
    endif()
    target_include_directories(chimera_bullet SYSTEM INTERFACE "${CHIMERA_BULLET_ROOT}/include")
    foreach(lib ${_bullet_libs})
        target_link_libraries(chimera_bullet INTERFACE "${CHIMERA_BULLET_ROOT}/lib/lib${lib}.a")
    endforeach()
    set(CHIMERA_BULLET_KIND "source")
else()
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
    message(STATUS "Bullet: system ${BULLET_VERSION}, shared (run scripts/deps to build it from "
                   "source with our floating-point flags)")
    target_link_libraries(chimera_bullet INTERFACE PkgConfig::BULLET)
    set(CHIMERA_BULLET_KIND "system")
endif()
