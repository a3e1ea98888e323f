#include <iostream>

int main() {
    std::cerr << "vorlin-cli: not built yet\n";
    return 2;
}
