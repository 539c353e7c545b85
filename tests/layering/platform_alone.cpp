// Linked with every object of the platform's library and nothing of the game: the build fails
// if any of them needs a game symbol, whatever the platform tests happen to use.
int main() {
    return 0;
}
