/*
 * Process entry point: front_main's result becomes the exit code.
 */
#include "front/front.h"

int main(int argc, char** argv) { return front_main(argc, argv); }
