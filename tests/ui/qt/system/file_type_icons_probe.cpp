// Prints the theme icon names of each file's type, a line a file, as the bar's icon lookup
// (file_type_icon_names) tells them from the MIME folders of its environment.
#include "ui/qt/system/file_type_icons.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string line;
        for (const std::string& name : tavilune::file_type_icon_names(argv[i])) line += (line.empty() ? "" : " ") + name;
        std::cout << line << std::endl;
    }
    return 0;
}
