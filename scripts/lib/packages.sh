# Installs the Debian packages that building, testing and running the bar need, when any
# of them is missing. Sourced by scripts/run and scripts/test.
tavilune_packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev zlib1g-dev
  xvfb xauth xdotool x11-utils openbox wmctrl imagemagick tesseract-ocr
  fontconfig fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme
  python3 procps xdg-utils
)

install_missing_packages() {
  local missing=() package
  for package in "${tavilune_packages[@]}"; do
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
