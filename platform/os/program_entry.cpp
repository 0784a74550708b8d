/*
 * Copies argv into strings for ProgramMain, whose result becomes the exit code.
 */
#include "platform/os/program_entry.h"

int main(int argc, char** argv) { return vesk::ProgramMain(std::vector<std::string>(argv, argv + argc)); }
