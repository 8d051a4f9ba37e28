// zarnith-script [FILE]: one headless run of the game driven by a script (stdin when FILE is
// absent or "-"). A script that cannot be read, and output that cannot be written, are errors.
#include "tools/script/console.hpp"
#include "tools/script/reader.hpp"

#include <iostream>
#include <new>
#include <string>

int main(int argc, char** argv) {
    using namespace zarnith::script;
    if (argc > 2) {
        std::cout << "usage: zarnith-script [FILE]\n";
        return 2;
    }
    const std::string path = argc == 2 ? argv[1] : "-";
    std::string problem;
    const int fd = openScript(path, problem);
    if (fd < 0) {
        std::cout << "error: cannot open " << path << '\n';
        return 2;
    }
    int status = 2;
    try {
        FileSource source(fd);
        Console console(source, std::cout);
        status = static_cast<int>(console.play());
    } catch (const std::bad_alloc&) {
        std::cout << "error: out of memory\n";
        status = 2;
    }
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "zarnith-script: cannot write the output\n";
        return 2;
    }
    return status;
}
