# Configures and builds one build directory; sourced by the scripts that build before they run.
# The configure step is quiet; the build's own output goes where the caller sends it.
# Jobs: BUILD_JOBS, or every CPU. ccache is used when it is installed.
#
# usage: build_tree <dir> [<cmake configure args>...] [-- <cmake --build args>...]
build_tree() {
    local dir=$1 configure=() launcher=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        configure+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$dir" "${launcher[@]}" "${configure[@]}" >/dev/null
    cmake --build "$dir" -j"${BUILD_JOBS:-$(nproc)}" "$@"
}
