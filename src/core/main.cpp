/*
 * Program entry: runs core::runGame and returns its result as the exit status.
 */
#include "core/startup.h"

int main(int, char**) { return core::runGame(); }
