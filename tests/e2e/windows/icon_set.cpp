// A program that does nothing: it only carries the icons of the icon picker's tests.
int main() { return 0; }
