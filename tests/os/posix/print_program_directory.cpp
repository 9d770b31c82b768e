// Prints what the program takes for its own directory, for tests that start it from elsewhere.
#include "os/posix/program_directory.h"

#include <iostream>

int main() {
    std::cout << tavilune::program_directory();
    return 0;
}
