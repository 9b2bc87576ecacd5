#include <fstream>

int main()
{
    // A fresh log for every run.
    std::ofstream("log.txt", std::ios::trunc);
    return 0;
}
