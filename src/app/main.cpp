#include <iostream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    wl::Options options = wl::parseOptions(args);
    if (!options.error.empty()) {
        std::cerr << "wordlume: " << options.error << "\n" << wl::usageText();
        return 2;
    }
    if (options.help) {
        std::cout << wl::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "Wordlume " << WL_VERSION << "\n";
        return 0;
    }
    return wl::runApp(options);
}
