// lcdshot's arguments from files: an argument "@FILE" stands for the lines of FILE, as a
// recorded session (WRISTSIM_RECORD) writes them. Each line is an option and, after the first
// blank, its value as it stands ("--key up", "-o my screen.png"); blank lines and lines whose
// first character other than a blank is '#' are skipped, and a line's trailing blanks (a
// carriage return among them) are dropped. A file is read once, at most 1 MB of it; an "@"
// line inside one is an error, so that no file names itself.
#pragma once

#include <string>
#include <vector>

// argv (argv[0] kept) with every @FILE replaced by its arguments; false with a one-line reason
// in *error when a file cannot be read or holds what it must not.
bool ExpandArgumentFiles(int argc, char** argv, std::vector<std::string>* out, std::string* error);
