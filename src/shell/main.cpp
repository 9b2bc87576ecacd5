#include "shell/GM.h"

#include <cstdlib>
#include <ctime>
#include <fstream>

int main()
{
    // A fresh log for every run, before anything can write to it.
    std::ofstream("log.txt", std::ios::trunc);
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    GM gm;
    return RunGame(gm);
}
