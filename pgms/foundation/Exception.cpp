#include "foundation/Exception.h"
