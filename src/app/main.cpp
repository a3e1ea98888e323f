#include <iostream>

int main() {
    std::cout << "Vorlin: the game screens are not built yet; there is nothing to play so far.\n"
                 "Try tools/vorlin-cli for the rules.\n";
    return 0;
}
