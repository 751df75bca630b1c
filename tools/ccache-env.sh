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
  export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi
