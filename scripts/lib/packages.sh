# The Debian packages the bar needs, those that packaging and the Windows build add, and
# those that testing, benchmarks, fuzzing and the screenshots add. Sourced by scripts/run, scripts/package,
# scripts/test, scripts/fuzz and scripts/screenshots.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libxcb1-dev zlib1g-dev
  fontconfig fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme xdg-utils
)
# dpkg-shlibdeps (dpkg-dev) computes the package's dependencies from what `file` finds;
# lintian checks the package as Debian would.
package_packages=(dpkg-dev file desktop-file-utils lintian)
# A private X server, xdotool to drive it, and ImageMagick's import to take pictures.
screenshot_packages=(xvfb xauth xdotool x11-utils python3 imagemagick)
# The fuzz targets: clang, libFuzzer's runtime and sanitizers (compiler-rt), and what the
# readers below the front ends build with.
fuzz_packages=(build-essential cmake ninja-build clang libclang-rt-14-dev zlib1g-dev)
# The Windows program: Debian's mingw-w64 cross compiler (the POSIX thread model, for
# std::thread), its resource compiler (binutils' windres) and zlib; to test it, GoogleTest's
# sources and Wine.
windows_build_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  libz-mingw-w64-dev)
windows_packages=("${windows_build_packages[@]}" googletest wine wine64)
# The Windows installer: NSIS's makensis, which CPack runs.
windows_package_packages=(nsis)
test_packages=(
  "${run_packages[@]}"
  "${package_packages[@]}"
  "${windows_packages[@]}"
  "${windows_package_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  # libpng: the reference that the PNG decoder is compared with
  libpng-dev
  "${fuzz_packages[@]}"
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick tesseract-ocr
  # dbus-launch: what a bar must not start when the session has no bus
  dbus-x11
  # a screen reader's view: a session bus of the test's own, the AT-SPI registry, and the
  # Python client that reads the tree
  dbus-daemon at-spi2-core python3-pyatspi
  python3 procps
  # update-mime-database: builds the MIME folders that the type icon tests read
  shared-mime-info
)

# install_missing_packages PACKAGE...: installs those that are not installed yet.
install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}
