// talvor-script [FILE]: runs the program from a script on virtual time.
#include <fstream>
#include <iostream>

#include "tools/script_runner.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: talvor-script [FILE]\n";
    return 2;
  }
  if (argc == 2) {
    std::ifstream script(argv[1]);
    if (!script) {
      std::cerr << "talvor-script: cannot read " << argv[1] << "\n";
      return 2;
    }
    return talvor::runner::runScript(script, std::cout, std::cerr);
  }
  return talvor::runner::runScript(std::cin, std::cout, std::cerr);
}
