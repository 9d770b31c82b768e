# Configures and builds the project into build/. Sourced by scripts/run and scripts/test.

# build_tavilune [CMAKE OPTION...]: configures with the options, then builds the program.
build_tavilune() {
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/build" --target tavilune
}

# configure_windows [CMAKE OPTION...]: configures build-windows/ for Windows with mingw-w64.
configure_windows() {
  cmake -S "$root" -B "$root/build-windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "$@" >/dev/null
}

# build_windows [CMAKE OPTION...]: configures build-windows/ and builds everything it holds.
build_windows() {
  configure_windows "$@"
  cmake --build "$root/build-windows"
}

# package_windows: builds the Windows program's installer and portable zip in
# build-windows/package/ (configured already).
package_windows() {
  cmake --build "$root/build-windows" --target tavilune portable_zip
  (cd "$root/build-windows" && cpack -G NSIS --config CPackConfig.cmake)
}
