#pragma once
#include <string>

// database.dat in the program's own directory.
std::string CataloguePath();
