# Sourced by the build scripts: sets CCACHE_LAUNCHER to the cmake option that
# builds through ccache when it is installed, with settings under which a
# clone at another path still hits the cache.
CCACHE_LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  CCACHE_LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  # Paths below the clone are hashed relative to the build directory, and the
  # working directory is left out of the hash of debug builds.
  CCACHE_BASEDIR=$(pwd -P)
  CCACHE_NOHASHDIR=true
  # The precompiled headers are rebuilt just before the units that use them:
  # their time stamps and the macros they define must not stop the cache.
  CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_SLOPPINESS
fi
