#include "catalogue/catalogue_path.h"

#include "runtime/window_runtime.h"

std::string CataloguePath() {
    return WindowRuntime::GetRunDirectory() + "\\database.dat";
}
