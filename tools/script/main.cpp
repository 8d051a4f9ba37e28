// zarnith-script [FILE]: one headless run of the game driven by a script (stdin when FILE is
// absent or "-").
#include "tools/script/console.hpp"

#include <fstream>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    using namespace zarnith::script;
    if (argc > 2) {
        std::cout << "usage: zarnith-script [FILE]\n";
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (argc == 2 && std::string_view(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) {
            std::cout << "error: cannot open " << argv[1] << '\n';
            return 2;
        }
        in = &file;
    }
    StreamSource source(*in);
    Console console(source, std::cout);
    return static_cast<int>(console.play());
}
