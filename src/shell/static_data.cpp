#include "shell/static_data.h"
