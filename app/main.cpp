#include <cstdio>

int main()
{
    std::puts("ostrik: engine core not yet wired");
    return 0;
}
