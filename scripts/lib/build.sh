# Configures and builds the project into build/. Sourced by scripts/run and scripts/test.

# build_tavilune [CMAKE OPTION...]: configures with the options, then builds the program.
build_tavilune() {
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$root/build" --target tavilune
}
