#include "app/Shell.h"
#include "Shell.h"
